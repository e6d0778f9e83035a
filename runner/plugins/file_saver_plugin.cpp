/*
 * Answers the save-path request by showing a native save dialog and returning a future at once.
 * The user's response completes that future later, with the chosen path or with JSON null. Nothing
 * is written here; the caller gets only a path.
 */
#include "runner/plugins/file_saver_plugin.h"

#include <gtkmm.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>

#include "core/platform/platform_channels.h"
#include "engine/async/scheduler.h"
#include "engine/channels/channel_registry.h"
#include "runner/plugins/engine_context.h"
#include "runner/plugins/file_chooser_filters.h"
#include "runner/plugins/file_chooser_texts.h"

namespace tavrix::runner {
namespace {

using engine::async::Completer;
using engine::async::Future;
using engine::channels::Json;
using engine::channels::PlatformException;

// A missing argument and one that is not text both give "", which the caller treats as not given.
std::string textOf(const Json& arguments, const char* name) {
  auto found = arguments.find(name);
  return found != arguments.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

Future<Json> getSavePath(const Json& arguments, Gtk::Window* parent) {
  // Thrown before any dialog exists.
  if (!arguments.is_object()) throw PlatformException("bad_arguments", "expected an object of arguments");
  auto dialog = createFileChooser(FileChooserKind::save);
  if (parent != nullptr) dialog->set_transient_for(*parent);
  dialog->set_modal(true);
  dialog->set_local_only(true);
  dialog->set_do_overwrite_confirmation(true);
  if (auto groups = arguments.find("acceptedTypeGroups"); groups != arguments.end()) addTypeGroups(dialog, *groups);
  if (auto folder = textOf(arguments, "initialDirectory"); !folder.empty()) dialog->set_current_folder(folder);
  if (auto name = textOf(arguments, "suggestedName"); !name.empty()) dialog->set_current_name(name);

  Completer<Json> completer;
  // The handler needs its own connection to disconnect itself, but that exists only after
  // connect() returns; the shared holder is captured first and filled afterwards.
  auto connection = std::make_shared<sigc::connection>();
  *connection = dialog->signal_response().connect([dialog, completer, connection](int response) mutable {
    // The answer is completed inside the scheduler's callback run, as the response arrives from
    // GTK's signal.
    engine::async::Scheduler::current().runCallback([&] {
      // Stays null when the user cancels or the dialog gives no file name.
      Json answer;
      if (response == Gtk::RESPONSE_ACCEPT) {
        if (auto path = dialog->get_filename(); !path.empty()) answer = path;
      }
      if (!completer.isCompleted()) completer.complete(std::move(answer));
    });
    dialog->hide();
    // The handler holds a reference to the dialog that holds the handler. That keeps the dialog
    // alive after getSavePath returns, and disconnecting ends the cycle.
    connection->disconnect();
  });
  dialog->show();
  return completer.future();
}

}  // namespace

void FileSaverPlugin::registerWith(engine::channels::ChannelRegistry& registry, std::shared_ptr<EngineContext> context) {
  registry.setHandler(platform_channels::kFileSaver,
                      [context = std::move(context)](std::string method, Json arguments) -> Future<Json> {
                        // The window is looked up per request; after a detach it is null and the
                        // dialog opens without a parent.
                        if (method == platform_channels::kGetSavePath) return getSavePath(arguments, context->window());
                        throw engine::channels::MissingPluginException(platform_channels::kFileSaver, method);
                      });
}

}  // namespace tavrix::runner
