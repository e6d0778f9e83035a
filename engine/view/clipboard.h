#pragma once

// The clipboard as views reach it: Clipboard::of(context) gives the
// clipboard of the back end that shows the view (the desktop's own under
// GTK, one in memory in headless tests).
//
//   Clipboard::of(context()).setText(record->name());
//   Clipboard::of(context()).readText().then(guard_.bind([this](const std::optional<std::string>& text) {
//     if (text) paste(*text);
//   }));
//
// Reading waits for the program that owns the clipboard to send its text,
// so it is asynchronous; bind the continuation to the reader's lifetime.

#include <optional>
#include <string>

#include "engine/async/future.h"

namespace engine::view {

class BuildContext;

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Puts text on the clipboard, in place of what it held.
  virtual void setText(std::string text) = 0;
  // The clipboard's text; nothing when it holds none (or something that is
  // not text).
  virtual engine::async::Future<std::optional<std::string>> readText() = 0;

  // The clipboard of the back end that shows context's view.
  static Clipboard& of(const BuildContext& context);
};

// A clipboard of this program alone, for back ends without a desktop.
class MemoryClipboard final : public Clipboard {
 public:
  void setText(std::string text) override { text_ = std::move(text); }
  engine::async::Future<std::optional<std::string>> readText() override {
    return engine::async::Future<std::optional<std::string>>::value(text_);
  }
  const std::optional<std::string>& text() const { return text_; }

 private:
  std::optional<std::string> text_;
};

}  // namespace engine::view
