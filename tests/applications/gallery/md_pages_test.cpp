// The metadata type pages of the gallery on their frame, signed in to the
// fake service and mounted on the recording back end with the real
// registry: what a fresh page shows, what an edit and a settings report
// change, which editors keep their state, and the page model's rules.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "applications/gallery/models/zq_test_settings_model.h"
#include "applications/gallery/pages/zq_test_md_page.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/json/json_object_v2.h"
#include "engine/view/element.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/applications/gallery/gallery_fixture.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix::testing {
namespace {

// One editor or viewer the page shows, as mounted.
struct Shown {
  bool editor = false;
  bool active = true;
  Value recordValue;
  // These raw pointers own nothing. The tests use record and definition only to compare identity,
  // and follow state only while its editor is still mounted.
  IMetadataEditorState* state = nullptr;
  const void* record = nullptr;
  const void* definition = nullptr;
  // The first check box drawn within the component.
  std::optional<bool> checked;
};

// Searches depth first and gives the value of the first check box or boolean mark, or nothing if
// the component draws neither. Accepting both kinds lets one helper serve editors and viewers,
// which draw the value with different views.
std::optional<bool> checkedWithin(engine::view::Element& element) {
  std::optional<bool> found;
  std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
    // The walk has no early exit, so siblings are still visited after a hit. This return keeps a
    // later box from replacing the first value.
    if (found) return;
    if (const auto* box = dynamic_cast<const material::ZQCheckBox*>(e.viewPtr().get())) {
      found = box->params.value;
      return;
    }
    if (const auto* mark = dynamic_cast<const ZQBooleanViewer*>(e.viewPtr().get())) {
      found = mark->params.value;
      return;
    }
    e.visitChildren(visit);
  };
  visit(element);
  return found;
}

class MdPagesTest : public GalleryFixture {
 public:
  void SetUp() override { startSession(); }

  // Mounts the page of a label below the widget factory and a form-field model laid out for a
  // width of 1400. A failed ASSERT here leaves only this helper, so the calling test goes on and
  // fails again at page().
  void open(const std::string& label) {
    auto page = ZQTestPages::create(label);
    ASSERT_TRUE(page) << label;
    auto fields = ZQFormFieldModel().copyWithForColumns(1400);
    show(test_support::provide<IWidgetFactory>(std::make_shared<ZQWidgetFactory>(),
                                               test_support::provide(fields, page)));
    settle();
  }
  ZQTestMdPageState& page() {
    auto* found = first<ZQTestMdPageState>();
    // The method returns a reference and so has no way to say "none". GoogleTest reports the
    // exception as a failure of the running test.
    if (!found) throw std::logic_error("no page state");
    return *found;
  }
  // The page's editors and viewers in tree order (the settings form's own
  // editors excluded: they work on definitions not named "test").
  std::vector<Shown> shown() {
    std::vector<Shown> out;
    std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
      const auto view = e.viewPtr();
      const IMetadataViewerComponent* viewer = view ? asMetadataViewer(view) : nullptr;
      const IMetadataEditorComponent* editor = view ? asMetadataEditor(view) : nullptr;
      auto take = [&](auto* component, bool isEditor) {
        auto definition = component->metadataDefinition();
        // This skips just the component at hand. The walk still goes down into its children.
        if (definition->name != "test") return;
        auto record = component->entity();
        out.push_back({.editor = isEditor,
                       .active = definition->active,
                       .recordValue = record->getField("test"),
                       .state = isEditor ? dynamic_cast<IMetadataEditorState*>(e.stateBase()) : nullptr,
                       .record = record.get(),
                       .definition = definition.get(),
                       .checked = checkedWithin(e)});
      };
      // A view that is both an editor and a viewer is listed once, as an editor.
      if (editor) {
        take(editor, true);
      } else if (viewer) {
        take(viewer, false);
      }
      e.visitChildren(visit);
    };
    // With no root mounted the list stays empty, which edit() catches with its first assertion.
    if (auto* root = owner.rootElement()) visit(*root);
    return out;
  }
  // What a user does in the enabled editor.
  void edit(const Value& value) {
    auto entries = shown();
    ASSERT_FALSE(entries.empty());
    ASSERT_TRUE(entries[0].editor && entries[0].state);
    auto* state = entries[0].state;
    // The value goes into the editor's state before the component's callback is called with that
    // state, so whoever reads the state in the callback finds the new value. In the reverse order
    // the old value would be reported.
    state->setValue(value);
    // A cross-cast from the editor interface to the engine's state base, through which the mounted
    // view and its component are reached.
    auto* base = dynamic_cast<engine::view::StateBase*>(state);
    const auto* component = asMetadataEditor(base->viewPtr());
    component->onValueChanged()(*component, *state);
    settle();
  }
  // Calls the page's form handler directly with settings given as JSON text. A test can so report
  // an object without "defaultValue" and need not drive the editors of the settings form.
  void report(const std::string& settings) {
    ReportedSettings state(settings);
    page().ON_FormChanged(FormStub(), state);
    settle();
  }
};

TEST_F(MdPagesTest, AFreshCheckBoxPageShowsTrueEverywhereWithTheDisabledEntriesInactive) {
  open("MD checkBox");
  EXPECT_EQ(page().model()->settings()->toString(), R"({"defaultValue":true})");
  EXPECT_EQ(page().model()->value(), Value(true));
  const auto entries = shown();
  ASSERT_EQ(entries.size(), 4u);
  // Tree order is enabled editor, enabled viewer, disabled editor, disabled viewer. The other
  // tests of this fixture rely on the same indexes 0 to 3.
  const bool editors[] = {true, false, true, false};
  const bool active[] = {true, true, false, false};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].editor, editors[i]);
    EXPECT_EQ(entries[i].active, active[i]);
    EXPECT_EQ(entries[i].recordValue, Value(true));
    EXPECT_EQ(entries[i].checked, true);
  }
  // Every component has a record and a definition of its own.
  EXPECT_NE(entries[0].record, entries[1].record);
  // Entries 0 and 2 are the enabled and the disabled editor. Their active flags differ, so they
  // could not share one definition.
  EXPECT_NE(entries[0].definition, entries[2].definition);
  // The labels of the frame and the settings form beside them.
  for (const char* label : {"plain input", "viewer", "plain input (disabled)", "viewer (disabled)"}) {
    EXPECT_NE(std::find(texts().begin(), texts().end(), label), texts().end()) << label;
  }
  EXPECT_TRUE(first<IMetadataFormState>());
}

TEST_F(MdPagesTest, TogglingTheEditorReachesBothViewersButNotTheFrameKeyedDisabledEditor) {
  open("MD checkBox");
  auto* disabledEditor = shown()[2].state;
  edit(Value(false));
  EXPECT_EQ(page().model()->value(), Value(false));
  const auto entries = shown();
  // Entries 1 and 3 are the viewers. Record and drawn mark are both checked, since a new record
  // alone would not show that the viewer was drawn again.
  for (std::size_t i : {1, 3}) {
    EXPECT_EQ(entries[i].recordValue, Value(false));
    EXPECT_EQ(entries[i].checked, false);
  }
  // The disabled editor kept its state, and with it the value it started with.
  EXPECT_EQ(entries[2].state, disabledEditor);
  EXPECT_EQ(entries[2].checked, true);
  EXPECT_EQ(entries[0].checked, false);
}

TEST_F(MdPagesTest, ASettingsReportResetsTheValueByTheReaderWhileTheEditorKeepsItsOwn) {
  open("MD checkBox");
  auto* editor = shown()[0].state;
  // This report leaves the value at true. Only the empty one after it tells a reset value from a
  // kept one.
  report(R"({"defaultValue": true, "readOnly": false})");
  EXPECT_EQ(page().model()->value(), Value(true));
  // Without "defaultValue" the reader gives false, unlike the initial reading.
  report("{}");
  EXPECT_EQ(page().model()->settings()->toString(), "{}");
  EXPECT_EQ(page().model()->value(), Value(false));
  auto entries = shown();
  EXPECT_EQ(entries[1].recordValue, Value(false));
  EXPECT_EQ(entries[0].state, editor);
  // The page now holds false while its editor still draws true. The two disagree until the editor
  // reports again.
  EXPECT_EQ(entries[0].checked, true);
  // The page follows the editor again at its next report.
  edit(Value(true));
  EXPECT_EQ(page().model()->value(), Value(true));
}

TEST_F(MdPagesTest, LeavingThePageDisposesItsModelAndComingBackStartsAfresh) {
  open("MD checkBox");
  // Moves settings and value away from those of a fresh page. Without this step a kept model would
  // pass the checks at the end.
  report("{}");
  // Held across the unmounting, so that the disposed flag can be read once the page is gone and
  // the next model can be told from this one.
  const auto model = page().model();
  owner.setRootView(engine::view::Empty(), backend.host());
  owner.drawFrame();
  EXPECT_TRUE(model->disposed());
  open("MD checkBox");
  EXPECT_NE(page().model(), model);
  EXPECT_EQ(page().model()->settings()->toString(), R"({"defaultValue":true})");
  EXPECT_EQ(page().model()->value(), Value(true));
}

TEST(MdPageKeysTest, TheFrameKeyIsOneValueAndTheValueKeyFollowsTheValue) {
  const auto a = JsonObjectV2::fromJsonString(R"({"defaultValue": true})");
  const auto b = JsonObjectV2::fromJsonString("{}");
  EXPECT_EQ(ZQTestMdPage::frameKeyValue(*a), ZQTestMdPage::frameKeyValue(*b));
  // The frame key is the hash of a null value whatever the settings hold, which is why a settings
  // report does not remount what is keyed by it.
  EXPECT_EQ(ZQTestMdPage::frameKeyValue(*a), static_cast<long long>(Value().hash()));
  EXPECT_NE(ZQTestMdPage::valueKeyValue(*a, Value(1)), ZQTestMdPage::valueKeyValue(*a, Value(2)));
  // The settings take no part in the value key either: 7 gives the same key with a default of true
  // and with no default at all.
  EXPECT_EQ(ZQTestMdPage::valueKeyValue(*a, Value(7)), ZQTestMdPage::valueKeyValue(*b, Value(7)));
  // A JSON object or list value counts as null, so it never changes the key.
  const Value object(JsonObjectV2::fromJsonString(R"({"a": 1})"));
  const Value other(JsonObjectV2::fromJsonString(R"({"a": 2})"));
  EXPECT_EQ(ZQTestMdPage::valueKeyValue(*a, object), ZQTestMdPage::valueKeyValue(*a, other));
  EXPECT_EQ(ZQTestMdPage::valueKeyValue(*a, object), ZQTestMdPage::valueKeyValue(*a, Value()));
}

TEST(MdPageKeysTest, TheDemonstrationPiecesAreNewAndCarryTheFieldAndACopyOfTheSettings) {
  auto settings = JsonObjectV2::fromJsonString(R"({"defaultValue": {"x": 1}})");
  auto definition = ZQTestMdPage::definition(*settings, false);
  EXPECT_EQ(definition->name, "test");
  EXPECT_FALSE(definition->active);
  EXPECT_EQ(definition->id, 0);
  // Changes the caller's settings after the definition was made. The definition still reads
  // {"x":1}, so it does not share the caller's top-level object.
  settings->set("defaultValue", Value(2));
  EXPECT_EQ(JsonObjectV2(Value(definition->settings->data())).toString(), R"({"defaultValue":{"x":1}})");
  EXPECT_TRUE(ZQTestMdPage::definition(*settings, true)->active);
  auto record = ZQTestMdPage::record(Value(5));
  EXPECT_EQ(record->getField("test"), Value(5));
  EXPECT_TRUE(record->active);
}

TEST(MdPageKeysTest, TheReadersOfTheRows) {
  struct Case {
    const char* settings;
    Value integer, real;
  };
  // A whole number serves both readers, 5 giving 5 and 5.0. The integer reader does not round: 2.5
  // gives 0, not 2. The text "7" is not parsed and gives zero in both, as do null and a missing
  // entry.
  const Case cases[] = {
      {"{}", Value(0), Value(0.0)},
      {R"({"defaultValue": 5})", Value(5), Value(5.0)},
      {R"({"defaultValue": 2.5})", Value(0), Value(2.5)},
      {R"({"defaultValue": "7"})", Value(0), Value(0.0)},
      {R"({"defaultValue": null})", Value(0), Value(0.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    const auto settings = JsonObjectV2::fromJsonString(c.settings);
    EXPECT_EQ(ZQTestMdPage::integerDefault(*settings), c.integer);
    EXPECT_EQ(ZQTestMdPage::doubleDefault(*settings), c.real);
  }
  // A text that is not wholly a number gives 0.0, so the leading 12 of "12a" is not picked up.
  EXPECT_EQ(ZQTestMdPage::numberOrZero(Value("12a")), Value(0.0));
  EXPECT_EQ(ZQTestMdPage::numberOrZero(Value(3)), Value(3.0));
}

TEST(TestSettingsModelTest, StartsEmptyAndNotifiesEverySetEvenOfTheSameValue) {
  ZQTestSettingsModel model;
  EXPECT_EQ(model.settings()->toString(), "{}");
  EXPECT_TRUE(model.value().isNull());
  int calls = 0;
  model.addListener([&] { ++calls; });
  auto settings = JsonObjectV2::create();
  model.setSettings(settings);
  model.setSettings(settings);
  model.setValue(Value(1));
  model.setValue(Value(1));
  // Two calls for the settings and two for the value, although the second of each pair brings
  // nothing new.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(model.settings(), settings);
  model.dispose();
  // After dispose() the model still stores what it is given but tells nobody: the count stays at 4
  // while the value becomes 2.
  model.setValue(Value(2));
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(model.value(), Value(2));
}

}  // namespace
}  // namespace tavrix::testing
