// The editions' default labels of metadata definitions from the customer's
// label documents.

#include <gtest/gtest.h>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "editions/configuration/zq_customer_callback_providers.h"
#include "editions/configuration/zq_default_labels.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "ui/kit/material/zq_locale_model.h"

namespace tavrix {
namespace {

// Builds a definition whose label differs per locale, so a result of Width or Breedte reveals
// which locale was read. Without help text the field stays unset, which the tooltip test relies
// on.
std::shared_ptr<IDatabaseObject> definition(const std::string& name, const std::string& help = "") {
  auto record = IDatabaseObject::forClass(EntityClass::TavrixMetadataDefinition);
  record->name = name;
  record->setField("label", JsonBlob::fromString(R"({"en_US":"Width","nl_NL":"Breedte"})"));
  if (!help.empty()) record->setField("help", JsonBlob::fromString(help));
  return record;
}

class DefaultLabelsTest : public ::testing::Test {
 protected:
  // The names list holds the first parts a definition name may have. The rack branch is stored
  // under the second part followed by the first, rackdna, and so can be found only through the
  // combined key.
  ZQLabelDocuments documents{
      .labels = JsonObjectV2::fromJsonString(R"({
        "shelf": {"_text": "Shelf", "top": {"_text": "Top", "left": {"_text": "Left"}}},
        "rackdna": {"_text": "Rack", "top": {"_text": "Upper", "left": {"_text": "Side"}}}
      })"),
      .names = {"dna", "shop"}};

  // The two locales play different parts: a plain label comes out in en_US as Width, while the
  // last piece of a composed label comes out in nl_NL as Breedte.
  std::string label(const std::string& name) {
    return ZQDefaultLabels::label(*definition(name), "en_US", documents, "nl_NL");
  }
};

TEST_F(DefaultLabelsTest, FivePartNamesWalkTheLabelTree) {
  // Traced: dna is a listed name, shelf gives Shelf, top below it gives Top, left below that gives
  // Left, and the definition's own Dutch label closes the text. The fifth part, x, does not
  // appear.
  EXPECT_EQ(label("dna_shelf_top_left_x"), "Shelf, Top, Left, Breedte");
  // No node for the second part, but one for the second part with the first.
  EXPECT_EQ(label("dna_rack_top_left_x"), "DNA, Rack, Upper, Side, Breedte");
}

TEST_F(DefaultLabelsTest, AnythingMissingGivesThePlainLabel) {
  // Each name misses in one way: a single part, four parts, six parts, a first part that is not
  // listed, no right node below top, and neither a cellar nor a cellardna node. A partial walk is
  // never shown, so the result is the whole plain label.
  for (const char* name : {"width", "dna_shelf_top_left", "dna_shelf_top_left_x_y", "other_shelf_top_left_x",
                           "dna_shelf_top_right_x", "dna_cellar_top_left_x"}) {
    EXPECT_EQ(label(name), "Width") << name;
  }
  ZQLabelDocuments none;
  EXPECT_EQ(ZQDefaultLabels::label(*definition("dna_shelf_top_left_x"), "en_US", none, "nl_NL"), "Width");

  // Records of other classes keep their label.
  auto file = IDatabaseObject::forClass(EntityClass::TavrixFile);
  // The name would match the tree if this were a definition. The file has no label set, so keeping
  // its label means an empty text.
  file->name = "dna_shelf_top_left_x";
  EXPECT_EQ(ZQDefaultLabels::label(*file, "en_US", documents, "nl_NL"), "");
}

// The short label is the closing piece alone, without the tree texts. The tooltip prefers the help
// text, in the first locale, and falls back to the full composed label when a definition has no
// help.
TEST_F(DefaultLabelsTest, ShortLabelAndTooltip) {
  auto record = definition("dna_shelf_top_left_x", R"({"en_US":"How wide","nl_NL":"Hoe breed"})");
  EXPECT_EQ(ZQDefaultLabels::shortLabel(*record, "en_US", documents, "nl_NL"), "Breedte");
  EXPECT_EQ(ZQDefaultLabels::tooltip(*record, "en_US", documents, "nl_NL"), "How wide");
  EXPECT_EQ(ZQDefaultLabels::tooltip(*definition("dna_shelf_top_left_x"), "en_US", documents, "nl_NL"),
            "Shelf, Top, Left, Breedte");
}

}  // namespace
}  // namespace tavrix

namespace tavrix {
namespace {

// A signed-out user without a connection who still has a customer id, just enough to construct the
// definitions store.
class NoUser final : public IStoreUserInfo {
 public:
  bool isSignedIn() const override { return false; }
  bool hasConnection() const override { return false; }
  std::optional<std::int64_t> customerId() const override { return 1; }
  bool impersonatesUser() const override { return false; }
  std::optional<std::int64_t> userId() const override { return std::nullopt; }
  std::optional<std::string> userName() const override { return std::nullopt; }
  bool isRootUser() const override { return false; }
  bool isAdministrator() const override { return false; }
  bool isManager() const override { return false; }
};

// A definitions store filled by the test.
class Definitions final : public MetadataDefinitionsStore {
 public:
  Definitions(Client& client, EventBus& bus) : MetadataDefinitionsStore(client, bus, std::make_shared<NoUser>()) {}
  // Puts the record straight into the store, so a caption can resolve a definition id to its name
  // without a fetch.
  void add(std::int64_t id, const std::string& name) {
    auto record = IDatabaseObject::forClass(EntityClass::TavrixMetadataDefinition);
    record->id = id;
    record->name = name;
    putQuietly(record);
  }
};

class FileCaptionTest : public ::testing::Test {
 protected:
  // The files below refer to these ids: 11 leads to filiaalnaam, the field that makes a file a
  // shop, and 12 to regio.
  FileCaptionTest() {
    definitions.add(11, "filiaalnaam");
    definitions.add(12, "regio");
  }
  // Passing nullopt as the id gives a record without one, for which the caption has a shorter
  // form.
  std::shared_ptr<IDatabaseObject> file(std::vector<std::int64_t> ids, std::optional<std::int64_t> id = 5) {
    auto record = IDatabaseObject::forClass(EntityClass::TavrixFile);
    record->id = id;
    record->name = "a.pdf";
    record->metadataDefinitionIds = std::move(ids);
    return record;
  }
  std::string caption(const IDatabaseObject& record, bool dutch = false) {
    return ZQDefaultLabels::fileRecordCaption(record, &definitions, configuration, dutch ? appTextNL() : appTextEN());
  }

  // The order of these members matters: the store takes the client and the bus in its constructor,
  // and members are built in the order they are declared and destroyed in reverse.
  EventBus bus;
  Client client{"http://127.0.0.1:9/", nullptr};
  Definitions definitions{client, bus};
  ZQCustomerConfiguration configuration;
};

TEST_F(FileCaptionTest, ShopsFilesAndTheirRegion) {
  auto shop = file({11, 12});
  shop->setField("filiaalnaam", "Centrum", "String");
  shop->setField("regio", "noord", "String");
  // The caption joins the file name, the shop name and the region in capitals with slashes. The
  // locale changes only the word in front, Shop or Winkel.
  EXPECT_EQ(caption(*shop), "Shop 'a.pdf / Centrum / NOORD'");
  EXPECT_EQ(caption(*shop, true), "Winkel 'a.pdf / Centrum / NOORD'");

  // A blank shop name still makes a shop.
  auto blank = file({11});
  blank->setField("filiaalnaam", "  ", "String");
  // The blank value is left out of the joined text together with its slash, but the word in front
  // stays Shop.
  EXPECT_EQ(caption(*blank), "Shop 'a.pdf'");

  // The region alone does not.
  auto regional = file({12});
  regional->setField("regio", "zuid", "String");
  EXPECT_EQ(caption(*regional), "File 'a.pdf / ZUID'");
  EXPECT_EQ(caption(*file({})), "File 'a.pdf'");

  // Without an id the caption is the bare kind word, even though the record has a name. No
  // filiaalnaam value is set here either, so the listed definition id is enough to make it a shop.
  EXPECT_EQ(caption(*file({11}, std::nullopt)), "Shop");
  EXPECT_EQ(caption(*file({}, std::nullopt), true), "Bestand");
}

}  // namespace
}  // namespace tavrix


namespace tavrix {
namespace {

// The cookie methods are overridden with futures that already hold their result. The labels under
// test go in through the setters of the base class.
class LabelledApplication final : public IApplication {
 public:
  engine::async::Future<std::string> getCookie(const std::string&) override {
    return engine::async::Future<std::string>::value("");
  }
  engine::async::Future<void> setCookie(const std::string&, const std::string&) override {
    return engine::async::Future<void>::value();
  }
};

TEST(DefaultLabelProviderTest, ReadsTheLabelDocumentsOfTheProvidedApplication) {
  // Declared first, and so destroyed last, after the owner and the views.
  testing::VirtualTime time;
  auto application = std::make_shared<LabelledApplication>();
  application->setLabels(JsonObjectV2::fromJsonString(R"({"shelf":{"_text":"Shelf","top":{"_text":"Top","left":{"_text":"Left"}}}})"));
  application->setLabelNames({"dna"});
  ZQCustomerCallbackProviders providers;
  material::ZQLocaleModel locale;
  auto record = definition("dna_shelf_top_left_x");
  std::string shown;
  engine::view::RecordingBackend backend;
  engine::view::BuildOwner owner{backend};
  // The provider must sit above the builder, because the label callback gets nothing but the
  // builder's context from which to reach the application. The builder captures the test's locals
  // by reference, so it may run only while they exist.
  owner.setRootView(ZQProvider<IApplication>::make({.create = [application](engine::view::BuildContext&) {
                                                      return std::static_pointer_cast<IApplication>(application);
                                                    },
                                                    .child = engine::view::Builder({.builder = [&](engine::view::BuildContext& context) {
                                                      shown = providers.labelProvider(context, *record, locale);
                                                      return engine::view::Text(shown);
                                                    }})}),
                    backend.host());
  owner.drawFrame();
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // check. It stops before the last piece, so the test does not fix which locale the default model
  // picks.
  EXPECT_EQ(shown.rfind("Shelf, Top, Left, ", 0), 0u) << shown;
  // Replaces the tree and draws once more, so the views that refer to the locals above are gone
  // from the root before those locals are destroyed.
  owner.setRootView(engine::view::Empty(), backend.host());
  owner.drawFrame();
}

}  // namespace
}  // namespace tavrix
