// Every editor of the demonstration's edit page over odd stored values: an
// empty text, the "--" marker, "null", "[]", a number, a deep object and a
// megabyte of text. The page's texts are laid out by Pango, which allocates
// for every run of glyphs: this set runs with the fast unwinder.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/json/json_object_v2.h"
#include "tests/metadata/demo/metadata_editors_gtk_host.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class MetadataOddValuesGtkTest : public MetadataEditorsGtkTest {};

const char* const kChoosingFields[] = {"fileType", "omschrijving", "contact", "in_winkel", "deadline", "papier",
                                       "formaten", "gelamineerd", "dubbelzijdig", "bestelmap", "eigen_bestelling",
                                       "winkel", "winkels", "bijlage", "map", "sjabloon", "workflow", "beoordeling"};

// Every field of the template but the title.
const char* const kEveryStoredField[] = {
    "fileType", "omschrijving", "contact", "onderschrift", "toelichting", "groep", "drukopties", "papier_kort",
    "importcode", "oplage", "breedte", "prijs", "in_winkel", "deadline", "papier", "formaten", "gelamineerd",
    "dubbelzijdig", "merken", "voorraad", "bestelmap", "eigen_bestelling", "winkel", "winkels", "bijlage", "map",
    "sjabloon", "veldvertaling", "workflow", "beoordeling"};

// The fields whose editors take texts of any length.
const char* const kLongTextFields[] = {"groep", "drukopties", "papier_kort", "importcode"};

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
  struct Row {
    const char* what;
    std::vector<std::pair<std::string, Value>> stored;
    const char* shown;
  };
  std::vector<Row> rows{{"not offered",
                         {{"fileType", Value("json")},
                          {"papier", Value("velvet")},
                          {"formaten", Value::stringList({"A3", "B9"})},
                          {"workflow", Value("Retired,old.js")},
                          {"contact", Value("")}},
                         "json"}};
  const std::vector<std::pair<const char*, Value>> odd{
      {"empty", Value("")},          {"marker", Value("--")},          {"null text", Value("null")},
      {"empty list", Value("[]")},   {"number", Value(std::int64_t(7))}, {"deep object", deepObject(64)},
      // A text far longer than a field shows (of some kilobytes in every
      // field the form takes minutes to draw).
      {"long text", Value(std::string(1 << 20, 'x'))}};
  for (const auto& [what, value] : odd) {
    Row row{what, {}, nullptr};
    for (const char* name : kEveryStoredField) {
      // The record's own file type holds texts only.
      if (std::string_view(name) != "fileType" || value.isString()) row.stored.emplace_back(name, value);
    }
    rows.push_back(std::move(row));
  }
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ::demo::showcaseStoredValues() = row.stored;
    open(page("metadata-edit-stored"));
    ASSERT_TRUE(pumpUntil([&] { return entry("Poster spring campaign") && editor("titel") && editor("fileType"); }));
    frame();
    if (row.shown) {
      EXPECT_TRUE(label(row.shown)) << "the file type as stored";
    }
    for (const char* name : kEveryStoredField) EXPECT_TRUE(editor(name)) << name;
    auto* title = entry("Poster spring campaign");
    clickAt(*title);
    pressKey(*title, GDK_KEY_End);
    typeText(*title, "!");
    ASSERT_TRUE(pumpUntil([&] { return valueOf("titel") == "Poster spring campaign!"; })) << valueOf("titel");
    auto saved = container()->fetchData();
    ASSERT_TRUE(saved);
    for (const char* name : kChoosingFields) {
      const auto stored = std::find_if(row.stored.begin(), row.stored.end(), [&](const auto& s) { return s.first == name; });
      if (stored == row.stored.end()) continue;
      const std::string was = stored->second.toString(), now = saved->getField(name).toString();
      EXPECT_TRUE(now == was) << name << ": " << now.substr(0, 80) << " instead of " << was.substr(0, 80);
    }
    // A text too long for a field to show is given back whole.
    if (std::string_view(row.what) == "long text") {
      for (const char* name : kLongTextFields) {
        EXPECT_EQ(saved->getField(name).toString().size(), std::size_t(1) << 20) << name;
      }
    }
    host.setView(engine::view::Empty());
    pumpPending();
  }
  ::demo::showcaseStoredValues().clear();
}

}  // namespace
}  // namespace tavrix
