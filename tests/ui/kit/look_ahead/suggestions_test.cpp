// The look-ahead field's controller, its search with the quiet time, and the
// connectors between the text field and the controller, on virtual time.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/view/focus_node.h"
#include "engine/view/text_editing_controller.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "ui/kit/look_ahead/suggestions_controller.h"
#include "ui/kit/look_ahead/suggestions_field_connectors.h"
#include "ui/kit/look_ahead/suggestions_search.h"

namespace tavrix {
namespace {

using engine::async::Completer;
using engine::async::Future;
using engine::async::Millis;
using Controller = SuggestionsController<std::string>;
using Suggestions = std::optional<std::vector<std::string>>;

// ---------------------------------------------------------------- controller

struct HighlightCase {
  const char* name;
  // std::nullopt means that no list is there, which the controller keeps apart from an empty list.
  Suggestions list;
  std::vector<char> keys;  // 'D' down, 'U' up
  // after[i] is the highlight expected once keys[i] was pressed, so both vectors need the same
  // length.
  std::vector<std::optional<int>> after;
};

TEST(SuggestionsControllerTest, TheArrowKeysMoveTheHighlightWithinTheList) {
  // Down from no highlight gives 0 even with an empty or missing list, and then stays there; Up
  // from 0 clears the highlight. The highlight is thus an index that may have no suggestion behind
  // it.
  const HighlightCase cases[] = {
      {"down down up, then up clears", std::vector<std::string>{"a", "b", "c"}, {'D', 'D', 'U', 'U'}, {0, 1, 0, std::nullopt}},
      {"up with nothing highlighted", std::vector<std::string>{"a", "b", "c"}, {'U', 'U'}, {std::nullopt, std::nullopt}},
      {"down stops at the last", std::vector<std::string>{"a", "b", "c"}, {'D', 'D', 'D', 'D'}, {0, 1, 2, 2}},
      {"an empty list", std::vector<std::string>{}, {'D', 'D', 'U'}, {0, 0, std::nullopt}},
      {"no list", std::nullopt, {'D', 'D'}, {0, 0}},
  };
  for (const auto& c : cases) {
    Controller controller;
    controller.setSuggestions(c.list);
    int notified = 0;
    // Added after the list was set, so that only the highlight's own notifications are counted.
    controller.addListener([&] { ++notified; });
    int changes = 0;
    std::optional<int> before;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      c.keys[i] == 'D' ? controller.highlightNext() : controller.highlightPrevious();
      EXPECT_EQ(controller.highlighted(), c.after[i]) << c.name << " after key " << i;
      // With three items, four Downs give 0, 1, 2, 2: three changes, so three notifications for
      // four keys.
      if (controller.highlighted() != before) ++changes;
      before = controller.highlighted();
    }
    EXPECT_EQ(notified, changes) << c.name << ": notifies only on change";
  }
}

TEST(SuggestionsControllerTest, AHighlightPastTheEndOfANewListShowsNothingUntilTheNextKey) {
  Controller controller;
  controller.setSuggestions(std::vector<std::string>{"a", "b", "c"});
  controller.setHighlighted(2);
  controller.setSuggestions(std::vector<std::string>{"x"});
  // The index stays at 2 although the new list has one item; only the lookup of the suggestion
  // comes back empty.
  EXPECT_EQ(controller.highlighted(), 2);
  EXPECT_EQ(controller.highlightedSuggestion(), std::nullopt);
  // One step up from 2 would be 1, still outside a list of one, so the highlight is brought back
  // to its last index, 0.
  controller.highlightPrevious();
  EXPECT_EQ(controller.highlightedSuggestion(), "x");
}

TEST(SuggestionsControllerTest, OpeningClosingAndSuggestionsNotifyOnlyOnChange) {
  // Declared before the controller, so it is there first and is destroyed after it.
  testing::VirtualTime time;
  Controller controller;
  std::vector<std::string> heard;
  // Writes one entry for each notification of whatever kind, so the size of heard serves as the
  // count of notifications further down.
  controller.addListener([&] { heard.push_back(controller.isOpen() ? "open" : "closed"); });
  int resizes = 0;
  auto sub = controller.resizes().listen([&](const auto&) { ++resizes; });

  // A close that changes nothing must not store its argument either, or a later keystroke could
  // find the focus marked as kept.
  controller.close(true);
  EXPECT_FALSE(controller.retainFocus()) << "closing a closed box changes nothing";
  controller.open();
  controller.open();
  EXPECT_EQ(resizes, 0) << "the placement request arrives later";
  // Placement requests travel on a stream and are delivered by a microtask, unlike the listener
  // calls, which come at once. The second open added no request.
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(resizes, 1);
  controller.close(true);
  EXPECT_TRUE(controller.retainFocus());
  // Already closed, so the false is ignored and the true of the first close stands.
  controller.close(false);
  EXPECT_TRUE(controller.retainFocus());
  EXPECT_EQ(heard, (std::vector<std::string>{"open", "closed"}));

  std::vector<std::string> list{"a", "b"};
  controller.setSuggestions(list);
  // Lists are compared by content: this is another vector with the same items. The count of 3 is
  // open, closed and the first list.
  controller.setSuggestions(std::vector<std::string>{"a", "b"});
  EXPECT_EQ(heard.size(), 3u) << "an equal list does not notify";
  list.push_back("c");
  EXPECT_EQ(controller.suggestions()->size(), 2u) << "the controller holds a copy";

  int refreshes = 0;
  auto refreshing = controller.refreshes().listen([&](const auto&) { ++refreshes; });
  controller.refresh();
  // Refreshing drops the list at once and silently; the request itself reaches its listeners with
  // the next microtask.
  EXPECT_EQ(controller.suggestions(), std::nullopt);
  EXPECT_EQ(heard.size(), 3u) << "clearing for a refresh does not notify";
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(refreshes, 1);
}

TEST(SuggestionsControllerTest, DisposingAnOpenControllerFirstTellsItClosedThenEndsItsStreams) {
  testing::VirtualTime time;
  Controller controller;
  // Opened before the listener is added, so the first entry in order comes from dispose.
  controller.open();
  std::vector<std::string> order;
  controller.addListener([&] { order.push_back(controller.isOpen() ? "open" : "closed"); });
  // Makes a handler for the end of a stream. The name is captured by value because the parameter
  // is gone when the handler runs.
  auto ended = [&](const char* name) { return [&order, name] { order.push_back(name); }; };
  auto a = controller.selections().listen([](const std::string&) {}, {}, ended("selections done"));
  auto b = controller.refreshes().listen([](const auto&) {}, {}, ended("refreshes done"));
  controller.dispose();
  time.scheduler.flushMicrotasks();
  // The refreshes end before the selections although the selections were listened to first, so the
  // order is the controller's and not the listeners'.
  EXPECT_EQ(order, (std::vector<std::string>{"closed", "refreshes done", "selections done"}));
  EXPECT_FALSE(controller.retainFocus());
}

TEST(SuggestionsControllerTest, TheFocusStateReadsAsItsTypeAndMember) {
  EXPECT_EQ(toString(SuggestionsFocusState::field), "SuggestionsFocusState.field");
  EXPECT_EQ(toString(SuggestionsFocusState::blur), "SuggestionsFocusState.blur");
}

// ---------------------------------------------------------------- search

// A search whose answers the test gives when it likes. As in the field, the
// search is made when the box first opens and started after that frame.
class SearchTest : public ::testing::Test {
 protected:
  ~SearchTest() override {
    // The search goes first, so that the closing which dispose announces finds no search still
    // working on this controller.
    search.reset();
    controller->dispose();
  }

  void openAndStart() {
    // Opened before the search exists, so the search cannot hear the opening; start has to look at
    // the controller's state as it is.
    controller->open();
    search = std::make_unique<SuggestionsSearch<std::string>>(SuggestionsSearch<std::string>::Params{
        .controller = controller,
        .text = text,
        .suggestionsCallback = [this](const std::string& query) {
          asked.push_back(query);
          // One completer is kept for each query, so pending[i] answers asked[i], and the search
          // stays in flight until the test completes it.
          pending.emplace_back();
          return pending.back().future();
        },
    });
    search->start();
    settle();
  }
  void settle() { time.scheduler.runUntilIdle(); }
  void answer(std::size_t i, std::vector<std::string> found) {
    // at throws when the search expected by the test was never asked for, instead of reading past
    // the end.
    pending.at(i).complete(Suggestions(std::move(found)));
    settle();
  }
  // The caret goes to the end of the text, as after real typing.
  void type(const std::string& t) { text->updateFromInput(t, static_cast<int>(t.size()), static_cast<int>(t.size())); }

  testing::VirtualTime time;
  std::shared_ptr<Controller> controller = std::make_shared<Controller>();
  std::shared_ptr<engine::view::TextEditingController> text = std::make_shared<engine::view::TextEditingController>();
  std::vector<std::string> asked;
  std::vector<Completer<Suggestions>> pending;
  std::unique_ptr<SuggestionsSearch<std::string>> search;
};

TEST_F(SearchTest, TheFirstOpeningSearchesForTheTextAsItStands) {
  openAndStart();
  EXPECT_EQ(asked, (std::vector<std::string>{""}));
  // Loading lasts from the question to the answer, with no answer given yet here.
  EXPECT_TRUE(controller->isLoading());
  answer(0, {"apple", "avocado"});
  EXPECT_FALSE(controller->isLoading());
  EXPECT_EQ(controller->suggestions(), (std::vector<std::string>{"apple", "avocado"}));
}

TEST_F(SearchTest, TypingAThenAbThenABackWithinTheQuietTimeSearchesOnceForA) {
  openAndStart();
  answer(0, {"all"});
  // Each change starts the 300 ms anew: with typing at 0, 100 and 200 ms the search is due at 500
  // ms, not at 300. At 499 ms the old results still show, and "ab" is never searched for.
  type("a");
  time.scheduler.advance(Millis(100));
  type("ab");
  time.scheduler.advance(Millis(100));
  type("a");
  time.scheduler.advance(Millis(299));
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(controller->suggestions(), (std::vector<std::string>{"all"}));
  time.scheduler.advance(Millis(1));
  EXPECT_EQ(asked, (std::vector<std::string>{"", "a"}));
  time.scheduler.advance(Millis(1000));
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(SearchTest, MovingTheCaretOrTheSelectionNeverSearches) {
  openAndStart();
  answer(0, {"x"});
  // A text set by the program searches after the quiet time just as typing does.
  text->setText("abc");
  time.scheduler.advance(Millis(300));
  answer(1, {"abc"});
  text->setSelection(0, 2);
  text->setSelection(1, 1);
  // Both calls leave the text as "abc", and more than three quiet times pass without a new query.
  time.scheduler.advance(Millis(1000));
  EXPECT_EQ(asked, (std::vector<std::string>{"", "abc"}));
}

TEST_F(SearchTest, ThreeRefreshesDuringASlowSearchRunExactlyOneMoreForTheNewestText) {
  openAndStart();
  for (const char* t : {"b", "be", "bee"}) {
    type(t);
    // Lets the quiet time run out for each text, so three searches fall due while the first one is
    // still unanswered.
    time.scheduler.advance(Millis(300));
  }
  EXPECT_EQ(asked, (std::vector<std::string>{""}));
  answer(0, {"first"});
  // The end of the slow search starts one more, for the text as it is at that moment; "b" and "be"
  // are skipped.
  EXPECT_EQ(asked, (std::vector<std::string>{"", "bee"}));
  answer(1, {"beetle"});
  EXPECT_EQ(controller->suggestions(), (std::vector<std::string>{"beetle"}));
  time.scheduler.advance(Millis(1000));
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(SearchTest, AFailedSearchBecomesTheErrorUntilTheNextOneSucceeds) {
  openAndStart();
  pending.at(0).completeError(std::runtime_error("offline"));
  settle();
  EXPECT_FALSE(controller->isLoading());
  ASSERT_TRUE(controller->error());
  // After a failure no list is held, so an error is not shown next to old results.
  EXPECT_EQ(controller->suggestions(), std::nullopt);
  type("k");
  time.scheduler.advance(Millis(300));
  // The second query is still unanswered here, so the error was cleared by the start of the search
  // and not by its success.
  EXPECT_FALSE(controller->error()) << "a new search clears the error when it starts";
  answer(1, {"kiwi"});
  EXPECT_EQ(controller->suggestions(), (std::vector<std::string>{"kiwi"}));
}

TEST_F(SearchTest, NoListMeansNoSuggestionsAndNoError) {
  openAndStart();
  // An answer without a list is a normal end of the search, so loading stops and no error is set.
  pending.at(0).complete(std::nullopt);
  settle();
  EXPECT_EQ(controller->suggestions(), std::nullopt);
  EXPECT_FALSE(controller->error());
  EXPECT_FALSE(controller->isLoading());
}

TEST_F(SearchTest, ClosingDuringASearchKeepsItsResultAndTheBoxClosed) {
  openAndStart();
  controller->close();
  // The answer comes after the close. It is stored for the next opening but must not open the box
  // by itself.
  answer(0, {"kept"});
  EXPECT_FALSE(controller->isOpen());
  EXPECT_EQ(controller->suggestions(), (std::vector<std::string>{"kept"}));
}

TEST_F(SearchTest, WhileClosedTypingClearsTheResultsAndReopeningSearches) {
  openAndStart();
  answer(0, {"old"});
  controller->close();
  type("n");
  time.scheduler.advance(Millis(300));
  // The held list belonged to the older text. Dropping it is what makes the next opening search
  // for "n".
  EXPECT_EQ(controller->suggestions(), std::nullopt);
  EXPECT_EQ(asked.size(), 1u) << "no search while closed";
  controller->open();
  settle();
  EXPECT_EQ(asked, (std::vector<std::string>{"", "n"}));
  answer(1, {"new"});
  // The results for "n" are still held and the text has not changed, so closing and opening ask
  // nothing.
  controller->close();
  controller->open();
  settle();
  EXPECT_EQ(asked.size(), 2u) << "re-opening with results held shows them";
}

TEST_F(SearchTest, TypingAfterACloseThatKeptTheFocusOpensTheBoxAtOnce) {
  openAndStart();
  answer(0, {"held"});
  // The true marks the focus as kept, the state that Escape and a choice leave behind; the next
  // test makes a close without it.
  controller->close(true);
  type("h");
  // Checked before any time passes: opening does not wait for the quiet time, only the search
  // does.
  EXPECT_TRUE(controller->isOpen());
  EXPECT_EQ(asked.size(), 1u) << "the held results show at once";
  time.scheduler.advance(Millis(300));
  EXPECT_EQ(asked, (std::vector<std::string>{"", "h"}));
}

TEST_F(SearchTest, TypingAfterAPlainCloseLeavesTheBoxClosed) {
  openAndStart();
  answer(0, {"held"});
  controller->close(false);
  type("h");
  // The same typing as in the test before, but without the focus kept it does not open the box.
  EXPECT_FALSE(controller->isOpen());
}

TEST_F(SearchTest, ASearchThatEndsAfterItsOwnerWentChangesNothing) {
  openAndStart();
  auto late = pending.at(0);
  // Destroys the search while its answer is outstanding; the late completion must then touch
  // neither the search nor the controller.
  search.reset();
  late.complete(Suggestions(std::vector<std::string>{"late"}));
  settle();
  EXPECT_EQ(controller->suggestions(), std::nullopt);
  // Loading stays true because the search that would have ended it is gone.
  EXPECT_TRUE(controller->isLoading());
}

// ---------------------------------------------------------------- connectors

class ConnectorsTest : public ::testing::Test {
 protected:
  ConnectorsTest() {
    // Only from here on does the box follow the focus state; the last test shows a connector
    // before this call leaving the box closed.
    box.start();
  }
  // The body of a destructor runs before the members are destroyed, so the connectors still exist
  // while the controller is disposed.
  ~ConnectorsTest() override { controller->dispose(); }

  // Hands the key to the connector directly; true means it was taken.
  bool key(const char* name) { return highlight.onKey({.name = name}); }
  void settle() { time.scheduler.runUntilIdle(); }

  testing::VirtualTime time;
  std::shared_ptr<Controller> controller = std::make_shared<Controller>();
  std::shared_ptr<engine::view::FocusNode> node = std::make_shared<engine::view::FocusNode>();
  std::vector<std::string> selected;
  // The controller and the node must stay declared above the connectors, since members are
  // initialised in order and these use both.
  SuggestionsFieldBoxConnector<std::string> box{controller};
  SuggestionsFieldFocusConnector<std::string> focus{controller, node};
  SuggestionsFieldHighlightConnector<std::string> highlight{controller};
  SuggestionsFieldSelectConnector<std::string> select{controller, [this](const std::string& s) { selected.push_back(s); }};
};

TEST_F(ConnectorsTest, TheBoxOpensWithTheFocusAndClosesWithoutIt) {
  // The report passes from the node through the focus connector to the controller's focus state,
  // and the box connector opens the box from that.
  node->setHasFocus(true);
  EXPECT_EQ(controller->focusState(), SuggestionsFocusState::field);
  EXPECT_TRUE(controller->isOpen());
  node->setHasFocus(false);
  EXPECT_EQ(controller->focusState(), SuggestionsFocusState::blur);
  EXPECT_FALSE(controller->isOpen());
  EXPECT_FALSE(controller->retainFocus());
  // A press opens the box only while the focus state is field, as it still is after a choice in
  // the next test.
  onSuggestionsFieldPress(*controller);
  EXPECT_FALSE(controller->isOpen()) << "a press after losing the focus does not open it";
}

TEST_F(ConnectorsTest, EnterChoosesTheHighlightedSuggestionOnceAndTheFieldKeepsTheFocus) {
  node->setHasFocus(true);
  controller->setSuggestions(std::vector<std::string>{"apple", "banana", "cherry"});
  EXPECT_TRUE(key("Down"));
  EXPECT_TRUE(key("Down"));
  EXPECT_TRUE(key("Return"));
  // The highlight goes at once while the choice is still under way, so a second Enter before it
  // arrives would find nothing to choose.
  EXPECT_EQ(controller->highlighted(), std::nullopt) << "Enter clears the highlight at once";
  EXPECT_TRUE(controller->isOpen()) << "the choice arrives after the key";
  // Delivers the choice, and only then does the box close, with the focus kept.
  settle();
  EXPECT_EQ(selected, (std::vector<std::string>{"banana"}));
  EXPECT_FALSE(controller->isOpen());
  EXPECT_TRUE(controller->retainFocus());
  EXPECT_EQ(controller->focusState(), SuggestionsFocusState::field);
  onSuggestionsFieldPress(*controller);
  EXPECT_TRUE(controller->isOpen()) << "a press in the field opens it again";
}

TEST_F(ConnectorsTest, KeysAreTakenOnlyWhileTheBoxIsOpen) {
  // The list is there from the start, so the keys are refused because the box is closed and not
  // for want of suggestions.
  controller->setSuggestions(std::vector<std::string>{"apple"});
  for (const char* k : {"Up", "Down", "Return", "Escape"}) EXPECT_FALSE(key(k)) << k << " while closed";
  node->setHasFocus(true);
  EXPECT_TRUE(key("Return")) << "Enter with nothing highlighted is taken and does nothing";
  settle();
  EXPECT_TRUE(selected.empty());
  // A letter and Down with Ctrl pass through even while the box is open; only the plain keys
  // belong to it.
  EXPECT_FALSE(key("a"));
  EXPECT_FALSE(highlight.onKey({.name = "Down", .ctrl = true}));
  EXPECT_TRUE(key("Down"));
  EXPECT_TRUE(key("Escape"));
  EXPECT_FALSE(controller->isOpen());
  EXPECT_EQ(controller->highlighted(), std::nullopt);
  EXPECT_EQ(controller->focusState(), SuggestionsFocusState::field) << "Escape keeps the focus in the field";
  EXPECT_FALSE(key("Down")) << "closed again: Down goes on to the text field";
}

TEST_F(ConnectorsTest, ClosingByFocusLossKeepsTheHighlightForTheNextOpening) {
  node->setHasFocus(true);
  controller->setSuggestions(std::vector<std::string>{"apple", "banana"});
  key("Down");
  key("Down");
  // Unlike Escape, which clears the highlight, losing the focus leaves index 1 in place, so Enter
  // after the next opening chooses "banana" without another arrow key.
  node->setHasFocus(false);
  node->setHasFocus(true);
  EXPECT_TRUE(controller->isOpen());
  EXPECT_EQ(controller->highlightedSuggestion(), "banana");
  key("Return");
  settle();
  EXPECT_EQ(selected, (std::vector<std::string>{"banana"}));
}

TEST_F(ConnectorsTest, TheControllersFocusStateMovesTheFocusNode) {
  int requests = 0;
  // Plays the backend's part and confirms each request at once, from inside the request. The count
  // of 1 below shows that this report does not set off another request.
  node->attach([&](bool on) {
    if (on) ++requests;
    node->setHasFocus(on);
  });
  controller->open();
  EXPECT_EQ(controller->focusState(), SuggestionsFocusState::field) << "opening focuses the field";
  EXPECT_TRUE(node->hasFocus());
  EXPECT_EQ(requests, 1);
  // Called without an argument, close does not keep the focus, so the focus connector takes it
  // from the node.
  controller->close();
  EXPECT_FALSE(node->hasFocus()) << "a close without keeping the focus takes it away";
  // The handler refers to the local counter, and the fixture's destructor still disposes the
  // controller after this function has ended.
  node->detach();
}

TEST(SuggestionsFieldBoxConnectorTest, AFieldThatStartsFocusedOpensItsBoxAfterItsFirstFrame) {
  auto controller = std::make_shared<Controller>();
  // The focus state is set before the connector exists, so there is no change left for it to hear;
  // start has to read the state itself.
  controller->focusField();
  SuggestionsFieldBoxConnector<std::string> box{controller};
  EXPECT_FALSE(controller->isOpen());
  box.start();
  EXPECT_TRUE(controller->isOpen());
}

}  // namespace
}  // namespace tavrix
