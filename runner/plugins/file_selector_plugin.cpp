/*
 * Shows the desktop's file chooser for a channel request and answers with what the user picked.
 * The handler asks for the parent window anew at each call and passes it to open, which builds the
 * dialog, shows it and returns a future at once. The dialog's response signal later completes that
 * future, hides the dialog and disconnects itself, so concurrent requests share no state.
 */
#include "runner/plugins/file_selector_plugin.h"

#include <gtkmm.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>

#include "core/platform/platform_channels.h"
#include "engine/async/scheduler.h"
#include "engine/channels/channel_registry.h"
#include "runner/plugins/file_chooser_filters.h"
#include "runner/plugins/file_chooser_texts.h"

namespace tavrix::runner {
namespace {

using engine::async::Completer;
using engine::async::Future;
using engine::channels::Json;
using engine::channels::PlatformException;

Future<Json> open(const Json& arguments, bool multiple, Gtk::Window* parent) {
  if (!arguments.is_object()) throw PlatformException("bad_arguments", "expected an object of arguments");
  auto dialog = createFileChooser(multiple ? FileChooserKind::openFiles : FileChooserKind::openFile);
  if (parent != nullptr) dialog->set_transient_for(*parent);
  dialog->set_modal(true);
  dialog->set_select_multiple(multiple);
  // The answer is built from file-system paths, so the choice is limited to files that have one.
  dialog->set_local_only(true);
  if (auto groups = arguments.find("acceptedTypeGroups"); groups != arguments.end()) addTypeGroups(dialog, *groups);
  // A folder that is missing or not a string is ignored rather than refused; the dialog then picks
  // its own starting place.
  if (auto folder = arguments.find("initialDirectory"); folder != arguments.end() && folder->is_string()) {
    dialog->set_current_folder(folder->get<std::string>());
  }

  Completer<Json> completer;
  // The connection holds the dialog until it answers; answering drops it.
  auto connection = std::make_shared<sigc::connection>();
  *connection = dialog->signal_response().connect([dialog, completer, connection, multiple](int response) mutable {
    engine::async::Scheduler::current().runCallback([&] {
      // A cancelled dialog answers null for a single file and an empty array for several. With /a
      // and /b picked, the multiple answer is ["/a","/b"]; a single pick of /a answers the bare
      // string "/a".
      Json answer = multiple ? Json::array() : Json();
      if (response == Gtk::RESPONSE_ACCEPT) {
        for (const auto& path : dialog->get_filenames()) {
          if (!multiple) {
            answer = path;
            break;
          }
          answer.push_back(path);
        }
      }
      if (!completer.isCompleted()) completer.complete(std::move(answer));
    });
    dialog->hide();
    connection->disconnect();
  });
  dialog->show();
  return completer.future();
}

}  // namespace

void FileSelectorPlugin::registerWith(engine::channels::ChannelRegistry& registry,
                                      std::function<Gtk::Window*()> parentWindow) {
  registry.setHandler(platform_channels::kFileSelector,
                      [parentWindow = std::move(parentWindow)](std::string method, Json arguments) -> Future<Json> {
                        Gtk::Window* parent = parentWindow ? parentWindow() : nullptr;
                        if (method == platform_channels::kOpenFile) return open(arguments, false, parent);
                        if (method == platform_channels::kOpenFiles) return open(arguments, true, parent);
                        throw engine::channels::MissingPluginException(platform_channels::kFileSelector, method);
                      });
}

}  // namespace tavrix::runner
