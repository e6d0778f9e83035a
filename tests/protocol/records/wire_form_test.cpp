// The wire form of the service records: key order, null fields, kinds,
// date-times, flags, enumerations, copies.

#include <gtest/gtest.h>

#include <sstream>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "protocol/records/tavrix_address.h"
#include "protocol/records/tavrix_address_place.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_file_metadata.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_history.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_stock_item_history.h"
#include "protocol/records/model_reader.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/client/service_protocol.h"
#include "engine/log/logger.h"

namespace tavrix {
namespace {

// Extraction skips any run of white space, so the trailing spaces that join the literals in kCases
// give no empty words.
std::vector<std::string> split(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::vector<std::string> keysOf(const ValueMapPtr& map) { return map->keys(); }

// A wire value of the field's kind, so that every field is set.
Value sample(const ModelDesc& owner, const FieldDesc& f, int i) {
  // The index i goes into the numbers and plain texts, so that two such fields swapped by mistake
  // give a different record: field 3 gets 103 as an integer and "text3" as a text. The switch has
  // no default, which lets a compiler warn when a kind is added without a sample.
  switch (f.kind) {
    case FieldKind::Int: return 100 + i;
    case FieldKind::Real: return 1.5 + i;
    case FieldKind::Text: return "text" + std::to_string(i);
    case FieldKind::Flag: return true;
    case FieldKind::DateTime: return "2024-03-05T14:07:09.123Z";
    // Enumerations are given by index, so an enumeration in the tested records needs a value at
    // index 1.
    case FieldKind::Enum: return 1;
    case FieldKind::Blob: return Value::map({{"a", i}, {"b", Value::list({1, "x"})}});
    case FieldKind::IntList: return Value::list({1, 2, i});
    case FieldKind::TextList: return Value::list({"a", "b"});
    case FieldKind::NullableTextList: return Value::list({"a", nullptr});
    case FieldKind::IntIntMap: return Value::list({Value::map({{"k", 1}, {"v", 2}})});
    // The whole number 2 among the reals checks that a real list takes integers too.
    case FieldKind::RealList: return Value::list({1.5, 2});
    case FieldKind::FlagList: return Value::list({true, false});
    case FieldKind::Model:
    case FieldKind::ModelList: {
      // The row is built from the schema of the field's own record class, because a row that names
      // another record class is refused. The one set of keys serves different row classes.
      const ModelDesc& e = f.model->desc();
      auto row = Value::map({{"__className__", e.wireName}, {"customerId", 1}, {"belongsToId", 2}, {"key", "k"},
                             {"value", "v"}, {"type", "String"}});
      return f.kind == FieldKind::Model ? row : Value::list({row});
    }
  }
  // Reached only by a kind outside the enumeration; it gives the function a result on that path.
  return nullptr;
}

// One record class and its expected layout. The class name is used to look up the schema and to
// name the test. The key list leaves out "__className__", which is not a declared field and is
// added by the test that compares the order.
struct WireCase {
  const char* className;
  const char* keys;  // every field, in wire order
};

// Key orders as the service writes them.
const WireCase kCases[] = {
    {"TavrixFile",
     "id customerId parentId name active version createdAt createdBy updatedAt updatedBy sortKey copyOfId "
     "metadataDefinitionIds metadata userIds userGroupIds fileType fileGroup withHistory belongsToId belongsToClass"},
    {"TavrixFolder",
     "id customerId parentId name active version createdAt createdBy updatedAt updatedBy sortKey copyOfId "
     "metadataDefinitionIds metadata userIds userGroupIds"},
    {"TavrixDummyRecord",
     "id active copyOfId createdAt createdBy customerId metadata metadataDefinitionIds name parentId sortKey "
     "updatedAt updatedBy userGroupIds userIds version"},
    {"TavrixCard",
     "id customerId parentId copyOfId name active version createdAt createdBy updatedAt updatedBy sortKey "
     "metadataDefinitionIds metadata userIds userGroupIds"},
    {"TavrixCustomer",
     "id name active version createdAt createdBy updatedAt updatedBy emailDomain sortKey copyOfId "
     "metadataDefinitionIds metadata customerId parentId userIds userGroupIds"},
    {"TavrixUser",
     "id active copyOfId createdAt createdBy customerId metadata metadataDefinitionIds name parentId sortKey "
     "updatedAt updatedBy userGroupIds userInfo version loginAt userIds"},
    {"TavrixUserGroup",
     "id active copyOfId createdAt createdBy customerId description metadata metadataDefinitionIds name sortKey "
     "updatedAt updatedBy version parentId userIds userGroupIds"},
    {"TavrixUserSetting",
     "id active copyOfId createdAt createdBy customerId name setting updatedAt updatedBy userId version metadata "
     "metadataDefinitionIds parentId sortKey userIds userGroupIds"},
    {"TavrixMetadataDefinition",
     "id customerId name active version createdAt createdBy updatedAt updatedBy description sortKey label help "
     "valueType inputType inputValidation batchEditable private settings userIds userGroupIds copyOfId "
     "metadataDefinitionIds metadata parentId"},
    {"TavrixImportDefinition",
     "id customerId name active version createdAt createdBy updatedAt updatedBy sortKey value copyOfId "
     "metadataDefinitionIds metadata userIds userGroupIds parentId"},
    {"TavrixHistory",
     "id customerId active version createdAt createdBy updatedAt updatedBy parentId parentVersion parentClass user "
     "value copyOfId metadataDefinitionIds metadata userIds userGroupIds name sortKey"},
    {"TavrixShopCart",
     "id customerId name active version copyOfId createdAt createdBy updatedAt updatedBy metadataDefinitionIds "
     "metadata address reference userId userName finalized processed productionPath mailVariables orderId payload "
     "parentId sortKey userIds userGroupIds"},
    {"TavrixShopCartItem",
     "id customerId name active version createdAt createdBy updatedAt updatedBy parentId belongsToId "
     "belongsToClass amounts amount trunk userId metadataDefinitionIds metadata value copyOfId sortKey userIds "
     "userGroupIds"},
    {"TavrixLettrixDefinition",
     "id belongsToId copyOfId createdAt createdBy customerId definition settings updatedAt updatedBy version active "
     "name metadata metadataDefinitionIds parentId sortKey userIds userGroupIds"},
    {"TavrixAddress",
     "id customerId key addressType active version createdAt createdBy updatedAt updatedBy sortKey row mapping "
     "name street street2 houseNumber houseNumberSuffix postalCode city county state country tav email phone week "
     "reference weight senderCompany senderContact senderStreet senderHouseNumber senderPostalcode senderCity "
     "senderCountry"},
    {"TavrixAddressPlace",
     "id customerId key active version createdAt createdBy updatedAt updatedBy sortKey placeId osmType osmId "
     "boundingBox lat lon displayName placeRank category type importance icon address extraTags nameDetails"},
    {"TavrixAddressCustomer", "id name active version createdAt createdBy updatedAt updatedBy sortKey"},
    {"TavrixEntityLock", "id customerId recordId className lockedBy"},
    {"TavrixCrashReport", "id customerId createdAt createdBy report"},
    {"TavrixStockItemHistory",
     "id customerId parentId parentClass version createdAt createdBy updatedAt updatedBy value"},
    {"TavrixFileMetadata", "id customerId belongsToId definitionId key value type"},
};

class WireFormTest : public testing::TestWithParam<WireCase> {};

// Reads a record from a map, writes it, and reads the written text into a second record. Equal
// texts at the end show that nothing was lost or changed on the way, whatever kinds of field the
// class has.
TEST_P(WireFormTest, WritesKeysInOrderAndReadsBackAnEqualCopy) {
  const WireCase& c = GetParam();
  const ModelDesc* desc = findModelDesc(c.className);
  ASSERT_NE(desc, nullptr);
  auto keys = split(c.keys);
  // Checked before the two extra keys are added, since fieldCount counts declared fields alone. A
  // field added to a class without an entry in kCases stops here.
  ASSERT_EQ(static_cast<int>(keys.size()), desc->fieldCount);

  // The input lists its keys backwards: reading is by key, writing by order.
  auto input = std::make_shared<ValueMap>();
  // The sample depends on the field's index and not on the loop's direction, so a field has the
  // same value here as in the test of the straight reading.
  for (int i = desc->fieldCount - 1; i >= 0; --i) input->set(desc->fields[i].name, sample(*desc, desc->fields[i], i));
  // The loop ends with field 0, so the unknown key directly follows that field in the input. This
  // is the place it is expected to keep in the output.
  input->set("unknownKey", 1);
  auto record = desc->blank();
  readModel(*record, Value(input));

  auto json = record->toJson();
  keys.insert(keys.begin(), "__className__");
  // A key that the class does not declare goes back where it came: after the
  // field before it on the wire, here the first.
  keys.insert(keys.begin() + 2, "unknownKey");
  // For TavrixEntityLock the expected order is __className__, id, unknownKey, customerId,
  // recordId, className, lockedBy. The order is that of the schema, although the input had
  // lockedBy first.
  EXPECT_EQ(keysOf(json), keys);
  EXPECT_EQ(json->get("unknownKey"), Value(1));
  EXPECT_EQ(json->get("__className__").asString(), c.className);

  auto again = desc->blank();
  // Goes through real text, not through the map above, so that the encoding and decoding of dates,
  // reals and nested rows are covered as well.
  readModel(*again, Value(jsonDecode(record->toString())));
  EXPECT_NE(again.get(), record.get());
  EXPECT_EQ(again->toString(), record->toString());
}

// Read straight from text, in one pass, a record is the one that readModel
// makes of the text's map: from the service's text without a detour, and
// from keys in any order among keys that are no field.
TEST_P(WireFormTest, ReadsStraightFromTextAsFromItsMap) {
  const ModelDesc* desc = findModelDesc(GetParam().className);
  ASSERT_NE(desc, nullptr);
  auto input = std::make_shared<ValueMap>();
  for (int i = desc->fieldCount - 1; i >= 0; --i) input->set(desc->fields[i].name, sample(*desc, desc->fields[i], i));
  // The unknown value is nested, so the straight reader must keep a whole tree of lists and maps
  // for it, not just a plain value.
  input->set("unknownKey", Value::map({{"a", Value::list({1, Value::map({{"b", 2}})})}}));
  auto record = desc->blank();
  readModel(*record, Value(input));
  // The two texts differ in form. The first has the fields backwards, the unknown key last and no
  // class name; the second is the record's own output, with the class name first and the fields in
  // wire order. Both must give the same record.
  for (const std::string& text : {jsonEncode(Value(input)), record->toString()}) {
    SCOPED_TRACE(text);
    ModelReader reader;
    reader.start(*desc, ModelReader::Shape::one);
    // A decline arrives as an exception, so here it is a failure: these samples are all forms that
    // the reader must take without the general reading.
    ASSERT_NO_THROW(engine::rpc::readJson(text, reader));
    ASSERT_TRUE(reader.complete());
    EXPECT_EQ(reader.take().front()->toString(), record->toString());
  }
}

// Names the tests by class instead of by number. googletest wants such names unique and made of
// letters, digits and underscores, so a class can stand in kCases only once.
INSTANTIATE_TEST_SUITE_P(AllClasses, WireFormTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.className); });

// The base map holds the fields that a file requires and no others. Entries in extra add a field
// or replace one of these: {"active", 0} overrides the true above. A new map is built on each
// call, so a test may change its own without touching another's.
Value fileJson(std::initializer_list<std::pair<std::string, Value>> extra = {}) {
  auto map = ValueMap::make({{"customerId", 3}, {"name", "a.pdf"}, {"active", true}, {"version", 2},
                             {"createdAt", "2024-03-05T14:07:09.123Z"}});
  for (const auto& [k, v] : extra) map->set(k, v);
  return map;
}

TEST(TavrixFileWire, CompactTextLeavesNullFieldsOut) {
  // The flag given as 1 comes back as true, and the file type given as null is treated like one
  // that is absent.
  auto file = TavrixFile::fromJson(fileJson({{"withHistory", 1}, {"fileType", nullptr}}));
  EXPECT_EQ(file->toString(),
            R"({"__className__":"TavrixFile","customerId":3,"name":"a.pdf","active":true,"version":2,)"
            R"("createdAt":"2024-03-05T14:07:09.123Z","withHistory":true})");
  // False, version 0 and the epoch are values, not missing ones, and must still be written. Only
  // the fields that hold null are left out.
  auto blank = TavrixFile::create({.customerId = 1,
                                   .name = "x",
                                   .active = false,
                                   .version = 0,
                                   .createdAt = DateTime::fromMillisecondsSinceEpoch(0, true)});
  EXPECT_EQ(keysOf(blank->toJson()),
            (std::vector<std::string>{"__className__", "customerId", "name", "active", "version", "createdAt"}));
}

TEST(TavrixFileWire, FlagsReadFromZeroAndOne) {
  EXPECT_TRUE(TavrixFile::fromJson(fileJson({{"active", 1}}))->active);
  EXPECT_FALSE(TavrixFile::fromJson(fileJson({{"active", 0}}))->active);
  // A nullable flag takes null as its absence, while the required flag below refuses the same
  // null.
  EXPECT_EQ(TavrixFile::fromJson(fileJson({{"withHistory", nullptr}}))->withHistory, std::nullopt);

  struct Bad {
    Value active;
    const char* message;
  };
  // The number 2 must not count as true, nor the text "true" as a flag. The messages are compared
  // in full, so a change of wording breaks this test.
  for (const Bad& b : {Bad{2, "Expected int to be 0 or 1, but got 2"},
                       Bad{"true", "No deserialization found for type String"},
                       Bad{nullptr, "No deserialization found for type Null"}}) {
    try {
      TavrixFile::fromJson(fileJson({{"active", b.active}}));
      // Reached when the bad value was accepted; without it the case would pass unnoticed.
      ADD_FAILURE() << b.message;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), b.message);
    }
  }
  // An absent key is a case of its own beside the explicit null above. asMap gives access to the
  // map inside the value, so the removal takes effect on missing itself.
  auto missing = fileJson();
  missing.asMap()->remove("active");
  EXPECT_THROW(TavrixFile::fromJson(missing), TypeError);
}

TEST(TavrixFileWire, DateTimesTravelAsUtcIsoText) {
  // An integer is read as milliseconds since the epoch, so 0 gives the first instant of 1970,
  // written with three fraction digits.
  EXPECT_EQ(TavrixFile::fromJson(fileJson({{"createdAt", 0}}))->toJson()->get("createdAt").asString(),
            "1970-01-01T00:00:00.000Z");
  // Local time (Amsterdam, winter: UTC+1) is written back in UTC.
  auto local = TavrixFile::fromJson(fileJson({{"createdAt", "2024-01-10T12:00:00"}}));
  // A text without a zone is local time and stays marked so until it is written. The expected
  // 11:00 holds only where local time is one hour ahead of UTC on that day, so the test depends on
  // the time zone of its process.
  EXPECT_FALSE(local->createdAt.isUtc());
  EXPECT_EQ(local->toJson()->get("createdAt").asString(), "2024-01-10T11:00:00.000Z");
  auto micro = TavrixFile::fromJson(fileJson({{"createdAt", "2024-01-10T12:00:00.123456Z"}}));
  // Six fraction digits are written when there are microseconds to keep; otherwise three, as in
  // the texts above.
  EXPECT_EQ(micro->toJson()->get("createdAt").asString(), "2024-01-10T12:00:00.123456Z");
  // A flag is not taken for the number 1, so it does not become a date.
  EXPECT_THROW(TavrixFile::fromJson(fileJson({{"createdAt", true}})), TypeError);
}

TEST(TavrixFileWire, RequiredAndNullableFields) {
  auto noParent = TavrixFile::fromJson(fileJson());
  EXPECT_EQ(noParent->parentId, std::nullopt);
  auto noCustomer = fileJson();
  noCustomer.asMap()->remove("customerId");
  EXPECT_THROW(TavrixFile::fromJson(noCustomer), TypeError);
  // Integers are not converted from other kinds: neither the text "3" nor the real 3.0 is taken
  // for 3.
  EXPECT_THROW(TavrixFile::fromJson(fileJson({{"customerId", "3"}})), TypeError);
  EXPECT_THROW(TavrixFile::fromJson(fileJson({{"customerId", 3.0}})), TypeError);
  EXPECT_THROW(TavrixFile::fromJson(Value::list()), TypeError);

  auto empty = TavrixFile::fromJson(fileJson({{"metadata", Value::list()}}));
  // An empty list and an absent one are different on the wire: the first is written as an empty
  // list, the second leaves no key at all.
  EXPECT_EQ(empty->toJson()->get("metadata").asList()->size(), 0u);
  EXPECT_FALSE(TavrixFile::fromJson(fileJson())->toJson()->contains("metadata"));
  // Two records read from one object are two records.
  EXPECT_NE(TavrixFile::fromJson(fileJson()), TavrixFile::fromJson(fileJson()));
}

TEST(TavrixFileWire, RowsAreReadAsTheirOwnClass) {
  auto row = Value::map({{"__className__", "TavrixFileMetadata"}, {"customerId", 3}, {"belongsToId", 9},
                         {"key", "color"}, {"value", nullptr}});
  // The null value in the row is read as an empty optional, so the row's text below has no "value"
  // key, just as in a top-level record.
  auto file = TavrixFile::fromJson(fileJson({{"metadata", Value::list({row})}}));
  ASSERT_EQ(file->metadata->size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<TavrixFileMetadata>((*file->metadata)[0]), nullptr);
  EXPECT_EQ((*file->metadata)[0]->value, std::nullopt);
  EXPECT_EQ((*file->metadata)[0]->toString(),
            R"({"__className__":"TavrixFileMetadata","customerId":3,"belongsToId":9,"key":"color"})");
  // A row of another record class in a file's list is a type error.
  auto folderRow = Value::map({{"__className__", "TavrixFolderMetadata"}, {"customerId", 3}, {"belongsToId", 9},
                               {"key", "color"}});
  EXPECT_THROW(TavrixFile::fromJson(fileJson({{"metadata", Value::list({folderRow})}})), TypeError);
  // This row names no class, which is allowed, and is read as the class that the list declares.
  // What it lacks is belongsToId, and a row that fails makes the whole file fail.
  auto badRow = Value::map({{"customerId", 3}, {"key", "k"}});
  EXPECT_THROW(TavrixFile::fromJson(fileJson({{"metadata", Value::list({badRow})}})), TypeError);
}

// Rows and blobs are held through pointers, so copying the containers alone would leave both
// records with the same rows. The test changes the copy and then looks at the original.
TEST(RecordCopies, CloneSharesNoListRowOrBlob) {
  auto row = Value::map({{"customerId", 3}, {"belongsToId", 9}, {"key", "k"}, {"value", "v"}, {"type", "String"}});
  auto file = TavrixFile::fromJson(fileJson({{"metadata", Value::list({row})}, {"userGroupIds", Value::list({1})}}));
  auto copy = file->clone();
  (*copy->metadata)[0]->value = "changed";
  copy->userGroupIds->push_back(2);
  EXPECT_EQ((*file->metadata)[0]->value, "v");
  EXPECT_EQ(file->userGroupIds->size(), 1u);
  // The copied row must keep its concrete class, not just the fields of a common base.
  EXPECT_NE(dynamic_cast<TavrixFileMetadata*>((*copy->metadata)[0].get()), nullptr);

  // Empty texts and an empty map satisfy required fields; it is absence or null that does not.
  // "help" is left out so that the copy also meets a blob that is null.
  auto def = TavrixMetadataDefinition::fromJson(Value::map(
      {{"customerId", 1}, {"name", "n"}, {"active", true}, {"version", 1}, {"createdAt", 0}, {"description", ""},
       {"label", Value::map({{"en_US", "x"}})}, {"valueType", ""}, {"inputType", ""},
       {"inputValidation", Value::map()}, {"batchEditable", false}, {"private", false},
       {"settings", Value::map({{"readOnly", true}})}}));
  auto defCopy = def->clone();
  // Changed through the copy's pointer. If clone had copied the pointer alone, the original would
  // read false below.
  defCopy->settings->set("readOnly", false);
  EXPECT_TRUE(def->settings->getBoolean("readOnly"));
  EXPECT_EQ(defCopy->help, nullptr);
  // The member has an underscore because private is a C++ keyword; on the wire the key is plain
  // "private".
  EXPECT_TRUE(def->private_ == false);
}

// copyWith tells a field that was not named from one that was set to null. For the nullable
// parentId, nullopt clears the value, while leaving it out keeps the 7.
TEST(RecordCopies, FileCopyWithClearsKeepsAndReplaces) {
  auto file = TavrixFile::fromJson(fileJson({{"id", 5}, {"parentId", 7}}));
  EXPECT_EQ(file->copyWith({.parentId = std::nullopt})->parentId, std::nullopt);
  EXPECT_EQ(file->copyWith()->parentId, 7);
  // A file cannot be without a version, so here nullopt means that the old value stays, unlike for
  // parentId.
  EXPECT_EQ(file->copyWith({.version = std::nullopt})->version, 2);
  // Zero counts as a given value: id 0 and version 0 replace 5 and 2, and are not taken for "not
  // given".
  auto moved = file->copyWith({.id = 0, .parentId = 11, .version = 0});
  EXPECT_EQ(moved->id, 0);
  EXPECT_EQ(moved->parentId, 11);
  EXPECT_EQ(moved->version, 0);
  // The copies must leave the record they were made from as it was.
  EXPECT_EQ(file->id, 5);
}

TEST(OtherRecords, KindsOfThePlainRecords) {
  auto place = TavrixAddressPlace::fromJson(Value::map(
      {{"customerId", 1}, {"key", "k"}, {"active", true}, {"version", 1}, {"createdAt", 0}, {"placeId", 4},
       {"osmType", "node"}, {"osmId", 5}, {"boundingBox", Value::list({"1", "2", "3", "4"})}, {"lat", 52},
       {"lon", 4.5}, {"displayName", "d"}, {"placeRank", 3}, {"category", "c"}, {"type", "t"},
       {"importance", 0.5}}));
  // The input gives lat as the integer 52. It is held as a real, and the check below makes sure
  // that it is also written as one.
  EXPECT_DOUBLE_EQ(place->lat, 52.0);
  EXPECT_TRUE(place->toJson()->get("lat").isDouble());

  auto address = Value::map({{"customerId", 1}, {"key", "k"}, {"addressType", 1}, {"active", true},
                             {"version", 1}, {"createdAt", 0}});
  // The index 1 selects edit, and the same index is written back, not the name.
  EXPECT_EQ(TavrixAddress::fromJson(address)->addressType, TavrixAddressEnum::edit);
  EXPECT_EQ(TavrixAddress::fromJson(address)->toJson()->get("addressType").asInt(), 1);
  // Changes the map that the two readings above used, so it has to come after them. The index 2
  // names no value of the enumeration and must be refused, not clamped or kept as a number.
  address.asMap()->set("addressType", 2);
  try {
    TavrixAddress::fromJson(address);
    ADD_FAILURE();
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Value \"2\" cannot be converted to \"TavrixAddressEnum\"");
  }

  auto history = Value::map({{"customerId", 1}, {"parentId", 2}, {"parentClass", "TavrixFile"}, {"version", 1},
                             {"createdAt", 0}, {"value", 0}});
  // A value of 0 must still be written and not be dropped as if it were null.
  EXPECT_EQ(TavrixStockItemHistory::fromJson(history)->toJson()->get("value").asInt(), 0);
  history.asMap()->set("value", 1.5);
  // 1.5 is refused, not cut to 1.
  EXPECT_THROW(TavrixStockItemHistory::fromJson(history), TypeError);
}

TEST(ProtocolReading, ReadsByClassName) {
  auto folderJson = Value::map({{"__className__", "TavrixFolder"}, {"customerId", 1}, {"name", "f"},
                                {"active", true}, {"version", 1}, {"createdAt", 0}});
  // Wraps the data in the envelope that the protocol reads, with the class name beside the data.
  // That name is separate from the "__className__" inside the data.
  auto byName = [](const Value& name, const Value& data) {
    return ServiceProtocol::deserializeByClassName(Value::map({{"className", name}, {"data", data}}));
  };
  Value model = byName("TavrixFolder", folderJson);
  ASSERT_TRUE(model.isModel());
  EXPECT_NE(std::dynamic_pointer_cast<TavrixFolder>(model.asModel()), nullptr);
  // The class name "null" is an entry of its own that yields a null value, whereas an unknown name
  // is a format error.
  EXPECT_TRUE(byName("null", nullptr).isNull());
  EXPECT_THROW(byName("Nope", folderJson), FormatException);
  // An object that names another class is read as that class, then checked.
  EXPECT_THROW(ServiceProtocol::deserializeModel(TavrixFile::desc(), folderJson), TypeError);
  // The same map is accepted when the expected class is the one it names, so the failure above
  // comes from the mismatch and not from the data.
  EXPECT_NE(std::dynamic_pointer_cast<TavrixFolder>(ServiceProtocol::deserializeModel(TavrixFolder::desc(), folderJson)),
            nullptr);
  // Stands last because it changes the shared map. An unknown name inside the object falls back to
  // the expected class, while an unknown name in the envelope, as with "Nope" above, is an error.
  folderJson.asMap()->set("__className__", "SomethingElse");
  EXPECT_NE(std::dynamic_pointer_cast<TavrixFolder>(ServiceProtocol::deserializeModel(TavrixFolder::desc(), folderJson)),
            nullptr);
}

// A record from the service with a field of the wrong kind, or without a
// required one, is read as far as it can be: that field keeps its default,
// and it is logged once at WARNING with the record's id.
TEST(ProtocolReading, ARecordWithAnUnreadableFieldKeepsItsDefaultThereAndIsReportedOnce) {
  std::vector<std::string> warnings;
  // Collects only the warnings of this logger, so messages from other loggers or of other levels
  // do not disturb the count.
  const auto handler = engine::log::addHandler([&](const engine::log::LogRecord& r) {
    if (r.loggerName == "ServiceProtocol" && r.level == engine::log::Level::WARNING) warnings.push_back(r.message);
  });
  struct Case {
    Value json;
    std::string name;
    std::int64_t customerId;
  };
  // Gives the cases different ids. Reports are made once for a record and field, and the ids keep
  // the three apart. They are also what a message is recognised by, as in "TavrixFile 901".
  auto withId = [](Value json, std::int64_t id) {
    json.asMap()->set("id", id);
    return json;
  };
  // The expected values show the defaults: a number for the name leaves an empty text, and a text
  // for the customer leaves 0. In the third case the date is the unreadable one, so both checked
  // fields keep their input. TavrixFile::fromJson, by contrast, throws for a customer id given as
  // text.
  const Case cases[] = {
      {withId(fileJson({{"name", 42}}), 901), "", 3},
      {withId(fileJson({{"customerId", "3"}}), 902), "a.pdf", 0},
      {withId(fileJson({{"createdAt", "yesterday"}}), 903), "a.pdf", 3},
  };
  for (const auto& c : cases) {
    auto model = std::dynamic_pointer_cast<TavrixFile>(ServiceProtocol::deserializeModel(TavrixFile::desc(), c.json));
    ASSERT_NE(model, nullptr) << c.json.toString();
    EXPECT_EQ(model->name, c.name);
    EXPECT_EQ(model->customerId, c.customerId);
    EXPECT_EQ(model->version, 2) << "the other fields are read";
  }
  // A second reading of the first case. It must add no warning, so that four readings give three
  // messages.
  ServiceProtocol::deserializeModel(TavrixFile::desc(), cases[0].json);
  // The handler refers to the local vector, so it has to be removed before that vector is gone.
  engine::log::removeHandler(handler);
  ASSERT_EQ(warnings.size(), 3u) << "once for each record and field";
  // The messages arrive in the order of the cases, hence the fixed positions. The size check above
  // makes these accesses valid.
  EXPECT_NE(warnings[0].find("TavrixFile 901: the field 'name' cannot be read"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("'customerId'"), std::string::npos);
  // No map at all is still no record.
  EXPECT_THROW(ServiceProtocol::deserializeModel(TavrixFile::desc(), Value::list()), TypeError);
}

// The records' generic layer decodes through the same registry.
TEST(ProtocolReading, RecordsDecodeThroughTheRegistry) {
  // Takes the envelope as JSON text. The data carries no "__className__", so the envelope's name
  // alone decides the class.
  auto folder = IDatabaseObject::decode(
      R"({"className":"TavrixFolder","data":{"customerId":1,"name":"f","active":true,"version":1,"createdAt":0}})");
  EXPECT_NE(std::dynamic_pointer_cast<TavrixFolder>(folder), nullptr);
  // Here the result must be a record. The null that the protocol reads for the class name "null"
  // is therefore a type error, as is the integer below, while an unknown class name stays a format
  // error.
  EXPECT_THROW(IDatabaseObject::decode(R"({"className":"null","data":null})"), TypeError);
  EXPECT_THROW(IDatabaseObject::decode(R"({"className":"int","data":5})"), TypeError);
  EXPECT_THROW(IDatabaseObject::decode(R"({"className":"Nope","data":{}})"), FormatException);
}

}  // namespace
}  // namespace tavrix
