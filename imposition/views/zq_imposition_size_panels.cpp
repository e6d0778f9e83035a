// The output device, sheet and page panels.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/json/json_object_v2.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "engine/async/debounce_registry.h"
#include "engine/view/basic_views.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "imposition/models/zq_imposition_panel_rules.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "imposition/models/zq_imposition_stored_template.h"
#include "imposition/views/zq_imposition_panel_views.h"
#include "imposition/views/zq_imposition_view_parts.h"
#include "imposition/zq_imposition_texts.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/input/zq_integer_input.h"
#include "ui/components/input/zq_float_input.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
namespace rules = imposition_rules;
using ev::ViewPtr;
using material::ZQIcons;
using namespace imposition_views;

namespace {

// Builds the headers and forms through which the output device and the sheet and page sizes are
// shown and set. The views get the parameters model through withParameters and draw from it. A
// typed size does not go straight to the model: sizeInput places the input, its change handler
// calls later, and the delayed run hands the text to the rules. SizeFormState holds the focus, key
// and pending-edit state for both size forms, so a change there affects sheet and page alike.
// Device picks and turns skip the delay.
std::shared_ptr<const TavrixMetadataDefinition> sheetDefinition(const std::string& name) {
  auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  definition->name = name;
  return definition;
}


// The size panels' header: width, height and orientation, each with a tooltip.
ViewPtr sizeHeader(const std::string& title, const std::string& widthTip, const std::string& heightTip,
                   const std::string& orientationTip, const Value& width, const Value& height,
                   const ShownChoice& position) {
  // The numbers are turned into text once, so the item and its tooltip agree: a width of 210 gives
  // "210" beside the icon and ": 210mm" at the end of the tooltip.
  const std::string w = impositionNumberText(width);
  const std::string h = impositionNumberText(height);
  return headerLine(title, {headerItem(ZQIcons::flowdirectionHorizontal, w, widthTip + ": " + w + "mm"),
                            headerItem(ZQIcons::flowdirectionVertical, h, heightTip + ": " + h + "mm"),
                            headerItem(position.icon, "", orientationTip + ": " + position.text)});
}

}  // namespace

// ---- Output device ----

ViewPtr ZQImpositionOutputDeviceHeader::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, ZQImpositionParametersModel& model) {
    return headerLine(std::string(ZQImpositionTexts::of(context).outputDevice()), {ev::Text(model.outputDevice())});
  });
}

ViewPtr ZQImpositionOutputDeviceForm::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext&, ZQImpositionParametersModel& model) {
    const auto& devices = rules::outputDevices();
    const std::string stored = model.outputDevice();
    const auto at = std::find(devices.begin(), devices.end(), stored);
    // A stored device that is listed but not enabled locks the whole form, so no other can be
    // picked over it. A stored name that is not in the list leaves at == end: nothing is locked,
    // no button is checked, and an enabled device can be chosen. The end test comes first because
    // the index would otherwise be out of range.
    const bool lockedOut = at != devices.end() && !rules::outputDeviceEnabled(at - devices.begin());
    std::vector<ViewPtr> rows;
    for (std::size_t i = 0; i < devices.size(); ++i) {
      const bool enabled = rules::outputDeviceEnabled(i);
      // The handlers keep their own copy of the name because they run after this loop has ended.
      const std::string device = devices[i];
      rows.push_back(material::ZQIconButton::make(
          {.onPressed = [&model, device] { model.setOutputDevice(device); },
           .icon = devices[i] == stored ? ZQIcons::radioButtonChecked : ZQIcons::radioButtonUnchecked,
           .label = [device] { return device; },
           .disabled = !enabled}));
    }
    return material::ZQDisabled::make(
        {.disabled = lockedOut, .child = ev::Column({.children = std::move(rows), .crossAlign = ev::CrossAlign::Start})});
  });
}

// ---- Sheet ----

ViewPtr ZQImpositionSheetHeader::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, ZQImpositionParametersModel& model) {
    const auto t = ZQImpositionTexts::of(context);
    return sizeHeader(std::string(t.sheet()), std::string(t.sheetWidth()), std::string(t.sheetHeight()),
                      std::string(t.sheetOrientation()), model.sheetWidth(), model.sheetHeight(),
                      shownChoice(t, model.sheetPosition(), [&model] { return model.sheetPositionIcon(); }));
  });
}

namespace {

// The sheet's and the page's form: each size input reaches the model 300 ms
// after its last change, width and height apart, or at once when Save,
// Validate or closing asks for the edits; what is pending when the form
// goes is dropped.
template <class V>
class SizeFormState : public ev::State<V> {
 public:
  // The stored template may be absent. The inputs then work through the debounce alone, which is
  // why the uses of stored_ below test for null.
  void initState() override { stored_ = ZQProvider<ZQImpositionStoredTemplate>::maybeOf(this->context()); }
  void dispose() override {
    for (const char* operation : {"ON_WidthChanged", "ON_HeightChanged"}) {
      // These names must match those in later(), for together with this they form the key. A name
      // missed here would leave a timer and a pending edit behind for a state that is gone.
      ea::cancelDebounce({this, operation});
      if (stored_) stored_->clearPendingEdit({this, operation});
    }
  }

 protected:
  // A size's input, made anew when the orientation turns, so that it shows
  // the model's numbers afresh; but the input that holds the focus stays
  // as it is (its text, its caret and the focus itself) when what is typed
  // into it turns the sheet or the page.
  ViewPtr sizeInput(bool width, const std::string& position, const std::function<ViewPtr(ev::KeyPtr)>& make) {
    const int i = width ? 0 : 1;
    if (position != positions_[i]) {
      // The first build finds an empty position and leaves the generation at 0. If a turn then
      // comes while neither input has the focus, the keys become width-1 and height-1. If typing
      // in the width causes it, the width stays width-0 and the height becomes height-1.
      if (!positions_[i].empty() && !focus_[i]->hasFocus()) ++generations_[i];
      // Stored even when the focus held the generation back; otherwise the first build after the
      // focus left would remake the input for a turn that is long past.
      positions_[i] = position;
    }
    const std::string key = std::string(width ? "width-" : "height-") + std::to_string(generations_[i]);
    // The focus node belongs to the state and not to the input, so hasFocus above still answers
    // for this side after the input was remade.
    return ev::Focus({.child = make(ev::key(key)), .focusNode = focus_[i]});
  }
  void later(bool width, std::function<void()> apply) {
    const ea::DebounceKey key{this, width ? "ON_WidthChanged" : "ON_HeightChanged"};
    // run can be called by the timer or through the stored template's pending edit. Whichever
    // comes first removes both entries before it applies, so the same text is not applied twice.
    auto run = this->guard().bind([this, key, apply = std::move(apply)] {
      ea::cancelDebounce(key);
      if (stored_) stored_->clearPendingEdit({key.owner, key.operation});
      apply();
    });
    // A further change within the wait replaces the earlier one under the same key: typing 2, 1, 0
    // quickly applies "210" once. Width and height have different keys, so typing in one does not
    // cancel the other.
    ea::debounce(key, ea::Millis(300), run);
    if (stored_) stored_->setPendingEdit({key.owner, key.operation}, run);
  }

 private:
  std::shared_ptr<ZQImpositionStoredTemplate> stored_;
  std::array<std::shared_ptr<ev::FocusNode>, 2> focus_{std::make_shared<ev::FocusNode>(), std::make_shared<ev::FocusNode>()};
  // The orientation each input last saw, and the inputs made anew so far.
  std::array<std::string, 2> positions_{};
  std::array<int, 2> generations_{};
};

class SheetFormState final : public SizeFormState<ZQImpositionSheetForm> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    return withParameters([this](ev::BuildContext& context, ZQImpositionParametersModel& model) {
      const auto t = ZQImpositionTexts::of(context);
      const std::string position = model.sheetPosition();
      const auto shown = shownChoice(t, position, [&model] { return model.sheetPositionIcon(); });
      auto input = [&](bool width) {
        const std::string name = width ? "width" : "height";
        const std::string hint = text::toLower(width ? t.width() : t.height());
        // The inner lambda runs inside sizeInput while these locals still exist, so it may capture
        // them by reference. The hint and the change handler are kept by the input and hold copies
        // of the locals instead.
        return this->sizeInput(width, position, [&](ev::KeyPtr key) {
          return ZQIntegerInput::make(
            {.key = std::move(key),
             .name = name,
             .text = impositionNumberText(width ? model.sheetWidth() : model.sheetHeight()),
             .hint = [hint] { return hint; },
             .onChanged =
                 [this, width, &model, texts = t](const std::string& text) {
                   // The text is copied into the delayed call and reaches the rules only then, to
                   // be taken with the model as it is at that time. The texts travel along because
                   // sheetSizeChanged takes them.
                   later(width, [&model, width, text, texts] { rules::sheetSizeChanged(model, width, text, texts); });
                 },
             .minimumValue = rules::kSheetSizeRange.minimum,
             .maximumValue = rules::kSheetSizeRange.maximum});
        });
      };
      // The size rows are form fields so that each can carry the model's validation report for its
      // own side; the orientation has none and gets a plain row.
      return ev::Column(
          {.children = {
               ZQTavrixFormField::make({.metadataDefinition = sheetDefinition("sheet-width"),
                                        .validationReport = model.sheetWidthValidationReport(),
                                        .label = [l = std::string(t.width()) + " (mm)"] { return l; },
                                        .child = input(true),
                                        .dividerLines = ZQFormFieldDividerLines::topOnly}),
               ZQTavrixFormField::make({.metadataDefinition = sheetDefinition("sheet-height"),
                                        .validationReport = model.sheetHeightValidationReport(),
                                        .label = [l = std::string(t.height()) + " (mm)"] { return l; },
                                        .child = input(false),
                                        .dividerLines = ZQFormFieldDividerLines::topOnly}),
               formRow(std::string(t.sheetOrientation()),
                       iconButton(shown.icon, shown.text, [&model] { rules::turnSheet(model); }),
                       ZQFormFieldDividerLines::both)}});
    });
  }
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQImpositionSheetForm::createState() const { return std::make_unique<SheetFormState>(); }

// ---- Page ----

ViewPtr ZQImpositionPageHeader::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, ZQImpositionParametersModel& model) {
    const auto t = ZQImpositionTexts::of(context);
    return sizeHeader(std::string(t.page()), std::string(t.pageWidth()), std::string(t.pageHeight()),
                      std::string(t.pageOrientation()), model.pageWidth(), model.pageHeight(),
                      shownChoice(t, model.pagePosition(), [&model] { return model.pagePositionIcon(); }));
  });
}

namespace {

// Unlike the sheet form, this one uses a float input and plain rows without validation reports.
// Both forms use the same operation names in later(), but the key also holds this, so their
// pending edits stay apart.
class PageFormState final : public SizeFormState<ZQImpositionPageForm> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    return withParameters([this](ev::BuildContext& context, ZQImpositionParametersModel& model) {
      const auto t = ZQImpositionTexts::of(context);
      const std::string position = model.pagePosition();
      const auto shown = shownChoice(t, position, [&model] { return model.pagePositionIcon(); });
      auto input = [&](bool width) {
        const std::string name = width ? "width" : "height";
        const std::string hint = text::toLower(width ? t.width() : t.height());
        return this->sizeInput(width, position, [&](ev::KeyPtr key) {
          return ZQFloatInput::make(
            {.key = std::move(key),
             .name = name,
             .text = impositionNumberText(width ? model.pageWidth() : model.pageHeight()),
             .hint = [hint] { return hint; },
             .onChanged =
                 [this, width, &model](const std::string& text) {
                   later(width, [&model, width, text] { rules::pageSizeChanged(model, width, text); });
                 },
             .minimumValue = rules::kPageSizeRange.minimum,
             .maximumValue = rules::kPageSizeRange.maximum});
        });
      };
      // Both inputs go through sizeInput on each build, and that is where a turn made by the
      // button below is noticed and the inputs are remade with the model's numbers.
      return ev::Column(
          {.children = {formRow(std::string(t.width()) + " (mm)", input(true)),
                        formRow(std::string(t.height()) + " (mm)", input(false)),
                        formRow(std::string(t.pageOrientation()),
                                iconButton(shown.icon, shown.text, [&model] { rules::turnPage(model); }),
                                ZQFormFieldDividerLines::both)}});
    });
  }
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQImpositionPageForm::createState() const { return std::make_unique<PageFormState>(); }

}  // namespace tavrix
