// The cost of rebuilding a parent of 1,000 children of which one changed,
// against building the same tree from scratch. Unchanged children keep their
// view objects, so the rebuild only compares them.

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

// One scroll step of a list of 100,000 rows: a few rows leave, a few come.
void BM_ScrollHundredThousandRowList(benchmark::State& state) {
  BuildOwner owner(backend);
  owner.setRootView(ListView({.itemCount = 100000, .itemExtent = 24, .itemBuilder = [](BuildContext&, std::size_t i) {
                                return Padding({.padding = EdgeInsets::all(2), .child = Text("row " + std::to_string(i))});
                              }}),
                    hostNode);
  owner.drawFrame();
  auto* list = static_cast<VirtualListElement*>(owner.rootElement());
  std::size_t first = 0;
  for (auto _ : state) {
    first = (first + 3) % 99000;
    list->setVisibleRange(first, first + 40);
    owner.drawFrame();
  }
}
BENCHMARK(BM_ScrollHundredThousandRowList)->Unit(benchmark::kMicrosecond);

}  // namespace
