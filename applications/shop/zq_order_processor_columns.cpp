/*
 * Derives the order processor form's choices and starting columns from a spreadsheet's column
 * texts. One pass builds the choices with their sort keys, a second finds the first text matching
 * each form field and the outermost media and PDF columns. The stored values stay the exact texts;
 * lower case is used for matching alone and the wrapping marks go into the labels alone.
 */
#include "applications/shop/zq_order_processor_columns.h"

#include <cctype>
#include <cstddef>
#include <string_view>
#include <unordered_map>

#include "core/json/json_object_v2.h"

namespace tavrix {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which a plain char can hold for bytes outside
  // ASCII, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // A text of blanks alone gives an empty view, which isMediaColumn counts as a blank remainder.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The part after the first colon is blank or a number: a media column. A
// text without a colon is no media column.
bool isMediaColumn(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view rest = trimmed(text.substr(colon + 1));
  // Only the first character after the blanks is looked at: "Foto: 12" and "Foto:" are media
  // columns, "Foto: groot" is not.
  return rest.empty() || std::isdigit(static_cast<unsigned char>(rest.front()));
}

// A column text that can wrap after every "_" and "-".
std::string wrappable(std::string_view text) {
  // The mark added is a zero-width space: it allows a line break but shows nothing.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '_' || c == '-') out += "\u200B";
  }
  return out;
}

}  // namespace

DataObject orderProcessorChoice(const std::string& value, const std::string& label, const std::string& sortKey) {
  DataObject o;
  o.key = value;
  o.value = value;
  o.sortKey = sortKey;
  o.label = JsonObjectV2::fromMap(Value::map({{"en_US", Value(label)}, {"nl_NL", Value(label)}}));
  return o;
}

OrderProcessorColumns orderProcessorColumns(const std::vector<std::string>& texts) {
  OrderProcessorColumns out;
  out.choices.reserve(texts.size() + 1);
  // The empty choice comes first and has no key or value set here.
  out.choices.emplace_back().label = JsonObjectV2::create();
  // The first place of each text, found once: a text repeated sorts where it came first.
  std::unordered_map<std::string_view, std::size_t> firstPlace;
  firstPlace.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // try_emplace leaves an existing entry alone, so a repeated text gets its first place back.
    // The map's keys are views into texts, which stays unchanged during the call.
    const std::size_t first = firstPlace.try_emplace(texts[i], i).first->second;
    std::string sortKey = std::to_string(first);
    // Padded to six digits so that keys compared as text keep the number order: place 2 becomes
    // "000002" and sorts before "000010".
    sortKey.insert(0, sortKey.size() < 6 ? 6 - sortKey.size() : 0, '0');
    out.choices.push_back(orderProcessorChoice(texts[i], wrappable(texts[i]), sortKey));
  }
  static const std::pair<const char*, const char*> kNamedBy[] = {
      {"filiaalNaamColumn", "naam"},  {"filiaalNummerColumn", "filiaal"}, {"ritColumn", "rit"},
      {"volgnummerColumn", "volg"},   {"plaatsnaamColumn", "plaats"},     {"straatColumn", "straat"},
      {"postcodeColumn", "postcode"}};
  std::vector<const std::string*> named(std::size(kNamedBy), nullptr);
  const std::string *firstMedia = nullptr, *lastMedia = nullptr, *firstPdf = nullptr, *lastPdf = nullptr;
  for (const auto& t : texts) {
    const std::string low = lower(t);
    for (std::size_t f = 0; f < std::size(kNamedBy); ++f) {
      // The first match stays. One text may fill several fields: "Plaatsnaam" contains both "naam"
      // and "plaats".
      if (!named[f] && low.find(kNamedBy[f].second) != std::string::npos) named[f] = &t;
    }
    if (isMediaColumn(t)) {
      if (!firstMedia) firstMedia = &t;
      lastMedia = &t;
    }
    if (low.find(".pdf") != std::string::npos) {
      if (!firstPdf) firstPdf = &t;
      lastPdf = &t;
    }
  }
  for (std::size_t f = 0; f < std::size(kNamedBy); ++f) {
    out.defaults.emplace_back(kNamedBy[f].first, named[f] ? *named[f] : std::string());
  }
  // PDF columns count only when there is no media column at all. First and last of a kind are set
  // together, so the pair never mixes the two kinds.
  const std::string* first = firstMedia ? firstMedia : firstPdf;
  const std::string* last = lastMedia ? lastMedia : lastPdf;
  out.defaults.emplace_back("firstMediaColumn", first ? *first : std::string());
  out.defaults.emplace_back("lastMediaColumn", last ? *last : std::string());
  return out;
}

}  // namespace tavrix
