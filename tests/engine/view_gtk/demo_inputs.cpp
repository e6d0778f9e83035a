// The input controls, the clipboard, key bindings and drag and drop.

#include <any>
#include <string>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "engine/view/basic_views.h"
#include "engine/view/clipboard.h"
#include "engine/view/drag_views.h"
#include "engine/view/input_views.h"
#include "engine/view/key_bindings.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/demo_views.h"

namespace demo {

using namespace engine::view;

namespace {

ViewPtr heading(std::string text) { return Text({.text = std::move(text), .style = {.weight = 700}}); }

// The fixed width of 110 puts the controls of successive rows in one column; the control takes the
// rest of the row.
ViewPtr labelled(std::string label, ViewPtr control) {
  return Row({.children = {SizedBox({.width = 110, .child = Text(std::move(label))}), Expanded({.child = std::move(control)})},
              .spacing = 8,
              .crossAlign = CrossAlign::Center});
}

// Without a colour the tile has an outline and no fill, which is how the drop target looks while
// nothing hovers over it.
ViewPtr tile(std::string text, std::optional<Color> color) {
  return DecoratedBox({.color = color,
                       .borderColor = Color::rgb(0x8090a8),
                       .borderWidth = 1,
                       .radius = 4,
                       .child = Padding({.padding = EdgeInsets::symmetric(10, 6), .child = Text(std::move(text))})});
}

class InputsDemo final : public StatefulView {
 public:
  std::unique_ptr<StateBase> createState() const override;
};

// The fields here hold the values and the controls only show them. A change comes in through a
// callback, is stored inside setState, and reaches the control again with the next build; a
// callback that stored nothing would leave the control's value unchanged here.
class InputsDemoState final : public State<InputsDemo> {
 public:
  ViewPtr build(BuildContext&) override {
    // quantity_ feeds three rows at once. At 40 the label reads "Quantity 40", the slider stands
    // at 40 of 100, and the progress bar gets the fraction 0.4 with the text "40 %".
    ViewPtr controls = Column(
        {.children =
             {heading("Controls"),
              labelled("Notes", TextArea({.controller = notes_, .minLines = 3, .maxLines = 5})),
              labelled("Status", Select({.items = {"Draft", "In review", "Published"},
                                         .selected = status_,
                                         .onChanged = [this](int i) { setState([this, i] { status_ = i; }); }})),
              labelled("Size", RadioGroup({.items = {"Small", "Medium", "Large"},
                                           .selected = size_,
                                           .onChanged = [this](int i) { setState([this, i] { size_ = i; }); },
                                           .axis = Axis::Horizontal})),
              labelled("Shipping", RadioGroup({.items = {"Standard", "Express"},
                                               .selected = shipping_,
                                               .onChanged = [this](int i) { setState([this, i] { shipping_ = i; }); }})),
              labelled("Notify me", Switch({.value = notify_, .onChanged = [this](bool v) { setState([this, v] { notify_ = v; }); }})),
              labelled("Quantity " + std::to_string(static_cast<int>(quantity_)),
                       Slider({.value = quantity_,
                               .min = 0,
                               .max = 100,
                               .step = 5,
                               .onChanged = [this](double v) { setState([this, v] { quantity_ = v; }); }})),
              labelled("Disabled", Row({.children = {Switch({.value = true, .enabled = false}),
                                                     Expanded({.child = Slider({.value = 0.3, .enabled = false})})},
                                        .spacing = 8,
                                        .crossAlign = CrossAlign::Center})),
              labelled("Upload", ProgressBar({.fraction = quantity_ / 100, .text = std::to_string(static_cast<int>(quantity_)) + " %"})),
              labelled("Working", Row({.children = {Expanded({.child = ProgressBar({})}), Spinner({})},
                                       .spacing = 8,
                                       .crossAlign = CrossAlign::Center}))},
         .spacing = 8});

    ViewPtr clipboard = Column(
        {.children = {heading("Clipboard and keys"),
                      Row({.children = {Button({.label = "Copy notes",
                                                .onPressed = [this] { Clipboard::of(context()).setText(notes_->text()); }}),
                                        Button({.label = "Paste into notes", .onPressed = [this] { paste(); }})},
                           .spacing = 8}),
                      Text(TextParams{.text = "Ctrl+S, F2 or Escape here: " + lastKey_, .wrap = true})},
         .spacing = 8});

    // The tiles are made from items_ in each build, so their order on the screen follows that
    // vector and nothing else.
    std::vector<ViewPtr> rows;
    for (const auto& item : items_) rows.push_back(tile(item, Color::rgb(0x4080ff, 0.12)));
    // The dragged value is wrapped as a std::string on purpose. A bare literal would be stored in
    // the std::any as a const char*, and the target, which looks for a std::string, would turn it
    // down.
    ViewPtr dragging = Column(
        {.children = {heading("Drag and drop"),
                      Row({.children = {DragSource({.child = tile("Drag me", Color::rgb(0xf0a020, 0.25)), .value = std::string("a file")}),
                                        DragTarget({.onWillAccept = [](const std::any& v) { return std::any_cast<std::string>(&v) != nullptr; },
                                                    .onAccept = [this](const std::any& v) {
                                                      // This form of any_cast throws std::bad_any_cast on
                                                      // another type. It relies on onWillAccept, whose
                                                      // pointer form gives null instead and so refuses
                                                      // such values beforehand.
                                                      setState([this, v] { dropped_ = std::any_cast<std::string>(v); });
                                                    },
                                                    .builder = [this](BuildContext&, bool hovered) {
                                                      // The target shows "Folder (empty)" at first, "Drop
                                                      // here" while hovered, and "Folder (a file)" once
                                                      // the tile has been dropped.
                                                      return tile(hovered ? "Drop here" : "Folder (" + dropped_ + ")",
                                                                  hovered ? std::optional(Color::rgb(0x30c030, 0.3)) : std::nullopt);
                                                    }})},
                           .spacing = 12}),
                      Reorderable({.children = rows, .spacing = 4, .onReorder = [this](std::size_t from, std::size_t to) {
                                     // The two indices refer to the rows as built, which match
                                     // items_ one to one, so the same move is made in the vector
                                     // and the next build shows it.
                                     setState([this, from, to] { moveItem(items_, from, to); });
                                   }})},
         .spacing = 8});

    // log does not record anything itself; it returns the handler for one key. The name is
    // captured by value at both levels, because the parameter is gone by the time the key is
    // pressed.
    auto log = [this](std::string key) { return [this, key] { setState([this, key] { lastKey_ = key; }); }; };
    // The bindings wrap both columns, so the text fields and the drag area lie inside their
    // subtree.
    return KeyBindings(
        {.bindings = {{"Ctrl+S", log("Ctrl+S")}, {"F2", log("F2")}, {"Escape", log("Escape")}},
         .child = ScrollView({.child = Padding({.padding = EdgeInsets::all(12),
                                                .child = Row({.children = {Expanded({.child = controls}),
                                                                           Expanded({.child = Column({.children = {clipboard, dragging}, .spacing = 16})})},
                                                              .spacing = 24,
                                                              .crossAlign = CrossAlign::Start})})})});
  }

 private:
  void paste() {
    // The clipboard answers through a callback that uses this, and the state may be gone by then.
    // The callback is therefore bound to guard_, which ends with the state.
    Clipboard::of(context()).readText().then(guard_.bind([this](const std::optional<std::string>& text) {
      // With no text on the clipboard the notes stay as they are. Otherwise the notes are read at
      // this moment, so what was typed while waiting is kept, and the pasted text goes to the end,
      // not to the cursor.
      if (text) notes_->setText(notes_->text() + *text);
    }));
  }

  // The controller is held by the state and handed to a new TextArea in each build, which keeps
  // the typed text across rebuilds. The copy and paste buttons work on the same object.
  std::shared_ptr<TextEditingController> notes_ =
      std::make_shared<TextEditingController>("Crème brûlée for the stand at the fair.\nDeliver before Friday.");
  // The choices are indices into the item lists built above: 1 is "In review" here and "Medium"
  // for size_. The -1 of shipping_ matches no item, so that group starts with nothing chosen.
  int status_ = 1;
  int size_ = 1;
  int shipping_ = -1;
  bool notify_ = true;
  double quantity_ = 40;
  std::string lastKey_ = "none yet";
  std::string dropped_ = "empty";
  std::vector<std::string> items_{"First row", "Second row", "Third row", "Fourth row"};
  // Members are destroyed in reverse order, so the guard, being last, goes before the controller
  // and the strings that guarded callbacks use.
  engine::async::LifetimeGuard guard_;
};

std::unique_ptr<StateBase> InputsDemo::createState() const { return std::make_unique<InputsDemoState>(); }

// The section pairs a name with a function that makes its view. This one has no use for the model
// and leaves the parameter unnamed.
const DemoSection inputs("inputs", [](std::shared_ptr<DemoModel>) { return std::make_shared<InputsDemo>(); });

}  // namespace
}  // namespace demo
