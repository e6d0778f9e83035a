/*
 * Checks how values are provided through the view tree: a provider creates a value, views below it
 * find that value by type through their build context, and the provider lets it go when it leaves
 * the tree. The tests pump a tree into the headless harness, replace or remove it with a further
 * pump, and compare what was recorded. Disposals of a model and the providers' onDispose calls go
 * into one list, so their order can be checked as well as their number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_multi_provider.h"
#include "core/reactive/zq_provider.h"
#include "view_harness.h"

namespace tavrix {
namespace {

using engine::log::Level;
using engine::view::Builder;
using engine::view::Column;
using engine::view::Empty;
using engine::view::Text;

// Points at the running fixture's events and is null otherwise. Model reaches the list through it
// because a model knows nothing of the fixture.
std::vector<std::string>* journal = nullptr;

struct Model : ZQChangeNotifier {
  explicit Model(std::string n = "model") : name(std::move(n)) {}
  std::string name;
  int disposals = 0;
  // Records the call before handing on to the base class, so the entry comes ahead of anything the
  // provider does after disposal.
  void dispose() override {
    ++disposals;
    if (journal) journal->push_back("dispose " + name);
    ZQChangeNotifier::dispose();
  }
};
// Disposable without being a notifier, and its disposal fails, which lets a test see what the
// provider does with the exception.
struct Throwing : IDisposable {
  void dispose() override { throw std::runtime_error("cannot let go"); }
};
// Has no dispose() at all, so a provider that owns one has nothing to call on it. The tests
// recognise the value by its 7.
struct NotDisposable {
  int value = 7;
};
struct IService {
  virtual ~IService() = default;
  virtual std::string hello() const = 0;
};
struct ServiceImpl : IService {
  std::string hello() const override { return "hi"; }
};

class ProviderTest : public testing::ViewHarness {
 protected:
  ProviderTest() { journal = &events; }
  // The base destructor tears the tree down after this body has run and events is gone. With
  // journal cleared, a model still mounted at that point is disposed without writing to the list.
  // A provider whose onDispose writes to events must therefore leave the tree within the test
  // body.
  ~ProviderTest() override { journal = nullptr; }

  // A provider of Model named `name` around `child`.
  ViewPtr modelProvider(std::shared_ptr<Model> model, bool owns, ViewPtr child = {}) {
    // The create function hands out the caller's own model, so the test can still read its
    // disposal count after the provider has gone.
    return ZQProvider<Model>::make({
        .create = [model](BuildContext&) { return model; },
        .child = std::move(child),
        .onDispose = [this] { events.push_back("onDispose"); },
        .disposeValue = owns,
    });
  }
  std::vector<std::string> events;
};

// Reading or watching a provided value through the context of a view that
// has left the tree (here from a callback run after it went) stops the test
// build with the message.
TEST_F(ProviderTest, ALookUpThroughTheContextOfARemovedViewIsAMisuse) {
  struct Case {
    const char* what;
    std::function<void(BuildContext&)> use;
  };
  const Case cases[] = {
      {"read", [](BuildContext& c) { c.read<Model>(); }},
      {"watch", [](BuildContext& c) { c.watch<Model>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled while the builder runs and used only after that builder's view has been removed.
    BuildContext* gone = nullptr;
    bool armed = false;  // only in the process that is expected to stop
    pump(modelProvider(std::make_shared<Model>(), false,
                       Column({.children = {Builder({.builder = [&](BuildContext& context) {
                                              gone = &context;
                                              return Text("gone");
                                            }}),
                                            ZQProvider<NotDisposable>::make({
                                                .create = [](BuildContext&) { return std::make_shared<NotDisposable>(); },
                                                .onDispose = [&] {
                                                  // Runs while the tree is being taken down, when the
                                                  // saved context belongs to a view that has already
                                                  // left it.
                                                  if (armed) c.use(*gone);
                                                },
                                                .disposeValue = true,
                                            })}})));
    // The root is only replaced here, not drawn. pump() would also draw the frame and so run
    // onDispose before the death test starts.
    owner.setRootView(Empty(), backend.host());
    // The statement runs in a child process, so setting armed and drawing the frame there leave
    // this process unchanged: its old tree is still mounted.
    EXPECT_DEATH(
        {
          armed = true;
          frame();
        },
        "an inherited look-up through the context of BuilderView, which has left the tree");
    // Removes the old tree in this process too. Its callbacks refer to locals of this loop pass,
    // so it must go before the pass ends.
    frame();  // here, unarmed
  }
}

TEST_F(ProviderTest, MissingProviderMessages) {
  std::vector<std::string> seen;
  // Turns the outcome of a look-up into a string, so that found and missing values can be compared
  // in one list. Catching inside the builder also lets the later look-ups run after one has
  // thrown.
  auto record = [&](auto&& lookUp) {
    try {
      lookUp();
      seen.push_back("found");
    } catch (const ProviderNotFoundException& e) {
      seen.push_back(e.what());
    }
  };
  pump(Builder({.builder = [&](BuildContext& c) {
    record([&] { c.read<Model>(); });
    record([&] { ZQProvider<Model>::of(c); });
    record([&] { c.watch<Model>(); });
    // The maybe variants report a missing provider with a null pointer where the others throw.
    seen.push_back(c.maybeRead<Model>() == nullptr && c.maybeWatch<Model>() == nullptr ? "absent" : "present");
    return Empty();
  }}));
  EXPECT_EQ(seen, (std::vector<std::string>{"Provider Model not found.", "Provider Model not found.",
                                            "Provider not found: Model", "absent"}));
}

TEST_F(ProviderTest, ValueIsFoundBelowAndCreatedOnceAcrossRebuilds) {
  int creations = 0;
  auto tree = [&](const std::string& label) {
    return ZQProvider<Model>::make({
        .create = [&creations](BuildContext&) {
          ++creations;
          return std::make_shared<Model>();
        },
        .child = Builder({.builder = [label](BuildContext& c) { return Text(label + ":" + c.read<Model>().name); }}),
        .disposeValue = true,
    });
  };
  pump(tree("first"));
  pump(tree("second"));  // a new create function does not make a new value
  EXPECT_EQ(creations, 1);
  // The new label shows that the child was built again, while the count above shows that it read
  // the value made for the first tree.
  EXPECT_EQ(texts(), (std::vector<std::string>{"second:model"}));
}

TEST_F(ProviderTest, DisposalFollowsOwnership) {
  struct Case {
    const char* name;
    bool owns;
    std::vector<std::string> expected;
  } cases[] = {
      {"owned notifier: dispose once, then onDispose", true, {"dispose model", "onDispose"}},
      {"not owned: nothing at all", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // A new model for each case starts its disposal count at zero.
    auto model = std::make_shared<Model>();
    pump(modelProvider(model, c.owns, Text("x")));
    pump(Text("gone"));
    EXPECT_EQ(events, c.expected);
    // The shared pointer held here keeps the model alive after its provider has gone, so the count
    // can still be read.
    EXPECT_EQ(model->disposals, c.owns ? 1 : 0);
  }
}

TEST_F(ProviderTest, AThrowingDisposeIsLoggedAndOnDisposeStillRuns) {
  pump(ZQProvider<Throwing>::make({.create = [](BuildContext&) { return std::make_shared<Throwing>(); },
                                   .onDispose = [this] { events.push_back("onDispose"); },
                                   .disposeValue = true}));
  pump(Empty());
  // The exception ends in the log and does not escape from pump(), so the tree change completes.
  EXPECT_EQ(logs.messages("ZQProvider", Level::SEVERE), (std::vector<std::string>{"cannot let go"}));
  EXPECT_EQ(events, (std::vector<std::string>{"onDispose"}));
}

TEST_F(ProviderTest, APlainOwnedValueOnlyGetsOnDisposeAndAloneShowsAnEmptyBox) {
  pump(ZQProvider<NotDisposable>::make({.create = [](BuildContext&) { return std::make_shared<NotDisposable>(); },
                                .onCreated = [this](NotDisposable& p) { events.push_back("created " + std::to_string(p.value)); },
                                .onDispose = [this] { events.push_back("onDispose"); },
                                .disposeValue = true}));
  // Without a child the provider shows a box of zero width and height. This is checked while the
  // provider is still mounted.
  EXPECT_EQ(emptyBoxes(), 1u);
  pump(Empty());
  EXPECT_EQ(events, (std::vector<std::string>{"created 7", "onDispose"}));
}

TEST_F(ProviderTest, LookUpIsByExactType) {
  std::vector<std::string> seen;
  // The type in the provider's template argument is the key, not the type of the object. The value
  // is a ServiceImpl registered as IService, so asking for ServiceImpl finds nothing.
  pump(ZQProvider<IService>::make({
      .create = [](BuildContext&) -> std::shared_ptr<IService> { return std::make_shared<ServiceImpl>(); },
      .child = Builder({.builder = [&](BuildContext& c) {
        seen.push_back(c.read<IService>().hello());
        seen.push_back(c.maybeRead<ServiceImpl>() ? "impl found" : "impl not found");
        return Empty();
      }}),
      .disposeValue = false,
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"hi", "impl not found"}));
}

TEST_F(ProviderTest, MultiProviderNestsInListOrder) {
  std::vector<std::string> seen;
  // The look-up in each create function shows which providers lie above it: the first in the list
  // is the outermost and cannot see the second, while the second can read the first.
  auto a = ZQProvider<Model>::make({.create = [&](BuildContext& c) {
                                      seen.push_back(c.maybeRead<NotDisposable>() ? "A sees B" : "A does not see B");
                                      return std::make_shared<Model>("a");
                                    },
                                    .disposeValue = true});
  auto b = ZQProvider<NotDisposable>::make({.create = [&](BuildContext& c) {
                                      seen.push_back("B reads " + c.read<Model>().name);
                                      return std::make_shared<NotDisposable>();
                                    },
                                    .disposeValue = true});
  ViewPtr given = Text("given");
  pump(ZQMultiProvider::make({.providers = {a, b},
                              .child = given,
                              .builder = [&](BuildContext& c, const ViewPtr& child) {
                                // Compares pointers, so the builder must receive the very view
                                // that was passed as child and not a copy.
                                seen.push_back(child == given ? "builder got the child" : "builder got another child");
                                seen.push_back("builder reads " + c.read<Model>().name + " and " +
                                               std::to_string(c.read<NotDisposable>().value));
                                return child;
                              }}));
  EXPECT_EQ(seen, (std::vector<std::string>{"A does not see B", "B reads a", "builder got the child",
                                            "builder reads a and 7"}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"given"}));
}

TEST_F(ProviderTest, MultiProviderWithoutProvidersOffersANullProvider) {
  bool found = false;
  // With an empty provider list there is still something to look up: a NullProvider is found from
  // the child, and the child is shown as usual.
  pump(ZQMultiProvider::make({.child = Builder({.builder = [&](BuildContext& c) {
                                found = c.maybeRead<NullProvider>() != nullptr;
                                return Text("child");
                              }})}));
  EXPECT_TRUE(found);
  EXPECT_EQ(texts(), (std::vector<std::string>{"child"}));
}

TEST_F(ProviderTest, AProviderBelowARebuiltConsumerKeepsItsValue) {
  // The outer model's consumer rebuilds; the provider it builds below gets a
  // new description each time, yet keeps (and does not dispose) its value.
  auto outer = std::make_shared<Model>("outer");
  int creations = 0;
  pump(modelProvider(outer, false, ZQConsumer<Model>({.builder = [&](BuildContext&, Model& m) {
    return ZQProvider<NotDisposable>::make({
        .create = [&creations](BuildContext&) {
          ++creations;
          return std::make_shared<NotDisposable>();
        },
        .child = Builder({.builder = [&m](BuildContext& c) {
          return Text(m.name + " " + std::to_string(c.read<NotDisposable>().value));
        }}),
        .onDispose = [this] { events.push_back("inner disposed"); },
        .disposeValue = true,
    });
  }})));
  for (int i = 0; i < 3; ++i) {
    outer->name = "outer" + std::to_string(i);
    // The name is changed before listeners are told. The micro-tasks then deliver the
    // notification, and the frame draws the consumer's rebuild. After the passes for 0, 1 and 2
    // the text reads "outer2 7".
    outer->notifyListeners();
    microtasks();
    frame();
  }
  EXPECT_EQ(texts(), (std::vector<std::string>{"outer2 7"}));
  // Three rebuilds after the first build made four provider descriptions but only one value.
  EXPECT_EQ(creations, 1);
  EXPECT_TRUE(events.empty());

  // Removing the subtree disposes the owned inner value, and the outer
  // provider (which does not own its model) leaves it alone.
  pump(Empty());
  // The inner entry stands alone: modelProvider also sets an onDispose for the outer provider, but
  // that is not called for a value the provider does not own.
  EXPECT_EQ(events, (std::vector<std::string>{"inner disposed"}));
  EXPECT_EQ(outer->disposals, 0);
}

}  // namespace
}  // namespace tavrix
