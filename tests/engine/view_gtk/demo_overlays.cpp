// The "overlays" section: a dialog that opens another over it, toasts, a
// floater of suggestions under a field, a context menu and tabs whose pages
// keep what was typed in them.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "engine/view/basic_views.h"
#include "engine/view/floater.h"
#include "engine/view/layout_views.h"
#include "engine/view/menus.h"
#include "engine/view/overlay.h"
#include "engine/view/tabs.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/demo_views.h"

namespace demo {

using namespace engine::view;

namespace {

const std::vector<std::string> kFruits = {"Apple", "Apricot", "Banana", "Blackberry", "Cherry", "Mango", "Orange", "Papaya"};

// The lines are taken by value, so the title can be put in front without touching the caller's
// list. Both dialogs go through here and so share width, padding and heading.
ViewPtr dialogBody(const std::string& title, std::vector<ViewPtr> lines) {
  lines.insert(lines.begin(), Text({.text = title, .style = {.size = 17, .weight = 700}}));
  return SizedBox({.width = 340, .child = Padding({.padding = EdgeInsets::all(18), .child = Column({.children = std::move(lines), .spacing = 10})})});
}

// The second dialog: a question asked over the first one.
ViewPtr confirmDialog(BuildContext& dialog) {
  // The buttons keep a reference to the dialog's context, which must therefore live as long as
  // they do. The value passed to closeDialog is a bool because the dialog is opened with
  // showDialog<bool>.
  return dialogBody("Really discard?",
                    {Text(TextParams{.text = "This dialog lies over the first one; both barriers darken the page.", .wrap = true}),
                     Row({.children = {Button({.label = "Keep", .onPressed = [&dialog] { closeDialog(dialog, false); }}),
                                       Button({.label = "Discard", .onPressed = [&dialog] { closeDialog(dialog, true); }})},
                          .spacing = 8})});
}

// The first dialog: a name, and a way to ask something over it.
class NameDialog final : public StatefulView {
 public:
  explicit NameDialog(bool askAtOnce) : askAtOnce(askAtOnce) {}
  std::unique_ptr<StateBase> createState() const override;
  bool askAtOnce;
};
class NameDialogState final : public State<NameDialog> {
 public:
  void initState() override {
    // With askAtOnce set, the second dialog is asked for as soon as the first one's state starts,
    // before the first build, so that both can be shown without a click.
    if (view().askAtOnce) ask();
  }
  // Cancel closes without a value, which the opener sees as an empty optional, while OK hands over
  // a string, even an empty one. The name is read when OK is pressed and not when the button is
  // built.
  ViewPtr build(BuildContext& context) override {
    return dialogBody(
        "Your name",
        {TextInput({.controller = name_, .placeholder = "Type a name", .autofocus = true}),
         Text({.text = answer_, .style = {.italic = true}}),
         Row({.children = {Button({.label = "Ask over this", .onPressed = [this] { ask(); }}),
                           Button({.label = "Cancel", .onPressed = [&context] { dismissDialog(context); }}),
                           Button({.label = "OK", .onPressed = [this, &context] { closeDialog(context, name_->text()); }})},
              .spacing = 8})});
  }

 private:
  void ask() {
    showDialog<bool>(context(), confirmDialog).then(guard_.bind([this](const std::optional<bool>& discard) {
      // The optional carries three outcomes: empty when the dialog was closed without an answer,
      // otherwise true for "Discard" and false for "Keep". Emptiness is tested first, because
      // dereferencing an empty optional is undefined.
      setState([&] { answer_ = !discard ? "The question was dismissed" : *discard ? "Discard" : "Keep"; });
    }));
  }
  // The answer to the question rebuilds this dialog; holding the controller in the state keeps the
  // name typed so far.
  std::shared_ptr<TextEditingController> name_ = std::make_shared<TextEditingController>();
  std::string answer_;
  engine::async::LifetimeGuard guard_;
};
std::unique_ptr<StateBase> NameDialog::createState() const { return std::make_unique<NameDialogState>(); }

class OverlaysDemo final : public StatefulView {
 public:
  explicit OverlaysDemo(std::shared_ptr<DemoModel> model) : model(std::move(model)) {}
  std::unique_ptr<StateBase> createState() const override;
  std::shared_ptr<DemoModel> model;
};

class OverlaysDemoState final : public State<OverlaysDemo> {
 public:
  void initState() override {
    // The text is set before the listener is added, so this first change does not call setState
    // while the state is still being set up. The letter "a" occurs in all the fruits but Cherry,
    // so the suggestions open with seven rows.
    if (view().model->popupOpen) query_->setText("a");
    // The suggestions are worked out in build from the current text, so each change of the text
    // has to bring a new build.
    query_->addListener([this] { setState(); });
    if (view().model->modalOpen) openDialog(true);
  }
  ViewPtr build(BuildContext&) override {
    ViewPtr buttons = Row({.children = {Button({.label = "Open a dialog", .onPressed = [this] { openDialog(false); }}),
                                        Button({.label = "Show a toast", .onPressed = [this] { toast(); }}),
                                        Text(result_)},
                           .spacing = 8,
                           .crossAlign = CrossAlign::Center});
    // Whether the floater is open is worked out from the text and not stored as a flag. Closing it
    // at "ap" remembers that text; typing on to "app" makes the two differ and opens it again, and
    // going back to "ap" finds it closed. With no matches it stays closed in any case.
    ViewPtr field = Floater({.anchor = TextInput({.controller = query_, .placeholder = "Type a fruit", .widthChars = 24}),
                             .content = suggestions(),
                             .open = query_->text() != dismissed_ && !matches().empty(),
                             .onDismiss = [this] { setState([this] { dismissed_ = query_->text(); }); }});
    // The entry that opens the submenu has no id of its own; its entries "red" and "blue" have.
    // The chosen id is stored and shown in the area's text. The button has no handler and is there
    // to take the keyboard focus.
    ViewPtr menuArea = ContextMenu({.child = DecoratedBox({.color = Color::rgb(0x808080, 0.15),
                                                           .radius = 6,
                                                           .child = Padding({.padding = EdgeInsets::all(10),
                                                                             .child = Row({.children = {Text("Right-click here for a menu. Chosen: " + chosen_),
                                                                                                        Button({.label = "Focus me, press Menu"})},
                                                                                           .spacing = 8,
                                                                                           .crossAlign = CrossAlign::Center})})}),
                                    .items = {{.id = "copy", .label = "Copy", .iconName = "edit-copy", .shortcut = "Ctrl+C"},
                                              {.id = "paste", .label = "Paste", .iconName = "edit-paste", .shortcut = "Ctrl+V", .enabled = false},
                                              {.separator = true},
                                              {.label = "Colour", .submenu = {{.id = "red", .label = "Red"}, {.id = "blue", .label = "Blue"}}}},
                                    .onSelected = [this](const std::string& id) { setState([this, id] { chosen_ = id; }); }});
    std::vector<Tab> tabs;
    // The key comes from the name, so a page is matched by its tab and not by its position:
    // closing "Orders" does not hand its notes to the next tab. A tab can be closed only while
    // there is another, so the list cannot be emptied this way.
    for (const auto& name : tabNames_) {
      tabs.push_back({.key = key(name),
                      .caption = Text(name),
                      .page = Padding({.padding = EdgeInsets::all(10),
                                       .child = Column({.children = {Text("Page " + name + ": what is typed here stays when other tabs are shown or closed."),
                                                                     TextInput({.placeholder = "Notes for " + name})},
                                                        .spacing = 6})}),
                      .closable = tabNames_.size() > 1});
    }
    ViewPtr tabView = Tabs({.tabs = std::move(tabs),
                            .selected = selected_,
                            .onSelected = [this](std::size_t i) { setState([this, i] { selected_ = i; }); },
                            .onClose = [this](std::size_t i) {
                              setState([this, i] {
                                tabNames_.erase(tabNames_.begin() + static_cast<std::ptrdiff_t>(i));
                                // The index must follow the tabs that move left. With "Files"
                                // selected at 2, closing tab 0 gives 1, which is still "Files".
                                // Closing the selected tab goes to the one before it, or stays at
                                // 0 for the first. A tab closed to the right of the selection
                                // changes nothing.
                                if (selected_ >= i && selected_ > 0) --selected_;
                              });
                            }});
    return Padding({.padding = EdgeInsets::all(14),
                    .child = Column({.children = {buttons, field, menuArea, Expanded({.child = tabView})},
                                     .spacing = 12})});
  }

 private:
  std::vector<std::string> matches() const {
    std::vector<std::string> out;
    std::string typed = query_->text();
    // The parameter is an unsigned char because tolower is undefined for negative values, and the
    // bytes of UTF-8 letters outside ASCII are negative where char is signed.
    std::transform(typed.begin(), typed.end(), typed.begin(), [](unsigned char c) { return std::tolower(c); });
    // An empty string is found in every other string, so without this return an empty field would
    // offer the whole list.
    if (typed.empty()) return out;
    for (const auto& fruit : kFruits) {
      std::string lower = fruit;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      // A match may be anywhere in the name: "an" gives Banana, Mango and Orange. A name typed in
      // full is left out, as there is nothing to complete; "apple" gives no suggestions. The fruit
      // is returned in its original spelling.
      if (lower.find(typed) != std::string::npos && lower != typed) out.push_back(fruit);
    }
    return out;
  }
  ViewPtr suggestions() {
    std::vector<ViewPtr> rows;
    for (const auto& fruit : matches()) {
      // The handler keeps its own copy of the fruit, since the vector being looped over is a
      // temporary that ends with the loop.
      rows.push_back(Button({.key = key(fruit), .label = fruit, .onPressed = [this, fruit] {
                               // This is set first because setText runs the listener, which asks
                               // for a build. That build then finds the text equal to dismissed_
                               // and leaves the floater closed.
                               dismissed_ = fruit;
                               query_->setText(fruit);
                             },
                             .flat = true}));
    }
    return SizedBox({.width = 220, .child = Padding({.padding = EdgeInsets::all(4), .child = Column({.children = std::move(rows)})})});
  }
  void openDialog(bool nested) {
    // nested is captured by value, as the builder can be called after this method has returned.
    // The name comes back as an optional string, empty when the dialog was dismissed.
    showDialog<std::string>(context(), [nested](BuildContext&) { return std::make_shared<NameDialog>(nested); })
        .then(guard_.bind([this](const std::optional<std::string>& name) {
          setState([&] { result_ = name ? "Answered: " + *name : "Dismissed"; });
        }));
  }
  void toast() {
    // No setState is needed: the counter is used only in the message, and build does not read it.
    ++toasts_;
    showToast(context(), {.message = "Toast number " + std::to_string(toasts_) + ": it closes after four seconds"});
  }

  std::shared_ptr<TextEditingController> query_ = std::make_shared<TextEditingController>();
  // The names double as keys for the tabs, so they must differ from each other.
  std::vector<std::string> tabNames_{"Orders", "Notes", "Files"};
  std::size_t selected_ = 0;
  std::string result_;
  std::string chosen_ = "nothing chosen yet";
  // The text for which the suggestions were closed.
  std::string dismissed_;
  int toasts_ = 0;
  // The guard is the last member and so is destroyed first, before the strings and the controller
  // that a late dialog answer could reach.
  engine::async::LifetimeGuard guard_;
};
std::unique_ptr<StateBase> OverlaysDemo::createState() const { return std::make_unique<OverlaysDemoState>(); }

const DemoSection overlays("overlays", [](std::shared_ptr<DemoModel> model) { return std::make_shared<OverlaysDemo>(std::move(model)); });

}  // namespace
}  // namespace demo
