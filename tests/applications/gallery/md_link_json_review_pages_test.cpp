// The gallery's link, choice, workflow, reviewer, order-button, brand-list,
// JSON, print-block and stock pages, signed in to the fake service and
// mounted on the recording back end with the real registry: what a fresh
// page shows, what an edit and a settings report change, and which editors
// are made afresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/gallery/models/zq_test_settings_model.h"
#include "applications/gallery/pages/zq_test_md_page.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/element.h"
#include "lists/brand/zq_brand_list.h"
#include "metadata/input_types/editors/zq_review_values.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/applications/gallery/gallery_fixture.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix::testing {
namespace {

namespace ev = engine::view;

// One editor or viewer of the page's field, as mounted.
struct ShownEntry {
  // Stays false for a viewer, in which case state and component below are null. Tests check this,
  // or a position known to be an editor, before they use those pointers.
  bool editor = false;
  bool active = true;
  ViewType viewtype = ViewType::form;
  Value recordValue;
  // The entity the component was given, kept so that a test can look at more than the field's
  // value, such as the definition ids on the workflow page.
  std::shared_ptr<IDatabaseObject> record;
  // Borrowed from the mounted tree. Tests compare this address across a rebuild: the same one
  // means the editor kept its state, another one that it was made afresh.
  IMetadataEditorState* state = nullptr;
  const IMetadataEditorComponent* component = nullptr;
};

// A test mounts a page with open(), reads it through shown(), texts() and model(), and drives it
// with edit() or report(). Those two call the mounted components' own change handlers, so the page
// reacts through its normal path and not through a direct write to the model.
class MdTypePagesTest : public GalleryFixture {
 public:
  // The definitions are added before the session starts. The workflow test relies on findIds()
  // giving a non-empty list.
  void SetUp() override {
    addDefinition(501, "naam", "TextInput");
    addDefinition(502, "maat", "IntegerInput");
    startSession();
  }

  void open(const std::string& label) {
    auto page = ZQTestPages::create(label);
    ASSERT_TRUE(page) << label;
    // Each page anew, as the gallery shows it after another one.
    owner.setRootView(ev::Empty(), backend.host());
    // Drawing the empty root takes the previous page out of the tree first. Without this frame, a
    // test that opens several pages in a loop could have an old page's states carried over to the
    // next.
    owner.drawFrame();
    auto fields = ZQFormFieldModel().copyWithForColumns(1400);
    // The page reads its widget factory and form field model from providers above it, so both have
    // to wrap the page before it is mounted.
    show(test_support::provide<IWidgetFactory>(std::make_shared<ZQWidgetFactory>(),
                                               test_support::provide(fields, page)));
    settle();
  }
  // Gathers matches in tree order and goes on below a match, so nested states are found too. The
  // cast is dynamic, which lets S be an interface such as IMetadataFormState.
  template <class S>
  std::vector<S*> all() {
    std::vector<S*> found;
    std::function<void(ev::Element&)> visit = [&](ev::Element& e) {
      if (auto* s = dynamic_cast<S*>(e.stateBase())) found.push_back(s);
      e.visitChildren(visit);
    };
    if (auto* root = owner.rootElement()) visit(*root);
    return found;
  }
  // The page model, provided above the page's rows.
  ZQTestSettingsModel& model() {
    std::shared_ptr<ZQTestSettingsModel> found;
    std::function<void(ev::Element&)> visit = [&](ev::Element& e) {
      if (!found) {
        // The tree is searched for the provider's scope by its exact model type, and the walk
        // stops at the first one, the scope nearest the root.
        if (auto* scope = dynamic_cast<const detail::ZQProviderScope<ZQTestSettingsModel>*>(e.viewPtr().get())) {
          found = scope->value();
        }
      }
      if (!found) e.visitChildren(visit);
    };
    if (auto* root = owner.rootElement()) visit(*root);
    // Throws because a gtest ASSERT can only be used in a function returning void.
    if (!found) throw std::logic_error("no page model");
    // The local shared pointer ends here, so the reference holds only as long as the mounted page
    // keeps its model. Take it again after open().
    return *found;
  }
  // Entries come in tree order, and the tests address them by position. On a page of four these
  // are editor, viewer, editor, viewer, with the live editor at 0 and the disabled one at 2.
  std::vector<ShownEntry> shown() {
    std::vector<ShownEntry> out;
    std::function<void(ev::Element&)> visit = [&](ev::Element& e) {
      const auto view = e.viewPtr();
      const IMetadataEditorComponent* editor = view ? asMetadataEditor(view) : nullptr;
      // A view that counts as an editor is not tried as a viewer, so it can't be listed twice.
      const IMetadataViewerComponent* viewer = editor || !view ? nullptr : asMetadataViewer(view);
      // What an editor shows of its own (a link's viewer) is not an entry.
      bool inside = false;
      auto take = [&](const auto& component) {
        // The field under test is the one whose definition is named "test". Other metadata
        // components on the page, such as those of the settings form, are passed over, but the
        // walk still goes below them.
        if (component.metadataDefinition()->name != "test") return;
        // Set only for an editor, so the walk skips what lies beneath it. Below a viewer it
        // continues.
        inside = editor != nullptr;
        out.push_back({.editor = editor != nullptr,
                       .active = component.metadataDefinition()->active,
                       .viewtype = component.viewtype(),
                       .recordValue = component.entity()->getField("test"),
                       .record = component.entity(),
                       .state = editor ? dynamic_cast<IMetadataEditorState*>(e.stateBase()) : nullptr,
                       .component = editor});
      };
      if (editor) take(*editor);
      if (viewer) take(*viewer);
      if (!inside) e.visitChildren(visit);
    };
    if (auto* root = owner.rootElement()) visit(*root);
    return out;
  }
  // What a user does in the enabled editor: a new value, reported.
  void edit(const Value& value) {
    auto entries = shown();
    ASSERT_FALSE(entries.empty());
    // Entry 0 has to be an editor with a state; both pointers are used right below.
    ASSERT_TRUE(entries[0].editor && entries[0].state);
    // The handler receives the component and its state but no value, so the state must hold the
    // new value before the callback runs.
    entries[0].state->setValue(value);
    entries[0].component->onValueChanged()(*entries[0].component, *entries[0].state);
    settle();
  }
  // A report of the page's settings form.
  void report(const std::string& settings) {
    auto forms = all<IMetadataFormState>();
    ASSERT_FALSE(forms.empty());
    // The state alone has no handler. Its view is the form component whose parameters carry the
    // page's callback.
    auto* base = dynamic_cast<ev::StateBase*>(forms.front());
    const auto* form = dynamic_cast<const IMetadataFormComponent*>(base->viewPtr().get());
    ASSERT_TRUE(form);
    ReportedSettings state(settings);
    form->parameters().onValueChanged()(*form, state);
    settle();
  }
  long count(const std::string& text) { return std::ranges::count(texts(), text); }
  // Comparing JSON text keeps types apart: the number 12 and the text "12" come out differently.
  std::string valueJson() { return jsonEncode(model().value()); }
};

TEST_F(MdTypePagesTest, ANewComboBoxPageShowsHoutenPlankenAndAChoiceRemakesOnlyTheDisabledEditor) {
  open("MD comboBox");
  EXPECT_EQ(model().value(), Value("houten_planken"));
  // Both editors and both viewers show the Dutch label, the only one there is.
  EXPECT_GE(count("Houten planken"), 4) << ::testing::PrintToString(texts());
  // Taken before the edit, so the state addresses can be compared after the rebuild.
  auto before = shown();
  ASSERT_EQ(before.size(), 4u);
  edit(Value("n_v_t"));
  EXPECT_EQ(model().value(), Value("n_v_t"));
  const auto after = shown();
  EXPECT_EQ(after[0].state, before[0].state);
  EXPECT_NE(after[2].state, before[2].state);
  // The edit was made in entry 0, so the other three show that the choice travelled through the
  // model to both viewers and the disabled editor.
  for (std::size_t i : {1u, 2u, 3u}) EXPECT_EQ(after[i].recordValue, Value("n_v_t")) << i;
  EXPECT_GE(count("n.v.t."), 3);
}

TEST_F(MdTypePagesTest, ANewMultiComboBoxPageShowsBothChoicesJoined) {
  open("MD multiComboBox");
  EXPECT_EQ(valueJson(), R"(["brobankratten","houten_planken"])");
  // Both editors, both viewers and the settings form's default.
  EXPECT_EQ(count("Brobankratten, Houten planken"), 5) << ::testing::PrintToString(texts());
}

// The same kind of report ends in a different value type per page. A default of 12 stays a number
// for dnaLink but becomes the text "12" for fileLink, and a null default becomes the empty text
// for folderLink. The two choice pages get a report without a default and fall back to the empty
// text or the empty list.
TEST_F(MdTypePagesTest, SettingsReportsGiveEachLinkAndChoicePageItsOwnFormOfTheDefault) {
  struct Case {
    const char* page;
    const char* logger;
    const char* settings;
    const char* value;
    bool settingsLine;
  };
  const Case cases[] = {
      {"MD dnaLink", "ZQTestMdDnaLink", R"({"defaultValue":12,"emptyAllowed":false})", "12", true},
      {"MD dnaLinks", "ZQTestMdDnaLinks", R"({"defaultValue":[12,13]})", "[12,13]", true},
      {"MD fileLink", "ZQTestMdFileLink", R"({"defaultValue":12})", R"("12")", true},
      {"MD folderLink", "ZQTestMdFolderLink", R"({"defaultValue":null})", R"("")", true},
      {"MD comboBox", "ZQTestMdComboBox", R"({"emptyAllowed":true})", R"("")", false},
      {"MD multiComboBox", "ZQTestMdMultiComboBox", R"({"emptyAllowed":true})", "[]", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    open(c.page);
    // Only the link pages start from null with these three settings; the choice pages open with a
    // sample value.
    if (std::string(c.page).find("Link") != std::string::npos) {
      EXPECT_TRUE(model().value().isNull());
      EXPECT_EQ(model().settings()->toString(),
                R"({"defaultValue":null,"emptyAllowed":false,"useAsItemThumbnail":false})");
    }
    // Capturing starts after the page is open, so the line count covers the report alone: two
    // lines where settingsLine is set, otherwise one.
    LogCapture logs;
    report(c.settings);
    EXPECT_EQ(valueJson(), c.value);
    const std::string logger = c.logger;
    const auto lines = logs.messages(logger, engine::log::Level::INFO);
    ASSERT_FALSE(lines.empty()) << logger;
    EXPECT_EQ(lines.front(), logger + ".ON_FormChanged");
    EXPECT_EQ(lines.size(), c.settingsLine ? 2u : 1u);
    // Editors and viewers alike must hold the converted value, not the raw default from the
    // report.
    for (const auto& entry : shown()) EXPECT_EQ(jsonEncode(entry.recordValue), c.value);
  }
}

TEST_F(MdTypePagesTest, TheJsonTableViewersShowTheQueriedPropertiesAndAReportMakesTheValueTheQuery) {
  open("MD jsonProperty");
  const auto entries = shown();
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[2].viewtype, ViewType::table);
  EXPECT_EQ(entries[5].viewtype, ViewType::table);
  // One match for each of the two table viewers, at positions 2 and 5.
  EXPECT_EQ(count("123, one"), 2) << ::testing::PrintToString(texts());
  // The value is an object of its own, not the settings' default.
  ASSERT_TRUE(model().value().isJsonBlob());
  // Writing 5 into the page's value must leave the 123 in the settings. A shared object would
  // change both.
  model().value().asJsonBlob()->setField("test", 5);
  EXPECT_EQ(model().settings()->getJsonObject("defaultValue")->getInteger("test"), 123);

  // The report carries a query and a default together, and the query text wins. The table viewers
  // then no longer show "123, one".
  report(R"({"query":"test;name","defaultValue":{"test":123}})");
  EXPECT_EQ(model().value(), Value("test;name"));
  EXPECT_EQ(count("123, one"), 0);
}

TEST_F(MdTypePagesTest, TheReadOnlyJsonPageHasOnlyInactiveEntriesWithoutHandlers) {
  open("MD readOnlyJsonProperty");
  const auto entries = shown();
  ASSERT_EQ(entries.size(), 6u);
  for (const auto& entry : entries) {
    EXPECT_FALSE(entry.active);
    // Viewers have no component here. For editors the callback must be absent from the parameters
    // altogether.
    if (entry.component) {
      EXPECT_FALSE(entry.component->parameters().contains("valueChangedCallback"));
    }
  }
  // The value can still change through the settings form, whose handler is separate from the
  // field's editors.
  report(R"({"defaultValue":"name"})");
  EXPECT_EQ(model().value(), Value("name"));
}

TEST_F(MdTypePagesTest, TheBrandListBoxShowsTheFiveSampleBrandsAndATapChangesNothing) {
  open("MD brandsList");
  ASSERT_TRUE(model().value().isJsonObject());
  EXPECT_EQ(model().value().asJsonObject(), model().settings()->getJsonObject("defaultValue"));
  // Every state is collected and then filtered by the type of its view, which finds the brand list
  // without naming its state class.
  auto lists = all<ev::StateBase>();
  const auto brandLists = std::ranges::count_if(lists, [](ev::StateBase* s) {
    return dynamic_cast<const ZQBrandList*>(s->viewPtr().get()) != nullptr;
  });
  EXPECT_EQ(brandLists, 1);
  for (const char* text : {"Alvenor", "aap", "noot", "mies", "15"}) EXPECT_GE(count(text), 1) << text;
  // The disabled editor is made afresh at every rebuild, the live one keeps its state.
  const auto before = shown();
  ASSERT_EQ(before.size(), 4u);
  // Setting the value it already has still rebuilds the page, so the difference in state below
  // comes from the rebuild and not from a new value.
  model().setValue(model().value());
  settle();
  const auto after = shown();
  EXPECT_EQ(after[0].state, before[0].state);
  EXPECT_NE(after[2].state, before[2].state);
}

TEST_F(MdTypePagesTest, TheStockItemPageSaysItHasNoViewerAndKeepsItsStockObject) {
  open("MD stockItem");
  EXPECT_EQ(count("This item has no viewer"), 1);
  const auto entries = shown();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0].active);
  EXPECT_FALSE(entries[1].active);
  // The two texts go to different places: "doos" becomes the packing of the stock object, whose
  // three numbers stay as they were, while "kist" is only kept in the settings.
  report(R"({"value":"doos","defaultValue":"kist"})");
  EXPECT_EQ(valueJson(), R"({"actual":1,"minimum":2,"contents":3,"packing":"doos"})");
  EXPECT_EQ(model().settings()->getString("defaultValue"), "kist");
  EXPECT_EQ(count("This item has no viewer"), 1);
}

TEST_F(MdTypePagesTest, TheStockViewerAndPrintBlockPagesStartFromTheirSamples) {
  open("MD stockItemViewer");
  EXPECT_EQ(model().value(), Value("dozijn"));
  EXPECT_EQ(shown().size(), 2u);
  // Unlike the stock viewer page, which opens with "dozijn", both print block pages start without
  // a value and show four entries.
  for (const char* page : {"MD pdflibBlocksFieldMapping", "MD pdflibBlocksTemplateLink"}) {
    open(page);
    EXPECT_TRUE(model().value().isNull()) << page << " " << valueJson();
    EXPECT_EQ(shown().size(), 4u) << page;
  }
}

TEST_F(MdTypePagesTest, TheWorkflowFormViewersCarryTheCachedDefinitionIds) {
  open("MD workflowSelect");
  EXPECT_EQ(model().value(), Value("ScriptRunner"));
  const auto entries = shown();
  ASSERT_EQ(entries.size(), 6u);
  const std::vector<std::int64_t> ids = definitions->findIds();
  ASSERT_FALSE(ids.empty());
  // The form viewers sit at positions 1 and 4, one in each run of three entries.
  EXPECT_EQ(entries[1].record->metadataDefinitionIds, ids);
  EXPECT_EQ(entries[4].record->metadataDefinitionIds, ids);
  // The ids are optional, so an absent list and an empty one both count as carrying none.
  EXPECT_FALSE(entries[2].record->metadataDefinitionIds.has_value() && !entries[2].record->metadataDefinitionIds->empty());
  // The comma does not split the default; the page takes the whole text as one value.
  report(R"({"defaultValue":"ScriptRunner,Examples/scripts/example.js"})");
  EXPECT_EQ(model().value(), Value("ScriptRunner,Examples/scripts/example.js"));
}

TEST_F(MdTypePagesTest, TheReviewersPageHasACampaignModelAndAReportEmptiesTheList) {
  open("MD parallelReviewers");
  EXPECT_EQ(valueJson(), "[]");
  const auto entries = shown();
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_FALSE(entries[0].component->parameters().disabled());
  EXPECT_TRUE(entries[3].component->parameters().disabled());
  EXPECT_FALSE(entries[3].component->parameters().contains("valueChangedCallback"));
  // The editor reports the text "70" and the page stores it as a list with the number 70. This
  // edit also gives the report below something to empty, since the page starts with "[]".
  edit(Value("70"));
  EXPECT_EQ(valueJson(), "[70]");
  report(R"({"requiredReviewers":2})");
  EXPECT_EQ(valueJson(), "[]");
  EXPECT_EQ(model().settings()->getInteger("requiredReviewers"), 2);
}

TEST_F(MdTypePagesTest, ANewShopTrunkPageHasNoFolderAndShowsTheShopViews) {
  open("MD shopTrunkOrderButton");
  EXPECT_TRUE(model().value().isNull());
  const auto entries = shown();
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[2].viewtype, ViewType::shop);
  EXPECT_EQ(entries[5].viewtype, ViewType::shop);
  // On the reviewers page the editor at this position has no callback; here it keeps one.
  EXPECT_TRUE(entries[3].component->parameters().contains("valueChangedCallback"));
}

}  // namespace
}  // namespace tavrix::testing
