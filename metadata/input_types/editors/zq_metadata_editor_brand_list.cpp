// The brand list editor: a table of brands with up to five named columns,
// whose rows and columns are edited in dialogs and removed after a
// question. Every change replaces the whole table (ZQBrandListModel).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "metadata/input_types/editors/zq_brand_list_model.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/zq_metadata_dialogs.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;
using material::ZQIcons;

namespace {

constexpr ev::Color kGreen = ev::Color::rgb(0x198754);
constexpr ev::Color kRed = ev::Color::rgb(0xDC3545);
// The head, the rows and the "new" line all take their cell widths from these constants, which is
// what keeps the columns lined up without a table layout.
constexpr double kTotalWidth = 70;
constexpr double kColumnWidth = 120;
constexpr double kButtonsWidth = 84;
constexpr double kDialogWidth = 420;
constexpr double kDialogPadding = 20;

// Holds only a pointer and makes a fresh string on each call, so the dialog builders can capture
// it by value. The catalogue itself must outlive every dialog that is open.
struct BrandListTexts {
  const TavrixText* catalogue;
  std::string name() const { return std::string(catalogue->name()); }
  std::string total() const { return std::string(catalogue->total()); }
  std::string fresh() const { return std::string(catalogue->newLowerCase()); }
  std::string remove() const { return std::string(catalogue->deleteLabel()); }
  std::string cancel() const { return std::string(catalogue->cancel()); }
  std::string sure() const { return std::string(catalogue->areYouSureLabel()); }
};

ViewPtr smallButton(ZQIcons icon, std::function<void()> press) {
  return material::ZQIconButton::make({.onPressed = std::move(press), .icon = icon, .iconSize = 20});
}

// x = 1 is the right edge and y = 0.5 the middle of the height, so numbers of different lengths
// end on the same line.
ViewPtr rightAligned(ViewPtr child) { return ev::Align({.x = 1, .y = 0.5, .child = std::move(child)}); }

// A labelled line of a dialog: the label at the left, the input at the
// right, as wide as the line asks (the entry's own smallest width would
// make a box of 50 as wide as one of 150).
ViewPtr dialogLine(const std::string& label, double width, std::string text, std::function<void(const std::string&)> changed) {
  return ev::Row({.children = {ev::Text(label), ev::Spacer(),
                               ev::SizedBox({.width = width,
                                             .child = material::ZQTextInput::make({.text = std::move(text),
                                                                                   .onChanged = std::move(changed),
                                                                                   .widthChars = 1})})},
                  .spacing = 10,
                  .crossAlign = ev::CrossAlign::Center});
}

// The lines of a dialog, each the full width of the dialog's body, so that
// the inputs line up at its right edge.
ViewPtr dialogBody(std::vector<ViewPtr> lines) {
  // The lines are 420 - 2 * 20 = 380 wide. With the padding added back on both sides, the body
  // fills the dialog exactly.
  return material::ZQDialogBody::make(
      {.children = {ev::SizedBox({.width = kDialogWidth - 2 * kDialogPadding,
                                  .child = ev::Column({.children = std::move(lines),
                                                       .spacing = 8,
                                                       .crossAlign = ev::CrossAlign::Stretch})})},
       .padding = ev::EdgeInsets::all(kDialogPadding)});
}

// The buttons of a dialog: a red "Delete" at the left (when offered), a red
// "Cancel" and a green "OK". The kit's text button draws its label in the
// text colour around it, which the footer's own would be (light on the dark
// theme's grey): each label has its colour handed down.
ViewPtr dialogButtons(ev::BuildContext& dialog, const BrandListTexts& texts, bool withDelete) {
  // Builds a button that closes the dialog with a fixed answer, which the waiting handler compares
  // as text. The answers are string literals, so the captured pointer stays valid; the dialog's
  // context is captured by reference and must live as long as its buttons.
  auto button = [&dialog](std::string label, ev::Color color, const char* answer) {
    return ev::DefaultTextStyle(
        {.style = {.color = ev::ColorRef(color), .weight = 600},
         .child = material::ZQIconButton::make({.onPressed = [&dialog, answer] { ev::closeDialog<std::string>(dialog, answer); },
                                                .label = [label] { return label; },
                                                .color = ev::ColorRef(color)})});
  };
  // Without Delete the first entry is null and the spacer still pushes Cancel and OK to the right.
  return material::ZQDialogFooter::make(
      {.children = {withDelete ? button(texts.remove(), kRed, "delete") : nullptr, ev::Spacer(),
                    button(texts.cancel(), kRed, "cancel"), button("OK", kGreen, "ok")}});
}

// All state is in table_. A handler copies the table, edits the copy, puts it back with change()
// and then calls reportChange(). The handlers that ask something are coroutines, so table_ may
// have been replaced between the question and the answer.
class BrandListEditorState final : public ZQMetadataEditorState<ZQMetadataEditorBrandList> {
 public:
  // Starts from the record's own value; the definition's default is not consulted here.
  void initState() override { table_ = ZQBrandListModel::read(field().recordValue()); }

  // Draws the head, one line per row and the "new" line from table_ alone, so a setState() after
  // replacing the table is enough to bring the view up to date.
  ViewPtr build(ev::BuildContext& context) override {
    const BrandListTexts texts{&TavrixText::of(context, TextLanguage::en)};
    const auto& style = ZQMaterialTheme::of(context);
    const ev::TextStyle head = mergeTextStyles(style.textTheme.titleSmall, {.weight = 600});
    // A slot number indexes both names() and the values of a row. Head, rows and the "new" line
    // all walk this one list, so their cells stay in step.
    const auto slots = table_.activeSlots();

    // The name cell is the only flexible one: it takes the width that the fixed cells leave.
    std::vector<ViewPtr> headCells{ev::Expanded({.flex = 2, .child = ev::Text(texts.name(), head)}),
                                   cell(kTotalWidth, rightAligned(ev::Text(texts.total(), head)))};
    for (std::size_t slot : slots) {
      // A column without a name is drawn as "--", so that it can still be recognised next to its
      // edit and delete buttons.
      const std::string name = table_.names()[slot].empty() ? "--" : table_.names()[slot];
      headCells.push_back(cell(kColumnWidth, ev::Row({.children = {smallButton(ZQIcons::edit, [this, slot] { ON_EditColumn(slot); }),
                                                                   smallButton(ZQIcons::trash, [this, slot] { ON_RemoveColumn(slot); }),
                                                                   ev::Expanded({.child = rightAligned(ev::Text(name, head))})},
                                                      .crossAlign = ev::CrossAlign::Center})));
    }
    // When no column can be added the cell stays, empty, so the head keeps the same width as the
    // rows below it.
    headCells.push_back(cell(kButtonsWidth, table_.canAddColumn()
                                                ? rightAligned(smallButton(ZQIcons::add, [this] { ON_AddColumn(); }))
                                                : nullptr));
    std::vector<ViewPtr> lines{line(std::move(headCells), style)};

    // The buttons capture the row's index, not the row: each change replaces the whole table, and
    // a reference into the old one would dangle.
    for (std::size_t i = 0; i < table_.rows().size(); ++i) {
      const ZQBrandListRow& row = table_.rows()[i];
      std::vector<ViewPtr> cells{ev::Expanded({.flex = 2, .child = ev::Text(row.name)}),
                                 cell(kTotalWidth, rightAligned(ev::Text(std::to_string(row.total))))};
      for (std::size_t slot : slots) {
        // A row may hold fewer values than there are slots. With two values, slot 3 is past the
        // end and shows 0 instead of being read.
        cells.push_back(cell(kColumnWidth, rightAligned(ev::Text(std::to_string(slot < row.values.size() ? row.values[slot] : 0)))));
      }
      cells.push_back(cell(kButtonsWidth, rightAligned(ev::Row({.children = {smallButton(ZQIcons::edit, [this, i] { ON_EditRow(i); }),
                                                                             smallButton(ZQIcons::trash, [this, i] { ON_RemoveRow(i); })}}))));
      lines.push_back(line(std::move(cells), style));
    }

    const ev::TextStyle dim{.color = style.colors.onSurfaceVariant};
    // This line is not in table_: it is a picture of an empty row, with a dimmed 0 for the total
    // and for each column in use. Its add button creates the real row.
    std::vector<ViewPtr> last{ev::Expanded({.flex = 2, .child = ev::Text(texts.fresh(), {.italic = true})}),
                              cell(kTotalWidth, rightAligned(ev::Text("0", dim)))};
    for (std::size_t i = 0; i < slots.size(); ++i) last.push_back(cell(kColumnWidth, rightAligned(ev::Text("0", dim))));
    last.push_back(cell(kButtonsWidth, rightAligned(smallButton(ZQIcons::add, [this] { ON_AddRow(); }))));
    lines.push_back(ev::Row({.children = std::move(last), .crossAlign = ev::CrossAlign::Center}));

    // Passing false means that the "readOnly" setting does not disable this editor; the disabled
    // flag, an inactive record and an inactive or absent definition still do.
    return material::ZQDisabled::make({.disabled = field().shouldRenderDisabled(false),
                                       .child = ev::Column({.children = std::move(lines)})});
  }

  Value getValue() const override { return table_.toJson(); }

  // The new table is assigned only once the text has been parsed. If parsing throws, the failure
  // is logged and the old table stays on screen.
  void setValue(const Value& value) override {
    this->noteChanged();
    try {
      table_ = ZQBrandListModel::parse(value.toString());
    } catch (const std::exception& failure) {
      ZQTracerMixin::warning(logger(), failure.what());
      return;
    }
    setState();
  }

 private:
  static const engine::log::Logger& logger() { return engine::log::Logger::get("ZQMetadataEditorBrandList"); }

  static ViewPtr cell(double width, ViewPtr child) { return ev::SizedBox({.width = width, .child = std::move(child)}); }

  // Only the bottom border is drawn, as a rule between the lines. The "new" line is built without
  // this helper and so has no rule under it.
  static ViewPtr line(std::vector<ViewPtr> cells, const ZQMaterialStyle& style) {
    return ev::DecoratedBox({.borderColor = style.colors.outlineVariant,
                             .borderWidth = 1,
                             .sides = {.top = false, .right = false, .bottom = true, .left = false},
                             .padding = ev::EdgeInsets::symmetric(0, 2),
                             .child = ev::Row({.children = std::move(cells), .crossAlign = ev::CrossAlign::Center})});
  }

  // Swaps the table inside setState so that the view is rebuilt with it. It does not report the
  // change: callers do that themselves, which lets the add handlers hold the report back until
  // their dialog is closed.
  void change(ZQBrandListModel next) {
    setState([&] { table_ = std::move(next); });
  }

  // The row dialog: on a working copy of the row; OK puts it in place,
  // Delete takes the row away, Cancel changes nothing.
  engine::async::Future<void> ON_EditRow(std::size_t index) {
    // The index comes from a button drawn earlier, so it is checked against the table as it is
    // now.
    if (index >= table_.rows().size()) co_return;
    const BrandListTexts texts{&TavrixText::of(context(), TextLanguage::en)};
    // The row, the slots and the names all come from this snapshot, and the answer is applied to
    // it as well. The index therefore means the same row before and after the wait.
    const ZQBrandListModel opened = table_;
    // Shared between the inputs, which write to it as the user types, and this coroutine, which
    // reads it after the dialog has closed. The table is not touched meanwhile.
    auto working = std::make_shared<ZQBrandListRow>(opened.rows()[index]);
    // Fills a short row up with zeros, so that values[slot] below is in range for every slot, both
    // when it is shown and when it is typed into.
    working->values.resize(ZQBrandListModel::kSlots, 0);
    const auto slots = opened.activeSlots();
    const auto names = opened.names();
    auto asking = ev::showDialog<std::string>(
        context(),
        [texts, working, slots, names](ev::BuildContext& dialog) -> ViewPtr {
          std::vector<ViewPtr> lines{
              dialogLine(texts.name(), 150, working->name, [working](const std::string& t) { working->name = t; }),
              dialogLine(texts.total(), 50, std::to_string(working->total),
                         [working](const std::string& t) { working->total = ZQBrandListModel::number(t); })};
          // One input for each column in use. The typed text goes through the model's number() at
          // every change, so the working row holds numbers only.
          for (std::size_t slot : slots) {
            lines.push_back(dialogLine(names[slot].empty() ? "--" : names[slot], 50, std::to_string(working->values[slot]),
                                       [working, slot](const std::string& t) {
                                         working->values[slot] = ZQBrandListModel::number(t);
                                       }));
          }
          return material::ZQDialog::make(
              {.width = kDialogWidth, .footer = dialogButtons(dialog, texts, true), .body = dialogBody(std::move(lines))});
        },
        {.dismissible = false});
    const auto answer = co_await guard().bind(asking);
    // Any answer other than "ok" and "delete" falls through both branches and leaves table_ as it
    // is.
    ZQBrandListModel next = opened;
    if (answer == "ok") {
      next.replaceRow(index, *working);
      change(std::move(next));
    } else if (answer == "delete") {
      next.deleteRow(index);
      change(std::move(next));
    }
    // Reached after Cancel too. A row made by ON_AddRow is already in table_ by then, and this is
    // the call that reports it.
    reportChange();
  }

  // The row must be in table_ before the dialog opens, because ON_EditRow looks it up there by
  // index. Cancel in that dialog keeps the new row with its initial values; Delete takes it out
  // again.
  void ON_AddRow() {
    ZQBrandListModel next = table_;
    const std::size_t at = next.addRow();
    change(std::move(next));
    ON_EditRow(at);
  }

  engine::async::Future<void> ON_RemoveRow(std::size_t index) {
    if (index >= table_.rows().size()) co_return;
    const BrandListTexts texts{&TavrixText::of(context(), TextLanguage::en)};
    // The text is made before the wait and captured by value, so the question does not depend on
    // the row while it is on screen.
    const std::string question = ZQBrandListModel::removeRowQuestion(table_.rows()[index].name, *texts.catalogue);
    auto asking = ZQMetadataDialogs::yesNo()(
        context(), {.title = [texts] { return texts.sure(); }, .text = [question] { return question; }, .icon = ZQIcons::trash});
    const std::string answer = co_await guard().bind(asking);
    if (answer != "yes") co_return;
    // Copied after the answer, so the removal applies to the table as it stands then.
    ZQBrandListModel next = table_;
    next.deleteRow(index);
    change(std::move(next));
    reportChange();
  }

  // The column dialog: its name. A new column that is cancelled goes again.
  engine::async::Future<void> ON_EditColumn(std::size_t slot, bool deleteOnCancel = false) {
    const BrandListTexts texts{&TavrixText::of(context(), TextLanguage::en)};
    // The input edits this copy. The column keeps its old name until OK.
    auto name = std::make_shared<std::string>(table_.names()[slot]);
    auto asking = ev::showDialog<std::string>(
        context(),
        [texts, name, deleteOnCancel](ev::BuildContext& dialog) -> ViewPtr {
          // A new column gets no Delete button, as Cancel already removes it.
          return material::ZQDialog::make(
              {.width = kDialogWidth,
               .footer = dialogButtons(dialog, texts, !deleteOnCancel),
               .body = dialogBody({dialogLine(texts.name(), 150, *name, [name](const std::string& t) { *name = t; })})});
        },
        {.dismissible = false});
    const auto answer = co_await guard().bind(asking);
    ZQBrandListModel next = table_;
    // For an existing column "ok" renames, "delete" removes and "cancel" leaves the copy
    // unchanged. For a new one, every answer but "ok" removes it.
    if (answer == "ok") {
      next.renameColumn(slot, *name);
    } else if (answer == "delete" || deleteOnCancel) {
      next.removeColumn(slot);
    }
    // Both calls run whatever the answer was; for a new column this is the first report of its
    // being added.
    change(std::move(next));
    reportChange();
  }

  void ON_AddColumn() {
    ZQBrandListModel next = table_;
    const auto slot = next.addColumn();
    // Without a free slot there is nothing to edit, and the table is left alone.
    if (!slot) return;
    change(std::move(next));
    // The column is already in table_ under its slot. The true flag makes Cancel undo that, unlike
    // a cancelled new row, which stays.
    ON_EditColumn(*slot, true);
  }

  engine::async::Future<void> ON_RemoveColumn(std::size_t slot) {
    const BrandListTexts texts{&TavrixText::of(context(), TextLanguage::en)};
    // The slot, not the position on screen, identifies the column in the question and in the
    // removal.
    const std::string question = ZQBrandListModel::removeColumnQuestion(table_.names()[slot], *texts.catalogue);
    auto asking = ZQMetadataDialogs::yesNo()(
        context(), {.title = [texts] { return texts.sure(); }, .text = [question] { return question; }, .icon = ZQIcons::trash});
    const std::string answer = co_await guard().bind(asking);
    if (answer != "yes") co_return;
    ZQBrandListModel next = table_;
    next.removeColumn(slot);
    change(std::move(next));
    reportChange();
  }

  // The edited table. It goes out as JSON through getValue(); nothing in this class writes it to
  // the record.
  ZQBrandListModel table_;
};

// Ties the widget name to the function that creates the editor. The name is looked up as text, so
// changing it breaks whatever asks for the editor by it.
const ZQWidgetFactory::Registration kBrandListRegistration("zq-metadata-editor-brand-list",
                                                           metadataEditorCreate<ZQMetadataEditorBrandList>());

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataEditorBrandList::createState() const {
  return std::make_unique<BrandListEditorState>();
}

}  // namespace tavrix
