/*
 * Turns the bytes of a text sheet or a zipped workbook into rows of cell texts, and writes rows
 * back as such a workbook. spreadsheetRows picks the reader by the file's name and first bytes.
 * For a workbook, unzip first has unpacksWithinBounds judge the declared sizes, then yields the
 * members by name; workbookRows loads the shared strings before the cells, because cells refer to
 * them by index. Writing runs the other way: xlsxWorkbook collects the shared strings while it
 * writes the cells, and zipStored packs the parts uncompressed. A workbook that cannot be read
 * gives no rows rather than an error.
 */
#include "tests/support/fake_service/fake_spreadsheets.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>

namespace tavrix::fake {

namespace {

// ---- Text sheets -----------------------------------------------------------

SheetRows textRows(const std::string& name, const std::string& text, std::int64_t limit) {
  char separator = ';';
  // The ending is compared in lower case, so the caller has to pass the name lowered, as
  // spreadsheetRows does.
  if (name.ends_with(".tsv")) {
    // A csv text holding a semicolon anywhere keeps ";" as its separator; only one without any is
    // split at commas.
    separator = '\t';
  } else if (name.ends_with(".csv") && text.find(';') == std::string::npos) {
    separator = ',';
  }
  SheetRows rows;
  std::size_t start = 0;
  while (start < text.size() && static_cast<std::int64_t>(rows.size()) < limit) {
    // A last line without a newline ends at the end of the text, because min turns npos into the
    // size.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::vector<std::string> row;
    // The loop ends only after a cell is pushed, so a trailing separator leaves an empty last cell
    // ("a;" gives "a" and "") and an empty line gives a row of one empty cell.
    for (std::size_t cell = start;;) {
      // The search may run into a later line; min cuts it at the end of this one.
      const std::size_t next = std::min(text.find(separator, cell), end);
      row.push_back(text.substr(cell, next - cell));
      if (next >= end) break;
      cell = next + 1;
    }
    rows.push_back(std::move(row));
    // This steps over the newline, and past the size after an unterminated last line, which ends
    // the loop. A text ending in a newline gets no extra row.
    start = end + 1;
  }
  return rows;
}

// ---- Zip archives ----------------------------------------------------------

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Reads from the last byte down so that the first one ends up lowest: the bytes 50 4b 03 04 give
  // 0x04034b50. The unsigned cast keeps bytes from 0x80 up from spreading their sign. Nothing is
  // checked against the size here, so callers must know that the bytes exist.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// Appends little-endian fields, each a value and its width in bytes.
void put(std::string& out, std::initializer_list<std::pair<std::uint32_t, int>> fields) {
  for (const auto& [v, bytes] : fields) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  }
}

// Where the archive's end record lies, or npos.
std::size_t endRecordOf(const std::string& zip) {
  constexpr std::size_t kEnd = 22;
  if (zip.size() < kEnd) return std::string::npos;
  // The end record is 22 bytes long and may be followed by a comment of up to 0xffff bytes, so the
  // search goes backwards from the last place it fits. The decrement in the condition makes the
  // first place tried size - 22 and lets the search reach 0.
  for (std::size_t at = zip.size() - kEnd + 1; at-- > 0 && zip.size() - at <= kEnd + 0xffff;) {
    if (le(zip, at, 4) == 0x06054b50) return at;
  }
  return std::string::npos;
}

// The members of a zip archive by name, read as their bytes (stored or
// deflated); none when the archive is not whole, or unpacks to more than
// the bounds allow.
std::optional<std::map<std::string, std::string>> unzip(const std::string& zip) {
  // This has to come before the loop, which allocates each deflated member's output by its
  // declared size.
  if (!unpacksWithinBounds(zip)) return std::nullopt;
  const std::size_t end = endRecordOf(zip);
  if (end == std::string::npos) return std::nullopt;
  const std::size_t entries = le(zip, end + 10, 2);
  std::size_t at = le(zip, end + 16, 4);
  std::map<std::string, std::string> members;
  for (std::size_t i = 0; i < entries; ++i) {
    // The fixed part of a directory entry takes 46 bytes, so this check covers the field reads
    // that follow, up to offset 42 plus 4.
    if (at + 46 > zip.size() || le(zip, at, 4) != 0x02014b50) return std::nullopt;
    const std::uint32_t method = le(zip, at + 10, 2), packed = le(zip, at + 20, 4), size = le(zip, at + 24, 4);
    const std::size_t nameLength = le(zip, at + 28, 2), extra = le(zip, at + 30, 2), comment = le(zip, at + 32, 2);
    const std::size_t local = le(zip, at + 42, 4);
    if (at + 46 + nameLength > zip.size() || local + 30 > zip.size()) return std::nullopt;
    const std::string name = zip.substr(at + 46, nameLength);
    // Name, extra field and comment follow the fixed part, so the next entry starts behind all
    // three.
    at += 46 + nameLength + extra + comment;
    // The local header repeats name and extra field with lengths of its own, which may differ from
    // the directory's, so the start of the data is worked out from the local ones.
    const std::size_t data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
    if (data + packed > zip.size()) return std::nullopt;
    // A member packed by another method than 0 or 8 is left out of the map and does not fail the
    // archive. Of two members with one name the later stays.
    if (method == 0) {
      members[name] = zip.substr(data, packed);
    } else if (method == 8) {
      std::string out(size, '\0');
      z_stream z{};
      // Negative window bits select raw deflate data; zip members carry no zlib header.
      if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
      z.avail_in = packed;
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = size;
      // One call is enough because the output buffer has the full declared size. Data that would
      // unpack to more does not reach Z_STREAM_END, and data that unpacks to less fails the
      // total_out comparison.
      const int done = inflate(&z, Z_FINISH);
      inflateEnd(&z);
      if (done != Z_STREAM_END || z.total_out != size) return std::nullopt;
      members[name] = std::move(out);
    }
  }
  return members;
}

}  // namespace

// Looks only at the directory's figures and unpacks nothing. A broken directory passes here, since
// unzip makes the same checks and refuses the archive itself; false therefore means too large, not
// unreadable.
bool unpacksWithinBounds(const std::string& zip) {
  const std::size_t end = endRecordOf(zip);
  // No directory declares nothing: the archive does not read at all.
  if (end == std::string::npos) return true;
  const std::size_t entries = le(zip, end + 10, 2);
  std::size_t at = le(zip, end + 16, 4);
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < entries; ++i) {
    if (at + 46 > zip.size() || le(zip, at, 4) != 0x02014b50) return true;
    const std::uint64_t packed = le(zip, at + 20, 4), size = le(zip, at + 24, 4);
    // The sum is kept in 64 bits so that many 32-bit sizes cannot wrap it. The added 1 leaves room
    // for tiny members: 10 packed bytes may declare up to 11000, and 0 packed bytes up to 1000.
    if ((total += size) > kMostUnpackedBytes || size > 1000 * (packed + 1)) return false;
    at += 46 + le(zip, at + 28, 2) + le(zip, at + 30, 2) + le(zip, at + 32, 2);
  }
  return true;
}

namespace {

// A zip archive of the members, stored as they are.
std::string zipStored(const std::vector<std::pair<std::string, std::string>>& members) {
  // Two buffers grow side by side, the members in out and their directory entries in directory,
  // because the directory must follow the last member.
  std::string out, directory;
  for (const auto& [name, bytes] : members) {
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    // Taken before the local header is written, since the directory points to that header. With a
    // first member of a 5-byte name and 10 bytes of content, the second one starts at 30 + 5 + 10
    // = 45.
    const auto offset = static_cast<std::uint32_t>(out.size());
    const auto size = static_cast<std::uint32_t>(bytes.size());
    const auto nameLength = static_cast<std::uint32_t>(name.size());
    // version 2.0, no flags, stored, 1 January 1980
    put(out, {{0x04034b50, 4}, {20, 2}, {0, 2}, {0, 2}, {0, 2}, {0x21, 2}, {crc, 4}, {size, 4}, {size, 4},
              {nameLength, 2}, {0, 2}});
    out += name + bytes;
    put(directory, {{0x02014b50, 4}, {20, 2}, {20, 2}, {0, 2}, {0, 2}, {0, 2}, {0x21, 2}, {crc, 4}, {size, 4},
                    {size, 4}, {nameLength, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 4}, {offset, 4}});
    directory += name;
  }
  const auto count = static_cast<std::uint32_t>(members.size());
  // Measured before the directory is appended, so it is the directory's own offset, which the end
  // record needs.
  const auto start = static_cast<std::uint32_t>(out.size());
  out += directory;
  put(out, {{0x06054b50, 4}, {0, 2}, {0, 2}, {count, 2}, {count, 2}, {static_cast<std::uint32_t>(directory.size()), 4},
            {start, 4}, {0, 2}});
  return out;
}

// ---- Workbooks -------------------------------------------------------------

struct Document {
  // A text that does not parse leaves doc null and root() then gives null, which the callers treat
  // as a document without children. XML_PARSE_NONET keeps the parser from fetching anything over
  // the network.
  explicit Document(const std::string& xml)
      : doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)) {}
  ~Document() {
    if (doc) xmlFreeDoc(doc);
  }
  // The tree is freed by the destructor, so a copy would free it twice. Nodes taken from it are
  // valid only while the Document lives.
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  xmlNode* root() const { return doc ? xmlDocGetRootElement(doc) : nullptr; }
  xmlDocPtr doc;
};

// libxml2 keeps the namespace prefix apart from the name, so "x:row" matches "row" as well.
bool named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Matches the name without its prefix, which is how firstSheet finds "r:id" by asking for "id". A
// missing attribute and an empty one both give an empty string.
std::string attribute(const xmlNode* node, const char* name) {
  for (const xmlAttr* a = node->properties; a; a = a->next) {
    if (std::strcmp(reinterpret_cast<const char*>(a->name), name) == 0 && a->children && a->children->content) {
      return reinterpret_cast<const char*>(a->children->content);
    }
  }
  return {};
}

// The text of the "t" elements below node, phonetic runs left out.
std::string textOf(const xmlNode* node) {
  std::string text;
  // A rich text is split into runs, each with its own "t", so the recursion joins them: runs of
  // "Ab" and "c" give "Abc".
  for (const xmlNode* child = node->children; child; child = child->next) {
    if (named(child, "rPh")) continue;
    if (named(child, "t")) {
      // xmlNodeGetContent hands out a copy that the caller has to free.
      xmlChar* content = xmlNodeGetContent(child);
      if (content) text += reinterpret_cast<const char*>(content);
      xmlFree(content);
    } else if (child->type == XML_ELEMENT_NODE) {
      text += textOf(child);
    }
  }
  return text;
}

std::string contentOf(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

// The column of a cell reference ("C7": 2); none without letters.
std::optional<std::size_t> columnOf(const std::string& reference) {
  std::size_t column = 0, letters = 0;
  for (char c : reference) {
    if (c < 'A' || c > 'Z') break;
    // Letters are digits from 1 to 26: "AB" is 1 * 26 + 2 = 28, returned as the zero-based 27.
    column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
    ++letters;
  }
  // The upper bound also limits how far workbookRows widens a row for a single cell.
  if (letters == 0 || column > 16384) return std::nullopt;
  return column - 1;
}

// The part of the workbook's first sheet.
std::string firstSheet(const std::map<std::string, std::string>& members) {
  // Used when the workbook part or its relations are missing, and when no relation has the sheet's
  // id.
  const std::string fallback = "xl/worksheets/sheet1.xml";
  auto workbook = members.find("xl/workbook.xml");
  auto relations = members.find("xl/_rels/workbook.xml.rels");
  if (workbook == members.end() || relations == members.end()) return fallback;
  std::string id;
  Document book(workbook->second);
  // Sheets are taken in the order the workbook lists them, and the search stops once an id is
  // found. That id only names a relation; the part's path comes from the relations below.
  for (const xmlNode* part = book.root() ? book.root()->children : nullptr; part && id.empty(); part = part->next) {
    if (!named(part, "sheets")) continue;
    for (const xmlNode* sheet = part->children; sheet; sheet = sheet->next) {
      if (named(sheet, "sheet")) {
        id = attribute(sheet, "id");
        break;
      }
    }
  }
  Document rels(relations->second);
  for (const xmlNode* r = rels.root() ? rels.root()->children : nullptr; r; r = r->next) {
    if (!named(r, "Relationship") || attribute(r, "Id") != id) continue;
    const std::string target = attribute(r, "Target");
    // A target with a leading slash counts from the archive's root, others from "xl/":
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    if (target.starts_with("/")) return target.substr(1);
    return "xl/" + target;
  }
  return fallback;
}

SheetRows workbookRows(const std::string& bytes, std::int64_t limit) {
  const auto members = unzip(bytes);
  if (!members) return {};
  std::vector<std::string> shared;
  if (auto strings = members->find("xl/sharedStrings.xml"); strings != members->end()) {
    Document sst(strings->second);
    for (const xmlNode* si = sst.root() ? sst.root()->children : nullptr; si; si = si->next) {
      // An entry with an empty text is kept too, because cells refer to the strings by position.
      if (named(si, "si")) shared.push_back(textOf(si));
    }
  }
  auto sheet = members->find(firstSheet(*members));
  if (sheet == members->end()) return {};
  Document document(sheet->second);
  SheetRows rows;
  for (const xmlNode* part = document.root() ? document.root()->children : nullptr; part; part = part->next) {
    if (!named(part, "sheetData")) continue;
    for (const xmlNode* row = part->children; row && static_cast<std::int64_t>(rows.size()) < limit; row = row->next) {
      if (!named(row, "row")) continue;
      std::vector<std::string> cells;
      for (const xmlNode* c = row->children; c; c = c->next) {
        if (!named(c, "c")) continue;
        // A cell without a usable reference goes right behind the cells so far.
        const std::size_t column = columnOf(attribute(c, "r")).value_or(cells.size());
        // Empty cells may be missing from the file, so the gap is filled: A1 followed by D1 gives
        // four cells, the middle two empty.
        if (column >= cells.size()) cells.resize(column + 1);
        const std::string type = attribute(c, "t");
        for (const xmlNode* v = c->children; v; v = v->next) {
          // Inline strings hold their text in "is", the other types in "v".
          if (type == "inlineStr" && named(v, "is")) cells[column] = textOf(v);
          if (!named(v, "v")) continue;
          const std::string value = contentOf(v);
          if (type == "s") {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
            // An index that does not parse or lies beyond the strings leaves the cell empty.
            if (error == std::errc() && index < shared.size()) cells[column] = shared[index];
          } else {
            cells[column] = value;
          }
        }
      }
      rows.push_back(std::move(cells));
    }
  }
  return rows;
}

// Each character is replaced on its way to a new string, so the "&" of an inserted entity is not
// escaped again.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string columnName(std::size_t column) {
  std::string name;
  // The inverse of columnOf. There is no zero digit, hence the - 1 at each step: 27 becomes 28,
  // gives "B" and leaves 1, which gives "A", so the name is "AB".
  for (++column; column > 0; column = (column - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
  return name;
}

bool isNumber(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12.5" is a number, "12 mm" is not.
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

SheetRows spreadsheetRows(const std::string& name, const std::string& bytes, std::int64_t limit) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A workbook is a zip archive; anything else reads as a text sheet.
  if ((lower.ends_with(".xlsx") || lower.ends_with(".xlsm")) && bytes.starts_with("PK\x03\x04")) {
    // A file that passes this test but cannot be unpacked gives no rows; it is not tried as text.
    return workbookRows(bytes, limit);
  }
  return textRows(lower, bytes, limit);
}

std::string xlsxWorkbook(const SheetRows& rows) {
  std::vector<std::string> shared;
  std::map<std::string, std::size_t> sharedIndex;
  std::string sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    sheet += "<row r=\"" + std::to_string(r + 1) + "\">";
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const std::string& text = rows[r][c];
      const std::string reference = columnName(c) + std::to_string(r + 1);
      if (isNumber(text)) {
        // The cell's own text is written, not the parsed value, so its spelling survives reading
        // it back.
        sheet += "<c r=\"" + reference + "\"><v>" + text + "</v></c>";
        continue;
      }
      // The next free index is offered with the text, and emplace keeps an older one: the cells
      // "A", "B", "A" get 0, 1, 0. The push below must follow whenever a text was added, or index
      // and position drift apart.
      auto [at, added] = sharedIndex.emplace(text, shared.size());
      if (added) shared.push_back(text);
      sheet += "<c r=\"" + reference + "\" t=\"s\"><v>" + std::to_string(at->second) + "</v></c>";
    }
    sheet += "</row>";
  }
  sheet += "</sheetData></worksheet>";
  std::string strings = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count=")" +
                        std::to_string(shared.size()) + "\" uniqueCount=\"" + std::to_string(shared.size()) + "\">";
  for (const auto& text : shared) strings += "<si><t>" + escaped(text) + "</t></si>";
  strings += "</sst>";
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string packageRelations = "http://schemas.openxmlformats.org/package/2006/relationships";
  const std::string types = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
  // The part names, the relation targets and the content types have to agree. firstSheet follows
  // "rId1" from the workbook part through its relations to the sheet, so renaming a part means
  // changing each place that names it.
  return zipStored({
      {"[Content_Types].xml",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
       R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
       R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
       R"(<Default Extension="xml" ContentType="application/xml"/>)"
       "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + types + "sheet.main+xml\"/>"
       "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + types + "worksheet+xml\"/>"
       "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" + types + "sharedStrings+xml\"/></Types>"},
      {"_rels/.rels", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships xmlns=\"" +
                          packageRelations + "\"><Relationship Id=\"rId1\" Type=\"" + relations +
                          "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><workbook xmlns=\"" + main +
                              "\" xmlns:r=\"" + relations +
                              "\"><sheets><sheet name=\"Bestelling\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships xmlns=\"" + packageRelations +
           "\"><Relationship Id=\"rId1\" Type=\"" + relations + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
           "<Relationship Id=\"rId2\" Type=\"" + relations + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", sheet},
      {"xl/sharedStrings.xml", strings},
  });
}

}  // namespace tavrix::fake
