// The component registry: the system's closed list of tags, exact matching,
// absent results and their log lines, and what a tag whose component is not
// built yet creates.

#include <gtest/gtest.h>

#include <set>

#include "engine/view/basic_views.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/ui/scaffold/desktop_test_support.h"
#include "ui/components/registry/zq_not_built_component.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/users/zq_user_controls.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

// The tags of the system, by kind; the metadata families as the input types
// each of them has.
std::set<std::string> systemTags() {
  // The literals here are 53 tags, and the loops and inserts below add 181: 45 slide-outs, 8 login
  // parts, 14 containers and scaffolds, 4 single parts and 110 metadata tags, 234 in all. A set
  // drops a repeated name without a word, so the size check in the test also guards this list.
  std::set<std::string> tags = {
      // Applications.
      "zq-admin-app", "zq-campaign-app", "zq-chat-room-app", "zq-customers-app", "zq-dashboard-app",
      "zq-file-content-viewer-app", "zq-file-record-editor-imposition-app", "zq-file-record-editor-user-dna-app",
      "zq-file-record-viewer-app", "zq-file-system-app", "zq-import-definitions-app", "zq-json-import-app",
      "zq-metadata-definitions-app", "zq-metrics-machine-app", "zq-metrics-queue-app", "zq-shop-app",
      "zq-shop-cart-app", "zq-shop-orders-app", "zq-simple-order-processor-app", "zq-test-app", "zq-unknown-app",
      "zq-user-groups-app", "zq-user-settings-app", "zq-users-app",
      // Dashboard parts.
      "zq-dashboard-all-user-count", "zq-dashboard-campaign-header", "zq-dashboard-campaign-manager-status",
      "zq-dashboard-campaign-uploader-status", "zq-dashboard-campaign-user-status", "zq-dashboard-customer-storage",
      "zq-dashboard-user-count",
      // Desktop components.
      "zq-desktop-background", "zq-selectable-desktop-background", "zq-about", "zq-build-version", "zq-chat-listener",
      "zq-development-indicator", "zq-error-handler", "zq-future-calls-info", "zq-mail-queue", "zq-maintenance-poller",
      "zq-notifications", "zq-server-time", "zq-spacer", "zq-status-panel", "zq-used-storage", "zq-web-socket-info",
      "zq-selectable-customer-logo", "zq-selectable-customer-title", "zq-user-info",
      // Modal dialogs.
      "zq-login-dialog", "zq-lettrix-formatter-dialog", "zq-shop-duplicates-report-dialog"};
  // The names stand without the shared prefix and suffix: unknown becomes zq-unknown-slideout,
  // next to the zq-unknown-app above.
  for (const char* slideout :
       {"dashboard-email-lijst-dna-items", "batch-metadata-connector", "batch-record-editor", "batch-user-connector",
        "batch-user-group-connector", "customer-record-editor", "customer-record-viewer", "file-content-viewer-code",
        "file-content-viewer-font", "file-content-viewer-html", "file-content-viewer-image", "file-content-viewer-json",
        "file-content-viewer-markdown", "file-content-viewer-pdf", "file-content-viewer-spreadsheet",
        "file-content-viewer-txt", "file-content-viewer-video", "file-content-viewer-xml", "file-copy-to",
        "file-record-editor-email", "file-record-editor-lettrix", "file-record-editor", "file-record-viewer",
        "folder-record-editor", "folder-record-viewer", "import-definition-record-editor",
        "import-definition-record-viewer", "metadata-connector", "metadata-definition-record-editor",
        "metadata-definition-record-viewer", "lettrix-definition-replace", "shop-cart-finalize",
        "shop-order-record-editor", "shop-order-record-viewer", "shop-order-trunk-form", "spreadsheet-import", "unknown",
        "user-connector", "user-group-connector", "user-group-record-editor", "user-group-record-viewer",
        "user-record-editor", "user-record-viewer", "user-setting-record-editor", "user-setting-record-viewer"}) {
    tags.insert(std::string("zq-") + slideout + "-slideout");
  }
  // Four editions with two parts each; zq-login-dialog, without an edition, is a tag of its own in
  // the list above.
  for (const char* edition : {"wistar-co", "qo", "talvo-media-manager", "brantel"}) {
    for (const char* part : {"login-background", "login-dialog"}) tags.insert(std::string("zq-") + edition + "-" + part);
  }
  // The seven scaffolds made here are the ones the scaffold test counts, so a new edition changes
  // that number as well as the total.
  for (const char* edition : {"wistar-co", "qo", "default", "fenwo", "talvo-merisk", "talvo-media-manager", "brantel"}) {
    for (const char* part : {"tabbed-application-container", "scaffold"}) {
      tags.insert(std::string("zq-") + edition + "-" + part);
    }
  }
  for (const char* part : {"zq-fenwo-desktop-background", "zq-talvo-merisk-desktop-background",
                           "zq-talvo-merisk-homepage", "zq-talvo-merisk-linkedin"}) {
    tags.insert(part);
  }
  // Input types every metadata family has.
  const char* shared[] = {"brand-list", "check-box", "combo-box", "currency-input", "date-input", "date-time-input",
                          "dna-link", "dna-links", "dummy", "e-mail-input", "field-sync-group", "file-link",
                          "float-input", "folder-link", "integer-check-box", "integer-input", "json-property",
                          "locale-text-area-input", "locale-text-input", "locked-by-approval-check-box",
                          "multi-combo-box", "parallel-reviewers", "pdflib-blocks-field-mapping",
                          "pdflib-blocks-template-link", "read-only-json-property", "shop-trunk-order-button",
                          "shop-user-item-order-button", "stock-item", "stock-item-viewer", "text-area", "text-input",
                          "workflow-select"};
  // 32 types in three families give 96 tags: text-area becomes zq-metadata-editor-text-area,
  // zq-metadata-form-text-area and zq-metadata-viewer-text-area.
  for (const char* type : shared) {
    for (const char* family : {"editor", "form", "viewer"}) tags.insert(std::string("zq-metadata-") + family + "-" + type);
  }
  // Types missing from at least one family are added by hand from here on. file-type, for one, is
  // given to the editor here and to the viewer further down, but not to the form.
  for (const char* type : {"dummy-error", "file-type"}) tags.insert(std::string("zq-metadata-editor-") + type);
  for (const char* type : {"production-type-group", "user-link", "shop-item-order-button"}) {
    tags.insert(std::string("zq-metadata-form-") + type);
    tags.insert(std::string("zq-metadata-viewer-") + type);
  }
  tags.insert("zq-metadata-form-shop-order-amount-limit-input");
  for (const char* type : {"file-drop", "file-type", "login-time", "persist-time", "system-dummy"}) {
    tags.insert(std::string("zq-metadata-viewer-") + type);
  }
  return tags;
}

TEST(ZQWidgetFactoryTest, TheClosedListIsTheSystemsTags) {
  auto known = ZQWidgetFactory::knownTags();
  const std::set<std::string> registered(known.begin(), known.end());
  // A repeated registration makes the list longer than the set built from it.
  EXPECT_EQ(known.size(), registered.size()) << "every tag once";
  const auto expected = systemTags();
  // A fixed number, so adding or removing a tag has to be done here, in systemTags and in the
  // registry alike.
  EXPECT_EQ(expected.size(), 234u);
  // Two passes, one for each direction, so that a failure names the tag that is missing or too
  // many, where a plain comparison of sizes would not.
  for (const auto& tag : expected) EXPECT_TRUE(registered.count(tag)) << "missing " << tag;
  for (const auto& tag : registered) EXPECT_TRUE(expected.count(tag)) << "not a tag of the system: " << tag;
}

TEST(ZQWidgetFactoryTest, CreateGivesANewComponentWithTheKey) {
  ZQWidgetFactory factory;
  auto key = ev::key("me");
  auto view = factory.create("zq-user-info", key);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(dynamic_cast<const ZQUserInfo*>(view.get())) << "the user info component, needing no parameters";
  EXPECT_TRUE(ev::keysEqual(view->key(), key));
  // view is still held, so a different pointer means a new object and not memory used again.
  auto again = factory.create("zq-user-info");
  EXPECT_NE(again, view);

  auto builder = factory.factory("zq-user-info");
  ASSERT_TRUE(builder);
  // Both results live until the end of the statement, so unequal pointers mean two objects. The
  // null arguments stand for no key and no parameters, which the builder has to accept.
  EXPECT_NE((*builder)(nullptr, nullptr), (*builder)(nullptr, nullptr));
}

TEST(ZQWidgetFactoryTest, UnknownTagsAreAbsentAndLoggedOnceEachTime) {
  testing::LogCapture logs;
  ZQWidgetFactory factory;
  // An empty tag is absent too, but it leaves no line in the log, unlike an unknown one.
  EXPECT_EQ(factory.create(""), nullptr);
  EXPECT_FALSE(factory.factory(""));
  EXPECT_TRUE(logs.messages("ZQWidgetFactory", engine::log::Level::SEVERE).empty());

  // Wrong case, a space before, a space after, and the bare start of zq-desktop-background:
  // matching is exact, with no trimming and no prefix search.
  for (const char* tag : {"ZQ-USER-INFO", " zq-user-info", "zq-user-info ", "zq-desktop"}) {
    EXPECT_EQ(factory.create(tag), nullptr) << tag;
    EXPECT_FALSE(factory.factory(tag)) << tag;
  }
  auto severe = logs.messages("ZQWidgetFactory", engine::log::Level::SEVERE);
  // Four tags, each asked for through create and through factory, give 4 x 2 = 8 lines. One line
  // per tag, or create logging twice, would give another number.
  ASSERT_EQ(severe.size(), 8u);
  EXPECT_EQ(severe.back(), "No component for zq-desktop");
}

TEST(ZQWidgetFactoryTest, RegistrationIsClosedOnceTheTableIsUsed) {
  // One look-up is enough to close the table. The test makes it itself, so it holds when it runs
  // alone.
  ZQWidgetFactory().factory("zq-user-info");
  auto build = [](const ev::KeyPtr&, const ValueMapPtr&) { return ev::Text("x"); };
  // Refused for a tag that is on the list and, on the next line, for one that is not.
  EXPECT_THROW(ZQWidgetFactory::Registration("zq-spacer", build), std::logic_error);
  EXPECT_THROW(ZQWidgetFactory::Registration("zq-no-such-thing", build), std::logic_error);
}

TEST(ZQWidgetFactoryTest, EveryTagIsBuiltAndTheNotBuiltPageKeepsItsKindAndKey) {
  // Every component of the system is built: no tag makes the page that
  // says it is not.
  ZQWidgetFactory factory;
  for (auto tag : ZQWidgetFactory::knownTags()) {
    // The description of an application, turned into the map that create takes as parameters; its
    // id doubles as the key.
    auto info = ZQApplicationInfo::make({.componentId = "id-1", .componentTag = std::string(tag)});
    auto view = factory.create(std::string(tag), ev::key("id-1"), info->toMap());
    EXPECT_EQ(dynamic_cast<const ZQNotBuiltComponent*>(view.get()), nullptr) << tag;
  }
  // The page a known tag would make before its component is built.
  struct Case {
    const char* tag;
    ZQNotBuiltComponent::Kind kind;
  } cases[] = {{"zq-test-app", ZQNotBuiltComponent::Kind::application}};
  for (const auto& c : cases) {
    auto info = ZQApplicationInfo::make({.componentId = "id-1", .componentTag = c.tag});
    // Made by hand, since the loop above shows that the factory gives this page for no tag.
    ev::ViewPtr view = std::make_shared<const ZQNotBuiltComponent>(c.tag, ev::key("id-1"), info->toMap());
    auto* placeholder = dynamic_cast<const ZQNotBuiltComponent*>(view.get());
    ASSERT_NE(placeholder, nullptr) << c.tag;
    EXPECT_EQ(placeholder->kind, c.kind) << c.tag;
    EXPECT_TRUE(ev::keysEqual(view->key(), ev::key("id-1"))) << c.tag;
  }
  // The kind is read from the tag alone. A tag without one of the special endings, such as
  // zq-dashboard-user-count, is a plain component.
  EXPECT_EQ(ZQNotBuiltComponent::kindOf("zq-lettrix-formatter-dialog"), ZQNotBuiltComponent::Kind::dialog);
  EXPECT_EQ(ZQNotBuiltComponent::kindOf("zq-user-connector-slideout"), ZQNotBuiltComponent::Kind::slideout);
  EXPECT_EQ(ZQNotBuiltComponent::kindOf("zq-dashboard-user-count"), ZQNotBuiltComponent::Kind::component);
}

// Every tag of the system creates a component that builds without an error,
// with the parameters of the applications store or none.
class EveryTagTest : public testing::DesktopTest {};

// The editions' scaffolds stand on the signed-in session's models and
// stores; without them they stop at the first that is missing.
bool isScaffoldTag(std::string_view tag) { return tag.ends_with("-scaffold"); }

TEST_F(EveryTagTest, EveryTagBuildsItsComponent) {
  // One list for one mount: 234 tags less 7 scaffolds are 227, each made twice, which gives 454
  // views, and the placeholder page makes 455.
  std::vector<ev::ViewPtr> components;
  for (auto tag : ZQWidgetFactory::knownTags()) {
    if (isScaffoldTag(tag)) continue;
    // The id carries the tag, and the second view adds -bare, so no two siblings in the column
    // share a key.
    const std::string id = "id-" + std::string(tag);
    auto info = ZQApplicationInfo::make({.componentId = id, .componentTag = std::string(tag)});
    components.push_back(registry->create(std::string(tag), ev::key(id), info->toMap()));
    components.push_back(registry->create(std::string(tag), ev::key(id + "-bare")));
  }
  // A null view has to stop the test before the column is built from the list.
  for (const auto& c : components) ASSERT_NE(c, nullptr);
  // And the page of a component not built yet, in Dutch.
  components.push_back(std::make_shared<const ZQNotBuiltComponent>(
      "zq-test-app", ev::key("id-not-built"),
      ZQApplicationInfo::make({.componentId = "id-not-built", .componentTag = "zq-test-app"})->toMap()));
  int errors = 0;
  // Set before the mount, because the components build during it. The handler counts and returns,
  // so one failing component does not hide the others.
  owner.setErrorHandler([&](const ev::View&, std::exception_ptr) { ++errors; });
  mount(ev::Column({.children = components}), "nl_NL");
  EXPECT_EQ(errors, 0);
  const auto shown = texts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "zq-test-app is nog niet gebouwd"), shown.end());
}

TEST_F(EveryTagTest, AScaffoldWithoutTheSessionNamesWhatIsMissing) {
  int scaffolds = 0;
  std::vector<std::string> messages;
  // The error comes as an exception_ptr, so it has to be thrown again to read its text.
  owner.setErrorHandler([&](const ev::View&, std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      messages.push_back(e.what());
    }
  });
  std::vector<ev::ViewPtr> components;
  for (auto tag : ZQWidgetFactory::knownTags()) {
    if (!isScaffoldTag(tag)) continue;
    ++scaffolds;
    components.push_back(registry->create(std::string(tag), ev::key(std::string(tag))));
  }
  EXPECT_EQ(scaffolds, 7);
  mount(ev::Column({.children = components}));
  ASSERT_FALSE(messages.empty());
  // Each names its first missing value ("Provider material::ZQDarkModeModel
  // not found."); what stands below it then misses the scaffold's model.
  int named = 0;
  for (const auto& message : messages) {
    // rfind with position 0 can match at the start alone, so this tests the beginning of the
    // message.
    EXPECT_EQ(message.rfind("Provider ", 0), 0u) << message;
    EXPECT_NE(message.find("not found"), std::string::npos) << message;
    // Both kinds of message hold the words, but those that end in them come from the scaffolds
    // themselves, one each. The views below a scaffold word theirs differently.
    if (message.ends_with(" not found.")) ++named;
  }
  EXPECT_EQ(named, scaffolds);
}

}  // namespace
}  // namespace tavrix
