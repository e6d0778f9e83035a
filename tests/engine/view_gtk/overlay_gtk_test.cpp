#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <gdk/gdk.h>
#include <gtkmm.h>

#include "engine/view/basic_views.h"
#include "engine/view/floater.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/menus.h"
#include "engine/view/overlay.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/support/library_leaks.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

bool focusInside(Gtk::Window& window, Gtk::Widget& area) {
  Gtk::Widget* focus = window.get_focus();
  return focus && (focus == &area || focus->is_ancestor(area));
}

class Overlays : public GtkHost {
 protected:
  // A page with a field and a button that counts its presses.
  void openPage() {
    open(Builder({.builder = [this](BuildContext& c) {
      page = &c;
      return Column({.children = {TextInput({.placeholder = "page field"}),
                                  Button({.label = "page button", .onPressed = [this] { ++pagePresses; }}),
                                  Button({.label = "another page button"})},
                     .spacing = 8});
    }}));
  }
  // A dialog with a field and two buttons (below some room, when asked);
  // OK closes it with its name.
  engine::async::Future<std::optional<std::string>> openDialog(BuildContext& from, const std::string& name,
                                                                DialogOptions options = {}, BuildContext** context = nullptr,
                                                                double room = 0) {
    return showDialog<std::string>(from, [name, context, room](BuildContext& dialog) {
      if (context) *context = &dialog;
      return Padding({.padding = EdgeInsets::all(12),
                      .child = Column({.children = {SizedBox({.height = room}), TextInput({.placeholder = name + " field"}),
                                                    Button({.label = name + " OK", .onPressed = [&dialog, name] { closeDialog<std::string>(dialog, name); }}),
                                                    Button({.label = name + " Cancel", .onPressed = [&dialog] { dismissDialog(dialog); }})},
                                       .spacing = 6})});
    }, options);
  }
  // Waits until the dialog whose OK button is named so is fully shown.
  Gtk::Widget& shownSurface(const std::string& okLabel) {
    Gtk::Widget* surface = nullptr;
    EXPECT_TRUE(pumpUntil([&] {
      auto* ok = withText<Gtk::Button>(window, okLabel);
      surface = ok ? surfaceOf(*ok) : nullptr;
      return ok && shownInFull(*ok);
    }));
    pumpPending();
    return *surface;
  }
  bool gone(const std::string& label) {
    return pumpUntil([&] { return withText<Gtk::Button>(window, label) == nullptr; });
  }

  BuildContext* page = nullptr;
  int pagePresses = 0;
};

TEST_F(Overlays, TheBarrierTakesTheClicksAndTheFocusGoesIntoTheDialogAndBack) {
  openPage();
  Gtk::Button* pageButton = withText<Gtk::Button>(window, "page button");
  clickAt(window, *pageButton);
  ASSERT_EQ(pagePresses, 1) << "a real click reaches the page";
  Gtk::Entry* pageField = withText<Gtk::Entry>(window, "page field");
  clickAt(*pageField);

  auto result = openDialog(*page, "first");
  Gtk::Widget& surface = shownSurface("first OK");
  EXPECT_TRUE(focusInside(window, surface));
  EXPECT_EQ(window.get_focus(), withText<Gtk::Entry>(window, "first field"));

  // Tab goes round inside the dialog and never reaches the page.
  std::vector<Gtk::Widget*> seen;
  for (int i = 0; i < 7; ++i) {
    pressKey(window, GDK_KEY_Tab);
    ASSERT_TRUE(focusInside(window, surface)) << i;
    seen.push_back(window.get_focus());
  }
  EXPECT_EQ(seen[0], seen[3]);
  EXPECT_NE(seen[0], seen[1]);
  pressKey(window, GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);
  EXPECT_TRUE(focusInside(window, surface));

  // A click on the page's button lands on the barrier, which dismisses.
  clickAt(window, *pageButton);
  EXPECT_EQ(pagePresses, 1);
  ASSERT_TRUE(pumpUntil([&] { return result.isCompleted(); }));
  EXPECT_EQ(result.get(), std::nullopt);
  EXPECT_EQ(window.get_focus(), pageField);
  ASSERT_TRUE(gone("first OK"));
  clickAt(window, *pageButton);
  EXPECT_EQ(pagePresses, 2);
}

// A dialog that opens while the pointer rests on a control and its tooltip
// shows (a shortcut, a click that opens it) closes the tooltip: nothing of
// the page stays over the dialog. Both a button's tooltip in the desktop's
// look and a tooltip in a look of its own.
TEST_F(Overlays, ATooltipClosesWhenADialogOpens) {
  const struct {
    const char* name;
    bool ownLook;
  } cases[] = {{"the desktop's look", false}, {"a look of its own", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(Builder({.builder = [this, ownLook = c.ownLook](BuildContext& context) {
      page = &context;
      ViewPtr control = ownLook ? Tooltip({.message = "Saves the page",
                                           .child = Button({.label = "page button"}),
                                           .background = Color::rgb(0x202020),
                                           .textColor = Color::rgb(0xffffff),
                                           .radius = 5,
                                           .padding = EdgeInsets::symmetric(12, 8)})
                                : Button({.label = "page button", .tooltip = "Saves the page"});
      return Align({.x = 0, .y = 0, .child = control});
    }}));
    Gtk::Button* pageButton = withText<Gtk::Button>(window, "page button");
    ASSERT_NE(pageButton, nullptr);
    movePointer(*pageButton, 10, 10);
    ASSERT_TRUE(pumpUntil([] { return shownTooltipWindow() != nullptr; }));

    auto result = openDialog(*page, "first");
    shownSurface("first OK");
    EXPECT_TRUE(pumpUntil([] { return shownTooltipWindow() == nullptr; }, std::chrono::seconds(3)))
        << "the tooltip stays over the dialog";
    // Resting on the barrier shows none anew.
    const auto rested = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    pumpUntil([&] { return std::chrono::steady_clock::now() >= rested; });
    EXPECT_EQ(shownTooltipWindow(), nullptr);
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(pumpUntil([&] { return result.isCompleted(); }));
    // The pointer leaves, so that the next case's tooltip is asked anew.
    movePointer(window, window.get_allocated_width() - 2, window.get_allocated_height() - 2);
    pumpUntil([] { return shownTooltipWindow() == nullptr; }, std::chrono::seconds(2));
  }
}

// A part of the page that holds the focus (a drawer over a scrim) takes it
// when it shows, keeps Tab inside it, gives it back when it goes, and lets
// a dialog opened above it take the focus.
TEST_F(Overlays, APartThatHoldsTheFocusKeepsTabInsideAndGivesItBack) {
  auto drawer = std::make_shared<ValueNotifier<bool>>(false);
  open(ValueListenableBuilder<bool>({.valueListenable = drawer, .builder = [&](BuildContext& c, const bool& shown, const ViewPtr&) {
    page = &c;
    ViewPtr part = shown ? Focus({.child = Column({.children = {Button({.label = "drawer one"}),
                                                                 Button({.label = "drawer two"})}}),
                                   .holdsFocus = true})
                          : nullptr;
    return Stack({.children = {Column({.children = {TextInput({.placeholder = "page field"}),
                                                    Button({.label = "page button"})},
                                       .spacing = 8}),
                               part}});
  }}));
  Gtk::Entry* pageField = withText<Gtk::Entry>(window, "page field");
  clickAt(*pageField);
  ASSERT_EQ(window.get_focus(), pageField);

  drawer->setValue(true);
  frame();
  Gtk::Button* one = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (one = withText<Gtk::Button>(window, "drawer one")) && window.get_focus() == one; }))
      << "the focus moves into the part";
  Gtk::Widget* part = one->get_parent();
  while (part && !withText<Gtk::Button>(*part, "drawer two")) part = part->get_parent();
  ASSERT_NE(part, nullptr);
  for (guint key : {GDK_KEY_Tab, GDK_KEY_Tab, GDK_KEY_Tab}) {
    pressKey(window, key);
    EXPECT_TRUE(focusInside(window, *part)) << "Tab stays inside";
  }
  pressKey(window, GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);
  EXPECT_TRUE(focusInside(window, *part));

  // A dialog above it takes the focus, and gives it back to the part.
  auto result = openDialog(*page, "above");
  Gtk::Widget& surface = shownSurface("above OK");
  EXPECT_TRUE(focusInside(window, surface));
  pressKey(window, GDK_KEY_Tab);
  EXPECT_TRUE(focusInside(window, surface)) << "Tab goes round the dialog, not the part";
  clickAt(*withText<Gtk::Button>(window, "above Cancel"));
  ASSERT_TRUE(pumpUntil([&] { return result.isCompleted(); }));
  EXPECT_TRUE(pumpUntil([&] { return focusInside(window, *part); }));

  drawer->setValue(false);
  frame();
  EXPECT_TRUE(pumpUntil([&] { return window.get_focus() == pageField; })) << "the focus is back where it was";
}

// A dialog that fades out takes no more input: a click on what lies under
// its card while it goes reaches the page, as it would once it has gone.
TEST_F(Overlays, AClickOnWhatLiesUnderAFadingDialogReachesThePage) {
  open(Builder({.builder = [this](BuildContext& c) {
    page = &c;
    return Center(Button({.label = "page button", .onPressed = [this] { ++pagePresses; }}));
  }}));
  auto result = openDialog(*page, "going", {}, nullptr, 160);
  shownSurface("going OK");
  clickAt(*withText<Gtk::Button>(window, "going OK"));
  ASSERT_TRUE(pumpUntil([&] { return result.isCompleted(); }));
  if (withText<Gtk::Button>(window, "going OK") == nullptr) GTEST_SKIP() << "the dialog had gone before the click";
  clickAt(window, *withText<Gtk::Button>(window, "page button"));
  EXPECT_EQ(pagePresses, 1);
  EXPECT_EQ(result.get(), std::optional<std::string>("going"));
}

TEST_F(Overlays, EscapeDismissesUnlessTheDialogSaysOtherwise) {
  openPage();
  auto kept = openDialog(*page, "kept", {.dismissible = false});
  shownSurface("kept OK");
  pressKey(window, GDK_KEY_Escape);
  clickAt(window, *withText<Gtk::Button>(window, "page button"));
  pumpTurns(20);
  EXPECT_FALSE(kept.isCompleted());
  EXPECT_EQ(pagePresses, 0);
  clickAt(*withText<Gtk::Button>(window, "kept OK"));
  ASSERT_TRUE(pumpUntil([&] { return kept.isCompleted(); }));
  EXPECT_EQ(kept.get(), std::optional<std::string>("kept"));

  ASSERT_TRUE(gone("kept OK"));
  auto dismissed = openDialog(*page, "dismissed");
  shownSurface("dismissed OK");
  pressKey(window, GDK_KEY_Escape);
  ASSERT_TRUE(pumpUntil([&] { return dismissed.isCompleted(); }));
  EXPECT_EQ(dismissed.get(), std::nullopt);
}

// A dialog that is not dismissible still answers Escape with what its
// Cancel does, unless that Cancel is disabled; a click beside it does
// nothing either way.
TEST_F(Overlays, EscapeDoesWhatTheCancelOfADialogThatIsNotDismissibleDoes) {
  openPage();
  auto canCancel = std::make_shared<ValueNotifier<bool>>(false);
  int cancels = 0;
  auto result = showDialog<std::string>(*page, [&cancels, canCancel](BuildContext& dialog) {
    return ValueListenableBuilder<bool>({.valueListenable = canCancel, .builder = [&](BuildContext&, const bool& can, const ViewPtr&) {
      auto cancel = [&cancels, &dialog] {
        ++cancels;
        closeDialog<std::string>(dialog, "cancelled");
      };
      return Column({.children = {TextInput({.placeholder = "kept field"}),
                                  Button({.label = "kept OK", .onPressed = [&dialog] { closeDialog<std::string>(dialog, "ok"); }}),
                                  DialogCancel({.onCancel = can ? std::function<void()>(cancel) : nullptr,
                                                .child = Button({.label = "kept Cancel", .onPressed = cancel, .enabled = can})})}});
    }});
  }, {.dismissible = false});
  Gtk::Widget& surface = shownSurface("kept OK");
  ASSERT_TRUE(focusInside(window, surface));

  pressKey(window, GDK_KEY_Escape);
  clickAt(window, *withText<Gtk::Button>(window, "page button"));
  pumpTurns(20);
  EXPECT_FALSE(result.isCompleted()) << "neither Escape nor a click beside closes it while its Cancel is disabled";
  EXPECT_EQ(pagePresses, 0);

  canCancel->setValue(true);
  frame();
  clickAt(window, *withText<Gtk::Button>(window, "page button"));
  pumpTurns(20);
  EXPECT_FALSE(result.isCompleted()) << "a click beside it does nothing";
  pressKey(window, GDK_KEY_Escape);
  ASSERT_TRUE(pumpUntil([&] { return result.isCompleted(); }));
  EXPECT_EQ(result.get(), std::optional<std::string>("cancelled"));
  EXPECT_EQ(cancels, 1);
  pressKey(window, GDK_KEY_Escape);
  pumpTurns(10);
  EXPECT_EQ(cancels, 1) << "a closing dialog ignores Escape";
}

// The entry of a part that holds the focus (a drawer) opens a dialog and the
// part closes: when the dialog goes, the focus comes back to what opened
// the part, not nowhere. Whether the part goes at once or while the dialog
// is shown.
TEST_F(Overlays, ADialogWhoseOpenerWentGivesTheFocusToWhatOpenedThePart) {
  auto drawer = std::make_shared<ValueNotifier<bool>>(false);
  BuildContext* pageContext = nullptr;
  std::optional<engine::async::Future<std::optional<std::string>>> result;
  bool later = false;
  for (const bool goesLater : {false, true}) {
    SCOPED_TRACE(goesLater ? "the part goes while the dialog is shown" : "the part goes at once");
    later = goesLater;
    result.reset();
    open(ValueListenableBuilder<bool>({.valueListenable = drawer, .builder = [&](BuildContext& c, const bool& shown, const ViewPtr&) {
      pageContext = &c;
      ViewPtr part = shown ? Focus({.child = Column({.children = {Button({.label = "drawer entry", .onPressed = [&] {
                                                                           result = openDialog(*pageContext, "opened");
                                                                           if (!later) drawer->setValue(false);
                                                                         }})}}),
                                     .holdsFocus = true})
                            : nullptr;
      return Stack({.children = {Column({.children = {TextInput({.placeholder = "page field"}),
                                                      Button({.label = "menu", .onPressed = [&] { drawer->setValue(true); }})},
                                         .spacing = 8}),
                                 part}});
    }}));
    Gtk::Button* menu = withText<Gtk::Button>(window, "menu");
    ASSERT_NE(menu, nullptr);
    menu->grab_focus();
    pressKey(window, GDK_KEY_space);
    Gtk::Button* entry = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (entry = withText<Gtk::Button>(window, "drawer entry")) && window.get_focus() == entry; }));
    pressKey(window, GDK_KEY_space);
    Gtk::Widget& surface = shownSurface("opened OK");
    EXPECT_TRUE(focusInside(window, surface));
    if (later) {
      drawer->setValue(false);
      frame();
      ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Button>(window, "drawer entry") == nullptr; }));
      EXPECT_TRUE(focusInside(window, surface)) << "the dialog keeps the focus";
    }
    ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Button>(window, "drawer entry") == nullptr; }));
    clickAt(*withText<Gtk::Button>(window, "opened Cancel"));
    ASSERT_TRUE(pumpUntil([&] { return result && result->isCompleted(); }));
    EXPECT_TRUE(pumpUntil([&] { return window.get_focus() == withText<Gtk::Button>(window, "menu"); }))
        << "the focus is on " << (window.get_focus() ? G_OBJECT_TYPE_NAME(window.get_focus()->gobj()) : "nothing");
    ASSERT_TRUE(gone("opened OK"));
  }
}

TEST_F(Overlays, ADialogOverADialogBlocksTheLowerOneAndGivesItsFocusBack) {
  openPage();
  BuildContext* lowerContext = nullptr;
  // Tall enough for its buttons to show below the upper dialog.
  auto lower = openDialog(*page, "lower", {}, &lowerContext, 260);
  shownSurface("lower OK");
  Gtk::Entry* lowerField = withText<Gtk::Entry>(window, "lower field");
  ASSERT_EQ(window.get_focus(), lowerField);
  auto* lowerOk = withText<Gtk::Button>(window, "lower OK");

  // The upper dialog is opened from the lower one.
  auto upper = showDialog<std::string>(*lowerContext, [](BuildContext& dialog) {
    return Button({.label = "upper OK", .onPressed = [&dialog] { closeDialog<std::string>(dialog, "upper"); }});
  });
  Gtk::Widget& upperSurface = shownSurface("upper OK");
  EXPECT_TRUE(focusInside(window, upperSurface));
  Rect ok = placeOf(window, *lowerOk), over = placeOf(window, upperSurface);
  ASSERT_TRUE(ok.y > over.y + over.height || ok.y + ok.height < over.y) << "the lower OK button lies beside the upper dialog";

  clickAt(window, *lowerOk);
  ASSERT_TRUE(pumpUntil([&] { return upper.isCompleted(); }));
  EXPECT_EQ(upper.get(), std::nullopt) << "the upper barrier took the click";
  EXPECT_FALSE(lower.isCompleted());
  EXPECT_EQ(window.get_focus(), lowerField);

  ASSERT_TRUE(gone("upper OK"));
  clickAt(window, *lowerOk);
  ASSERT_TRUE(pumpUntil([&] { return lower.isCompleted(); }));
  EXPECT_EQ(lower.get(), std::optional<std::string>("lower"));
}

TEST_F(Overlays, ToastsStackInTheBottomRightCornerAndGoAfterTheirDuration) {
  openPage();
  // Closed through its handle: how long it stays is the test's own choice,
  // not a race with the machine's speed.
  ToastHandle older = showToast(*page, {.message = "older", .duration = std::chrono::milliseconds(0)});
  showToast(*page, {.message = "newer", .duration = std::chrono::milliseconds(0)});
  // Where both are once both have faded and slid in.
  const double width = window.get_width(), height = window.get_height();
  auto placed = [&](const std::string& message) -> std::optional<Rect> {
    auto* label = withText<Gtk::Label>(window, message);
    if (!label || !shownInFull(*label)) return std::nullopt;
    return placeOf(window, *surfaceOf(*label));
  };
  // The surfaces carry a 6 pixel margin for their shadows: the newer one in
  // the corner, the older one above it.
  auto stacked = [&] {
    auto older = placed("older"), newer = placed("newer");
    return older && newer && std::abs(newer->x + newer->width - (width - 16 + 6)) <= 1 &&
           std::abs(older->x + older->width - (width - 16 + 6)) <= 1 &&
           std::abs(newer->y + newer->height - (height - 16 + 6)) <= 1 &&
           std::abs(older->y + older->height - (newer->y + 12 - 8)) <= 1;
  };
  EXPECT_TRUE(pumpUntil(stacked)) << "older at " << (placed("older") ? placed("older")->y : -1) << ", newer at "
                                  << (placed("newer") ? placed("newer")->y : -1);

  // The newer toast stays in the corner when the older goes.
  older.close();
  ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Label>(window, "older") == nullptr; }));
  ASSERT_TRUE(pumpUntil([&] {
    auto newer = placed("newer");
    return newer && std::abs(newer->y + newer->height - (height - 16 + 6)) <= 1;
  }));

  // A toast with a duration goes by itself after it.
  showToast(*page, {.message = "brief", .duration = std::chrono::milliseconds(300)});
  ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Label>(window, "brief") != nullptr; }));
  EXPECT_TRUE(pumpUntil([&] { return withText<Gtk::Label>(window, "brief") == nullptr; }));
  EXPECT_NE(withText<Gtk::Label>(window, "newer"), nullptr) << "a toast without a duration stays";
}

// Toasts stand where their place says: at the top centre at their offset
// below the top edge, or in the middle of the room their margins leave. One
// that closes the others takes the place of every toast showing, but of
// those that stay until their owner closes them.
TEST_F(Overlays, ToastsStandWhereTheirPlaceSaysAndOneThatClosesTheOthersTakesTheirPlace) {
  openPage();
  const double width = window.get_width(), height = window.get_height();
  auto placed = [&](const std::string& message) -> std::optional<Rect> {
    auto* label = withText<Gtk::Label>(window, message);
    if (!label || !shownInFull(*label)) return std::nullopt;
    return placeOf(window, *surfaceOf(*label));
  };
  // The surfaces carry a 6 pixel margin for their shadows on every side.
  auto near = [](double a, double b) { return std::abs(a - b) <= 1; };
  const std::chrono::milliseconds untilClosed{0};
  showToast(*page, {.message = "at the top",
                    .duration = untilClosed,
                    .place = {.position = ToastPosition::topCenter, .offset = 75},
                    .entrance = ToastEntrance::none});
  showToast(*page, {.message = "beside the drawer",
                    .duration = untilClosed,
                    .place = {.position = ToastPosition::center, .margin = {.left = 200, .bottom = 250}},
                    .entrance = ToastEntrance::none,
                    .lasting = true,
                    .passPointer = true});
  EXPECT_TRUE(pumpUntil([&] {
    auto top = placed("at the top"), beside = placed("beside the drawer");
    return top && beside && near(top->x + top->width / 2, width / 2) && near(top->y + 6, 75) &&
           near(beside->x + beside->width / 2, 200 + (width - 200) / 2) &&
           near(beside->y + beside->height / 2, (height - 250) / 2);
  })) << "the top one at " << (placed("at the top") ? placed("at the top")->y : -1);

  showToast(*page, {.message = "in the middle",
                    .duration = untilClosed,
                    .place = {.position = ToastPosition::center},
                    .entrance = ToastEntrance::rise,
                    .closeOthers = true});
  EXPECT_TRUE(pumpUntil([&] { return withText<Gtk::Label>(window, "at the top") == nullptr; }));
  EXPECT_TRUE(pumpUntil([&] {
    auto middle = placed("in the middle");
    return middle && near(middle->x + middle->width / 2, width / 2);
  }));
  EXPECT_NE(placed("beside the drawer"), std::nullopt) << "a lasting toast stays";
}

// A field near the top or the bottom of the page, with a floater of
// suggestions under it.
class FloaterScreen final : public StatefulView {
 public:
  FloaterScreen(double above, int* dismissals) : above(above), dismissals(dismissals) {}
  std::unique_ptr<StateBase> createState() const override;
  double above;
  int* dismissals;
};
class FloaterScreenState final : public State<FloaterScreen> {
 public:
  ViewPtr build(BuildContext&) override {
    return Column({.children = {SizedBox({.height = view().above}),
                                Row({.children = {SizedBox({.width = 40}),
                                                  Floater({.anchor = TextInput({.placeholder = "search", .widthChars = 20}),
                                                           .content = Column({.children = {Text("first suggestion"), Text("second suggestion")}}),
                                                           .open = open,
                                                           .onDismiss = [this] {
                                                             ++*view().dismissals;
                                                             setState([this] { open = false; });
                                                           }}),
                                                  Button({.label = "elsewhere"})},
                                     .spacing = 40})}});
  }
  bool open = true;
};
std::unique_ptr<StateBase> FloaterScreen::createState() const { return std::make_unique<FloaterScreenState>(); }

TEST_F(Overlays, AFloaterSitsBesideItsFieldStaysInsideFollowsItAndLeavesTheFocusThere) {
  int dismissals = 0;
  open(std::make_shared<FloaterScreen>(10, &dismissals));
  Gtk::Entry* field = withText<Gtk::Entry>(window, "search");
  clickAt(*field);
  Gtk::Label* suggestion = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    suggestion = withText<Gtk::Label>(window, "first suggestion");
    return suggestion && suggestion->get_mapped();
  }));
  pumpPending();
  auto floaterPlace = [&] {
    Rect r = placeOf(window, *surfaceOf(*suggestion));
    return Rect{r.x + 6, r.y + 6, r.width - 12, r.height - 12};
  };
  // Below the field, lined up with its start (once the field has been laid
  // out), and the field keeps the focus.
  Rect f = placeOf(window, *field);
  ASSERT_TRUE(pumpUntil([&] { return std::abs(floaterPlace().y - (f.y + f.height + 2)) < 1; }));
  EXPECT_NEAR(floaterPlace().x, f.x, 1);
  EXPECT_EQ(window.get_focus(), field);

  // The field moves down when the page is rebuilt: the floater follows it.
  host.setView(std::make_shared<FloaterScreen>(120, &dismissals));
  ASSERT_TRUE(pumpUntil([&] { return std::abs(floaterPlace().y - (placeOf(window, *field).y + f.height + 2)) < 1; }));
  // Near the bottom it flips above the field.
  host.setView(std::make_shared<FloaterScreen>(window.get_height() - f.height - 10, &dismissals));
  ASSERT_TRUE(pumpUntil([&] {
    Rect now = floaterPlace();
    return std::abs(now.y + now.height + 2 - placeOf(window, *field).y) < 1;
  }));
  // A larger window: still beside the field.
  window.resize(900, 700);
  ASSERT_TRUE(pumpUntil([&] { return window.get_height() == 700; }));
  ASSERT_TRUE(pumpUntil([&] { return std::abs(floaterPlace().y - (placeOf(window, *field).y + f.height + 2)) < 1; }));
  EXPECT_EQ(window.get_focus(), field);
  EXPECT_EQ(dismissals, 0);

  // A click on the floater or the field keeps it; one elsewhere dismisses it.
  clickAt(window, *suggestion);
  clickAt(window, *field);
  EXPECT_EQ(dismissals, 0);
  clickAt(window, *withText<Gtk::Button>(window, "elsewhere"));
  EXPECT_EQ(dismissals, 1);
  ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Label>(window, "first suggestion") == nullptr; }));
}

// A field with rows tied below it: 5 px down, as wide as the field and at
// most down to the window's bottom.
class TiedFloaterScreen final : public StatelessView {
 public:
  TiedFloaterScreen(double above, int rows) : above(above), rows(rows) {}
  ViewPtr build(BuildContext&) const override {
    std::vector<ViewPtr> lines;
    for (int i = 0; i < rows; ++i) lines.push_back(Text("row " + std::to_string(i)));
    return Column({.children = {SizedBox({.height = above}),
                                Row({.children = {SizedBox({.width = 40}),
                                                  Floater({.anchor = TextInput({.placeholder = "tied", .widthChars = 30}),
                                                           .content = rows == 0 ? Empty()
                                                                                : ScrollView({.child = Column({.children = lines}), .shrinkWrap = true}),
                                                           .open = true,
                                                           .area = [](const Rect& field, Size overlay) {
                                                             const double top = field.y + field.height + 5;
                                                             return Rect{field.x, top, field.width, std::max(0.0, overlay.height - top)};
                                                           }})}})}});
  }
  double above;
  int rows;
};

TEST_F(Overlays, AFloaterTiedToItsFieldTakesItsWidthAndAtMostTheRoomBelowAndNeverFlips) {
  open(std::make_shared<TiedFloaterScreen>(10, 3));
  Gtk::Entry* field = withText<Gtk::Entry>(window, "tied");
  auto tied = [&] {
    Gtk::Label* row = withText<Gtk::Label>(window, "row 0");
    Rect r = row ? placeOf(window, *surfaceOf(*row)) : Rect{};
    return Rect{r.x + 6, r.y + 6, r.width - 12, r.height - 12};
  };
  auto shown = [&] {
    Rect r = tied();
    return r.x >= 0 && r.x < window.get_width() && r.height > 0;
  };
  ASSERT_TRUE(pumpUntil(shown));
  Rect f = placeOf(window, *field);
  ASSERT_TRUE(pumpUntil([&] { return std::abs(tied().y - (f.y + f.height + 5)) < 1; }));
  EXPECT_NEAR(tied().x, f.x, 1);
  EXPECT_NEAR(tied().width, f.width, 1);
  const double threeRows = tied().height;
  EXPECT_LT(threeRows, 200) << "as tall as its rows";

  // Many rows near the bottom: below the field all the same, cut to the room.
  const double above = window.get_height() - f.height - 80;
  host.setView(std::make_shared<TiedFloaterScreen>(above, 40));
  ASSERT_TRUE(pumpUntil([&] {
    return std::abs(placeOf(window, *field).y - above) < 1 && std::abs(tied().y - (above + f.height + 5)) < 1 &&
           std::abs(tied().y + tied().height - window.get_height()) < 1;
  })) << tied().y << " + " << tied().height;

  // No room left below the field, and no rows: nothing shows.
  host.setView(std::make_shared<TiedFloaterScreen>(window.get_height() - f.height - 2, 3));
  ASSERT_TRUE(pumpUntil([&] { return !shown(); }));
  host.setView(std::make_shared<TiedFloaterScreen>(10, 0));
  ASSERT_TRUE(pumpUntil([&] { return std::abs(placeOf(window, *field).y - 10) < 1; }));
  frame();
  for (auto* overlay : find<Gtk::Overlay>(window)) {
    for (auto* child : overlay->get_children()) {
      if (child == overlay->get_child()) continue;
      EXPECT_GE(placeOf(window, *child).x, window.get_width()) << "no empty card";
    }
  }
}

// The visible GTK menu, if any.
Gtk::Menu* openMenu() {
  for (auto* top : Gtk::Window::list_toplevels()) {
    if (!top->get_mapped()) continue;
    for (auto* menu : find<Gtk::Menu>(*top)) {
      if (menu->get_mapped()) return menu;
    }
  }
  return nullptr;
}

std::vector<std::string> menuLines(Gtk::Menu& menu) {
  std::vector<std::string> out;
  for (Gtk::Widget* child : menu.get_children()) {
    if (dynamic_cast<Gtk::SeparatorMenuItem*>(child)) {
      out.push_back("--");
      continue;
    }
    std::string line;
    for (auto* label : find<Gtk::Label>(*child)) line += (line.empty() ? "" : " | ") + std::string(label->get_text());
    if (!child->get_sensitive()) line += " (off)";
    if (static_cast<Gtk::MenuItem*>(child)->get_submenu()) line += " >";
    out.push_back(line);
  }
  return out;
}

TEST_F(Overlays, MenusAreTheDesktopsOwnAndWorkFromTheKeyboard) {
  openPage();
  std::vector<MenuItem> items{{.id = "copy", .label = "Copy", .iconName = "edit-copy", .shortcut = "Ctrl+C"},
                              {.id = "paste", .label = "Paste", .enabled = false},
                              {.separator = true},
                              {.id = "more", .label = "More", .submenu = {{.id = "deep", .label = "Deep"}}}};
  auto* pageButton = withText<Gtk::Button>(window, "page button");
  Rect anchor = placeOf(window, *pageButton);
  auto chosen = showMenu(*page, {.items = items, .anchor = anchor});
  Gtk::Menu* menu = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (menu = openMenu()) != nullptr; }));
  EXPECT_EQ(menuLines(*menu), (std::vector<std::string>{"Copy | Ctrl+C", "Paste (off)", "--", "More >"}));
  // Under its anchor.
  int x = 0, y = 0, wx = 0, wy = 0;
  menu->get_toplevel()->get_window()->get_origin(x, y);
  window.get_window()->get_origin(wx, wy);
  EXPECT_NEAR(x - wx, anchor.x, 2);
  EXPECT_NEAR(y - wy, anchor.y + anchor.height, 2);

  pressKey(*menu, GDK_KEY_Down);
  pressKey(*menu, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return chosen.isCompleted(); }));
  EXPECT_EQ(chosen.get(), std::optional<std::string>("copy"));
  ASSERT_TRUE(pumpUntil([] { return openMenu() == nullptr; }));

  auto submenu = showMenu(*page, {.items = items});
  ASSERT_TRUE(pumpUntil([&] { return (menu = openMenu()) != nullptr; }));
  // The pointer opens the sub-menu and chooses in it.
  auto* more = static_cast<Gtk::MenuItem*>(menu->get_children().back());
  Gtk::Widget* deep = more->get_submenu()->get_children().at(0);
  {
    // GTK's menu item drops the timer data of the sub-menu it opens on a click.
    tavrix::testing::LibraryLeaksIgnored gtkSubmenuPopup;
    clickAt(*more);
    ASSERT_TRUE(pumpUntil([&] { return deep->get_mapped() && deep->get_allocated_width() > 1; }));
  }
  clickAt(*deep);
  ASSERT_TRUE(pumpUntil([&] { return submenu.isCompleted(); }));
  EXPECT_EQ(submenu.get(), std::optional<std::string>("deep"));

  auto escaped = showMenu(*page, {.items = items});
  ASSERT_TRUE(pumpUntil([&] { return (menu = openMenu()) != nullptr; }));
  pressKey(*menu, GDK_KEY_Escape);
  ASSERT_TRUE(pumpUntil([&] { return escaped.isCompleted(); }));
  EXPECT_EQ(escaped.get(), std::nullopt);
}

// Opens a menu as soon as it is built, before its window is on screen.
class EarlyMenu final : public StatefulView {
 public:
  explicit EarlyMenu(engine::async::Future<std::optional<std::string>>* chosen) : chosen(chosen) {}
  std::unique_ptr<StateBase> createState() const override;
  engine::async::Future<std::optional<std::string>>* chosen;
};
class EarlyMenuState final : public State<EarlyMenu> {
 public:
  void initState() override { *view().chosen = showMenu(context(), {.items = {{.id = "early", .label = "Early"}}}); }
  ViewPtr build(BuildContext&) override { return Text("page"); }
};
std::unique_ptr<StateBase> EarlyMenu::createState() const { return std::make_unique<EarlyMenuState>(); }

TEST_F(Overlays, AMenuAskedForBeforeTheWindowShowsOpensOnceItDoes) {
  engine::async::Future<std::optional<std::string>> chosen;
  open(std::make_shared<EarlyMenu>(&chosen));
  Gtk::Menu* menu = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (menu = openMenu()) != nullptr; }));
  EXPECT_FALSE(chosen.isCompleted());
  pressKey(*menu, GDK_KEY_Down);
  pressKey(*menu, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return chosen.isCompleted(); }));
  EXPECT_EQ(chosen.get(), std::optional<std::string>("early"));
}

TEST_F(Overlays, AContextMenuOpensAtThePointerOnASecondaryClickAndFromTheKeyboard) {
  std::vector<std::string> chosen;
  open(Column({.children = {SizedBox({.height = 100}),
                            ContextMenu({.child = Padding({.padding = EdgeInsets::all(20), .child = Button({.label = "target"})}),
                                         .items = {{.id = "open", .label = "Open"}},
                                         .onSelected = [&chosen](const std::string& id) { chosen.push_back(id); }})}}));
  auto* target = withText<Gtk::Button>(window, "target");
  clickAt(window, *target, 3, std::pair{7, 5});
  Gtk::Menu* menu = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (menu = openMenu()) != nullptr; }));
  int x = 0, y = 0, wx = 0, wy = 0;
  menu->get_toplevel()->get_window()->get_origin(x, y);
  window.get_window()->get_origin(wx, wy);
  Rect t = placeOf(window, *target);
  EXPECT_NEAR(x - wx, t.x + 7, 2);
  EXPECT_NEAR(y - wy, t.y + 5, 2);
  pressKey(*menu, GDK_KEY_Down);
  pressKey(*menu, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return chosen.size() == 1; }));

  clickAt(*target);
  pressKey(window, GDK_KEY_F10, GDK_SHIFT_MASK);
  ASSERT_TRUE(pumpUntil([&] { return (menu = openMenu()) != nullptr; }));
  pressKey(*menu, GDK_KEY_Escape);
  ASSERT_TRUE(pumpUntil([] { return openMenu() == nullptr; }));
  pressKey(window, GDK_KEY_Menu);
  ASSERT_TRUE(pumpUntil([&] { return (menu = openMenu()) != nullptr; }));
  pressKey(*menu, GDK_KEY_Down);
  pressKey(*menu, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return chosen.size() == 2; }));
  EXPECT_EQ(chosen, (std::vector<std::string>{"open", "open"}));
}

}  // namespace
}  // namespace engine::view::gtk
