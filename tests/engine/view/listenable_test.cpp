/*
 * Checks the notification contract of ChangeNotifier and of the types built on it: who is called,
 * in what order, and what happens when a listener edits the list, throws or destroys the notifier.
 * Counters and call logs captured by reference record each notification. The last two tests cover
 * forwarding through MergedListenable and when a text controller notifies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/log/logger.h"
#include "engine/view/focus_node.h"
#include "engine/view/listenable.h"
#include "engine/view/text_editing_controller.h"

namespace engine::view {
namespace {

TEST(ChangeNotifier, NotifiesInOrderAndToleratesChangesWhileNotifying) {
  ChangeNotifier n;
  std::vector<int> calls;
  // Set only after the first listener is registered, so that listener captures it by reference and
  // reads the real id when it runs.
  ListenerId second = 0;
  n.addListener([&] {
    calls.push_back(1);
    n.removeListener(second);           // not called by this notification
    n.addListener([&] { calls.push_back(4); });  // first called by the next one
  });
  second = n.addListener([&] { calls.push_back(2); });
  n.addListener([&] { calls.push_back(3); });
  n.notifyListeners();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  // Three registered at first, less the one removed, plus the one added during the notification.
  EXPECT_EQ(n.listenerCount(), 3u);
}

TEST(ChangeNotifier, DisposeDropsListenersAndIsIdempotent) {
  ChangeNotifier n;
  int calls = 0;
  n.addListener([&] { ++calls; });
  n.dispose();
  n.dispose();
  n.notifyListeners();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(n.hasListeners());
  // Id 0 stands for no registration: a disposed notifier takes no new listeners.
  EXPECT_EQ(n.addListener([&] { ++calls; }), 0u);
}

TEST(ChangeNotifier, ListenerMayDestroyTheNotifier) {
  auto n = std::make_unique<ChangeNotifier>();
  int calls = 0;
  // Resetting the pointer destroys the notifier while its own notifyListeners is still running, so
  // that call must not touch its members afterwards, and the second listener is skipped.
  n->addListener([&] { n.reset(); });
  n->addListener([&] { ++calls; });
  n->notifyListeners();
  EXPECT_EQ(n, nullptr);
  EXPECT_EQ(calls, 0);
}

// A listener that throws is reported with the notifier's type; the others
// are called, and the notifier stays usable.
TEST(ChangeNotifier, AThrowingListenerIsReportedAndTheOthersAreCalled) {
  struct Kind {
    const char* type;
    std::function<std::unique_ptr<ChangeNotifier>()> make;
    // Rounds 1 and 2 each bring a new value, since setting an equal one need not notify: the int
    // goes 0, 1, 2 and the focus flag false, true, false.
    std::function<void(ChangeNotifier&, int round)> change;
  };
  const Kind kinds[] = {
      {"ChangeNotifier", [] { return std::make_unique<ChangeNotifier>(); },
       [](ChangeNotifier& n, int) { n.notifyListeners(); }},
      {"ValueNotifier<int>", [] { return std::make_unique<ValueNotifier<int>>(0); },
       [](ChangeNotifier& n, int round) { static_cast<ValueNotifier<int>&>(n).setValue(round); }},
      {"TextEditingController", [] { return std::make_unique<TextEditingController>(); },
       [](ChangeNotifier& n, int round) { static_cast<TextEditingController&>(n).setText(std::to_string(round)); }},
      {"FocusNode", [] { return std::make_unique<FocusNode>(); },
       [](ChangeNotifier& n, int round) { static_cast<FocusNode&>(n).setHasFocus(round % 2 == 1); }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.type);
    std::vector<std::string> logged;
    auto handler = engine::log::addHandler([&](const engine::log::LogRecord& r) {
      // The logger name is the same for all four kinds, so the concrete type has to be found in
      // the message text.
      if (r.loggerName == "ChangeNotifier" && r.level == engine::log::Level::SEVERE) logged.push_back(r.message);
    });
    auto n = kind.make();
    std::vector<std::string> calls;
    n->addListener([&] { calls.push_back("first"); });
    auto thrower = n->addListener([&] {
      calls.push_back("thrower");
      throw std::runtime_error("listener broke");
    });
    auto third = n->addListener([&] { calls.push_back("third"); });

    kind.change(*n, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower", "third"}));
    // Stops here if nothing was logged, as the next lines index the first message.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(kind.type), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("listener broke"), std::string::npos) << logged[0];

    // Removal and addition right after work at once, as outside a notification.
    n->removeListener(thrower);
    n->removeListener(third);
    n->addListener([&] { calls.push_back("added"); });
    EXPECT_EQ(n->listenerCount(), 2u);
    calls.clear();
    kind.change(*n, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    // Still the one record from round 1, because the thrower was removed before round 2.
    EXPECT_EQ(logged.size(), 1u);
    engine::log::removeHandler(handler);
  }
}

TEST(MergedListenable, NotifiesForEveryMemberUntilRemoved) {
  ValueNotifier<int> a(0);
  ValueNotifier<bool> b(false);
  MergedListenable merged({&a, &b});
  int calls = 0;
  auto id = merged.addListener([&] { ++calls; });
  a.setValue(1);
  b.setValue(true);
  EXPECT_EQ(calls, 2);
  merged.removeListener(id);
  a.setValue(2);
  EXPECT_EQ(calls, 2);
  // Removing the last listener of the merged object also detaches it from its members, so nothing
  // stays registered on them.
  EXPECT_FALSE(a.hasListeners());
}

TEST(TextEditingController, SetTextMovesCaretToEndInCharacters) {
  TextEditingController c;
  int calls = 0;
  c.addListener([&] { ++calls; });
  c.setText("añb");
  // The caret counts characters, not bytes: "añb" takes four bytes in UTF-8 but gives 3.
  EXPECT_EQ(c.selectionStart(), 3);
  EXPECT_EQ(calls, 1);
  // Setting the text it already holds does not notify, so the count stays at 1.
  c.setText("añb");
  EXPECT_EQ(calls, 1);
  c.updateFromInput("añbc", 4, 4);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine::view
