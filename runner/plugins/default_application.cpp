/*
 * Starts the desktop's launch of a URI without blocking and reports its end through a future. The
 * pending reply travels through GIO as the callback's raw data pointer.
 */
#include "runner/plugins/default_application.h"

#include <gio/gio.h>

#include <utility>

#include "engine/async/loop_reply.h"

namespace tavrix::runner {

engine::async::Future<Launched> launchDefaultApplication(const std::string& uri) {
  engine::async::LoopReply<Launched> reply;
  // Taken before the reply is released to GIO below, since the local one is given up there.
  auto launched = reply.future();
  g_app_info_launch_default_for_uri_async(
      uri.c_str(), nullptr, nullptr,
      [](GObject*, GAsyncResult* result, gpointer data) {
        // Takes back the reply released at the call.
        auto reply = engine::async::LoopReply<Launched>::adopt(data);
        GError* error = nullptr;
        Launched end;
        end.ok = g_app_info_launch_default_for_uri_finish(result, &error) != FALSE;
        if (!end.ok) {
          end.noApplication = error != nullptr && error->domain == G_IO_ERROR &&
                              (error->code == G_IO_ERROR_NOT_SUPPORTED || error->code == G_IO_ERROR_NOT_FOUND);
          if (error != nullptr) end.message = error->message;
        }
        // The message was copied above, so the error can go.
        if (error != nullptr) g_error_free(error);
        reply.complete(std::move(end));
      },
      std::move(reply).release());
  return launched;
}

}  // namespace tavrix::runner
