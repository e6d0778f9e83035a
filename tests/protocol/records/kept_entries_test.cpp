// A record keeps what it cannot read: every record class the service stores,
// given stored JSON with odd values, reads through both readers (one pass
// from the text, and the general one from the decoded map) and is written
// back byte for byte as stored; a field set by name, or cleared, is exactly
// the difference; copies carry what was kept.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "engine/log/logger.h"
#include "protocol/client/service_protocol.h"
#include "protocol/client/wire_text.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/model_desc.h"
#include "protocol/records/serializable_model_helper.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_import_definition.h"
#include "protocol/records/tavrix_shop_cart_item.h"

namespace tavrix {
namespace kept_entries_test {
namespace {

// The record classes the service stores: the records with metadata rows and
// the other stored ones.
std::vector<const ModelDesc*> storedClasses() {
  std::vector<const ModelDesc*> out;
  for (std::string_view name : ServiceProtocol::classNames()) {
    const ModelDesc* desc = ServiceProtocol::registeredModel(name);
    if (desc && (desc->role == ModelRole::record || desc->role == ModelRole::stored)) out.push_back(desc);
  }
  return out;
}

Value sampleModel(const ModelDesc& desc, int depth);

Value sampleField(const ModelDesc& owner, const FieldDesc& f, int i, int depth) {
  if (owner.role == ModelRole::row && std::string_view(f.name) == "type") return "String";
  switch (f.kind) {
    case FieldKind::Int: return 100 + i;
    case FieldKind::Real: return 1.5 + i;
    case FieldKind::Text: return "text" + std::to_string(i);
    case FieldKind::Flag: return true;
    case FieldKind::DateTime: return "2024-03-05T14:07:09.123Z";
    case FieldKind::Enum: return 0;
    case FieldKind::Blob: return Value::map({{"a", i}, {"b", Value::list({1, "x"})}});
    case FieldKind::IntList: return Value::list({1, 2, i});
    case FieldKind::RealList: return Value::list({1.5, 2.5});
    case FieldKind::FlagList: return Value::list({true, false});
    case FieldKind::TextList: return Value::list({"a", "b"});
    case FieldKind::NullableTextList: return Value::list({"a", nullptr});
    case FieldKind::IntIntMap: return Value::list({Value::map({{"k", 1}, {"v", 2}})});
    case FieldKind::Model: return sampleModel(f.model->desc(), depth + 1);
    case FieldKind::ModelList:
      return Value::list({sampleModel(f.model->desc(), depth + 1), sampleModel(f.model->desc(), depth + 1)});
  }
  return nullptr;
}

// Every field set, in declaration order, as the service writes it.
Value sampleModel(const ModelDesc& desc, int depth) {
  auto map = std::make_shared<ValueMap>();
  map->set("__className__", std::string(desc.wireName));
  for (int i = 0; i < desc.fieldCount; ++i) {
    const FieldDesc& f = desc.fields[i];
    if (depth > 1 && (f.kind == FieldKind::Model || f.kind == FieldKind::ModelList)) continue;
    map->set(f.name, sampleField(desc, f, i, depth));
  }
  return Value(map);
}

// The first field of a kind (required or any), or -1.
int firstField(const ModelDesc& desc, std::function<bool(const FieldDesc&)> wanted) {
  for (int i = 0; i < desc.fieldCount; ++i) {
    if (wanted(desc.fields[i])) return i;
  }
  return -1;
}

int rowsField(const ModelDesc& desc) {
  return firstField(desc, [](const FieldDesc& f) { return f.kind == FieldKind::ModelList; });
}

// A map with one entry put in after another (or first).
ValueMapPtr withEntryAfter(const ValueMap& map, std::string_view after, const std::string& key, Value value) {
  auto out = std::make_shared<ValueMap>();
  for (const auto& [k, v] : map) {
    out->set(k, v);
    if (k == after) out->set(key, value);
  }
  return out;
}

ValueMap& rowOf(const ValueMap& record, const ModelDesc& desc, std::size_t at) {
  return *record.get(desc.fields[rowsField(desc)].name).asList()->items[at].asMap();
}

// What a case does to the stored JSON; false when the class has nothing it
// applies to.
struct OddCase {
  const char* name;
  std::function<bool(const ModelDesc&, ValueMap&)> apply;
  bool readInPart;  // the record says that it was read in part
};

const std::vector<OddCase>& oddCases() {
  static const std::vector<OddCase> cases = {
      {"a number where a text belongs",
       [](const ModelDesc& d, ValueMap& m) {
         int i = firstField(d, [](const FieldDesc& f) { return f.kind == FieldKind::Text && !f.nullable; });
         if (i < 0) return false;
         m.set(d.fields[i].name, 42);
         return true;
       },
       true},
      {"a required field missing",
       [](const ModelDesc& d, ValueMap& m) {
         int i = firstField(d, [](const FieldDesc& f) { return !f.nullable && !f.defaultValue; });
         if (i < 0) return false;
         m.remove(d.fields[i].name);
         return true;
       },
       true},
      {"\"\" where a number belongs",
       [](const ModelDesc& d, ValueMap& m) {
         int i = firstField(d, [](const FieldDesc& f) { return f.kind == FieldKind::Int; });
         if (i < 0) return false;
         m.set(d.fields[i].name, "");
         return true;
       },
       true},
      {"\"--\" where a date belongs",
       [](const ModelDesc& d, ValueMap& m) {
         int i = firstField(d, [](const FieldDesc& f) { return f.kind == FieldKind::DateTime; });
         if (i < 0) return false;
         m.set(d.fields[i].name, "--");
         return true;
       },
       true},
      {"null where a value is required",
       [](const ModelDesc& d, ValueMap& m) {
         int i = firstField(d, [](const FieldDesc& f) { return f.kind == FieldKind::Flag && !f.nullable; });
         if (i < 0) return false;
         m.set(d.fields[i].name, nullptr);
         return true;
       },
       true},
      {"a list where an object belongs",
       [](const ModelDesc& d, ValueMap& m) {
         int i = firstField(d, [](const FieldDesc& f) { return f.kind == FieldKind::Blob; });
         if (i < 0) return false;
         m.set(d.fields[i].name, Value::list({1, "x"}));
         return true;
       },
       true},
      {"a key the class does not declare",
       [](const ModelDesc& d, ValueMap& m) {
         m = *withEntryAfter(m, d.fields[1].name, "notDeclared", Value::map({{"kept", Value::list({1, "x"})}}));
         return true;
       },
       false},
      {"a row without its parent id",
       [](const ModelDesc& d, ValueMap& m) {
         if (rowsField(d) < 0) return false;
         rowOf(m, d, 0).remove("belongsToId");
         return true;
       },
       true},
      {"a row whose value is a number",
       [](const ModelDesc& d, ValueMap& m) {
         if (rowsField(d) < 0) return false;
         rowOf(m, d, 1).set("value", 5);
         return true;
       },
       true},
      {"a row that is no object",
       [](const ModelDesc& d, ValueMap& m) {
         int i = rowsField(d);
         if (i < 0) return false;
         auto& items = m.get(d.fields[i].name).asList()->items;
         items.insert(items.begin() + 1, Value("--"));
         return true;
       },
       true},
      {"a row with a key the row does not declare",
       [](const ModelDesc& d, ValueMap& m) {
         if (rowsField(d) < 0) return false;
         rowOf(m, d, 0).set("extra", nullptr);
         return true;
       },
       false},
  };
  return cases;
}

// The record the client's stubs make of an answer's text: in one pass when
// the short cut takes it, else from the decoded map.
std::shared_ptr<DescribedModel> readFromText(const std::string& text, const ModelDesc& desc, bool* onePass) {
  if (auto records = wiretext::readRecords(text, desc, false)) {
    *onePass = true;
    return records->front();
  }
  *onePass = false;
  return ServiceProtocol::deserializeModel(desc, readJsonText(text));
}

std::string wire(const DescribedModel& model) { return jsonEncode(Value(model.toJson())); }

TEST(KeptEntries, EveryStoredRecordWithOddValuesIsWrittenBackAsStored) {
  const auto classes = storedClasses();
  ASSERT_GE(classes.size(), 20u);
  for (const ModelDesc* desc : classes) {
    for (const OddCase& odd : oddCases()) {
      Value json = sampleModel(*desc, 0);
      if (!odd.apply(*desc, *json.asMap())) continue;
      const std::string stored = jsonEncode(json);
      SCOPED_TRACE(std::string(desc->className) + ", " + odd.name + ": " + stored);

      auto general = ServiceProtocol::deserializeModel(*desc, jsonDecode(stored));
      bool onePass = false;
      auto straight = readFromText(stored, *desc, &onePass);
      ASSERT_NE(general, nullptr);
      ASSERT_NE(straight, nullptr);
      EXPECT_EQ(wire(*general), stored);
      EXPECT_EQ(wire(*straight), stored);
      EXPECT_EQ(wire(*copyModel(*general)), stored) << "a copy carries what was kept";
      EXPECT_EQ(isReadInPart(*general), odd.readInPart);
      EXPECT_EQ(isReadInPart(*straight), odd.readInPart);
      // Keys that are no field the one-pass reader keeps itself.
      if (!odd.readInPart) {
        EXPECT_TRUE(onePass);
      }
    }
  }
}

// One field set by name, and one cleared, is exactly the difference from
// what was stored, also in a record that was read in part; a field that did
// not read and is then set takes the new value, even the blank one.
TEST(KeptEntries, AFieldSetOrClearedIsTheOnlyDifference) {
  for (const ModelDesc* desc : storedClasses()) {
    const int text = firstField(*desc, [](const FieldDesc& f) { return f.kind == FieldKind::Text && !f.nullable; });
    const int clearable = firstField(*desc, [](const FieldDesc& f) {
      return f.nullable && std::string_view(f.name) != "id" && (f.kind == FieldKind::Int || f.kind == FieldKind::Text);
    });
    ASSERT_GE(text, 0) << desc->className;
    for (const OddCase& odd : oddCases()) {
      Value json = sampleModel(*desc, 0);
      if (!odd.apply(*desc, *json.asMap())) continue;
      const std::string textKey = desc->fields[text].name;
      if (!json.asMap()->contains(textKey)) continue;
      SCOPED_TRACE(std::string(desc->className) + ", " + odd.name);
      auto record = ServiceProtocol::deserializeModel(*desc, jsonDecode(jsonEncode(json)));
      auto* generic = dynamic_cast<IDatabaseObject*>(record.get());
      auto set = [&](int index, const Value& value) {
        if (generic) generic->setField(desc->fields[index].name, value);
        else setFieldValue(*record, index, value);
      };
      auto expected = std::make_shared<ValueMap>(*json.asMap());
      for (const std::string value : {"changed", ""}) {
        set(text, value);
        expected->set(textKey, value);
        EXPECT_EQ(wire(*record), jsonEncode(Value(expected))) << "set to \"" << value << "\"";
      }
      if (clearable >= 0 && json.asMap()->contains(desc->fields[clearable].name)) {
        set(clearable, nullptr);
        expected->remove(desc->fields[clearable].name);
        EXPECT_EQ(wire(*record), jsonEncode(Value(expected))) << "cleared";
      }
      // copyWith of a copy, and clone, keep the difference and what was kept.
      EXPECT_EQ(wire(*copyModel(*record)), jsonEncode(Value(expected)));
    }
  }
}

// The campaign item of the development service's upload list: one row with
// an integer value; the other rows read, and are shown and saved as stored.
constexpr std::string_view kItem =
    R"({"__className__":"TavrixShopCartItem","id":31,"customerId":1,"name":"Poster A2","active":true,"version":4,)"
    R"("createdAt":"2024-03-05T14:07:09.123Z","parentId":8,"belongsToId":5,"belongsToClass":"TavrixFile",)"
    R"("amounts":{"value":[]},"amount":3,"trunk":false,"metadata":[)"
    R"({"__className__":"TavrixShopCartItemMetadata","id":1,"customerId":1,"belongsToId":31,"key":"description",)"
    R"("value":"Spring poster","type":"String"},)"
    R"({"__className__":"TavrixShopCartItemMetadata","id":2,"customerId":1,"belongsToId":31,"key":"given",)"
    R"("value":12,"type":"int"},)"
    R"({"__className__":"TavrixShopCartItemMetadata","id":3,"customerId":1,"belongsToId":31,"key":"material",)"
    R"("value":"Satin","type":"String"}]})";

TEST(KeptEntries, OneRowThatDoesNotReadLeavesTheOthersAndTravelsBackUnchanged) {
  auto item = std::dynamic_pointer_cast<TavrixShopCartItem>(
      ServiceProtocol::deserializeModel(TavrixShopCartItem::desc(), readJsonText(kItem)));
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->metadata);
  EXPECT_EQ(item->metadata->size(), 3u);
  EXPECT_EQ(item->getString("description"), "Spring poster");
  EXPECT_EQ(item->getString("material"), "Satin");
  EXPECT_FALSE(item->isUnreadable("description"));
  EXPECT_TRUE(item->isUnreadable("given"));
  EXPECT_TRUE(item->getField("given").isNull()) << "an unreadable value is none, never a blank of its own";
  EXPECT_TRUE(item->readInPart());

  // An amount step: the stored item with its amount changed.
  auto stepped = item->clone();
  stepped->setField("amount", std::int64_t{4});
  std::string expected(kItem);
  expected.replace(expected.find(R"("amount":3)"), 10, R"("amount":4)");
  EXPECT_EQ(stepped->toString(), expected);

  // Replacing the unreadable value writes it and the record reads whole.
  stepped->setField("given", std::int64_t{12});
  EXPECT_FALSE(stepped->isUnreadable("given"));
  EXPECT_FALSE(stepped->readInPart());
  EXPECT_NE(stepped->toString().find(R"("key":"given","value":"12","type":"int")"), std::string::npos);
}

// Merging takes nothing over from a field or row that did not read, and
// leaves such a field of its own as stored where the other has nothing.
TEST(KeptEntries, MergeTakesNoUnreadValueOverAndKeepsItsOwn) {
  std::string text(kItem);
  text.replace(text.find(R"("name":"Poster A2")"), 18, R"("name":7)");
  auto stored = std::dynamic_pointer_cast<TavrixShopCartItem>(
      ServiceProtocol::deserializeModel(TavrixShopCartItem::desc(), readJsonText(text)));
  ASSERT_NE(stored, nullptr);
  ASSERT_TRUE(stored->isUnreadable("name"));

  auto edited = stored->clone();
  edited->setField("material", "Matte");
  auto target = stored->clone();
  target->merge(*edited);
  EXPECT_TRUE(target->isUnreadable("name"));
  EXPECT_TRUE(target->isUnreadable("given"));
  EXPECT_EQ(target->getString("material"), "Matte");
  std::string expected(text);
  expected.replace(expected.find(R"("value":"Satin")"), 15, R"("value":"Matte")");
  EXPECT_EQ(target->toString(), expected);

  // A blank record merged in takes over what it holds, and nothing where it
  // holds nothing readable.
  auto named = stored->clone();
  named->setField("name", "Poster A1");
  target->merge(*named);
  EXPECT_EQ(target->name, "Poster A1");
  EXPECT_FALSE(target->isUnreadable("name"));
}

// A direct write of a member counts as a replacement when it changes the
// blank value the field was left with.
TEST(KeptEntries, ADirectMemberWriteThatChangesTheBlankReplacesTheStoredValue) {
  std::string text(kItem);
  text.replace(text.find(R"("name":"Poster A2")"), 18, R"("name":7)");
  auto item = std::dynamic_pointer_cast<TavrixShopCartItem>(
      ServiceProtocol::deserializeModel(TavrixShopCartItem::desc(), readJsonText(text)));
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item->toString().find(R"("name":7)"), std::string::npos);
  item->name = "Poster B";
  EXPECT_FALSE(item->isUnreadable("name"));
  EXPECT_NE(item->toString().find(R"("name":"Poster B")"), std::string::npos);
  // A copyWith argument replaces as setField does, the blank included.
  auto file = std::dynamic_pointer_cast<TavrixFile>(ServiceProtocol::deserializeModel(
      TavrixFile::desc(), jsonDecode(R"({"customerId":1,"parentId":"p","name":"a","active":true,"version":"x",)"
                                     R"("createdAt":"2024-03-05T14:07:09.123Z"})")));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->copyWith()->toString(), file->toString());
  EXPECT_EQ(file->copyWith({.parentId = std::nullopt, .version = 0})->toString(),
            R"({"__className__":"TavrixFile","customerId":1,"name":"a","active":true,"version":0,)"
            R"("createdAt":"2024-03-05T14:07:09.123Z"})");
}

// The strict reader keeps keys that the class does not declare as well.
TEST(KeptEntries, TheStrictReaderKeepsUndeclaredKeys) {
  auto file = TavrixFile::fromJson(jsonDecode(
      R"({"customerId":1,"name":"a","active":true,"x":1,"version":1,"createdAt":"2024-03-05T14:07:09.123Z"})"));
  EXPECT_EQ(file->toString(),
            R"({"__className__":"TavrixFile","customerId":1,"name":"a","active":true,"x":1,"version":1,)"
            R"("createdAt":"2024-03-05T14:07:09.123Z"})");
  EXPECT_FALSE(file->readInPart());
}

// A file whose one metadata row holds a value that is no text (an object, a
// flag, a number, a list): the other rows read, the warning names that
// row and not the whole field, and the row travels back unchanged when
// another row is changed, in a copy built by class name as well.
TEST(KeptEntries, ARowOfAnOddKindIsTheOnlyRowThatDoesNotRead) {
  std::vector<std::string> warnings;
  const auto handler = engine::log::addHandler([&](const engine::log::LogRecord& r) {
    if (r.loggerName == "ServiceProtocol" && r.level == engine::log::Level::WARNING) warnings.push_back(r.message);
  });
  const std::pair<const char*, const char*> cases[] = {
      {"an object", R"({"width":210,"height":297})"}, {"a flag", "true"}, {"a number", "12"},
      {"a list", R"(["a",1])"},
  };
  std::int64_t id = 700;
  for (const auto& [kind, value] : cases) {
    SCOPED_TRACE(kind);
    const std::string idText = std::to_string(++id);
    const std::string text =
        R"({"__className__":"TavrixFile","id":)" + idText +
        R"(,"customerId":1,"parentId":8,"name":"Poster A2","active":true,"version":4,)"
        R"("createdAt":"2024-03-05T14:07:09.123Z","metadata":[)"
        R"({"__className__":"TavrixFileMetadata","id":1,"customerId":1,"belongsToId":)" + idText +
        R"(,"key":"description","value":"Spring poster","type":"String"},)"
        R"({"__className__":"TavrixFileMetadata","id":2,"customerId":1,"belongsToId":)" + idText +
        R"(,"key":"size","value":)" + value + R"(,"type":"String"},)"
        R"({"__className__":"TavrixFileMetadata","id":3,"customerId":1,"belongsToId":)" + idText +
        R"(,"key":"material","value":"Satin","type":"String"}]})";
    warnings.clear();
    auto file = std::dynamic_pointer_cast<TavrixFile>(
        ServiceProtocol::deserializeModel(TavrixFile::desc(), readJsonText(text)));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->metadata);
    EXPECT_EQ(file->metadata->size(), 3u);
    EXPECT_EQ(file->getString("description"), "Spring poster");
    EXPECT_EQ(file->getString("material"), "Satin");
    EXPECT_TRUE(file->isUnreadable("size"));
    EXPECT_FALSE(file->isUnreadable("description"));
    EXPECT_FALSE(file->isUnreadable("metadata"));
    EXPECT_EQ(file->toString(), text);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("TavrixFile " + idText + ": the row 'size' of the field 'metadata' cannot be read"),
              std::string::npos)
        << warnings[0];

    // Another row changed: the odd row goes back as it came.
    auto edited = file->clone();
    edited->setField("material", "Matte");
    std::string expected(text);
    expected.replace(expected.find(R"("value":"Satin")"), 15, R"("value":"Matte")");
    EXPECT_EQ(edited->toString(), expected);

    // A copy built by its class name, as the editors and viewers open one.
    auto copy = std::dynamic_pointer_cast<TavrixFile>(
        SerializableModelHelper::fromJson(file->modelDesc().className, Value(file->toJson())));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isUnreadable("size"));
    EXPECT_EQ(copy->toString(), text);
  }
  engine::log::removeHandler(handler);
  // A message is no record: it still does not read.
  EXPECT_THROW(SerializableModelHelper::fromJson("TavrixFile", Value::list()), TypeError);
}

}  // namespace
}  // namespace kept_entries_test
}  // namespace tavrix
