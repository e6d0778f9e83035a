/*
 * Follows one job, named by its talkback address: the state builds a model on an event bus and
 * redraws message, path and progress whenever the model reports a change. The bus comes from the
 * params or, if they hold none, from the providers above the context; without either there is no
 * model and the body stays empty. show supplies both bus and texts itself, which lets the dialog
 * open over a context that has no such providers.
 */
#include "applications/campaign/views/zq_campaign_create_all_user_order_folders_status_dialog.h"

#include <memory>
#include <optional>
#include <string>

#include "applications/campaign/state/zq_campaign_create_all_user_order_folders_status_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "protocol/messages/tavrix_campaign_create_all_user_order_folders_talkback.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_processing_animation.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

constexpr ev::Color kStatusGreen = ev::Color::rgb(0x198754);
constexpr ev::Color kStatusRed = ev::Color::rgb(0xDC3545);

// The size is fixed, so messages and paths of different lengths, or empty ones, do not move the
// layout while the job runs.
ViewPtr statusLine(const std::string& text, const char* key) {
  return ev::SizedBox({.key = ev::key(key), .width = 500, .height = 20, .child = ev::Text(text)});
}

class CampaignStatusDialogState final : public ev::State<ZQCampaignCreateAllUserOrderFoldersStatusDialog> {
 public:
  void initState() override {
    // A bus found through the context is kept in read_, which shares its ownership while the state
    // lives. One from the params is only pointed at, so it has to outlive the dialog.
    if (view().params.bus == nullptr) {
      read_ = context().maybeRead<EventBus>();
      bus_ = read_.get();
    } else {
      bus_ = view().params.bus;
    }
    // The model takes the bus by reference and so is made only when there is one; dispose and
    // build test model_ for null for this reason.
    if (bus_) {
      model_ = std::make_shared<ZQCampaignCreateAllUserOrderFoldersStatusModel>(*bus_, view().params.talkbackAddress);
      listener_ = model_->addListener(guard().bind([this] { setState({}); }));
    }
  }
  void dispose() override {
    if (model_) model_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const ZQCampaignTexts texts(TavrixText::of(context));
    auto form = ZQProvider<ZQFormFieldModel>::maybeOf(context);
    std::vector<ViewPtr> body;
    // Nothing is drawn before the first message has come, as there is neither a step nor a path to
    // show.
    if (model_ && model_->hasMessage()) {
      const auto& m = model_->message();
      ViewPtr sign = model_->finished()
                         ? material::ZQIcon::make({.icon = material::ZQIcons::ok, .color = kStatusGreen, .size = 72})
                         : material::ZQProcessingAnimation::make();
      // The bar is hidden by opacity and not left out, so it keeps its space and the lines above
      // do not jump when it appears.
      ViewPtr bar = ev::Opacity({.opacity = model_->showsProgress() ? 1.0 : 0.0,
                                 .child = ev::SizedBox({.key = ev::key("user-order-folders-progress"),
                                                        .width = 500,
                                                        .child = ev::ProgressBar({.fraction = model_->progress()})})});
      body.push_back(ev::Row({.children = {sign, ev::Column({.children = {statusLine(m.message, "user-order-folders-message"),
                                                                           statusLine(m.path, "user-order-folders-path"),
                                                                           ev::SizedBox({.height = 20}), bar}})},
                              .spacing = 20,
                              .crossAlign = ev::CrossAlign::Center}));
    }
    // The time-out line is added below the last message, which stays and shows how far the job had
    // come.
    if (model_ && model_->timedOut()) {
      body.push_back(ev::Text({.text = std::string(texts.theServiceDidNotAnswer()), .style = {.color = kStatusRed}}));
    }
    auto* bus = bus_;
    const bool closable = model_ && model_->canClose();
    return material::ZQDialog::make(
        {.width = form ? form->slideoutWidth() : ZQFormFieldModel().slideoutWidth(),
         .footer = material::ZQDialogFooter::make(
             {.children = {ZQCloseButton::make({.onPressed =
                                                    [this, bus] {
                                                      // Fired before the dialog closes. The handler holds
                                                      // its own copy of the pointer, and asks the state
                                                      // for its context only when pressed.
                                                      if (bus) bus->fire(ZQDashboardUpdateRequestEvent());
                                                      ev::closeDialog<bool>(this->context(), true);
                                                    },
                                                .disabled = !closable,
                                                .showLabel = true})}}),
         .body = material::ZQDialogBody::make({.children = std::move(body)}),
         .header = material::ZQDialogHeader::make(
             {.title = [t = std::string(texts.createUserOrderFolders())] { return t; }})});
  }

 private:
  // Only keeps the bus from the context alive; the code works through bus_. It is empty when the
  // params gave the bus.
  std::shared_ptr<EventBus> read_;
  EventBus* bus_ = nullptr;
  std::shared_ptr<ZQCampaignCreateAllUserOrderFoldersStatusModel> model_;
  ev::ListenerId listener_{};
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQCampaignCreateAllUserOrderFoldersStatusDialog::createState() const {
  return std::make_unique<CampaignStatusDialogState>();
}

engine::async::Future<bool> ZQCampaignCreateAllUserOrderFoldersStatusDialog::show(ev::BuildContext& context,
                                                                                   std::string talkbackAddress,
                                                                                   const TavrixText& texts,
                                                                                   EventBus& bus) {
  // The catalogue of the language lasts for the whole run.
  std::shared_ptr<const TavrixText> catalogue(std::shared_ptr<const TavrixText>{}, &TavrixText::lasting(texts));
  // The builder runs after show has returned, so it captures a pointer by value and not the
  // reference parameter. The caller must keep the bus alive until the dialog has closed.
  EventBus* talkbacks = &bus;
  return ev::showDialog<bool>(
             context,
             [talkbackAddress, catalogue, talkbacks](ev::BuildContext&) -> ViewPtr {
               // The catalogue pointer has no owner: it was made with shared_ptr's aliasing
               // constructor from an empty pointer, so the scope can copy and drop it without ever
               // deleting the texts. The scope goes around the dialog because build looks its
               // texts up from the context.
               return std::make_shared<TavrixTextScope>(
                   catalogue, ZQCampaignCreateAllUserOrderFoldersStatusDialog::make(
                                  {.talkbackAddress = talkbackAddress, .bus = talkbacks}));
             },
             {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
      .then([](const std::optional<bool>& closed) { return closed.value_or(false); });
}

}  // namespace tavrix
