#pragma once

// The spreadsheets the service reads its sample rows from: text sheets
// (csv, tsv; a line per row, cells apart by ";", or by "," or a tab where
// the name says so) and workbooks of the Office Open XML format (xlsx: the
// first sheet of the zip archive, its shared and inline strings and its
// values; a file so named that is no zip archive reads as a text sheet), and
// such a workbook written for the examples.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrix::fake {

using SheetRows = std::vector<std::vector<std::string>>;

// The first rows (at most limit) of the stored file named name, each a list
// of cell texts; none when a workbook cannot be read.
SheetRows spreadsheetRows(const std::string& name, const std::string& bytes, std::int64_t limit);

// A workbook of one sheet holding the rows, its texts as shared strings and
// the cells that read as numbers as numbers.
std::string xlsxWorkbook(const SheetRows& rows);

// What the members of a zip archive (a workbook) may unpack to in all, as
// its directory declares them: a few bytes can declare gigabytes.
inline constexpr std::uint64_t kMostUnpackedBytes = 64ull * 1024 * 1024;
// Whether the archive's directory declares members of at most
// kMostUnpackedBytes in all, each packed no more than a thousandfold (an
// archive without a directory declares nothing).
bool unpacksWithinBounds(const std::string& zip);

}  // namespace tavrix::fake
