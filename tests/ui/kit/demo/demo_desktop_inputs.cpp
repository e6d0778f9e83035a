// The desktop kit's inputs, dropdowns, spinner, tags, check boxes, password
// strength, JSON editor, dialog and anchored modal, in the desktop kit's
// colours (dark when GTK_THEME asks for a dark theme; English, or Dutch with
// DEMO_LOCALE=nl_NL). With --modal the dialog opens at the start, with
// --popup the modal beside the cart button and the season dropdown's menu.

#include <gdk/gdkkeysyms.h>

#include <memory>
#include <string>
#include <vector>

#include "core/reactive/zq_provider.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/scroll_view.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/support/provide_value.h"
#include "tests/ui/kit/demo/demo_kit.h"
#include "ui/kit/common/zq_box_decoration.h"
#include "ui/kit/material/modal_entry.h"
#include "ui/kit/material/password_strength.h"
#include "ui/kit/material/touch_spin.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_json_editor.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_number_input.h"
#include "ui/kit/material/zq_password_strength_checker.h"
#include "ui/kit/material/zq_simple_tags.h"
#include "ui/kit/material/zq_text_input.h"
#include "ui/kit/material/zq_theme_model.h"

namespace demo {
namespace {

namespace view = engine::view;
using namespace tavrix;
using namespace tavrix::material;

// The callback holds its own copy of the text, so a temporary may be passed.
std::function<std::string()> text(std::string s) {
  return [s] { return s; };
}

// The colour is given by its theme name, so a heading needs no style handed in.
view::ViewPtr heading(const std::string& s) {
  return view::Text(s, {.color = view::themeColor("material-onSurface"), .size = 14, .weight = 600});
}

// Carries only what is fixed when the page is made. Whatever the user changes lives in the state,
// which outlasts a rebuild of the view.
class InputsPage final : public view::StatefulView {
 public:
  InputsPage(bool openDialog, bool openModal) : openDialog(openDialog), openModal(openModal) {}
  // Defined after the state class, because make_unique needs the complete type.
  std::unique_ptr<view::StateBase> createState() const override;
  const bool openDialog;
  const bool openModal;
};

// Holds the values behind the inputs. An input reports a change through its callback, setState
// stores it, and the next build passes the new value down again. The helpers below each build one
// section from these fields.
class InputsPageState final : public view::State<InputsPage> {
 public:
  void initState() override {
    // The delay lets initState return and the page be built first; the dialog is opened from this
    // state's context.
    if (view().openDialog) start_ = engine::async::Timer::run(engine::async::Millis(600), [this] { openDialog(); });
    if (!view().openModal) return;
    // The season dropdown opened by the keyboard (the focus goes from the
    // last number field on to its face), then the modal beside the cart.
    start_ = engine::async::Timer::run(engine::async::Millis(2500), [this] { openModal(); });
    // Fires before the modal's timer, 1200 against 2500 milliseconds, although it is set after it.
    // The window takes the focus first, so that Tab and Down arrive at the page.
    keys_ = engine::async::Timer::run(engine::async::Millis(1200), [] {
      focusShownWindow();
      pressShownWindowKey(GDK_KEY_Tab);
      pressShownWindowKey(GDK_KEY_Down);
    });
  }

  view::ViewPtr build(view::BuildContext& context) override {
    const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
    // Aligned at the start so that the rows and sized boxes keep their own widths instead of being
    // stretched.
    auto column = view::Column({.children = {
                                    heading("ZQDialog and ModalEntry"), dialogs(),
                                    heading("ZQTextInput"), textInputs(),
                                    heading("ZQNumberInput"), numberInputs(),
                                    heading("ZQDropdown"), dropdowns(),
                                    heading("TouchSpin"), spinners(),
                                    heading("ZQSimpleTags and ZQCheckBox"), tagsAndBoxes(style),
                                    heading("ZQPasswordStrengthChecker"), passwords(),
                                    heading("ZQJsonEditor"),
                                    view::SizedBox({.width = 460, .height = 160, .child = ZQJsonEditor::make({
                                        .json = R"({"customer": "Fenwo", "weeks": [12, 13], "active": true, "contact": {"name": "Ada"}})"})}),
                                },
                                .spacing = 10,
                                .crossAlign = view::CrossAlign::Start});
    // The colour lies outside the scroll view and the padding inside it, so the margin scrolls
    // along with the content.
    return view::DecoratedBox({.color = style.colors.surface,
                               .child = view::ScrollView({.child = view::Padding({.padding = view::EdgeInsets::all(16), .child = column})})});
  }

 private:
  // Shows an empty field with a hint, a disabled one with text, and one that allows five lines but
  // starts with two.
  view::ViewPtr textInputs() {
    return view::Row({.children = {view::SizedBox({.width = 220, .child = ZQTextInput::make({.label = text("Name"), .hint = text("Your Name")})}),
                                   view::SizedBox({.width = 220, .child = ZQTextInput::make({.text = "Read only", .label = text("Disabled"), .disabled = true})}),
                                   view::SizedBox({.width = 260, .child = ZQTextInput::make({.text = "Five lines\nof text", .label = text("Notes"), .maxLines = 5})})},
                      .spacing = 16});
  }

  // The first field relies on the default range and whole numbers. The second must lower the
  // minimum and allow fractions, otherwise -2.5 would not fit it.
  view::ViewPtr numberInputs() {
    return view::Row({.children = {view::SizedBox({.width = 160, .child = ZQNumberInput::make({.text = "12", .label = text("Amount (0 and up)"), .hint = text("Amount")})}),
                                   view::SizedBox({.width = 160, .child = ZQNumberInput::make({.text = "-2.5", .label = text("Offset (from -5)"), .minimum = -5, .integer = false})})},
                      .spacing = 16});
  }

  // Shows the dropdown's modes side by side, then a disabled one and one without options. Only the
  // seasons and the check boxes write back to the state; the icon and colour menus have no
  // callbacks.
  view::ViewPtr dropdowns() {
    std::vector<ZQDropdownOption<std::string>> seasons;
    for (const char* s : {"Spring", "Summer", "Autumn", "Winter"}) {
      // A selection may arrive without a value, which empties season_ and with it the text on the
      // face. Winter is listed but cannot be chosen.
      seasons.push_back({.label = text(s), .value = s, .onSelected = [this](std::optional<std::string> v) {
                           setState([&] { season_ = v.value_or(""); });
                         }, .disabled = std::string(s) == "Winter"});
    }
    // The face asks for its label through a callback that reads season_, so it follows the
    // selection.
    auto label = ZQDropdown<std::string>::make({.options = seasons,
                                                .tooltip = text("Pick a season"),
                                                .child = ZQDropdownSelectedItem::make({.label = [this] { return season_; }, .width = 120})});
    auto icons = ZQDropdown<std::string>::make({.options = {{.label = text("Copy"), .value = "copy", .icon = ZQIcons::copy},
                                                            {.label = text("Paste"), .value = "paste", .icon = ZQIcons::paste},
                                                            {.label = text("No icon"), .value = "none"}},
                                                .icon = ZQIcons::more,
                                                .mode = ZQDropdownMode::icon});
    // The colours are hex digits without a hash sign, in the long form and, for Amber, the short
    // one.
    auto colors = ZQDropdown<std::string>::make({.options = {{.label = text("Red"), .value = "DC3545"},
                                                             {.label = text("Green"), .value = "198754"},
                                                             {.label = text("Amber"), .value = "FC0"}},
                                                 .icon = ZQIcons::palette,
                                                 .mode = ZQDropdownMode::color});
    std::vector<ZQDropdownOption<bool>> flags;
    // The options are made anew at each build from flags_, which is how a tick shows after it has
    // been set.
    for (std::size_t i = 0; i < flags_.size(); ++i) {
      // The index is captured by value, since the callback runs long after the loop has ended. The
      // third flag is ticked but disabled, so it keeps its starting value.
      flags.push_back({.label = text(i == 0 ? "Show inactive" : i == 1 ? "Show locked" : "Locked (disabled)"),
                       .value = flags_[i],
                       .onSelected = [this, i](std::optional<bool> v) { setState([&] { flags_[i] = v.value_or(false); }); },
                       .disabled = i == 2});
    }
    auto checks = ZQDropdown<bool>::make({.options = flags, .icon = ZQIcons::listFilter, .mode = ZQDropdownMode::checkbox});
    // Uses the same options as the first dropdown, so only the disabled flag makes the difference.
    auto disabled = ZQDropdown<std::string>::make({.options = seasons, .icon = ZQIcons::menu, .disabled = true});
    auto empty = ZQDropdown<std::string>::make({.icon = ZQIcons::menu});
    return view::Row({.children = {label, icons, colors, checks, disabled, empty}, .spacing = 18, .crossAlign = view::CrossAlign::Center});
  }

  // The first starts at its maximum, with no room to count up. The second allows fractions, and
  // the third is disabled in the middle of its range.
  view::ViewPtr spinners() {
    return view::Row({.children = {TouchSpin::make({.value = 5, .minimum = 0, .maximum = 5}),
                                   TouchSpin::make({.value = 0.5, .integer = false, .minimum = 0, .maximum = 3}),
                                   TouchSpin::make({.value = 2, .minimum = 0, .maximum = 5, .disabled = true})},
                      .spacing = 24,
                      .crossAlign = view::CrossAlign::Center});
  }

  view::ViewPtr tagsAndBoxes(const ZQMaterialStyle& style) {
    // Tapping the icon erases by text, so equal tags would all go at once; the sample tags are
    // distinct.
    auto tags = ZQSimpleTags::make({.cursor = view::CursorShape::Pointer,
                                    .tags = tags_,
                                    .onIconTap = [this](const std::string& tag) { setState([&] { std::erase(tags_, tag); }); },
                                    .decoration = ZQBorderDecoration::allRound({.borderRadius = 12}),
                                    .icon = ZQIcon::make({.icon = ZQIcons::close, .size = 16})});
    // The first box shows check_ and changes only by way of the state. The second is ticked for
    // good, having no callback.
    auto boxes = view::Row({.children = {ZQCheckBox::make({.value = check_, .onChanged = [this](bool v) { setState([&] { check_ = v; }); },
                                                           .color = style.colors.primary}),
                                         ZQCheckBox::make({.value = true, .disabled = true})},
                            .spacing = 8});
    return view::Row({.children = {view::SizedBox({.width = 420, .child = tags}), boxes}, .spacing = 24, .crossAlign = view::CrossAlign::Center});
  }

  // Fixed samples stand beside a field to type in, so that a typed password can be compared with
  // them.
  view::ViewPtr passwords() {
    std::vector<view::ViewPtr> levels;
    // After the plain word, the samples all have 11 characters and add one kind at a time: a
    // digit, then a capital, then a symbol. The difference between those three comes from the
    // kinds and not from the length.
    for (const char* p : {"password", "abcdefghij1", "abcdefghiJ1", "abcdefghJ1!"}) {
      levels.push_back(view::SizedBox({.width = 200, .child = ZQPasswordStrengthChecker::make({.strength = calculatePasswordStrength(p)})}));
    }
    auto typed = view::SizedBox({.width = 260, .child = view::Column({.children = {
                                                                          ZQTextInput::make({.label = text("New password"),
                                                                                             .onChanged = [this](const std::string& s) {
                                                                                               // Storing the text causes a build, which works out
                                                                                               // the strength again for the checker below. The
                                                                                               // field is not handed the text back.
                                                                                               setState([&] { password_ = s; });
                                                                                             }}),
                                                                          ZQPasswordStrengthChecker::make({.strength = calculatePasswordStrength(password_)})},
                                                                      .spacing = 6})});
    return view::Row({.children = {typed, view::Column({.children = std::move(levels), .spacing = 8})}, .spacing = 24});
  }

  view::ViewPtr dialogs() {
    auto open = view::Button({.label = "Open a dialog", .onPressed = [this] { openDialog(); }});
    // The button is tied to the modal in two ways: its key gives openModal a context, and the
    // anchor's tag is the name the modal is placed by. The tag must be the same in both places.
    auto anchor = ModalAnchor::make({.tag = "demoCartAnchor", .child = view::Button({.key = cart_, .label = "Cart", .onPressed = [this] { openModal(); }})});
    // The answer is an empty text until a dialog has reported back.
    return view::Row({.children = {open, anchor, view::Text(answer_)}, .spacing = 16, .crossAlign = view::CrossAlign::Center});
  }

  void openDialog() {
    // Numbers the dialogs in the order they are opened. The count does not go down on closing, so
    // after one closed dialog the next is still Order 2. The builder keeps the number itself and
    // gives the same one each time it runs.
    auto depth = std::make_shared<int>(++dialogs_);
    // Not dismissible, so the way out is through the footer's buttons. A result without a value is
    // shown as "Answer: none"; the callback changes this state and is therefore bound through
    // guard().
    view::showDialog<std::string>(context(), [this, depth](view::BuildContext& dialog) { return dialogView(dialog, *depth); },
                                  {.dismissible = false})
        .then(guard().bind([this](const std::optional<std::string>& v) { setState([&] { answer_ = "Answer: " + v.value_or("none"); }); }));
  }

  // The buttons hold the dialog's context by reference, so it must live as long as they do. Both
  // close their own dialog through it, which matters when "Open another" has stacked a second one
  // on top.
  view::ViewPtr dialogView(view::BuildContext& dialog, int depth) {
    return ZQDialog::make({
        .width = 520,
        .height = 300,
        .footer = ZQDialogFooter::make({.children = {view::Button({.label = "Cancel", .onPressed = [&dialog] { view::dismissDialog(dialog); }}),
                                                     view::Button({.label = "OK", .onPressed = [&dialog, depth] {
                                                                     // The type must match the one showDialog was called
                                                                     // with. The second dialog sends "OK 2", which the
                                                                     // page shows as "Answer: OK 2".
                                                                     view::closeDialog<std::string>(dialog, "OK " + std::to_string(depth));
                                                                   }})}}),
        .body = ZQDialogBody::make({.children = {view::Text("How many copies?"),
                                                 TouchSpin::make({.value = 3, .minimum = 1, .maximum = 10}),
                                                 ZQTextInput::make({.label = text("Remark")}),
                                                 view::Button({.label = "Open another", .onPressed = [this] { openDialog(); }})}}),
        .header = ZQDialogHeader::make({.title = text("Order " + std::to_string(depth)),
                                        .actions = {ZQIcon::make({.icon = ZQIcons::help})}}),
    });
  }

  void openModal() {
    // The key has no context while the button is not in the tree, for instance before the first
    // build; then there is nothing to open beside.
    if (!cart_->currentContext()) return;
    // Matches the top right corner of the modal to that of the anchor and shifts it by 42. The
    // Close button holds no reference to the page: it removes the modal by tag, so its tag must
    // equal the one given here.
    showModal(*cart_->currentContext(),
              {.tag = "demoCartModal",
               .child = ZQBorderDecoration::shadowRound(ZQMaterialTheme::of(context()).colors.surface)
                            .decorate(view::Column({.children = {heading("Shop cart"), view::Text("3 items"), view::Button({.label = "Close", .onPressed = [] { removeModal("demoCartModal"); }})},
                                                    .spacing = 8}),
                                      view::EdgeInsets::all(16)),
               .dx = 42,
               .anchorTag = "demoCartAnchor",
               .anchorAlignment = kTopRight,
               .modalAlignment = kTopRight});
  }

  std::string season_ = "Summer";
  // One entry for each label in dropdowns(), in the same order; another entry would need a label
  // there.
  std::vector<bool> flags_ = {true, false, true};
  std::vector<std::string> tags_ = {"12", "13.5", "100", "2024", "7"};
  bool check_ = true;
  std::string password_;
  std::string answer_;
  int dialogs_ = 0;
  // Kept in the state so that each build passes the same key and the button remains the same one
  // to the tree.
  std::shared_ptr<view::GlobalKey> cart_ = std::make_shared<view::GlobalKey>();
  // Members are destroyed in reverse order, so the timers go before the fields their callbacks
  // use. Keep them last.
  engine::async::ScopedTimer start_;
  engine::async::ScopedTimer keys_;
};

std::unique_ptr<view::StateBase> InputsPage::createState() const { return std::make_unique<InputsPageState>(); }

using tavrix::test_support::provide;

const DemoSection inputs("kit-desktop-inputs", [](std::shared_ptr<DemoModel> model) {
  static auto theme = std::make_shared<ZQThemeModel>(ZQTheme::Default);
  // Toggles without asking for the current mode, which relies on a new model starting out light.
  // Being static, this happens only once.
  static auto dark = [] {
    auto mode = std::make_shared<material::ZQDarkModeModel>();
    if (demoDark()) mode->toggleMode();
    return mode;
  }();
  // The overlay below the theme, so that dialogs take the kit's colours.
  return inFrame(provide(theme, provide(dark, ZQMaterialTheme::make({.child = view::OverlayHost({
      .child = std::make_shared<const InputsPage>(model->modalOpen, model->popupOpen)})}))));
}, 1100, 1000);

}  // namespace
}  // namespace demo
