#include <gtest/gtest.h>

#include "engine/view/listenable.h"
#include "engine/view/text_editing_controller.h"

namespace engine::view {
namespace {

TEST(ChangeNotifier, NotifiesInOrderAndToleratesChangesWhileNotifying) {
  ChangeNotifier n;
  std::vector<int> calls;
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
  EXPECT_EQ(n.addListener([&] { ++calls; }), 0u);
}

TEST(ChangeNotifier, ListenerMayDestroyTheNotifier) {
  auto n = std::make_unique<ChangeNotifier>();
  int calls = 0;
  n->addListener([&] { n.reset(); });
  n->addListener([&] { ++calls; });
  n->notifyListeners();
  EXPECT_EQ(n, nullptr);
  EXPECT_EQ(calls, 0);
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
  EXPECT_FALSE(a.hasListeners());
}

TEST(TextEditingController, SetTextMovesCaretToEndInCharacters) {
  TextEditingController c;
  int calls = 0;
  c.addListener([&] { ++calls; });
  c.setText("añb");
  EXPECT_EQ(c.selectionStart(), 3);
  EXPECT_EQ(calls, 1);
  c.setText("añb");
  EXPECT_EQ(calls, 1);
  c.updateFromInput("añbc", 4, 4);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine::view
