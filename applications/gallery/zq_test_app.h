#pragma once

// The component gallery ("zq-test-app"), open to testers and root users: a
// header row with the page drop-down ("Select a widget") and the previous
// and next buttons, and below it, 20 apart, the page area H - 192 high
// showing the page of the selected label (ZQTestPages), inside a vertical
// scroll container except "CO lettrix"; a page wider than the gallery
// scrolls sideways inside it, and the template editor's page, 720 high,
// scrolls in a plain scroll view where the area is lower. No page widens
// or heightens the window. A label no page shows gives a red
// box saying "<label> not implemented yet". The gallery opens on "MD
// parallelReviewers".
//
// The pages see a form-field model for two columns, made once from the
// width of the gallery's first build (copyWithForColumns of the model above
// the gallery) and disposed with it. A page's state lives while its label
// stays selected; choosing another label disposes it, and coming back makes
// the page afresh. The gallery's own state lives as long as its tab: the tab
// view keeps every application it shows alive.

#include <memory>
#include <string>
#include <vector>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQTestApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  explicit ZQTestApp(engine::view::KeyPtr key) : StatefulView(std::move(key)) {}
  // The registry's builder; the parameters are not used.
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Test application", "Test applicatie".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  static constexpr std::string_view kFirstPage = "MD parallelReviewers";
  static constexpr std::string_view kTooltip = "Select a widget";
  // The page area is this much lower than the gallery.
  static constexpr double kHeightTaken = 192;
  // The text of the fall-back box of a label without a page.
  static std::string notImplemented(std::string_view label);
};

class ZQTestAppState final : public engine::view::State<ZQTestApp> {
 public:
  void initState() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  const std::string& selectedWidget() const { return selectedWidget_; }
  // Shows the label's page (the drop-down's choice); a label not in the
  // list is refused.
  void select(const std::string& label);
  // The label before or after the current one; nothing at the ends.
  void previous();
  void next();
  bool previousDisabled() const;
  bool nextDisabled() const;

 private:
  engine::view::ViewPtr header();
  engine::view::ViewPtr pageArea(double height);

  std::string selectedWidget_;
};

}  // namespace tavrix
