// The cost of rebuilding a parent of 1,000 children of which one changed,
// against building the same tree from scratch. Unchanged children keep their
// view objects, so the rebuild only compares them. In a keyed list of 100,000
// rows, inserting one row at the top costs at most twice one scroll step
// (about the same: the rows in range move, only the new one is built), not a
// rebuild of the rows in range.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/element.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"

namespace {

using namespace engine::view;

// A back end whose nodes do nothing: the numbers are the toolkit's own.
class NullBackend final : public Backend {
 public:
  std::unique_ptr<Node> createNode(const View&, RenderElement&) override { return std::make_unique<Node>(); }
};

class Cell final : public StatelessView {
 public:
  Cell(KeyPtr key, int value) : StatelessView(std::move(key)), value(value) {}
  ViewPtr build(BuildContext&) const override {
    return Padding({.padding = EdgeInsets::all(2), .child = Text("cell " + std::to_string(value))});
  }
  int value;
};

class Parent final : public StatefulView {
 public:
  std::unique_ptr<StateBase> createState() const override;
};

class ParentState final : public State<Parent> {
 public:
  static constexpr int kChildren = 1000;
  void initState() override {
    for (int i = 0; i < kChildren; ++i) children_.push_back(std::make_shared<Cell>(key(i), i));
  }
  // Replaces one child's description; the others stay the same objects.
  void change(int index) {
    setState([&] { children_[index] = std::make_shared<Cell>(key(index), ++version_); });
  }
  ViewPtr build(BuildContext&) override { return Column({.children = children_}); }

 private:
  std::vector<ViewPtr> children_;
  int version_ = 0;
};

std::unique_ptr<StateBase> Parent::createState() const { return std::make_unique<ParentState>(); }

NullBackend backend;
Node hostNode;

void BM_RebuildParentWithOneChangedChild(benchmark::State& state) {
  BuildOwner owner(backend);
  owner.setRootView(std::make_shared<Parent>(), hostNode);
  owner.drawFrame();
  auto* parent = static_cast<ParentState*>(owner.rootElement()->stateBase());
  int i = 0;
  for (auto _ : state) {
    parent->change(i++ % ParentState::kChildren);
    owner.drawFrame();
  }
}
BENCHMARK(BM_RebuildParentWithOneChangedChild)->Unit(benchmark::kMicrosecond);

void BM_BuildParentFromScratch(benchmark::State& state) {
  for (auto _ : state) {
    auto owner = std::make_unique<BuildOwner>(backend);
    owner->setRootView(std::make_shared<Parent>(), hostNode);
    owner->drawFrame();
    state.PauseTiming();  // the tear-down is not part of building
    owner.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildParentFromScratch)->Unit(benchmark::kMicrosecond);

// A list of 100,000 keyed rows; row i shows the record with id count - i, so
// that a row inserted at the top is a new record and the others keep theirs.
class Records final : public ListModel {
 public:
  std::size_t rowCount() const override { return count; }
  std::size_t count = 100000;
};

struct KeyedList {
  std::shared_ptr<Records> records = std::make_shared<Records>();
  BuildOwner owner{backend};
  VirtualListElement* list = nullptr;

  KeyedList() {
    owner.setRootView(view(), hostNode);
    owner.drawFrame();
    list = static_cast<VirtualListElement*>(owner.rootElement());
    list->setVisibleRange(0, 40);
    owner.drawFrame();
  }
  ViewPtr view() {
    return ListView({.model = records, .itemExtent = 24, .itemBuilder = [r = records.get()](BuildContext&, std::size_t i) {
                       long long id = static_cast<long long>(r->count - i);
                       return Padding({.key = key(id), .padding = EdgeInsets::all(2), .child = Text("record " + std::to_string(id))});
                     }});
  }
};

// One scroll step: a few rows leave, a few come.
void BM_ScrollStepOfAHundredThousandRowList(benchmark::State& state) {
  KeyedList l;
  std::size_t first = 0;
  for (auto _ : state) {
    first = (first + 3) % 99000;
    l.list->setVisibleRange(first, first + 40);
    l.owner.drawFrame();
  }
}
BENCHMARK(BM_ScrollStepOfAHundredThousandRowList)->Unit(benchmark::kMicrosecond);

// The model tells of one row inserted at the top: at most twice a scroll step.
void BM_InsertAtTheTopOfAHundredThousandRowList(benchmark::State& state) {
  KeyedList l;
  for (auto _ : state) {
    ++l.records->count;
    l.records->rowsInserted(0);
    l.owner.drawFrame();
  }
}
BENCHMARK(BM_InsertAtTheTopOfAHundredThousandRowList)->Unit(benchmark::kMicrosecond);

// For comparison: a new description from the parent builds every row in range again.
void BM_NewDescriptionOfAHundredThousandRowList(benchmark::State& state) {
  KeyedList l;
  for (auto _ : state) {
    l.owner.setRootView(l.view(), hostNode);
    l.owner.drawFrame();
  }
}
BENCHMARK(BM_NewDescriptionOfAHundredThousandRowList)->Unit(benchmark::kMicrosecond);

}  // namespace
