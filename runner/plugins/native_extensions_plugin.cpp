/*
 * Reads and writes the desktop's clipboard text on request, and reports files dropped on the view
 * as events. The two directions use separate channels: requests arrive at the handler set in
 * registerWith, while drops travel the other way through registry.invoke. The context is used
 * during registration and not kept, but the drop slot keeps a reference to the registry, which
 * must therefore outlive the view's signal.
 */
#include "runner/plugins/native_extensions_plugin.h"

#include <gtkmm.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "core/platform/platform_channels.h"
#include "engine/async/loop_reply.h"
#include "engine/channels/channel_registry.h"
#include "engine/log/logger.h"
#include "runner/plugins/engine_context.h"

namespace tavrix::runner {
namespace {

using engine::async::Future;
using engine::async::LoopReply;
using engine::channels::ChannelRegistry;
using engine::channels::Json;
using engine::channels::PlatformException;
namespace pc = platform_channels;

Future<Json> getClipboardText() {
  LoopReply<Json> reply;
  // The future is taken before release() gives the reply away as the raw pointer that GTK hands
  // back to the callback.
  auto text = reply.future();
  gtk_clipboard_request_text(
      gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
      [](GtkClipboard*, const gchar* text, gpointer data) {
        // adopt takes the released reply back, so it is completed and freed here. A clipboard
        // without text gives null, which is distinct from an empty string.
        LoopReply<Json>::adopt(data).complete(text != nullptr ? Json(std::string(text)) : Json());
      },
      std::move(reply).release());
  return text;
}

Future<Json> setClipboardText(const Json& arguments) {
  auto text = arguments.is_object() ? arguments.find("text") : arguments.end();
  // The object test comes first: for anything else, text is merely the end iterator and must not
  // be dereferenced.
  if (!arguments.is_object() || text == arguments.end() || !text->is_string()) {
    throw PlatformException("bad_arguments", "expected {\"text\": text}");
  }
  const auto& value = text->get_ref<const std::string&>();
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(clipboard, value.data(), static_cast<gint>(value.size()));
  // Asks the desktop to keep the text after this process ends, where a clipboard manager runs.
  gtk_clipboard_store(clipboard);
  return Future<Json>::value(Json());
}

// Makes the window a target for files dragged from the desktop; each drop is
// handed to the application's handler of the events channel, if it has one.
void acceptDrops(EngineContext& context, ChannelRegistry& registry) {
  Gtk::Widget* view = context.view();
  if (view == nullptr) return;
  std::vector<Gtk::TargetEntry> targets{Gtk::TargetEntry("text/uri-list")};
  // With the default behaviours on, GTK itself highlights the target, requests the data and
  // finishes the drag, so the slot below has nothing but the data to handle.
  view->drag_dest_set(targets, Gtk::DEST_DEFAULT_ALL, Gdk::ACTION_COPY);
  view->signal_drag_data_received().connect(
      [&registry](const Glib::RefPtr<Gdk::DragContext>&, int x, int y, const Gtk::SelectionData& data,
                  guint, guint time) {
        Json uris = Json::array();
        for (const auto& uri : data.get_uris()) uris.push_back(std::string(uri));
        if (uris.empty() || !registry.hasHandler(pc::kNativeExtensionsEvents)) return;
        // The callback borrows uris, x and y by reference, so it has to finish before this slot
        // returns.
        engine::async::Scheduler::current().runCallback([&] {
          registry.invoke(pc::kNativeExtensionsEvents, pc::kOnDrop, Json{{"uris", uris}, {"x", x}, {"y", y}})
              .catchError([](std::exception_ptr) {
                engine::log::Logger::get("NativeExtensions").warning("The drop handler failed");
                return Json();
              });
        });
      });
}

}  // namespace

void NativeExtensionsPlugin::registerWith(ChannelRegistry& registry, std::shared_ptr<EngineContext> context) {
  acceptDrops(*context, registry);
  registry.setHandler(pc::kNativeExtensions, [](std::string method, Json arguments) -> Future<Json> {
    if (method == pc::kGetClipboardText) return getClipboardText();
    if (method == pc::kSetClipboardText) return setClipboardText(arguments);
    throw engine::channels::MissingPluginException(pc::kNativeExtensions, method);
  });
}

}  // namespace tavrix::runner
