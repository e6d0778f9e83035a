// Record enumerations, exception texts and the validation message of a field.

#include <gtest/gtest.h>

#include "core/translations/tavrix_text.h"
#include "core/values/errors.h"
#include "protocol/records/tavrix_address_enum.h"
#include "protocol/records/tavrix_exception_enum.h"
#include "protocol/records/tavrix_exception_enum_extension.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_simple_order_processor_status_enum.h"
#include "protocol/records/zq_validation_error_message_mixin.h"

namespace tavrix {
namespace {

// Checks how record enumerations convert between index, name and value, that exception kinds have
// distinct English and Dutch texts, and which validation error supplies a field's message. The
// failure helper turns a rejected index into the text of its ArgumentError, so range checks can
// compare whole messages; an accepted index gives "no failure", which matches none of them. The
// three tests are independent of one another.
template <class E>
std::string failure(std::int64_t index) {
  try {
    enumFromJson<E>(index);
  } catch (const ArgumentError& e) {
    return e.what();
  }
  return "no failure";
}

TEST(RecordEnums, IndexNameAndRange) {
  EXPECT_EQ(enumFromJson<TavrixSimpleOrderProcessorStatusEnum>(4), TavrixSimpleOrderProcessorStatusEnum::timeout);
  // Index 4 is the last one here, so 5 is the first past the end; -1 below tests the other side of
  // the range.
  EXPECT_EQ(failure<TavrixSimpleOrderProcessorStatusEnum>(5),
            "Value \"5\" cannot be converted to \"TavrixSimpleOrderProcessorStatusEnum\"");
  EXPECT_EQ(failure<TavrixSimpleOrderProcessorStatusEnum>(-1),
            "Value \"-1\" cannot be converted to \"TavrixSimpleOrderProcessorStatusEnum\"");
  EXPECT_EQ(enumFromJson<TavrixExceptionEnum>(20), TavrixExceptionEnum::useCamelSnakeCaseName);
  EXPECT_EQ(failure<TavrixExceptionEnum>(21), "Value \"21\" cannot be converted to \"TavrixExceptionEnum\"");
  EXPECT_EQ(failure<TavrixFileStorageEnum>(7), "Value \"7\" cannot be converted to \"TavrixFileStorageEnum\"");
  EXPECT_EQ(toString(TavrixAddressEnum::edit), "edit");
  EXPECT_EQ(toJson(TavrixAddressEnum::edit), 1);
  // volatile is a C++ keyword, hence the underscore in the enumerator; the text form leaves it
  // out.
  EXPECT_EQ(toString(TavrixFileStorageEnum::volatile_), "volatile");
}

TEST(RecordEnums, ExceptionTextsFollowTheTranslations) {
  TavrixTextEn en;
  TavrixTextNl nl;
  EXPECT_EQ(TavrixExceptionEnumExtension::getMessage(TavrixExceptionEnum::duplicateEmail, nl),
            "Een record met dezelfde e-mail adres bestaat al");
  EXPECT_EQ(TavrixExceptionEnumExtension::getMessage(TavrixExceptionEnum::duplicateEmail, en),
            "A record with the same e-mail address already exists");
  // The trailing space is part of the text and is compared too.
  EXPECT_EQ(TavrixExceptionEnumExtension::getMessage(TavrixExceptionEnum::noValidRecordId, nl),
            "Geen valide record id ");
  // Runs over the whole range, since index 21 is refused above. The cast below checks nothing, so
  // this bound has to grow along with the enumeration.
  for (int i = 0; i <= 20; ++i) {
    auto kind = static_cast<TavrixExceptionEnum>(i);
    EXPECT_FALSE(TavrixExceptionEnumExtension::getMessage(kind, en).empty());
    // Equal texts would mean that a kind was left untranslated in one of the languages.
    EXPECT_NE(TavrixExceptionEnumExtension::getMessage(kind, en), TavrixExceptionEnumExtension::getMessage(kind, nl));
  }
}

std::shared_ptr<TavrixValidationError> error(std::optional<std::string> path, std::string message) {
  return TavrixValidationError::create({.instancePath = std::move(path), .message = std::move(message)});
}

TEST(ValidationMessage, MatchesTheFieldAndItsSubPaths) {
  // The cases turn on the name "title", which error paths refer to as "/title".
  auto def = TavrixMetadataDefinition::fromJson(Value::map(
      {{"customerId", 1}, {"name", "title"}, {"active", true}, {"version", 1}, {"createdAt", 0},
       {"description", ""}, {"label", Value::map()}, {"valueType", ""}, {"inputType", ""},
       {"inputValidation", Value::map()}, {"batchEditable", false}, {"private", false}, {"settings", Value::map()}}));
  struct Case {
    std::vector<std::shared_ptr<TavrixValidationError>> errors;
    std::string expected;
  };
  // A path matches when it is "/title" itself or continues with a slash, as "/title/0" does;
  // "/titles" is another field, and "/Title" differs by case. Errors without a path are passed
  // over. Of several matches the first wins, its text is cut before " missing:", and no match
  // gives an empty message.
  const Case cases[] = {
      {{}, ""},
      {{error("/titles", "other"), error("/title", "mine")}, "mine"},
      {{error("/title/0", "element")}, "element"},
      {{error("/Title", "case")}, ""},
      {{error(std::nullopt, "no path")}, ""},
      {{error("/title", "X missing: Y")}, "X"},
      {{error("/title", "first"), error("/title", "second")}, "first"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZQValidationErrorMessageMixin::fetchErrorMessage(c.errors, *def), c.expected);
  }
  EXPECT_EQ(error("/a", "m")->toString(), R"({"__className__":"TavrixValidationError","instancePath":"/a","message":"m"})");
}

}  // namespace
}  // namespace tavrix
