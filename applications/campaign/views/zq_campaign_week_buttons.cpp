#include "applications/campaign/views/zq_campaign_week_buttons.h"

#include "applications/campaign/views/zq_campaign_create_all_user_order_folders_status_dialog.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "applications/campaign/commands/zq_campaign_week_command.h"
#include "applications/campaign/views/zq_campaign_week_create_dialog.h"
#include "core/events/app_events.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_filled_button.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using WeekButtonKind = ZQCampaignWeekButtonKind;

namespace {

struct WeekButtonLook {
  material::ZQIcons icon;
  ev::Color color;
  // The label and icon on the colour.
  ev::Color ink = ev::Color::rgb(0xFFFFFF);
};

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

class CampaignWeekButtonState final : public ev::State<ZQCampaignWeekButton> {
 public:
  void initState() override {
    model_ = ZQProvider<ZQCampaignModel>::maybeOf(context());
    if (!model_) return;
    busy_ = model_->isBusy();
    listener_ = model_->addListener(guard().bind([this] {
      if (model_->isBusy() != busy_) setState([this] { busy_ = model_->isBusy(); });
    }));
  }
  void dispose() override {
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
    if (model_) ZQCampaignWeekButton::run(context(), kind, model_);
  }

  std::shared_ptr<ZQCampaignModel> model_;
  bool busy_ = false;
  ev::ListenerId listener_{};
};

// The talkback address whose progress is to be shown (when the customer
// prepares the shops' order folders), else none.
ea::Future<std::optional<std::string>> publishCampaignWeek(ev::BuildContext& context, std::shared_ptr<ZQCampaignModel> model,
                                                   const TavrixText& texts) {
  auto address = std::make_shared<std::optional<std::string>>();
  auto asking = campaign_commands::run(context,
                                       campaign_commands::questionOf(ZQCampaignCommandKind::publishWeek, *model, texts),
                                       [model, address]() -> ea::Future<void> {
                                         auto publishing = model->doPublishWeek();
                                         *address = co_await publishing;
                                       });
  try {
    co_await asking;
  } catch (const std::exception&) {
    // Without the shops' folder nothing was written ("No DNA folder present").
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    co_return std::nullopt;
  }
  if (*address && model->services().configuration->campaignPrepareAllUserOrderFoldersAfterPublish()) {
    co_return *address;
  }
  co_return std::nullopt;
}

}  // namespace

std::unique_ptr<ev::StateBase> ZQCampaignWeekButton::createState() const {
  return std::make_unique<CampaignWeekButtonState>();
}

ea::Future<void> ZQCampaignWeekButton::run(ev::BuildContext& context, WeekButtonKind kind,
                                           std::shared_ptr<ZQCampaignModel> model) {
  const TavrixText& texts = TavrixText::of(context);
  const auto& log = engine::log::Logger::get("ZQCampaignWeekButton");
  if (kind == WeekButtonKind::create) {
    auto creating = ZQCampaignWeekCreateDialog::show(context, model);
    const bool created = co_await creating;
    log.finest(std::string("CAMPAIGN CREATE DIALOG RETURNED ") + (created ? "true" : "false"));
    co_return;
  }
  if (kind == WeekButtonKind::publish) {
    auto publishing = publishCampaignWeek(context, model, texts);
    const std::optional<std::string> address = co_await publishing;
    // The button (or the drawer) may be gone once the question is answered.
    ev::BuildContext* root = navigatorKey()->currentContext();
    if (address && root) {
      auto following = ZQCampaignCreateAllUserOrderFoldersStatusDialog::show(*root, *address);
      const bool closed = co_await following;
      log.finest(std::string("CREATE USER ORDER FOLDERS DIALOG RETURNED ") + (closed ? "true" : "false"));
    }
    co_return;
  }
  if (kind == WeekButtonKind::exportToShop) {
    log.finest("run export to shop");
    auto exporting = model->doExportToShop();
    const bool exported = co_await exporting;
    if (auto* bus = model->services().bus) {
      const ZQCampaignTexts t(texts);
      if (exported) {
        bus->fire(SimpleOkEvent(std::string(t.exportedToWebshop())));
      } else {
        bus->fire(SimpleWarningEvent(std::string(t.notExportedToWebshop())));
      }
    }
    co_return;
  }
  const auto command = kind == WeekButtonKind::unpublish      ? ZQCampaignCommandKind::unpublishWeek
                       : kind == WeekButtonKind::approve        ? ZQCampaignCommandKind::approveWeek
                       : kind == WeekButtonKind::approveOrder   ? ZQCampaignCommandKind::approveOrder
                       : kind == WeekButtonKind::disapproveOrder ? ZQCampaignCommandKind::disapproveOrder
                                                                : ZQCampaignCommandKind::disapproveWeek;
  auto asking = campaign_commands::run(context, campaign_commands::questionOf(command, *model, texts), [model, kind] {
    switch (kind) {
      case WeekButtonKind::unpublish: return model->doUnpublishWeek();
      case WeekButtonKind::approve: return model->doApproveWeek();
      case WeekButtonKind::approveOrder: return model->doApproveUserOrder();
      case WeekButtonKind::disapproveOrder: return model->doDisapproveUserOrder();
      default: return model->doDisapproveWeek();
    }
  });
  co_await asking;
}

}  // namespace tavrix
