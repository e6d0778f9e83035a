/*
 * Lets the user put a file name together from parts, in a modal dialog. show() builds a separate
 * model from JSON and provides it to the dialog's content; the rows, the add control and the
 * result line all read and change that one model, and its notifications rebuild them. Local state
 * is limited to what the model does not know: whether a row is being edited, the text typed so far
 * and the part picked for adding. Apply closes the dialog with the model, Cancel closes it without
 * one.
 */
#include "imposition/views/zq_filename_composer_dialog.h"

#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/drag_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "imposition/models/zq_filename_composer.h"
#include "imposition/zq_imposition_texts.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

namespace ev = engine::view;
namespace fc = filename_composer;
using ev::ViewPtr;
using material::ZQIcons;
using ComposerModel = ZQFilenameComposerModel;
using ComposerModelPtr = std::shared_ptr<ComposerModel>;

namespace {

// The part's value alone: "--" without data, else its template (or
// "{data}") with the data filled in.
std::string composerShownValue(const ZQFilenameComposerPartData& part) {
  if (part.data.empty()) return "--";
  std::string pattern = part.templateText.empty() ? "{data}" : part.templateText;
  std::string out;
  std::size_t from = 0;
  // Replaces each "{data}" in turn; 6 is the length of that placeholder. With the data "210x297"
  // the pattern "S{data}-{data}" gives "S210x297-210x297". The search runs over the pattern and
  // not over the output, so data that itself contains "{data}" is not expanded again and the loop
  // ends.
  for (std::size_t at; (at = pattern.find("{data}", from)) != std::string::npos; from = at + 6) {
    out += pattern.substr(from, at - from) + part.data;
  }
  // Adds what follows the last placeholder; a pattern without one comes out unchanged, and the
  // data does not appear.
  return out + pattern.substr(from);
}

// One row of the dialog for one selected part. The model is handed in directly rather than looked
// up, and the type names the part within it.
class ComposerPartEditor final : public ev::StatefulView {
 public:
  ComposerPartEditor(ev::KeyPtr key, ComposerModelPtr model, ZQFilenameComposerPartType type)
      : StatefulView(std::move(key)), model(std::move(model)), type(type) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const ComposerModelPtr model;
  const ZQFilenameComposerPartType type;
};

// Keeps the typed text in its own controller, so nothing reaches the model until apply() runs.
// Until then the result line goes on showing the old data.
class ComposerPartEditorState final : public ev::State<ComposerPartEditor> {
 public:
  ViewPtr build(ev::BuildContext& context) override {
    const auto t = ZQImpositionTexts::of(context);
    const auto model = view().model;
    const auto type = view().type;
    // Read from the model at each build and not kept, so the row shows data that was changed
    // elsewhere as well.
    const auto part = model->getItemData(type);
    // The field takes the keys as it opens, so that what is typed at once
    // and the Enter after it reach it.
    ViewPtr value = editing_ ? ev::SizedBox({.width = 140,
                                             .child = ev::TextInput({.controller = text_,
                                                                     .onSubmitted = [this](const std::string& typed) {
                                                                       apply(typed);
                                                                     },
                                                                     .autofocus = true})})
                             : ev::Text(composerShownValue(*part));
    // Both buttons are present for every type, and a type that may not be edited or removed gets
    // them disabled; the rows therefore keep the same layout.
    return ev::Row({.children = {ev::Text(std::string(fc::name(type))), ev::Spacer(), value,
                                 material::ZQIconButton::make({.onPressed = [this] { toggle(); },
                                                               .icon = ZQIcons::edit,
                                                               .tooltip = [tip = std::string(t.editPart())] { return tip; },
                                                               .disabled = !fc::editable(type)}),
                                 material::ZQIconButton::make({.onPressed = [model, type] { model->removeItem(type); },
                                                               .icon = ZQIcons::trash,
                                                               .tooltip = [tip = std::string(t.removePart())] { return tip; },
                                                               .disabled = !fc::deletable(type)}),
                                 ev::SizedBox({.width = 10})},
                    .spacing = 10,
                    .crossAlign = ev::CrossAlign::Center});
  }

 private:
  // The one edit button both opens and confirms: the first press loads the part's current data
  // into the field, the second applies what the field holds, just as Enter does. Loading at each
  // opening keeps text from an earlier edit from coming back.
  void toggle() {
    if (editing_) return apply(text_->text());
    text_->setText(view().model->getItemData(view().type)->data);
    setState([this] { editing_ = true; });
  }
  // Leaves edit mode and then writes to the model. The part is copied with the new text as its
  // data, so its template is not touched here. An empty text is accepted and shows as "--".
  void apply(const std::string& typed) {
    setState([this] { editing_ = false; });
    const auto& model = view().model;
    model->setItemData(model->getItemData(view().type)->copyWith(typed));
  }
  bool editing_ = false;
  std::shared_ptr<ev::TextEditingController> text_ = std::make_shared<ev::TextEditingController>();
};

std::unique_ptr<ev::StateBase> ComposerPartEditor::createState() const { return std::make_unique<ComposerPartEditorState>(); }

// The choice among the unselected parts and the button that adds it.
class ComposerPartAdd final : public ev::StatefulView {
 public:
  std::unique_ptr<ev::StateBase> createState() const override;
};

// Holds only the picked type; the list to pick from comes from the model at each build.
class ComposerPartAddState final : public ev::State<ComposerPartAdd> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    return ZQConsumer<ComposerModel>({.builder = [this](ev::BuildContext& context, ComposerModel& model) {
      const auto& unselected = model.unselectedPartTypes();
      // Keeps the user's pick while it is still on offer, else moves to the first part left. If A,
      // B and C are unselected and B is picked and added, the next build finds only A and C, and
      // the pick becomes A. With no part left it becomes empty.
      if (!choice_ || std::find(unselected.begin(), unselected.end(), *choice_) == unselected.end()) {
        choice_ = unselected.empty() ? std::nullopt : std::optional(unselected.front());
      }
      std::vector<std::string> names;
      // The list control works with positions, so the picked type is translated into its index in
      // names; -1 stands for no pick, which happens only when the list is empty.
      int selected = -1;
      for (std::size_t i = 0; i < unselected.size(); ++i) {
        names.emplace_back(fc::name(unselected[i]));
        if (choice_ && unselected[i] == *choice_) selected = static_cast<int>(i);
      }
      const auto t = ZQImpositionTexts::of(context);
      return ev::Row({.children = {ev::Expanded({.child = ev::Select({.items = names,
                                                                       .selected = selected,
                                                                       .onChanged =
                                                                           [this, unselected](int i) {
                                                                             // The lambda holds its own copy of the list, so
                                                                             // index i refers to the names shown when it was
                                                                             // built, even if the model's list has changed since.
                                                                             // at() throws for an index outside that list.
                                                                             setState([&] { choice_ = unselected.at(i); });
                                                                           },
                                                                       .enabled = !names.empty()})}),
                                   material::ZQIconButton::make({.onPressed =
                                                                     [this, &model] {
                                                                       // The pick is not cleared here; the rebuild after
                                                                       // the model's change finds it gone from the
                                                                       // unselected parts and chooses another.
                                                                       if (choice_) model.addItem(*choice_);
                                                                     },
                                                                 .icon = ZQIcons::add,
                                                                 .label = [l = std::string(t.addPart())] { return l; },
                                                                 .disabled = !choice_})},
                      .spacing = 10,
                      .crossAlign = ev::CrossAlign::Center});
    }});
  }

 private:
  std::optional<ZQFilenameComposerPartType> choice_;
};

std::unique_ptr<ev::StateBase> ComposerPartAdd::createState() const { return std::make_unique<ComposerPartAddState>(); }

ViewPtr composerDivider() {
  return ev::DecoratedBox({.color = ev::themeColor("material-outlineVariant"), .child = ev::SizedBox({.height = 1})});
}

// Everything is built inside one consumer, so adding, removing, moving or editing a part renews
// the rows and the result together. The dialog's own context is passed along because the footer
// buttons need it to close the dialog.
ViewPtr composerDialogContent(ev::BuildContext& dialog, const ComposerModelPtr& model) {
  return ZQConsumer<ComposerModel>({.builder = [model, &dialog](ev::BuildContext& context, ComposerModel&) {
    const auto t = ZQImpositionTexts::of(context);
    std::vector<ViewPtr> rows;
    for (const auto type : model->selectedPartTypes()) {
      // The key is the part's name and not its position, so that an open edit field stays with its
      // part when rows are moved or a row above is removed.
      rows.push_back(std::make_shared<const ComposerPartEditor>(ev::key(std::string(fc::name(type))), model, type));
    }
    // A fixed height with scrolling inside keeps the dialog's size the same however many parts are
    // selected.
    ViewPtr list = ev::SizedBox(
        {.height = 252,
         .child = ev::ScrollView({.child = ev::Reorderable({.children = std::move(rows),
                                                            .onReorder =
                                                                [model](std::size_t from, std::size_t to) {
                                                                  // The order of the rows is the order of the model's
                                                                  // selected parts, so the two positions can be passed
                                                                  // on as they are, apart from the change of integer
                                                                  // type.
                                                                  model->reorderItem(static_cast<std::int64_t>(from),
                                                                                     static_cast<std::int64_t>(to));
                                                                }})})});
    // The add control and the result line take no model as an argument; they find it through the
    // provider that show() puts above this content.
    return material::ZQDialog::make(
        {.width = 420,
         .footer = material::ZQDialogFooter::make(
             {.children = {material::ZQFilledButton::make({.onPressed = [&dialog] { ev::dismissDialog(dialog); },
                                                           .label = [l = std::string(t.cancel())] { return l; },
                                                           .backgroundColor = ev::Color::rgb(0xDC3545)}),
                           material::ZQFilledButton::make({.onPressed = [&dialog, model] { ev::closeDialog(dialog, model); },
                                                           .label = [l = std::string(t.apply())] { return l; },
                                                           .backgroundColor = ev::Color::rgb(0x198754)})}}),
         .body = material::ZQDialogBody::make(
             {.children = {list, ev::SizedBox({.height = 10}), composerDivider(), ev::SizedBox({.height = 10}),
                           std::make_shared<const ComposerPartAdd>(), ev::SizedBox({.height = 10}),
                           zqFilenameComposerResultPreview(nullptr)},
              .mainAlign = ev::MainAlign::Center}),
         .header = material::ZQDialogHeader::make({.title = [l = std::string(t.composeFileName())] { return l; }})});
  }});
}

}  // namespace

// Shows the whole composed name and renews it with the model. It needs a composer model provided
// above it. The action is placed to the right of the text and may be null, as the dialog passes
// it.
ViewPtr zqFilenameComposerResultPreview(ViewPtr action) {
  return ZQConsumer<ComposerModel>({.builder = [action](ev::BuildContext&, ComposerModel& model) {
    // A long name wraps within its room rather than widening it.
    return ev::Row({.children = {ev::Expanded({.child = ev::Text(ev::TextParams{.text = model.toString(), .wrap = true})}), action},
                    .spacing = 10,
                    .crossAlign = ev::CrossAlign::Center});
  }});
}

namespace ZQFilenameComposerDialog {

// Edits go to a model built here from composerJson, so the caller's own composer is untouched
// while the dialog is open and after Cancel. The result is optional because only Apply hands over
// a model.
engine::async::Future<std::optional<ComposerModelPtr>> show(ev::BuildContext& context, const Value& composerJson,
                                                    const ZQFilenameComposerSeed& seed) {
  // The seed is passed by address just for this call; the lambda below captures only the model.
  auto model = ComposerModel::fromJson(composerJson, &seed);
  return ev::showDialog<ComposerModelPtr>(
      context,
      [model](ev::BuildContext& dialog) -> ViewPtr {
        // The dialog owns its model: disposed when the dialog closes.
        return ZQProvider<ComposerModel>::make({.create = [model](ev::BuildContext&) { return model; },
                                        .child = composerDialogContent(dialog, model),
                                        .disposeValue = true});
      },
      {.dismissible = false});
}

}  // namespace ZQFilenameComposerDialog

}  // namespace tavrix
