#pragma once

// EnsureShellKitTheme: gives the grid views that take the shell kit's
// colours (the sidebar, the select cell's editing view and its drop-down
// menu) that kit's theme wherever they are shown. Under a ZQShellTheme it
// shows its child as it is; elsewhere (the desktop's applications) it puts
// the kit's default theme above the child, light or dark as the desktop
// kit's theme around it.
//
//   EnsureShellKitTheme::make(panel)   // ZQShellTheme::of(context) inside

#include "engine/view/view.h"

namespace tavrix {

class EnsureShellKitTheme final : public engine::view::StatelessView {
 public:
  explicit EnsureShellKitTheme(engine::view::ViewPtr child) : child(std::move(child)) {}
  static engine::view::ViewPtr make(engine::view::ViewPtr child) {
    return std::make_shared<EnsureShellKitTheme>(std::move(child));
  }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const engine::view::ViewPtr child;
};

}  // namespace tavrix
