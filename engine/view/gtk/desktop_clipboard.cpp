#include "engine/view/gtk/desktop_clipboard.h"

#include <gtk/gtk.h>

#include <memory>

namespace engine::view::gtk {

namespace {

struct TextRequest {
  engine::async::Completer<std::optional<std::string>> completer;
  engine::async::Scheduler* scheduler;
};

void textReceived(GtkClipboard*, const gchar* text, gpointer data) {
  std::unique_ptr<TextRequest> request(static_cast<TextRequest*>(data));
  std::optional<std::string> value;
  if (text != nullptr) value = text;
  request->scheduler->runCallback([&] { request->completer.complete(std::move(value)); });
}

}  // namespace

void DesktopClipboard::setText(std::string text) {
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(), static_cast<gint>(text.size()));
}

engine::async::Future<std::optional<std::string>> DesktopClipboard::readText() {
  auto* request = new TextRequest{{}, &engine::async::Scheduler::current()};
  auto future = request->completer.future();
  // GTK calls back exactly once, also when no program owns the clipboard.
  gtk_clipboard_request_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), &textReceived, request);
  return future;
}

}  // namespace engine::view::gtk
