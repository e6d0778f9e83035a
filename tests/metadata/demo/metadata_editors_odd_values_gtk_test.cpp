// Every editor of the demonstration's edit page over odd stored values: an
// empty text, the "--" marker, "null", "[]", a number and a deep object. The
// megabyte of text has a set of its own
// (metadata_editors_long_values_gtk_test.cpp).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/json/json_object_v2.h"
#include "tests/metadata/demo/metadata_odd_values_gtk_host.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class MetadataOddValuesGtkTest : public MetadataOddValuesGtkHost {};

Value deepObject(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"a":)";
  text += "1";
  text.append(static_cast<std::size_t>(depth), '}');
  return Value(JsonObjectV2::fromJsonString(text));
}

// Every editor of the form is made over each odd stored value: none fails,
// the form reads back, and after a typed title the choosing editors give back
// what was stored. The first row: a file type, a paper, sizes and a workflow
// that the editors do not offer, the file type shown as stored.
TEST_F(MetadataOddValuesGtkTest, OddStoredValuesAreEditedAndAnUntouchedChoiceIsSavedAsStored) {
  std::vector<Row> rows{{"not offered",
                         {{"fileType", Value("json")},
                          {"papier", Value("velvet")},
                          {"formaten", Value::stringList({"A3", "B9"})},
                          {"workflow", Value("Retired,old.js")},
                          {"contact", Value("")}},
                         "json"}};
  const std::vector<std::pair<const char*, Value>> odd{
      {"empty", Value("")},        {"marker", Value("--")},            {"null text", Value("null")},
      {"empty list", Value("[]")}, {"number", Value(std::int64_t(7))}, {"deep object", deepObject(64)}};
  for (const auto& [what, value] : odd) rows.push_back(everyField(what, value));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(editAndRead(row));
    close();
  }
}

}  // namespace
}  // namespace tavrix
