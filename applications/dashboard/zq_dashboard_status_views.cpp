/*
 * Turns week statuses of the dashboard into engine views. A card is a stateful view whose state
 * keeps one thing, whether the pointer is over it, and builds the rest from the card's constant
 * params. colorsOf picks the colours from kind, status and theme, and both the card and
 * dashboardCardSurface go through it, so a caller that draws on a card gets the same ground the
 * card paints. The section, progress and warning helpers are plain functions that hold no state.
 */
#include "applications/dashboard/zq_dashboard_status_views.h"

#include "colours/models/color.h"
#include "core/extensions/color_extension.h"
#include "core/models/shared/app_helpers.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_campaign_status_style.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix {

namespace ev = engine::view;
using Kind = ZQDashboardStatusKind;

namespace {

// Black at alpha 0xDD, 221 of 255, so a little of the card's surface shows through the square. The
// user card also takes it as its text colour.
constexpr std::uint32_t kSquare = 0xDD000000;

const char* statusName(ZQCampaignStatus status) {
  switch (status) {
    case ZQCampaignStatus::edit: return "edit";
    case ZQCampaignStatus::published: return "published";
    case ZQCampaignStatus::approved: return "approved";
  }
  return "";
}

struct CardColors {
  ev::Color surface, square, icon, text;
};

// The manager and user cards share the dashboard colour of the status as their surface. The
// uploader card takes its pair from the theme and swaps it in the square, so the icon there has
// the colour of the surface around it.
CardColors colorsOf(Kind kind, ZQCampaignStatus status, const ZQThemeData& theme) {
  const ev::Color dashboard = colorFromArgb32(ZQCampaignStatusExtension::dashboard(status));
  switch (kind) {
    case Kind::manager:
      return {dashboard, colorFromArgb32(kSquare), colorFromArgb32(0xFFFFFFFF),
              colorFromArgb32(ZQCampaignStatusExtension::onDashboard(status))};
    case Kind::uploader: {
      const ev::Color color = ZQCampaignStatusStyle::color(status, theme, false);
      const ev::Color on = ZQCampaignStatusStyle::onColor(status, theme, false);
      return {color, on, color, on};
    }
    // Leaves the switch for the return below, which thereby also covers a value outside the enum.
    case Kind::user: break;
  }
  return {dashboard, colorFromArgb32(kSquare), dashboard, colorFromArgb32(kSquare)};
}

class ZQDashboardStatusCard final : public ev::StatefulView {
 public:
  // The base class is initialised before params, so the key reads p before it is moved from. A
  // user's card is keyed by the week folder's number as text, the other kinds by the week's sort
  // key.
  explicit ZQDashboardStatusCard(ZQDashboardStatusCardParams p)
      : StatefulView(ev::key(p.kind == ZQDashboardStatusKind::user ? std::to_string(p.week.weekFolder) : p.week.sortKey())),
        params(std::move(p)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const ZQDashboardStatusCardParams params;
};

class ZQDashboardStatusCardState final : public ev::State<ZQDashboardStatusCard> {
 public:
  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    const ZQCampaignStatus status = p.week.cardStatus(p.kind);
    const CardColors colors = colorsOf(p.kind, status, ZQMaterialTheme::dataOf(context));
    const material::ZQIcons glyph =
        p.user ? ZQCampaignStatusStyle::icon(status, *p.user) : material::ZQIcons::folder;
    ev::ViewPtr icon = material::ZQIcon::make({.icon = glyph, .color = colors.icon, .size = 32});
    if (p.kind == Kind::manager) {
      // The callback owns its copy of the name, so it does not depend on the locals of this build.
      icon = material::ZQTooltip::make({.message = [name = std::string(statusName(status))] { return name; },
                                        .child = icon});
    }
    // The icon of 32 centred in a square of 56 leaves 12 on each side.
    const ev::ViewPtr square = ev::SizedBox(
        {.width = 56, .height = 56, .child = ev::DecoratedBox({.color = colors.square, .radius = 4, .child = ev::Center(icon)})});
    std::vector<ev::ViewPtr> lines{ev::Text(p.lines.title, {.color = colors.text, .size = 14, .weight = 700})};
    for (const auto& line : p.lines.lines) lines.push_back(ev::Text(line, {.color = colors.text, .size = 12}));
    if (p.extra) lines.push_back(p.extra);
    // Taken through dashboardCardSurface and not from colors.surface, because that function
    // applies the darkening under the pointer.
    const ev::Color surface = dashboardCardSurface(p.kind, status, ZQMaterialTheme::dataOf(context), hovered_);
    return material::ZQInkResponse::make(
        {.onPressed = p.onTap,
         .child = ev::DecoratedBox(
             {.color = surface,
              .radius = 6,
              .padding = ev::EdgeInsets::all(10),
              .child = ev::Row({.children = {square, ev::Column({.children = std::move(lines),
                                                                  .spacing = 2,
                                                                  .crossAlign = ev::CrossAlign::Start})},
                                .spacing = 12})}),
         .hoverColor = ev::Color::rgb(0x000000, 0),
         .radius = 6,
         .onHover = [this](bool over) { setState([this, over] { hovered_ = over; }); },
         // The extra line may be a link of its own (the week's download),
         // which Tab reaches after the card.
         .controlsInside = p.extra != nullptr});
  }

 private:
  // Changed inside setState by onHover, and read by build for the surface colour.
  bool hovered_ = false;
};

// Defined after the state class because make_unique needs that class complete, while the state in
// turn names the card as its template argument.
std::unique_ptr<ev::StateBase> ZQDashboardStatusCard::createState() const {
  return std::make_unique<ZQDashboardStatusCardState>();
}

}  // namespace

Color dashboardCardSurface(Kind kind, ZQCampaignStatus status, const ZQThemeData& theme, bool hovered) {
  const ev::Color surface = colorsOf(kind, status, theme).surface;
  return hovered ? ColorExtension::darken(surface, 20) : surface;
}

ev::ViewPtr dashboardStatusCard(ev::BuildContext&, ZQDashboardStatusCardParams params) {
  return std::make_shared<const ZQDashboardStatusCard>(std::move(params));
}

// The box draws its bottom edge only, as a rule under the title: 4 between the text and the rule,
// 8 between the rule and the content.
ev::ViewPtr dashboardSection(std::string title, ev::ViewPtr content) {
  return ev::Column({.children = {ev::DecoratedBox({.borderColor = ev::Color::rgb(0x9e9e9e),
                                                    .borderWidth = 1,
                                                    .sides = {.top = false, .right = false, .bottom = true, .left = false},
                                                    .padding = {.bottom = 4},
                                                    .child = ev::Text(std::move(title), {.size = 16, .weight = 700})}),
                                  std::move(content)},
                     .spacing = 8,
                     .crossAlign = ev::CrossAlign::Start});
}

ev::ViewPtr dashboardProgress() {
  return ev::Padding({.padding = ev::EdgeInsets::all(10),
                      .child = material::ZQCircularProgressIndicator::make(
                          {.color = colorFromArgb32(0xFF198754), .size = 24, .strokeWidth = 3})});
}

ev::ViewPtr dashboardWarning(std::string text) {
  return ev::Text(std::move(text), {.color = colorFromArgb32(0xFFDC3545), .size = 14});
}

}  // namespace tavrix
