/*
 * Provides the "basics" screen, the registry of sections and the settings read from the
 * environment. Constructing a DemoSection adds its address to the registry, and demoSections()
 * hands out a sorted copy. A section's build function turns a DemoModel into a view; for "basics"
 * that is demoScreen. The screen takes its opening flags from the model once and then keeps its
 * own, while the counter goes on listening to the model's ticks.
 */
#include "tests/engine/view_gtk/demo_views.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/view/basic_views.h"
#include "engine/view/floater.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/overlay.h"
#include "engine/view/text_editing_controller.h"

namespace demo {

using namespace engine::view;

namespace {

class DemoScreen final : public StatefulView {
 public:
  explicit DemoScreen(std::shared_ptr<DemoModel> model) : model(std::move(model)) {}
  std::unique_ptr<StateBase> createState() const override;
  std::shared_ptr<DemoModel> model;
};

ViewPtr card(ViewPtr child, Color color) {
  return DecoratedBox({.color = color,
                       .borderColor = Color::rgb(0x3b4a6b),
                       .borderWidth = 1,
                       .radius = 6,
                       .child = Padding({.padding = EdgeInsets::all(8), .child = std::move(child)})});
}

class DemoScreenState final : public State<DemoScreen> {
 public:
  // The flags are read here alone, so a later change to them in the model does not open or close
  // anything on this screen.
  void initState() override {
    popup_ = view().model->popupOpen;
    if (view().model->modalOpen) openDialog();
  }
  ViewPtr build(BuildContext&) override {
    auto ticks = view().model->ticks;
    // The counter listens to ticks by itself, so a notification needs no setState for the whole
    // screen.
    ViewPtr counter = ValueListenableBuilder<int>(
        {.valueListenable = ticks, .builder = [](BuildContext&, const int& n, const ViewPtr&) {
           return Text({.text = "The model has notified " + std::to_string(n) + " times",
                        .style = {.color = Color::rgb(0x1f3d7a), .size = 19, .weight = 700}});
         }});
    // The controller already holds the new text when a change is reported. The empty setState just
    // asks for a rebuild, so that the "Typed:" line reads it again.
    ViewPtr header = card(Column({.children = {counter, TextInput({.controller = name_, .placeholder = "Type a name", .onChanged = [this](const std::string&) { setState(); }}),
                                               Text("Typed: " + name_->text())},
                                  .spacing = 6}),
                          Color::rgb(0xeef3fb));
    ViewPtr buttons = Row({.children = {Button({.label = "Open floater", .onPressed = [this] { setState([this] { popup_ = true; }); }}),
                                        Button({.label = "Show dialog", .onPressed = [this] { openDialog(); }}),
                                        CheckBox({.value = checked_, .onChanged = [this](bool v) { setState([this, v] { checked_ = v; }); },
                                                  .label = "Checked"})},
                           .spacing = 8});
    // The button row is the floater's anchor, so it enters the tree through popup and is not
    // listed again in the column below. onDismiss has to clear popup_, or the next build would
    // still ask for an open floater.
    ViewPtr popup = Floater({.anchor = buttons,
                             .content = Padding({.padding = EdgeInsets::all(10), .child = Text("A floater next to its anchor")}),
                             .open = popup_,
                             .onDismiss = [this] { setState([this] { popup_ = false; }); }});
    ViewPtr painter = Paint({.painter = [](cairo_t* cr, double w, double h) {
                               cairo_set_source_rgb(cr, 0.95, 0.6, 0.1);
                               // The radius leaves a margin of 4 around the disc: 36 in an area of
                               // 80 by 80.
                               cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 4, 0, 2 * M_PI);
                               cairo_fill(cr);
                             },
                             .width = 80,
                             .height = 80});
    // Rows are made by index on request, with a fixed extent of 24. The index starts at 0 and the
    // label at 1. Expanded, below, gives the list the height that remains.
    ViewPtr list = ListView({.itemCount = 100000, .itemExtent = 24, .itemBuilder = [](BuildContext&, std::size_t i) {
                               return Padding({.padding = EdgeInsets::symmetric(8, 2),
                                               .child = Text("Row " + std::to_string(i + 1) + " of 100000")});
                             }});
    ViewPtr body = Padding({.padding = EdgeInsets::all(12),
                            .child = Column({.children = {header, popup,
                                                          Row({.children = {painter, card(Text("Decorated box with a border and rounded corners"), Color::rgb(0xfff4e0))},
                                                               .spacing = 12,
                                                               .crossAlign = CrossAlign::Center}),
                                                          Expanded({.child = card(list, Color::rgb(0xffffff))})},
                                             .spacing = 10})});
    return body;
  }

 private:
  void openDialog() {
    // The button closes through the dialog's own context, held by reference, and not through the
    // screen's. The result, true, is not used here.
    showDialog<bool>(context(), [](BuildContext& dialog) {
      return Padding({.padding = EdgeInsets::all(16),
                      .child = Column({.children = {Text({.text = "An in-window dialog", .style = {.weight = 700}}),
                                                    Button({.label = "Close", .onPressed = [&dialog] { closeDialog(dialog, true); }})},
                                       .spacing = 8})});
    });
  }

  // Kept in the state so that the typed text survives the rebuild that each change causes.
  std::shared_ptr<TextEditingController> name_ = std::make_shared<TextEditingController>();
  bool popup_ = false;
  bool checked_ = true;
};

std::unique_ptr<StateBase> DemoScreen::createState() const { return std::make_unique<DemoScreenState>(); }

}  // namespace

ViewPtr demoScreen(std::shared_ptr<DemoModel> model) { return std::make_shared<DemoScreen>(std::move(model)); }

namespace {
// A local static is made on first use, so sections in other source files can register whatever
// order their static objects are initialised in.
std::vector<const DemoSection*>& registry() {
  static std::vector<const DemoSection*> sections;
  return sections;
}
const DemoSection basics("basics", demoScreen);
}  // namespace

// The registry keeps the address of the section, so a section must stay in place for as long as
// the list is used; those shown are constants at namespace scope.
DemoSection::DemoSection(std::string name, std::function<ViewPtr(std::shared_ptr<DemoModel>)> build, int windowWidth,
                         int windowHeight)
    : name(std::move(name)), build(std::move(build)), windowWidth(windowWidth), windowHeight(windowHeight) {
  registry().push_back(this);
}

// The order of registration across source files is not fixed, so the copy is sorted by name:
// "basics", "style", "table". The registry itself keeps its order.
std::vector<const DemoSection*> demoSections() {
  auto sections = registry();
  std::sort(sections.begin(), sections.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return sections;
}

namespace {
// The fallback applies when the variable is not set at all; one that is set but empty is returned
// as it is.
std::string environment(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : otherwise;
}
}  // namespace

// Looks for the variant suffix of the theme name, so GTK_THEME=Adwaita:dark counts as dark. A dark
// theme chosen by other means is not noticed.
bool demoDark() { return environment("GTK_THEME", "").find(":dark") != std::string::npos; }
std::string demoLocale() { return environment("DEMO_LOCALE", "en_US"); }
std::string demoCustomer() { return environment("DEMO_CUSTOMER", ""); }

}  // namespace demo
