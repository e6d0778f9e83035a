// What the field mapping editor's views compute: the colours of names and
// heads, the heads' labels, and drops of names on columns.

#include <gmock/gmock.h>

#include "core/extensions/color_extension.h"
#include "core/json/json_text.h"
#include "core/labels/label_translations.h"
#include "metadata/stavik/pdf_stavik_form_parameters_provider.h"
#include "metadata/stavik/pdf_stavik_mapping_rules.h"
#include "tests/metadata/metadata_fixture.h"

namespace tavrix::testing {
namespace {

using Rules = PdfStavikMappingRules;

TEST(PdfStavikMappingRulesTest, ANameEndingWithAColonIsColouredWithItsMirror) {
  EXPECT_EQ(Rules::nameColor("ab:"), ColorExtension::fromText("ab::ba", false));
  EXPECT_EQ(Rules::nameColor(" ab: "), ColorExtension::fromText(" ab: ", true));
  EXPECT_EQ(Rules::nameColor("shop"), ColorExtension::fromText("shop", false));
  EXPECT_EQ(Rules::textOn(engine::view::Color::rgb(0xFFFFFF)), engine::view::Color::rgb(0x000000));
  EXPECT_EQ(Rules::textOn(engine::view::Color::rgb(0x202020)), engine::view::Color::rgb(0xFFFFFF));
}

TEST(PdfStavikMappingRulesTest, TheSourceColumnIsNamedAndColouredAsNoBlock) {
  EXPECT_EQ(Rules::headLabel("_source_", appTextEN()), "Data fields");
  EXPECT_EQ(Rules::headLabel("_source_", appTextNL()), "Data velden");
  EXPECT_EQ(Rules::headLabel("Title", appTextNL()), "Title");
  EXPECT_EQ(Rules::headColor(BlockSubType::undefined), engine::view::Color::rgb(0xFF5252));
  EXPECT_EQ(Rules::headColor(BlockSubType::Text), engine::view::Color::rgb(0x4CAF50));
  EXPECT_EQ(Rules::headColor(BlockSubType::Image), engine::view::Color::rgb(0x03A9F4));
  EXPECT_EQ(Rules::headColor(BlockSubType::PDF), engine::view::Color::rgb(0x00BCD4));
}

class PdfStavikDropTest : public MetadataFixture {
 public:
  void SetUp() override {
    startSession();
    provider = std::make_shared<PdfStavikFormParametersProvider>(std::shared_ptr<Client>(std::shared_ptr<void>(), &client),
                                                                  definitions, kCustomer, 0);
    provider->setValue(Value(R"({"_source_":["shop","active"],"Title":["name"],"Logo":[]})"));
    provider->addListener([this] { ++notified; });
  }
  void TearDown() override {
    provider->dispose();
    MetadataFixture::TearDown();
  }
  std::string document() const { return jsonEncode(Value(provider->toJson())); }

  std::shared_ptr<PdfStavikFormParametersProvider> provider;
  int notified = 0;
};

TEST_F(PdfStavikDropTest, ADropMovesANameToItsColumnInSortedPlace) {
  Rules::drop(*provider, "Title", {.key = "_source_", .value = "active"});
  EXPECT_EQ(document(), R"({"_source_":["shop"],"Title":["active","name"],"Logo":[]})");
  EXPECT_EQ(notified, 1);
  // Back on the source column: unplaced again, still selected.
  Rules::drop(*provider, "_source_", {.key = "Title", .value = "name"});
  EXPECT_EQ(document(), R"({"_source_":["name","shop"],"Title":["active"],"Logo":[]})");
  EXPECT_TRUE(provider->isSelectedField("name"));
  // On the column it came from: it stays, in sorted place.
  Rules::drop(*provider, "_source_", {.key = "_source_", .value = "shop"});
  EXPECT_EQ(document(), R"({"_source_":["name","shop"],"Title":["active"],"Logo":[]})");
}

}  // namespace
}  // namespace tavrix::testing
