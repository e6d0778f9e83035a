/*
 * Builds the two dialogs as thin views over a model each: the state creates the model in
 * initState, rebuilds on its notifications and disposes it when the state goes. build reads
 * progress, results and failures afresh from the model on every pass, so no copy of them can go
 * stale here. User input goes straight back to the model through select, apply, toggleDryRun and
 * run. While the model is busy, its inputs and the Close button are disabled. Both show functions
 * open with a barrier that does not dismiss and turn the dialog's optional result into a plain
 * bool.
 */
#include "applications/campaign/views/zq_campaign_copy_dialogs.h"

#include <algorithm>

#include "applications/campaign/texts/zq_campaign_copy_texts.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/alert_event.h"
#include "engine/view/basic_views.h"
#include "engine/view/clipboard.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/scroll_view.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_tooltip.h"
#include "ui/scaffold/form/zq_form_field.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

constexpr ev::Color kRed = ev::Color::rgb(0xDC3545);
constexpr ev::Color kAmber = ev::Color::rgb(0xFFC107);
// Kept as a packed number because it goes through colorFromArgb32; the leading FF is full alpha,
// which the rgb constants above leave out.
constexpr std::uint32_t kBarGreen = 0xFF4CAF50;

// The label is captured by value, since the field calls for it later, when the caller's string may
// be gone.
ViewPtr row(const std::string& label, ViewPtr control, ZQFormFieldDividerLines lines, const char* key) {
  return ZQFormField::make({.key = ev::key(key), .dividerLines = lines, .label = [label] { return label; }, .control = std::move(control)});
}

// Scrolls when its rows (about 30 high each) need more than the height.
ViewPtr scrolledUpTo(double height, std::size_t rows, ViewPtr child) {
  // The height follows the rows until the cap: with a height of 200, 3 rows give 90, while 7 rows
  // would need 210, so 200 is taken and the rest scrolls. No rows count as one, which keeps a box
  // of 30 instead of one that collapses to nothing.
  return ev::SizedBox({.height = std::min(height, 30.0 * static_cast<double>(std::max<std::size_t>(rows, 1))),
                       .child = ev::ScrollView({.child = std::move(child)})});
}

ViewPtr errorLine(const std::string& text) {
  return ev::Text(ev::TextParams{.text = text, .style = {.color = kRed}, .wrap = true});
}

double widthOf(ev::BuildContext& context, double factor) {
  auto form = ZQProvider<ZQFormFieldModel>::maybeOf(context);
  return (form ? form->slideoutWidth() : ZQFormFieldModel().slideoutWidth()) * factor;
}

// ---- Copy to another order ----

class CopyDialogState final : public ev::State<ZQCampaignCopyToOtherOrderDialog> {
 public:
  void initState() override {
    bus_ = view().params.services.bus;
    model_ = std::make_shared<ZQCampaignCopyToOtherOrderModel>(view().params.services);
    // The listener is added before start, so that a change reported during start already rebuilds
    // the dialog. The callback captures this and is therefore bound to the state's guard.
    listener_ = model_->addListener(guard().bind([this] { setState({}); }));
    model_->start();
  }
  // The model is shared, so dropping model_ need not destroy it; dispose is called on it
  // explicitly.
  void dispose() override { model_->dispose(); }

  ViewPtr build(ev::BuildContext& context) override {
    // t serves this build only. The callbacks below copy each text they need into a std::string of
    // their own, because they run after build has returned.
    const ZQCampaignCopyTexts t(TavrixText::of(context));
    const bool busy = model_->busy();
    using Lines = ZQFormFieldDividerLines;
    std::vector<ViewPtr> body;
    // A missing source becomes an empty box, so the row and its label stay in place.
    body.push_back(row(std::string(t.source()), view().params.source ? view().params.source : ev::SizedBox({}), Lines::both, "copy-source"));
    std::vector<ViewPtr> targets;
    for (const auto& target : model_->shownTargets()) {
      // The id is copied out because the check box's callback outlives the loop's reference to the
      // target.
      const std::int64_t id = target.id;
      // A target that cannot be selected stays listed at half opacity with its box locked. While
      // the model is busy the boxes lock too, but the texts do not fade.
      std::vector<ViewPtr> cells{
          material::ZQCheckBox::make({.key = ev::key("copy-target-" + std::to_string(id)),
                                      .value = target.selected,
                                      .disabled = !target.selectable() || busy,
                                      .onChanged = guard().bind([this, id](bool value) { model_->select(id, value); })}),
          ev::Opacity({.opacity = target.selectable() ? 1.0 : 0.5, .child = ev::Text(*target.description)})};
      // Availability is tested first, so a target that is both unavailable and closed shows only
      // the red folder icon. An available, open target gets no icon.
      if (!target.available) {
        cells.push_back(material::ZQTooltip::make(
            {.message = [s = std::string(t.orderNotYetCreated())] { return s; },
             .child = material::ZQIcon::make({.icon = material::ZQIcons::folderPen, .color = kRed, .size = 18})}));
      } else if (target.closed) {
        cells.push_back(material::ZQTooltip::make(
            {.message = [s = std::string(t.orderIsClosed())] { return s; },
             .child = material::ZQIcon::make({.icon = material::ZQIcons::lockClose, .color = kAmber, .size = 18})}));
      }
      targets.push_back(ev::Row({.children = std::move(cells), .spacing = 20.0 / 3, .crossAlign = ev::CrossAlign::Center}));
    }
    // Counted before targets is moved into the column. Both would be arguments of the same call,
    // whose order of evaluation is not fixed, so a size taken there could already be 0.
    const std::size_t rows = targets.size();
    body.push_back(row(std::string(t.target()),
                       scrolledUpTo(200, rows, ev::Column({.children = std::move(targets), .spacing = 4})), Lines::bottomOnly,
                       "copy-targets"));
    if (busy) {
      std::vector<ViewPtr> progress{
          ev::Text({.key = ev::key("copy-message"), .text = model_->progressMessage(), .wrap = true, .ellipsize = true, .maxLines = 8}),
          ZQLinearProgressIndicator::make({.valueColor = colorFromArgb32(kBarGreen), .value = double(model_->progressPercent()),
                                           .maximum = 100, .width = 450})};
      // The first bar runs by percent from 0 to 100. The second appears from two chosen targets on
      // and measures the step against their count: step 1 of 3 fills a third.
      if (model_->chosenCount() >= 2) {
        progress.push_back(ZQLinearProgressIndicator::make({.valueColor = colorFromArgb32(kBarGreen),
                                                            .value = double(model_->progressStep()),
                                                            .maximum = double(model_->chosenCount()),
                                                            .width = 450}));
      }
      body.push_back(row(std::string(t.progress()), ev::Column({.children = std::move(progress), .spacing = 10}),
                         Lines::bottomOnly, "copy-progress"));
    }
    // The log waits until the work is over; during it, the progress row shows the current message
    // instead.
    if (!busy && !model_->log().empty()) body.push_back(ev::Text({.key = ev::key("copy-log"), .text = model_->log(), .wrap = true}));
    for (const auto& failure : model_->failures()) {
      // Target 0 stands for no shop: the service fell silent, so the line carries neither a shop's
      // name nor a detail.
      if (failure.target == 0) {
        body.push_back(errorLine(std::string(t.theServiceStoppedAnswering())));
        continue;
      }
      // Starts with the id as text and replaces it by the description if a target has one, so the
      // line names something in either case. The search goes through targets(), not
      // shownTargets(), and so can also name a target that the list does not show.
      std::string shop = std::to_string(failure.target);
      for (const auto& target : model_->targets()) {
        if (target.id == failure.target && target.description) shop = *target.description;
      }
      body.push_back(errorLine(t.theCopyToFailed(shop, failure.detail)));
    }
    auto* bus = bus_;
    return material::ZQDialog::make(
        {.width = widthOf(context, 1.0),
         .footer = material::ZQDialogFooter::make(
             {.children = {ZQCloseButton::make({.onPressed =
                                                    [this, bus] {
                                                      // The refresh is fired before the close, and on
                                                      // every close, whether or not anything was copied.
                                                      // Without a bus the dialog just closes. The handler
                                                      // asks the state for its context at the press and
                                                      // does not keep the reference passed to build.
                                                      if (bus) bus->fire(ZQDashboardUpdateRequestEvent());
                                                      ev::closeDialog<bool>(this->context(), true);
                                                    },
                                                .disabled = busy,
                                                .showLabel = true}),
                           ZQApplyButton::make({.onPressed = guard().bind([this] { model_->apply(); }),
                                                .disabled = !model_->canApply(),
                                                .showLabel = true})}}),
         .body = material::ZQDialogBody::make({.children = std::move(body)}),
         .header = material::ZQDialogHeader::make({.title = [s = std::string(t.copyToAnotherOrder())] { return s; }})});
  }

 private:
  // Not owned; taken from the params' services and possibly null, so it is tested before each use.
  EventBus* bus_ = nullptr;
  std::shared_ptr<ZQCampaignCopyToOtherOrderModel> model_;
  ev::ListenerId listener_{};
};

// ---- Sync production fields ----

class SyncDialogState final : public ev::State<ZQCampaignSyncMediaProductionTypeDialog> {
 public:
  void initState() override {
    bus_ = view().params.services.bus;
    model_ = std::make_shared<ZQCampaignSyncProductionTypeModel>(view().params.services);
    // No start call follows as in the copy dialog: this state sets the work going only when the
    // run button is pressed.
    listener_ = model_->addListener(guard().bind([this] { setState({}); }));
  }
  void dispose() override { model_->dispose(); }

  ViewPtr build(ev::BuildContext& context) override {
    const ZQCampaignCopyTexts t(TavrixText::of(context));
    const bool busy = model_->busy();
    const double width = widthOf(context, 1.25);
    std::vector<ViewPtr> body;
    // The body holds one of three things: the bar while busy, the explanation as long as there is
    // no result text, and then the result. A failure line is added below whichever it is.
    if (busy) {
      body.push_back(ZQLinearProgressIndicator::make(
          {.key = ev::key("sync-progress"), .value = double(model_->progressPercent()), .maximum = 100, .width = 450}));
    } else if (model_->resultText().empty()) {
      body.push_back(ev::Text({.key = ev::key("sync-explanation"),
                               .text = std::string(t.syncExplanation()) + "\n\n" + model_->definitionDescription(),
                               .wrap = true}));
    } else {
      std::vector<ViewPtr> lines;
      for (const auto& line : model_->resultLines()) lines.push_back(ev::Text(ev::TextParams{.text = line}));
      const std::string copied(t.copied());
      auto* bus = bus_;
      ViewPtr copy = material::ZQIconButton::make(
          {.key = ev::key("sync-copy"),
           .onPressed = [this, bus, copied] {
             // The text is read from the model at the press and copied whole, not gathered from
             // the line views. The alert that confirms it needs a bus; the copying does not.
             ev::Clipboard::of(this->context()).setText(model_->resultText());
             if (bus) bus->fire(AlertEvent(copied, "", ErrorSeverity::ok));
           },
           .icon = material::ZQIcons::copy,
           .tooltip = [s = std::string(t.copy())] { return s; }});
      // The copy button lies over the scroll view in a stack, pinned to the top right corner, so
      // it keeps its place while the lines scroll beneath it.
      body.push_back(ev::SizedBox(
          {.width = width - 40,
           .height = 300,
           .child = ev::Stack({.children = {ev::ScrollView({.child = ev::Column({.children = std::move(lines), .spacing = 2})}),
                                            ev::Positioned({.top = 0, .right = 0, .child = copy})}})}));
    }
    using F = ZQCampaignSyncProductionTypeModel::Failure;
    // Of the failures, only callFailed brings a detail from the model; the others have a fixed
    // text, and none adds no line.
    switch (model_->failure()) {
      case F::noDnaFolder: body.push_back(errorLine(std::string(t.noDnaFolderPresent()))); break;
      case F::callFailed: body.push_back(errorLine(t.theSynchronisationFailed(model_->failureDetail()))); break;
      case F::silent: body.push_back(errorLine(std::string(t.theServiceStoppedAnswering()))); break;
      case F::none: break;
    }
    // The value the box reports is ignored: the model flips its own flag, and the box shows what
    // dryRun() holds at the next build. The box must therefore always be drawn from the model.
    ViewPtr dryRun = material::ZQDisabled::make(
        {.disabled = busy,
         .child = ev::Row({.children = {material::ZQCheckBox::make({.key = ev::key("sync-dry-run"),
                                                                     .value = model_->dryRun(),
                                                                     .disabled = busy,
                                                                     .onChanged = guard().bind([this](bool) { model_->toggleDryRun(); })}),
                                        ev::Text(std::string(t.dryRunNoRecordsAreStored()))},
                           .spacing = 6,
                           .crossAlign = ev::CrossAlign::Center})});
    const std::string synchronize(t.synchronize());
    ViewPtr run = material::ZQIconButton::make({.key = ev::key("sync-run"),
                                                .onPressed = guard().bind([this] { model_->run(); }),
                                                .label = [synchronize] { return synchronize; },
                                                .disabled = !model_->canRun()});
    // Close ends with true, but unlike the copy dialog's it fires no dashboard event. The dry-run
    // box stands apart from the buttons, on the footer's leading side.
    return material::ZQDialog::make(
        {.width = width,
         .footer = material::ZQDialogFooter::make(
             {.children = {ZQCloseButton::make({.onPressed = [this] { ev::closeDialog<bool>(this->context(), true); },
                                                .disabled = busy,
                                                .showLabel = true}),
                           run},
              .leading = {dryRun}}),
         .body = material::ZQDialogBody::make({.children = {ev::Column({.children = std::move(body),
                                                                         .spacing = 10,
                                                                         .crossAlign = ev::CrossAlign::Center})}}),
         .header = material::ZQDialogHeader::make({.title = [s = std::string(t.syncProductionFields())] { return s; }})});
  }

 private:
  // Serves only the alert after copying; not owned and possibly null.
  EventBus* bus_ = nullptr;
  std::shared_ptr<ZQCampaignSyncProductionTypeModel> model_;
  ev::ListenerId listener_{};
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQCampaignCopyToOtherOrderDialog::createState() const {
  return std::make_unique<CopyDialogState>();
}

std::unique_ptr<ev::StateBase> ZQCampaignSyncMediaProductionTypeDialog::createState() const {
  return std::make_unique<SyncDialogState>();
}

engine::async::Future<bool> ZQCampaignCopyToOtherOrderDialog::show(ev::BuildContext& context,
                                                                   ZQCampaignCopyToOtherOrderDialogParams params) {
  // The params are captured by value because the builder runs after show's own arguments may be
  // gone. Close gives true; a dialog that ends without a result gives false.
  return ev::showDialog<bool>(
             context, [params](ev::BuildContext&) { return ZQCampaignCopyToOtherOrderDialog::make(params); },
             {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
      .then([](const std::optional<bool>& closed) { return closed.value_or(false); });
}

engine::async::Future<bool> ZQCampaignSyncMediaProductionTypeDialog::show(ev::BuildContext& context,
                                                                          ZQCampaignSyncMediaProductionTypeDialogParams params) {
  // Keeps the same rules as the copy dialog's show: params by value, no dismissal by the barrier,
  // and false when no result came.
  return ev::showDialog<bool>(
             context, [params](ev::BuildContext&) { return ZQCampaignSyncMediaProductionTypeDialog::make(params); },
             {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
      .then([](const std::optional<bool>& closed) { return closed.value_or(false); });
}

}  // namespace tavrix
