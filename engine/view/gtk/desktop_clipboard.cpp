/*
 * Sets the desktop's clipboard text and reads it without blocking: a read passes its reply through
 * GTK as callback data, and the callback completes the future that the caller already holds.
 */
#include "engine/view/gtk/desktop_clipboard.h"

#include <gtk/gtk.h>

#include <utility>

#include "engine/async/loop_reply.h"

namespace engine::view::gtk {

void DesktopClipboard::setText(std::string text) {
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(), static_cast<gint>(text.size()));
}

engine::async::Future<std::optional<std::string>> DesktopClipboard::readText() {
  engine::async::LoopReply<std::optional<std::string>> reply;
  // Taken before release() gives the reply up.
  auto text = reply.future();
  // GTK calls back exactly once, also when no program owns the clipboard.
  gtk_clipboard_request_text(
      gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
      [](GtkClipboard*, const gchar* received, gpointer data) {
        auto reply = engine::async::LoopReply<std::optional<std::string>>::adopt(data);
        // Null means no text could be had, which stays distinct from an empty text.
        reply.complete(received != nullptr ? std::optional<std::string>(received) : std::nullopt);
      },
      std::move(reply).release());
  return text;
}

}  // namespace engine::view::gtk
