/*
 * Imports uploaded spreadsheets and JSON documents into the record store. A spreadsheet is first
 * read into plain text cells under fixed bounds; the import definition then gives the mapping from
 * columns to fields, and each row is transformed, matched by name and created, updated or left
 * out. Both imports answer their call with null and report through talkback messages, the last of
 * which carries the result. The functions at the end seed definitions and write sample files that
 * fit this reading, so a change to the settings' form touches both halves.
 */
#include "tests/support/fake_service/fake_imports.h"
#include "tests/support/fake_service/whole_number.h"

#include <glib.h>
#include <orcus/csv_parser.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/rpc/json_reading.h"
#include "tests/support/fake_service/fake_spreadsheets.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace ss = orcus::spreadsheet;

namespace {

std::string lower(std::string text) {
  // The unsigned char matters: std::tolower is undefined for the negative values that bytes from
  // 0x80 up have as a signed char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The text of a numeric cell. Whole numbers get no fraction or exponent, so 12.0 reads as "12" and
// can match a name or be padded; 0.5 becomes "0.5" in its shortest exact form. Below 1e15 a double
// holds whole numbers exactly and the cast fits, which is why larger values, infinities and NaN go
// to to_chars.
std::string numberText(double value) {
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// ---- The cells that the library hands over, kept as texts ----------------

// What an import reads at most, as the client bounds what it reads: a
// workbook of a few bytes can name a cell a million rows down, or repeat a
// row or a cell a million times.
constexpr std::size_t kMostRows = 100'000;
// A cell at column 1,024 (zero-based) or further refuses the whole file. A definition may still
// name a column up to kLastColumn; such a column is past the end of each row and reads as an empty
// cell.
constexpr std::size_t kMostColumns = 1'024;
constexpr std::size_t kMostCells = 2'000'000;
constexpr std::size_t kMostTextBytes = 64 * 1024 * 1024;
// The last column a definition can name, by its (zero-based) number as by
// its letters ("XFD").
constexpr std::int64_t kLastColumn = 16'383;

// Thrown from a sheet's cell past the bounds: the reading ends there.
struct SheetTooLarge final : std::exception {
  const char* what() const noexcept override { return "the spreadsheet is too large"; }
};

// The cells and text of one reading, against the bounds.
struct SheetBudget {
  // The text of a shared string counts when it enters the pool and again for each cell that shows
  // it, since each cell keeps its own copy: 1,000 bytes used by 100 cells take 101,000 bytes of
  // the budget.
  std::size_t cells = 0, textBytes = 0;
  // Has to run before the cell or text is stored: the throw is what keeps a far row number from
  // growing the sheet to that row. Row and column are zero-based, so row 99,999 passes and row
  // 100,000 does not.
  void take(ss::row_t row, ss::col_t col, std::size_t bytes) {
    if (static_cast<std::size_t>(row) >= kMostRows || static_cast<std::size_t>(col) >= kMostColumns ||
        ++cells > kMostCells || (textBytes += bytes) > kMostTextBytes) {
      throw SheetTooLarge();
    }
  }
};

// The workbook's string pool, which cells refer to by index. texts holds the strings by that
// index, and index_ finds the first index of a text for add().
class Strings final : public ss::iface::import_shared_strings {
 public:
  explicit Strings(SheetBudget& budget) : budget_(budget) {}
  std::vector<std::string> texts;
  // Gives a new index even to a text already present, because a file refers to its strings by
  // position: "a", "b", "a" must become 0, 1 and 2. index_ keeps the first of the equal ones.
  std::size_t append(std::string_view s) override {
    budget_.take(0, 0, s.size());
    texts.emplace_back(s);
    index_.try_emplace(texts.back(), texts.size() - 1);
    return texts.size() - 1;
  }
  // Unlike append(), an equal text gets its present index and takes nothing from the budget.
  std::size_t add(std::string_view s) override {
    if (auto found = index_.find(std::string(s)); found != index_.end()) return found->second;
    return append(s);
  }
  void set_segment_font(std::size_t) override {}
  void set_segment_bold(bool) override {}
  void set_segment_italic(bool) override {}
  void set_segment_font_name(std::string_view) override {}
  void set_segment_font_size(double) override {}
  void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  void append_segment(std::string_view s) override {
    // Counted as each piece arrives, so that the joined text cannot grow past the bound before it
    // is committed; commit_segments() then counts the whole once more through append().
    budget_.take(0, 0, s.size());
    segments_ += s;
  }
  std::size_t commit_segments() override {
    auto index = append(segments_);
    // Without this the next formatted string would start with the text of this one.
    segments_.clear();
    return index;
  }

 private:
  SheetBudget& budget_;
  std::unordered_map<std::string, std::size_t> index_;
  std::string segments_;
};

// One sheet as rows of texts. The setters turn their kind of cell into a text and meet in put(),
// which alone grows the rows and takes from the budget; formats are ignored.
class Sheet final : public ss::iface::import_sheet {
 public:
  Sheet(const Strings& strings, SheetBudget& budget) : strings_(strings), budget_(budget) {}
  ImportSheet rows;

  void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override { put(row, col, std::string(s)); }
  void set_string(ss::row_t row, ss::col_t col, ss::string_id_t index) override {
    // An index the pool does not hold gives an empty cell.
    put(row, col, index < strings_.texts.size() ? strings_.texts[index] : std::string());
  }
  void set_value(ss::row_t row, ss::col_t col, double value) override { put(row, col, numberText(value)); }
  void set_bool(ss::row_t row, ss::col_t col, bool value) override { put(row, col, value ? "true" : "false"); }
  void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                     double second) override {
    // Dates take a sortable form such as "2025-03-07T09:05:00"; a fraction of a second is cut off,
    // so 59.9 becomes 59.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  static_cast<int>(second));
    put(row, col, buffer);
  }
  void set_format(ss::row_t, ss::col_t, std::size_t) override {}
  void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, std::size_t) override {}
  void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t size) override {
    // Repeats the cell into the rows below it: row 2 with size 3 fills rows 3, 4 and 5. The text
    // is copied first, since put() may move the rows, and each repetition counts against the
    // budget.
    const std::string text = cell(row, col);
    for (ss::row_t i = 1; i <= size; ++i) put(row + i, col, text);
  }
  ss::range_size_t get_sheet_size() const override {
    return {static_cast<ss::row_t>(kMostRows), static_cast<ss::col_t>(kMostColumns)};
  }

 private:
  std::string cell(ss::row_t row, ss::col_t col) const {
    // Reading outside the stored part gives an empty text and, unlike put(), does not grow the
    // rows.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return {};
    const auto& r = rows[static_cast<std::size_t>(row)];
    return col >= 0 && static_cast<std::size_t>(col) < r.size() ? r[static_cast<std::size_t>(col)] : std::string();
  }
  // Stores a text and grows the sheet just as far as needed: a first cell at row 4, column 2 makes
  // five rows, four of them empty, and the last has three cells. Rows may therefore differ in
  // length, and readers must check it. A position below zero is dropped; a cell set twice keeps
  // the later text but counts twice.
  void put(ss::row_t row, ss::col_t col, std::string text) {
    if (row < 0 || col < 0) return;
    budget_.take(row, col, text.size());
    if (rows.size() <= static_cast<std::size_t>(row)) rows.resize(static_cast<std::size_t>(row) + 1);
    auto& r = rows[static_cast<std::size_t>(row)];
    if (r.size() <= static_cast<std::size_t>(col)) r.resize(static_cast<std::size_t>(col) + 1);
    r[static_cast<std::size_t>(col)] = std::move(text);
  }
  const Strings& strings_;
  SheetBudget& budget_;
};

// Cell references in A1 form ("B7", "$B$7"), which the workbook readers
// resolve for the cells they place.
class References final : public ss::iface::import_reference_resolver {
 public:
  // Letters count in base 26 with A as 1, and the result is made zero-based: "$AB$7" gives 1 * 26
  // + 2 = 28, so column 27, and row 6. Without letters the column is -1, and without digits the
  // row is -1; put() drops such cells.
  ss::src_address_t resolve_address(std::string_view address) override {
    ss::src_address_t out{0, 0, 0};
    std::size_t i = 0;
    int col = 0, row = 0;
    for (; i < address.size(); ++i) {
      const auto c = static_cast<unsigned char>(address[i]);
      if (c == '$') continue;
      if (!std::isalpha(c)) break;
      col = col * 26 + (std::toupper(c) - 'A' + 1);
    }
    for (; i < address.size(); ++i) {
      if (std::isdigit(static_cast<unsigned char>(address[i]))) row = row * 10 + (address[i] - '0');
    }
    out.column = col - 1;
    out.row = row - 1;
    return out;
  }
  ss::src_range_t resolve_range(std::string_view range) override {
    // A range without a colon is a single cell, with both ends the same.
    const auto colon = range.find(':');
    const auto first = resolve_address(range.substr(0, colon));
    return {first, colon == std::string_view::npos ? first : resolve_address(range.substr(colon + 1))};
  }
};

// The factory through which the library's loaders deliver a workbook. The strings and the sheets
// share one budget, so the bounds on cells and text hold for the workbook as a whole and not per
// sheet.
class Workbook final : public ss::iface::import_factory {
 public:
  ss::iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override { return &references_; }
  std::vector<std::unique_ptr<Sheet>> sheets;
  std::vector<std::string> names;
  ss::iface::import_shared_strings* get_shared_strings() override { return &strings_; }
  ss::iface::import_sheet* append_sheet(ss::sheet_t, std::string_view name) override {
    // The loader keeps the returned pointer while it fills the sheet. Each sheet is therefore
    // allocated on its own, so that a growing vector does not move it.
    sheets.push_back(std::make_unique<Sheet>(strings_, budget_));
    names.emplace_back(name);
    return sheets.back().get();
  }
  ss::iface::import_sheet* get_sheet(std::string_view name) override {
    // Of sheets with equal names the first is given; an unknown name gives null.
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return sheets[i].get();
    }
    return nullptr;
  }
  ss::iface::import_sheet* get_sheet(ss::sheet_t index) override {
    return index >= 0 && static_cast<std::size_t>(index) < sheets.size() ? sheets[static_cast<std::size_t>(index)].get()
                                                                          : nullptr;
  }
  void finalize() override {}

 private:
  SheetBudget budget_;
  // Built with a reference to budget_, which stands before it in the class and so is initialised
  // first.
  Strings strings_{budget_};
  References references_;
};

// The delimited-text counterpart of Workbook: the parser calls its functions in reading order and
// it collects the rows of a single sheet. It has a budget of its own.
struct TextSheetHandler {
  ImportSheet rows;
  SheetBudget budget;
  void begin_parse() {}
  void end_parse() {}
  // Has to come before the row's first cell, since cell() writes to the last row.
  void begin_row() { rows.emplace_back(); }
  void end_row() {}
  void cell(const char* p, std::size_t n, bool) {
    // The position is derived from what is stored: the last row, and the number of cells it has so
    // far.
    budget.take(static_cast<ss::row_t>(rows.size() - 1), static_cast<ss::col_t>(rows.back().size()), n);
    rows.back().emplace_back(p, n);
  }
};

// "Shops.XLSX" gives "xlsx"; a name without a dot, or with a dot at its end, gives an empty text.
std::string extensionOf(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : lower(name.substr(dot + 1));
}

// ---- Values ------------------------------------------------------------------

std::string paramText(const Json& transformation, const char* key) {
  // Looks in the first object of "params": for [{"template": "0000"}] and the key "template" it
  // gives "0000". A missing list, an empty one or a value that is no text gives an empty text,
  // which makes padding, prefix and suffix change nothing.
  const auto params = transformation.find("params");
  if (params == transformation.end() || !params->is_array() || params->empty() || !(*params)[0].is_object()) return {};
  const auto text = (*params)[0].find(key);
  return text != (*params)[0].end() && text->is_string() ? text->get<std::string>() : std::string();
}

std::string replaceAll(std::string value, const std::string& search, const std::string& replace) {
  // An empty search text is found at every position, so the loop below would not end.
  if (search.empty()) return value;
  // The search goes on behind the inserted text. That lets a replacement contain what is searched:
  // "a" to "aa" turns "aba" into "aabaa" and stops.
  for (std::size_t at = value.find(search); at != std::string::npos; at = value.find(search, at + replace.size())) {
    value.replace(at, search.size(), replace);
  }
  return value;
}

// The type a mapping entry gives its value.
enum class Type { Text, Boolean, Integer, Float };

// Expects the name in lower case. A name it does not know, "string" among them, gives Text.
Type typeOf(const std::string& lowerName) {
  if (lowerName == "boolean") return Type::Boolean;
  if (lowerName == "integer") return Type::Integer;
  if (lowerName == "float") return Type::Float;
  return Type::Text;
}

// Integers are tested before numbers, since is_number() holds for both. Null, lists and objects
// fall to "String", and ownValue() stores them as their JSON text.
const char* rowType(const Json& value) {
  if (value.is_boolean()) return "bool";
  if (value.is_number_integer()) return "int";
  if (value.is_number()) return "double";
  return "String";
}

// The settings row of the definition, or the fallback.
Json setting(const Json& definition, const std::string& key, Json fallback) {
  for (const auto& row : definition.value("metadata", Json::array())) {
    // The first row with the key and a value that is not null counts; a null value is treated as
    // if the row were absent.
    if (row.value("key", "") == key && row.contains("value") && !row["value"].is_null()) return row["value"];
  }
  return fallback;
}

bool flag(const Json& definition, const std::string& key, bool fallback) {
  // Settings arrive as truth values or as texts. A text is true only as "true" in any letter case,
  // so "1" and an empty text are false, while a number or another kind gives the fallback.
  const Json v = setting(definition, key, fallback);
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_string()) return lower(v.get<std::string>()) == "true";
  return fallback;
}

// A whole-number setting, stored as a number or as its text; the fallback
// for anything else (a text with more than a number in it too). A negative
// sheet or header row means all sheets, or none.
std::int64_t integer(const Json& definition, const std::string& key, std::int64_t fallback) {
  const Json v = setting(definition, key, fallback);
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_string()) {
    return wholeNumber(v.get<std::string>(), std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max())
        .value_or(fallback);
  }
  return fallback;
}

// The field mapping entries: the "fields" row's value is the JSON text of
// {"value": ...}, whose "value" is the list or the list's JSON text (as the
// client writes it); an object in place of the row's text is read as well.
Json mappingOf(const Json& definition) {
  Json list = setting(definition, "fields", Json::array());
  // Unwraps one layer per line: the row's text becomes an object, its "value" a text, and that
  // text the list. A text that does not parse becomes a discarded value, fails the tests that
  // follow and ends as an empty mapping.
  if (list.is_string()) list = Json::parse(list.get<std::string>(), nullptr, false);
  if (list.is_object()) list = list.value("value", Json::array());
  if (list.is_string()) list = Json::parse(list.get<std::string>(), nullptr, false);
  return list.is_array() ? list : Json::array();
}

// The column a mapping entry reads: by its header text, or by its number
// (zero-based), or a letter name ("A", "AB").
std::optional<std::size_t> columnOf(const std::string& column, const std::vector<std::string>& header, bool hasHeader) {
  if (column.empty()) return std::nullopt;
  // Header texts go first, so a column headed "3" or "A" is found by its title and not taken as a
  // position. The match is exact, and the first of equal headers wins.
  if (hasHeader) {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (header[i] == column) return i;
    }
  }
  // "3" means index 3, the fourth column. A number above kLastColumn is no column, and neither is
  // a text that starts with a minus sign.
  if (const auto index = column.starts_with('-') ? std::nullopt : wholeNumber(column, 0, kLastColumn)) {
    return static_cast<std::size_t>(*index);
  }
  // A sheet's columns end at "XFD": a longer word is a header the sheet lacks.
  if (column.size() <= 3 && std::all_of(column.begin(), column.end(), [](unsigned char c) { return std::isalpha(c); })) {
    // Base 26 with A as 1, then made zero-based: "A" gives 0, "AB" gives 28 - 1 = 27, and "XFD"
    // gives 16,384 - 1 = 16,383, which is kLastColumn.
    std::size_t n = 0;
    for (unsigned char c : column) n = n * 26 + static_cast<std::size_t>(std::toupper(c) - 'A' + 1);
    return n - 1;
  }
  return std::nullopt;
}

// A transformation entry read once: its kind and its
// parameters (the text of padding, prefix and suffix; the replace pairs).
struct Step {
  enum class Kind { Unknown, IsEmpty, IsNotEmpty, Lowercase, Uppercase, Padding, Prefix, Suffix, Replace };
  Kind kind = Kind::Unknown;
  std::string text;
  std::vector<std::pair<std::string, std::string>> pairs;
};

// Turns the JSON list into steps once per sheet, so that the rows need not look into JSON again.
// Inactive entries and those that are no objects are dropped; a step of unknown kind stays in the
// list, and applySteps() passes over it.
std::vector<Step> stepsOf(const Json& transformations) {
  std::vector<Step> out;
  if (!transformations.is_array()) return out;
  for (const auto& t : transformations) {
    if (!t.is_object() || !t.value("active", true)) continue;
    const auto function = t.find("function");
    Step step;
    // Compared in lower case, so "upperCase" and "uppercase" name the same step.
    const std::string kind = function != t.end() && function->is_string() ? lower(function->get<std::string>()) : "";
    static const std::pair<const char*, Step::Kind> kKinds[] = {
        {"isempty", Step::Kind::IsEmpty}, {"isnotempty", Step::Kind::IsNotEmpty}, {"lowercase", Step::Kind::Lowercase},
        {"uppercase", Step::Kind::Uppercase}, {"padding", Step::Kind::Padding}, {"prefix", Step::Kind::Prefix},
        {"suffix", Step::Kind::Suffix}, {"replace", Step::Kind::Replace}};
    for (const auto& [name, k] : kKinds) {
      if (kind == name) step.kind = k;
    }
    if (step.kind == Step::Kind::Padding) step.text = paramText(t, "template");
    if (step.kind == Step::Kind::Prefix || step.kind == Step::Kind::Suffix) step.text = paramText(t, "text");
    const auto params = t.find("params");
    if (step.kind == Step::Kind::Replace && params != t.end() && params->is_array()) {
      for (const auto& pair : *params) {
        // Each object in the list is a pair of its own. A missing "search" becomes an empty text,
        // for which replaceAll() changes nothing.
        if (pair.is_object()) step.pairs.emplace_back(pair.value("search", ""), pair.value("replace", ""));
      }
    }
    out.push_back(std::move(step));
  }
  return out;
}

// The value through the steps, changed in place while it is a text; a
// test for emptiness makes it a truth value (given back), which a later
// step reads as "true" or "false".
std::optional<bool> applySteps(const std::vector<Step>& steps, std::string& text) {
  // The result of an emptiness test is kept aside as a flag and becomes text only when another
  // known step follows. An empty cell through "isempty" gives back true; with a prefix "x-" after
  // it, the text becomes "true", then "x-true", and no flag is given back.
  bool isFlag = false, flag = false;
  for (const Step& step : steps) {
    using Kind = Step::Kind;
    const Kind kind = step.kind;
    // A kind it does not know leaves the value as it is.
    if (kind == Kind::Unknown) continue;
    if (isFlag) {
      text = flag ? "true" : "false";
      isFlag = false;
    }
    if (kind == Kind::IsEmpty || kind == Kind::IsNotEmpty) {
      // Equal sides mean true: for an empty text "isempty" compares true with true, and
      // "isnotempty" compares true with false.
      flag = text.empty() == (kind == Kind::IsEmpty);
      isFlag = true;
    } else if (kind == Kind::Lowercase) {
      std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    } else if (kind == Kind::Uppercase) {
      std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    } else if (kind == Kind::Padding) {
      const std::string& pad = step.text;
      // The left part of the template fills the missing length: "12" with "0000" becomes "0012",
      // and "7" with "AB-000" becomes "AB-007". A text at least as long as the template stays as
      // it is.
      if (text.size() < pad.size()) text.insert(0, pad, 0, pad.size() - text.size());
    } else if (kind == Kind::Prefix) {
      text.insert(0, step.text);
    } else if (kind == Kind::Suffix) {
      text += step.text;
    } else {
      // The pairs run in order, each on the result of the one before: a to b and then b to c turns
      // "a" into "c".
      for (const auto& [search, replace] : step.pairs) text = replaceAll(std::move(text), search, replace);
    }
  }
  return isFlag ? std::optional<bool>(flag) : std::nullopt;
}

// A text as the JSON library writes it: plain ASCII (no quotes,
// backslashes or control characters) as it is, between quotes.
void appendText(std::string& out, std::string_view text) {
  // Nothing is written to out until the whole text has passed, so at the first character that
  // needs more care the library-like writer can take the text from its start.
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
      engine::rpc::appendJsonString(out, text);
      return;
    }
  }
  out += '"';
  out.append(text);
  out += '"';
}

// A field's value of a row: the cell's text through the field's steps, as
// the field's type reads it. Kept from row to row, so that its text keeps
// its room.
struct FieldValue {
  enum class Kind : std::uint8_t { Text, Flag, Integer, Real };
  // Tells which of the members below counts. set() writes only the one that belongs to the kind,
  // so the others may still hold values of an earlier row and must not be read.
  Kind kind = Kind::Text;
  std::string text;
  bool flag = false;
  long long integer = 0;
  double real = 0;

  void set(Type type, const std::vector<Step>& steps, std::string_view cell) {
    text.assign(cell);
    // A truth value from the steps is no text for the type to read.
    if (const auto tested = applySteps(steps, text)) {
      kind = Kind::Flag;
      flag = *tested;
      return;
    }
    switch (type) {
      case Type::Text:
        kind = Kind::Text;
        return;
      case Type::Boolean:
        kind = Kind::Flag;
        // True for "1" and for "true" in any letter case. The length is tested first because
        // std::equal reads as many characters of "true" as the text has.
        flag = text == "1" || (text.size() == 4 && std::equal(text.begin(), text.end(), "true", [](unsigned char a, char b) {
                                 return std::tolower(a) == b;
                               }));
        return;
      case Type::Integer:
        kind = Kind::Integer;
        // Set to zero first, because from_chars leaves it alone when it fails. "12 pcs" reads as
        // 12; an empty text, "x7" and a number too large for the type read as 0.
        integer = 0;
        std::from_chars(text.data(), text.data() + text.size(), integer);
        return;
      case Type::Float: {
        kind = Kind::Real;
        char* end = nullptr;
        const double d = std::strtod(text.c_str(), &end);
        // When strtod reads no number, end stays at the start and the value is 0; otherwise the
        // leading number counts, so "2.5kg" gives 2.5.
        real = end == text.c_str() ? 0.0 : d;
        return;
      }
    }
  }

  Json json() const {
    switch (kind) {
      case Kind::Flag: return flag;
      case Kind::Integer: return integer;
      case Kind::Real: return real;
      case Kind::Text: break;
    }
    return text;
  }

  // The value as the JSON library writes it.
  void appendJson(std::string& out) const {
    switch (kind) {
      case Kind::Text: appendText(out, text); return;
      case Kind::Flag: out += flag ? "true" : "false"; return;
      case Kind::Integer: {
        // The longest 64-bit integer takes 20 characters with its sign, so to_chars cannot run out
        // of room here.
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, integer).ptr);
        return;
      }
      case Kind::Real: out += Json(real).dump(); return;
    }
  }

  // The value as the record's own key holds it: a text.
  void appendOwnJson(std::string& out) const {
    // A number loses its kind in the value and keeps it in the row's type: the integer 5 is
    // written as "5" in quotes, beside rowType() "int".
    appendText(out, kind == Kind::Text ? text : json().dump());
  }

  // The type a metadata row gives the value.
  const char* rowType() const {
    // New records take their type from here and updated ones from the free rowType() on the JSON
    // value, so the two must name the kinds alike.
    switch (kind) {
      case Kind::Flag: return "bool";
      case Kind::Integer: return "int";
      case Kind::Real: return "double";
      case Kind::Text: break;
    }
    return "String";
  }
};

// A mapping entry as a sheet reads it: the field, the column it reads (or
// the fixed value), its transformations and type.
struct Mapped {
  std::string name;
  // importSheet() reads the column when there is one and turns to the fixed value only without it;
  // a field that has neither is left alone.
  std::optional<std::size_t> column;
  std::optional<std::string> fixed;
  bool mandatory = false;
  std::vector<Step> steps;
  Type type = Type::Text;
};

// The used entries of the mapping, for the sheet of the header row.
std::vector<Mapped> mappedFields(const Json& mapping, const std::vector<std::string>& header, bool hasHeader) {
  std::vector<Mapped> out;
  for (const auto& entry : mapping) {
    // Entries switched off by "use", entries without a field name and those that are no objects
    // take no part, not even as mandatory fields.
    if (!entry.is_object() || !entry.value("use", true)) continue;
    Mapped field;
    field.name = entry.value("fieldname", "");
    if (field.name.empty()) continue;
    const Json column = entry.value("column", Json(""));
    // A column may be given as a JSON number: 3 becomes "3" and is then looked up like a text,
    // with the header texts first.
    field.column = columnOf(column.is_string() ? column.get<std::string>() : column.dump(), header, hasHeader);
    const Json fixed = entry.value("value", Json(""));
    // An empty text means that there is no fixed value. Other kinds are kept as their JSON text,
    // so a fixed 0 becomes "0" and passes through the steps like a cell.
    if (!(fixed.is_string() && fixed.get<std::string>().empty())) {
      field.fixed = fixed.is_string() ? fixed.get<std::string>() : fixed.dump();
    }
    field.mandatory = entry.value("mandatory", false);
    const auto transformations = entry.find("transformations");
    if (transformations != entry.end()) field.steps = stepsOf(*transformations);
    field.type = typeOf(lower(entry.value("type", "string")));
    out.push_back(std::move(field));
  }
  return out;
}

struct Counts {
  std::int64_t invalid = 0, created = 0, saved = 0, failed = 0, unhandled = 0;
  // Adds the counts to a talkback that is taken by value, so the caller's message keeps its form
  // and the counts stay usable for the next row.
  Json with(Json talkback) const {
    talkback["invalid"] = invalid;
    talkback["created"] = created;
    talkback["saved"] = saved;
    talkback["failed"] = failed;
    talkback["unhandled"] = unhandled;
    return talkback;
  }
};

// The mapped values of a row by field name, each name once, in name order.
using Values = std::vector<std::pair<std::string_view, Json>>;

bool isOwnField(std::string_view name) { return name == "name" || name == "description"; }

// A value as the record's own key holds it: a text.
Json ownValue(Json& value) { return value.is_string() ? std::move(value) : Json(value.dump()); }

// The metadata row of a field's value, made at its size, in the row's key
// order: its value as text, typed by its kind; belongsTo is the record's id
// (0 for a record that has none yet).
Json metadataRow(std::int64_t customerId, std::string_view name, Json value, const Json& belongsTo) {
  Json row(Json::value_t::object);
  auto& members = row.get_ref<Json::object_t&>();
  // Room for the five members below. emplace_back appends without looking for an equal key, which
  // is right here because the five names differ.
  members.reserve(5);
  members.emplace_back("customerId", customerId);
  members.emplace_back("belongsToId", belongsTo);
  members.emplace_back("key", std::string(name));
  // The kind is read from the value before it turns into text: 5 becomes the value "5" with type
  // "int".
  const char* type = rowType(value);
  members.emplace_back("value", ownValue(value));
  members.emplace_back("type", type);
  return row;
}

void appendInteger(std::string& out, std::int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Writes the mapped values into a record's JSON: "name" and "description"
// as the record's own, every other field as a metadata row.
void writeValues(Json& record, Values& values, std::int64_t customerId) {
  // Makes sure of a list, replacing a "metadata" that is none, so that the rows can be appended
  // below.
  if (!record.contains("metadata") || !record["metadata"].is_array()) record["metadata"] = Json::array();
  for (auto& [name, value] : values) {
    if (isOwnField(name)) record[std::string(name)] = ownValue(value);
  }
  // Taken once the record's own keys are in: a key added to the record may
  // move its members.
  auto& rows = record["metadata"];
  const auto id = record.find("id");
  const Json belongsTo = id != record.end() && id->is_number_integer() ? *id : Json(0);
  // A record without rows yet (a new one) takes each row as it comes.
  const bool fresh = rows.empty();
  if (fresh) rows.get_ref<Json::array_t&>().reserve(values.size());
  for (auto& [name, value] : values) {
    if (isOwnField(name)) continue;
    Json row = metadataRow(customerId, name, std::move(value), belongsTo);
    // The names in values are unique, so a record without rows needs no search. Otherwise the
    // first row with the key is replaced as a whole, and members that the new row lacks go with
    // it.
    auto it = fresh ? rows.end()
                    : std::find_if(rows.begin(), rows.end(), [&](const Json& r) {
                        const auto key = r.find("key");
                        return key != r.end() && key->is_string() && key->get_ref<const std::string&>() == name;
                      });
    if (it == rows.end()) rows.push_back(std::move(row));
    else *it = std::move(row);
  }
}

}  // namespace

// Gives the sheets in the workbook's order, which the "sheetindex" setting counts on. An empty
// result means that nothing could be read; only for a file past the bounds is a reason written to
// refusal, which may be null. A csv or tsv file gives one sheet.
std::vector<ImportSheet> readImportSheets(const std::string& name, const std::string& bytes, std::string* refusal) {
  const std::string extension = extensionOf(name);
  try {
    if (extension == "csv" || extension == "tsv") {
      orcus::csv::parser_config config;
      // Tabs for tsv. For csv one semicolon anywhere in the bytes chooses the semicolon for the
      // whole file; without one it is the comma.
      config.delimiters = extension == "tsv" ? "\t" : (bytes.find(';') != std::string::npos ? ";" : ",");
      config.text_qualifier = '"';
      TextSheetHandler handler;
      orcus::csv_parser<TextSheetHandler> parser(bytes.data(), bytes.size(), handler, config);
      parser.parse();
      return {std::move(handler.rows)};
    }
    // Tested before a loader unpacks anything, since the bounds on cells act only on what has been
    // unpacked. The throw joins the same refusal as a sheet that is too large.
    if ((extension == "xlsx" || extension == "xlsm" || extension == "ods") && !unpacksWithinBounds(bytes)) {
      throw SheetTooLarge();
    }
    Workbook book;
    if (extension == "xlsx" || extension == "xlsm") {
      orcus::orcus_xlsx loader(&book);
      loader.read_stream(bytes);
    } else if (extension == "ods") {
      orcus::orcus_ods loader(&book);
      loader.read_stream(bytes);
    } else {
      return {};
    }
    std::vector<ImportSheet> out;
    // The rows are moved out, as the workbook ends with this function.
    for (auto& sheet : book.sheets) out.push_back(std::move(sheet->rows));
    return out;
  } catch (const SheetTooLarge&) {
    if (refusal) {
      *refusal = name + " is too large to import: at most " + std::to_string(kMostRows) + " rows of " +
                 std::to_string(kMostColumns) + " columns, " + std::to_string(kMostCells) + " cells in all";
    }
    return {};
  } catch (const std::exception& e) {
    // A file that the library cannot read gives no sheets and no reason; importSheet() then
    // reports "Cannot read" with the file's name.
    return {};
  }
}

Json applyTransformations(const Json& transformations, std::string value) {
  // The same steps as an import's, for one value: "isempty" on an empty text gives the JSON value
  // true, and "lowercase" on "AB" gives the text "ab".
  const auto tested = applySteps(stepsOf(transformations), value);
  return tested ? Json(*tested) : Json(std::move(value));
}

FakeImports::FakeImports(FakeService& service, FakeRecordStore& records, FakeStorage& storage)
    : service_(service), records_(records), storage_(storage) {
  // Both handlers capture this object, so it must live as long as the service may call them.
  service_.handle("tavrixSpreadsheetProcessor", "import",
                  [this](const CallRequest& r) -> Json { return importSheet(r); });
  service_.handle("tavrixJsonImporter", "import", [this](const CallRequest& r) -> Json { return importJson(r); });
}

FakeImports::~FakeImports() {
  for (unsigned source : sources_) g_source_remove(source);
}

// Runs the whole import within the call: it finds the definition and the upload, reads the sheets,
// indexes the present records by name, then handles row by row. Failures before the first row end
// in finish("Failed") with a line in the result's errors; a bad row adds its line and the import
// goes on. The call itself answers null, and the result travels on the last talkback.
Json FakeImports::importSheet(const CallRequest& r) {
  calls.push_back(r.arguments);
  const std::int64_t customerId = r.intArgument("customerId"), parentId = r.intArgument("parentId");
  // Without the argument the call is a dry run, which counts and reports but stores nothing.
  const bool dryRun = r.arguments.value("dryRun", true);
  const std::string address = r.textArgument("talkbackAddress");
  const Json upload = r.arguments.value("uploadResult", Json::object());
  const std::string fileName = upload.value("name", "");
  Json result = {{"__className__", "TavrixSpreadsheetImportResult"}, {"ids", Json::array()}, {"created", 0},
                 {"skipped", 0},   {"updated", 0},  {"rows", 0},  {"messages", Json::array()}, {"errors", Json::array()}};
  Counts counts;
  // The counts of each row's talkback, its row and the rows of its sheet,
  // made into messages once the import is done.
  struct Progress {
    Counts at;
    std::int64_t row, total;
  };
  std::vector<Progress> progress;
  auto talkback = [&address](const Counts& at, const std::string& message) {
    return at.with({{"__className__", "TavrixSpreadsheetImportTalkback"}, {"talkbackAddress", address},
                    {"message", message}});
  };
  // Ends the import and may run once, because it moves the result out. It returns the null that
  // answers the call, so the exits below can return it directly.
  auto finish = [&](const std::string& message) {
    std::vector<Json> talkbacks;
    // Nobody listening and no pace to keep: the row talkbacks are not made.
    if (talkbackStepMillis > 0 || !service_.openStreams("tavrixSpreadsheetProcessor", "notifications").empty()) {
      talkbacks.reserve(progress.size() + 1);
      for (const auto& p : progress) {
        talkbacks.push_back(talkback(p.at, "Row " + std::to_string(p.row) + " of " + std::to_string(p.total)));
      }
    }
    Json last = talkback(counts, message);
    // Only the last message carries the result, which is how a listener can tell it from the row
    // messages.
    last["result"] = std::move(result);
    talkbacks.push_back(std::move(last));
    send("tavrixSpreadsheetProcessor", std::move(talkbacks));
    return Json(nullptr);
  };

  const auto definition = records_.find("TavrixImportDefinition", r.intArgument("importDefinitionId"));
  auto stored = storage_.files.find(upload.value("pathFragment", ""));
  if (!definition || stored == storage_.files.end()) {
    result["errors"].push_back(!definition ? "Import definition not found" : "Uploaded file not found: " + fileName);
    return finish("Failed");
  }
  std::string refusal;
  const auto sheets = readImportSheets(fileName, stored->second, &refusal);
  if (sheets.empty()) {
    result["errors"].push_back(refusal.empty() ? "Cannot read " + fileName : refusal);
    return finish("Failed");
  }
  std::string className = setting(*definition, "targetclass", "File").get<std::string>();
  // A target other than "Folder" or "User" is read as "File", so the class is one of TavrixFile,
  // TavrixFolder and TavrixUser.
  if (className != "Folder" && className != "User") className = "File";
  className = "Tavrix" + className;
  // The defaults fit a plain sheet: the first sheet, its header in row 0 and its data from row 1,
  // all zero-based.
  const std::int64_t sheetIndex = integer(*definition, "sheetindex", 0);
  const std::int64_t headerRow = integer(*definition, "headerrow", 0), startRow = integer(*definition, "startrow", 1);
  const bool hasHeader = flag(*definition, "hasheader", true), needsParent = flag(*definition, "needsparentid", true);
  const bool newOnly = flag(*definition, "newonly", false), existingOnly = flag(*definition, "existingonly", false);
  const bool update = flag(*definition, "update", true) ||
                      setting(*definition, "existing", "nothing") == Json("nothing");
  const Json mapping = mappingOf(*definition);

  std::vector<const ImportSheet*> chosen;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    // A negative index takes each sheet in turn. An index past the last sheet chooses none, and
    // the import ends as ready with 0 rows.
    if (sheetIndex < 0 || static_cast<std::int64_t>(i) == sheetIndex) chosen.push_back(&sheets[i]);
  }
  std::unordered_set<std::int64_t> reported;
  std::vector<std::int64_t> ids;
  // The ids of the records a row may match, by name: read once, not once per row.
  std::unordered_map<std::string, std::int64_t> byName;
  for (const auto& record : records_.records(className)) {
    // With a parent needed, a record of the same name under another parent is no match, so the row
    // makes a new record.
    if (needsParent && record.value("parentId", Json(0)) != Json(parentId)) continue;
    byName.try_emplace(record.value("name", ""), record.value("id", std::int64_t{0}));
  }
  std::size_t expected = 0;
  // An upper bound on the rows to come, used only to reserve room once for the containers below.
  for (const ImportSheet* sheet : chosen) expected += sheet->size();
  byName.reserve(byName.size() + expected);
  reported.reserve(expected);
  progress.reserve(expected);
  ids.reserve(expected);
  const std::string now = nowText();
  const bool isFile = className == "TavrixFile";
  std::int64_t rows = 0, created = 0, updated = 0, skipped = 0;
  // The new records are written as their JSON text into one buffer, which
  // keeps its room from row to row; the store copies it at its size.
  std::string text;
  // The parent is null when the definition needs none. Both values go to insertText() beside the
  // text, which holds them as well.
  const Json customer(customerId), parent = needsParent ? Json(parentId) : Json();
  // What every new record has before its name, and from its name to its
  // file type or its rows.
  std::string head = R"({"customerId":)";
  // The text is put together from pieces: head, the name, middle, the file type for files, the
  // definition ids, the rows and the description. Each piece after the first brings its own
  // leading comma, so optional ones can be left out without breaking the JSON.
  appendInteger(head, customerId);
  head += R"(,"name":)";
  std::string middle = R"(,"active":true,"createdAt":)";
  appendText(middle, now);
  if (needsParent) {
    middle += R"(,"parentId":)";
    appendInteger(middle, parentId);
  }
  if (isFile) middle += R"(,"fileType":)";
  // The ids the import made, in rising order: reported once, as they are
  // made; a record of the store is reported at its first update.
  std::vector<std::int64_t> createdIds;
  Values values;
  for (const ImportSheet* sheet : chosen) {
    // A header row that is negative or beyond the sheet gives an empty header, so columns are then
    // found by number or letters only.
    const std::vector<std::string> header =
        headerRow >= 0 && static_cast<std::size_t>(headerRow) < sheet->size() ? (*sheet)[static_cast<std::size_t>(headerRow)]
                                                                             : std::vector<std::string>{};
    // Resolved again for each sheet, because the same header text may stand in another column
    // there.
    const std::vector<Mapped> fields = mappedFields(mapping, header, hasHeader);
    // The fields' names, each once and in name order, and each field's place
    // among them: a row's values are written in that order, and a later
    // entry of a name takes the place of an earlier one.
    std::vector<std::string> names;
    for (const Mapped& field : fields) names.push_back(field.name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<std::size_t> slotOf;
    for (const Mapped& field : fields) {
      // For fields name, city, name the sorted names are city, name and the slots are 1, 0, 1, so
      // both "name" entries write to the same place.
      slotOf.push_back(static_cast<std::size_t>(std::lower_bound(names.begin(), names.end(), field.name) - names.begin()));
    }
    const auto nameSlot = static_cast<std::size_t>(std::lower_bound(names.begin(), names.end(), "name") - names.begin());
    // lower_bound gives the place where "name" would stand, which may be the end or another field,
    // so the name itself is compared too.
    const bool mapsName = nameSlot < names.size() && names[nameSlot] == "name";
    std::vector<FieldValue> slots(names.size());
    // What a metadata row of each field has before its value.
    std::vector<std::string> rowHeads;
    for (const std::string& field : names) {
      // The part of a row that does not change from record to record. belongsToId is 0, as
      // metadataRow() writes it for a record that has no id yet.
      std::string rowHead = R"({"customerId":)";
      appendInteger(rowHead, customerId);
      rowHead += R"(,"belongsToId":0,"key":)";
      appendText(rowHead, field);
      rowHead += R"(,"value":)";
      rowHeads.push_back(std::move(rowHead));
    }
    // The customer's definitions of the fields, which a new record carries
    // as the service attaches them (none: the record carries no list).
    std::string definitionIds;
    for (const auto& d : records_.records("TavrixMetadataDefinition")) {
      if (d.value("customerId", Json(0)) != customer || !std::binary_search(names.begin(), names.end(), d.value("name", ""))) continue;
      // The first match opens the list and later ones add a comma; the closing bracket follows
      // only if something was found.
      definitionIds += definitionIds.empty() ? R"(,"metadataDefinitionIds":[)" : ",";
      appendInteger(definitionIds, d.value("id", std::int64_t{0}));
    }
    if (!definitionIds.empty()) definitionIds += ']';
    std::vector<char> filled(names.size());
    const auto total = static_cast<std::int64_t>(sheet->size());
    // A negative start row counts as 0. The header row gets no special treatment here: it stays
    // out of the data because the start row lies below it.
    for (std::int64_t row = std::max<std::int64_t>(startRow, 0); row < total; ++row) {
      const auto& cells = (*sheet)[static_cast<std::size_t>(row)];
      // Also passes over rows without cells, such as the gaps put() leaves. They get no count and
      // no talkback, yet keep their place in the row numbers.
      if (std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); })) continue;
      ++rows;
      // The slots keep their values from the row before, so these marks tell which of them this
      // row has set; a slot without a mark must not be read.
      std::fill(filled.begin(), filled.end(), 0);
      const std::string* missing = nullptr;
      for (std::size_t f = 0; f < fields.size(); ++f) {
        const Mapped& field = fields[f];
        std::string_view cell;
        if (field.column) {
          // Rows may be shorter than the header; a column past the row's end leaves the cell
          // empty.
          if (*field.column < cells.size()) cell = cells[*field.column];
        } else if (field.fixed) {
          cell = *field.fixed;
        } else {
          // A column the sheet does not have, without a fixed value, leaves the field alone.
          if (field.mandatory) missing = &field.name;
          continue;
        }
        // Tests the cell before its steps, so a prefix or padding cannot make up for a missing
        // mandatory value. With more than one field missing, the last one is named in the error.
        if (cell.empty() && field.mandatory) missing = &field.name;
        slots[slotOf[f]].set(field.type, field.steps, cell);
        filled[slotOf[f]] = 1;
      }
      const FieldValue* mappedName = mapsName && filled[nameSlot] ? &slots[nameSlot] : nullptr;
      // A record needs a name that is a text and not empty. A name mapped as a number or a truth
      // value makes the row invalid too, and is then reported as missing.
      if (missing || !mappedName || mappedName->kind != FieldValue::Kind::Text || mappedName->text.empty()) {
        ++counts.invalid;
        // Rows are counted from 1 in messages, as spreadsheet programs show them: index 1 is "Row
        // 2".
        result["errors"].push_back("Row " + std::to_string(row + 1) + ": " + (missing ? *missing : std::string("name")) +
                                   " is missing");
        progress.push_back({counts, row + 1, total});
        continue;
      }
      const std::string& name = mappedName->text;
      const auto existing = byName.find(name);
      std::int64_t id = 0;
      // A known name is left alone under newOnly or without update, and an unknown one under
      // existingOnly. With both newOnly and existingOnly set, no row gets past this test.
      if (existing != byName.end() ? (newOnly || !update) : existingOnly) {
        ++counts.unhandled;
        ++skipped;
      } else if (existing != byName.end()) {
        id = existing->second;
        if (!dryRun) {
          // Built anew for each record, because writeValues() moves the values out. The names in
          // it are views into the sheet's list of names, which outlives the call.
          values.clear();
          for (std::size_t i = 0; i < names.size(); ++i) {
            if (filled[i]) values.emplace_back(names[i], slots[i].json());
          }
          records_.change(className, id, [&](Json& record) { writeValues(record, values, customerId); });
        }
        ++counts.saved;
        ++updated;
        // An id goes into the list once, however many rows update the record; those created by
        // this import were listed when they were made.
        if (id > 0 && !std::binary_search(createdIds.begin(), createdIds.end(), id) && reported.insert(id).second) {
          ids.push_back(id);
        }
      } else {
        if (!dryRun) {
          // The keys in the order the record's tree would have them: its
          // own, then its rows (every field but "name" and "description"),
          // then "description".
          text.assign(head);
          // With customer 7 the text now reads {"customerId":7,"name":"Shop Delft" and middle goes
          // on from there with a comma.
          mappedName->appendJson(text);
          text += middle;
          if (isFile) {
            const auto dot = name.rfind('.');
            // "List.CSV" gives the file type "csv"; a name without a dot, or with one at its end,
            // gives "data".
            if (dot == std::string::npos || dot + 1 == name.size()) text += R"("data")";
            else appendText(text, lower(name.substr(dot + 1)));
          }
          text += definitionIds;
          text += R"(,"metadata":[)";
          const FieldValue* description = nullptr;
          bool first = true;
          for (std::size_t i = 0; i < names.size(); ++i) {
            // Fields that this row did not set get no metadata row, and the name is already
            // written. The description waits, because it is a key of the record itself and belongs
            // after the list is closed.
            if (!filled[i] || i == nameSlot) continue;
            if (names[i] == "description") {
              description = &slots[i];
              continue;
            }
            if (!first) text += ',';
            first = false;
            text += rowHeads[i];
            slots[i].appendOwnJson(text);
            text += R"(,"type":")";
            text += slots[i].rowType();
            text += R"("})";
          }
          text += ']';
          if (description) {
            text += R"(,"description":)";
            description->appendOwnJson(text);
          }
          // The object is handed over still open: no closing brace is written here.
          id = records_.insertText(className, text, customer, parent);
          // From now on a later row with this name meets the record just made and is treated as an
          // update of it, under the same rules as for a stored record.
          byName.try_emplace(name, id);
          createdIds.push_back(id);
          ids.push_back(id);
        }
        ++counts.created;
        ++created;
      }
      // A copy of the counts as they stand after this row, so the messages made later still show
      // how the import went on.
      progress.push_back({counts, row + 1, total});
    }
  }
  result["ids"] = std::move(ids);
  result["rows"] = rows;
  result["created"] = created;
  result["updated"] = updated;
  result["skipped"] = skipped;
  result["messages"].push_back(fileName + (dryRun ? ": dry run, nothing stored" : ": imported"));
  return finish("Ready: " + fileName);
}

// Imports each object of a JSON document as a TavrixFile under the target. Objects are matched by
// name within that target and then updated or created, with their other keys written as a
// spreadsheet's fields are. There is no dry run here: what is valid is stored.
Json FakeImports::importJson(const CallRequest& r) {
  calls.push_back(r.arguments);
  const std::int64_t customerId = r.intArgument("customerId"), targetId = r.intArgument("targetId");
  const std::string address = r.textArgument("talkbackAddress");
  const Json upload = r.arguments.value("storageDescription", Json::object());
  const std::string fileName = upload.value("name", "");
  Counts counts;
  std::vector<Json> talkbacks;
  Json ids = Json::array();
  auto stored = storage_.files.find(upload.value("pathFragment", ""));
  // A missing upload gives null and an unreadable text a discarded value. Neither is a list, so
  // both end in the one message below and a failed count of 1.
  Json document = stored == storage_.files.end() ? Json() : Json::parse(stored->second, nullptr, false);
  // Three forms are accepted: a list, an object with its list under "records", and a single
  // object, which is taken as a list of one.
  if (document.is_object()) document = document.contains("records") ? document["records"] : Json::array({document});
  std::string message;
  // Why records were left out: one line each of those of a wrong type.
  std::string refused;
  if (!document.is_array()) {
    message = fileName + ": not a JSON document\n";
    ++counts.failed;
  } else {
    std::size_t at = 0;
    for (const auto& object : document) {
      ++at;
      const auto named = object.is_object() ? object.find("name") : object.end();
      const bool text = object.is_object() && named != object.end() && named->is_string();
      const std::string name = text ? named->get<std::string>() : std::string();
      // A name of a wrong type, or an entry that is no object, gets its own line in the message. A
      // missing, null or empty name is counted as invalid without one.
      if (!object.is_object() || (named != object.end() && !named->is_null() && !text)) {
        const std::string number = std::to_string(at);
        refused += fileName + ", record " + number +
                   (object.is_object() ? ": \"name\" is not a text\n" : ": not an object\n");
      }
      if (name.empty()) {
        ++counts.invalid;
      } else {
        std::optional<Json> existing;
        // The store is read again for each object, so a name that occurs twice in the document
        // updates the record its first occurrence made. Of more than one match the last counts.
        for (const auto& record : records_.records("TavrixFile")) {
          if (record.value("name", "") == name && record.value("parentId", Json(0)) == Json(targetId)) existing = record;
        }
        // The map puts the fields in name order and owns the names that the list below refers to
        // by view, so it has to live until writeValues() is done.
        std::map<std::string, Json> values;
        for (const auto& [key, value] : object.items()) {
          if (key != "name") values[key] = value;
        }
        Values list;
        for (auto& [key, value] : values) list.emplace_back(key, std::move(value));
        std::int64_t id = 0;
        if (existing) {
          id = (*existing)["id"].get<std::int64_t>();
          records_.change("TavrixFile", id, [&](Json& record) { writeValues(record, list, customerId); });
          ++counts.saved;
        } else {
          Json record = {{"customerId", customerId}, {"parentId", targetId}, {"name", name},
                         {"active", true},           {"createdAt", nowText()}, {"fileType", "json"}};
          writeValues(record, list, customerId);
          id = records_.insert("TavrixFile", std::move(record))["id"].get<std::int64_t>();
          ++counts.created;
        }
        ids.push_back(id);
      }
      // One message per entry, the invalid ones included, each with the counts up to that entry.
      talkbacks.push_back(counts.with({{"__className__", "TavrixJsonImporterTalkback"}, {"talkbackAddress", address}}));
    }
    message = fileName + ": " + std::to_string(counts.created) + " created, " + std::to_string(counts.saved) +
              " updated, " + std::to_string(counts.invalid) + " invalid\n" + refused;
  }
  Json last = counts.with({{"__className__", "TavrixJsonImporterTalkback"}, {"talkbackAddress", address}});
  // count and ids cover the stored records, while rows counts the entries of the document: three
  // entries of which one has no name give count 2 and rows 3.
  last["result"] = {{"__className__", "TavrixJsonImporterResult"},
                    {"count", ids.size()},
                    {"customerId", customerId},
                    {"ids", ids},
                    {"message", message},
                    {"object", nullptr},
                    {"rows", document.is_array() ? document.size() : 0}};
  talkbacks.push_back(std::move(last));
  send("tavrixJsonImporter", std::move(talkbacks));
  return nullptr;
}

// Delivers the messages in order. With a pace of 0 they are pushed within the call; otherwise a
// GLib timer pushes one per interval, which needs a running main loop, and the call returns before
// the first goes out.
void FakeImports::send(const std::string& endpoint, std::vector<Json> talkbacks) {
  if (talkbackStepMillis == 0) {
    for (const auto& talkback : talkbacks) service_.pushNotification(endpoint, talkback);
    return;
  }
  // What a timer needs to go on after this function has returned. The timer owns it, and the
  // notifier passed along with it deletes it.
  struct Pending {
    FakeImports* self;
    std::string endpoint;
    std::vector<Json> talkbacks;
    std::size_t next = 0;
    unsigned source = 0;
  };
  auto* pending = new Pending{this, endpoint, std::move(talkbacks)};
  pending->source = g_timeout_add_full(
      G_PRIORITY_DEFAULT, talkbackStepMillis,
      +[](gpointer data) -> gboolean {
        auto* p = static_cast<Pending*>(data);
        if (p->next >= p->talkbacks.size()) return G_SOURCE_REMOVE;
        p->self->service_.pushNotification(p->endpoint, p->talkbacks[p->next++]);
        // Stops right after the last message, without one more idle tick.
        return p->next < p->talkbacks.size() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
      },
      pending,
      +[](gpointer data) {
        auto* p = static_cast<Pending*>(data);
        // GLib calls this when the timer is done: its id leaves sources_ and the messages are
        // freed here.
        std::erase(p->self->sources_, p->source);
        delete p;
      });
  sources_.push_back(pending->source);
}

}  // namespace tavrix::fake

namespace tavrix::fake {

namespace {

// A settings row as the client writes one: the value as its text.
Json settingRow(std::int64_t customerId, const std::string& key, Json value, const char* type) {
  // A text stays as it is, and other values become their JSON text: true is stored as "true" and 0
  // as "0", the forms that flag() and integer() read back.
  std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  return Json{{"customerId", customerId}, {"belongsToId", 0}, {"key", key}, {"value", std::move(text)}, {"type", type}};
}

Json mappingEntry(const std::string& column, const std::string& field, Json transformations = Json::array()) {
  // An entry is mandatory only for the field "name", without which a row is invalid anyway. The
  // empty "value" means that there is no fixed value.
  return Json{{"id", 0},        {"uuid", column + "-" + field}, {"column", column}, {"fieldname", field},
              {"type", "string"}, {"value", ""},                {"use", true},      {"mandatory", field == "name"},
              {"active", true},  {"transformations", std::move(transformations)}};
}

// A column mapped onto the field of its own name, of the type.
Json typedEntry(const std::string& column, const std::string& type) {
  Json entry = mappingEntry(column, column);
  entry["type"] = type;
  return entry;
}

Json transformation(std::int64_t customerId, const std::string& kind, Json params) {
  // stepsOf() reads "active", "function" and "params" and takes no notice of the other keys.
  return Json{{"id", 0},       {"uuid", kind + "-demo"}, {"customerId", customerId}, {"name", kind},
              {"active", true}, {"version", 0},         {"function", kind},         {"params", std::move(params)}};
}

Json definition(std::int64_t customerId, const std::string& name, const std::string& target, bool needsParent,
                const Json& fields) {
  // The settings that importSheet() reads, with the first sheet, a header in row 0 and data from
  // row 1. The mapping is wrapped twice, as a list in a text and that text in an object turned
  // into text again; mappingOf() undoes both.
  Json rows = Json::array({settingRow(customerId, "targetclass", target, "String"),
                           settingRow(customerId, "existing", "nothing", "String"),
                           settingRow(customerId, "sheetindex", 0, "int"),
                           settingRow(customerId, "headerrow", 0, "int"),
                           settingRow(customerId, "startrow", 1, "int"),
                           settingRow(customerId, "hasheader", true, "bool"),
                           settingRow(customerId, "needsparentid", needsParent, "bool"),
                           settingRow(customerId, "update", true, "bool"),
                           settingRow(customerId, "newonly", false, "bool"),
                           settingRow(customerId, "existingonly", false, "bool"),
                           settingRow(customerId, "recursive", false, "bool"),
                           settingRow(customerId, "fields", Json{{"value", fields.dump()}}, "JsonBlob")});
  return Json{{"customerId", customerId}, {"name", name},       {"active", true},
              {"createdAt", nowText()},   {"value", Json::object()}, {"metadata", std::move(rows)}};
}

const std::vector<std::vector<std::string>>& sampleRows() {
  // Shared by the csv, tsv and xlsx samples. No cell holds a comma, semicolon, tab or quote, so
  // the text files can be written without quoting, and the comma is found as the csv delimiter.
  static const std::vector<std::vector<std::string>> rows = {
      {"Name", "Branch", "City", "Manager"},
      {"Shop Utrecht Centrum", "12", "Utrecht", "Anna de Vries"},
      {"Shop Amersfoort Station", "7", "Amersfoort", "Bram Jansen"},
      {"Shop Zwolle", "305", "Zwolle", "Carla Smit"},
      {"Shop Haarlem", "41", "Haarlem", "Daan Bakker"}};
  return rows;
}

}  // namespace

std::int64_t seedImportDemo(FakeRecordStore& records, std::int64_t customerId) {
  // Read with the sample sheet, the first shop gets the city "UTRECHT" and, by the four-digit
  // template, the branch "0012".
  const Json shops = Json::array(
      {mappingEntry("Name", "name"),
       mappingEntry("City", "city", Json::array({transformation(customerId, "uppercase", Json::array())})),
       mappingEntry("Branch", "branch",
                    Json::array({transformation(customerId, "padding", Json::array({Json{{"template", "0000"}}}))})),
       mappingEntry("Manager", "manager")});
  const Json first = records.seed("TavrixImportDefinition", definition(customerId, "Shop records from a sheet", "File", true, shops));
  // The same sheet read as users: the manager's name becomes the record's name, and no parent is
  // needed.
  const Json users = Json::array({mappingEntry("Manager", "name"), mappingEntry("City", "city")});
  records.seed("TavrixImportDefinition", definition(customerId, "Users from a sheet", "User", false, users));
  return first["id"].get<std::int64_t>();
}

void mapCampaignLists(FakeRecordStore& records, std::int64_t customerId) {
  // The types decide how a cell is stored: "1" in an order column becomes true, and an amount of
  // "25" the integer 25.
  const Json fields = Json::array({mappingEntry("name", "name"), mappingEntry("campaignItemDescription", "campaignItemDescription"),
                                   typedEntry("campaignItemOrder", "boolean"), typedEntry("campaignItemOrderAmount", "integer"),
                                   typedEntry("campaignItemOrderAmountFixed", "boolean"),
                                   typedEntry("campaignItemOrderAmountMaximum", "integer")});
  for (const auto& d : records.records("TavrixImportDefinition")) {
    if (d.value("customerId", Json(0)) != customerId || d.value("name", "") != "Campagne") continue;
    const Json mapped = definition(customerId, "Campagne", "File", true, fields);
    // Only the settings rows are exchanged, as a whole; the definition's id, name and other keys
    // stay.
    records.change("TavrixImportDefinition", d["id"].get<std::int64_t>(), [&mapped](Json& stored) {
      stored["metadata"] = mapped["metadata"];
    });
  }
}

std::vector<std::string> writeImportSamples(const std::string& directory) {
  g_mkdir_with_parents(directory.c_str(), 0755);
  std::vector<std::string> written;
  auto write = [&](const std::string& name, const std::string& bytes) {
    const std::string path = directory + "/" + name;
    // A file that cannot be written is left out of the returned list and does not stop the others,
    // so the caller can tell by the paths what exists.
    if (g_file_set_contents(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) {
      written.push_back(path);
    }
  };
  std::string csv, tsv;
  for (const auto& row : sampleRows()) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      csv += (i ? "," : "") + row[i];
      tsv += (i ? "\t" : "") + row[i];
    }
    csv += "\n";
    tsv += "\n";
  }
  write("shops.csv", csv);
  write("shops.tsv", tsv);
  write("shops.xlsx", xlsxWorkbook(sampleRows()));
  // The branches are texts so that their leading zeros survive; importJson() stores them as
  // "String" rows.
  write("shops.json", Json::array({Json{{"name", "Shop Leiden"}, {"city", "Leiden"}, {"branch", "0019"}},
                                   Json{{"name", "Shop Delft"}, {"city", "Delft"}, {"branch", "0023"}}})
                          .dump(2));
  return written;
}

}  // namespace tavrix::fake
