// Records read straight from JSON text, in one pass, are the records that
// readModel makes of the text's map; what the short cut does not take it
// declines, so that the general reading gives its result or its failure.

#include "protocol/records/model_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_text.h"
#include "protocol/records/tavrix_file.h"
#include "tests/protocol/records/sample/sample_order.h"

namespace tavrix {
namespace {

// The record read straight from the text, or null when the reader declines.
std::shared_ptr<DescribedModel> readStraight(std::string_view text, const ModelDesc& desc) {
  // The reader has to know the schema and the outer shape before readJson feeds it, so start comes
  // first; complete and take follow once the text has ended.
  ModelReader reader;
  reader.start(desc, ModelReader::Shape::one);
  try {
    engine::rpc::readJson(text, reader);
  } catch (const engine::rpc::ReadAgain&) {
    // ReadAgain is how the reader declines. Another exception is not caught here, so it fails the
    // calling test instead of passing for a decline.
    return nullptr;
  }
  EXPECT_TRUE(reader.complete());
  auto records = reader.take();
  // A count other than one also gives null, so front() is not called on an empty vector.
  return records.size() == 1 ? records.front() : nullptr;
}

// What readModel makes of the text's map: the record's text or the failure's.
std::string readGenerally(std::string_view text, const ModelDesc& desc) {
  // A failure becomes text as well, with a prefix that no record text has, since record texts
  // begin with a brace. If the straight reading took what this one refuses, the comparison would
  // fail and show the message.
  try {
    auto record = desc.blank();
    readModel(*record, jsonDecode(text));
    return record->toString();
  } catch (const std::exception& e) {
    return std::string("failed: ") + e.what();
  }
}

// The base text that the cases alter. Keys such as "customerId" stand both in the file and in its
// metadata row, with the file's own one first, and fileWith relies on that.
constexpr std::string_view kServiceFile =
    R"({"__className__":"TavrixFile","id":7,"customerId":1,"parentId":3,"name":"a.pdf","active":true,)"
    R"("version":2,"createdAt":"2024-03-05T14:07:09.123Z","metadataDefinitionIds":[40,41],)"
    R"("metadata":[{"__className__":"TavrixFileMetadata","id":70,"customerId":1,"belongsToId":7,)"
    R"("definitionId":40,"key":"color","value":"red","type":"String"}],"userIds":[],"userGroupIds":[1],)"
    R"("fileType":"pdf","withHistory":false,"belongsToId":null})";

// Replaces the first occurrence only. For example "id":7 also matches the start of the row's
// "id":70, but the file's id stands before it and is the one changed.
std::string fileWith(std::string_view replace, std::string_view with) {
  std::string text(kServiceFile);
  const auto at = text.find(replace);
  EXPECT_NE(at, std::string::npos) << replace;
  // string::replace throws out_of_range at npos. With this check a misspelled pattern is reported
  // by the expectation above and the text comes back unchanged.
  if (at != std::string::npos) text.replace(at, replace.size(), with);
  return text;
}

TEST(ModelReader, TakesWhatTheServiceSendsAndReadsItAsReadModelDoes) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"the service's form", std::string(kServiceFile)},
      {"keys in another order", fileWith(R"("id":7,"customerId":1,)", R"("customerId":1,"id":7,)")},
      {"no class name", fileWith(R"("__className__":"TavrixFile",)", "")},
      {"a null class name", fileWith(R"("__className__":"TavrixFile")", R"("__className__":null)")},
      {"flags as 0 and 1", fileWith(R"("active":true)", R"("active":1)")},
      {"a date as milliseconds", fileWith(R"("createdAt":"2024-03-05T14:07:09.123Z")", R"("createdAt":1709647629123)")},
      {"absent and null nullable fields", fileWith(R"("parentId":3,)", R"("sortKey":null,)")},
      {"keys that are no field, with nested values", fileWith(R"("userIds":[],)", R"("extra":{"a":[1,{"b":2}]},"x":[],)")},
      {"an empty row list", fileWith(R"("metadata":[{)", R"("metadata":[],"other":[{)")},
      {"a null row list", fileWith(R"("metadata":[)", R"("metadata":null,"other":[)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = readStraight(c.text, TavrixFile::desc());
    // Stops before the null record is used below; the trace names the case that was declined.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->toString(), readGenerally(c.text, TavrixFile::desc()));
  }
}

// Each text is well-formed JSON, so what is declined is its content. 18446744073709551615 is 2^64
// - 1, above the signed 64-bit maximum of 9223372036854775807. The reals and texts that stand for
// integers must not be converted, even where, as in 1.0, nothing would be lost.
TEST(ModelReader, DeclinesWhatItDoesNotTake) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"a key given twice", fileWith(R"("name":"a.pdf",)", R"("name":"a.pdf","name":"b.pdf",)")},
      {"the class name of another record", fileWith(R"("__className__":"TavrixFile")", R"("__className__":"TavrixFolder")")},
      {"a class name that is no text", fileWith(R"("__className__":"TavrixFile")", R"("__className__":5)")},
      {"a text for an integer", fileWith(R"("customerId":1)", R"("customerId":"1")")},
      {"a real for an integer", fileWith(R"("customerId":1)", R"("customerId":1.0)")},
      {"an integer beyond 64 bits", fileWith(R"("id":7)", R"("id":18446744073709551615)")},
      {"an integer for a text", fileWith(R"("name":"a.pdf")", R"("name":5)")},
      {"a flag of 2", fileWith(R"("active":true)", R"("active":2)")},
      {"a date that does not read", fileWith(R"("createdAt":"2024-03-05T14:07:09.123Z")", R"("createdAt":"soon")")},
      {"a missing required field", fileWith(R"("customerId":1,)", "")},
      {"a text in an integer list", fileWith(R"([40,41])", R"([40,"41"])")},
      {"a row of another record class", fileWith(R"("TavrixFileMetadata")", R"("TavrixFolderMetadata")")},
      {"a row that is no object", fileWith(R"("metadata":[{)", R"("metadata":[1,{)")},
      {"a list that is no array", fileWith(R"("userGroupIds":[1])", R"("userGroupIds":{"a":1})")},
      {"an array for the record", "[" + std::string(kServiceFile) + "]"},
      {"a null record", "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The null has to come from ReadAgain: a reading that merely ended incomplete would fail the
    // expectation inside readStraight.
    EXPECT_EQ(readStraight(c.text, TavrixFile::desc()), nullptr);
  }
}

TEST(ModelReader, ReadsEveryKindOfField) {
  // Enumerations by name and index, a nested record, defaults, a map of
  // integers, real, flag and nullable text lists, a module's class name.
  const std::string text = R"({
    "__className__": "pkg_sample.SampleOrder",
    "query": "and", "storage": 1,
    "line": {"label": "one", "price": 2, "count": 3, "or": 1},
    "lines": [{"label": "two"}, {"__className__": "pkg_sample.SampleLine", "label": "three", "note": null}],
    "folders": [{"__className__": "TavrixFolder", "customerId": 1, "name": "f", "active": true, "version": 1,
                 "createdAt": 0}],
    "locked": [{"k": 5, "v": 0}, {"k": 2, "v": 9}, {"k": 5, "v": 1}],
    "weights": [1, 2.5], "flags": [true, 0], "cells": ["a", null]
  })";
  // The text mixes forms within one field on purpose: a whole number among reals, 0 beside true,
  // null beside a text. The key 5 comes twice in "locked", with the values 0 and 1, so both
  // readings must also agree on what a repeated map key leaves.
  auto record = readStraight(text, sample::SampleOrder::desc());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->toString(), readGenerally(text, sample::SampleOrder::desc()));
}

// The records of a list read straight from the text.
std::vector<std::shared_ptr<DescribedModel>> readFiles(std::string_view text) {
  // Nothing is caught here: a ReadAgain would leave the helper and fail the test, so the records
  // returned are known to come from the straight reading.
  ModelReader reader;
  reader.start(TavrixFile::desc(), ModelReader::Shape::list);
  engine::rpc::readJson(text, reader);
  EXPECT_TRUE(reader.complete());
  return reader.take();
}

TEST(ModelReader, ReadsAListOfRecordsInOrder) {
  const std::string text = "[" + std::string(kServiceFile) + "," + fileWith(R"("id":7)", R"("id":8)") + "]";
  auto records = readFiles(text);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(std::static_pointer_cast<TavrixFile>(records[0])->id, 7);
  EXPECT_EQ(std::static_pointer_cast<TavrixFile>(records[1])->id, 8);
  // The first record's rows must still be there after the same reader has gone on to the second
  // record.
  EXPECT_NE(std::static_pointer_cast<TavrixFile>(records[0])->metadata, std::nullopt);
}

// The texts a record keeps take the room of their own size, not the room
// the reader's text grew to while it read them (a cached folder holds
// thousands of such records).
TEST(ModelReader, TheTextsOfARecordTakeTheirOwnSize) {
  // Both texts, of 33 and 28 characters, are longer than the buffer that the common standard
  // libraries keep inside a string (15 or 22 characters). Their capacity therefore tells of
  // allocated room, not of that fixed buffer.
  const std::string name = "artwork-with-a-long-name-0001.pdf";
  const std::string key = "campaignItemOrderOfTheFolder";
  // The long name is a field of the first record and the long key belongs to a row nested in the
  // second, so both levels are measured.
  const std::string text = "[" + fileWith(R"("name":"a.pdf")", R"("name":")" + name + R"(")") + "," +
                           fileWith(R"("key":"color")", R"("key":")" + key + R"(")") + "]";
  auto records = readFiles(text);
  ASSERT_EQ(records.size(), 2u);
  const auto& named = static_cast<const TavrixFile&>(*records[0]);
  const auto& keyed = static_cast<const TavrixFile&>(*records[1]);
  ASSERT_EQ(named.name, name);
  ASSERT_TRUE(keyed.metadata && keyed.metadata->size() == 1);
  // This must stay a reference: a copied string would have a capacity of its own, and the check
  // below would measure the copy.
  const std::string& keptKey = keyed.metadata->front()->key;
  ASSERT_EQ(keptKey, key);
  EXPECT_EQ(named.name.capacity(), name.size());
  EXPECT_EQ(keptKey.capacity(), key.size());
}

}  // namespace
}  // namespace tavrix
