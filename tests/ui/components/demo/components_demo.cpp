/*
 * Builds the demonstration pages around one shared sign-in. A section's build function starts the
 * sign-in and wraps a ComponentPage in the frame; the page's state shows a short waiting text,
 * then swaps to the section's content when onSignedIn calls back. The sign-in state belongs to the
 * whole program, so a page opened later finds it done and gets its content at once. Nothing here
 * takes a lock, so calls belong on the loop's thread.
 */
#include "tests/ui/components/demo/components_demo.h"

#include "tests/support/program_end.h"

#include <functional>
#include <memory>
#include <vector>

#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "ui/kit/material/zq_material_theme.h"

namespace demo {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

struct SignIn {
  bool started = false;
  bool done = false;
  std::vector<std::function<void()>> waiting;
};

SignIn& signIn() {
  static SignIn state;
  return state;
}

// Later calls return at once, since started is set before the request goes out and is never
// cleared.
void startSignIn() {
  auto& s = signIn();
  if (s.started) return;
  s.started = true;
  frame().signIn().then([] {
    auto& state = signIn();
    // Set before the callbacks run, so one that calls onSignedIn again is served at once instead
    // of joining a list that nobody will empty. The list is moved out for the same loop, so that
    // no callback can change it while it is walked.
    state.done = true;
    auto waiting = std::move(state.waiting);
    for (auto& then : waiting) then();
  });
}

// The page: the section's content on the desktop's background, scrolling,
// built once the demo user has signed in.
class ComponentPage final : public ev::StatefulView {
 public:
  explicit ComponentPage(ComponentContent content) : content(std::move(content)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  ComponentContent content;
};

class ComponentPageState final : public ev::State<ComponentPage> {
 public:
  void initState() override {
    // The waiting list can keep this callback after the page is gone, so it goes through guard()
    // and not in with a bare this.
    onSignedIn(guard().bind([this] { setState([this] { signedIn_ = true; }); }));
  }
  ViewPtr build(ev::BuildContext& context) override {
    const auto& style = tavrix::ZQMaterialTheme::of(context);
    ViewPtr body = signedIn_ ? view().content(context) : ev::Text(dutch(context) ? "Aanmelden..." : "Signing in...");
    return ev::DecoratedBox({.color = style.colors.scaffoldBackground,
                             .child = ev::ScrollView({.child = ev::Padding({.padding = ev::EdgeInsets::all(20),
                                                                            .child = body})})});
  }

 private:
  bool signedIn_ = false;
};

std::unique_ptr<ev::StateBase> ComponentPage::createState() const { return std::make_unique<ComponentPageState>(); }

}  // namespace

// Made on first use. A test program frees it after its last test, while the
// loop still runs; a demonstration program keeps it to its end, where the
// frame's service client would close its connection on the loop thread's
// scheduler, which is gone by then.
tavrix::demo::DemoFrame& frame() {
  // The static is a plain pointer to a shared_ptr on the heap, so no destructor runs at exit.
  // After the reset the shared_ptr is empty, and frame() must not be used any more.
  static auto* instance = [] {
    auto* made = new std::shared_ptr<tavrix::demo::DemoFrame>(std::make_shared<tavrix::demo::DemoFrame>());
    tavrix::testing::atTestProgramEnd([made] { made->reset(); });
    return made;
  }();
  return **instance;
}

void onSignedIn(std::function<void()> then) {
  if (signIn().done) {
    then();
    return;
  }
  // Queued before the sign-in starts, so that one which completes at once still finds the
  // callback.
  signIn().waiting.push_back(std::move(then));
  startSignIn();
}

ComponentSection::ComponentSection(std::string name, ComponentContent content, int windowWidth, int windowHeight)
    : section(
          std::move(name),
          [content = std::move(content)](std::shared_ptr<DemoModel>) {
            startSignIn();
            return frame().around(std::make_shared<const ComponentPage>(content), demoLocale(), demoDark());
          },
          windowWidth, windowHeight) {}

ViewPtr byTag(ev::BuildContext& context, const std::string& tag, const tavrix::ValueMapPtr& parameters) {
  auto registry = tavrix::ZQProvider<tavrix::IWidgetFactory>::maybeOf(context);
  ViewPtr made = registry ? registry->create(tag, {}, parameters) : nullptr;
  return made ? made : ev::Text("No component for " + tag);
}

ViewPtr caption(const std::string& text) {
  return ev::Padding({.padding = ev::EdgeInsets{.top = 12}, .child = ev::Text(text, {.size = 16, .weight = 600})});
}

ViewPtr note(const std::string& text) { return ev::Text(text, {.size = 12, .italic = true}); }

bool dutch(ev::BuildContext& context) { return tavrix::TavrixText::of(context).language() == tavrix::TextLanguage::nl; }

}  // namespace demo
