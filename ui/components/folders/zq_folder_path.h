#pragma once

// The breadcrumb of a folder: a separator, the root entry ("root", Dutch
// "basis"), then every folder down to the given one, separated by "/",
// optionally clickable and followed by a trailing text (a DNA link shows the
// linked file's place through ZQFileSymlinkViewer). The stack is asked of the
// service after the first frame and again when the folder, the trailing
// text or the flags change; while it comes, and after a failed call, the
// root entry stands alone.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixFolder;

struct ZQFolderPathParams {
  engine::view::KeyPtr key{};
  std::int64_t folderId = 0;
  std::optional<std::string> trailingText{};
  std::function<void(const std::shared_ptr<TavrixFolder>&)> onFolderClick{};
  bool withoutRoot = false;
  bool clickable = false;
  // The shown folders (the root entry is a folder without id).
  std::function<void(const std::vector<std::shared_ptr<TavrixFolder>>&)> onFolderStack{};
};

class ZQFolderPath final
    : public engine::view::ParamsView<ZQFolderPath, ZQFolderPathParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // One hash of what makes the path load again.
  std::size_t configurationHash() const;
};

namespace detail {

class ZQFolderPathState final : public engine::view::State<ZQFolderPath> {
 public:
  void initState() override;
  void didUpdateView(const ZQFolderPath& oldView) override;
  void dispose() override { guard_.dispose(); }
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  // The shown folders; the root entry is a null pointer.
  const std::vector<std::shared_ptr<TavrixFolder>>& folders() const { return folders_; }

 private:
  engine::async::Future<void> update();
  std::vector<std::shared_ptr<TavrixFolder>> folders_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

}  // namespace tavrix
