// The payload, the caption and the folder rules of the tag options.

#include <gtest/gtest.h>

#include "applications/zq_file_system_app/zq_file_system_app_parameters.h"
#include "core/labels/label_translations.h"
#include "core/models/config/zq_customer_configuration.h"

namespace tavrix {
namespace {

TEST(FileSystemAppParameters, CaptionFollowsThePathAndTheLanguage) {
  ZQCustomerConfiguration configuration;
  struct Case {
    const char* payload;
    const char* english;
    const char* dutch;
  };
  // The path is matched with its case: DNA gives the shop caption, dna only the general one.
  // readOnly adds the words in brackets, and text that is not JSON gets the general caption.
  for (const Case& c : std::vector<Case>{
           {R"({"path":"DNA","readOnly":true})", "Shop DNA (read only)", "Winkel DNA (lezen)"},
           {R"({"path":"DNA"})", "Shop DNA", "Winkel DNA"},
           {R"({"path":"dna"})", "Files and folders", "Bestanden en mappen"},
           {R"({"path":"Beeldbank","viewtype":"tile"})", "Imagebank", "Beeldbank"},
           {"not json", "Files and folders", "Bestanden en mappen"},
       }) {
    // The result is dereferenced unchecked, so fromText has to return an object even for text it
    // cannot parse.
    auto payload = ZQFileSystemAppParameters::fromText(c.payload);
    EXPECT_EQ(fileSystemAppCaption(*payload, configuration, appTextEN()), c.english) << c.payload;
    EXPECT_EQ(fileSystemAppCaption(*payload, configuration, appTextNL()), c.dutch) << c.payload;
  }
}

TEST(FileSystemAppParameters, AbsentOrEmptyValuesTakeTheirDefaults) {
  EXPECT_EQ(ZQFileSystemAppParameters::fromText("{}")->viewtype(), ViewType::table);
  // An empty viewtype counts as an absent one, so it gives the table and not an error.
  EXPECT_EQ(ZQFileSystemAppParameters::fromText(R"({"viewtype":""})")->viewtype(), ViewType::table);
  EXPECT_EQ(ZQFileSystemAppParameters::fromText(R"({"viewtype":"tile"})")->viewtype(), ViewType::tile);
  EXPECT_TRUE(ZQFileSystemAppParameters::fromText(R"({"recordIds":[]})")->recordIds().empty());
  auto p = ZQFileSystemAppParameters::fromText(R"({"recordIds":[4,5],"fields":["filiaalnaam"],"readOnly":true})");
  EXPECT_EQ(p->recordIds(), (std::vector<std::int64_t>{4, 5}));
  EXPECT_EQ(p->fields(), std::vector<std::string>{"filiaalnaam"});
  EXPECT_TRUE(p->readOnly());
  EXPECT_EQ(toString(ZQFileSystemFilterType::regio), "ZQFileSystemFilterType.regio");
  EXPECT_EQ(filterSlotOf(ZQFileSystemFilterType::regio), 3);
}

TEST(FileSystemAppParameters, RuleListsChooseTheTagByTheFolderPath) {
  struct Case {
    const char* option;
    std::vector<std::string> stack;
    // The current folder can match on its own: with an empty stack and current "shop", the Shop
    // rule still gives shop-tag.
    std::optional<std::string> current;
    const char* expected;
  };
  // An entry without a colon is a plain tag, one with a colon is a rule on a folder name, matched
  // without regard to case. The last entry that fits wins: with one folder on the stack both
  // Shop[<2] and Shop[>0] hold, so the answer is b, and a plain tag after a fitting rule replaces
  // it. A condition that is no number, as in [=x], drops only its own rule.
  for (const Case& c : std::vector<Case>{
           {"plain-tag", {"DNA"}, "DNA", "plain-tag"},
           {"plain,dna[=1]:dna-tag", {"dna"}, "dna", "dna-tag"},
           {"plain,dna[=1]:dna-tag", {"DNA", "Sub"}, "Sub", "plain"},
           {"plain,Shop:shop-tag", {}, "shop", "shop-tag"},
           {"plain,Shop:shop-tag", {"Media"}, "Media", "plain"},
           {"Shop:shop-tag,plain", {"Shop"}, "Shop", "plain"},
           {"plain,Shop[<2]:a,Shop[>0]:b", {"Shop"}, "Shop", "b"},
           {"plain,Shop[=x]:a", {"Shop"}, "Shop", "plain"},
       }) {
    EXPECT_EQ(folderDependentComponent(c.option, c.stack, c.current), c.expected) << c.option;
  }
}

}  // namespace
}  // namespace tavrix
