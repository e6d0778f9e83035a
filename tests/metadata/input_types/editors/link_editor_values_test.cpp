// The links of the link editors: start values, picker arguments and stored
// values; a user's region and the DNA picker's filter; and, against the fake
// service, the DNA folder found or made and the file whose content a file
// link opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "metadata/input_types/editors/zq_link_editor_values.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_user.h"
#include "tests/metadata/input_types/editors/editor_field_fixture.h"
#include "tests/metadata/metadata_fixture.h"

namespace tavrix {
namespace {

using testing::described;
using testing::editorField;

// Checks the rules behind link editors in two layers. The value tests build a field with a stored
// value and settings, wrap it in a link value, and compare the link it reads, the arguments a
// picker gets and the value that would be stored. The region test joins the two halves of one
// rule: which region binds a user, and which records that region lets through. The service tests
// derive from a fixture with fake records and storage; they seed a folder, start the session, then
// settle one lookup or walk and inspect its result.
TEST(LinkValueTest, AStartValueThatIsNoWholeNumberIsNoLink) {
  struct Case {
    Value record;
    Value defaultValue;
    ZQLinkKind kind;
    std::int64_t link;
    std::string value;
  };
  // link() and value() part ways for what is no link. A file or folder link stores -1, while the
  // shop order button and the template link store nothing. The last row shows that 0 stays 0 in
  // link() and still stores as -1.
  const Case cases[] = {
      {Value(1234), Value(), ZQLinkKind::folderLink, 1234, "int 1234"},
      {Value(), Value(77), ZQLinkKind::shopOrderButton, 77, "int 77"},
      {Value("x"), Value(), ZQLinkKind::shopOrderButton, -1, "none"},
      {Value("x"), Value(), ZQLinkKind::fileLink, -1, "int -1"},
      {Value(), Value(), ZQLinkKind::templateLink, -1, "none"},
      {Value(0), Value(), ZQLinkKind::folderLink, 0, "int -1"},
  };
  for (const auto& c : cases) {
    testing::EditorFieldSpec spec{.value = c.record};
    // The setting is added only when a row has one, so the other rows test a field without the
    // setting rather than one holding a null.
    if (!c.defaultValue.isNull()) spec.settings.push_back({"defaultValue", c.defaultValue});
    const ZQLinkValue link(editorField(spec), c.kind);
    EXPECT_EQ(link.link(), c.link) << c.record.toString();
    EXPECT_EQ(described(link.value()), c.value) << c.record.toString();
  }
}

TEST(LinkValueTest, ThePickersOpenAtTheLinkElseTheDefault) {
  // The three ids differ on purpose, so each expectation shows its source: 12 is the stored link,
  // 40 the default it outranks, and 9 the folderLink setting, which is read as a number although
  // it is text.
  const ZQLinkValue linked(editorField({.value = Value(12), .settings = {{"defaultValue", Value(40)},
                                                                       {"folderLink", Value("9")}}}),
                           ZQLinkKind::fileLink);
  EXPECT_EQ(linked.pickerFile(), 12);
  EXPECT_EQ(linked.firstFolder(), 9);
  EXPECT_EQ(linked.pickerFolder(), 12);
  EXPECT_FALSE(linked.pickerOpensInside());
  // The default is the start; once cleared, the picker opens inside it.
  ZQLinkValue unlinked(editorField({.settings = {{"defaultValue", Value(40)}}}), ZQLinkKind::folderLink);
  EXPECT_EQ(unlinked.link(), 40);
  // Clearing removes the link but not the default setting, so the picker still has 40 to open at.
  // The picker opens inside a folder reached this way, but not inside one that is the link itself.
  unlinked.clear();
  EXPECT_EQ(unlinked.pickerFolder(), 40);
  EXPECT_TRUE(unlinked.pickerOpensInside());
  EXPECT_EQ(ZQLinkValue(editorField(), ZQLinkKind::templateLink).firstFolder(), -1);
  // A cancelled picker answers what it was opened with: the default.
  ZQLinkValue answered(editorField({.settings = {{"defaultValue", Value(40)}}}), ZQLinkKind::fileLink);
  answered.setValue(Value(answered.pickerFile()));
  EXPECT_EQ(described(answered.value()), "int 40");
  // Clearing must win over the default here: if the default came back as the link, a user could
  // not empty the field.
  answered.clear();
  EXPECT_FALSE(answered.isLink());
  EXPECT_EQ(described(answered.value()), "int -1");
}

TEST(DnaLinkValueTest, TheStoredLinksAreCleanedToWholeNumbers) {
  // Entries that are no number drop out one by one and the rest keep their order; a value that is
  // no list, such as the map below, gives no links at all.
  EXPECT_EQ(ZQDnaLinksValue(editorField({.value = Value::list({Value(12), Value("x"), Value(34)})})).links(),
            (std::vector<std::int64_t>{12, 34}));
  EXPECT_TRUE(ZQDnaLinksValue(editorField({.value = Value::map({{"a", Value(1)}})})).links().empty());
  EXPECT_EQ(ZQDnaLinksValue(editorField({.value = Value("[5, 6]")})).plainText(), "[5, 6]");
  ZQDnaLinksValue links(editorField());
  links.setValue(Value::intList({7}));
  EXPECT_EQ(described(links.value()), "List<int> [7]");
  links.setValue(Value());
  EXPECT_TRUE(links.links().empty());

  // The single DNA link has other marks for absence than the link values above: a negative number
  // stores as none, not as -1, and an emptied link reads 0.
  const ZQDnaLinkValue none(editorField({.value = Value(-3)}));
  EXPECT_FALSE(none.isLink());
  EXPECT_EQ(described(none.value()), "none");
  ZQDnaLinkValue link(editorField({.value = Value("42")}));
  EXPECT_EQ(described(link.value()), "int 42");
  link.setValue(Value());
  EXPECT_EQ(link.link(), 0);
}

TEST(DnaRegionTest, AUserOfARegionSeesOnlyItsShops) {
  // The definition and its id matter separately: the id 88 decides whether a user carries the
  // field, and the name decides which field is read.
  auto region = testing::editorDefinition("regio");
  region->id = 88;
  struct Case {
    bool carries;
    Value value;
    std::optional<std::string> bound;
  };
  // A region binds only when the user both carries the definition and has a real value. The
  // placeholders "n_v_t" and "--" count as no region, and a value left on a user who no longer
  // carries the definition is ignored.
  const Case cases[] = {
      {true, Value("noord"), "noord"}, {true, Value("n_v_t"), std::nullopt}, {true, Value("--"), std::nullopt},
      {false, Value("noord"), std::nullopt}, {true, Value(), std::nullopt},
  };
  for (const auto& c : cases) {
    auto user = IDatabaseObject::forClass<TavrixUser>(EntityClass::TavrixUser);
    user->metadataDefinitionIds = c.carries ? std::vector<std::int64_t>{88} : std::vector<std::int64_t>{};
    if (!c.value.isNull()) user->setField("regio", c.value);
    EXPECT_EQ(ZQDnaRegion::of(*user, *region), c.bound) << c.value.toString();
  }
  auto shop = [](const char* value) {
    auto record = IDatabaseObject::forClass(EntityClass::TavrixFile);
    record->setField("regio", Value(value));
    return record;
  };
  const auto north = ZQDnaRegion::filter("regio", "noord");
  EXPECT_TRUE(north(*shop("noord")));
  EXPECT_FALSE(north(*shop("zuid")));
  // A record without a region is refused too, so a bound user does not see shops whose region was
  // never filled in.
  EXPECT_FALSE(north(*IDatabaseObject::forClass(EntityClass::TavrixFile)));
  EXPECT_TRUE(ZQDnaRegion::filter("regio", "")(*shop("zuid")));
}

// The client handed out here has an empty owner, so it keeps nothing alive: lookups and walks made
// with it must finish before the fixture is torn down.
class LinkServicesTest : public testing::MetadataFixture {
 protected:
  // The fixture's signed-in client, shared without owning it.
  std::shared_ptr<Client> sessionClient() { return std::shared_ptr<Client>(std::shared_ptr<void>(), &client); }
  // Makes a file record whose content may be absent: the record is seeded in each case, but bytes
  // go into storage only when physical is true. The class name is set together with the id, as the
  // two form one reference.
  std::shared_ptr<TavrixFile> seedLinked(std::int64_t id, const std::string& name, std::optional<std::int64_t> belongsTo,
                                         bool physical) {
    auto f = file(id, {}, 900);
    f->name = name;
    f->belongsToId = belongsTo;
    if (belongsTo) f->belongsToClass = "TavrixFile";
    seedFile(f);
    if (physical) storage.files[storage.filePath(kCustomer, id)] = "bytes";
    return f;
  }
};

TEST_F(LinkServicesTest, TheDnaFolderIsFoundOrMadeByItsPathFragment) {
  seedFolder(900, std::nullopt, "Werk");
  startSession();
  ZQDnaFolderLookup lookup(sessionClient(), model, folders);
  auto made = settle(lookup.find());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->name, "DNA");
  // Two folders are the seeded one and the new one. The same count after the second find, with the
  // same id, proves that the lookup reuses the folder instead of making another.
  EXPECT_EQ(records.count("TavrixFolder"), 2u);
  auto found = settle(lookup.find());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, made->id);
  EXPECT_EQ(records.count("TavrixFolder"), 2u);
}

TEST_F(LinkServicesTest, AFileWithoutItsPhysicalFileOpensTheFileItBelongsTo) {
  seedFolder(900, std::nullopt, "Werk");
  startSession();
  // The file that has no bytes is the starting point, so the result can only be 502 if the walk
  // followed its reference.
  auto a = seedLinked(501, "preview.pdf", 502, false);
  seedLinked(502, "original.pdf", std::nullopt, true);
  auto walk = ZQFileContentWalk::of(sessionClient(), kCustomer);
  auto found = settle(walk->from(a));
  ASSERT_TRUE(found.file);
  EXPECT_EQ(found.file->id, 502);
  EXPECT_EQ(found.kind, "pdf");
}

TEST_F(LinkServicesTest, AWalkBackToAFileSeenBeforeEndsWithTheMissingFile) {
  seedFolder(900, std::nullopt, "Werk");
  startSession();
  // The two files refer to each other and neither has content, so a walk that did not remember
  // where it had been would go round without end. The file named as missing is b.pdf, the last new
  // one reached, not the a.pdf it started from.
  auto a = seedLinked(501, "a.pdf", 502, false);
  seedLinked(502, "b.pdf", 501, false);
  auto walk = ZQFileContentWalk::of(sessionClient(), kCustomer);
  auto found = settle(walk->from(a));
  EXPECT_FALSE(found.file);
  EXPECT_EQ(ZQFileContentWalk::missingText(found.missing, appTextEN()), "Physical file 'b.pdf' does not exist");
  EXPECT_EQ(ZQFileContentWalk::missingText("b.pdf", appTextNL()), "Fysiek bestand 'b.pdf' bestaat niet");
  // A file that is there but has no preview kind is no preview either.
  auto text = seedLinked(503, "notes.unknown", std::nullopt, true);
  EXPECT_EQ(settle(walk->from(text)).missing, "notes.unknown");
}

}  // namespace
}  // namespace tavrix
