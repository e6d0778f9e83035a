// The import definition document without a screen: the two encodings of the
// "fields" row, the value types, the entries and transformation entries as
// the editor and its forms change them, the suggestions, the save's choice
// between insert and update, and the JSON export's own step.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "applications/definitions/zq_import_definition_document.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/types/i_uuid_factory.h"
#include "core/values/date_time.h"
#include "protocol/client/service_protocol.h"
#include "protocol/records/tavrix_import_definition.h"

namespace tavrix::testing {
namespace {

namespace Doc = ZQImportDefinitionDocument;
using Strings = std::vector<std::string>;

// Hands out "uuid-1", "uuid-2" and so on, so a test can tell from the order of the calls which id
// an entry must get.
class CountingUuids final : public IUuidFactory {
 public:
  std::string newUuid() const override { return "uuid-" + std::to_string(++next_); }

 private:
  // Mutable because the interface's newUuid() is const and yet has to advance the count.
  mutable int next_ = 0;
};

// The downcast is unchecked and relies on forClass() giving a record of the class asked for. The
// record is not blank: it comes with three sample entries in its "fields" row and a placeholder in
// "targetclass", and many expectations below rest on these.
std::shared_ptr<TavrixImportDefinition> newDefinition() {
  return std::static_pointer_cast<TavrixImportDefinition>(IDatabaseObject::forClass(EntityClass::TavrixImportDefinition));
}

// Comparing goes through the text form, so the order of an object's members does not matter, while
// a missing or extra member makes a comparison fail.
nlohmann::json plain(const JsonObjectV2& object) { return nlohmann::json::parse(object.toString()); }
// The array keeps the list's order, so comparing two lists checks the positions of the entries as
// well as their contents.
nlohmann::json plain(const Doc::Entries& entries) {
  auto out = nlohmann::json::array();
  for (const auto& e : entries) out.push_back(plain(*e));
  return out;
}
JsonObjectPtr object(const char* json) { return JsonObjectV2::fromJsonString(json); }

// A fixed moment handed to the functions that stamp, so that no expectation depends on when the
// tests run.
const DateTime kNow = DateTime::local(2026, 3, 5, 14, 7, 9);

// A stamp is the moment in local time, without a zone designator.
void expectLocalStamp(const nlohmann::json& stamp) {
  // The conversion to std::string below throws for a value that is no string, hence an ASSERT. It
  // leaves this helper only; the calling test goes on.
  ASSERT_TRUE(stamp.is_string());
  const std::string text = stamp;
  // "Z" would mark UTC and "+" an offset. A minus sign cannot be searched for, because the date
  // part contains it.
  EXPECT_EQ(text.find_first_of("Z+"), std::string::npos) << text;
  // A text without a designator is read as local time, so it gives kNow's moment back when it was
  // written in local time too.
  EXPECT_EQ(DateTime::parse(text).millisecondsSinceEpoch(), kNow.millisecondsSinceEpoch()) << text;
}

TEST(ImportDefinitionDocument, BothEncodingsOfTheFieldsRowReadAlike) {
  auto sample = newDefinition();
  const auto asArray = Doc::readFields(*sample);
  ASSERT_EQ(asArray.size(), 3u);
  // Reading does not normalise: the type keeps its capital in "String", and the value is left as
  // it was.
  EXPECT_EQ(plain(*asArray[2]), nlohmann::json::parse(R"({"column": "A", "fieldname": "field_a", "use": true,
      "type": "String", "value": "value a", "mandatory": true})"));

  auto written = newDefinition();
  Doc::writeFields(*written, asArray);
  // writeFields() makes JSON within JSON: the row is a blob whose "value" member is the whole
  // array encoded as one text. readFields() has to undo both layers to give the same entries
  // again.
  const Value row = written->getField("fields");
  ASSERT_TRUE(row.isJsonBlob());
  EXPECT_TRUE(row.asJsonBlob()->getField("value").isString()) << "the editor encodes the array as a text";
  EXPECT_EQ(plain(Doc::readFields(*written)), plain(asArray));
  // getField() gives the row's value but not its declared type, so the row itself is looked up in
  // the metadata.
  const auto rowOf = std::find_if(written->metadata->begin(), written->metadata->end(),
                                  [](const auto& r) { return r->key == "fields"; });
  // The iterator is dereferenced next, which is undefined at the end of the list, so the test has
  // to stop here when the row is missing.
  ASSERT_NE(rowOf, written->metadata->end());
  EXPECT_EQ((*rowOf)->type, "JsonBlob");

  // Reading gives copies: changing an entry leaves the record as it was.
  asArray[0]->set("fieldname", "changed");
  EXPECT_EQ(Doc::readFields(*sample)[0]->getString("fieldname"), "approved");

  // An empty mapping can come in several shapes: a blob without "value", no row, or an empty list.
  // They read alike, but writing an empty list does create a row, holding the text "[]".
  auto empty = newDefinition();
  empty->setField("fields", Value(JsonBlob::create()), std::string("JsonBlob"));
  EXPECT_TRUE(Doc::readFields(*empty).empty()) << "a row without value";
  empty->removeField("fields");
  EXPECT_TRUE(Doc::readFields(*empty).empty()) << "no row at all";
  Doc::writeFields(*empty, {});
  EXPECT_EQ(empty->getField("fields").asJsonBlob()->getString("value"), "[]");
}

// unreadableFields() gives nothing for a readable row and otherwise a reason in words, of which
// the cases check a typical part. One bad item makes the list as a whole unreadable, even with a
// well-formed item beside it.
TEST(ImportDefinitionDocument, AMappingThatCannotBeReadInFullSaysWhyAndReadsAsNoEntries) {
  struct Case {
    const char* text;
    const char* type;
    // Empty: readable; else a part of the reason.
    std::string unreadable;
  };
  // The first three rows are readable: the array as text, the array itself, and a blob without a
  // value. The others fail at different depths: the inner text is no JSON, it is JSON but an
  // object, an item is a number, the outer text is no JSON, the outer JSON is an array, and the
  // row is declared as String.
  for (const auto& c : std::vector<Case>{
           {R"({"value":"[{\"column\":\"A\"}]"})", "JsonBlob", ""},
           {R"({"value":[{"column":"A"}]})", "JsonBlob", ""},
           {R"({})", "JsonBlob", ""},
           {R"({"value":"not json"})", "JsonBlob", "no JSON"},
           {R"({"value":"{\"column\":\"A\"}"})", "JsonBlob", "not a list"},
           {R"({"value":"[1,{\"column\":\"A\"}]"})", "JsonBlob", "entry 1"},
           {"not json at all", "JsonBlob", "no JSON object"},
           {"[1,2]", "JsonBlob", "no JSON object"},
           {"--", "String", "holds String"},
       }) {
    auto record = newDefinition();
    // A new record already has this row. Removing it first makes the row under test one built
    // wholly from the case's text and type.
    record->removeField("fields");
    record->setField("fields", Value(std::string(c.text)), std::string(c.type));
    const auto why = Doc::unreadableFields(*record);
    if (c.unreadable.empty()) {
      EXPECT_EQ(why, std::nullopt) << c.text;
    } else {
      // Without a reason there is nothing to dereference on the next line, so the test stops here.
      ASSERT_TRUE(why.has_value()) << c.text;
      EXPECT_NE(why->find(c.unreadable), std::string::npos) << c.text << ": " << *why;
    }
    // Opening never fails on it.
    EXPECT_NO_THROW(Doc::readFields(*record)) << c.text;
  }
  auto none = newDefinition();
  none->removeField("fields");
  EXPECT_EQ(Doc::unreadableFields(*none), std::nullopt) << "no row: no entries yet";
}

// The default is true: only a stored false switches the need for a parent id off, and removing
// that row brings the default back.
TEST(ImportDefinitionDocument, AMissingParentIdRowCountsAsNeeded) {
  auto record = newDefinition();
  EXPECT_TRUE(Doc::needsParentId(*record));
  record->setField("needsparentid", false);
  EXPECT_FALSE(Doc::needsParentId(*record));
  record->removeField("needsparentid");
  EXPECT_TRUE(Doc::needsParentId(*record));
}

TEST(ImportDefinitionDocument, TypesAreNormalised) {
  // Upper and lower case are treated alike, the short names map to the long ones ("Int" to
  // "integer", "bool" to "boolean"), "text" becomes "string", and so does an empty type.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Int", "integer"}, {"bool", "boolean"}, {"Date", "date"},     {"FLOAT", "float"},
      {"text", "string"}, {"", "string"},      {"Boolean", "boolean"}, {"string", "string"}};
  for (const auto& [given, expected] : cases) EXPECT_EQ(Doc::normalisedType(given), expected) << given;
}

TEST(ImportDefinitionDocument, OpeningRepairsTypesAndValues) {
  struct Case {
    const char* entry;
    const char* expected;
  };
  // A number has to fill the whole text apart from spaces around it: " 42 " gives 42, but "12a"
  // and "2.5kg" give zero. Zero also replaces what does not fit: 12345678901234567890 is above the
  // 64-bit maximum of 9223372036854775807, and "1e999", "inf" and "nan" are not finite. For a
  // boolean, "TRUE" and "1" are true, while "yes" is false. A missing or empty type becomes
  // "string", a missing or null value becomes an empty text, and "fieldtype" is dropped.
  const std::vector<Case> cases{
      {R"({"type": "integer", "value": "12a"})", R"({"type": "integer", "value": 0})"},
      {R"({"type": "integer", "value": " 42 "})", R"({"type": "integer", "value": 42})"},
      {R"({"type": "boolean", "value": "TRUE"})", R"({"type": "boolean", "value": true})"},
      {R"({"type": "boolean", "value": "yes"})", R"({"type": "boolean", "value": false})"},
      {R"({"type": "boolean", "value": "1"})", R"({"type": "boolean", "value": true})"},
      {R"({"type": "boolean", "value": "0"})", R"({"type": "boolean", "value": false})"},
      {R"({"type": "float", "value": "2.5"})", R"({"type": "float", "value": 2.5})"},
      {R"({"type": "float", "value": "x"})", R"({"type": "float", "value": 0.0})"},
      {R"({"type": "integer", "value": "-7"})", R"({"type": "integer", "value": -7})"},
      {R"({"type": "integer", "value": "12345678901234567890"})", R"({"type": "integer", "value": 0})"},
      {R"({"type": "integer", "value": ""})", R"({"type": "integer", "value": 0})"},
      {R"({"type": "integer", "value": "--"})", R"({"type": "integer", "value": 0})"},
      {R"({"type": "float", "value": " -2.5e3 "})", R"({"type": "float", "value": -2500.0})"},
      {R"({"type": "float", "value": "nan"})", R"({"type": "float", "value": 0.0})"},
      {R"({"type": "float", "value": "inf"})", R"({"type": "float", "value": 0.0})"},
      {R"({"type": "float", "value": "1e999"})", R"({"type": "float", "value": 0.0})"},
      {R"({"type": "float", "value": "2.5kg"})", R"({"type": "float", "value": 0.0})"},
      {R"({"type": "string", "value": 5})", R"({"type": "string", "value": "5"})"},
      {R"({"type": "string", "value": true})", R"({"type": "string", "value": "true"})"},
      {R"({"fieldname": "a"})", R"({"fieldname": "a", "type": "string", "value": ""})"},
      {R"({"type": "", "fieldtype": "x", "value": null})", R"({"type": "string", "value": ""})"},
      // Compared exactly: the mapping form normalises these later.
      {R"({"type": "Boolean", "value": "true"})", R"({"type": "Boolean", "value": "true"})"},
  };
  for (const auto& c : cases) {
    auto entry = object(c.entry);
    Doc::repairType(*entry);
    // Numbers compare by value here, so 0 and 0.0 count as equal, but a text or a boolean is never
    // equal to a number. That is how an unrepaired "42" would show up.
    EXPECT_EQ(plain(*entry), nlohmann::json::parse(c.expected)) << c.entry;
  }
}

TEST(ImportDefinitionDocument, TheMappingFormStartsEveryEntryAlike) {
  // This entry needs every step: "Int" is normalised, "use" is set to true in spite of the stored
  // "false", the number 12 becomes a text for the form, and the missing "active" and "mandatory"
  // are added as true.
  auto entry = object(R"({"type": "Int", "use": "false", "value": 12})");
  Doc::startEntry(*entry);
  EXPECT_EQ(plain(*entry), nlohmann::json::parse(
                               R"({"type": "integer", "use": true, "value": "12", "active": true, "mandatory": true})"));
  Doc::startEntry(*entry);
  EXPECT_EQ(entry->getString("value"), "12") << "a second start gives the same";

  // The sample entries of a new definition, as the editor shows them.
  CountingUuids uuids;
  Strings types, values, ids;
  // Opening gives the entries their id 0, customer and uuid, in list order; startEntry()
  // afterwards prepares type and value for the form. The bookkeeping is therefore checked before
  // the entry is started.
  for (auto& e : Doc::openFields(*newDefinition(), 17, uuids)) {
    EXPECT_EQ(e->getField("id").asInt(), 0);
    EXPECT_EQ(e->getField("customerId").asInt(), 17);
    ids.push_back(e->getString("uuid"));
    Doc::startEntry(*e);
    types.push_back(e->getString("type"));
    values.push_back(e->getString("value"));
  }
  EXPECT_EQ(types, (Strings{"boolean", "boolean", "string"}));
  // The second value is the number 1 turned into text, not "true". It becomes a real boolean when
  // the saved entry is opened again.
  EXPECT_EQ(values, (Strings{"false", "1", "value a"}));
  EXPECT_EQ(ids, (Strings{"uuid-1", "uuid-2", "uuid-3"}));
}

// The settings form shows "File" for a record type that is none of the
// three (a new definition's placeholder), and the definition is saved with
// what it shows; a record type that cannot be read stays as stored.
TEST(ImportDefinitionDocument, ARecordTypeThatIsNoneOfTheThreeIsSavedAsTheFileShown) {
  auto record = newDefinition();
  ASSERT_EQ(record->getString("targetclass"), "--classname--");
  Doc::settleTargetClass(*record);
  EXPECT_EQ(record->getString("targetclass"), "File");
  record->setField("targetclass", "Folder");
  Doc::settleTargetClass(*record);
  EXPECT_EQ(record->getString("targetclass"), "Folder");
  // The row declares "String" but holds the number 3. It is built from stored JSON so that this
  // contradiction reaches the record as a service could send it.
  auto odd = std::static_pointer_cast<TavrixImportDefinition>(ServiceProtocol::deserializeModel(
      TavrixImportDefinition::desc(),
      jsonDecode(R"({"customerId":1,"name":"x","active":true,"version":1,"createdAt":"2024-03-05T14:07:09.123Z",)"
                 R"("value":{},"metadata":[{"customerId":1,"belongsToId":0,"key":"targetclass","value":3,)"
                 R"("type":"String"}]})")));
  const std::string before = odd->toString();
  Doc::settleTargetClass(*odd);
  // Comparing the whole record as text shows that nothing in it was touched, not just that the
  // value is still 3.
  EXPECT_EQ(odd->toString(), before);
}

// The sample entry "active" holds the number 1: saved as the form writes it
// and opened again, it is true, and stays true over every further save.
TEST(ImportDefinitionDocument, ATruthGivenAsOneReadsBackTrueAfterEverySave) {
  CountingUuids uuids;
  auto record = newDefinition();
  // The value of "active" goes from the number 1 to the text "1" in the first save, is opened as
  // true, is written as "true" in the second save, and is opened as true again. The third turn
  // shows that it has settled.
  for (int save = 1; save <= 3; ++save) {
    auto entries = Doc::openFields(*record, 17, uuids);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1]->getString("fieldname"), "active");
    EXPECT_EQ(entries[1]->getField("value"), save == 1 ? Value(1) : Value(true)) << "opened before save " << save;
    for (auto& e : entries) Doc::startEntry(*e);
    Doc::writeFields(*record, entries);
    // The record goes through its text form after each save, so the next opening works on what
    // would have been stored and not on objects left in memory.
    record = std::static_pointer_cast<TavrixImportDefinition>(
        ServiceProtocol::deserializeModel(TavrixImportDefinition::desc(), jsonDecode(record->toString())));
  }
  auto reopened = Doc::openFields(*record, 17, uuids);
  // The false entry makes the same journey as the text "false". A rule that took any non-empty
  // text for true would fail here.
  EXPECT_EQ(reopened[0]->getField("value"), Value(false)) << "approved stays false";
  EXPECT_EQ(reopened[1]->getField("value"), Value(true));
}

TEST(ImportDefinitionDocument, NewEntriesAndStampsCarryTheBookkeeping) {
  CountingUuids uuids;
  // The moment is a parameter, so the stamp can be checked exactly. It is then taken out, and the
  // remaining members are compared as a whole, which also catches a member too many.
  auto entry = Doc::newEntry(17, uuids, kNow);
  auto made = plain(*entry);
  expectLocalStamp(made["createdAt"]);
  made.erase("createdAt");
  EXPECT_EQ(made, nlohmann::json::parse(R"({"id": 0, "uuid": "uuid-1", "customerId": 17, "name": "",
      "active": true, "version": 0})"));
  auto stored = object(R"({"id": 8, "customerId": 3, "fieldname": "a"})");
  // Stamping overwrites the stored id 8 and customer 3 and fills in the missing uuid. It is
  // "uuid-2" because the new entry above took the first. Name, version and creation stamp are not
  // added.
  Doc::stampEntry(*stored, 17, uuids);
  EXPECT_EQ(plain(*stored), nlohmann::json::parse(R"({"id": 0, "customerId": 17, "fieldname": "a", "uuid": "uuid-2"})"));
}

TEST(ImportDefinitionDocument, DuplicatingPutsTheCopyBeforeItsSource) {
  CountingUuids uuids;
  Doc::Entries entries;
  for (const char* name : {"a", "b", "c"}) {
    auto e = Doc::newEntry(1, uuids, kNow);
    e->set("fieldname", name);
    Doc::appendTransformation(*e, Doc::newTransformation("prefix", 1, uuids, kNow));
    entries.push_back(e);
  }
  // The copy takes index 1 and pushes its source to index 2, so a, b, c becomes a, b, b, c.
  Doc::duplicateEntry(entries, 1, uuids);
  ASSERT_EQ(entries.size(), 4u);
  Strings names;
  for (const auto& e : entries) names.push_back(e->getString("fieldname"));
  EXPECT_EQ(names, (Strings{"a", "b", "b", "c"}));
  auto copy = plain(*entries[1]), source = plain(*entries[2]);
  // The uuid is the one member in which copy and source differ. It is taken out of both below, so
  // that the rest can be compared as a whole.
  EXPECT_NE(copy["uuid"], source["uuid"]);
  EXPECT_EQ(copy["transformations"], source["transformations"]) << "the transformations keep their uuids";
  copy.erase("uuid");
  source.erase("uuid");
  EXPECT_EQ(copy, source);
  // Changing the copy must not reach the source, which would happen if both places in the list
  // shared one object.
  entries[1]->set("fieldname", "own");
  EXPECT_EQ(entries[2]->getString("fieldname"), "b") << "a deep copy";
}

TEST(ImportDefinitionDocument, TheTransformButtonShowsWhileAKindIsMissing) {
  CountingUuids uuids;
  auto entry = Doc::newEntry(1, uuids, kNow);
  // An entry without transformations offers the full list, in the same order as
  // transformationKinds().
  EXPECT_EQ(Doc::missingKinds(*entry), Doc::transformationKinds());
  for (const auto& kind : Doc::transformationKinds()) {
    Doc::appendTransformation(*entry, Doc::newTransformation(kind, 1, uuids, kNow));
  }
  EXPECT_FALSE(Doc::showsTransformButton(*entry));
  // The transformations were appended in the order of transformationKinds(), so index 3 is the
  // fourth kind, padding.
  Doc::removeTransformation(*entry, 3);
  EXPECT_TRUE(Doc::showsTransformButton(*entry));
  EXPECT_EQ(Doc::missingKinds(*entry), Strings{"padding"});

  // Kinds are compared exactly: "Padding" leaves padding on offer.
  auto stored = Doc::newTransformation("padding", 1, uuids, kNow);
  stored->set("function", "Padding");
  Doc::appendTransformation(*entry, stored);
  EXPECT_EQ(Doc::missingKinds(*entry), Strings{"padding"});
  // kindOf() does ignore case, so a stored "Padding" is still treated as padding. Together with
  // the exact comparison in missingKinds(), this means that an entry can come to hold both
  // spellings.
  EXPECT_EQ(Doc::kindOf(*stored), "padding");
}

TEST(ImportDefinitionDocument, NewTransformationsCarryTheirDefaults) {
  CountingUuids uuids;
  // The kinds with settings start with a list of one parameter object. For isempty and uppercase,
  // "null" stands for having no parameters at all.
  const std::vector<std::pair<std::string, const char*>> cases{
      {"padding", R"([{"template": "00000000"}])"}, {"prefix", R"([{"text": "Prefix_"}])"},
      {"suffix", R"([{"text": ".txt"}])"},          {"replace", R"([{"search": "", "replace": ""}])"},
      {"isempty", "null"},                          {"uppercase", "null"}};
  for (const auto& [kind, params] : cases) {
    auto t = plain(*Doc::newTransformation(kind, 9, uuids, kNow));
    EXPECT_EQ(t["function"], kind);
    EXPECT_EQ(t["name"], kind);
    EXPECT_EQ(t["customerId"], 9);
    EXPECT_EQ(t["active"], true);
    EXPECT_EQ(t["version"], 0);
    EXPECT_TRUE(t["uuid"].is_string());
    expectLocalStamp(t["createdAt"]);
    // An absent "params" and a null one are accepted alike. The loop below then does nothing,
    // since a null JSON value has no elements.
    auto got = t.contains("params") ? t["params"] : nlohmann::json();
    for (auto& p : got) {
      // Parameter objects have uuids of their own. Their presence is checked and then they are
      // removed, as the expected texts leave them out.
      EXPECT_TRUE(p["uuid"].is_string()) << kind;
      p.erase("uuid");
    }
    EXPECT_EQ(got, nlohmann::json::parse(params)) << kind;
  }
}

TEST(ImportDefinitionDocument, AReplaceEntryAlwaysHoldsAPair) {
  CountingUuids uuids;
  auto replace = Doc::newTransformation("replace", 1, uuids, kNow);
  // A new replace transformation already has one pair, so adding one makes two.
  Doc::addReplacePair(*replace, uuids);
  EXPECT_EQ(plain(*replace)["params"].size(), 2u);
  Doc::removeReplacePair(*replace, 0, uuids);
  // This removes the last pair, in whose place an empty one is put, so the list never drops below
  // one. The replacement needs an id, which is why removing takes the uuid factory too.
  Doc::removeReplacePair(*replace, 0, uuids);
  const auto params = plain(*replace)["params"];
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0]["search"], "");
  EXPECT_EQ(params[0]["replace"], "");
  EXPECT_TRUE(params[0]["uuid"].is_string()) << "a new empty pair";
}

TEST(ImportDefinitionDocument, OneTextKindsKeepOnlyTheirText) {
  CountingUuids uuids;
  auto padding = Doc::newTransformation("padding", 1, uuids, kNow);
  // Stamping adds id, customer and uuid to the parameter object, so the text set below has
  // something to discard.
  Doc::stampParams(*padding, 4, uuids);
  const auto stamped = plain(*padding)["params"][0];
  EXPECT_EQ(stamped["id"], 0);
  EXPECT_EQ(stamped["customerId"], 4);
  EXPECT_EQ(Doc::paramText(*padding), "00000000");
  Doc::setParamText(*padding, "000");
  // setParamText() replaces the parameter object instead of changing it: the id, customer and uuid
  // are gone. The text's member depends on the kind, "template" for padding and "text" for suffix.
  EXPECT_EQ(plain(*padding)["params"], nlohmann::json::parse(R"([{"template": "000"}])"));
  auto suffix = Doc::newTransformation("suffix", 1, uuids, kNow);
  Doc::setParamText(*suffix, ".csv");
  EXPECT_EQ(plain(*suffix)["params"], nlohmann::json::parse(R"([{"text": ".csv"}])"));
  // An empty parameter list reads as an empty text, so a caller needs no check of its own.
  EXPECT_EQ(Doc::paramText(*object(R"({"function": "prefix", "params": []})")), "");
}

TEST(ImportDefinitionDocument, SuggestionsContainTheTypedText) {
  const Strings names{"name", "name2", "surname", "Name3"};
  // The match is on any part of the name, is case-sensitive and keeps the given order. The typed
  // text itself is listed as long as another name matches too. When it is the one match, as with
  // "name2", there is nothing left to suggest and the list is empty.
  EXPECT_EQ(Doc::suggestions(names, "name"), (Strings{"name", "name2", "surname"}));
  EXPECT_EQ(Doc::suggestions(names, "name2"), Strings{});
  EXPECT_EQ(Doc::suggestions(names, "Name"), Strings{"Name3"});
  EXPECT_EQ(Doc::suggestions(names, "zz"), Strings{});
}

TEST(ImportDefinitionDocument, OnlyACachedRecordIsUpdated) {
  // The lookup claims to know id 0 as well, so the check for a copy below proves that id 0 is
  // inserted whatever the cache says.
  const auto cached = [](std::int64_t id) { return id == 7 || id == 0; };
  auto record = newDefinition();
  EXPECT_FALSE(Doc::savesAsUpdate(*record, cached)) << "a new record";
  record->id = 0;
  EXPECT_FALSE(Doc::savesAsUpdate(*record, cached)) << "a copy (id 0) is inserted";
  // A real id is not enough: 8 is unknown to the lookup, so the record is inserted.
  record->id = 8;
  EXPECT_FALSE(Doc::savesAsUpdate(*record, cached));
  record->id = 7;
  EXPECT_TRUE(Doc::savesAsUpdate(*record, cached));
}

TEST(ImportDefinitionDocument, TheExportCompletesTheValueObject) {
  struct Case {
    const char* what;
    Value value;
    const char* expected;
  };
  // The export gets a "value" object with a "fields" list in any case, and other members stay.
  // Entries get id 0 and customer 0, whether they had other numbers (12 and 5) or none at all.
  const std::vector<Case> cases{
      {"no value", Value(), R"({"fields": []})"},
      {"a value without fields", Value::map({{"other", 1}}), R"({"other": 1, "fields": []})"},
      {"fields with bookkeeping", jsonDecode(R"({"fields": [{"id": 12, "customerId": 5, "fieldname": "a"},
          {"fieldname": "b"}]})"),
       R"({"fields": [{"id": 0, "customerId": 0, "fieldname": "a"}, {"fieldname": "b", "id": 0, "customerId": 0}]})"},
  };
  for (const auto& c : cases) {
    auto map = ValueMap::make();
    // In the first case the member is left out, so completeExport() has to create it.
    if (!c.value.isNull()) map->set("value", c.value);
    Doc::completeExport(*map);
    EXPECT_EQ(nlohmann::json::parse(jsonEncode(map->get("value"))), nlohmann::json::parse(c.expected)) << c.what;
  }
  // A record's blob is exported as a copy.
  auto blob = JsonBlob::fromMap(jsonDecode(R"({"fields": [{"id": 12}]})"));
  auto map = ValueMap::make();
  map->set("value", Value(blob));
  Doc::completeExport(*map);
  // The id is 0 in the exported map but still 12 here, so exporting does not alter the record that
  // is being exported.
  EXPECT_EQ(blob->getObjects("fields")[0]->get("id").asInt(), 12);
}

}  // namespace
}  // namespace tavrix::testing
