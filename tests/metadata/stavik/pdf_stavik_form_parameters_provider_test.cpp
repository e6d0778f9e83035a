// The field mapping document of a print template against the fake service:
// the document set, the template's blocks appended, the fields offered, the
// selection toggled and the notifications.

#include <gmock/gmock.h>

#include "core/json/json_text.h"
#include "metadata/stavik/pdf_stavik_form_parameters_provider.h"
#include "protocol/messages/tavrix_pdf_block_dim.h"
#include "tests/metadata/metadata_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StavikProviderTest : public MetadataFixture {
 public:
  static constexpr std::int64_t kTemplate = 900;

  void SetUp() override {
    addDefinition(1, "shop", "TextInput");
    addDefinition(2, "mapping", "PdflibBlocksFieldMapping");
    addDefinition(3, "Town", "TextInput");
    addDefinition(4, "name", "TextInput");
    startSession();
    // Definition 77 is not in the store's cache.
    auto templateFile = file(kTemplate, {1, 2, 3, 4, 77});
    templateFile->name = "poster.pdf";
    records.seed("TavrixFile", json(*templateFile));
    storage.templateBlocks[kTemplate] = {{"Title", "Text"}, {"Logo", "Image"}, {"Back", "PDF"}, {"Odd", "Shape"}};
  }
  void TearDown() override {
    if (provider) provider->dispose();
    MetadataFixture::TearDown();
  }

  std::shared_ptr<PdfStavikFormParametersProvider> make(std::int64_t fileId = kTemplate) {
    provider = std::make_shared<PdfStavikFormParametersProvider>(std::shared_ptr<Client>(std::shared_ptr<void>(), &client),
                                                                  definitions, kCustomer, fileId);
    provider->addListener([this] { ++notified; });
    return provider;
  }
  // Until the blocks and the record have come: the provider notifies once.
  void loaded() {
    const int before = notified;
    pump([this, before] { return notified > before; });
  }
  std::string document() const { return jsonEncode(Value(provider->toJson())); }

  std::shared_ptr<PdfStavikFormParametersProvider> provider;
  int notified = 0;
};

TEST_F(StavikProviderTest, AnEmptyDocumentGetsTheTemplatesBlocksWhenTheyArrive) {
  make();
  provider->setValue(Value("{}"));
  EXPECT_EQ(document(), R"({"_source_":[]})");
  EXPECT_EQ(provider->getStatus(), "0 / 0");
  loaded();
  EXPECT_EQ(document(), R"({"_source_":[],"Title":[],"Logo":[],"Back":[],"Odd":[]})");
  EXPECT_EQ(provider->getStatus(), "0 / 4");
  EXPECT_EQ(provider->blockDims().size(), 4u);
  EXPECT_EQ(provider->blockSubTypes().at("Title"), BlockSubType::Text);
  EXPECT_EQ(provider->blockSubTypes().at("Logo"), BlockSubType::Image);
  EXPECT_EQ(provider->blockSubTypes().at("Back"), BlockSubType::PDF);
  // A sub-type the template editor does not know.
  EXPECT_EQ(provider->blockSubTypes().at("Odd"), BlockSubType::undefined);
}

TEST_F(StavikProviderTest, AStoredDocumentKeepsItsOrderAndItsOldBlocks) {
  make();
  provider->setValue(Value(R"({"Gone":["shop"],"Title":["Town","name"],"_source_":["shop","active","Town"]})"));
  // "_source_" comes first and is sorted; block lists keep their order.
  EXPECT_EQ(document(), R"({"_source_":["Town","active","shop"],"Gone":["shop"],"Title":["Town","name"]})");
  EXPECT_THAT(provider->selectedFields(), ElementsAre("Town", "active", "shop", "shop", "Town", "name"));
  loaded();
  EXPECT_EQ(document(),
            R"({"_source_":["Town","active","shop"],"Gone":["shop"],"Title":["Town","name"],"Logo":[],"Back":[],"Odd":[]})");
  // The block the template no longer has still counts.
  EXPECT_EQ(provider->getStatus(), "6 / 5");
  EXPECT_TRUE(provider->isSelectedField("shop"));
  EXPECT_FALSE(provider->isSelectedField("Shop"));
}

TEST_F(StavikProviderTest, TheFieldsAreTheRecordsOwnAndItsDefinitionsButNeverAMapping) {
  make();
  loaded();
  // Sorted by code units: upper case first; "name" is there once; the
  // mapping field and the definition the store does not hold are not.
  EXPECT_THAT(provider->fields(), ElementsAre("Town", "active", "name", "shop"));
}

TEST_F(StavikProviderTest, TogglingSelectsInSortedPlaceAndDeselectsFromWhereverTheNameIs) {
  make();
  provider->setValue(Value(R"({"_source_":["b","d"],"Title":["shop"]})"));
  provider->doToggleField("c");
  EXPECT_EQ(document(), R"({"_source_":["b","c","d"],"Title":["shop"]})");
  provider->doToggleField("c");
  EXPECT_EQ(document(), R"({"_source_":["b","d"],"Title":["shop"]})");
  provider->doToggleField("shop");
  EXPECT_EQ(document(), R"({"_source_":["b","d"],"Title":[]})");
  EXPECT_THAT(provider->selectedFields(), ElementsAre("b", "d"));
}

TEST_F(StavikProviderTest, ANameOnTwoListsIsSelectedTwiceAndLeavesEachListOnce) {
  make();
  provider->setValue(Value(R"({"_source_":["shop"],"Title":["shop"],"Logo":["shop","shop"]})"));
  EXPECT_THAT(provider->selectedFields(), ElementsAre("shop", "shop", "shop", "shop"));
  provider->doToggleField("shop");
  EXPECT_EQ(document(), R"({"_source_":[],"Title":[],"Logo":["shop"]})");
  EXPECT_THAT(provider->selectedFields(), ElementsAre("shop", "shop", "shop"));
}

TEST_F(StavikProviderTest, ADocumentWithoutASourceListGetsOneInFirstPlaceWhenToggled) {
  make();
  provider->setValue(Value(R"({"Title":["shop"]})"));
  EXPECT_EQ(document(), R"({"_source_":[],"Title":["shop"]})");
  EXPECT_EQ(provider->getStatus(), "1 / 1");
  provider->setValue(Value(R"({"Title":[],"_source_":null})"));
  provider->doToggleField("name");
  EXPECT_EQ(document(), R"({"_source_":["name"],"Title":[]})");
}

TEST_F(StavikProviderTest, TextThatIsNoJsonLeavesTheDocument) {
  make();
  provider->setValue(Value(R"({"_source_":["shop"]})"));
  for (const Value& value : {Value("--"), Value(""), Value("{broken"), Value()}) {
    provider->setValue(value);
    EXPECT_EQ(document(), R"({"_source_":["shop"]})") << value.toString();
  }
}

TEST_F(StavikProviderTest, TheDocumentGivenOutSharesItsListsWithTheProvider) {
  make();
  provider->setValue(Value(R"({"_source_":[],"Title":[]})"));
  auto out = provider->toJson();
  EXPECT_NE(out.get(), provider->mapping().get());
  out->get("Title").asList()->items.emplace_back("shop");
  EXPECT_EQ(document(), R"({"_source_":[],"Title":["shop"]})");
}

TEST_F(StavikProviderTest, NotificationsAreDebouncedForADocumentAndAtOnceOtherwise) {
  make();
  provider->setValue(Value("{}"));
  provider->setValue(Value(R"({"_source_":[]})"));
  EXPECT_EQ(notified, 0);
  advance(30);
  EXPECT_EQ(notified, 1);
  provider->doToggleField("shop");
  EXPECT_EQ(notified, 2);
  loaded();
  EXPECT_EQ(notified, 3);
}

TEST_F(StavikProviderTest, WithoutBlocksNothingIsOfferedAndTheDocumentStays) {
  // A record without an id asks for file 0, which the service does not know.
  make(0);
  provider->setValue(Value(R"({"_source_":["shop"]})"));
  settleCalls();
  EXPECT_THAT(provider->fields(), IsEmpty());
  EXPECT_THAT(provider->blockDims(), IsEmpty());
  EXPECT_EQ(document(), R"({"_source_":["shop"]})");
}

TEST_F(StavikProviderTest, ADisposedProviderIgnoresLateAnswers) {
  make();
  provider->dispose();
  settleCalls();
  EXPECT_THAT(provider->fields(), IsEmpty());
  EXPECT_THAT(provider->blockDims(), IsEmpty());
  EXPECT_EQ(notified, 0);
}

}  // namespace
}  // namespace tavrix::testing
