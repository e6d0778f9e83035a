// The virtualised list: only the rows in range exist; keyed rows keep their
// states through inserts, removals and moves told by a model and through
// rebuilds of the parent; scrolling recycles unkeyed rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/element.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "engine/view/recording_backend.h"

namespace engine::view {
namespace {

using Log = std::vector<std::string>;

// A row with a state that logs its life.
class LoggedRow final : public StatefulView {
 public:
  LoggedRow(std::string name, Log* log, KeyPtr key) : StatefulView(std::move(key)), name(std::move(name)), log(log) {}
  std::unique_ptr<StateBase> createState() const override;
  std::string name;
  Log* log;
};
class LoggedRowState final : public State<LoggedRow> {
 public:
  void initState() override { view().log->push_back("init " + view().name); }
  void didUpdateView(const LoggedRow& old) override { view().log->push_back("update " + old.name + "->" + view().name); }
  void dispose() override { view().log->push_back("dispose " + view().name); }
  ViewPtr build(BuildContext&) override {
    view().log->push_back("build " + view().name);
    return Text(view().name);
  }
};
std::unique_ptr<StateBase> LoggedRow::createState() const { return std::make_unique<LoggedRowState>(); }

// The rows' data: one name per row.
class Names final : public ListModel {
 public:
  std::size_t rowCount() const override { return names.size(); }
  std::vector<std::string> names;
};

class ListHarness : public ::testing::Test {
 protected:
  Log log;
  RecordingBackend backend;
  BuildOwner owner{backend};
  std::shared_ptr<Names> model = std::make_shared<Names>();
  bool keyed = true;

  ViewPtr list() {
    return ListView({.model = model,
                     .itemBuilder = [this](BuildContext&, std::size_t i) -> ViewPtr {
                       const std::string& name = model->names.at(i);
                       return std::make_shared<LoggedRow>(name, &log, keyed ? key(name) : nullptr);
                     },
                     .overscan = 0});
  }
  VirtualListElement& element() { return *static_cast<VirtualListElement*>(owner.rootElement()); }
  void show(const std::string& names, std::size_t first, std::size_t last) {
    model->names.clear();
    for (char c : names) model->names.emplace_back(1, c);
    owner.setRootView(list(), backend.host());
    owner.drawFrame();
    element().setVisibleRange(first, last);
    owner.drawFrame();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (auto* n : backend.host().findAll<TextView>()) out.push_back(n->viewAs<TextView>()->params.text);
    return out;
  }
  // The row states by name.
  std::map<std::string, StateBase*> states() {
    std::map<std::string, StateBase*> out;
    element().visitChildren([&](Element& e) { out[static_cast<const LoggedRow&>(e.view()).name] = e.stateBase(); });
    return out;
  }
  std::size_t count(const std::string& prefix) {
    return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [&](auto& l) { return l.starts_with(prefix); }));
  }
};

// Each edit is made to the data and told to the model; the rows in range
// show the new data, the rows that stayed keep their states and are not
// built again, only new rows are built and only rows gone are disposed.
TEST_F(ListHarness, ModelEditsMoveKeyedRowsWithoutRebuildingThem) {
  struct Edit {
    const char* what;
    std::function<void(Names&)> apply;
    std::size_t first, last;  // the visible range
    const char* start;
    const char* after;  // the rows in range after the edit
    std::size_t built;  // rows built by the edit
  };
  auto insert = [](std::size_t at, const char* names) {
    return [=](Names& m) {
      std::size_t n = 0;
      for (const char* c = names; *c; ++c, ++n) m.names.insert(m.names.begin() + static_cast<long>(at + n), std::string(1, *c));
      m.rowsInserted(at, n);
    };
  };
  auto remove = [](std::size_t at, std::size_t n) {
    return [=](Names& m) {
      m.names.erase(m.names.begin() + static_cast<long>(at), m.names.begin() + static_cast<long>(at + n));
      m.rowsRemoved(at, n);
    };
  };
  auto move = [](std::size_t from, std::size_t to) {
    return [=](Names& m) {
      auto name = m.names[from];
      m.names.erase(m.names.begin() + static_cast<long>(from));
      m.names.insert(m.names.begin() + static_cast<long>(to), name);
      m.rowMoved(from, to);
    };
  };
  const Edit edits[] = {
      {"insert at the top", insert(0, "x"), 0, 8, "abcdefgh", "xabcdefg", 1},
      {"insert in the middle", insert(3, "xy"), 0, 8, "abcdefgh", "abcxydef", 2},
      {"insert below the range", insert(6, "x"), 0, 4, "abcdefgh", "abcd", 0},
      {"insert above the range", insert(0, "xy"), 4, 8, "abcdefgh", "cdef", 2},
      {"remove the first", remove(0, 1), 0, 6, "abcdefgh", "bcdefg", 1},
      {"remove in the middle", remove(2, 3), 0, 8, "abcdefgh", "abfgh", 0},
      {"remove above the range", remove(0, 2), 2, 6, "abcdefgh", "efgh", 2},
      {"move down", move(1, 5), 0, 8, "abcdefgh", "acdefbgh", 0},
      {"move up", move(6, 0), 0, 8, "abcdefgh", "gabcdefh", 0},
      {"move into the range", move(7, 1), 0, 4, "abcdefgh", "ahbc", 1},
      {"move out of the range", move(1, 7), 0, 4, "abcdefgh", "acde", 1},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.what);
    show(e.start, e.first, e.last);
    auto before = states();
    log.clear();
    e.apply(*model);
    owner.drawFrame();
    std::vector<std::string> expected;
    for (const char* c = e.after; *c; ++c) expected.emplace_back(1, *c);
    EXPECT_EQ(texts(), expected);
    EXPECT_EQ(count("build"), e.built);
    EXPECT_EQ(count("init"), e.built);
    EXPECT_EQ(count("update"), 0u);
    for (auto& [name, state] : states()) {
      if (before.count(name)) {
        EXPECT_EQ(state, before[name]) << name;
      }
    }
    // Every row that left was disposed, once.
    for (auto& [name, state] : before) {
      if (!states().count(name)) {
        EXPECT_EQ(std::count(log.begin(), log.end(), "dispose " + name), 1) << name;
      }
    }
    EXPECT_EQ(backend.host().findAll<TextView>().size(), element().builtCount());
  }
}

TEST_F(ListHarness, ChangedRowsAreBuiltAgainInPlace) {
  show("abcdef", 0, 6);
  auto before = states();
  log.clear();
  model->rowsChanged(1, 2);
  owner.drawFrame();
  EXPECT_EQ(log, (Log{"update b->b", "build b", "update c->c", "build c"}));
  EXPECT_EQ(states(), before);
}

// A new description from the parent builds every row in range again (it may
// depend on the parent's state), and keyed rows find their states wherever
// their keys went.
TEST_F(ListHarness, AParentRebuildBuildsTheRowsAgainAndKeepsKeyedStates) {
  show("abcdef", 0, 6);
  auto before = states();
  log.clear();
  model->names = {"f", "x", "a", "c", "b", "d"};  // not told: the parent rebuilds
  owner.setRootView(list(), backend.host());
  owner.drawFrame();
  EXPECT_EQ(texts(), (std::vector<std::string>{"f", "x", "a", "c", "b", "d"}));
  EXPECT_EQ(count("build"), 6u);
  EXPECT_EQ(log.front(), "update f->f");
  EXPECT_EQ(count("init"), 1u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "dispose e"), 1);
  for (auto& [name, state] : states()) {
    if (before.count(name)) {
      EXPECT_EQ(state, before[name]) << name;
    }
  }
}

// While scrolling, the states of unkeyed rows that leave are updated in
// place with the rows that come; keyed rows are never handed to another key.
TEST_F(ListHarness, ScrollingRecyclesUnkeyedRowsOnly) {
  struct Case {
    bool keyed;
    std::size_t inits, updates, disposes;
  } cases[] = {{false, 0, 3, 0}, {true, 3, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyed ? "keyed" : "unkeyed");
    keyed = c.keyed;
    show("abcdefghijklmnop", 0, 6);
    log.clear();
    element().setVisibleRange(3, 9);
    owner.drawFrame();
    EXPECT_EQ(texts(), (std::vector<std::string>{"d", "e", "f", "g", "h", "i"}));
    EXPECT_EQ(count("init"), c.inits);
    EXPECT_EQ(count("update"), c.updates);
    EXPECT_EQ(count("dispose"), c.disposes);
    EXPECT_EQ(count("build"), 3u);
    owner.setRootView(Empty(), backend.host());
    owner.drawFrame();
  }
}

TEST_F(ListHarness, OnlyTheRowsInRangeExist) {
  keyed = false;
  model->names.resize(100000, "row");
  owner.setRootView(ListView({.model = model, .itemExtent = 20, .itemBuilder = [&](BuildContext&, std::size_t i) {
                                return Text("row " + std::to_string(i));
                              }, .overscan = 2}),
                    backend.host());
  owner.drawFrame();
  EXPECT_EQ(element().builtCount(), 0u);
  element().setVisibleRange(0, 30);
  owner.drawFrame();
  EXPECT_EQ(element().builtCount(), 32u);
  EXPECT_EQ(texts().front(), "row 0");
  element().setVisibleRange(50000, 50030);
  owner.drawFrame();
  EXPECT_EQ(element().builtCount(), 34u);
  EXPECT_EQ(texts().front(), "row 49998");
  EXPECT_EQ(texts().back(), "row 50031");
  element().setVisibleRange(99990, 100020);
  owner.drawFrame();
  EXPECT_EQ(texts().back(), "row 99999");
  EXPECT_EQ(backend.host().findAll<TextView>().size(), element().builtCount());
}

}  // namespace
}  // namespace engine::view
