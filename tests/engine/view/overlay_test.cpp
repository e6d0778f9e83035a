/*
 * Drives dialogs, toasts, floaters and menus through an OverlayHost on a simulated clock and reads
 * back the entries and texts shown. A test first shows a page, which yields the context that the
 * show functions need, then lets frames run with settle or advance before it looks at the result.
 * User input is simulated by calling the callbacks stored in the params of the views shown.
 * Results arrive through futures, which end without a value when nothing was chosen or the host
 * goes away.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/view/floater.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/menus.h"
#include "engine/view/overlay.h"
#include "tests/engine/view/loop_tree.h"

namespace engine::view {
namespace {

using std::chrono::milliseconds;
using testing::LoopTree;

// Fading in or out takes this long; a little more lets the last frame run.
constexpr milliseconds kFaded{200};

// Fixture for tests that need an overlay. Call showPage before open or a show function: until its
// builder has run, page is null.
class OverlayTest : public LoopTree {
 protected:
  // Shows an overlay host over a page whose context the test keeps.
  void showPage(ViewPtr body = Text("page")) {
    // The builder sits below the OverlayHost, so a look-up from its context reaches the overlay.
    // The pointer is refreshed on each build and is of use only while this page is mounted.
    show(OverlayHost({.child = Builder({.builder = [this, body](BuildContext& c) {
                        page = &c;
                        return body;
                      }})}));
  }
  // Opens a dialog showing text; its context goes to *into.
  engine::async::Future<std::optional<std::string>> open(const std::string& text, BuildContext** into,
                                                         DialogOptions options = {}) {
    // The builder runs after this function has returned, so it holds its own copy of text and of
    // the pointer. *into is filled when the dialog is built, hence the settle or advance before
    // tests use it.
    return showDialog<std::string>(*page, [text, into](BuildContext& c) {
      *into = &c;
      return Text(text);
    }, options);
  }
  std::vector<const OverlayEntryView*> entries() { return shown<OverlayEntryView>(); }
  // Every entry that is a dialog (has a barrier), bottom to top.
  std::vector<const OverlayEntryView*> dialogs() {
    std::vector<const OverlayEntryView*> out;
    for (auto* e : entries()) {
      // Toasts carry no barrier, so this leaves them out.
      if (e->params.barrier) out.push_back(e);
    }
    return out;
  }

  BuildContext* page = nullptr;
};

// Follows one dialog through its life: built at opacity 0, fully shown after the fade, completed
// on closing, and removed only after it has faded out again.
TEST_F(OverlayTest, ADialogFadesInOverABarrierAndCompletesWithTheValueItClosesWith) {
  showPage();
  BuildContext* dialog = nullptr;
  auto result = open("Your name?", &dialog);
  settle();
  ASSERT_EQ(dialogs().size(), 1u);
  const auto& entry = dialogs()[0]->params;
  EXPECT_EQ(entry.barrier, Color::rgb(0x000000, 0.5));
  EXPECT_TRUE(entry.modal);
  EXPECT_EQ(entry.placement, OverlayEntryPlacement::center);
  // settle alone leaves the fade at its start; the opacity moves once advance moves the clock.
  EXPECT_DOUBLE_EQ(entry.opacity, 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"page", "Your name?"}));

  advance(kFaded);
  EXPECT_DOUBLE_EQ(dialogs()[0]->params.opacity, 1);
  EXPECT_DOUBLE_EQ(dialogs()[0]->params.offsetY, 0);

  closeDialog<std::string>(*dialog, "Ada");
  // A second close (a double click on the button) changes nothing.
  closeDialog<std::string>(*dialog, "Grace");
  settle();
  // The future completes at the close, not at the end of the fade: the entry is still in the tree
  // at this point.
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.get(), std::optional<std::string>("Ada"));
  // It no longer takes input while it fades out, then it goes.
  ASSERT_EQ(dialogs().size(), 1u);
  // Dropping modal and the escape handler at once gives input back to the page and keeps a fading
  // dialog from being closed again.
  EXPECT_FALSE(dialogs()[0]->params.modal);
  EXPECT_FALSE(dialogs()[0]->params.onEscape);
  advance(kFaded);
  EXPECT_TRUE(dialogs().empty());
  EXPECT_EQ(texts(), (std::vector<std::string>{"page"}));
}

// dismissible governs only what the user can do: with it off, escape and the barrier have no
// effect, while dismissDialog called from code still closes the dialog.
TEST_F(OverlayTest, EscapeTheBarrierAndDismissDialogCloseWithoutAValueWhenAllowed) {
  struct Case {
    const char* how;
    bool dismissible;
    bool closes;
  } cases[] = {{"escape", true, true},         {"barrier", true, true},         {"dismissDialog", true, true},
               {"escape", false, false},       {"barrier", false, false},       {"dismissDialog", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.dismissible ? " dismissible" : " not dismissible"));
    showPage();
    BuildContext* dialog = nullptr;
    auto result = open("Sure?", &dialog, {.dismissible = c.dismissible});
    advance(kFaded);
    const auto& p = dialogs().at(0)->params;
    std::string how = c.how;
    if (how == "escape") {
      // A dialog that is not dismissible may leave the handler empty, and calling an empty
      // std::function throws.
      if (p.onEscape) p.onEscape();
    } else if (how == "barrier") {
      if (p.onBarrierTap) p.onBarrierTap();
    } else {
      dismissDialog(*dialog);
    }
    advance(kFaded);
    EXPECT_EQ(result.isCompleted(), c.closes);
    if (c.closes) {
      EXPECT_EQ(result.get(), std::nullopt);
    }
    EXPECT_EQ(dialogs().size(), c.closes ? 0u : 1u);
    // Removes the host along with a dialog that stayed open, so the next case starts with no
    // entries.
    show(Text("reset"));
  }
}

TEST_F(OverlayTest, DialogsStackAndTheUpperOneClosesFirst) {
  showPage();
  BuildContext* lower = nullptr;
  BuildContext* upper = nullptr;
  auto first = open("first", &lower);
  settle();
  // The second dialog is opened from inside the first one.
  auto second = showDialog<int>(*lower, [&upper](BuildContext& c) {
    upper = &c;
    return Text("second");
  });
  advance(kFaded);
  ASSERT_EQ(dialogs().size(), 2u);
  EXPECT_TRUE(dialogs()[0]->params.modal);
  EXPECT_TRUE(dialogs()[1]->params.modal);
  EXPECT_EQ(texts(), (std::vector<std::string>{"page", "first", "second"}));

  // The context decides which dialog closes: the value 7 goes to the upper one, whose type is int,
  // and the string dialog below stays pending and modal.
  closeDialog(*upper, 7);
  advance(kFaded);
  EXPECT_EQ(second.get(), std::optional<int>(7));
  EXPECT_FALSE(first.isCompleted());
  EXPECT_EQ(texts(), (std::vector<std::string>{"page", "first"}));
  EXPECT_TRUE(dialogs().at(0)->params.modal);
}

TEST_F(OverlayTest, MisusesFailLoudly) {
  showPage();
  BuildContext* dialog = nullptr;
  open("typed", &dialog);
  settle();
  // The value's type must match the one the dialog was opened with: an int for a string dialog
  // throws instead of being converted or dropped.
  EXPECT_THROW(closeDialog(*dialog, 42), std::logic_error);
  EXPECT_THROW(closeDialog<std::string>(*page, "not in a dialog"), std::logic_error);

  // Replaces the whole tree, so page has to be set again; the old context went with the old tree.
  LoopTree::show(Builder({.builder = [this](BuildContext& c) {
    page = &c;
    return Text("no overlay");
  }}));
  // The two look-ups differ in how they report a missing overlay: of throws, maybeOf returns null
  // for callers that can do without one.
  EXPECT_THROW(Overlay::of(*page), std::logic_error);
  EXPECT_EQ(Overlay::maybeOf(*page), nullptr);
}

// Code waiting on a dialog or menu must not wait for ever, so removing the host completes both
// futures with nullopt.
TEST_F(OverlayTest, WhenTheHostGoesOpenDialogsAndMenusEndWithoutAValue) {
  showPage();
  BuildContext* dialog = nullptr;
  auto result = open("open", &dialog);
  auto menu = showMenu(*page, {.items = {{.id = "a", .label = "A"}}});
  settle();
  show(Text("another screen"));
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.get(), std::nullopt);
  ASSERT_TRUE(menu.isCompleted());
  EXPECT_EQ(menu.get(), std::nullopt);
}

// Covers the three ways a toast ends: its timer, its handle and its button.
TEST_F(OverlayTest, ToastsStackAndCloseAfterTheirDurationOrByHand) {
  showPage();
  auto saved = showToast(*page, {.message = "Saved", .duration = milliseconds(1000)});
  // A duration of zero means no timer.
  auto sent = showToast(*page, {.content = Text("Sent"), .duration = milliseconds(0)});
  settle();
  auto toasts = entries();
  ASSERT_EQ(toasts.size(), 2u);
  for (auto* t : toasts) {
    EXPECT_EQ(t->params.placement, OverlayEntryPlacement::toast);
    EXPECT_FALSE(t->params.modal);
    EXPECT_FALSE(t->params.barrier);
  }
  EXPECT_EQ(texts(), (std::vector<std::string>{"page", "Saved", "Sent"}));
  // A message toast has a button that closes it.
  EXPECT_EQ(shown<ButtonView>().size(), 1u);
  EXPECT_TRUE(saved.isOpen());

  advance(milliseconds(1000));
  // isOpen turns false when the time is up, although the toast is still fading out and needs
  // another kFaded to leave the tree.
  EXPECT_FALSE(saved.isOpen());
  advance(kFaded);
  EXPECT_EQ(texts(), (std::vector<std::string>{"page", "Sent"}));

  // Without a duration it stays until closed.
  advance(milliseconds(60000));
  EXPECT_TRUE(sent.isOpen());
  sent.close();
  advance(kFaded);
  EXPECT_EQ(texts(), (std::vector<std::string>{"page"}));
  EXPECT_FALSE(sent.isOpen());

  auto third = showToast(*page, {.message = "Third", .duration = milliseconds(0)});
  settle();
  // The button of the one toast left stands in for a click by the user.
  only<ButtonView>().params.onPressed();
  advance(kFaded);
  EXPECT_EQ(texts(), (std::vector<std::string>{"page"}));
  // Neither the expired toast nor those closed by hand may leave a timer behind.
  EXPECT_EQ(scheduler.pendingTimers(), 0u);
}

TEST_F(OverlayTest, AToastStandsWhereItsPlaceSaysComesInAsItsEntranceSaysAndCanCloseTheOthers) {
  showPage();
  const ToastPlace top{.position = ToastPosition::topCenter, .offset = 75};
  auto first = showToast(*page, {.message = "First", .duration = milliseconds(0)});
  auto rising = showToast(*page, {.content = Text("Rising"),
                                  .duration = milliseconds(0),
                                  .place = top,
                                  .entrance = ToastEntrance::rise,
                                  .plain = true,
                                  .passPointer = true});
  // Just one short step, so that the entrance is caught near its beginning.
  advance(milliseconds(16));
  auto toasts = entries();
  ASSERT_EQ(toasts.size(), 2u);
  // A toast that names no place gets the default one.
  EXPECT_EQ(toasts[0]->params.toastPlace, ToastPlace{});
  EXPECT_FALSE(toasts[0]->params.plain);
  EXPECT_EQ(toasts[1]->params.toastPlace, top);
  EXPECT_TRUE(toasts[1]->params.plain);
  EXPECT_TRUE(toasts[1]->params.passPointer);
  // Rising: from 20 % and 20 below its place, over 250 ms.
  EXPECT_GE(toasts[1]->params.opacity, 0.2);
  EXPECT_LT(toasts[1]->params.opacity, 0.5);
  EXPECT_GT(toasts[1]->params.offsetY, 15);
  // With the 16 ms before, 276 ms have passed, more than the 250 of the entrance.
  advance(milliseconds(260));
  EXPECT_EQ(entries()[1]->params.opacity, 1);
  EXPECT_EQ(entries()[1]->params.offsetY, 0);

  // A toast can move while it shows.
  const ToastPlace middle{.position = ToastPosition::center, .margin = {200, 0, 0, 250}};
  rising.setPlace(middle);
  settle();
  EXPECT_EQ(entries()[1]->params.toastPlace, middle);

  // Shown at once, taking the place of every other toast at once.
  auto alone = showToast(*page, {.content = Text("Alone"),
                                 .duration = milliseconds(0),
                                 .entrance = ToastEntrance::none,
                                 .closeOthers = true});
  // Far less than a fade, so the earlier toasts must have gone without one, and the new one must
  // start at full opacity.
  advance(milliseconds(16));
  EXPECT_EQ(texts(), (std::vector<std::string>{"page", "Alone"}));
  EXPECT_EQ(only<OverlayEntryView>().params.opacity, 1);
  EXPECT_EQ(only<OverlayEntryView>().params.offsetY, 0);
  EXPECT_FALSE(first.isOpen());
  EXPECT_FALSE(rising.isOpen());
  EXPECT_TRUE(alone.isOpen());
  // The handles of the toasts gone do nothing.
  rising.setPlace(top);
  first.close();
  alone.close();
  advance(kFaded);
  EXPECT_EQ(texts(), (std::vector<std::string>{"page"}));
}

// A page with a field under which a floater opens while the owner says so.
class FloaterPage final : public StatefulView {
 public:
  // The log belongs to the test and must outlive the page, since the state writes to it through
  // this pointer.
  explicit FloaterPage(std::vector<std::string>* log) : log(log) {}
  std::unique_ptr<StateBase> createState() const override;
  std::vector<std::string>* log;
};
// The owner's side of a floater: whether it is open lives here, not in the Floater. The test
// changes the fields through setState, so that each change leads to a rebuild.
class FloaterPageState final : public State<FloaterPage> {
 public:
  ViewPtr build(BuildContext&) override {
    // Leaves the Floater out of the tree altogether, which is a different case from keeping it
    // with open set to false.
    if (!withFloater) return Text("no field");
    return Floater({.anchor = TextInput({.placeholder = "Search"}),
                    .content = Text("suggestion " + std::to_string(version)),
                    .open = open,
                    .placement = {.side = FloaterSide::above, .align = FloaterAlign::end},
                    .onDismiss = [this] {
                      view().log->push_back("dismiss");
                      // The floater only reports the dismissal. It closes because this sets open
                      // to false and the rebuild passes that on.
                      setState([this] { open = false; });
                    }});
  }
  bool withFloater = true;
  bool open = false;
  int version = 1;
};
std::unique_ptr<StateBase> FloaterPage::createState() const { return std::make_unique<FloaterPageState>(); }

TEST_F(OverlayTest, AFloaterSitsBesideItsAnchorFollowsItsContentAndGoesWithIt) {
  std::vector<std::string> log;
  show(OverlayHost({.child = std::make_shared<FloaterPage>(&log)}));
  auto& state = stateOf<FloaterPageState>();
  EXPECT_TRUE(entries().empty());

  state.setState([&] { state.open = true; });
  settle();
  const auto& entry = only<OverlayEntryView>().params;
  EXPECT_EQ(entry.placement, OverlayEntryPlacement::floater);
  EXPECT_EQ(entry.floater, (FloaterPlacement{.side = FloaterSide::above, .align = FloaterAlign::end}));
  EXPECT_FALSE(entry.modal);
  EXPECT_EQ(texts(), (std::vector<std::string>{"suggestion 1"}));
  // The anchor is where the field was laid out.
  const_cast<RecordingNode*>(backend.host().findAll<TextInputView>().at(0))->setBounds(Rect{10, 20, 200, 30});
  // anchor is a function that is asked when needed, so it sees bounds that were set after the
  // floater opened.
  EXPECT_EQ(entry.anchor(), (Rect{10, 20, 200, 30}));

  // A change of content reaches the floater that is already open, without closing and reopening
  // it.
  state.setState([&] { state.version = 2; });
  settle();
  EXPECT_EQ(texts(), (std::vector<std::string>{"suggestion 2"}));

  // A click outside asks the owner to close it.
  only<OverlayEntryView>().params.onOutsideClick();
  settle();
  EXPECT_EQ(log, std::vector<std::string>{"dismiss"});
  EXPECT_TRUE(entries().empty());

  // It goes when its view goes, and its anchor is then unknown.
  state.setState([&] { state.open = true; });
  settle();
  // Copies, because the entry and its params are gone by the time both are called.
  auto anchor = only<OverlayEntryView>().params.anchor;
  auto outside = only<OverlayEntryView>().params.onOutsideClick;
  state.setState([&] { state.withFloater = false; });
  settle();
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(anchor(), std::nullopt);
  // A late click must not reach the state of a page without a floater: the log still holds the
  // single entry from before.
  outside();
  EXPECT_EQ(log, std::vector<std::string>{"dismiss"});
}

TEST_F(OverlayTest, AFloaterLiesOverTheLayerOfItsAnchorAndUnderTheDialogsAboveIt) {
  // A field whose floater opens when asked.
  auto field = [](const std::string& name, std::shared_ptr<ValueNotifier<bool>> open) {
    // Each field listens to its own notifier, so setValue opens its floater without rebuilding the
    // page or the dialog around it.
    return ValueListenableBuilder<bool>({.valueListenable = open, .builder = [name](BuildContext&, const bool& o, const ViewPtr&) {
                                           return Floater({.anchor = Text(name), .content = Text(name + " floater"), .open = o});
                                         }});
  };
  auto inPage = std::make_shared<ValueNotifier<bool>>(false);
  auto inLower = std::make_shared<ValueNotifier<bool>>(false);
  showPage(field("page field", inPage));
  BuildContext* lower = nullptr;
  showDialog<int>(*page, [&](BuildContext& c) {
    lower = &c;
    return field("lower field", inLower);
  });
  settle();
  showDialog<int>(*lower, [](BuildContext&) { return Text("upper"); });
  settle();
  // Opened after both dialogs, each floater lies right above its own layer.
  inLower->setValue(true);
  inPage->setValue(true);
  settle();
  // From bottom to top: the page's floater stays under the lower dialog, and the lower dialog's
  // floater stays under the upper one.
  EXPECT_EQ(texts(), (std::vector<std::string>{"page field", "page field floater", "lower field", "lower field floater", "upper"}));
}

TEST_F(OverlayTest, AMenuCompletesWithTheChosenItemAndANewMenuClosesTheOpenOne) {
  showPage();
  MenuItem copy{.id = "copy", .label = "Copy", .iconName = "edit-copy", .shortcut = "Ctrl+C"};
  auto first = showMenu(*page, {.items = {copy}, .anchor = Rect{5, 6, 70, 20}});
  settle();
  const auto& menu = only<PopupMenuView>().params;
  EXPECT_EQ(menu.anchor, (Rect{5, 6, 70, 20}));
  ASSERT_EQ(menu.items.size(), 1u);
  EXPECT_EQ(menu.items[0].shortcut, "Ctrl+C");

  // One menu at a time: opening this one ends the first with nullopt, as if nothing had been
  // chosen.
  auto second = showMenu(*page, {.items = {copy, {.separator = true}, {.id = "more", .label = "More", .submenu = {copy}}}});
  settle();
  ASSERT_TRUE(first.isCompleted());
  EXPECT_EQ(first.get(), std::nullopt);
  // No anchor was given, and none is made up or taken over from the menu before.
  EXPECT_EQ(only<PopupMenuView>().params.anchor, std::nullopt);
  // Reports the chosen id as the backend would. This completes the future and takes the menu out
  // of the tree.
  only<PopupMenuView>().params.onClosed("copy");
  settle();
  EXPECT_EQ(second.get(), std::optional<std::string>("copy"));
  EXPECT_TRUE(shown<PopupMenuView>().empty());
}

TEST_F(OverlayTest, AContextMenuOpensOnASecondaryClickOrTheMenuKeysAndReportsTheChoice) {
  std::vector<std::string> chosen;
  // Builds the same host with or without the context menu, so that the end of the test can remove
  // the menu's view and keep the host.
  auto screen = [&](bool withMenu) {
    return OverlayHost({.child = withMenu ? ContextMenu({.child = Text("row"),
                                                         .items = {{.id = "open", .label = "Open"}},
                                                         .onSelected = [&](const std::string& id) { chosen.push_back(id); }})
                                          : Text("plain")});
  };
  show(screen(true));
  // The menu keys have no pointer position, so they use the middle of these bounds: 0 + 300 / 2 =
  // 150 and 100 + 40 / 2 = 120, as a rectangle without size.
  const_cast<RecordingNode*>(backend.host().findAll<GestureView>().at(0))->setBounds(Rect{0, 100, 300, 40});
  struct Case {
    const char* what;
    std::function<void()> act;
    std::optional<Rect> anchor;
  } cases[] = {
      {"secondary click: at the pointer", [&] { only<GestureView>().params.onSecondaryTap({10, 10, 3}); }, std::nullopt},
      {"Menu key: in the middle", [&] { EXPECT_TRUE(only<FocusView>().params.onKey({.name = "Menu"})); }, Rect{150, 120, 0, 0}},
      {"Shift+F10", [&] { EXPECT_TRUE(only<FocusView>().params.onKey({.name = "F10", .shift = true})); }, Rect{150, 120, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    settle();
    EXPECT_EQ(only<PopupMenuView>().params.anchor, c.anchor);
    only<PopupMenuView>().params.onClosed("open");
    settle();
  }
  EXPECT_EQ(chosen, (std::vector<std::string>{"open", "open", "open"}));
  // F10 without Shift is not a menu key, so it is left for others to handle.
  EXPECT_FALSE(only<FocusView>().params.onKey({.name = "F10"}));

  // A choice made after the view went is dropped.
  only<GestureView>().params.onSecondaryTap({1, 1, 3});
  settle();
  // Copied out before the screen changes, as the view that holds it is about to go.
  auto onClosed = only<PopupMenuView>().params.onClosed;
  show(screen(false));
  // The choice arrives after the context menu has left the tree, so onSelected must not run and
  // the count stays at the three from the loop.
  onClosed("open");
  settle();
  EXPECT_EQ(chosen.size(), 3u);
}

}  // namespace
}  // namespace engine::view
