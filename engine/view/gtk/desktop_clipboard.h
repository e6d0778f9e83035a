#pragma once

// The desktop's clipboard (the one that Ctrl+C and Ctrl+V use), as the GTK
// back end gives it to the views.

#include "engine/view/clipboard.h"

namespace engine::view::gtk {

class DesktopClipboard final : public Clipboard {
 public:
  void setText(std::string text) override;
  engine::async::Future<std::optional<std::string>> readText() override;
};

}  // namespace engine::view::gtk
