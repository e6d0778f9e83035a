// Answers and stream elements decoded straight from their text, in one pass,
// decode exactly as their JSON trees do: to the same records and values, or
// to the same failure.

#include "protocol/client/wire_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "core/values/errors.h"
#include "engine/rpc/json_reading.h"
#include "protocol/client/wire_json_decode.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {
namespace {

using Json = nlohmann::ordered_json;

// A decoded value's text, or the failure's kind and text.
template <class R>
std::string describeResult(const R& result) {
  if constexpr (requires { result.size(); result.begin(); }) {
    std::string out;
    for (const auto& record : result) out += describeResult(record) + ";";
    return out;
  } else {
    return result ? jsonEncode(Value(result)) : std::string("null");
  }
}

template <class Decode>
std::string outcomeOf(Decode decode) {
  try {
    return describeResult(decode());
  } catch (const nlohmann::json::exception& e) {
    return std::string("parser: ") + e.what();
  } catch (const TypeError& e) {
    return std::string("TypeError: ") + e.what();
  } catch (const FormatException& e) {
    return std::string("FormatException: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("other: ") + e.what();
  }
}

template <class T>
void expectAsTree(std::string_view text) {
  SCOPED_TRACE(text);
  EXPECT_EQ(outcomeOf([&] { return WireText<T>::decode(text); }),
            outcomeOf([&] { return WireJson<T>::decode(engine::rpc::parseJson(text)); }));
}

const std::string kFileRecord =
    R"({"__className__":"TavrixFile","id":7,"customerId":1,"parentId":3,"name":"a.pdf","active":true,"version":2,)"
    R"("createdAt":"2024-03-05T14:07:09.123Z","metadata":[{"__className__":"TavrixFileMetadata","customerId":1,)"
    R"("belongsToId":7,"key":"k","value":"v"}],"userGroupIds":[1]})";

TEST(WireText, AnswersDecodeAsTheirTreesDo) {
  const std::string answers[] = {
      "[" + kFileRecord + "," + kFileRecord + "]",
      "[]",
      "null",
      "{}",
      "[null]",
      "[" + kFileRecord + ",5]",
      R"([{"customerId":"one"}])",
      R"([{"__className__":"TavrixFolder","customerId":1,"name":"f","active":true,"version":1,"createdAt":0}])",
      R"([{"__className__":"Nobody","customerId":1,"name":"f","active":true,"version":1,"createdAt":0}])",
      R"([{"customerId":1,"name":"f","active":true,"version":1,"createdAt":0,"name":"g"}])",
      "[" + kFileRecord,
      "not JSON",
      "[1e999]",
      std::string(600, '[') + std::string(600, ']'),
  };
  for (const auto& text : answers) {
    expectAsTree<std::vector<std::shared_ptr<TavrixFile>>>(text);
    expectAsTree<std::shared_ptr<TavrixFile>>(text);
    expectAsTree<Nullable<TavrixFolder>>(text);
  }
  // Blobs, read as values inside the record.
  expectAsTree<Nullable<TavrixMetadataDefinition>>(
      R"({"customerId":1,"name":"d","active":true,"version":1,"createdAt":0,"description":"","label":{"en":"A",)"
      R"("nl":{"x":[1,2]}},"valueType":"String","inputType":"text","inputValidation":{},"batchEditable":false,)"
      R"("private":false,"settings":{"a":null}})");
}

// An envelope read as a stream element reads it: straight, and once more
// carefully when the short cut declines.
std::string readAsElement(std::string_view text) {
  return outcomeOf([&] {
    EnvelopeDecoder<ModelPtr> decoder;
    try {
      decoder.begin(false);
      engine::rpc::readJson(text, decoder);
      decoder.end();
    } catch (const engine::rpc::ReadAgain&) {
      decoder.begin(true);
      engine::rpc::readJson(text, decoder);
      decoder.end();
    }
    return decoder.take();
  });
}

TEST(WireText, StreamElementsDecodeAsTheirTreesDo) {
  const std::string elements[] = {
      R"({"className":"TavrixFile","data":)" + kFileRecord + "}",
      R"({"data":)" + kFileRecord + R"(,"className":"TavrixFile"})",
      R"({"className":"TavrixFolder","data":)" + kFileRecord + "}",
      R"({"className":"TavrixEntityChanged","data":{"className":"TavrixFile","id":1,"customerId":2,"version":3}})",
      R"({"className":"int","data":5})",
      R"({"className":"TavrixFileStorageEnum","data":1})",
      R"({"className":"Nobody","data":{}})",
      R"({"className":"TavrixFile","data":null})",
      R"({"className":"TavrixFile","data":[1]})",
      R"({"className":"TavrixFile"})",
      R"({"className":5,"data":{}})",
      R"({"className":"TavrixFile","extra":1,"data":)" + kFileRecord + "}",
      "null",
      "[1]",
  };
  for (const auto& text : elements) {
    SCOPED_TRACE(text);
    EXPECT_EQ(readAsElement(text), outcomeOf([&] { return decodeStreamElement<ModelPtr>(engine::rpc::parseJson(text)); }));
  }
}

}  // namespace
}  // namespace tavrix
