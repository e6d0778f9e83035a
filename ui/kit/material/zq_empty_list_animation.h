#pragma once

// The pictures a record list shows when it has nothing to show: the icon of
// the list's view type inside two slowly turning rings, with a short text
// under it. Where a ZQEmptyListAnimationProgressModel is provided above, a
// green progress ring lies over the picture and the text gives the progress
// in percent while it is under way. The search variant (ZQEmptySearchResult-
// Animation) adds a red magnifier and has no progress.

#include <functional>
#include <string>

#include "core/reactive/zq_change_notifier.h"
#include "core/types/view_type.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix::material {

// The progress of the work that keeps a list empty, from 0 to 1; setting
// the value it holds already notifies nobody.
class ZQEmptyListAnimationProgressModel : public ZQChangeNotifier {
 public:
  double value() const { return value_; }
  void setValue(double value);

 private:
  double value_ = 0;
};

// The text for a count (the pictures ask for 0: the text of an empty list).
using ZQEmptyListLabel = std::function<std::string(engine::view::BuildContext&, int count)>;

struct ZQEmptyListAnimationParams {
  engine::view::KeyPtr key{};
  ViewType viewType = ViewType::list;
  ZQEmptyListLabel label{};
};

class ZQEmptyListAnimation final : public engine::view::ParamsView<ZQEmptyListAnimation, ZQEmptyListAnimationParams> {
 public:
  static constexpr double kIconSize = 96;

  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // The icon of a view type.
  static ZQIcons iconOf(ViewType viewType);
  // The text under the picture: the progress ("42%") while it is above 0 and
  // below 1, else the label's text.
  static std::string lineText(double progress, const std::string& label);
};

class ZQEmptySearchResultAnimation final : public engine::view::StatelessView {
 public:
  explicit ZQEmptySearchResultAnimation(ZQEmptyListAnimationParams params)
      : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQEmptyListAnimationParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQEmptyListAnimationParams params;
};

}  // namespace tavrix::material
