/*
 * Pins down the small value helpers: record ids and the links that carry them in running text,
 * customer names turned into identifiers, and the lookups of entity classes, file types and user
 * groups. The larger tests walk a table and print the offending input on failure. Added file types
 * outlive the call that adds them, so the test that extends the list has to empty that part again.
 */
#include <gtest/gtest.h>

#include "core/values/entity_class.h"
#include "core/values/errors.h"
#include "core/values/file_types.h"
#include "core/values/record_ids.h"
#include "core/values/user_group.h"

namespace tavrix {
namespace {

TEST(RecordIdTest, IdentifierTestsAndConversions) {
  // An id is a positive integer, held as an int or as decimal text, and leading zeros drop out:
  // "007" gives 7. A double is refused even when whole, as 12.0 shows. For whatever is not an id,
  // recordId is 0.
  struct Case {
    Value value;
    bool isId;
    std::int64_t recordId;
  } cases[] = {
      {Value(12), true, 12},      {Value("12"), true, 12},  {Value("007"), true, 7},   {Value(0), false, 0},
      {Value(-3), false, 0},      {Value("-5"), false, 0},  {Value(12.0), false, 0},   {Value(12.5), false, 0},
      {Value("abc"), false, 0},   {Value("   "), false, 0}, {Value("1e3"), false, 0},  {Value(), false, 0},
      {Value("5"), true, 5},      {Value(true), false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isRecordId(c.value), c.isId) << c.value.toString();
    EXPECT_EQ(isNotRecordId(c.value), !c.isId) << c.value.toString();
    EXPECT_EQ(toRecordId(c.value), c.recordId) << c.value.toString();
    // Differs from toRecordId in its answer for a non-id: Value(-3) gives 0 there but nullopt
    // here.
    EXPECT_EQ(toParentId(c.value), c.isId ? std::optional<std::int64_t>(c.recordId) : std::nullopt);
  }
}

TEST(RecordIdTest, LinkTexts) {
  EXPECT_EQ(dnaLink(42), "#dna:42;");
  // A link needs its prefix, a positive number and the closing semicolon, and may stand anywhere
  // in the text.
  struct Case {
    const char* text;
    bool dna;
    bool user;
  } cases[] = {
      {"see #dna:42; for the artwork", true, false},
      {"#dna:42", false, false},
      {"#dna:0;", false, false},
      {"#dna:abc;", false, false},
      {"#user:7;", false, true},
      {"#user:7; and #dna:8;", true, true},
      {"42;", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isDnaLink(c.text), c.dna) << c.text;
    EXPECT_EQ(isUserLink(c.text), c.user) << c.text;
  }
  EXPECT_EQ(recordIdFromDnaLink("x #dna:42; y"), 42);
  // Extraction is looser than isDnaLink: a bare number or an unclosed link still gives 12. Text
  // with no digits after the prefix throws instead of giving 0.
  EXPECT_EQ(recordIdFromDnaLink("12"), 12);
  EXPECT_EQ(recordIdFromDnaLink("#dna:12"), 12);
  EXPECT_EQ(recordIdFromDnaLink("12;rest"), 12);
  EXPECT_EQ(recordIdFromUserLink("#user:9;"), 9);
  EXPECT_THROW(recordIdFromDnaLink("#dna:abc;"), FormatException);
  EXPECT_THROW(recordIdFromUserLink("#user:;"), FormatException);
}

TEST(RecordIdTest, CustomerNames) {
  EXPECT_EQ(normalizeCustomerName("bakery & sons"), "BakerySons");
  // The bytes c3 a9 are an accented e in UTF-8, folded here to a plain one.
  EXPECT_EQ(normalizeCustomerName("  caf\xc3\xa9  de   flore "), "CafeDeFlore");
  EXPECT_EQ(normalizeCustomerName(""), "");
  EXPECT_EQ(snakeCaseCustomerName("bakery & sons"), "bakery_sons");
  EXPECT_EQ(snakeCaseCustomerName("Wistar & Co"), "wistar_co");
}

TEST(EntityClassTest, MembersNamesAndLookUp) {
  EXPECT_EQ(entityClassValues().size(), 34u);
  EXPECT_EQ(entityClassName(entityClassValues().front()), "TavrixAddress");
  // Fixes the numbers themselves, so a member inserted ahead of these two fails here.
  EXPECT_EQ(entityClassIndex(EntityClass::TavrixMetadataDefinition), 16);
  EXPECT_EQ(entityClassIndex(EntityClass::FilePreview), 33);
  EXPECT_EQ(toString(EntityClass::TavrixFile), "EntityClass.TavrixFile");
  for (EntityClass c : entityClassValues()) EXPECT_EQ(entityClassByName(entityClassName(c)), c);
  EXPECT_EQ(entityClassByName("TavrixFile"), EntityClass::TavrixFile);
  EXPECT_THROW(entityClassByName("TavrixNothing"), ArgumentError);
  EXPECT_THROW(entityClassByName("tavrixfile"), ArgumentError);
}

TEST(FileTypesTest, ListAndEditorQuestion) {
  EXPECT_EQ(FileTypes::toList(), (std::vector<std::string>{"--", "imposition", "lettrix", "blocks", "email"}));
  FileTypes::addCustomerSpecific("flyer");
  // The repeat adds nothing: five built-in entries plus one make six.
  FileTypes::addCustomerSpecific("flyer");
  EXPECT_EQ(FileTypes::toList().back(), "flyer");
  EXPECT_EQ(FileTypes::toList().size(), 6u);
  // Without this, a repeated run in the same process would fail at the five-entry list above.
  FileTypes::customerSpecific().clear();
  for (const char* t : {"imposition", "blocks", "lettrix", "email"}) EXPECT_FALSE(FileTypes::mustAskForEditor(t)) << t;
  for (const char* t : {"--", "Email", "flyer", ""}) EXPECT_TRUE(FileTypes::mustAskForEditor(t)) << t;
}

TEST(UserGroupTest, NamesAndDisplayNames) {
  EXPECT_EQ(userGroupValues().size(), 5u);
  EXPECT_EQ(userGroupName(UserGroup::campaign), "campaign");
  EXPECT_EQ(userGroupDisplayName(UserGroup::campaign), "Campagne");
  EXPECT_EQ(userGroupDisplayName(UserGroup::admin), "Administrator");
  EXPECT_EQ(toString(UserGroup::dev), "UserGroup.dev");
}

}  // namespace
}  // namespace tavrix
