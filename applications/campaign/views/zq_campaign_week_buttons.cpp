#include "applications/campaign/views/zq_campaign_week_buttons.h"

#include "applications/campaign/views/zq_campaign_create_all_user_order_folders_status_dialog.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "applications/campaign/commands/zq_campaign_week_command.h"
#include "applications/campaign/views/zq_campaign_week_create_dialog.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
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
  std::uint32_t color;
};

WeekButtonLook weekButtonLook(WeekButtonKind kind) {
  switch (kind) {
    case WeekButtonKind::create: return {material::ZQIcons::plus, 0x0D6EFD};
    case WeekButtonKind::publish: return {material::ZQIcons::lockClose, 0x198754};
    case WeekButtonKind::unpublish: return {material::ZQIcons::lockOpen, 0xDC3545};
    case WeekButtonKind::approve: return {material::ZQIcons::ok, 0x198754};
    case WeekButtonKind::disapprove: return {material::ZQIcons::notOk, 0xDC3545};
    case WeekButtonKind::approveOrder: return {material::ZQIcons::ok, 0x198754};
    case WeekButtonKind::disapproveOrder: return {material::ZQIcons::notOk, 0xDC3545};
  }
  return {material::ZQIcons::plus, 0};
}

std::string weekButtonLabel(WeekButtonKind kind, const ZQCampaignTexts& t) {
  switch (kind) {
    case WeekButtonKind::create: return std::string(t.createPackage());
    case WeekButtonKind::publish: return std::string(t.publishPackage());
    case WeekButtonKind::unpublish: return std::string(t.unpublishCampaign());
    case WeekButtonKind::approve: return std::string(t.approve());
    case WeekButtonKind::disapprove: return std::string(t.disapprovePackage());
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
                                           .backgroundColor = ev::Color::rgb(look.color),
                                           .foregroundColor = ev::Color::rgb(0xFFFFFF),
                                           .labelColor = ev::Color::rgb(0xFFFFFF),
                                           .disabled = busy_ || !model_});
  }

 private:
  void press(WeekButtonKind kind) {
    if (!model_) return;
    // The progress opens here while the button is still shown.
    ZQCampaignWeekButton::run(context(), kind, model_)
        .then(guard().bind([this](const std::optional<std::string>& address) {
          if (address) ZQCampaignCreateAllUserOrderFoldersStatusDialog::show(context(), *address);
        }));
  }

  std::shared_ptr<ZQCampaignModel> model_;
  bool busy_ = false;
  ev::ListenerId listener_{};
};

ea::Future<std::optional<std::string>> publishCampaignWeek(ev::BuildContext& context, std::shared_ptr<ZQCampaignModel> model,
                                                   bool dutch) {
  auto address = std::make_shared<std::optional<std::string>>();
  auto asking = campaign_commands::run(context,
                                       campaign_commands::questionOf(ZQCampaignCommandKind::publishWeek, *model, dutch),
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

ea::Future<std::optional<std::string>> ZQCampaignWeekButton::run(ev::BuildContext& context, WeekButtonKind kind,
                                                                 std::shared_ptr<ZQCampaignModel> model) {
  const bool dutch = TavrixText::isDutch(context);
  if (kind == WeekButtonKind::create) {
    auto creating = ZQCampaignWeekCreateDialog::show(context, model);
    const bool created = co_await creating;
    engine::log::Logger::get("ZQCampaignWeekButton")
        .finest(std::string("CAMPAIGN CREATE DIALOG RETURNED ") + (created ? "true" : "false"));
    co_return std::nullopt;
  }
  if (kind == WeekButtonKind::publish) {
    auto publishing = publishCampaignWeek(context, model, dutch);
    co_return co_await publishing;
  }
  const auto command = kind == WeekButtonKind::unpublish      ? ZQCampaignCommandKind::unpublishWeek
                       : kind == WeekButtonKind::approve        ? ZQCampaignCommandKind::approveWeek
                       : kind == WeekButtonKind::approveOrder   ? ZQCampaignCommandKind::approveOrder
                       : kind == WeekButtonKind::disapproveOrder ? ZQCampaignCommandKind::disapproveOrder
                                                                : ZQCampaignCommandKind::disapproveWeek;
  auto asking = campaign_commands::run(context, campaign_commands::questionOf(command, *model, dutch), [model, kind] {
    switch (kind) {
      case WeekButtonKind::unpublish: return model->doUnpublishWeek();
      case WeekButtonKind::approve: return model->doApproveWeek();
      case WeekButtonKind::approveOrder: return model->doApproveUserOrder();
      case WeekButtonKind::disapproveOrder: return model->doDisapproveUserOrder();
      default: return model->doDisapproveWeek();
    }
  });
  co_await asking;
  co_return std::nullopt;
}

}  // namespace tavrix
