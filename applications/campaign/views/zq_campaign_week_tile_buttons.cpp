/*
 * Implements the delete and deadline mail buttons on a week tile. Both states share a base that
 * reads the tile's params, selects the week and draws the icon button. A press first checks its
 * services and the selection callback, keeps the folder in a local, selects the week and then does
 * its asynchronous work. Deletion is passed to the week commands, while the deadline goes through
 * a date and a time picker before it is stored and the mail job updated.
 */
#include "applications/campaign/views/zq_campaign_week_tile_buttons.h"

#include "applications/campaign/state/zq_campaign_folders.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "applications/campaign/commands/zq_campaign_week_command.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/values/date_time.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/kit/material/zq_date_picker.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_time_picker.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;

namespace {

constexpr ev::Color kDeadlineRed = ev::Color::rgb(0xDC3545);

// The colour is a copy, so only its alpha changes here: 25/255 (about 0.10) on a selected tile and
// 75/255 (about 0.29) on others.
ev::Color tileHover(ev::Color color, bool selected) {
  color.a = (selected ? 25 : 75) / 255.0;
  return color;
}

template <class V>
class TileButtonState : public ev::State<V> {
 protected:
  // Reads the params through the view on each call instead of keeping a copy in the state.
  const ZQCampaignWeekTileButtonParams& p() const { return this->view().params; }
  // Runs the tile's own selection callback, so a button press selects the week the same way as a
  // click on the tile.
  void select() const {
    if (p().onSelected) p().onSelected(p().folder);
  }
  // The tile's small icon button, disabled while the tile takes no taps.
  ev::ViewPtr button(material::ZQIcons icon, std::string tooltip, ev::Color color, std::function<void()> onPressed) const {
    return material::ZQIconButton::make({.onPressed = std::move(onPressed),
                                         .icon = icon,
                                         .tooltip = [tooltip] { return tooltip; },
                                         .hoverColor = tileHover(p().color, p().selected),
                                         .color = color,
                                         .iconSize = 20,
                                         .disabled = !p().onSelected,
                                         .padding = 4});
  }
};

class DeleteButtonState final : public TileButtonState<ZQCampaignWeekDeleteButton> {
 public:
  ev::ViewPtr build(ev::BuildContext& context) override {
    const ZQCampaignTexts t(TavrixText::of(context));
    return button(material::ZQIcons::trash, std::string(t.deletePackageFolder()), p().color, [this] { press(); });
  }

 private:
  ea::Future<void> press() {
    auto commands = ZQProvider<ZQCampaignWeekCommands>::maybeOf(context());
    // The callback is checked again at the press, because the button may have been drawn before
    // the model became busy.
    if (!commands || !p().onSelected) co_return;
    // Held before select(), which changes the model and may lead to new params; the command then
    // still gets the week that was pressed.
    auto week = p().folder;
    select();
    auto deleting = commands->run(ZQCampaignCommandKind::deleteWeek, TavrixText::of(context()), {.week = week});
    // Awaiting the outcome keeps a failure from being thrown out of this coroutine; the result
    // itself isn't used.
    co_await ea::outcomeOf(guard(), deleting);
  }
};

class DeadlineMailButtonState final : public TileButtonState<ZQCampaignWeekDeadlineMailButton> {
 public:
  // Both are looked up once and may be null: without a client a press does nothing, and without a
  // locale model the picker uses en_US.
  void initState() override {
    client_ = context().maybeRead<Client>();
    locale_ = ZQProvider<material::ZQLocaleModel>::maybeOf(context());
  }
  ev::ViewPtr build(ev::BuildContext& context) override {
    const ZQCampaignTexts t(TavrixText::of(context));
    const auto moment = campaign_folders::deadlineMomentOf(*p().folder);
    // False when no moment is set and also when the moment equals the present one, so both cases
    // get the red icon.
    const bool future = moment && DateTime::now().millisecondsSinceEpoch() < *moment;
    std::string tooltip(t.deadlineMailDateTime());
    if (moment) tooltip += ": " + campaign_folders::deadlineText(*moment);
    return button(material::ZQIcons::mail, tooltip, future ? p().color : kDeadlineRed, [this] { press(); });
  }

 private:
  // Nothing is written until both pickers have been answered; cancelling either one ends the
  // coroutine with the week unchanged.
  ea::Future<void> press() {
    auto model = ZQProvider<ZQCampaignModel>::maybeOf(context());
    if (!model || !client_ || !p().onSelected) co_return;
    auto week = p().folder;
    select();
    const TavrixText& texts = TavrixText::of(context());
    const auto stored = campaign_folders::deadlineMomentOf(*week);
    // The pickers open at the stored moment, or at the present time when there is none. The same
    // value supplies the hour and minute below.
    const DateTime initial = stored ? DateTime::fromMillisecondsSinceEpoch(*stored) : DateTime::now();
    std::string locale = locale_ ? locale_->locale() : std::string("en_US");
    auto picking = material::showZQDatePicker(
        context(), {.initialDate = {initial.year(), initial.month(), initial.day()},
                    .firstDate = {1970, 1, 1},
                    .lastDate = {2100, 1, 1},
                    .locale = locale,
                    .helpText = std::string(texts.selectDateShort()),
                    .cancelText = std::string(texts.cancel())});
    // Awaited through the guard because the code after it uses the context again to open the time
    // picker.
    const auto day = co_await guard().bind(picking);
    if (!day) co_return;
    auto timing = material::showZQTimePicker(context(), {.initialTime = {initial.hour(), initial.minute()},
                                                         .helpText = std::string(texts.selectTime()),
                                                         .cancelText = std::string(texts.cancel())});
    const auto time = co_await guard().bind(timing);
    if (!time) co_return;
    const auto chosen =
        campaign_folders::deadlineOf(day->year, day->month, day->day, time->hour, time->minute, DateTime::now());
    // Confirming the moment that is already stored ends here, without a write or a job update.
    if (chosen == stored) co_return;
    // An empty result is stored as an empty Value, so the field can also be cleared.
    week->setField("campaignWeekDeadlineMailDateTime", chosen ? Value(*chosen) : Value());
    auto updating = client_->tavrixFolderPersister.update(week);
    // A failed store ends here: the job stays as it was.
    const auto written = co_await ea::outcomeOf(guard(), updating);
    if (written.failed() || !written.value()) co_return;
    // Reached only after a successful store, so the mail job is updated from a deadline the
    // service has accepted.
    model->doUpdateWeekDeadlineEmailFutureCall();
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<material::ZQLocaleModel> locale_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQCampaignWeekDeleteButton::createState() const {
  return std::make_unique<DeleteButtonState>();
}

std::unique_ptr<ev::StateBase> ZQCampaignWeekDeadlineMailButton::createState() const {
  return std::make_unique<DeadlineMailButtonState>();
}

}  // namespace tavrix
