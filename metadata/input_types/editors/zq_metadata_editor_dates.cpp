// The date and date-time inputs: the value as a label with a clear button
// and a browse button that opens the kit's date picker (and then its time
// picker). The value lives in the state; the owner reads it when it saves.

#include <optional>
#include <string>

#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/values/date_time.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/editors/zq_date_editor_values.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_locale_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// One state for both inputs. kKind is known at compile time and decides the logger, the value
// model's format and whether a time is asked for after the day.
template <class V, ZQDateEditorKind kKind>
class DateEditorState final : public ZQMetadataEditorValueState<V, ZQDateEditorValue> {
 public:
  // The locale model is optional: the pointer stays null when the context has none, and ON_Browse
  // then falls back.
  void initState() override {
    ZQMetadataEditorValueState<V, ZQDateEditorValue>::initState();
    locale_ = this->context().template maybeRead<material::ZQLocaleModel>();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const ZQMetadataEditorField f = this->field();
    const bool disabled = this->model_->drawnDisabled();
    const TavrixText& texts = TavrixText::of(context, TextLanguage::en);
    // Text and hint are copied into the lambdas, so the label shows the value as it was at this
    // build; a change shows up through the next one.
    const std::string text = this->model_->text();
    const std::string hint = this->model_->formatHint();
    auto label = material::ZQLabel::make({.text = [text] { return text; },
                                          .tooltip = [hint] { return hint; },
                                          .viewType = f.viewtype,
                                          .disabled = disabled,
                                          .hidden = f.hidden});
    // A null child stands for no clear button. The model decides whether there is something to
    // clear.
    ViewPtr clear = this->model_->offersClear()
                        ? material::ZQIconButton::make({.onPressed = [this] { ON_Clear(); },
                                                        .icon = material::ZQIcons::close,
                                                        .tooltip = [text = std::string(texts.clear())] { return text; },
                                                        .disabled = disabled})
                        : nullptr;
    // Unlike the tooltips, this callback keeps a pointer to the catalogue. ON_Browse goes on using
    // it after its first wait, so the catalogue must outlive the whole picking.
    auto browse = material::ZQIconButton::make(
        {.onPressed = [this, t = &texts] { ON_Browse(*t); },
         .icon = material::ZQIcons::more,
         .tooltip = [text = std::string(texts.selectDate())] { return text; },
         .disabled = disabled});
    return ev::Row({.children = {label, ev::Spacer(), clear, browse}, .spacing = 10, .crossAlign = ev::CrossAlign::Center});
  }

 private:
  ZQDateEditorValue makeModel() const override { return {this->field(), kKind}; }

  const engine::log::Logger& logger() const {
    return engine::log::Logger::get(kKind == ZQDateEditorKind::date ? "ZQMetadataEditorDateInput"
                                                                    : "ZQMetadataEditorDateTimeInput");
  }

  engine::async::Future<void> ON_Browse(const TavrixText& texts) {
    ZQTracerMixin::trace(logger());
    // Read once, so that the starting day and the starting time are derived from the same moment.
    const std::int64_t now = DateTime::now().millisecondsSinceEpoch();
    const material::ZQTimeOfDay startTime = this->model_->initialTime(now);
    // The locale model's language and country; without a model, those of
    // the default locale that it would give.
    const ZQLocaleInfo current{.title = "", .locale = DefaultLocale::current()};
    // Language and country are joined by an underscore: "en" and "US" become "en_US".
    const std::string locale = locale_ ? locale_->language() + "_" + locale_->country()
                                       : current.language() + "_" + current.country();
    auto picking = material::showZQDatePicker(this->context(),
                                              {.initialDate = this->model_->initialDay(now),
                                               .firstDate = ZQDateEditorValue::kFirstDate,
                                               .lastDate = ZQDateEditorValue::kLastDate,
                                               .locale = locale,
                                               .helpText = std::string(texts.selectDateShort()),
                                               .cancelText = std::string(texts.cancel())});
    const std::optional<material::ZQCalendarDate> day = co_await this->guard().bind(picking);
    // Closing the picker without a day leaves the value untouched.
    if (!day) co_return;
    // Stays empty for the date input, and pick() below then gets a day without a time.
    std::optional<material::ZQTimeOfDay> time;
    // Resolved at compile time: the date input contains no time step at all.
    if constexpr (kKind == ZQDateEditorKind::dateTime) {
      auto timing = material::showZQTimePicker(this->context(),
                                               {.initialTime = startTime,
                                                .helpText = std::string(texts.selectTime()),
                                                .cancelText = std::string(texts.cancel())});
      time = co_await this->guard().bind(timing);
      // No time: the picked day is dropped too.
      if (!time) co_return;
    }
    // The model is changed once, after the last picker. Leaving at any earlier point therefore
    // cannot store half a choice.
    this->change([&](ZQDateEditorValue& value) { value.pick(*day, time); });
  }

  // Clearing sets a null value through the same change() as picking, so both take one path.
  void ON_Clear() {
    ZQTracerMixin::trace(logger());
    this->change([](ZQDateEditorValue& value) { value.setValue(Value()); });
  }

  // Null when no locale model was found in initState().
  std::shared_ptr<material::ZQLocaleModel> locale_;
};

// The view type given here selects the createState() below, and with it the kind of input.
const ZQWidgetFactory::Registration kDateInputRegistration("zq-metadata-editor-date-input",
                                                           metadataEditorCreate<ZQMetadataEditorDateInput>());
const ZQWidgetFactory::Registration kDateTimeInputRegistration("zq-metadata-editor-date-time-input",
                                                               metadataEditorCreate<ZQMetadataEditorDateTimeInput>());

}  // namespace

// View and kind must agree: the kind alone decides whether the time picker appears.
std::unique_ptr<ev::StateBase> ZQMetadataEditorDateInput::createState() const {
  return std::make_unique<DateEditorState<ZQMetadataEditorDateInput, ZQDateEditorKind::date>>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorDateTimeInput::createState() const {
  return std::make_unique<DateEditorState<ZQMetadataEditorDateTimeInput, ZQDateEditorKind::dateTime>>();
}

}  // namespace tavrix
