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

TEST(WireText, BlobAnswersDecodeAsTheirTreesDo) {
  const std::string answers[] = {
      R"([{"@rid":3,"name":"Shop","count":1,"children":[{"@rid":4,"name":"A","count":0,"children":[]}]}])",
      R"([{"a":1.0,"b":-0.0,"c":1e21,"d":"\u00e9\n","e":null,"f":[true,false,{}],"g":-12}])",
      R"({"x":{"y":[1,2.5]}})",
      "[]",
      "{}",
      "null",
      "[null]",
      "[{},5]",
      "[[1]]",
      "5",
      R"("text")",
      R"([{"a":1})",
      "not JSON",
  };
  for (const auto& text : answers) {
    expectAsTree<std::vector<std::shared_ptr<JsonBlob>>>(text);
    expectAsTree<std::shared_ptr<JsonBlob>>(text);
  }
}

// An envelope read as a stream element reads it: straight, and once more
// carefully when the short cut declines.
std::string readAsElement(std::string_view text) {
  return outcomeOf([&] {
    EnvelopeDecoder<ModelPtr> decoder;
    try {
      engine::rpc::readJson(text, decoder.begin(false));
      decoder.end();
    } catch (const engine::rpc::ReadAgain&) {
      engine::rpc::readJson(text, decoder.begin(true));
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


// A stream reads its elements one after the other with one decoder: each
// reads as it does with a decoder of its own, whatever came before it
// (another class, a short cut declined half-way through the data).
TEST(WireText, OneDecoderReadsAStreamsElementsInTurnAsFreshOnesDo) {
  const std::string elements[] = {
      R"({"className":"TavrixFile","data":)" + kFileRecord + "}",
      R"({"className":"TavrixFolder","data":)" + kFileRecord + "}",
      R"({"className":"TavrixFile","data":[1]})",
      R"({"className":"TavrixFile","data":)" + kFileRecord + "}",
      R"({"className":"int","data":5})",
      R"({"className":"TavrixFile","data":)" + kFileRecord.substr(0, kFileRecord.size() - 1) + R"(,"id":"x"})",
      R"({"className":"TavrixFile","data":)" + kFileRecord + "}",
      R"({"className":"Nobody","data":{}})",
      R"({"className":"TavrixFile","data":null})",
      R"({"className":"TavrixFile","data":)" + kFileRecord + "}",
  };
  EnvelopeDecoder<ModelPtr> decoder;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& text : elements) {
      SCOPED_TRACE(text);
      const std::string inTurn = outcomeOf([&] {
        try {
          engine::rpc::readJson(text, decoder.begin(false));
          decoder.end();
        } catch (const engine::rpc::ReadAgain&) {
          engine::rpc::readJson(text, decoder.begin(true));
          decoder.end();
        }
        return decoder.take();
      });
      EXPECT_EQ(inTurn, readAsElement(text));
    }
  }
}

// A record whose field "deep" (no field of the class) holds arrays nested so
// that the whole text, with `around` levels outside the record, is `depth`
// levels deep.
std::string recordAtDepth(int depth, int around) {
  const int arrays = depth - around - 1;
  return kFileRecord.substr(0, kFileRecord.size() - 1) + R"(,"deep":)" + std::string(arrays, '[') +
         std::string(arrays, ']') + "}";
}

// Whether decoding fails with the parser's failure (and so gives no records).
template <class Decode>
bool failsInParser(Decode decode, bool tooDeep = false) {
  try {
    decode();
  } catch (const nlohmann::json::exception& e) {
    return !tooDeep || engine::rpc::isNestedTooDeep(e);
  } catch (...) {
  }
  return false;
}

TEST(WireText, TextThatDoesNotReadFailsWithTheParsersFailure) {
  using Files = std::vector<std::shared_ptr<TavrixFile>>;
  auto list = [](std::string_view text) { return [text] { return WireText<Files>::decode(text); }; };
  auto one = [](std::string_view text) { return [text] { return WireText<std::shared_ptr<TavrixFile>>::decode(text); }; };
  auto element = [](std::string_view text) {
    return [text] {
      EnvelopeDecoder<ModelPtr> decoder;
      engine::rpc::readJson(text, decoder.begin(true));
      decoder.end();
      return decoder.take();
    };
  };

  // Nesting: up to the limit the records read, one level more fails, with
  // the levels outside the record counted.
  const std::string listAt512 = "[" + recordAtDepth(512, 1) + "]";
  const std::string listAt513 = "[" + recordAtDepth(513, 1) + "]";
  EXPECT_EQ(WireText<Files>::decode(listAt512).size(), 1u);
  EXPECT_TRUE(failsInParser(list(listAt513), true));
  EXPECT_NE(WireText<std::shared_ptr<TavrixFile>>::decode(recordAtDepth(512, 0)), nullptr);
  EXPECT_TRUE(failsInParser(one(recordAtDepth(513, 0)), true));
  EXPECT_TRUE(failsInParser(one(R"({"deep":)" + std::string(100'000, '[')), true));
  const std::string elementAt513 = R"({"className":"TavrixFile","data":)" + recordAtDepth(513, 1) + "}";
  EXPECT_TRUE(failsInParser(element(elementAt513), true));

  // Malformed answers: the straight reading and the general one both stop
  // at the fault.
  const std::string malformed[] = {
      R"([{"id":7,}])",
      R"([{"id":}])",
      R"([{"id" 7}])",
      "[" + kFileRecord + "] x",
      "[" + kFileRecord + kFileRecord + "]",
      R"([{"name":"a\qb"}])",
      "[{\"name\":\"a\x01\"}]",
      R"([{"name":"\ud800"}])",
      R"([{"id":07}])",
      "[nul]",
      "",
  };
  for (const auto& text : malformed) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(failsInParser(list(text)));
  }

  // Cut short anywhere, an answer or an element gives no records.
  const std::string answer = "[" + kFileRecord + "," + kFileRecord + "]";
  for (std::size_t length = 0; length < answer.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_TRUE(failsInParser(list(std::string_view(answer).substr(0, length))));
  }
  const std::string envelope = R"({"className":"TavrixFile","data":)" + kFileRecord + "}";
  for (std::size_t length = 0; length < envelope.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_TRUE(failsInParser(element(std::string_view(envelope).substr(0, length))));
    EXPECT_TRUE(readAsElement(std::string_view(envelope).substr(0, length)).starts_with("parser: "));
  }
}

}  // namespace
}  // namespace tavrix
