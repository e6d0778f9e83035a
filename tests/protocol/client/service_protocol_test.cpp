// The class-name registry and decoding by class name and by requested type.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "protocol/client/auth_protocol.h"
#include "protocol/client/byte_data_text.h"
#include "protocol/client/service_protocol.h"
#include "protocol/client/wire_codec.h"
#include "protocol/client/wire_json.h"
#include "protocol/client/wire_json_decode.h"
#include "protocol/messages/tavrix_exception.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {
namespace {

// The tests below edit this text by searching it: the first "TavrixFile" is the class name, and
// the date with its quotes is 26 characters long. Changing either means adapting those
// replacements.
const char* kFileJson = R"({"__className__":"TavrixFile","id":3,"customerId":1,"parentId":2,"name":"a.pdf","active":true,
                        "version":1,"createdAt":"2024-01-02T03:04:05.000Z"})";

TEST(ServiceProtocol, RegistryHoldsTheHundredAndTenNamesEachWithADecoder) {
  auto names = ServiceProtocol::classNames();
  ASSERT_EQ(names.size(), 110u);
  // A set drops duplicates, so an equal size shows that no name is listed twice.
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 110u);
  // The first, the 41st and the last name pin the order of the list, so a row inserted or moved
  // between them shows up here.
  EXPECT_EQ(names[0], "BiggerInt");
  EXPECT_EQ(names[40], "TavrixException");
  EXPECT_EQ(names[109], "QueueMetrics");
  // The loop starts at 2 because the first two names are not looked up as models. For the others
  // the descriptor found by name must lead back to the same name.
  for (std::size_t i = 2; i < names.size(); ++i) {
    if (i >= 36 && i <= 39) continue;  // the enumerations
    const ModelDesc* desc = findModelDesc(names[i]);
    ASSERT_NE(desc, nullptr) << names[i];
    EXPECT_EQ(ServiceProtocol::getClassNameForType(*desc), std::string(names[i]));
  }
}

TEST(ServiceProtocol, NullableAndPlainModels) {
  // A null value is an answer for the nullable form only; the plain pointer form refuses it. A
  // list in place of an object is a type failure as well.
  EXPECT_EQ(Wire<Nullable<TavrixFile>>::decode(Value()), nullptr);
  EXPECT_THROW(Wire<std::shared_ptr<TavrixFile>>::decode(Value()), TypeError);
  EXPECT_THROW(Wire<std::shared_ptr<TavrixFile>>::decode(jsonDecode("[1]")), TypeError);
  auto plain = Wire<std::shared_ptr<TavrixFile>>::decode(jsonDecode(kFileJson));
  auto nullable = Wire<Nullable<TavrixFile>>::decode(jsonDecode(kFileJson));
  EXPECT_EQ(jsonEncode(Value(plain->toJson())), jsonEncode(Value(nullable->toJson())));
  EXPECT_EQ(plain->name, "a.pdf");
}

// Answers are decoded straight from the parsed tree, a list element by
// element; the results and the failures are those of the dynamic decoder.
TEST(ServiceProtocol, AnswersDecodeFromTheParsedTreeAsFromValues) {
  using Json = nlohmann::ordered_json;
  using Files = std::vector<std::shared_ptr<TavrixFile>>;
  const Json files = Json::parse(std::string("[") + kFileJson + "," + kFileJson + "]");
  auto direct = WireJson<Files>::decode(files);
  auto viaValues = Wire<Files>::decode(fromWire(files));
  // Stops the test here on a wrong count, because the lines below index both elements.
  ASSERT_EQ(direct.size(), 2u);
  // Two elements with equal text must still be two objects, or editing one would change the other.
  EXPECT_NE(direct[0], direct[1]);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(direct[i]->toString(), viaValues[i]->toString());

  EXPECT_EQ(WireJson<std::optional<std::vector<std::int64_t>>>::decode(Json(nullptr)), std::nullopt);
  // The inner empty list has to stay as an element of its own and not be dropped.
  EXPECT_EQ(WireJson<std::vector<std::vector<std::int64_t>>>::decode(Json::parse("[[1,2],[]]")),
            (std::vector<std::vector<std::int64_t>>{{1, 2}, {}}));

  // Turns a decode into the text of its type failure, or into a marker if it succeeds. Another
  // kind of exception is not caught here and fails the test.
  auto message = [](auto decode) -> std::string {
    try {
      decode();
    } catch (const TypeError& e) {
      return e.what();
    }
    return "no failure";
  };
  // An object instead of a list, no value at all, a list element of another known class, and a
  // list element that is no object.
  for (const char* text : {R"({"a":1})", "null", R"([{"__className__":"TavrixFolder","customerId":1}])", "[3]"}) {
    SCOPED_TRACE(text);
    const Json json = Json::parse(text);
    // The expected text comes from the dynamic decoder itself, so its wording can change without
    // touching this test as long as both decoders change together.
    const std::string expected = message([&] { Wire<Files>::decode(fromWire(json)); });
    // Without this check two decoders that both wrongly accept the text would count as agreeing.
    EXPECT_NE(expected, "no failure");
    EXPECT_EQ(message([&] { WireJson<Files>::decode(json); }), expected);
  }
}

TEST(ServiceProtocol, ClassNameCheckFallsBackOnlyForUnknownNames) {
  std::string unknown = kFileJson;
  // Replaces the 10 characters of the class name. A name the registry doesn't know is ignored and
  // the requested type decides, so the record still decodes with id 3.
  unknown.replace(unknown.find("TavrixFile"), 10, "TavrixFileOfTomorrow");
  EXPECT_EQ(Wire<std::shared_ptr<TavrixFile>>::decode(jsonDecode(unknown))->id, 3);
  // A known class other than the requested one is a type failure.
  std::string folder = kFileJson;
  folder.replace(folder.find("TavrixFile"), 10, "TavrixFolder");
  EXPECT_THROW(Wire<std::shared_ptr<TavrixFile>>::decode(jsonDecode(folder)), TypeError);
  // A wrong "__className__" kind is a type failure.
  EXPECT_THROW(ServiceProtocol::getClassNameFromObjectJson(jsonDecode(R"({"__className__":5})")), TypeError);
}

TEST(ServiceProtocol, BaseKindsDecodeByTheirRules) {
  EXPECT_EQ(Wire<std::int64_t>::decode(Value(5)), 5);
  EXPECT_DOUBLE_EQ(Wire<double>::decode(Value(5)), 5.0);
  EXPECT_TRUE(Wire<bool>::decode(Value(1)));
  EXPECT_FALSE(Wire<bool>::decode(Value(0)));
  // A flag may come as 1 or 0. Any other number is refused, and with a different exception than
  // the text decoder throws for a number.
  EXPECT_THROW(Wire<bool>::decode(Value(2)), TypeNotFoundError);
  EXPECT_THROW(Wire<std::string>::decode(Value(2)), TypeError);
  EXPECT_EQ(Wire<std::optional<std::string>>::decode(Value()), std::nullopt);
  // A whole number given for a date is read as milliseconds since the epoch.
  EXPECT_EQ(Wire<DateTime>::decode(Value(0)).millisecondsSinceEpoch(), 0);
  auto map = Wire<std::map<std::string, std::string>>::decode(jsonDecode(R"({"a":"1","b":"2"})"));
  EXPECT_EQ(map.at("b"), "2");
  auto rows = Wire<std::vector<std::vector<std::string>>>::decode(jsonDecode(R"([["a"],["b","c"]])"));
  EXPECT_EQ(rows[1][1], "c");
  // Without a requested type the value itself must tell its class: a bare 3 can't, an object with
  // "__className__" can.
  EXPECT_THROW(Wire<AnyValue>::decode(Value(3)), TypeNotFoundError);
  EXPECT_TRUE(Wire<AnyValue>::decode(jsonDecode(kFileJson)).isModel());
}

TEST(ServiceProtocol, ValuesBeyondTheirRangeAreFormatFailures) {
  using Json = nlohmann::ordered_json;
  using Durations = std::vector<Duration>;
  // The greatest whole millisecond count whose product with 1000 still fits a signed 64-bit
  // number: 9223372036854775000 is below 9223372036854775807, while one millisecond more gives
  // 9223372036854776000 and exceeds it.
  EXPECT_EQ(Wire<Durations>::decode(fromWire(Json::parse("[9223372036854775]")))[0].inMilliseconds(),
            9'223'372'036'854'775);
  EXPECT_EQ(Wire<Durations>::decode(fromWire(Json::parse("[-9223372036854775]")))[0].inMilliseconds(),
            -9'223'372'036'854'775);
  // 77001391179359971 times 1000 wraps around 64 bits to 3214414884521764536, which is positive
  // and looks valid. Checking the sign after multiplying would miss it, so the range must be
  // checked without relying on the product.
  for (const char* text : {"[9223372036854776]", "[77001391179359971]", "[-77001391179359971]"}) {
    EXPECT_THROW(Wire<Durations>::decode(fromWire(Json::parse(text))), FormatException) << text;
  }
  // Dates as texts and as milliseconds since the epoch, alone and in a record.
  EXPECT_EQ(Wire<DateTime>::decode(Value(8'640'000'000'000'000)),
            DateTime::fromMillisecondsSinceEpoch(8'640'000'000'000'000, true));
  // The limit of 8640000000000000 ms is 100 million days either side of the epoch. It is accepted
  // itself, and one more is not. INT64_MIN is included because its magnitude has no signed 64-bit
  // counterpart.
  for (const Value& date : {Value(8'640'000'000'000'001), Value(-8'640'000'000'000'001), Value(INT64_MIN),
                            Value("999999-01-01T00:00:00Z")}) {
    EXPECT_THROW(Wire<DateTime>::decode(date), FormatException) << date.toString();
    // In a record the date that does not read keeps its default; the rest
    // of the record is read.
    std::string file = kFileJson;
    // The quotes are replaced along with the date, so that jsonEncode can put either a bare number
    // or a quoted text in their place.
    file.replace(file.find("\"2024-01-02T03:04:05.000Z\""), 26, jsonEncode(date));
    const auto read = Wire<std::shared_ptr<TavrixFile>>::decode(jsonDecode(file));
    ASSERT_NE(read, nullptr) << file;
    // The default is taken from a blank record rather than written out here. blank() returns the
    // general model type, hence the cast.
    EXPECT_EQ(read->createdAt, std::dynamic_pointer_cast<TavrixFile>(TavrixFile::desc().blank())->createdAt) << file;
    EXPECT_EQ(read->name, "a.pdf");
  }
}

TEST(ServiceProtocol, StreamElementsAreDecodedByTheirEnvelopesClassNameAndTakenAsTheElementType) {
  using Json = nlohmann::ordered_json;
  const std::string file = R"({"id":3,"customerId":1,"parentId":2,"name":"a.pdf","active":true,"version":1,
                               "createdAt":"2024-01-02T03:04:05.000Z"})";
  // The data is pasted in as raw JSON, so a text value has to bring its own quotes, as in
  // R"("x")".
  auto envelope = [](const std::string& className, const std::string& data) {
    return Json::parse(R"({"className":")" + className + R"(","data":)" + data + "}");
  };
  // The data need not name its class: the envelope does.
  EXPECT_EQ(decodeStreamElement<std::shared_ptr<TavrixFile>>(envelope("TavrixFile", file))->name, "a.pdf");
  EXPECT_EQ(decodeStreamElement<Nullable<TavrixFile>>(envelope("TavrixFile", file))->id, 3);
  // The class name "null" stands for no value, which the nullable element type takes as a null
  // pointer. The plain type refuses the same envelope below.
  EXPECT_EQ(decodeStreamElement<Nullable<TavrixFile>>(envelope("null", "null")), nullptr);
  // With the general model pointer as element type any model class will do, and the envelope alone
  // picks it.
  auto model = decodeStreamElement<ModelPtr>(envelope("TavrixFile", file));
  EXPECT_EQ(model->className(), "TavrixFile");
  EXPECT_EQ(decodeStreamElement<std::int64_t>(envelope("int", "5")), 5);
  // An envelope may name int where a double is wanted, and the value is widened. The reverse of
  // this leniency is limited: a text "5" is not read as a number further down.
  EXPECT_DOUBLE_EQ(decodeStreamElement<double>(envelope("int", "5")), 5.0);
  EXPECT_EQ(decodeStreamElement<DateTime>(envelope("DateTime", R"("2024-01-02T03:04:05.000Z")")),
            DateTime::utc(2024, 1, 2, 3, 4, 5));

  // A kind of "type" expects TypeError: the envelope was understood but its value does not suit
  // the element type. "format" expects FormatException: the envelope is absent or names an unknown
  // class.
  struct Failure {
    Json envelope;
    const char* kind;
  } failures[] = {
      {envelope("TavrixFolder", file), "type"},  // another class than the element type
      {envelope("String", R"("x")"), "type"},
      {envelope("null", "null"), "type"},      // the plain element type needs a value
      {envelope("Nobody", file), "format"},    // nobody knows the class
      {Json::parse(file), "format"},           // no envelope
      {Json(), "format"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.envelope.dump());
    if (std::string_view(f.kind) == "type") {
      EXPECT_THROW(decodeStreamElement<std::shared_ptr<TavrixFile>>(f.envelope), TypeError);
    } else {
      EXPECT_THROW(decodeStreamElement<std::shared_ptr<TavrixFile>>(f.envelope), FormatException);
    }
  }
  // An int is a value the envelope can carry but no model, so the general model type refuses it.
  EXPECT_THROW(decodeStreamElement<ModelPtr>(envelope("int", "5")), TypeError);
  EXPECT_THROW(decodeStreamElement<std::int64_t>(envelope("String", R"("5")")), TypeError);
}

TEST(ServiceProtocol, ByteDataNeedsItsFrame) {
  ByteData bytes = Wire<ByteData>::decode(Value("decode('AQID', 'base64')"));
  ASSERT_EQ(bytes.size(), 3u);
  EXPECT_EQ((*bytes.bytes)[2], 3);
  EXPECT_EQ(encodeByteDataText(bytes), "decode('AQID', 'base64')");
  // An empty payload inside the complete frame is valid and gives zero bytes, not a failure.
  EXPECT_EQ(Wire<ByteData>::decode(Value("decode('', 'base64')")).size(), 0u);
  // The fourth text has 8 characters before the payload and 12 after it, just like the real frame,
  // so cutting by position without comparing the frame would accept it. The last two have a
  // correct frame but a character outside the base64 alphabet and a payload whose length is no
  // multiple of four.
  for (const char* bad : {"AQID", "decode('AQID')", "decode(\"AQID\", 'base64')", "xxxxxxxxAQIDxxxxxxxxxxxx",
                          "decode('AQ*D', 'base64')", "decode('AQI', 'base64')"}) {
    EXPECT_THROW(Wire<ByteData>::decode(Value(bad)), FormatException) << bad;
  }
}

TEST(ServiceProtocol, DeserializeByClassName) {
  auto byName = [](const char* text) { return ServiceProtocol::deserializeByClassName(jsonDecode(text)); };
  // The class name decides: with "null" the data is ignored, even though it holds 5.
  EXPECT_TRUE(byName(R"({"className":"null","data":5})").isNull());
  EXPECT_EQ(byName(R"({"className":"int","data":5})").asInt(), 5);
  EXPECT_DOUBLE_EQ(byName(R"({"className":"double","data":5})").asDouble(), 5.0);
  EXPECT_EQ(byName(R"({"className":"String","data":"x"})").asString(), "x");
  // An enumeration value comes back as its whole number. It is still checked against the
  // enumeration, so 2 fails with ArgumentError.
  EXPECT_EQ(byName(R"({"className":"TavrixFileStorageEnum","data":1})").asInt(), 1);
  EXPECT_THROW(byName(R"({"className":"TavrixFileStorageEnum","data":2})"), ArgumentError);
  EXPECT_EQ(byName(R"({"className":"BiggerInt","data":{"value":7}})").asBiggerInt().value, 7);
  EXPECT_TRUE(byName(R"({"className":"JsonBlob","data":{"a":1}})").isJsonBlob());
  EXPECT_THROW(byName(R"({"className":"SomethingElse","data":{}})"), FormatException);
  // A class name that is no text is reported like an unknown one, as a format failure and not a
  // type failure.
  EXPECT_THROW(byName(R"({"className":3,"data":{}})"), FormatException);
  EXPECT_THROW(byName(R"({"className":"ByteData","data":"AQID"})"), FormatException);
}

TEST(ServiceProtocol, ModulesAreReachedByTheirPrefix) {
  std::string seen;
  ServiceProtocol::registerModule(
      {"pkg_test_module.",
       [&seen](const Value& envelope) {
         // The module receives the envelope with its prefix already cut off:
         // "pkg_test_module.Thing" arrives as "Thing".
         seen = envelope.asMap()->get("className").asString();
         return Value("decoded by the module");
       },
       [](const Value& v) -> std::optional<std::string> {
         // The second function names a value of the module without the prefix, and answers nothing
         // for values that are not its own.
         if (v.isString() && v.asString() == "module value") return "Thing";
         return std::nullopt;
       }});
  EXPECT_EQ(ServiceProtocol::deserializeByClassName(jsonDecode(R"({"className":"pkg_test_module.Thing","data":{}})"))
                .asString(),
            "decoded by the module");
  EXPECT_EQ(seen, "Thing");
  // Reading the name out of an object keeps the module's prefix.
  EXPECT_EQ(ServiceProtocol::getClassNameFromObjectJson(jsonDecode(R"({"__className__":"pkg_test_module.Thing"})")),
            "pkg_test_module.Thing");
}

TEST(ServiceProtocol, ClassNamesOfObjects) {
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(Value()), "null");
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(Value(3)), "int");
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(Value(3.5)), "double");
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(Value("x")), "String");
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(Value(true)), "bool");
  auto file = Wire<std::shared_ptr<TavrixFile>>::decode(jsonDecode(kFileJson));
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(Value(file)), "TavrixFile");
  auto exception = TavrixException::create({.errorType = TavrixExceptionEnum::unknown});
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(Value(exception)), "TavrixException");
  // The prefix "pod_tavrix." is dropped from the name, so a class is reported alike with or
  // without it.
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(jsonDecode(R"({"__className__":"pod_tavrix.TavrixFile"})")),
            "TavrixFile");
  // An object that names no class gives no answer at all, which differs from the name "null" given
  // for a null value.
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(jsonDecode(R"({"a":1})")), std::nullopt);
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(Value(JsonBlob::create())), "JsonBlob");
}

// The authentication module's classes decode through the registry by their prefixed names.
TEST(ServiceProtocol, ARecordWithItsClassNameReadsBackAsTheSameRecord) {
  auto file = Wire<std::shared_ptr<TavrixFile>>::decode(jsonDecode(kFileJson));
  // The text is an envelope with the class name beside the data, which is why it can be parsed on
  // its own below and also be handed to the typed decode.
  const std::string text = ServiceProtocol::serializeWithClassName(Value(file));
  auto envelope = jsonDecode(text);
  EXPECT_EQ(envelope.asMap()->get("className").asString(), "TavrixFile");
  auto back = IDatabaseObject::decode<TavrixFile>(text);
  EXPECT_EQ(back->toString(), file->toString());
  // An object without a class name can't be put in an envelope, since the reader would have
  // nothing to choose a decoder by.
  EXPECT_THROW(ServiceProtocol::serializeWithClassName(jsonDecode(R"({"a":1})")), FormatException);
}

TEST(ServiceProtocol, DecodesAuthenticationModuleClasses) {
  // The name goes into the envelope as it is given, and the data is parsed from its own text, so a
  // case can combine a class name with data that doesn't suit it.
  auto byName = [](std::string_view name, const char* data) {
    return ServiceProtocol::deserializeByClassName(
        Value::map({{"className", std::string(name)}, {"data", jsonDecode(data)}}));
  };
  const char* user = R"({"__className__":"auth.UserInfo","id":7,"userName":"ann","email":"ann@example.org",
                         "created":"2024-01-02T03:04:05.000Z","scopeNames":["admin"],"blocked":false})";
  Value decoded = byName("auth.UserInfo", user);
  ASSERT_TRUE(decoded.isModel());
  // The raw pointer stays usable because decoded holds on to the model. The cast shows that the
  // module's own class was made and not just some model.
  auto* info = dynamic_cast<const AuthUserInfoModel*>(decoded.asModel().get());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->info().id, 7);
  EXPECT_EQ(info->info().userName, "ann");
  EXPECT_EQ(info->info().scopeNames, (std::vector<std::string>{"admin"}));
  // Names of this module keep their prefix, both when asked of the object and in the JSON it
  // writes, so that what is written can be decoded again.
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(decoded), "auth.UserInfo");
  EXPECT_EQ(decoded.asModel()->toJson()->get("__className__").asString(), "auth.UserInfo");

  // A value with no requested type that names the class is decoded as it.
  Value any = ServiceProtocol::deserializeAny(jsonDecode(user));
  ASSERT_TRUE(any.isModel());
  EXPECT_NE(dynamic_cast<const AuthUserInfoModel*>(any.asModel().get()), nullptr);

  Value response = byName("auth.AuthenticationResponse",
                          R"({"__className__":"auth.AuthenticationResponse","success":false,
                              "failReason":"invalidCredentials"})");
  ASSERT_TRUE(response.isModel());
  auto* answer = dynamic_cast<const AuthResponseModel*>(response.asModel().get());
  ASSERT_NE(answer, nullptr);
  EXPECT_FALSE(answer->response().success);
  EXPECT_EQ(answer->response().failReason, "invalidCredentials");
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(response), "auth.AuthenticationResponse");

  // Null data gives a null value, not a model with blank fields.
  EXPECT_TRUE(byName("auth.UserInfo", "null").isNull());
  // The prefix is known but the class behind it is not, which counts as a format failure. Data of
  // the wrong shape for a known class, in a field or as a whole, is a type failure.
  EXPECT_THROW(byName("auth.Nope", "{}"), FormatException);
  EXPECT_THROW(byName("auth.UserInfo", R"({"userName":5})"), TypeError);
  EXPECT_THROW(byName("auth.UserInfo", "[1]"), TypeError);
}

}  // namespace
}  // namespace tavrix
