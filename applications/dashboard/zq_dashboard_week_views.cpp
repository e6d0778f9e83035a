/*
 * Builds the week details dialog and two download links, each a stateful view that rebuilds on
 * changes made elsewhere. The dialog listens to a ZQWeekDetailsRun shared with its caller, the
 * report link to a ZQCampaignWeekReport it makes and disposes itself, and the packing slip link
 * gets its busy state through a callback it hands to the command. Closing the dialog by a button
 * first closes the run and then yields a bool, which showDashboardWeekDetails passes on through
 * its future.
 */
#include "applications/dashboard/zq_dashboard_week_views.h"

#include "appkit/campaigns/zq_campaign_week_report.h"
#include "applications/dashboard/zq_dashboard_status_views.h"
#include "applications/dashboard/zq_dashboard_texts.h"
#include "applications/dashboard/zq_dashboard_week_commands.h"
#include "applications/dashboard/zq_dashboard_week_runs.h"
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "colours/models/color.h"
#include "core/extensions/color_extension.h"
#include "core/json/json_blob.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "protocol/messages/tavrix_campaign_manager_info_result.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_campaign_status_style.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_filled_button.h"
#include "engine/view/interaction_views.h"
#include "engine/view/pointer_views.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/applications/zq_applications_store.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;

namespace {

constexpr std::uint32_t kGreen = 0xFF198754;
constexpr std::uint32_t kRed = 0xFFDC3545;

ev::ViewPtr smallProgress() {
  return material::ZQCircularProgressIndicator::make({.color = colorFromArgb32(kGreen), .size = 10, .strokeWidth = 2});
}

// ---- The week details dialog ----

class WeekDetailsContent final : public ev::StatefulView {
 public:
  explicit WeekDetailsContent(ZQWeekDetailsDialogParams p) : params(std::move(p)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const ZQWeekDetailsDialogParams params;
};

class WeekDetailsContentState final : public ev::State<WeekDetailsContent> {
 public:
  void initState() override {
    // The empty setState is enough to refresh the dialog, because build() reads details and
    // progress from the run each time and keeps no copy.
    listener_.listen(view().params.run, guard().bind([this] { setState([] {}); }));
  }
  // Only the listening stops here. The run is shared with the caller, so this state does not
  // dispose it.
  void dispose() override { listener_.reset(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    const TavrixText& t = TavrixText::of(context);
    const ZQDashboardTexts texts(t);
    const auto& details = p.run->details();
    const std::int64_t total = details ? weekDetailsTotal(*details) : 0;
    // No details, no base amounts and an empty set of base amounts count as the same case.
    const bool noAmounts = !details || !details->baseAmounts || details->baseAmounts->isEmpty();
    ev::ViewPtr content;
    // The spinner needs both: no amounts yet and a refresh under way. Without a refresh the table
    // is built with just its header row, so the dialog does not spin with nothing to wait for.
    if (noAmounts && p.updating && p.updating()) {
      content = material::ZQCircularProgressIndicator::make({.color = colorFromArgb32(kGreen), .size = 24, .strokeWidth = 3});
    } else {
      auto right = [](std::string text, ev::TextStyle style = {}) {
        return ev::SizedBox({.width = 90, .child = ev::Align({.x = 1, .child = ev::Text(std::move(text), style)})});
      };
      // The first cell takes the width that is left and the others are 90 wide with their text to
      // the right, so the figures line up in columns from row to row.
      auto row = [&](ev::ViewPtr first, std::vector<ev::ViewPtr> cells) {
        std::vector<ev::ViewPtr> children{ev::Expanded({.child = std::move(first)})};
        for (auto& c : cells) children.push_back(std::move(c));
        return ev::Row({.children = std::move(children), .spacing = 8});
      };
      // The second column, headed by standard(), holds the base for one shop. The third, headed by
      // U+2A09 and the total, holds the base times that total: with base 4 and 10 orders a row
      // reads 4 under the one and 40 under "⨉ 10".
      std::vector<ev::ViewPtr> rows{row(ev::Text(std::string(t.kind()), {.weight = 700}),
                                        {right(std::string(t.standard())), right("\u2a09 " + std::to_string(total)),
                                         right(std::string(t.ordered())), right(std::string(t.difference()))})};
      if (details) {
        for (const auto& r : weekDetailsRows(*details)) {
          // A difference of 0 keeps the default style, and formatDifference gives it an empty
          // text, so only deviations stand out.
          ev::TextStyle differenceStyle{};
          if (r.difference > 0) differenceStyle.color = colorFromArgb32(kGreen);
          if (r.difference < 0) differenceStyle.color = colorFromArgb32(kRed);
          rows.push_back(row(ev::Text(r.kind),
                             {right(std::to_string(r.base)), right(std::to_string(r.standard)),
                              right(r.ordered ? std::to_string(*r.ordered) : std::string("0")),
                              right(formatDifference(r.difference), differenceStyle)}));
        }
      }
      content = ev::Column({.children = std::move(rows), .spacing = 6, .crossAlign = ev::CrossAlign::Stretch});
    }
    std::vector<ev::ViewPtr> actions;
    const int progress = p.run->progress();
    // The percentage is whole and rounded down, so the bar waits for the first full percent: 1 of
    // 200 orders gives 0 and no bar. The run's end() sets the progress back to 0, which takes the
    // bar away again.
    if (progress >= 1) {
      actions.push_back(ZQLinearProgressIndicator::make({.value = static_cast<double>(progress), .maximum = 100, .width = 200}));
    }
    // The spacer follows the bar, so the bar stays at the start of the row and the buttons move to
    // its end.
    actions.push_back(ev::Spacer());
    // The mail button only closes the dialog with true. The mailing is left to whoever awaits the
    // result.
    if (p.mail) {
      // Label and tooltip each own a copy of the text, so they do not lean on the local t after
      // build() has returned.
      actions.push_back(ZQButton::make({.onPressed = [this] { close(true); },
                                        .label = [s = std::string(t.emailsFollowingOrdersToShops())] { return s; },
                                        .tooltip = [s = std::string(t.emailsFollowingOrdersToShops())] { return s; },
                                        .color = colorFromArgb32(0xFFFFC107),
                                        .icon = material::ZQIcons::mail}));
    }
    if (p.fixedDrawer) {
      // Escape does what this Close does, as it does for the named one.
      actions.push_back(ev::DialogCancel(
          {.onCancel = [this] { close(false); },
           .child = material::ZQFilledButton::make({.onPressed = [this] { close(false); },
                                                    .label = [s = std::string(t.close())] { return s; },
                                                    .backgroundColor = ZQMaterialTheme::dataOf(context).primaryColor})}));
    } else {
      actions.push_back(ZQCloseButton::make({.onPressed = [this] { close(false); }, .showLabel = true}));
    }
    // Reads like "2025 - 12", and is empty while there are no details.
    const std::string title = details ? details->year + " - " + details->week : std::string();
    return components::ZQCard::make(
        {.child = ev::Padding(
             {.padding = ev::EdgeInsets::all(16),
              .child = ev::SizedBox(
                  {.width = p.width,
                   .child = ev::Column({.children = {ev::Text(title, {.size = 18, .weight = 700}), content,
                                                     ev::Row({.children = std::move(actions), .spacing = 10})},
                                        .spacing = 16,
                                        .crossAlign = ev::CrossAlign::Stretch})})})});
  }

 private:
  // The run is closed before the dialog, so the stream is cancelled by the time the view starts to
  // go away. The flag becomes the dialog's result: true for mail, false for a plain close.
  void close(bool mail) {
    view().params.run->close();
    ev::closeDialog<bool>(context(), mail);
  }

  ev::ListenerBinding<ZQWeekDetailsRun> listener_;
};

std::unique_ptr<ev::StateBase> WeekDetailsContent::createState() const {
  return std::make_unique<WeekDetailsContentState>();
}

// ---- The download links ----

class PackingSlipLink final : public ev::StatefulView {
 public:
  // The key is made from the week folder, so the links of different weeks get different keys:
  // folder 31 gives "download_31".
  PackingSlipLink(std::shared_ptr<const ZQDashboardWeekCommands> c, ZQDashboardWeekTarget t)
      : StatefulView(ev::key("download_" + std::to_string(t.week.weekFolder))),
        commands(std::move(c)),
        target(std::move(t)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const std::shared_ptr<const ZQDashboardWeekCommands> commands;
  const ZQDashboardWeekTarget target;
};

class PackingSlipLinkState final : public ev::State<PackingSlipLink> {
 public:
  ev::ViewPtr build(ev::BuildContext& context) override {
    // While the command is busy the spinner takes the place of the button, so there is nothing
    // left to press.
    if (busy_) return ev::Row({.children = {smallProgress(), ev::Text("")}, .spacing = 10});
    const ev::Color color = hovered_ ? ColorExtension::darken(ink(context), 120) : ink(context);
    // A button of its own takes the press, so the card below opens nothing.
    return ev::Gesture(
        {.child = ev::Cursor({.shape = ev::CursorShape::Pointer,
                              .child = ev::Button({.child = ev::Text(std::string(ZQDashboardTexts(TavrixText::of(context)).downloadPackingSlip()),
                                                                     {.color = color, .size = 12, .italic = true, .underline = true}),
                                                   .onPressed = [this] { download(); },
                                                   .flat = true})}),
         .onEnter = [this] { setState([this] { hovered_ = true; }); },
         .onExit = [this] { setState([this] { hovered_ = false; }); }});
  }

 private:
  void download() {
    // The busy check also covers a press that arrives before the rebuild has removed the button.
    if (busy_ || !view().commands) return;
    // The view's target is const, so the busy callback is set on a copy, which then moves into the
    // command.
    ZQDashboardWeekTarget target = view().target;
    // busy_ changes only through this callback: the command decides when the spinner comes and
    // goes, and download() does not set it itself.
    target.busy = guard().bind([this](bool on) { setState([this, on] { busy_ = on; }); });
    view().commands->run(ZQDashboardWeekCommandKind::packingSlip, TavrixText::of(context()), std::move(target));
  }

  // The campaign's ink of a week in edit, as the link lies on its card:
  // brought to read on the card's ground, also while the pointer darkens
  // the card (the grey of a closed order's card does not carry a mid-grey
  // ink). A small italic text aims above 4.5:1.
  ev::Color ink(ev::BuildContext& context) const {
    using ColorExtension::over;
    using ColorExtension::readableOn;
    // Leaves a small margin over the 4.5 named above.
    constexpr double kSmallTextRatio = 5;
    const ZQThemeData& theme = ZQMaterialTheme::dataOf(context);
    const auto& target = view().target;
    // The two card colours follow the card's own status, while the ink starts from the colour of
    // the edit status. That is why the ink has to be fitted to the card below.
    const ZQCampaignStatus status = target.week.cardStatus(target.kind);
    const ev::Color card = dashboardCardSurface(target.kind, status, theme, false);
    const ev::Color hoveredCard = dashboardCardSurface(target.kind, status, theme, true);
    const ev::Color on = ZQCampaignStatusStyle::onColor(ZQCampaignStatus::edit, theme, false);
    // Works from the inside out: the ink is first blended over the card, then adjusted to read on
    // the resting card, and that result is adjusted again for the hovered card.
    return readableOn(readableOn(over(on, card), card, kSmallTextRatio), hoveredCard, kSmallTextRatio);
  }

  bool busy_ = false;
  bool hovered_ = false;
};

std::unique_ptr<ev::StateBase> PackingSlipLink::createState() const { return std::make_unique<PackingSlipLinkState>(); }

class ProductionReportLink final : public ev::StatefulView {
 public:
  // The key is a constant, unlike that of the packing slip link, so it does not tell one week from
  // another.
  ProductionReportLink(std::int64_t year, std::int64_t week, ZQCampaignStatus status)
      : StatefulView(ev::key("manager_production_report")), year(year), week(week), status(status) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const std::int64_t year, week;
  const ZQCampaignStatus status;
};

class ProductionReportLinkState final : public ev::State<ProductionReportLink> {
 public:
  void initState() override {
    // Made once here and not in build(), so a rebuild keeps the same report and its busy state.
    // The result can be null, which is why each later use tests report_ first.
    report_ = ZQCampaignWeekReport::make(context(), guard(), view().year, view().week);
    if (report_) listener_.listen(report_, guard().bind([this] { setState([] {}); }));
  }
  void dispose() override {
    // Listening ends before the report is disposed, so nothing the report does while it goes down
    // can ask this state to rebuild.
    listener_.reset();
    if (report_) report_->dispose();
  }
  ev::ViewPtr build(ev::BuildContext& context) override {
    const bool busy = report_ && report_->busy();
    const auto status = view().status;
    // The text stays in place during a download. It only loses its underline and gets the small
    // spinner beside it.
    std::vector<ev::ViewPtr> row{ev::Text(
        std::string(ZQDashboardTexts(TavrixText::of(context)).downloadPackageDistribution()),
        {.color = colorFromArgb32(ZQCampaignStatusExtension::onDashboard(status)), .size = 12, .italic = true,
         .underline = !busy})};
    if (busy) row.push_back(smallProgress());
    // A button of its own takes the press, so the card below opens nothing.
    return ev::Cursor({.shape = ev::CursorShape::Pointer,
                       .child = ev::Button({.child = ev::Row({.children = std::move(row), .spacing = 10}),
                                            .onPressed =
                                                [this] {
                                                  // Asks the report at the moment of the press instead
                                                  // of using the value build() saw, so a second press
                                                  // during a download does nothing. Without a report
                                                  // the press has no effect either.
                                                  if (report_ && !report_->busy()) report_->download();
                                                },
                                            .flat = true})});
  }

 private:
  std::shared_ptr<ZQCampaignWeekReport> report_;
  ev::ListenerBinding<ZQCampaignWeekReport> listener_;
};

std::unique_ptr<ev::StateBase> ProductionReportLink::createState() const {
  return std::make_unique<ProductionReportLinkState>();
}

}  // namespace

ea::Future<bool> showDashboardWeekDetails(ev::BuildContext& context, ZQWeekDetailsDialogParams params) {
  // Taken before params is moved away in the next statement, and captured below so the run lives
  // until the dialog has closed.
  auto run = params.run;
  auto view = std::make_shared<const WeekDetailsContent>(std::move(params));
  // The builder hands back the one view made above on each call, so the dialog keeps the same
  // params however often it is built.
  auto closing = ev::showDialog<bool>(context, [view](ev::BuildContext&) { return view; }, {.dismissible = false});
  return closing.then([run](const std::optional<bool>& mail) {
    // The buttons have already closed the run; this covers a dialog that goes away without them. A
    // second close() finds no subscription and changes nothing.
    run->close();
    // A dialog that closes without an answer counts as no mailing.
    return mail.value_or(false);
  });
}

ev::ViewPtr dashboardPackingSlipLink(std::shared_ptr<const ZQDashboardWeekCommands> commands,
                                     const ZQDashboardWeekTarget& target) {
  // The target is copied into the view, so the caller's reference need not outlive this call.
  return std::make_shared<const PackingSlipLink>(std::move(commands), target);
}

ev::ViewPtr dashboardProductionReportLink(std::int64_t yearFolderId, std::int64_t weekFolderId, ZQCampaignStatus status) {
  return std::make_shared<const ProductionReportLink>(yearFolderId, weekFolderId, status);
}

}  // namespace tavrix
