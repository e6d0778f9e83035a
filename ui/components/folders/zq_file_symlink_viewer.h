#pragma once

// A one-line label for a link to a file (a DNA link or a record id as text):
// the file's folder path, its name and the shop name recorded on it. Until
// the link is resolved, and when it cannot be, the label shows the value as
// it is.

#include <memory>
#include <string>
#include <string_view>

#include "engine/async/lifetime_guard.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQFileSymlinkViewerParams {
  engine::view::KeyPtr key{};
  std::string value{};
};

class ZQFileSymlinkViewer final : public engine::view::StatefulView {
 public:
  explicit ZQFileSymlinkViewer(ZQFileSymlinkViewerParams params) : StatefulView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQFileSymlinkViewerParams params);
  // Whether the text names a record to resolve.
  static bool isLink(std::string_view text);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQFileSymlinkViewerParams params;
};

namespace detail {

class ZQFileSymlinkViewerState final : public engine::view::State<ZQFileSymlinkViewer> {
 public:
  void initState() override;
  void didUpdateView(const ZQFileSymlinkViewer& oldView) override;
  void dispose() override { guard_.dispose(); }
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  const std::string& shown() const { return value_; }

 private:
  void update();
  std::string value_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

}  // namespace tavrix
