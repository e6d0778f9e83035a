// The Other panel: page boxes, content offsets and the file-name composer.

#include "core/json/json_text.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_selector.h"
#include "core/values/date_time.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "imposition/models/zq_filename_composer.h"
#include "imposition/models/zq_imposition_panel_rules.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "imposition/views/zq_filename_composer_dialog.h"
#include "imposition/views/zq_imposition_panel_views.h"
#include "imposition/views/zq_imposition_view_parts.h"
#include "imposition/zq_imposition_texts.h"
#include "ui/components/input/zq_integer_input.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

namespace ev = engine::view;
namespace rules = imposition_rules;
using ev::ViewPtr;
using material::ZQIcons;
using OtherModel = ZQImpositionParametersModel;
using namespace imposition_views;

namespace {

// An item of the header that watches only its own value.
template <class S>
ViewPtr watchingOne(std::function<S(OtherModel&)> select, std::function<ViewPtr(ev::BuildContext&, const S&)> build) {
  // build is moved into the builder because it is called after watchingOne has returned. The model
  // is dropped on the way, so build works from the selected value alone.
  return ZQSelector<OtherModel, S>({.selector = std::move(select),
                               .builder = [build = std::move(build)](ev::BuildContext& context, OtherModel&, const S& value) {
                                 return build(context, value);
                               }});
}

ViewPtr offsetItem(bool x) {
  return watchingOne<Value>([x](OtherModel& m) { return x ? m.offsetX() : m.offsetY(); },
                         [x](ev::BuildContext& context, const Value& value) -> ViewPtr {
                           // A zero offset gives no item at all. With an X of 5 and a Y of 0 the X
                           // item appears, its tooltip ending in " X: 5", and there is none for Y.
                           if (value.asNum() == 0) return nullptr;
                           const std::string text = impositionNumberText(value);
                           return headerItem(x ? ZQIcons::offsetLeft : ZQIcons::offsetTop, text,
                                             std::string(ZQImpositionTexts::of(context).contentOffset()) +
                                                 (x ? " X: " : " Y: ") + text);
                         });
}

// Opens the composer editor on a copy seeded with the example values and
// merges what it returns; counts the confirmed dialogs.
class ComposerButton final : public ev::StatefulView {
 public:
  std::unique_ptr<ev::StateBase> createState() const override;
};

class ComposerButtonState final : public ev::State<ComposerButton> {
 public:
  ViewPtr build(ev::BuildContext& context) override {
    return material::ZQIconButton::make(
        {.onPressed = [this] { ON_Click(); },
         .icon = ZQIcons::compose,
         .tooltip = [tip = std::string(ZQImpositionTexts::of(context).composeFileName())] { return tip; }});
  }

 private:
  // A coroutine: it opens the dialog, waits for it to close and merges a confirmed result. Without
  // a composer model above the button a click does nothing.
  engine::async::Future<void> ON_Click() {
    auto model = ZQProvider<ZQFilenameComposerModel>::maybeOf(context());
    if (!model) co_return;
    // The examples depend on the time and on counter_: the first opening uses 0, and after one
    // confirmed dialog the next uses 1. They go into a copy of the seed and not into the model,
    // which changes only at the merge below.
    const auto seed = model->toSeed().copyWith(rules::composerExamples(DateTime::now(), counter_));
    auto editing = ZQFilenameComposerDialog::show(context(), Value(model->toJson()), seed);
    // The button can go while the dialog is open. Binding the wait to guard() ties the rest of the
    // coroutine to this state, since the lines below use counter_.
    const auto result = co_await guard().bind(editing);
    // Two layers are tested because the result is dereferenced twice below. No result, or a result
    // that holds nothing, leaves both the model and the counter as they are.
    if (!result || !*result) {
      logger().config("nothing");
      co_return;
    }
    ++counter_;
    model->merge(**result);
    logger().config(jsonEncode(Value((*result)->toJson()), 2));
  }
  static const engine::log::Logger& logger() { return engine::log::Logger::get("ZQFilenameComposerButton"); }
  // Kept in the state, so it survives rebuilds of the button; a new state starts from 0 again.
  int counter_ = 0;
};

std::unique_ptr<ev::StateBase> ComposerButton::createState() const { return std::make_unique<ComposerButtonState>(); }

}  // namespace

ViewPtr ZQImpositionOtherHeader::build(ev::BuildContext& context) const {
  const auto t = ZQImpositionTexts::of(context);
  // The builder runs later with a context of its own, so it looks the texts up again from c
  // instead of capturing t.
  ViewPtr boxes = watchingOne<bool>([](OtherModel& m) { return m.properPageboxes(); },
                                 [](ev::BuildContext& c, const bool& proper) {
                                   const auto texts = ZQImpositionTexts::of(c);
                                   return proper ? headerItem(ZQIcons::pageboxes, "", std::string(texts.normalPdfPageBoxes()))
                                                 : headerItem(ZQIcons::pageboxesNo, "",
                                                              std::string(texts.allPdfPageBoxesAsMediaBox()));
                                 });
  return headerLine(std::string(t.other()), {offsetItem(true), offsetItem(false), boxes});
}

ViewPtr ZQImpositionOtherForm::build(ev::BuildContext&) const {
  // The selector watches properPageboxes alone. Storing an offset typed below therefore does not
  // rebuild the form through it, and the input is left undisturbed while the model follows.
  return watchingOne<bool>([](OtherModel& m) { return m.properPageboxes(); }, [](ev::BuildContext& context, const bool& proper) {
    const auto t = ZQImpositionTexts::of(context);
    auto& m = ZQProvider<OtherModel>::of(context);
    // Makes the input for one axis. The change handler captures x by value because it outlives
    // this call, while m refers to the provider's model, which has to live as long as the inputs.
    auto offset = [&m](bool x) {
      return ZQIntegerInput::make({.key = ev::key(x ? "offsetx" : "offsety"),
                                   .name = x ? "offsetx" : "offsety",
                                   .text = impositionNumberText(x ? m.offsetX() : m.offsetY()),
                                   .onChanged =
                                       [&m, x](const std::string& text) {
                                         if (x) {
                                           m.setOffsetX(rules::parsedNumber(text, m.offsetX(), rules::kOffsetRange));
                                         } else {
                                           m.setOffsetY(rules::parsedNumber(text, m.offsetY(), rules::kOffsetRange));
                                         }
                                       },
                                   .withSteppers = true,
                                   .minimumValue = rules::kOffsetRange.minimum,
                                   .maximumValue = rules::kOffsetRange.maximum});
    };
    // The last row asks for both divider lines to close the list; a row added beneath it would
    // need to take that over.
    return ev::Column({.children = {
        formRow(std::string(t.createNormalPdfPageBoxes()),
                material::ZQCheckBox::make({.value = proper, .onChanged = [&m](bool v) { m.setProperPageboxes(v); }})),
        formRow(std::string(t.filenameComposer()), zqFilenameComposerResultPreview(std::make_shared<const ComposerButton>())),
        formRow(std::string(t.contentOffset()) + " X", offset(true)),
        formRow(std::string(t.contentOffset()) + " Y", offset(false), ZQFormFieldDividerLines::both)}});
  });
}

}  // namespace tavrix
