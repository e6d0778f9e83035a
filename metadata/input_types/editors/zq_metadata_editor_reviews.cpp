// The parallel reviewers editor: a round button that shows how far the
// review of a record is; a tap marks or unmarks the manager's own review,
// a long press clears them all.

#include <memory>
#include <optional>
#include <string>

#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/input_types/editors/zq_review_values.h"
#include "protocol/records/tavrix_user.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/desktop/zq_long_press.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// The base keeps the reviews in model_, and each build derives the colour, the content and the
// enabled state from it. Tap and long press share one pointer sequence, so longPressed_ is needed
// to stop a long press from also counting as a tap.
class ParallelReviewersEditorState final
    : public ZQMetadataEditorValueState<ZQMetadataEditorParallelReviewers, ZQReviewState> {
 public:
  void initState() override {
    // This override replaces the base's initState, so the base has to be called explicitly for its
    // own set-up to take place.
    ZQMetadataEditorValueState::initState();
    user_ = context().maybeRead<ZQUserInfoModel>();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
    // Read at every build: the campaign's week may be approved meanwhile.
    auto campaign = ZQProvider<ICampaignApproval>::maybeOf(context);
    // Without a user model the id is nullopt, and the look and the enabled state are then worked
    // out for nobody in particular.
    const std::optional<std::int64_t> current = user_ ? user_->userId() : std::nullopt;
    // A missing campaign counts as not approved: the expression gives false without touching the
    // null pointer.
    const bool enabled = model_->enabled(current, campaign && campaign->isApproved());
    const ZQReviewState::Look look = model_->look(current);

    std::optional<ev::ColorRef> fill;
    // The mask keeps the low 24 bits, which is what rgb() is given: 0xFF102030 would become
    // 0x102030. A finished review and the user's own review share the green, and the content drawn
    // on it tells them apart.
    switch (look.fill) {
      case ZQReviewState::Fill::done:
      case ZQReviewState::Fill::ownReview: fill = ev::Color::rgb(ZQReviewState::kGreen & 0xFFFFFF); break;
      case ZQReviewState::Fill::othersReview: fill = ev::Color::rgb(ZQReviewState::kAmber & 0xFFFFFF); break;
      case ZQReviewState::Fill::none: fill = style.colors.surface; break;
    }
    const ev::ColorRef white = ev::Color::rgb(0xFFFFFF);
    // Without counts a check mark is drawn, white only when all is done. With counts their text
    // takes its place in a box of the same 24 by 24, so the circle keeps its size when the content
    // changes.
    ViewPtr content = look.counts.empty()
                          ? material::ZQIcon::make({.icon = material::ZQIcons::check,
                                                    .color = look.fill == ZQReviewState::Fill::done
                                                                 ? std::optional<ev::ColorRef>(white)
                                                                 : std::optional<ev::ColorRef>(style.colors.icon),
                                                    .size = 24})
                          : ev::SizedBox({.width = 24,
                                          .height = 24,
                                          .child = ev::Center(ev::Text(look.counts, {.color = white, .size = 10, .weight = 700}))});
    // Without reviews the circle has the page's colour: a thin line shows it
    // on a dark page too.
    const bool none = look.fill == ZQReviewState::Fill::none;
    // The radius is half the outer width, which makes the box a circle: 24 of content and 20/3 of
    // padding on both sides give about 37.3, and 12 + 20/3 is about 18.7. Change the content size,
    // the padding and the radius together.
    ViewPtr button = ev::DecoratedBox({.color = fill,
                                       .borderColor = none ? std::optional<ev::ColorRef>(style.colors.outlineVariant)
                                                           : std::nullopt,
                                       .borderWidth = none ? 1.0 : 0.0,
                                       .radius = 12 + 20.0 / 3.0,
                                       .shadow = ev::BoxShadow{.color = ev::Color::rgb(0x000000, 0xDD / 255.0), .blur = 4},
                                       .padding = ev::EdgeInsets::all(20.0 / 3.0),
                                       .child = content});
    if (none) button = ev::Opacity({.opacity = 0.9, .child = button});
    // Room for the shadow around the circle.
    button = ev::Padding({.padding = ev::EdgeInsets::all(6), .child = button});
    // The handlers capture "enabled" as it was at this build, so a change in approval reaches them
    // with the next build.
    ViewPtr pressable = ev::Gesture({.child = button,
                                     .onTap = [this, enabled] {
                                       // A held press ends with a release that can count as a tap
                                       // too. The flag set by the long press stops that tap from
                                       // marking a review right after all were cleared.
                                       if (enabled && !longPressed_) ON_ToggleReviewed();
                                     },
                                     .onPointerDown = [this, enabled](const ev::PointerEvent& e) {
                                       // Each new press starts with the flag down, otherwise one
                                       // long press would block the taps after it. The timer
                                       // starts for button 1 only, and releasing the pointer
                                       // cancels it.
                                       longPressed_ = false;
                                       if (enabled && e.button == 1) longPress_.start([this] { ON_ResetReviewed(); });
                                     },
                                     .onPointerUp = [this](const ev::PointerEvent&) { longPress_.cancel(); }});
    return ev::Align({.x = 0,
                      .y = 0.5,
                      .child = material::ZQDisabled::make(
                          {.disabled = !enabled,
                           .child = ev::Cursor({.shape = enabled ? ev::CursorShape::Pointer : ev::CursorShape::Default,
                                                .child = pressable})})});
  }

 private:
  ZQReviewState makeModel() const override { return ZQReviewState(field()); }

  // Without a user model nothing happens. The model decides whether the toggle is allowed, from
  // the manager group and the user's id. When it answers false, the view is not rebuilt and no
  // change is reported.
  void ON_ToggleReviewed() {
    if (!user_) return;
    // The user record may be missing although the model is there, so the id is passed on as
    // nullopt in that case.
    const auto user = user_->user();
    const bool manager = user_->isValidForUserGroups({Value("manager")});
    if (!model_->toggle(manager, user ? user->id : std::nullopt)) return;
    setState();
    reportChange();
  }

  // The flag is raised before the reviews are reset, so it already stands when the pointer is
  // released.
  void ON_ResetReviewed() {
    longPressed_ = true;
    change([](ZQReviewState& reviews) { reviews.reset(); });
  }

  std::shared_ptr<ZQUserInfoModel> user_;
  ZQLongPress longPress_;
  // True from the moment a long press fires until the next pointer down.
  bool longPressed_ = false;
};

const ZQWidgetFactory::Registration kParallelReviewersRegistration(
    "zq-metadata-editor-parallel-reviewers", metadataEditorCreate<ZQMetadataEditorParallelReviewers>());

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataEditorParallelReviewers::createState() const {
  return std::make_unique<ParallelReviewersEditorState>();
}

}  // namespace tavrix
