/*
 * Shows a form whose state lives in a ZQCampaignWeekCreateModel, made by the dialog's state object
 * and disposed of with it. Input in the dropdowns or the period field goes to the model, the model
 * notifies, and setState rebuilds the dialog from the model's answers: which fields appear, what
 * they show and which buttons work. Create closes the dialog only when the model reports success,
 * so after a failure it stays open. show turns the way it closed into a plain bool for the caller.
 */
#include "applications/campaign/views/zq_campaign_week_create_dialog.h"

#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "applications/campaign/state/zq_campaign_week_create_model.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/text_editing_controller.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

constexpr ev::Color kCreateRed = ev::Color::rgb(0xDC3545);

// Pads numbers below ten with one zero: 7 gives 07 and 12 stays 12. It is meant for week numbers;
// a negative n would get the zero before its minus sign.
std::string campaignTwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

class CampaignWeekCreateState final : public ev::State<ZQCampaignWeekCreateDialog> {
 public:
  void initState() override {
    // The campaign must not be null, since its services are read here without a check.
    const auto& campaign = view().params.campaign;
    const auto& services = campaign->services();
    // The customerId closure holds a shared reference to the campaign, which also keeps the raw
    // pointer passed as .campaign valid for as long as the model keeps that closure. The id is
    // read at each call, not fixed when the dialog opens.
    model_ = std::make_shared<ZQCampaignWeekCreateModel>(ZQCampaignWeekCreateServices{
        .client = services.client,
        .customerId = [campaign] { return campaign->user().customerId; },
        .configuration = services.configuration,
        .definitions = services.definitions,
        .campaign = campaign.get(),
        .clock = nullptr});
    // Listening comes before start, so that a notification sent during start already leads to a
    // rebuild.
    listener_ = model_->addListener(guard().bind([this] { setState({}); }));
    model_->start();
  }
  // Letting go of the pointer would not be enough: the callbacks made in build hold copies of it
  // and may keep the model alive after the dialog has gone.
  void dispose() override { model_->dispose(); }

  ViewPtr build(ev::BuildContext& context) override {
    const ZQCampaignTexts t(TavrixText::of(context));
    auto m = model_;
    std::vector<material::ZQDropdownOption<int>> years;
    for (int y : m->years()) {
      years.push_back({.label = [y] { return std::to_string(y); }, .value = y,
                       .onSelected = [m](std::optional<int> v) { m->yearChanged(v); }});
    }
    std::vector<ViewPtr> row{ev::Text(std::string(t.package()))};
    row.push_back(material::ZQDropdown<int>::make(
        {.key = ev::key("year"),
         .options = std::move(years),
         .tooltip = [s = std::string(t.selectYear())] { return s; },
         .child = material::ZQDropdownSelectedItem::make({.label = [y = m->year()] { return std::to_string(y); }}),
         .disabled = m->busy()}));
    if (m->periodMode()) {
      row.push_back(ev::SizedBox({.width = 400, .height = 49,
                                  .child = ev::TextInput({.key = ev::key("period"),
                                                          .controller = period_,
                                                          .placeholder = "--",
                                                          .onChanged = [m](const std::string& text) { m->periodChanged(text); }})}));
    } else {
      std::vector<material::ZQDropdownOption<int>> weeks;
      for (int w : m->weeksForYear()) {
        weeks.push_back({.label = [w] { return "Week " + campaignTwoDigits(w); }, .value = w,
                         .onSelected = [m](std::optional<int> v) { m->weekChanged(v); }});
      }
      // With week 7 chosen this reads Week 07, otherwise the prompt between dashes.
      const std::string shown = m->week() ? "Week " + campaignTwoDigits(*m->week()) : "-- " + std::string(t.selectWeek()) + " --";
      row.push_back(material::ZQDropdown<int>::make(
          {.key = ev::key("week"),
           .options = std::move(weeks),
           .tooltip = [s = std::string(t.selectWeek())] { return s; },
           .child = material::ZQDropdownSelectedItem::make({.label = [shown] { return shown; }}),
           .disabled = m->busy()}));
    }
    const auto suffixes = m->suffixes();
    if (!suffixes.empty()) {
      std::vector<material::ZQDropdownOption<std::string>> options;
      for (const auto& s : suffixes) {
        options.push_back({.label = [s] { return s; }, .value = s,
                           .onSelected = [m](std::optional<std::string> v) { m->suffixChanged(std::move(v)); }});
      }
      const std::string shown = m->suffix() ? *m->suffix() : "-- " + std::string(t.selectSomethingFirst()) + " --";
      row.push_back(material::ZQDropdown<std::string>::make(
          {.key = ev::key("suffix"),
           .options = std::move(options),
           .tooltip = [s = std::string(t.selectSomethingFirst())] { return s; },
           .child = material::ZQDropdownSelectedItem::make({.label = [shown] { return shown; }}),
           .disabled = m->busy()}));
    }
    std::vector<ViewPtr> body{
        ev::Center(ev::Row({.children = std::move(row), .spacing = 10, .crossAlign = ev::CrossAlign::Center})),
        ev::SizedBox({.height = 10}),
        ev::Center(ev::Text({.text = std::string(t.thisWillCreateANewPackageFolder()), .align = ev::TextAlign::Center})),
        ev::Text({.key = ev::key("create-error"), .text = m->errorLine(), .style = {.color = kCreateRed}, .wrap = true})};
    std::vector<ViewPtr> leading;
    // This warning stands in the footer and appears only for an existing folder, while the error
    // line in the body is built each time, even with an empty text.
    if (m->exists()) leading.push_back(ev::Text({.text = std::string(t.campaignAlreadyExists()), .style = {.color = kCreateRed}}));
    std::vector<ViewPtr> buttons{
        ZQCancelButton::make({.onPressed = [this] { ev::closeDialog<bool>(this->context(), false); },
                              .disabled = !m->canCancel(),
                              .showLabel = true})};
    // Two separate questions to the model: createShown decides whether the button is there,
    // canCreate whether it can be pressed.
    if (m->createShown()) {
      buttons.push_back(ZQCreateButton::make({.onPressed =
                                                  [this, m] {
                                                    // The answer arrives later, so the continuation,
                                                    // which uses this, is bound to the guard. On false
                                                    // nothing closes, and the user can change the input
                                                    // or cancel.
                                                    m->create().then(guard().bind([this](bool done) {
                                                      if (done) ev::closeDialog<bool>(this->context(), true);
                                                    }));
                                                  },
                                              .disabled = !m->canCreate(),
                                              .showLabel = true}));
    }
    // Without a ZQFormFieldModel in the tree the width comes from a default-constructed one.
    auto form = ZQProvider<ZQFormFieldModel>::maybeOf(context);
    return material::ZQDialog::make(
        {.width = form ? form->slideoutWidth() : ZQFormFieldModel().slideoutWidth(),
         .footer = material::ZQDialogFooter::make({.children = std::move(buttons), .leading = std::move(leading)}),
         .body = material::ZQDialogBody::make({.children = std::move(body)}),
         .header = material::ZQDialogHeader::make({.title = [s = std::string(t.createPackage())] { return s; }}),
         .busy = m->busy()});
  }

 private:
  std::shared_ptr<ZQCampaignWeekCreateModel> model_;
  // Kept in the state and not made in build: a new controller on each rebuild would drop the text
  // typed so far.
  std::shared_ptr<ev::TextEditingController> period_ = std::make_shared<ev::TextEditingController>();
  ev::ListenerId listener_{};
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQCampaignWeekCreateDialog::createState() const {
  return std::make_unique<CampaignWeekCreateState>();
}

engine::async::Future<bool> ZQCampaignWeekCreateDialog::show(ev::BuildContext& context,
                                                             std::shared_ptr<ZQCampaignModel> campaign) {
  // The builder holds the campaign by shared pointer, so it lives while the dialog may still be
  // built. A close without a value counts as not created.
  return ev::showDialog<bool>(
             context,
             [campaign](ev::BuildContext&) { return ZQCampaignWeekCreateDialog::make({.campaign = campaign}); },
             {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
      .then([](const std::optional<bool>& created) { return created.value_or(false); });
}

}  // namespace tavrix
