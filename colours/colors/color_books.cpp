// The list of the six built-in books, the look-ups over it, the nearest
// book colours and the reading of free colour texts.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "colours/color/books.h"
#include "colours/colors/colors.h"
#include "core/extensions/number_extension.h"
#include "core/extensions/string_extension.h"
#include "core/text/text.h"

namespace tavrix {

namespace {

// A real as text; 0 for what does not read or is not finite.
double readReal(std::string_view part) {
  const std::optional<double> value = parseDoubleStrict(part);
  return value && std::isfinite(*value) ? *value : 0;
}

std::int64_t readChannel(std::string_view part) {
  std::int64_t value = parseIntStrict(part).value_or(0);
  if (part.find('%') != std::string_view::npos) {
    const double percent = readReal(StringExtension::beforeLast(part, "%"));
    value = DoubleExtension::roundToInt64(percent * 2.5500000000000003);
  }
  return value;
}

std::vector<std::string_view> splitAtCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace

RGB RGB::fromString(std::optional<std::string_view> input) {
  if (input && shortHex(*input) == "transparent") return RGB::transparent();
  std::string_view text = input && !input->empty() ? *input : std::string_view("rgb(0,0,0)");
  if (const auto open = text.find('('); open != std::string_view::npos) text = text.substr(open + 1);
  if (const auto close = text.find(')'); close != std::string_view::npos) text = text.substr(0, close);
  const std::vector<std::string_view> parts = splitAtCommas(text);
  if (parts.size() == 1) {
    std::string_view one = parts.front();
    if (!one.empty() && one.front() == '#') one.remove_prefix(1);
    // A text of hex digits only is no book's name (none is), so that the
    // colours of the interface never build the books.
    const bool digits = !one.empty() && std::all_of(one.begin(), one.end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
    const std::string hex = digits ? std::string() : name2hex(one);
    return HEX2RGB(hex.empty() ? one : std::string_view(hex));
  }
  // Two parts leave blue missing, which reads as 0.
  auto channel = [&](std::size_t i) { return i < parts.size() ? readChannel(parts[i]) : 0; };
  return RGB(channel(0), channel(1), channel(2), 255);
}

namespace {

std::atomic<bool> g_booksBuilt{false};

}  // namespace

const std::vector<const ColorTable*>& aCOLORS() {
  // Built by the program's start-up once its first frame is on the screen
  // (colorsInit), else on the first look-up.
  static const std::vector<const ColorTable*> books = [] {
    std::vector<const ColorTable*> all{&p_named(),       &p_guide_coated(),  &p_guide_uncoated(),
                                       &p_cmyk_coated(), &p_cmyk_uncoated(), &p_ral()};
    for (const ColorTable* book : all) {
      for (const auto& entry : book->colors) entry->hex = text::toUpper(entry->hex);
    }
    g_booksBuilt = true;
    return all;
  }();
  return books;
}

void colorsInit() { aCOLORS(); }

bool colorBooksBuilt() { return g_booksBuilt; }

const ColorTable* name2table(std::string_view name) {
  for (const ColorTable* book : aCOLORS()) {
    if (book->name2hex.contains(name)) return book;
  }
  return nullptr;
}

std::string name2hex(std::string_view name) {
  const ColorTable* book = name2table(name);
  const std::string* hex = book ? book->name2hex.find(name) : nullptr;
  return hex ? *hex : std::string();
}

namespace {

const ColorTable* tableOfKey(std::string_view key) {
  for (const ColorTable* book : aCOLORS()) {
    if (book->hex2name.contains(key)) return book;
  }
  return nullptr;
}

}  // namespace

const ColorTable* hex2table(std::string_view text) { return tableOfKey(shortHex(text)); }

std::string hex2name(std::string_view text) {
  const std::string key = shortHex(text);
  const ColorTable* book = tableOfKey(key);
  const std::string* name = book ? book->hex2name.find(key) : nullptr;
  return name ? *name : std::string();
}

ColorEntryPtr hex2entry(std::string_view text) {
  const std::string key = shortHex(text);
  if (const ColorTable* book = tableOfKey(key)) {
    if (const ColorEntryPtr* entry = book->hex2entry.find(key)) return *entry;
  }
  return std::make_shared<ColorEntry>(std::string(text), std::string(text), false, std::string(text));
}

const ColorTable* colorspace2table(std::string_view bookName) {
  for (const ColorTable* book : aCOLORS()) {
    if (book->name == bookName) return book;
  }
  return nullptr;
}

double colorDistanceRgb(const RGB& a, const RGB& b) {
  const std::int64_t dr = a.red() - b.red();
  const std::int64_t dg = a.green() - b.green();
  const std::int64_t db = a.blue() - b.blue();
  double sum = 0;
  sum += 0.5 * static_cast<double>(dr * dr);
  sum += 0.2 * static_cast<double>(dg * dg);
  sum += 0.1 * static_cast<double>(db * db);
  return sum;
}

std::vector<std::string> findNearestV3(const ColorTable& table, const RGB& rgb, std::int64_t count) {
  const auto& colors = table.colors;
  if (colors.empty() || count < 1) return {};
  // One pass: the first entry of the least exact distance. Every order by
  // exact distance is also an order by the tenfold truncated difference, so
  // this is a best match by either measure, and a well-defined one.
  std::size_t best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const double d = colorDistanceRgb(HEX2RGB(colors[i]->hex), rgb);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  if (count == 1) return {colors[best]->hex};
  const auto size = static_cast<std::int64_t>(colors.size());
  count = std::min(count, size);
  std::int64_t end = std::min(static_cast<std::int64_t>(best) + count / 2, size);
  std::int64_t start = end - count;
  if (start < 0) {
    start = 0;
    end = count;
  }
  std::vector<std::string> run;
  run.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = start; i < end; ++i) run.push_back(colors[static_cast<std::size_t>(i)]->hex);
  return run;
}

std::vector<std::string> findNearest(const ColorTable& table, const RGB& rgb, std::int64_t count) {
  return findNearestV3(table, rgb, count);
}

}  // namespace tavrix
