/*
 * Checks how a filename composer turns an ordered list of parts, each active or inactive, into a
 * file name, and how it edits, stores and reads back that list. Most tests build a composer
 * through fromJson, so the JSON reader is exercised along with the behaviour under test. The
 * ordering tests write a list as part names in which a trailing "-" means inactive, and use that
 * notation for both input and expected result. The last test covers the model's listener calls.
 */
#include <gtest/gtest.h>

#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "imposition/models/zq_filename_composer.h"

namespace tavrix {
namespace {

using PartType = ZQFilenameComposerPartType;
namespace fc = filename_composer;

// Puts order and active state into one string, so a single comparison catches a part that moved as
// well as one that was switched on or off.
std::string names(const std::vector<ZQFilenameComposerPart>& parts) {
  std::string out;
  for (const auto& part : parts) out += std::string(out.empty() ? "" : " ") + std::string(fc::name(part->partType)) +
                                       (part->active ? "" : "-");
  return out;
}

// A composer of the given parts: a trailing "-" marks an inactive one.
ZQFilenameComposer composerOf(const std::vector<std::string>& parts) {
  auto list = ValueList::make();
  for (auto name : parts) {
    // Names must not be empty, because back() needs a last character. The loop variable is a copy,
    // so pop_back leaves the caller's list alone.
    const bool active = name.back() != '-';
    if (!active) name.pop_back();
    list->items.push_back(Value(ValueMap::make({{"partType", Value(name)}, {"active", Value(active)}})));
  }
  return ZQFilenameComposer::fromJson(Value(ValueMap::make({{"data", Value(list)}})));
}

TEST(FilenameComposer, NewComposerAndItsJson) {
  ZQFilenameComposer composer(ZQFilenameComposer::defaultSelection());
  const auto json = composer.toJson();
  const auto& list = *json->get("data").asList();
  ASSERT_EQ(list.size(), 37u);
  // The comparison is on encoded text, so the order of the keys counts too.
  EXPECT_EQ(jsonEncode(list[0]), R"({"partType":"prefix_hard","data":"","template":"","active":true})");
  std::vector<std::string> active;
  for (const auto& part : list) {
    if (part.asMap()->get("active").asBool()) active.push_back(part.asMap()->get("partType").asString());
  }
  EXPECT_EQ(active, (std::vector<std::string>{"prefix_hard", "sheet_size", "sides", "page_size", "common_marker",
                                              "sequence", "duplication"}));
  // Seven parts are active but there is no data to join, so the result is an empty string without
  // an extension, and not nullopt.
  EXPECT_EQ(composer.getFilename(), std::optional<std::string>(""));
}

TEST(FilenameComposer, FileNames) {
  struct Case {
    std::vector<std::tuple<PartType, std::string, std::string>> parts;  // type, data, template
    ZQFilenameOptions options;
    std::optional<std::string> expected;
  };
  // Data is joined with "_", and sides is upper-cased. Time fields are padded to two digits and
  // lose their colons, so 9:5:3 becomes 090503. A template with {data} applies even to empty data,
  // giving "v", while a blank one or one without {data} is ignored. An entry in values replaces
  // the stored data, so an empty one leaves nothing to join and yields "" instead of ".pdf".
  const std::vector<Case> cases{
      {{{PartType::prefix_hard, "ABC", ""}, {PartType::sheet_size, "A4", ""}, {PartType::sides, "ez", ""}}, {}, "ABC_A4_EZ.pdf"},
      {{{PartType::prefix_hard, "ABC", ""}}, {.extension = ""}, "ABC."},
      {{}, {.defaultValue = std::nullopt}, std::nullopt},
      {{{PartType::time, "9:5:3", ""}}, {}, "090503.pdf"},
      {{{PartType::time, "10:30", ""}}, {}, "1030.pdf"},
      {{{PartType::prefix_hard, "", "v{data}"}}, {}, "v.pdf"},
      {{{PartType::prefix_hard, "d", "  "}}, {}, "d.pdf"},
      {{{PartType::prefix_hard, "d", "x"}}, {}, "d.pdf"},
      {{{PartType::prefix_hard, "d", ""}}, {.values = {{PartType::prefix_hard, ""}}}, ""},
      {{{PartType::prefix_hard, "d", ""}}, {.values = {{PartType::prefix, "zz"}}}, "d.pdf"},
  };
  for (const auto& c : cases) {
    auto list = ValueList::make();
    for (const auto& [type, data, pattern] : c.parts) {
      list->items.push_back(Value(ValueMap::make({{"partType", Value(fc::name(type))}, {"data", Value(data)},
                                                  {"template", Value(pattern)}, {"active", Value(true)}})));
    }
    // This part has no "active" key and must stay out of the name, even in the case that supplies
    // "zz" for it through values.
    list->items.push_back(Value(ValueMap::make({{"partType", Value("prefix")}, {"data", Value("never")}})));
    const auto composer = ZQFilenameComposer::fromJson(Value(ValueMap::make({{"data", Value(list)}})));
    EXPECT_EQ(composer.getFilename(c.options), c.expected);
  }
}

TEST(FilenameComposer, OrderingPartitionAndMerge) {
  // prefix_hard, prefix, sheet_size stand for A, B, C; field1, field2 for X, Y.
  auto composer = composerOf({"prefix_hard", "prefix", "sheet_size", "field1-", "field2-"});
  // A removed part goes to the front of the inactive group; an added one goes to the end of the
  // active group.
  composer.removeItem(PartType::prefix);
  EXPECT_EQ(names(composer.parts()), "prefix_hard sheet_size prefix- field1- field2-");
  composer.addItem(PartType::field1);
  EXPECT_EQ(names(composer.parts()), "prefix_hard sheet_size field1 prefix- field2-");
  auto cleared = composerOf({"prefix_hard", "prefix", "sheet_size", "field1-", "field2-"});
  // The cleared parts come out reversed, just as if A, B and C had been removed in turn, each
  // landing in front of the one before.
  cleared.clear();
  EXPECT_EQ(names(cleared.parts()), "sheet_size- prefix- prefix_hard- field1- field2-");

  struct Reorder {
    std::vector<std::string> stored;
    std::int64_t from, to;
    std::string expected;
  };
  // Indexes count active parts only, and "to" is a position before the moved part is taken out.
  // Moving 0 to 3 in A B C therefore gives B C A. In A X- B C, index 1 means B, and the inactive X
  // ends up behind the active parts.
  for (const auto& c : std::vector<Reorder>{
           {{"prefix_hard", "prefix", "sheet_size", "field1-"}, 0, 3, "prefix sheet_size prefix_hard field1-"},
           {{"prefix_hard", "prefix", "sheet_size", "field1-"}, 2, 0, "sheet_size prefix_hard prefix field1-"},
           {{"prefix_hard", "field1-", "prefix", "sheet_size"}, 0, 3, "prefix sheet_size prefix_hard field1-"},
           {{"prefix_hard", "field1-", "prefix", "sheet_size"}, 1, 0, "prefix prefix_hard sheet_size field1-"},
       }) {
    auto reordered = composerOf(c.stored);
    reordered.reorderItem(c.from, c.to);
    EXPECT_EQ(names(reordered.parts()), c.expected);
  }
  EXPECT_THROW(composerOf({"prefix_hard"}).reorderItem(3, 0), std::out_of_range);

  auto twice = composerOf({"prefix", "prefix-", "sides"});
  EXPECT_TRUE(twice.getItemData(PartType::prefix)->active);
  // Adding a type that is listed twice replaces both entries with one active part at the end.
  twice.addItem(PartType::prefix);
  EXPECT_EQ(names(twice.parts()), "sides prefix");

  ZQFilenameComposer target(ZQFilenameComposer::defaultSelection());
  ZQFilenameComposer source(ZQFilenameComposer::defaultSelection());
  source.clear();
  source.addItem(PartType::sides);
  source.addItem(PartType::prefix_hard);
  // copyWith returns a changed part, which reaches the composer only through setItemData.
  source.setItemData(source.getItemData(PartType::sides)->copyWith("DZ"));
  target.merge(source);
  // After the merge the target has the source's selection, order and data; its other default parts
  // are no longer selected.
  EXPECT_EQ(target.selectedPartTypes(), (std::vector<PartType>{PartType::sides, PartType::prefix_hard}));
  EXPECT_EQ(target.getItemData(PartType::sides)->data, "DZ");
}

TEST(FilenameComposer, ReadingStoredJson) {
  // The stored name "subject" is read as document_subject, whereas names differing in case are
  // rejected.
  const auto subject = composerOf({"subject"});
  EXPECT_EQ(subject.getItemData(PartType::document_subject)->partType, PartType::document_subject);
  EXPECT_ANY_THROW(composerOf({"Prefix"}));
  const auto empty = ZQFilenameComposer::fromJson(jsonDecode(R"({"data":[]})"));
  EXPECT_TRUE(empty.parts().empty());
  EXPECT_ANY_THROW(empty.getItemData(PartType::prefix));
  // A missing "data" key gives the full default list, unlike an empty array, which stays empty.
  EXPECT_EQ(ZQFilenameComposer::fromJson(jsonDecode("{}")).parts().size(), 37u);
  EXPECT_ANY_THROW(ZQFilenameComposer::fromJson(jsonDecode(R"({"data":[{"partType":"prefix","data":5}]})")));
  EXPECT_ANY_THROW(ZQFilenameComposer::fromJson(jsonDecode(R"({"data":[{"partType":"prefix","active":"yes"}]})")));
  EXPECT_ANY_THROW(ZQFilenameComposer::fromJsonObject(*JsonObjectV2::fromJsonString("[1]")));

  const ZQFilenameComposerSeed seed({.date = "2026-12-28"});
  const auto seeded = ZQFilenameComposer::fromJson(
      jsonDecode(R"({"data":[{"partType":"date","data":"x"},{"partType":"prefix","data":"kept?"}]})"), &seed);
  // With a seed, stored data is not used: date takes the seed's value, and prefix, which the seed
  // leaves unset, becomes empty.
  EXPECT_EQ(seeded.getItemData(PartType::date)->data, "2026-12-28");
  EXPECT_EQ(seeded.getItemData(PartType::prefix)->data, "");
  EXPECT_EQ(seed.data()[5].first, PartType::sequence);
}

TEST(FilenameComposer, ModelNotifiesOncePerOperation) {
  ZQFilenameComposerModel model;
  int count = 0;
  model.addListener([&count] { ++count; });
  model.removeItem(PartType::sides);
  model.reorderItem(0, 2);
  // A merge handles a whole list of parts but must not notify for each one, or the total would
  // exceed three.
  model.merge(ZQFilenameComposerModel());
  EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace tavrix
