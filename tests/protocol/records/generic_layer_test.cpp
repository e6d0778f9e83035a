// Field access by name, rows, keys, sorting and flat maps of the generic
// record layer.

#include <gtest/gtest.h>

#include <memory>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/values/errors.h"
#include "protocol/records/tavrix_card.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_customer_extension.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_folder_extension.h"
#include "protocol/records/tavrix_history.h"
#include "protocol/records/tavrix_import_definition.h"
#include "protocol/records/tavrix_lettrix_definition.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart.h"
#include "protocol/records/tavrix_shop_cart_item.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "protocol/records/tavrix_user_setting.h"

namespace tavrix {
namespace {

// Passing std::nullopt makes a file without an id, which several tests need because the missing id
// shows up as 0 in rows and as null or 0 in keys. The other values are fixed, so two calls with
// the same id describe the same record; expectations further down, such as version "3" or the key
// ending in 12_3_true, depend on them.
std::shared_ptr<TavrixFile> makeFile(std::optional<std::int64_t> id = 12) {
  return TavrixFile::create({.id = id,
                             .customerId = 4,
                             .name = "Alpha",
                             .active = true,
                             .version = 3,
                             .createdAt = DateTime::utc(2024, 3, 5)});
}

// The creation date is the current time, so two folders made with the same arguments can still
// differ. A test that needs an equal folder clones one instead of calling this twice.
std::shared_ptr<TavrixFolder> makeFolder(std::int64_t id, std::int64_t version) {
  return TavrixFolder::create(
      {.id = id, .customerId = 4, .name = "f", .active = true, .version = version, .createdAt = DateTime::now()});
}

TEST(FieldAccess, CommonAndOwnFieldsAreReadAndWrittenByName) {
  auto file = makeFile();
  EXPECT_EQ(file->getField("name").asString(), "Alpha");
  EXPECT_EQ(file->getField("id").asInt(), 12);
  // The file was made without a parentId, so the caller's default comes back although the class
  // declares the field.
  EXPECT_EQ(file->getField("parentId", "none").asString(), "none");
  EXPECT_TRUE(file->getField("createdAt").isDateTime());

  file->setField("fileType", "lettrix");
  EXPECT_EQ(file->fileType, "lettrix");
  // A value of the wrong kind throws before anything is written: the field still holds "lettrix"
  // afterwards.
  EXPECT_THROW(file->setField("fileType", 5), TypeError);
  EXPECT_EQ(file->fileType, "lettrix");
  // Text is not converted to a flag, and null is refused for a required field, while the nullable
  // parentId below accepts it.
  EXPECT_THROW(file->setField("active", "true"), TypeError);
  EXPECT_THROW(file->setField("customerId", nullptr), TypeError);
  file->setField("parentId", nullptr);
  EXPECT_EQ(file->parentId, std::nullopt);
  // Writes to declared fields create no row, so the list is still unset, not merely empty.
  EXPECT_FALSE(file->metadata.has_value());
}

TEST(FieldAccess, OtherNamesLiveInRows) {
  // No id here, so the row made below has nothing to take as its belongsToId and gets 0, while
  // customerId 4 is taken over from the file.
  auto file = makeFile(std::nullopt);
  file->setField("color", "red");
  ASSERT_TRUE(file->metadata.has_value());
  ASSERT_EQ(file->metadata->size(), 1u);
  const auto& row = *(*file->metadata)[0];
  EXPECT_EQ(row.customerId, 4);
  EXPECT_EQ(row.belongsToId, 0);
  EXPECT_EQ(row.key, "color");
  EXPECT_EQ(row.value, "red");
  EXPECT_EQ(row.type, "String");
  EXPECT_EQ(row.className(), "TavrixFileMetadata");

  // Writing the same name again reuses its row, so the size stays 1. A row holds its value as text
  // beside a type, and the type is what lets getField give back the integer 3.
  file->setField("color", 3, "Integer");
  ASSERT_EQ(file->metadata->size(), 1u);
  EXPECT_EQ((*file->metadata)[0]->type, "Integer");
  EXPECT_EQ(file->getField("color").asInt(), 3);

  // Setting null keeps the row but clears both value and type, so readers get their default. Only
  // removeField below takes the row out, and it leaves an empty list behind, not an unset one.
  file->setField("color", nullptr);
  EXPECT_EQ((*file->metadata)[0]->value, std::nullopt);
  EXPECT_EQ((*file->metadata)[0]->type, std::nullopt);
  EXPECT_EQ(file->getField("color", "dflt").asString(), "dflt");

  file->removeField("color");
  EXPECT_TRUE(file->metadata->empty());
}

TEST(FieldAccess, FieldNamesWinOverRowsAndRemoveThem) {
  auto file = makeFile();
  file->metadata.emplace();
  // The row is built by hand because setField("name") would write the declared field and never
  // make a row of that name.
  auto row = std::static_pointer_cast<IMetadataObject>(TavrixFile::desc().rowDesc().blank());
  row->key = "name";
  row->value = "from row";
  file->metadata->push_back(row);
  EXPECT_EQ(file->getField("name").asString(), "Alpha");
  // Writing a declared field also drops a row of the same name, so the list ends up empty.
  file->setField("name", "Beta");
  EXPECT_EQ(file->name, "Beta");
  EXPECT_TRUE(file->metadata->empty());

  auto customer = TavrixCustomer::fromJson(
      Value::map({{"name", "c"}, {"active", true}, {"version", 0}, {"createdAt", 0}, {"customerId", 0}}));
  // A row is made under a free name and then renamed to a declared one. The customer has no
  // emailDomain, yet the read gives the default "d" and not the row's 1: a declared field hides
  // its row even while it is unset.
  customer->setField("x", 1);
  (*customer->metadata)[0]->key = "emailDomain";
  EXPECT_EQ(customer->getField("emailDomain", "d").asString(), "d");
}

TEST(FieldAccess, ListNamesAreRowsForReadingAndIgnoredForWriting) {
  auto file = makeFile();
  file->userIds = std::vector<std::int64_t>{1};
  // For a list field, setField by name changes nothing: the member keeps {1} and no row appears,
  // which is why the read below is null.
  file->setField("userIds", Value::intList({5}));
  EXPECT_EQ(file->userIds, (std::vector<std::int64_t>{1}));
  EXPECT_TRUE(file->getField("userIds").isNull());
  // Unlike setField, attach does make a row under a list field's name, and getField then finds it
  // there.
  file->attach(ValueMap{{"userIds", "row"}});
  EXPECT_EQ(file->getField("userIds").asString(), "row");
}

TEST(FieldAccess, AttachUpsertsRowsAndMovesThreeNamesIntoFields) {
  auto file = makeFile();
  file->setField("x", 1);
  (*file->metadata)[0]->id = 77;
  // Only name, active and sortKey reach the fields here. The declared fileType becomes a row like
  // any unknown name, and its member stays unset.
  file->attach(ValueMap{{"name", "N"}, {"active", false}, {"x", 5}, {"fileType", "email"}, {"sortKey", "s"}});
  EXPECT_EQ(file->name, "N");
  EXPECT_FALSE(file->active);
  EXPECT_EQ(file->sortKey, "s");
  EXPECT_EQ(file->fileType, std::nullopt);
  std::vector<std::string> rowKeys;
  for (const auto& r : *file->metadata) rowKeys.push_back(r->key);
  EXPECT_EQ(rowKeys, (std::vector<std::string>{"x", "fileType"}));
  // The id 77 given to the row beforehand is still there, which shows that attach updates an
  // existing row in place instead of replacing it.
  EXPECT_EQ((*file->metadata)[0]->id, 77);
  EXPECT_EQ((*file->metadata)[0]->type, "int");
  // A row made by attach carries customerId 0, where one made by setField takes the owner's.
  EXPECT_EQ((*file->metadata)[1]->customerId, 0);
  EXPECT_EQ(file->getField("x").asInt(), 5);

}

TEST(FieldAccess, MergeTakesFieldsAndRows) {
  auto mine = makeFolder(1, 1);
  mine->parentId = 9;
  mine->setField("keep", "mine");
  mine->setField("shared", "mine");
  auto other = makeFolder(2, 5);
  other->name = "other";
  other->sortKey = "k";
  other->setField("shared", "theirs");
  other->setField("extra", 42);
  // The receiver keeps its own id, and its parentId because the other has none; values set in the
  // other win. Rows are matched by key: "shared" is overwritten, "extra" is added and "keep"
  // stays.
  mine->merge(*other);
  EXPECT_EQ(mine->id, 1);
  EXPECT_EQ(mine->parentId, 9);
  EXPECT_EQ(mine->name, "other");
  EXPECT_EQ(mine->version, 5);
  EXPECT_EQ(mine->sortKey, "k");
  EXPECT_EQ(mine->getString("keep"), "mine");
  EXPECT_EQ(mine->getString("shared"), "theirs");
  EXPECT_EQ(mine->getInteger("extra"), 42);
  // Merging needs a record of the same class.
  EXPECT_THROW(mine->merge(*makeFile()), TypeError);
}

TEST(FieldAccess, TypedGettersCastWithoutConverting) {
  auto record = makeFile();
  EXPECT_EQ(record->getString("missing"), "");
  EXPECT_EQ(record->getString("missing", "--"), "--");
  // getString turns other kinds into text, so version 3 reads as "3". The numeric getter does not
  // go the other way: the text "12" throws, while an absent name gives 0.
  EXPECT_EQ(record->getString("version"), "3");
  EXPECT_EQ(record->getString("active"), "true");
  record->setField("n", "12");
  EXPECT_THROW(record->getInteger("n"), TypeError);
  EXPECT_EQ(record->getInteger("absent"), 0);
  record->setField("ids", Value::intList({1, 2}));
  EXPECT_EQ(record->getIntegers("ids"), (std::vector<std::int64_t>{1, 2}));
  record->setField("names", Value::stringList({"a", "b"}));
  EXPECT_EQ(record->getStrings("names"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(record->getStrings("absent").empty());

  // An absent blob comes back as an empty one, not as null, so callers can use it directly.
  auto blob = record->getJsonBlob("absent");
  EXPECT_TRUE(blob->isEmpty());
  auto def = std::static_pointer_cast<TavrixMetadataDefinition>(
      IDatabaseObject::forClass(EntityClass::TavrixMetadataDefinition));
  EXPECT_EQ(def->getJsonBlob("settings"), def->settings);  // the field itself, not a copy
}

TEST(FieldAccess, DefinitionAndGroupMembership) {
  auto file = makeFile();
  auto def = makeFile(std::nullopt);
  EXPECT_FALSE(file->hasMetadataDefinitionId(*def));
  // A definition without an id counts as id 0, so a list holding 0 contains it.
  file->metadataDefinitionIds = std::vector<std::int64_t>{0};
  EXPECT_TRUE(file->hasMetadataDefinitionId(*def));
  auto def7 = makeFile(7);
  file->addMetadataDefinitionId(*def7);
  // Adding an id twice leaves it in the list once.
  file->addMetadataDefinitionId(*def7);
  EXPECT_EQ(file->metadataDefinitionIds, (std::vector<std::int64_t>{0, 7}));
  file->removeMetadataDefinitionId(*def7);
  EXPECT_TRUE(file->notHasMetadataDefinitionId(*def7));
  // With the list unset, asking for membership answers false but adding throws; the list has to
  // exist before the first add.
  file->metadataDefinitionIds.reset();
  EXPECT_THROW(file->addMetadataDefinitionId(*def), TypeError);
  EXPECT_FALSE(file->hasUserGroupId(*def7));
  file->userGroupIds = std::vector<std::int64_t>{7};
  EXPECT_TRUE(file->hasUserGroupId(*def7));
}

TEST(RecordKeys, KeysSortingAndIdentity) {
  auto file = makeFile(std::nullopt);
  file->version = 0;
  EXPECT_TRUE(file->isEmpty());
  // The two keys differ only in a missing id: getKey writes null, getRecordKey writes 0.
  EXPECT_EQ(file->getKey("T"), "T_null_0_true");
  EXPECT_EQ(file->getRecordKey("T"), "T_0_0_true");
  auto preview = makeFile(12);
  EXPECT_EQ(preview->getKey("ZQFilePreview"), "ZQFilePreview_12_3_true");

  // "--" counts as no sort key, which leaves ".alpha": an empty first part, a dot and the name in
  // lower case. The preview gives "b.x", and the dot sorts before the letter b, so the file comes
  // first.
  file->sortKey = "--";
  EXPECT_EQ(file->sortString(), ".alpha");
  preview->sortKey = "B";
  preview->name = "x";
  EXPECT_EQ(preview->sortString(), "b.x");
  EXPECT_LT(file->compareTo(*preview), 0);

  // A missing, empty or "--" value is compared as "@", which in ASCII lies after the digits and
  // before the letters.
  EXPECT_EQ(file->getSortCompareValue("missing"), "@");
  file->setField("empty", "");
  file->setField("dash", "--");
  file->setField("five", 5);
  EXPECT_EQ(file->getSortCompareValue("empty"), "@");
  EXPECT_EQ(file->getSortCompareValue("dash"), "@");
  EXPECT_EQ(file->getSortCompareValue("five"), "5");
  EXPECT_EQ(makeFile(1)->uniqueHash(), makeFile(1)->uniqueHash());

  auto folder = makeFolder(3, 1);
  EXPECT_TRUE(notEquals(*folder, nullptr));
  EXPECT_FALSE(notEquals(*folder, folder));
  // Equality goes by content, not by object: a clone is equal.
  EXPECT_FALSE(notEquals(*folder, folder->clone()));
  EXPECT_TRUE(notEquals(*folder, makeFolder(3, 2)));
}

TEST(RecordKeys, KeysAndKlassPerClass) {
  struct Case {
    EntityClass klass;
    std::size_t keys;
  };
  // The number beside each class is how many names keys() must return, so adding or removing a
  // declared field means changing it here. The id is left out of these names, as checked in the
  // loop.
  for (const Case& c : {Case{EntityClass::TavrixCard, 15}, Case{EntityClass::TavrixCustomer, 16},
                        Case{EntityClass::TavrixDummyRecord, 15}, Case{EntityClass::TavrixFile, 20},
                        Case{EntityClass::TavrixFolder, 15}, Case{EntityClass::TavrixHistory, 19},
                        Case{EntityClass::TavrixImportDefinition, 16}, Case{EntityClass::TavrixLettrixDefinition, 18},
                        Case{EntityClass::TavrixMetadataDefinition, 24}, Case{EntityClass::TavrixShopCart, 25},
                        Case{EntityClass::TavrixShopCartItem, 22}, Case{EntityClass::TavrixUser, 17},
                        Case{EntityClass::TavrixUserGroup, 16}, Case{EntityClass::TavrixUserSetting, 17}}) {
    auto record = IDatabaseObject::forClass(c.klass);
    EXPECT_EQ(record->klass(), c.klass);
    auto keys = record->keys();
    EXPECT_EQ(keys.size(), c.keys) << entityClassName(c.klass);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "id"), 0);
  }
  auto cart = IDatabaseObject::forClass(EntityClass::TavrixShopCart);
  EXPECT_EQ(cart->keys(),
            (std::vector<std::string>{"active", "address", "copyOfId", "createdAt", "createdBy", "customerId",
                                      "finalized", "mailVariables", "metadata", "metadataDefinitionIds", "name",
                                      "orderId", "parentId", "payload", "processed", "productionPath", "reference",
                                      "sortKey", "updatedAt", "updatedBy", "userGroupIds", "userId", "userIds",
                                      "userName", "version"}));
}

TEST(RecordMaps, FlatJsonLiftsRows) {
  auto file = makeFile();
  file->setField("name", "field name");
  // This write also creates the row list, which the push_back below needs to exist.
  file->setField("when", DateTime::utc(2024, 1, 2, 3, 4, 5));
  file->metadata->push_back(std::static_pointer_cast<IMetadataObject>(TavrixFile::desc().rowDesc().blank()));
  file->metadata->back()->key = "name";
  file->metadata->back()->value = "row name";
  file->metadata->back()->type = "String";
  auto blob = JsonBlob::create();
  blob->set("a", 1);
  file->setField("blob", blob);
  auto flat = file->toFlatJson();
  // In the flat map a row wins over a field of the same name, the opposite of getField, which
  // would return "field name".
  EXPECT_EQ(flat->get("name").asString(), "row name");
  EXPECT_EQ(flat->get("when").asString(), "2024-01-02T03:04:05.000Z");
  EXPECT_TRUE(flat->get("blob").isMap());
  EXPECT_FALSE(flat->contains("metadata"));
  EXPECT_EQ(flat->keys().front(), "__className__");
  EXPECT_TRUE(file->toMap()->get("createdAt").isString());

  // decode expects an envelope with the class name beside the data. The text must survive the
  // round trip unchanged, rows included, and asking for another class than the envelope names
  // throws.
  auto decoded = IDatabaseObject::decode<TavrixFile>(
      R"({"className":"TavrixFile","data":)" + file->toString() + "}");
  EXPECT_EQ(decoded->toString(), file->toString());
  EXPECT_THROW(IDatabaseObject::decode<TavrixFolder>(R"({"className":"TavrixFile","data":)" + file->toString() + "}"),
               TypeError);
  EXPECT_THROW(IDatabaseObject::decode(R"({"className":"null","data":null})"), TypeError);
}

TEST(RecordMaps, RowsOrderByKeyAndGiveTheirValue) {
  auto file = makeFile();
  // Row keys are case-sensitive, so "b" and "B" are two rows, and the lower-case one sorts later.
  file->setField("b", 1);
  file->setField("B", 2.5);
  const auto& rows = *file->metadata;
  EXPECT_GT(rows[0]->compareTo(*rows[1]), 0);
  auto [key, value] = rows[1]->toMapEntry();
  EXPECT_EQ(key, "B");
  EXPECT_DOUBLE_EQ(value.asDouble(), 2.5);
}

// A record's suggestions are its own: others, copies and records made later
// have none, and they go with the record (or when taken away).
TEST(RecordSuggestionsBeside, HeldForTheirRecordAloneAndGoneWithIt) {
  auto suggestions = std::make_shared<const RecordSuggestions>();
  // A weak pointer watches the suggestions without keeping them alive.
  std::weak_ptr<const RecordSuggestions> watched = suggestions;
  auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  auto other = makeFile();
  EXPECT_EQ(definition->suggestions(), nullptr);
  definition->setSuggestions(std::move(suggestions));
  EXPECT_EQ(definition->suggestions(), watched.lock());
  EXPECT_EQ(other->suggestions(), nullptr);
  EXPECT_EQ(definition->copyWith()->suggestions(), nullptr) << "copies take none";
  definition->setSuggestions(nullptr);
  EXPECT_EQ(definition->suggestions(), nullptr);
  definition->setSuggestions(watched.lock());
  definition.reset();
  EXPECT_TRUE(watched.expired()) << "the record's entry went with it";
  // The allocator may hand out the address just freed, so several records are made in turn; none
  // may show suggestions left over from an earlier one.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(IDatabaseObject::forClass(EntityClass::TavrixMetadataDefinition)->suggestions(), nullptr)
        << "a record made in its place has none";
  }
}

TEST(CustomerRecords, EmailDomainDecidesTheCustomer) {
  auto customer = TavrixCustomer::fromJson(Value::map(
      {{"name", "c"}, {"active", true}, {"version", 0}, {"createdAt", 0}, {"customerId", 0}, {"emailDomain", nullptr}}));
  EXPECT_EQ(customer->emailDomain, std::nullopt);
  // The null emailDomain is not written back, nor are the unset id and rows, while zero values
  // such as version stay.
  EXPECT_EQ(customer->toJson()->keys(),
            (std::vector<std::string>{"__className__", "name", "active", "version", "createdAt", "customerId"}));
  // A customer without a domain owns no address at all.
  EXPECT_FALSE(emailBelongsToCustomer("ann@Example.com", *customer));
  customer->emailDomain = "example.COM";
  EXPECT_TRUE(emailBelongsToCustomer("Ann@EXAMPLE.com", *customer));
  // The whole domain must match apart from case: a subdomain does not count, nor does text without
  // an @, nor an address with a second @ after the matching part.
  EXPECT_FALSE(emailBelongsToCustomer("ann@sub.example.com", *customer));
  EXPECT_FALSE(emailBelongsToCustomer("example.com", *customer));
  EXPECT_FALSE(emailBelongsToCustomer("a@example.com@other.org", *customer));
}

}  // namespace
}  // namespace tavrix
