/*
 * Builds the coloured week buttons and the set of commands they run. A button finds the commands
 * in the provider tree, follows the busy flag of their model and, when pressed, turns its kind
 * into a command. commandsFor is the other end: it assembles the commands for one campaign model
 * from small functions that open the dialogs. These functions look up the context and the model
 * anew each time they run and end quietly when one of them is gone.
 */
#include "applications/campaign/views/zq_campaign_week_buttons.h"

#include <string>

#include "applications/campaign/views/zq_campaign_create_all_user_order_folders_status_dialog.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "applications/campaign/commands/zq_campaign_week_command.h"
#include "applications/campaign/views/zq_campaign_copy_buttons.h"
#include "applications/campaign/views/zq_campaign_upload_dialogs.h"
#include "applications/campaign/views/zq_campaign_week_create_dialog.h"
#include "applications/campaign/views/zq_campaign_week_export.h"
#include "core/reactive/event_bus.h"
#include "engine/async/lifetime_guard.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/scaffold/applications/zq_applications_store.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using WeekButtonKind = ZQCampaignWeekButtonKind;

namespace {

// Initialised by position: icon, colour, then ink. An entry that names only the first two gets
// white ink.
struct WeekButtonLook {
  material::ZQIcons icon;
  ev::Color color;
  // The label and icon on the colour.
  ev::Color ink = ev::Color::rgb(0xFFFFFF);
};

// Green stands for publishing and approving, red for taking either back. Only the shop export has
// its own ink, black at 0xDD / 255, about 0.87, because its background is a light yellow. The
// return after the switch is for a value without a case.
WeekButtonLook weekButtonLook(WeekButtonKind kind) {
  const ev::Color green = ev::Color::rgb(0x198754), red = ev::Color::rgb(0xDC3545);
  switch (kind) {
    case WeekButtonKind::create: return {material::ZQIcons::plus, ev::Color::rgb(0x0D6EFD)};
    case WeekButtonKind::publish: return {material::ZQIcons::lockClose, green};
    case WeekButtonKind::unpublish: return {material::ZQIcons::lockOpen, red};
    case WeekButtonKind::approve: return {material::ZQIcons::ok, green};
    case WeekButtonKind::disapprove: return {material::ZQIcons::notOk, red};
    case WeekButtonKind::exportToShop:
      return {material::ZQIcons::export_, ev::Color::rgb(0xFFC107), ev::Color::rgb(0x000000, 0xDD / 255.0)};
    case WeekButtonKind::approveOrder: return {material::ZQIcons::ok, green};
    case WeekButtonKind::disapproveOrder: return {material::ZQIcons::notOk, red};
  }
  return {material::ZQIcons::plus, ev::Color::rgb(0)};
}

// The week's and the order's approval share one text, while their opposites differ:
// disapproveOrder is labelled as adjusting the order.
std::string weekButtonLabel(WeekButtonKind kind, const ZQCampaignTexts& t) {
  switch (kind) {
    case WeekButtonKind::create: return std::string(t.createPackage());
    case WeekButtonKind::publish: return std::string(t.publishPackage());
    case WeekButtonKind::unpublish: return std::string(t.unpublishCampaign());
    case WeekButtonKind::approve: return std::string(t.approve());
    case WeekButtonKind::disapprove: return std::string(t.disapprovePackage());
    case WeekButtonKind::exportToShop: return std::string(t.exportToWebshop());
    case WeekButtonKind::approveOrder: return std::string(t.approve());
    case WeekButtonKind::disapproveOrder: return std::string(t.adjustOrder());
  }
  return {};
}

// Keeps a copy of the model's busy flag, so that the button is rebuilt only when the flag flips
// and not at each change of the model.
class CampaignWeekButtonState final : public ev::State<ZQCampaignWeekButton> {
 public:
  void initState() override {
    commands_ = ZQProvider<ZQCampaignWeekCommands>::maybeOf(context());
    model_ = commands_ ? commands_->model() : nullptr;
    // Without commands or a model there is nothing to listen to; the button stays disabled, and
    // dispose skips the removal by the same test.
    if (!model_) return;
    busy_ = model_->isBusy();
    listener_ = model_->addListener(guard().bind([this] {
      // The model may report many changes during one command; those that leave the flag as it was
      // cost no rebuild.
      if (model_->isBusy() != busy_) setState([this] { busy_ = model_->isBusy(); });
    }));
  }
  void dispose() override {
    // The model is shared and can outlive the button, so the listener has to be taken off it.
    if (model_) model_->removeListener(listener_);
  }
  ev::ViewPtr build(ev::BuildContext& context) override {
    const WeekButtonKind kind = view().params.kind;
    const ZQCampaignTexts t(TavrixText::of(context));
    const WeekButtonLook look = weekButtonLook(kind);
    const std::string label = weekButtonLabel(kind, t);
    return material::ZQFilledButton::make({.onPressed = [this, kind] { press(kind); },
                                           .icon = look.icon,
                                           .label = [label] { return label; },
                                           .tooltip = [label] { return label; },
                                           .backgroundColor = look.color,
                                           .foregroundColor = look.ink,
                                           .labelColor = look.ink,
                                           .disabled = busy_ || !model_});
  }

 private:
  void press(WeekButtonKind kind) {
    // The texts are looked up at the press, not kept from the build.
    if (commands_) commands_->run(ZQCampaignWeekButton::commandOf(kind), TavrixText::of(context()));
  }

  std::shared_ptr<ZQCampaignWeekCommands> commands_;
  std::shared_ptr<ZQCampaignModel> model_;
  bool busy_ = false;
  ev::ListenerId listener_{};
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQCampaignWeekButton::createState() const {
  return std::make_unique<CampaignWeekButtonState>();
}

// The mapping is one to one. The return after the switch is only for a value without a case; a new
// kind needs its own case here as well as in the look and the label.
ZQCampaignCommandKind ZQCampaignWeekButton::commandOf(WeekButtonKind kind) {
  using Kind = ZQCampaignCommandKind;
  switch (kind) {
    case WeekButtonKind::create: return Kind::createWeek;
    case WeekButtonKind::publish: return Kind::publishWeek;
    case WeekButtonKind::unpublish: return Kind::unpublishWeek;
    case WeekButtonKind::approve: return Kind::approveWeek;
    case WeekButtonKind::disapprove: return Kind::disapproveWeek;
    case WeekButtonKind::exportToShop: return Kind::exportToShop;
    case WeekButtonKind::approveOrder: return Kind::approveOrder;
    case WeekButtonKind::disapproveOrder: return Kind::disapproveOrder;
  }
  return Kind::createWeek;
}

std::shared_ptr<ZQCampaignWeekCommands> ZQCampaignWeekButton::commandsFor(std::function<ev::BuildContext*()> contextOf,
                                                                          ZQCommandRunner& runner,
                                                                          const ea::LifetimeGuard& guard,
                                                                          std::shared_ptr<ZQCampaignModel> model) {
  // Taken before model is moved into the scope at the end. The functions below hold only this weak
  // pointer, so none of them keeps the model alive; the scope's own model member does that.
  std::weak_ptr<ZQCampaignModel> weak = model;
  // contextOf is asked at each call, because the view may have gone since the commands were made.
  // A missing context or model counts as false, the same answer as a dialog that ended without
  // success.
  auto create = [contextOf, weak]() -> ea::Future<bool> {
    auto* context = contextOf();
    auto model = weak.lock();
    if (!context || !model) return ea::Future<bool>::value(false);
    return ZQCampaignWeekCreateDialog::show(*context, model);
  };
  auto follow = [weak](std::string address, const TavrixText& texts) -> ea::Future<void> {
    // Over the whole window, outside the application's providers: the
    // dialog takes the texts and the bus of the week's model.
    ev::BuildContext* root = navigatorKey()->currentContext();
    // Locked before the wait and held in the coroutine, so the model stays until the dialog
    // closes. The captured weak pointer is not touched after the co_await.
    auto model = weak.lock();
    if (!root || !model || !model->services().bus) co_return;
    auto following = ZQCampaignCreateAllUserOrderFoldersStatusDialog::show(*root, address, texts, *model->services().bus);
    const bool closed = co_await following;
    engine::log::Logger::get("ZQCampaignWeekButton")
        .finest(std::string("CREATE USER ORDER FOLDERS DIALOG RETURNED ") + (closed ? "true" : "false"));
  };
  // The tools' dialogs open over the view's context too.
  auto uploadList = [contextOf, weak](ZQCampaignUploadListKind kind) -> ea::Future<bool> {
    auto* context = contextOf();
    auto model = weak.lock();
    if (!context || !model) return ea::Future<bool>::value(false);
    return ZQCampaignUploadListDialog::show(*context, kind, model);
  };
  using Show = ea::Future<void> (*)(ev::BuildContext&, const std::shared_ptr<ZQCampaignModel>&);
  // Wraps a dialog that needs only the context and the model into a function without arguments.
  // Show is a plain function pointer, so it takes static functions and lambdas without captures.
  auto shown = [contextOf, weak](Show show) {
    return [contextOf, weak, show]() -> ea::Future<void> {
      auto* context = contextOf();
      auto model = weak.lock();
      if (!context || !model) return ea::Future<void>::value();
      return show(*context, model);
    };
  };
  auto copy = [contextOf, weak](std::vector<std::int64_t> ids) -> ea::Future<void> {
    auto* context = contextOf();
    auto model = weak.lock();
    if (!context || !model) return ea::Future<void>::value();
    return ZQCampaignCopyToOtherOrderButton::showDialog(*context, model, ids);
  };
  auto remind = [contextOf](const TavrixText& texts) {
    if (auto* context = contextOf()) showCampaignSyncReminder(*context, texts);
  };
  auto exportDialog = [contextOf, weak](ZQCampaignWeekExportKind kind) -> ea::Future<bool> {
    auto* context = contextOf();
    auto model = weak.lock();
    if (!context || !model) return ea::Future<bool>::value(false);
    // Opens over the overlay found from the context, whereas the other dialogs here are given the
    // context itself.
    return ZQCampaignWeekExportDialog::show(ev::Overlay::of(*context), kind, model);
  };
  // An empty string stands for no context, no store or no active application alike.
  auto activeApplication = [contextOf]() -> std::string {
    auto* context = contextOf();
    auto store = context ? ZQProvider<ZQApplicationsStore>::maybeOf(*context) : nullptr;
    return store && store->activeId() ? *store->activeId() : std::string();
  };
  return std::make_shared<ZQCampaignWeekCommands>(
      runner, guard,
      ZQCampaignWeekCommandScope{
          .model = std::move(model),
          .create = std::move(create),
          .followOrderFolders = std::move(follow),
          .uploadList = std::move(uploadList),
          .uploadMedia = shown([](ev::BuildContext& c, const std::shared_ptr<ZQCampaignModel>& m) {
            // showDialog takes the model by value while Show passes a const reference, so its
            // address does not fit the pointer type and this lambda adapts it. The sync dialog
            // below is passed directly.
            return ZQCampaignUploadMediaButton::showDialog(c, m);
          }),
          .syncProduction = shown(&ZQCampaignSyncMediaProductionTypeButton::showDialog),
          .copyToOtherOrder = std::move(copy),
          .syncReminder = std::move(remind),
          .exportDialog = std::move(exportDialog),
          .activeApplication = std::move(activeApplication)});
}

}  // namespace tavrix
