// Reading and writing the back-office module's messages: the field rules, the
// class-name rules of the module's protocol and the catalogue of its types.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "core/values/errors.h"
#include "protocol/backoffice/messages/employees_get_employee_info_response.h"
#include "protocol/backoffice/messages/employees_get_operations_list_response.h"
#include "protocol/backoffice/messages/employees_handle_worksheets_get_response.h"
#include "protocol/backoffice/messages/employees_handle_worksheets_payload.h"
#include "protocol/backoffice/messages/html_create_user_session_payload.h"
#include "protocol/backoffice/messages/html_get_user_stylesheets_response.h"
#include "protocol/backoffice/messages/internet_create_user_session_response.h"
#include "protocol/backoffice/messages/internet_handle_buffer_line_payload.h"
#include "protocol/backoffice/messages/jobs_get_projects_response_sub_project_subjobs.h"
#include "protocol/backoffice/messages/relations_get_relation_info_response.h"
#include "protocol/backoffice/messages/relations_get_relation_info_response_relation_contact.h"
#include "protocol/backoffice/messages/system_get_checklist_response.h"
#include "protocol/backoffice/trevano_protocol.h"
#include "protocol/client/service_protocol.h"
#include "protocol/client/wire_json.h"

namespace tavrix::trevano {
namespace {

using Json = nlohmann::ordered_json;

Value parse(const std::string& text) { return fromWire(Json::parse(text)); }
std::string dump(const Value& v) { return toWire(v).dump(); }
const Protocol& protocol() { return Protocol::instance(); }

// ---- Field rules ----

// One field of a message given one JSON value: it reads to `expected` (the
// field written back as JSON text), or the whole read fails.
struct FieldCase {
  const char* what;
  const char* message;  // bare class name
  const char* base;     // the other fields, as JSON members (may be empty)
  const char* key;
  const char* given;    // JSON text; nullptr leaves the key out
  const char* expected; // JSON text of the field as written; "absent"; nullptr: the read fails
};

const char* kStyleBase =
    R"("name":"Menu","fontname":"Arial","fontweight":"bold","fontstyle":"normal","fontdecoration":"none",)"
    R"("fontalign":"left","backcolor":"#000000","fontcolor":"#FFFFFF","linkcolor":"#00F","altcolor":"#EEE","height":20)";

const FieldCase kFieldCases[] = {
    {"integer as written", "HtmlGetUserStylesheetsResponseStyle", kStyleBase, "fontsize", "12", "12"},
    {"integer with a fraction", "HtmlGetUserStylesheetsResponseStyle", kStyleBase, "fontsize", "12.0", nullptr},
    {"integer with an exponent", "HtmlGetUserStylesheetsResponseStyle", kStyleBase, "fontsize", "1e3", nullptr},
    {"integer given a text", "HtmlGetUserStylesheetsResponseStyle", kStyleBase, "fontsize", R"("12")", nullptr},
    {"real number for an integer", "HtmlGetUserStylesheetsResponseStyle", kStyleBase, "fontsize", "12.5", nullptr},
    {"required integer missing", "HtmlGetUserStylesheetsResponseStyle", kStyleBase, "fontsize", nullptr, nullptr},
    {"required integer null", "HtmlGetUserStylesheetsResponseStyle", kStyleBase, "fontsize", "null", nullptr},
    {"double given an integer", "EmployeesHandleWorksheetsPayload", "", "timeProduction", "12", "12.0"},
    {"double given a real", "EmployeesHandleWorksheetsPayload", "", "timeProduction", "2.25", "2.25"},
    {"flag 1", "EmployeesGetEmployeeInfoResponse", "", "calendarActive", "1", "true"},
    {"flag 0", "EmployeesGetEmployeeInfoResponse", "", "calendarActive", "0", "false"},
    {"flag true", "EmployeesGetEmployeeInfoResponse", "", "calendarActive", "true", "true"},
    {"flag 2", "EmployeesGetEmployeeInfoResponse", "", "calendarActive", "2", nullptr},
    {"flag given a text", "EmployeesGetEmployeeInfoResponse", "", "calendarActive", R"("true")", nullptr},
    {"optional flag null", "EmployeesGetEmployeeInfoResponse", "", "calendarActive", "null", "absent"},
    {"date-time 0", "EmployeesHandleWorksheetsPayload", "", "date", "0", R"("1970-01-01T00:00:00.000Z")"},
    {"date-time one day", "EmployeesHandleWorksheetsPayload", "", "date", "86400000", R"("1970-01-02T00:00:00.000Z")"},
    {"date-time text", "EmployeesHandleWorksheetsPayload", "", "date", R"("2024-03-01T10:00:00.000Z")",
     R"("2024-03-01T10:00:00.000Z")"},
    {"date-time unreadable text", "EmployeesHandleWorksheetsPayload", "", "date", R"("yesterday")", nullptr},
    {"date-time real", "EmployeesHandleWorksheetsPayload", "", "date", "1.5", nullptr},
    {"defaulted text missing", "InternetCreateUserSessionResponse", "", "url", nullptr, R"("")"},
    {"defaulted text null", "InternetCreateUserSessionResponse", "", "url", "null", R"("")"},
    {"defaulted text given a number", "InternetCreateUserSessionResponse", "", "url", "5", nullptr},
    {"defaulted flag null", "SystemGetChecklistResponse", "", "active", "null", "false"},
    {"defaulted flag 1", "SystemGetChecklistResponse", "", "active", "1", "true"},
    {"defaulted flag 2", "SystemGetChecklistResponse", "", "active", "2", nullptr},
    {"defaulted integer missing", "SystemGetChecklistResponse", "", "checklist", nullptr, "0"},
    {"required list empty", "EmployeesGetOperationsListResponse", "", "operations", "[]", "[]"},
    {"required list null", "EmployeesGetOperationsListResponse", "", "operations", "null", nullptr},
    {"required list missing", "EmployeesGetOperationsListResponse", "", "operations", nullptr, nullptr},
    {"list given an object", "EmployeesGetOperationsListResponse", "", "operations", "{}", nullptr},
    {"list with a null element", "EmployeesGetOperationsListResponse", "", "operations", "[null]", nullptr},
    {"optional list null", "EmployeesGetEmployeeInfoResponse", "", "operations", "null", "absent"},
    {"optional list empty", "EmployeesGetEmployeeInfoResponse", "", "operations", "[]", "[]"},
    {"text given a number", "EmployeesGetEmployeeInfoResponse", "", "name", "5", nullptr},
    {"key differing in case", "EmployeesGetEmployeeInfoResponse", R"("Name":"x")", "name", nullptr, "absent"},
    {"list of texts", "SystemGetDefaultsResponseFiles", R"("extensions":[],"filesize":1,"filecount":2)",
     "mimetypes", R"(["a","b"])", R"(["a","b"])"},
    {"list of texts with a null", "SystemGetDefaultsResponseFiles", R"("extensions":[],"filesize":1,"filecount":2)",
     "mimetypes", R"(["a",null])", nullptr},
};

class FieldRules : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldRules, ReadAsTheFieldKindSays) {
  const FieldCase& c = GetParam();
  std::string body = c.base;
  if (c.given) body += std::string(body.empty() ? "" : ",") + "\"" + c.key + "\":" + c.given;
  Value json = parse("{" + body + "}");
  const ModelDesc* desc = Protocol::findMessage(c.message);
  ASSERT_NE(desc, nullptr) << c.message;
  auto read = [&] { return protocol().deserializeModel(*desc, json); };
  if (!c.expected) {
    EXPECT_ANY_THROW(read()) << c.what;
    return;
  }
  std::shared_ptr<DescribedModel> model;
  ASSERT_NO_THROW(model = read()) << c.what;
  auto written = model->toJson();
  const Value* field = written->find(c.key);
  if (std::string_view(c.expected) == "absent") {
    EXPECT_EQ(field, nullptr) << c.what;
  } else {
    ASSERT_NE(field, nullptr) << c.what;
    EXPECT_EQ(dump(*field), c.expected) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Messages, FieldRules, ::testing::ValuesIn(kFieldCases));

TEST(MessageReading, StylesheetResponseFailsWholeOnOneBadStyleRow) {
  std::string style = std::string("{") + kStyleBase + ",\"fontsize\":";
  auto response = [&](const std::string& fontsize) {
    return parse(R"({"styles":[)" + style + fontsize + "}]}");
  };
  EXPECT_THROW(protocol().deserialize<std::shared_ptr<HtmlGetUserStylesheetsResponse>>(response("12.5")), TypeError);
  auto ok = protocol().deserialize<std::shared_ptr<HtmlGetUserStylesheetsResponse>>(response("12"));
  ASSERT_TRUE(ok->styles);
  ASSERT_EQ(ok->styles->size(), 1u);
  EXPECT_EQ((*ok->styles)[0]->fontsize, 12);
  EXPECT_EQ((*ok->styles)[0]->name, "Menu");

  // A logo without its sizes fails the response; a null logo is absent.
  EXPECT_ANY_THROW(protocol().deserialize<std::shared_ptr<HtmlGetUserStylesheetsResponse>>(
      parse(R"({"logo":{"url":"/l.png"}})")));
  auto noLogo = protocol().deserialize<std::shared_ptr<HtmlGetUserStylesheetsResponse>>(parse(R"({"logo":null})"));
  EXPECT_EQ(noLogo->logo, nullptr);
}

TEST(MessageReading, EmptyStylesheetWritesItsClassNameAlone) {
  auto empty = protocol().deserialize<std::shared_ptr<HtmlGetUserStylesheetsResponse>>(parse("{}"));
  EXPECT_FALSE(empty->errortext);
  EXPECT_FALSE(empty->styles);
  EXPECT_EQ(empty->general, nullptr);
  EXPECT_EQ(empty->toString(), R"({"__className__":"pkg_trevano_module.HtmlGetUserStylesheetsResponse"})");

  auto noStyles = protocol().deserialize<std::shared_ptr<HtmlGetUserStylesheetsResponse>>(
      parse(R"({"styles":[],"errornumber":3})"));
  EXPECT_EQ(noStyles->toString(),
            R"({"__className__":"pkg_trevano_module.HtmlGetUserStylesheetsResponse","errornumber":3,"styles":[]})");
}

TEST(MessageReading, WorksheetPresenceDiffersBetweenReplyAndPayload) {
  auto payload = EmployeesHandleWorksheetsPayload::fromJson(parse("{}"));
  EXPECT_FALSE(payload->id);
  EXPECT_FALSE(payload->date);
  EXPECT_EQ(payload->toString(), R"({"__className__":"pkg_trevano_module.EmployeesHandleWorksheetsPayload"})");

  // A full reply from the payload's keys, with the reply's required ones.
  auto reply = [](const char* drop) {
    auto json = Json::object();
    const ModelDesc& d = EmployeesHandleWorksheetsGetResponse::desc();
    for (const FieldDesc& f : d.fieldSpan()) {
      if (std::string_view(f.name) == drop || f.nullable) continue;
      switch (f.kind) {
        case FieldKind::Text: json[f.name] = "t"; break;
        case FieldKind::Real: json[f.name] = 1.5; break;
        case FieldKind::Flag: json[f.name] = true; break;
        default: json[f.name] = 1; break;
      }
    }
    return fromWire(json);
  };
  auto read = EmployeesHandleWorksheetsGetResponse::fromJson(reply(""));
  EXPECT_FALSE(read->materialType1);
  EXPECT_EQ(read->materialType3, "t");
  EXPECT_THROW(EmployeesHandleWorksheetsGetResponse::fromJson(reply("materialType3")), TypeError);
}

TEST(MessageReading, PayloadDefaultsFillEveryTextButDescription) {
  auto payload = InternetHandleBufferLinePayload::fromJson(parse(
      R"({"id":1,"type":2,"checklist":3,"run01":1,"run02":2,"run03":3,"description":"d","standardQuotation":4,)"
      R"("relationNumber":5,"price":9,"deliveryDate":0,"files":0,"productNumber":6,"holdPrice":1,"webJobNr":7,)"
      R"("parameter2":8,"parameter1":9,"invoiceNumber":10,"delivery":{}})"));
  EXPECT_EQ(payload->text01, "");
  EXPECT_EQ(payload->processed, "");
  EXPECT_EQ(payload->price, 9.0);
  EXPECT_TRUE(payload->holdPrice);
  EXPECT_EQ(payload->delivery->company, "");
  EXPECT_EQ(payload->autofill, nullptr);
  EXPECT_EQ(payload->joblink, nullptr);
  EXPECT_THROW(InternetHandleBufferLinePayload::fromJson(parse(R"({"id":1})")), TypeError);
}

// ---- Class names ----

TEST(ModuleClassNames, FromObjectJsonStripsThePrefixOnly) {
  EXPECT_EQ(Protocol::getClassNameFromObjectJson(
                parse(R"({"__className__":"pkg_trevano_module.HtmlGetUserStylesheetsResponse"})")),
            "HtmlGetUserStylesheetsResponse");
  EXPECT_EQ(Protocol::getClassNameFromObjectJson(parse(R"({"__className__":"HtmlGetUserStylesheetsResponse"})")),
            "HtmlGetUserStylesheetsResponse");
  EXPECT_EQ(Protocol::getClassNameFromObjectJson(parse(R"({"__className__":null})")), std::nullopt);
  EXPECT_EQ(Protocol::getClassNameFromObjectJson(parse(R"([1])")), std::nullopt);
  EXPECT_EQ(Protocol::getClassNameFromObjectJson(parse(R"("text")")), std::nullopt);
  EXPECT_THROW(Protocol::getClassNameFromObjectJson(parse(R"({"__className__":5})")), TypeError);
  EXPECT_THROW(protocol().deserialize<std::shared_ptr<HtmlGetUserStylesheetsResponse>>(parse(R"({"__className__":5})")),
               TypeError);
  // A nested record whose class name is not a text fails the whole message.
  EXPECT_THROW(protocol().deserialize<std::shared_ptr<HtmlGetUserStylesheetsResponse>>(
                   parse(R"({"styles":[],"logo":{"__className__":7,"url":"/l","width":1,"height":2}})")),
               TypeError);
}

TEST(ModuleClassNames, ForTypesAndObjects) {
  EXPECT_EQ(Protocol::getClassNameForType<HtmlGetUserStylesheetsResponse>(), "HtmlGetUserStylesheetsResponse");
  EXPECT_EQ(Protocol::getClassNameForType<RelationsGetRelationInfoQuery>(), "RelationsGetRelationInfoQuery");
  EXPECT_EQ(Protocol::getClassNameForType<std::string>(), std::nullopt);

  auto payload = HtmlCreateUserSessionPayload::create({.username = "u", .password = ""});
  EXPECT_EQ(protocol().getClassNameForObject(Value(payload)), "HtmlCreateUserSessionPayload");
  EXPECT_EQ(protocol().getClassNameForObject(Value(payload->toJson())), "HtmlCreateUserSessionPayload");
  EXPECT_EQ(protocol().getClassNameForObject(parse(R"({"a":1})")), std::nullopt);
  EXPECT_EQ(protocol().getClassNameForObject(Value(std::int64_t{3})), "int");
  EXPECT_EQ(protocol().getClassNameForObject(Value()), "null");
  // The service names the module's records with the prefix.
  EXPECT_EQ(ServiceProtocol::getClassNameForObject(Value(payload)), "pkg_trevano_module.HtmlCreateUserSessionPayload");
  // A session payload is written with both keys, the empty text included.
  EXPECT_EQ(payload->toString(),
            R"({"__className__":"pkg_trevano_module.HtmlCreateUserSessionPayload","username":"u","password":""})");
}

TEST(ModuleClassNames, DispatchByTheNamedClass) {
  const char* logo = R"({"__className__":"pkg_trevano_module.HtmlGetUserStylesheetsResponseLogo",)"
                     R"("url":"/l.png","width":1,"height":2})";
  EXPECT_THROW(protocol().deserialize<std::shared_ptr<HtmlGetUserStylesheetsResponseBackground>>(parse(logo)),
               TypeError);
  // Without the prefix the name still names the module class.
  std::string bare = std::string(logo);
  bare.erase(bare.find("pkg_trevano_module."), std::string_view("pkg_trevano_module.").size());
  EXPECT_THROW(protocol().deserialize<std::shared_ptr<HtmlGetUserStylesheetsResponseBackground>>(parse(bare)),
               TypeError);
  Value any = protocol().deserialize<Value>(parse(logo));
  ASSERT_TRUE(any.isModel());
  EXPECT_NE(std::dynamic_pointer_cast<HtmlGetUserStylesheetsResponseLogo>(any.asModel()), nullptr);

  // The optional form has no class name: the object goes through the dispatch and gives the same record.
  auto viaOptional = protocol().deserialize<Optional<HtmlGetUserStylesheetsResponseLogo>>(parse(logo));
  ASSERT_NE(viaOptional, nullptr);
  EXPECT_EQ(viaOptional->url, "/l.png");
  EXPECT_EQ(protocol().deserialize<Optional<HtmlGetUserStylesheetsResponseLogo>>(parse("null")), nullptr);
  EXPECT_THROW(protocol().deserialize<std::shared_ptr<HtmlGetUserStylesheetsResponseLogo>>(parse("null")), TypeError);

  // A name nobody knows: the object is read as the expected type.
  auto unknown = protocol().deserialize<std::shared_ptr<HtmlGetUserStylesheetsResponseLogo>>(
      parse(R"({"__className__":"pkg_trevano_module.NoSuchThing","url":"/x","width":3,"height":4})"));
  EXPECT_EQ(unknown->width, 3);

  // Through the service's protocol, by wire name.
  Value viaService = ServiceProtocol::deserializeByClassName(
      Value::map({{"className", "pkg_trevano_module.HtmlGetUserStylesheetsResponseLogo"}, {"data", parse(logo)}}));
  ASSERT_TRUE(viaService.isModel());
  EXPECT_NE(std::dynamic_pointer_cast<HtmlGetUserStylesheetsResponseLogo>(viaService.asModel()), nullptr);
}

TEST(ModuleClassNames, ListsMapsAndBaseNames) {
  using Styles = std::vector<std::shared_ptr<HtmlGetUserStylesheetsResponseStyle>>;
  EXPECT_TRUE(protocol().deserialize<Styles>(parse("[]")).empty());
  EXPECT_FALSE(protocol().deserialize<Optional<Styles>>(parse("null")));
  EXPECT_THROW(protocol().deserialize<Styles>(parse("null")), TypeError);
  EXPECT_EQ(protocol().deserialize<std::vector<std::int64_t>>(parse("[1,2,255]")),
            (std::vector<std::int64_t>{1, 2, 255}));
  EXPECT_THROW(protocol().deserialize<std::vector<std::int64_t>>(parse("[1,null]")), TypeError);

  // Elements name their own classes; the first one of another class fails.
  std::string style = std::string(R"({"__className__":"pkg_trevano_module.HtmlGetUserStylesheetsResponseStyle",)") +
                      kStyleBase + R"(,"fontsize":9})";
  const char* logo = R"({"__className__":"HtmlGetUserStylesheetsResponseLogo","url":"/l","width":1,"height":2})";
  EXPECT_EQ(protocol().deserialize<Styles>(parse("[" + style + "]")).size(), 1u);
  EXPECT_THROW(protocol().deserialize<Styles>(parse("[" + style + "," + logo + "]")), TypeError);

  Value map = protocol().deserialize<StringMap>(parse(std::string(R"({"a":)") + logo + "}"));
  ASSERT_TRUE(map.isMap());
  EXPECT_NE(std::dynamic_pointer_cast<HtmlGetUserStylesheetsResponseLogo>(map.asMap()->get("a").asModel()), nullptr);

  EXPECT_TRUE(protocol().deserializeByClassName(parse(R"({"className":"null","data":5})")).isNull());
  EXPECT_EQ(protocol().deserializeByClassName(parse(R"({"className":"int","data":5})")).asInt(), 5);
  EXPECT_THROW(protocol().deserializeByClassName(parse(R"({"className":"Nobody","data":5})")), FormatException);
  EXPECT_THROW(protocol().deserializeByClassName(parse(R"({"className":3,"data":5})")), FormatException);
}

TEST(ModuleClassNames, RelationInfoQueryReadsByNameAndFallsBackToBrief) {
  struct Case {
    const char* text;
    RelationsGetRelationInfoQuery expected;
  } cases[] = {{"partnership", RelationsGetRelationInfoQuery::partnership},
               {"letter", RelationsGetRelationInfoQuery::letter},
               {"Partnership", RelationsGetRelationInfoQuery::brief},
               {"", RelationsGetRelationInfoQuery::brief},
               {"other", RelationsGetRelationInfoQuery::brief}};
  for (const auto& c : cases) {
    EXPECT_EQ(protocol().deserialize<RelationsGetRelationInfoQuery>(Value(std::string(c.text))), c.expected) << c.text;
  }
  EXPECT_THROW(protocol().deserialize<RelationsGetRelationInfoQuery>(Value(std::int64_t{1})), TypeError);
  // Written as the member's name.
  EXPECT_EQ(toJson(RelationsGetRelationInfoQuery::partnership), "partnership");
}

TEST(MessageWriting, SubJobsWireTextCarriesTheModulePrefix) {
  auto subjobs = JobsGetProjectsResponseSubProjectSubjobs::create({.id = 7, .jobNumber = 1234});
  EXPECT_EQ(subjobs->toString(),
            R"({"__className__":"pkg_trevano_module.JobsGetProjectsResponseSubProjectSubjobs","id":7,"jobNumber":1234})");
}

TEST(MessageReading, RelationInfoFailsAtTheFirstRequiredKey) {
  EXPECT_THROW(RelationsGetRelationInfoResponse::fromJson(parse(R"({"errortext":"x","errornumber":1})")), TypeError);
  auto contact = Json::object();
  for (const FieldDesc& f : RelationsGetRelationInfoResponseRelationContact::desc().fieldSpan()) {
    switch (f.kind) {
      case FieldKind::Text: contact[f.name] = "t"; break;
      case FieldKind::Flag: contact[f.name] = 1; break;
      case FieldKind::ModelList: contact[f.name] = Json::array(); break;
      default: contact[f.name] = 0; break;
    }
  }
  auto read = RelationsGetRelationInfoResponseRelationContact::fromJson(fromWire(contact));
  EXPECT_TRUE(read->mailBusiness);
  EXPECT_EQ(read->birthdate.toIso8601String(), "1970-01-01T00:00:00.000Z");
  contact["mailBusiness"] = "true";
  EXPECT_ANY_THROW(RelationsGetRelationInfoResponseRelationContact::fromJson(fromWire(contact)));
}

// ---- The catalogue ----

constexpr const char* kCatalogue[] = {
    "EmployeesGetEmployeeInfoResponse", "EmployeesGetEmployeeInfoResponseOperation",
    "EmployeesGetEmployeesListResponse", "EmployeesGetEmployeesListResponseEmployee",
    "EmployeesGetOperationsListResponse", "EmployeesGetOperationsListResponseOperation",
    "EmployeesHandleOperationsGetResponse", "EmployeesHandleOperationsGetResponseOperation",
    "EmployeesHandleWorksheetsGetResponse", "EmployeesHandleWorksheetsPayload",
    "HtmlCreateUserSessionPayload", "HtmlCreateUserSessionResponse", "HtmlGetUserStylesheetsResponse",
    "HtmlGetUserStylesheetsResponseBackground", "HtmlGetUserStylesheetsResponseGeneral",
    "HtmlGetUserStylesheetsResponseLogo", "HtmlGetUserStylesheetsResponseStyle",
    "InternetAutoFillAttributesResponseItem", "InternetCreateUserSessionPayload", "InternetCreateUserSessionResponse",
    "InternetGetBufferLinesResponse", "InternetGetBufferLinesResponseItem", "InternetHandleBufferLineDeleteResponse",
    "InternetHandleBufferLineError", "InternetHandleBufferLineGetResponse",
    "InternetHandleBufferLineGetResponseAutofill", "InternetHandleBufferLineGetResponseAutofillFinishing",
    "InternetHandleBufferLineGetResponseAutofillProductionline", "InternetHandleBufferLineGetResponseDelivery",
    "InternetHandleBufferLineGetResponseJoblink", "InternetHandleBufferLinePayload",
    "InternetHandleBufferLinePayloadAutofill", "InternetHandleBufferLinePayloadAutofillFinishing",
    "InternetHandleBufferLinePayloadAutofillProductionline", "InternetHandleBufferLinePayloadDelivery",
    "InternetHandleBufferLinePayloadJoblink", "InternetHandleBufferLinePostResponse",
    "InternetHandleBufferLinePutResponse", "JobsGetDeliveryLinesResponse", "JobsGetJobsQuotationsResponse",
    "JobsGetJobsQuotationsResponseJob", "JobsGetPostCalculationResponse", "JobsGetPostCalculationResponseMaterial",
    "JobsGetPostCalculationResponseOperation", "JobsGetPostCalculationResponseSubcontractors",
    "JobsGetProjectsResponse", "JobsGetProjectsResponseProject", "JobsGetProjectsResponseSubProject",
    "JobsGetProjectsResponseSubProjectSubjobs", "JobsGetPurchasesResponse", "JobsGetPurchasesResponsePurchase",
    "JobsGetPurchasesResponsePurchaseDetail", "JobsGetRelationArticlesResponse",
    "JobsGetRelationArticlesResponseSubJob", "JobsGetStandardQuotationsResponse",
    "JobsGetStandardQuotationsResponseSubJob", "RelationsGetRelationInfoResponse",
    "RelationsGetRelationInfoResponseArrangement1", "RelationsGetRelationInfoResponseCompanyarticle",
    "RelationsGetRelationInfoResponseCompanytype", "RelationsGetRelationInfoResponseDeliveryAddress",
    "RelationsGetRelationInfoResponseInvoiceAddress", "RelationsGetRelationInfoResponseMailcode",
    "RelationsGetRelationInfoResponsePartnership", "RelationsGetRelationInfoResponseRelationContact",
    "RelationsGetRelationInfoResponseRelationContactMailcode", "RelationsGetRelationInfoResponseRelationStock",
    "RelationsGetRelationsListResponse", "RelationsGetRelationsListResponseRelation", "SystemGetChecklistResponse",
    "SystemGetChecklistResponseDetails", "SystemGetChecklistResponseDetailsChoice", "SystemGetChecklistResponseItem",
    "SystemGetDefaultsResponse", "SystemGetDefaultsResponseCountry", "SystemGetDefaultsResponseCurrency",
    "SystemGetDefaultsResponseFiles", "SystemGetDefaultsResponseGeneral", "SystemGetDefaultsResponseHolding",
    "SystemGetDefaultsResponseLanguage", "SystemGetDefaultsResponseLanguageFemale",
    "SystemGetDefaultsResponseLanguageMale", "SystemGetDefaultsResponseLanguageUnknown",
    "SystemGetDefaultsResponseMargins", "SystemGetDefaultsResponseMeasurement", "SystemGetDefaultsResponsePrinter",
    "SystemGetDefaultsResponseTemplates", "SystemGetDefaultsResponseUser", "SystemGetInfoResponse",
    "SystemGetProductTypesResponse", "SystemGetProductTypesResponseItem", "SystemGetPulldownlistResponse",
    "SystemGetPulldownlistResponseItem", "SystemGetPurchaseTypesResponse", "SystemGetPurchaseTypesResponseItem",
};

// A JSON object that gives every field of the class a value of its kind
// (distinct per field, so that a swapped key shows), nested messages included.
Json sample(const ModelDesc& desc, int depth = 0) {
  Json json = Json::object();
  json["__className__"] = desc.wireName;
  int n = 0;
  for (const FieldDesc& f : desc.fieldSpan()) {
    ++n;
    switch (f.kind) {
      case FieldKind::Int: json[f.name] = 100 * depth + n; break;
      case FieldKind::Real: json[f.name] = n + 0.5; break;
      case FieldKind::Text: json[f.name] = std::string(f.name) + "-" + std::to_string(depth); break;
      case FieldKind::Flag: json[f.name] = n % 2 == 0; break;
      case FieldKind::DateTime: json[f.name] = "2024-03-0" + std::to_string(1 + n % 9) + "T10:00:00.000Z"; break;
      case FieldKind::TextList: json[f.name] = Json::array({"a", std::string(f.name)}); break;
      case FieldKind::Model: json[f.name] = sample(f.model->desc(), depth + 1); break;
      case FieldKind::ModelList:
        json[f.name] = Json::array({sample(f.model->desc(), depth + 1), sample(f.model->desc(), depth + 2)});
        break;
      default: ADD_FAILURE() << desc.className << "." << f.name << " has an unexpected kind";
    }
  }
  return json;
}

TEST(MessageCatalogue, EveryTypeRoundTripsThroughItsJson) {
  for (const char* name : kCatalogue) {
    const ModelDesc* desc = Protocol::findMessage(name);
    ASSERT_NE(desc, nullptr) << name;
    Json json = sample(*desc);
    Value read = protocol().deserializeByClassName(Value::map({{"className", name}, {"data", fromWire(json)}}));
    ASSERT_TRUE(read.isModel()) << name;
    auto model = std::dynamic_pointer_cast<DescribedModel>(read.asModel());
    EXPECT_EQ(model->modelDesc().className, std::string_view(name));
    EXPECT_EQ(toWire(Value(model->toJson())), json) << name;
    // The service's protocol reaches it by wire name as well.
    Value viaService = ServiceProtocol::deserializeByClassName(
        Value::map({{"className", std::string(kModulePrefix) + name}, {"data", fromWire(json)}}));
    EXPECT_TRUE(viaService.isModel()) << name;
  }
}

}  // namespace
}  // namespace tavrix::trevano
