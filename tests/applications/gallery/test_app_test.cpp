// The gallery application, signed in to the fake service and mounted on the
// recording back end with the real registry: the page it opens on, the
// buttons' rules, the fall-back box, the page area, the two-column
// form-field model, how long a page's state lives, and the caption.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "applications/gallery/models/zq_test_settings_model.h"
#include "applications/gallery/pages/zq_test_md_page.h"
#include "applications/gallery/zq_test_app.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/json/json_object_v2.h"
#include "engine/view/element.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "tests/applications/gallery/gallery_fixture.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_scroll_container.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix::testing {
namespace {

namespace ev = engine::view;
namespace mat = material;

constexpr double kWidth = 1400, kHeight = 900;

class TestAppTest : public GalleryFixture {
 public:
  void SetUp() override {
    startSession();
    // Set before anything is mounted, because the application derives the form-field model of its
    // pages from the first width it gets.
    backend.setLayoutSize({kWidth, kHeight});
  }
  // Creates the application by its tag, so that the registry entry is tested along with the type.
  // The form-field model provided here is not the one the pages see: the application puts its own
  // nearer to them.
  void open() {
    auto app = ZQWidgetFactory().create("zq-test-app", ev::key("gallery"));
    ASSERT_TRUE(dynamic_cast<const ZQTestApp*>(app.get()));
    show(test_support::provide<IWidgetFactory>(
        std::make_shared<ZQWidgetFactory>(),
        test_support::provide(scaffold, test_support::provide(std::make_shared<ZQFormFieldModel>(), app))));
    settle();
  }
  // Dereferences without a check, so open() has to come first.
  ZQTestAppState& app() { return *first<ZQTestAppState>(); }
  // The previous and next buttons' disabled flags.
  std::pair<bool, bool> buttons() {
    // Optionals tell a button that was not found from one that is enabled. Without the check
    // below, a missing button would pass as the pair (false, false).
    std::optional<bool> previous, next;
    for (const auto* button : views<mat::ZQIconButton>()) {
      if (button->params.icon == mat::ZQIcons::previous) previous = button->params.disabled;
      if (button->params.icon == mat::ZQIcons::next) next = button->params.disabled;
    }
    EXPECT_TRUE(previous && next);
    return {previous.value_or(false), next.value_or(false)};
  }
  // Calls onPressed on each button with this icon without looking at its disabled flag. A test
  // that needs the flag reads it with buttons().
  void press(mat::ZQIcons icon) {
    for (const auto* button : views<mat::ZQIconButton>()) {
      if (button->params.icon == icon) button->params.onPressed();
    }
    settle();
  }
  // Chooses the option of the page drop-down: the header's, which comes
  // before the drop-downs of a page.
  void choose(const std::string& label) {
    auto dropdowns = views<mat::ZQDropdown<std::string>>();
    ASSERT_FALSE(dropdowns.empty());
    // A label that is not offered selects nothing and raises no failure here. The callers notice
    // it by the selected label or by what the page shows.
    for (const auto& option : dropdowns[0]->params.options) {
      if (option.value == label) option.onSelected(option.value);
    }
    settle();
  }
  std::shared_ptr<ZQScaffoldModel> scaffold = std::make_shared<ZQScaffoldModel>();
};

TEST_F(TestAppTest, OpensOnTheParallelReviewersPageWithBothButtonsEnabledAndEveryLabelOffered) {
  open();
  EXPECT_EQ(app().selectedWidget(), "MD parallelReviewers");
  // The pair holds disabled flags, so two times false means that both buttons can be pressed.
  EXPECT_EQ(buttons(), std::make_pair(false, false));
  auto dropdowns = views<mat::ZQDropdown<std::string>>();
  ASSERT_EQ(dropdowns.size(), 1u);
  const auto& p = dropdowns[0]->params;
  EXPECT_EQ(p.mode, mat::ZQDropdownMode::label);
  EXPECT_EQ(p.tooltip(), "Select a widget");
  // There is one option for each label, in the same order, and the loop below relies on equal
  // indexes.
  ASSERT_EQ(p.options.size(), 38u);
  for (std::size_t i = 0; i < p.options.size(); ++i) {
    EXPECT_EQ(p.options[i].value, ZQTestPages::labels()[i]);
    EXPECT_EQ(p.options[i].label(), ZQTestPages::labels()[i]);
    EXPECT_EQ(p.options[i].icon, mat::ZQIcons::radioButtonChecked);
  }
  EXPECT_TRUE(showsText("MD parallelReviewers"));
  EXPECT_TRUE(showsText("Test application"));
}

TEST_F(TestAppTest, OnlyTheFirstPageDisablesPreviousAndOnlyTheLastDisablesNext) {
  open();
  struct Case {
    const char* label;
    // The first and the last case are the two ends of the label list, and the three between them
    // must leave both buttons enabled.
    bool previousDisabled, nextDisabled;
  } cases[] = {{"CO customerConfiguration", true, false},
               {"CO buttons", false, false},
               {"MD checkBox", false, false},
               {"MD workflowSelect", false, false},
               {"RS icons", false, true}};
  for (const auto& c : cases) {
    choose(c.label);
    EXPECT_EQ(app().selectedWidget(), c.label);
    EXPECT_EQ(buttons(), std::make_pair(c.previousDisabled, c.nextDisabled)) << c.label;
  }
  // Pressing a disabled button at an end changes nothing.
  app().next();
  EXPECT_EQ(app().selectedWidget(), "RS icons");
  choose("CO customerConfiguration");
  app().previous();
  EXPECT_EQ(app().selectedWidget(), "CO customerConfiguration");
}

TEST_F(TestAppTest, ALabelWithoutAPageShowsTheRedBoxAndTheButtonsWalkThroughIt) {
  open();
  // In the order of the labels "IO server" comes between this page and "MD brandsList". It can be
  // selected like the others, but no page exists for it.
  choose("CO userGroupsSelector");
  press(mat::ZQIcons::next);
  EXPECT_EQ(app().selectedWidget(), "IO server");
  EXPECT_TRUE(showsText("IO server not implemented yet"));
  bool red = false;
  for (const auto* box : views<ev::DecoratedBoxView>()) {
    // A box without a color is passed over before the color is read.
    if (box->params.color && *box->params.color == ev::ColorRef(ev::Color::rgb(0xF44336))) red = true;
  }
  EXPECT_TRUE(red);
  press(mat::ZQIcons::next);
  EXPECT_EQ(app().selectedWidget(), "MD brandsList");
  EXPECT_FALSE(showsText("IO server not implemented yet"));
  // Two steps back are needed: the first lands on "IO server" again, the second on the page before
  // it. A label without a page is not skipped in either direction.
  press(mat::ZQIcons::previous);
  press(mat::ZQIcons::previous);
  EXPECT_EQ(app().selectedWidget(), "CO userGroupsSelector");
}

TEST_F(TestAppTest, ThePageAreaIsH192LowerAndScrollsExceptTheTemplateEditorPage) {
  open();
  choose("MD checkBox");
  bool area = false;
  for (const auto* box : views<ev::SizedBoxView>()) {
    // The page area is recognised by its key, which is the label of the selected page.
    if (ev::keysEqual(box->key(), ev::key("MD checkBox"))) {
      area = true;
      // With a height of 900 the area is 708 high.
      EXPECT_EQ(box->params.height, kHeight - 192);
      EXPECT_NE(dynamic_cast<const mat::ZQScrollContainer*>(box->params.child.get()), nullptr);
    }
  }
  EXPECT_TRUE(area);
  // Inside it, a page wider than the gallery scrolls sideways at its least
  // width rather than widen the window.
  const auto panes = [&](bool sideways) {
    // Counts the panes that scroll in one direction only, so a pane that scrolls both ways counts
    // for neither. A sideways pane must have a least width as well.
    int n = 0;
    for (const auto* pane : views<ev::ScrollPaneView>()) {
      const auto& p = pane->params;
      n += sideways ? p.horizontal && !p.vertical && p.leastWidth : p.vertical && !p.horizontal;
    }
    return n;
  };
  EXPECT_EQ(panes(true), 1);
  choose("CO lettrix");
  area = false;
  for (const auto* box : views<ev::SizedBoxView>()) {
    if (ev::keysEqual(box->key(), ev::key("CO lettrix"))) {
      area = true;
      EXPECT_EQ(dynamic_cast<const mat::ZQScrollContainer*>(box->params.child.get()), nullptr);
    }
  }
  EXPECT_TRUE(area);
  // A page area lower than the template editor's page scrolls it rather
  // than push the window past the screen.
  EXPECT_EQ(panes(true), 0);
  EXPECT_GE(panes(false), 1);
}

TEST_F(TestAppTest, PagesSeeATwoColumnFormFieldModelMadeOnceFromTheFirstWidth) {
  open();
  choose("MD checkBox");
  auto fieldsOfPage = [&]() -> std::shared_ptr<ZQFormFieldModel> {
    // The provider nearest above the page: the last one on the way down
    // before the page's state.
    std::shared_ptr<ZQFormFieldModel> found;
    std::function<bool(ev::Element&)> visit = [&](ev::Element& e) {
      if (auto* s = dynamic_cast<detail::ZQProviderState<ZQFormFieldModel>*>(e.stateBase())) found = s->value();
      if (dynamic_cast<ZQTestMdPageState*>(e.stateBase())) return true;
      bool done = false;
      // The walk over the children cannot be broken off, so the test of done skips the siblings
      // that remain. Otherwise a provider visited after the page would replace the one found above
      // it.
      e.visitChildren([&](ev::Element& child) { done = done || visit(child); });
      return done;
    };
    visit(*owner.rootElement());
    return found;
  };
  const auto fields = fieldsOfPage();
  ASSERT_TRUE(fields);
  const ZQFormFieldModel standard;
  // Each of the two columns gets (1400 - 60) / 2 = 670, less its own label width and its three
  // paddings. What remains is the width for the data.
  const double expected =
      (kWidth - 60 -
       2 * (standard.leftPadding() + standard.labelWidth() + standard.betweenPadding() + standard.rightPadding())) /
      2;
  EXPECT_DOUBLE_EQ(fields->dataWidth(), expected);
  // Another size changes the page area, not the model.
  backend.setLayoutSize({kWidth - 400, kHeight - 100});
  settle();
  EXPECT_EQ(fieldsOfPage(), fields);
  EXPECT_DOUBLE_EQ(fields->dataWidth(), expected);
}

TEST_F(TestAppTest, APageStateLivesWhileItsLabelIsSelectedAndComingBackStartsAfresh) {
  open();
  choose("MD checkBox");
  auto* page = first<ZQTestMdPageState>();
  ASSERT_NE(page, nullptr);
  const auto model = page->model();
  // An empty report sets this page apart from a fresh one, whose settings hold a default of true.
  ReportedSettings empty("{}");
  page->ON_FormChanged(FormStub(), empty);
  settle();
  EXPECT_EQ(model->settings()->toString(), "{}");
  // Choosing the label shown keeps the page and its state.
  choose("MD checkBox");
  EXPECT_EQ(first<ZQTestMdPageState>()->model(), model);
  press(mat::ZQIcons::next);
  EXPECT_TRUE(model->disposed());
  press(mat::ZQIcons::previous);
  EXPECT_EQ(app().selectedWidget(), "MD checkBox");
  EXPECT_NE(first<ZQTestMdPageState>()->model(), model);
  EXPECT_EQ(first<ZQTestMdPageState>()->model()->settings()->toString(), R"({"defaultValue":true})");
}

TEST_F(TestAppTest, TheCaptionFollowsTheTranslations) {
  open();
  EXPECT_TRUE(showsText("Test application"));
  // The language changes between two mounts. The application is opened again, so the test says
  // nothing about a caption that is already on screen.
  dutch = true;
  open();
  EXPECT_TRUE(showsText("Test applicatie"));
  EXPECT_FALSE(showsText("Test application"));
}

TEST(TestAppFallbackTest, TheFallBackTextBeginsWithTheLabel) {
  EXPECT_EQ(ZQTestApp::notImplemented("IO server"), "IO server not implemented yet");
}

}  // namespace
}  // namespace tavrix::testing
