// The editions' default labels of metadata definitions from the customer's
// label documents.

#include <gtest/gtest.h>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "editions/configuration/zq_default_labels.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {
namespace {

std::shared_ptr<IDatabaseObject> definition(const std::string& name, const std::string& help = "") {
  auto record = IDatabaseObject::forClass(EntityClass::TavrixMetadataDefinition);
  record->name = name;
  record->setField("label", JsonBlob::fromString(R"({"en_US":"Width","nl_NL":"Breedte"})"));
  if (!help.empty()) record->setField("help", JsonBlob::fromString(help));
  return record;
}

class DefaultLabelsTest : public ::testing::Test {
 protected:
  ZQLabelDocuments documents{
      .labels = JsonObjectV2::fromJsonString(R"({
        "shelf": {"_text": "Shelf", "top": {"_text": "Top", "left": {"_text": "Left"}}},
        "rackdna": {"_text": "Rack", "top": {"_text": "Upper", "left": {"_text": "Side"}}}
      })"),
      .names = {"dna", "shop"}};

  std::string label(const std::string& name) {
    return ZQDefaultLabels::label(*definition(name), "en_US", documents, "nl_NL");
  }
};

TEST_F(DefaultLabelsTest, FivePartNamesWalkTheLabelTree) {
  EXPECT_EQ(label("dna_shelf_top_left_x"), "Shelf, Top, Left, Breedte");
  // No node for the second part, but one for the second part with the first.
  EXPECT_EQ(label("dna_rack_top_left_x"), "DNA, Rack, Upper, Side, Breedte");
}

TEST_F(DefaultLabelsTest, AnythingMissingGivesThePlainLabel) {
  for (const char* name : {"width", "dna_shelf_top_left", "dna_shelf_top_left_x_y", "other_shelf_top_left_x",
                           "dna_shelf_top_right_x", "dna_cellar_top_left_x"}) {
    EXPECT_EQ(label(name), "Width") << name;
  }
  ZQLabelDocuments none;
  EXPECT_EQ(ZQDefaultLabels::label(*definition("dna_shelf_top_left_x"), "en_US", none, "nl_NL"), "Width");

  // Records of other classes keep their label.
  auto file = IDatabaseObject::forClass(EntityClass::TavrixFile);
  file->name = "dna_shelf_top_left_x";
  EXPECT_EQ(ZQDefaultLabels::label(*file, "en_US", documents, "nl_NL"), "");
}

TEST_F(DefaultLabelsTest, ShortLabelAndTooltip) {
  auto record = definition("dna_shelf_top_left_x", R"({"en_US":"How wide","nl_NL":"Hoe breed"})");
  EXPECT_EQ(ZQDefaultLabels::shortLabel(*record, "en_US", documents, "nl_NL"), "Breedte");
  EXPECT_EQ(ZQDefaultLabels::tooltip(*record, "en_US", documents, "nl_NL"), "How wide");
  EXPECT_EQ(ZQDefaultLabels::tooltip(*definition("dna_shelf_top_left_x"), "en_US", documents, "nl_NL"),
            "Shelf, Top, Left, Breedte");
}

}  // namespace
}  // namespace tavrix
