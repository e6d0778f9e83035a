// The six built-in books, the look-ups over them, the reading of colour
// texts and the nearest book colours.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "colours/colors/colors.h"

namespace tavrix {
namespace {

// Checks the built-in colour books, the look-ups over them, the parsing of colour texts and the
// nearest-colour search against fixed rows, counts and worked distances. A table keeps its entries
// in name order in colors and indexes them in three maps; the free functions hex2name, name2hex,
// hex2table and hex2entry answer across the books that aCOLORS() lists. Names that go into
// name2hex or come out of hex2name are short names, while an entry also carries the full name.
// findNearestV3 relies on the row order, because it returns a run of neighbouring rows around the
// best match.
const ColorTable& book(std::string_view name) {
  const ColorTable* table = colorspace2table(name);
  EXPECT_NE(table, nullptr) << name;
  return *table;
}

struct Row {
  std::size_t position;  // from 0
  const char* name;
  const char* shortName;
  const char* hex;  // "" where the value is a stand-in
  bool flag;
};

void expectRows(const ColorTable& table, std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    // Guards the index on the next line. A failed ASSERT leaves only this helper: the remaining
    // rows are skipped, but the calling test goes on.
    ASSERT_LT(row.position, table.colors.size()) << row.name;
    const ColorEntry& entry = *table.colors[row.position];
    EXPECT_EQ(entry.name, row.name) << table.name << " " << row.position;
    EXPECT_EQ(entry.shortName, row.shortName) << row.name;
    if (*row.hex) {
      EXPECT_EQ(entry.hex, row.hex) << row.name;
    }
    EXPECT_EQ(entry.flag, row.flag) << row.name;
  }
}

TEST(ColorBooks, TheListHoldsTheSixBooksInSearchOrder) {
  struct Book {
    const char* name;
    Colorspace value;
    int cells, columns;
    // flagged counts the entries with flag set, shortened those whose short name differs from the
    // full name.
    std::size_t entries, flagged, shortened;
  };
  // The CMYK books have 179 pages of 16 rows, 2864 in all. A name has no zeros to drop when the
  // page has three digits and the row two: pages 100 to 179 times rows 10 to 16 is 80 * 7 = 560,
  // so 2304 are shortened.
  const Book books[] = {{"Named", Colorspace::Named, 8, 3, 501, 0, 0},
                        {"Formula_Guide_Coated", Colorspace::Formula_Guide_Coated, 6, 10, 2140, 931, 621},
                        {"Formula_Guide_Uncoated", Colorspace::Formula_Guide_Uncoated, 6, 10, 2140, 962, 639},
                        {"CMYK_Coated", Colorspace::CMYK_Coated, 6, 10, 2864, 0, 2864 - 560},
                        {"CMYK_Uncoated", Colorspace::CMYK_Uncoated, 6, 10, 2864, 0, 2864 - 560},
                        {"RAL", Colorspace::RAL, 8, 2, 213, 0, 0}};
  ASSERT_EQ(aCOLORS().size(), 6u);
  std::set<std::string> hexes, shortNames;
  std::size_t total = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    const ColorTable& table = *aCOLORS()[i];
    const Book& b = books[i];
    EXPECT_EQ(table.name, b.name);
    EXPECT_EQ(table.name, nameOf(table.value));
    EXPECT_EQ(table.value, b.value);
    EXPECT_EQ(table.uiCellsPerRow, b.cells) << b.name;
    EXPECT_EQ(table.uiColumns, b.columns) << b.name;
    EXPECT_EQ(table.colors.size(), b.entries) << b.name;
    std::size_t flagged = 0, shortened = 0;
    for (std::size_t r = 0; r < table.colors.size(); ++r) {
      const ColorEntry& e = *table.colors[r];
      flagged += e.flag;
      shortened += e.shortName != e.name;
      hexes.insert(e.hex);
      shortNames.insert(e.shortName);
      // Stored hex values are six upper-case digits without "#". The look-ups across the books
      // depend on that form, as they bring "#f0f8ff" to it before searching.
      EXPECT_EQ(e.hex.size(), 6u) << e.name;
      EXPECT_EQ(e.hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << e.name;
      if (r > 0) {
        // Strictly less, so the rows are sorted and no two names in a book compare equal.
        EXPECT_LT(compareEntryNames(*table.colors[r - 1], e), 0) << e.name;
      }
    }
    EXPECT_EQ(flagged, b.flagged) << b.name;
    EXPECT_EQ(shortened, b.shortened) << b.name;
    // Two rows sharing a key would leave a map smaller than the book.
    EXPECT_EQ(table.hex2name.size(), b.entries) << b.name;
    EXPECT_EQ(table.name2hex.size(), b.entries) << b.name;
    EXPECT_EQ(table.hex2entry.size(), b.entries) << b.name;
    total += b.entries;
  }
  EXPECT_EQ(total, 10722u);
  EXPECT_EQ(hexes.size(), 10722u) << "no hex twice, within or across books";
  EXPECT_EQ(shortNames.size(), 10722u) << "no short name twice, within or across books";
  // The list and the tables keep their addresses between calls, which is what lets the tests below
  // compare results with &book(...).
  EXPECT_EQ(&aCOLORS(), &aCOLORS());
  EXPECT_EQ(&book("RAL"), &book("RAL"));
}

TEST(ColorBooks, NamedRows) {
  const ColorTable& named = book("Named");
  // The order ignores case: YellowGreen comes last, after black and gray50, whereas a plain byte
  // comparison would put its capital Y before both.
  expectRows(named, {{0, "AliceBlue", "AliceBlue", "F0F8FF", false},
                     {18, "black", "black", "000000", false},
                     {173, "gray50", "gray50", "7F7F7F", false},
                     {500, "YellowGreen", "YellowGreen", "9ACD32", false}});
  const char* first24[] = {"F0F8FF", "FAEBD7", "FFEFDB", "EEDFCC", "CDC0B0", "8B8378", "7FFFD4", "76EEC6",
                           "458B74", "F0FFFF", "E0EEEE", "C1CDCD", "838B8B", "F5F5DC", "FFE4C4", "EED5B7",
                           "CDB79E", "8B7D6B", "000000", "FFEBCD", "0000FF", "0000EE", "00008B", "8A2BE2"};
  for (std::size_t i = 0; i < 24; ++i) EXPECT_EQ(named.colors[i]->hex, first24[i]) << i;
  struct Lookup {
    const char* name;
    const char* hex;
  };
  // Names must match exactly, case included, and in their short form: "100 U" is found, "0100 U"
  // is not, although the latter is the entry's full name.
  for (const Lookup& l : {Lookup{"AliceBlue", "F0F8FF"}, Lookup{"aliceblue", ""}, Lookup{"snow", ""},
                          Lookup{"snow1", "FFFAFA"}, Lookup{"light", "EEDD82"}, Lookup{"gold1", "FFD702"},
                          Lookup{"gray30", "4D4D4E"}, Lookup{"gray62", "9E9E9E"}, Lookup{"gray", "BEBEBE"},
                          Lookup{"MediumAquamarine", "66CDAA"}, Lookup{"100 U", "FEF380"}, Lookup{"0100 U", ""},
                          Lookup{"277 C", "ABCAE9"}, Lookup{"320 U", "009DA5"}, Lookup{"Cool Gray 01 U", ""},
                          Lookup{"P 1-1 U", "FCFAF1"}, Lookup{"P 001-01 U", ""}, Lookup{"RAL 1000", "BEBD7F"},
                          Lookup{"RAL 4000", ""}, Lookup{"7401 C", "F5E1A4"}}) {
    EXPECT_EQ(name2hex(l.name), l.hex) << l.name;
  }
  EXPECT_EQ(hex2name("#f0f8ff"), "AliceBlue");
  EXPECT_EQ(hex2name("FFD702"), "gold1");
  // Since no hex occurs twice, close colours in different books differ by a digit: gold1 is FFD702
  // and FFD700 leads to the coated guide.
  EXPECT_EQ(hex2table("FFD700"), &book("Formula_Guide_Coated")) << "FFD700 is Yellow 012 C";
  EXPECT_EQ(hex2table("4D4D4D"), &book("CMYK_Coated"));
  EXPECT_EQ(hex2table("6B6960"), &book("CMYK_Uncoated"));
  EXPECT_EQ(hex2table("A5A5A6"), &book("CMYK_Coated"));
  EXPECT_EQ(hex2table("A9A9A9"), nullptr);
}

TEST(ColorBooks, FormulaGuideRows) {
  const ColorTable& uncoated = book("Formula_Guide_Uncoated");
  expectRows(uncoated, {{0, "0100 U", "100 U", "FEF380", false},
                        {620, "0732 U", "732 U", "", true},
                        {621, "1205 U", "1205 U", "", true},
                        {2093, "7771 U", "7771 U", "67655A", false},
                        {2094, "Black 2 U", "Black 2 U", "", true},
                        {2099, "Black 7 U", "Black 7 U", "6C6864", true},
                        {2100, "Black U", "Black U", "", false},
                        {2103, "Cool Gray 01 U", "Cool Gray 1 U", "DAD9D6", true},
                        {2112, "Cool Gray 10 U", "Cool Gray 10 U", "", true},
                        {2138, "Yellow 012 U", "Yellow 012 U", "FFE000", true},
                        {2139, "Yellow U", "Yellow U", "FFE800", false}});
  const ColorTable& coated = book("Formula_Guide_Coated");
  // Names sort as text, so without zero padding Cool Gray 10 and 11 come between 1 and 2. The
  // uncoated guide pads with 01, which puts its 10 nine rows after 01.
  expectRows(coated, {{0, "0100 C", "100 C", "F6EB61", false},
                      {2093, "7771 C", "7771 C", "", false},
                      {2094, "Black 2 C", "Black 2 C", "", true},
                      {2103, "Cool Gray 1 C", "Cool Gray 1 C", "D9D9D6", true},
                      {2104, "Cool Gray 10 C", "Cool Gray 10 C", "", true},
                      {2105, "Cool Gray 11 C", "Cool Gray 11 C", "", true},
                      {2106, "Cool Gray 2 C", "Cool Gray 2 C", "", true},
                      {2138, "Yellow 012 C", "Yellow 012 C", "FFD700", true},
                      {2139, "Yellow C", "Yellow C", "FEDD00", false}});
  auto entryOf = [](const char* hex) { return hex2entry(hex); };
  EXPECT_EQ(entryOf("8FD6BD")->name, "0337 C");
  EXPECT_TRUE(entryOf("8FD6BD")->flag);
  EXPECT_EQ(entryOf("001489")->name, "Reflex Blue C");
  EXPECT_EQ(hex2name("A7C6ED"), "2717 C");
  // The entry gives the full name, 0277 C, while hex2name gives the short one, 277 C, for the same
  // hex.
  EXPECT_EQ(entryOf("ABCAE9")->name, "0277 C");
  EXPECT_EQ(hex2name("ABCAE9"), "277 C");
  // The flags differ between the guides on 31 numbers.
  for (const char* number : {"0364", "0564", "0604", "0620", "0621", "0624", "0640", "0644", "0660", "0684", "0700",
                             "0724"}) {
    // Drops the leading zero, because name2hex knows only short names: "0364" is looked up as "364
    // U".
    const std::string digits = std::string(number).substr(1);
    EXPECT_TRUE(hex2entry(name2hex(digits + " U"))->flag) << number;
    EXPECT_FALSE(hex2entry(name2hex(digits + " C"))->flag) << number;
  }
  // A leading "#", lower case and eight digits starting with FF all lead to the same entry.
  for (const char* hex : {"#009da5", "009DA5", "FF009DA5"}) EXPECT_EQ(hex2entry(hex)->name, "0320 U") << hex;
  EXPECT_EQ(hex2entry("009CA6")->name, "0320 C");
  EXPECT_EQ(hex2name("009DA6"), "");
}

TEST(ColorBooks, ProcessAndRalRows) {
  for (const char* suffix : {"U", "C"}) {
    const ColorTable& table = book(std::string("CMYK_") + (*suffix == 'U' ? "Uncoated" : "Coated"));
    const std::string s = suffix;
    const bool u = *suffix == 'U';
    // The c_str() pointers refer to temporary strings that live until this statement ends. Keeping
    // the rows in a variable and passing it afterwards would leave them dangling.
    expectRows(table, {{0, ("P 001-01 " + s).c_str(), ("P 1-1 " + s).c_str(), u ? "FCFAF1" : "F8F7F2", false}});
    for (std::size_t page = 1; page <= 179; ++page) {
      for (std::size_t row = 1; row <= 16; ++row) {
        // Pages and rows count from 1, positions from 0: page 98, row 16 is 97 * 16 + 15 = 1567,
        // the position checked by name further down.
        const ColorEntry& e = *table.colors[(page - 1) * 16 + row - 1];
        char name[32], shortName[32];
        std::snprintf(name, sizeof name, "P %03zu-%02zu %s", page, row, suffix);
        std::snprintf(shortName, sizeof shortName, "P %zu-%zu %s", page, row, suffix);
        ASSERT_EQ(e.name, name);
        ASSERT_EQ(e.shortName, shortName);
      }
    }
    EXPECT_EQ(table.colors[15]->hex, u ? "D1BC36" : "DFCB00");
    EXPECT_EQ(table.colors[49 * 16 + 7]->hex, u ? "794541" : "8A252C");
    EXPECT_EQ(table.colors[99 * 16]->hex, u ? "DFDCE6" : "E1E0E9");
    EXPECT_EQ(table.colors[2863]->hex, u ? "544F4B" : "2D2A29");
    EXPECT_EQ(table.colors[1567]->name, "P 098-16 " + s);
  }
  const ColorTable& ral = book("RAL");
  expectRows(ral, {{0, "RAL 1000", "RAL 1000", "BEBD7F", false}, {29, "RAL 1037", "RAL 1037", "", false},
                   {30, "RAL 2000", "RAL 2000", "", false}, {212, "RAL 9023", "RAL 9023", "828283", false}});
  struct Telling {
    const char* name;
    const char* hex;
  };
  for (const Telling& t : {Telling{"RAL 9010", "FFFFFE"}, Telling{"RAL 9005", "0A0A0B"}, Telling{"RAL 1026", "FFFF01"},
                           Telling{"RAL 3026", "FE0000"}, Telling{"RAL 7030", "8B8C7A"}, Telling{"RAL 8022", "212122"},
                           Telling{"RAL 9007", "8F8F90"}, Telling{"RAL 9011", "1C1C1D"}, Telling{"RAL 9022", "9C9C9D"},
                           Telling{"RAL 7039", "6C6960"}, Telling{"RAL 9006", "A5A5A5"}}) {
    EXPECT_EQ(name2hex(t.name), t.hex) << t.name;
  }
  for (const auto& e : ral.colors) EXPECT_EQ(hex2table(e->hex), &ral) << e->name;
  // White belongs to the Named book; RAL 9010 is FFFFFE, one step away in blue.
  EXPECT_EQ(hex2table("FFFFFF"), &book("Named"));
  for (const ColorTable* other : aCOLORS()) {
    if (other == &ral) continue;
    // rfind with position 0 looks only at the start of the name, so this tests for the prefix.
    for (const auto& e : other->colors) ASSERT_NE(e->name.rfind("RAL", 0), 0u) << e->name;
  }
}

TEST(ColorBooks, LookUps) {
  EXPECT_EQ(hex2name("#fef380"), "100 U");
  EXPECT_EQ(hex2name("FEF380"), "100 U");
  EXPECT_EQ(hex2table("#fef380"), &book("Formula_Guide_Uncoated"));
  EXPECT_EQ(name2hex("0100 U"), "");
  EXPECT_EQ(colorspace2table("ral"), nullptr);
  // Custom is a Colorspace value for tables made by hand, but no listed book carries it.
  EXPECT_EQ(colorspace2table("Custom"), nullptr);
  EXPECT_EQ(hex2table("Transparent"), nullptr);
  EXPECT_EQ(hex2name("transparent"), "");
  EXPECT_EQ(name2table("AliceBlue"), &book("Named"));
  EXPECT_EQ(name2table("aliceblue"), nullptr);
  // An unknown hex gives a filled entry rather than null: the text exactly as passed serves as
  // hex, name and short name, and flag is false.
  const ColorEntryPtr missing = hex2entry("#123");
  EXPECT_EQ(missing->hex, "#123");
  EXPECT_EQ(missing->name, "#123");
  EXPECT_EQ(missing->shortName, "#123");
  EXPECT_FALSE(missing->flag);
  EXPECT_EQ(hex2entry("#123").get() == missing.get(), false) << "a new entry each time";
  const ColorTable& named = book("Named");
  EXPECT_EQ(hex2entry("f0f8ff").get(), named.colors[0].get()) << "the book's own entry";
  // Called when the books are already in use; afterwards their maps must be as complete as before.
  colorsInit();
  for (const ColorTable* table : aCOLORS()) {
    EXPECT_EQ(table->hex2entry.size(), table->colors.size());
    for (const auto& e : table->colors) ASSERT_EQ(*table->hex2name.find(e->hex), e->shortName);
  }
  EXPECT_EQ(toString(Colorspace::Formula_Guide_Coated), "Colorspace.Formula_Guide_Coated");
}

TEST(ColorTables, LaterRowsWinAndKeysStayAsStored) {
  auto e = [](const char* hex, const char* name) { return std::make_shared<ColorEntry>(hex, name, false, name); };
  // Rows 0 and 1 share a hex, rows 1 and 2 share a name. The later row overwrites in each map, so
  // aa0000 leads to row 1 and "two" to BB0000.
  const ColorTable table({e("aa0000", "one"), e("aa0000", "two"), e("BB0000", "two")}, "", 1, 1, Colorspace::Custom);
  EXPECT_EQ(*table.hex2name.find("aa0000"), "two");
  EXPECT_EQ(table.hex2entry.find("aa0000")->get(), table.colors[1].get());
  EXPECT_EQ(*table.name2hex.find("two"), "BB0000");
  EXPECT_EQ(table.name2hex.entries().front().first, "one") << "first insertion order";
  // The table's own maps do not normalise: a hex stored in lower case is missed in upper case.
  // That is left to the free functions.
  EXPECT_EQ(table.hex2name.find("AA0000"), nullptr) << "keys are the stored texts";
}

TEST(ColorTexts, FromString) {
  struct Case {
    std::optional<std::string_view> text;
    std::int64_t r, g, b, a;
  };
  // Percentages scale to 255 and round: 50% is 127.5 and gives 128, 90% is 229.5 and gives 230.
  // Results are held within 0 to 255, so 1e300% gives 255 and -1e300% gives 0; inf% and nan% give
  // 0. Parts that are no whole number, such as 12.5 or x, count as 0, and so does a missing part.
  // Bare hex is taken two digits at a time: #abc is AB, then 0C, then 0.
  const Case cases[] = {{"Transparent", 0, 0, 0, 0},     {"TRANSPARENT", 0, 0, 0, 0}, {std::nullopt, 0, 0, 0, 255},
                        {"", 0, 0, 0, 255},              {"#FF0000", 255, 0, 0, 255}, {"ff0000", 255, 0, 0, 255},
                        {"rgb(255, 0, 0)", 255, 0, 0, 255}, {"rgba(255, 0, 0, 0)", 255, 0, 0, 255},
                        {"(255,0,0)", 255, 0, 0, 255},   {"rgb(50%, 50%, 50%)", 128, 128, 128, 255},
                        {"rgb(90%, 100%, 0%)", 230, 255, 0, 255}, {"rgb(300, -5, 12.5)", 255, 0, 0, 255},
                        {"hsl(120, 100%, 50%)", 120, 255, 128, 255}, {"rgb(#00ff00)", 0, 255, 0, 255},
                        {"MediumAquamarine", 102, 205, 170, 255}, {"100 U", 0xFE, 0xF3, 0x80, 255},
                        {"#abc", 0xAB, 0x0C, 0, 255},    {"rgb(1, 2)", 1, 2, 0, 255},
                        {"rgb(0x10, +3, x)", 16, 3, 0, 255}, {"rgb(inf%, nan%, 1e2%)", 0, 0, 255, 255},
                        {"rgb(1e300%, -1e300%, 5)", 255, 0, 5, 255}};
  for (const Case& c : cases) {
    const RGB rgb = RGB::fromString(c.text);
    const std::string what(c.text.value_or("(none)"));
    EXPECT_EQ(rgb.red(), c.r) << what;
    EXPECT_EQ(rgb.green(), c.g) << what;
    EXPECT_EQ(rgb.blue(), c.b) << what;
    EXPECT_EQ(rgb.alpha(), c.a) << what;
  }
  // The numbers are stored as read; red(), green() and toHex() limit them on the way out, so 300
  // shows as 255.
  const RGB stored = RGB::fromString("rgb(300, -5, 12.5)");
  EXPECT_EQ(stored.storedRed(), 300);
  EXPECT_EQ(stored.storedGreen(), -5);
  EXPECT_EQ(stored.toHex(), "FF0000");
  EXPECT_TRUE(RGB::fromString("transparent").isTransparent());
}

TEST(NearestColors, DistanceAndRuns) {
  EXPECT_EQ(colorDistanceRgb(RGB(1, 2, 3), RGB(1, 2, 3)), 0.0);
  // The distance is the sum of the squared differences, weighted 0.5 for red, 0.2 for green and
  // 0.1 for blue, with no root taken. Here that is 65025 * 0.8 = 52020, and 10 in red alone is 100
  // * 0.5 = 50.
  EXPECT_EQ(colorDistanceRgb(RGB(0, 0, 0), RGB(255, 255, 255)), 52020.0);
  EXPECT_EQ(colorDistanceRgb(RGB(10, 0, 0), RGB(0, 0, 0)), 50.0);
  EXPECT_EQ(colorDistanceRgb(RGB(0, 10, 0), RGB(0, 0, 0)), 20.0);
  EXPECT_EQ(colorDistanceRgb(RGB(0, 0, 10), RGB(0, 0, 0)), 10.0);
  EXPECT_EQ(colorDistanceRgb(RGB(300, 0, 0), RGB(255, 0, 0)), 0.0);
  EXPECT_EQ((ColorDistance{12.5, 3, "FF0000"}.toString()), "12.5,  3, FF0000");
  EXPECT_EQ((ColorDistance{0, 0, "000000"}.toString()), "0.0,  0, 000000");

  // A book of 213 entries: greys 0..212, so the best match of grey n is row n.
  std::vector<ColorEntryPtr> greys;
  for (int i = 0; i < 213; ++i) {
    const std::string hex = RGB(i, i, i).toHex();
    greys.push_back(std::make_shared<ColorEntry>(hex, hex, false, hex));
  }
  const ColorTable table(greys, "", 1, 1, Colorspace::Custom);
  // In a grey all channels equal the row number, so red alone tells which row came back.
  auto positions = [&](int grey, std::int64_t count) {
    std::vector<int> out;
    for (const std::string& hex : findNearestV3(table, RGB(grey, grey, grey), count)) out.push_back(HEX2RGB(hex).red());
    return out;
  };
  auto range = [](int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  };
  EXPECT_EQ(positions(0, 10), range(0, 9));
  // The run starts half the count before the match: 100 - 5 = 95. At the ends it shifts instead of
  // shrinking, so grey 210 gives 203 to 212 and grey 0 gives 0 to 9. A count of 5 takes three rows
  // before the match and one after.
  EXPECT_EQ(positions(100, 10), range(95, 104));
  EXPECT_EQ(positions(210, 10), range(203, 212));
  EXPECT_EQ(positions(50, 5), range(47, 51));
  EXPECT_EQ(positions(77, 1), std::vector<int>{77});
  EXPECT_EQ(positions(77, 0), std::vector<int>{});
  EXPECT_EQ(positions(77, -3), std::vector<int>{});
  EXPECT_EQ(positions(77, 500), range(0, 212)) << "a count beyond the book gives the whole book";
  EXPECT_EQ(findNearest(ColorTable({}, "", 1, 1, Colorspace::Custom), RGB(0, 0, 0), 10), std::vector<std::string>{});

  // Distances closer than a tenth: the exact nearest wins, ties go to the first row.
  auto e = [](const char* hex) { return std::make_shared<ColorEntry>(hex, hex, false, hex); };
  // From black the distances are 0.4, 0.1, 0 and 0, so comparing at a coarser step than a tenth
  // could pick a wrong row.
  const ColorTable close({e("000002"), e("000001"), e("000000"), e("000000")}, "", 1, 1, Colorspace::Custom);
  EXPECT_EQ(findNearestV3(close, RGB(0, 0, 0), 1), std::vector<std::string>{"000000"});
  // Rows 1 and 2 both have distance 0. A run of two starts one row before the match, so row 1
  // gives rows 0 and 1; had row 2 won, the result would be 000000 twice.
  const ColorTable tie({e("010000"), e("000000"), e("000000"), e("0000FF")}, "", 1, 1, Colorspace::Custom);
  EXPECT_EQ(findNearestV3(tie, RGB(0, 0, 0), 2), (std::vector<std::string>{"010000", "000000"}))
      << "row 1 is the first of the best";

  // In the Named book, around gray50 and at both ends.
  const ColorTable& named = book("Named");
  // gray50 is row 173, and 173 - 16 = 157 is the first of 32 rows, 188 the last.
  const auto around = findNearestV3(named, HEX2RGB("7F7F7F"), 32);
  ASSERT_EQ(around.size(), 32u);
  EXPECT_EQ(around.front(), named.colors[157]->hex);
  EXPECT_EQ(around.back(), named.colors[188]->hex);
  EXPECT_EQ(findNearestV3(named, HEX2RGB("F0F8FF"), 32).back(), named.colors[31]->hex);
  EXPECT_EQ(named.colors[31]->name, "burlywood2");
  // YellowGreen is the last row, 500, so the run is pushed back to 469 to keep its 32 rows.
  EXPECT_EQ(findNearestV3(named, HEX2RGB("9ACD32"), 32).front(), named.colors[469]->hex);
  EXPECT_EQ(named.colors[469]->name, "thistle");
}

}  // namespace
}  // namespace tavrix
