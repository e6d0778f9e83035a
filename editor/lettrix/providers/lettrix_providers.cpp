/*
 * Fills field placeholders in rich-text markup and adjusts element models for the scripting hooks.
 * interpolate runs replaceField for each data entry, pass after pass, and then turns double
 * hyphens into soft ones. replaceField formats the value, lets an optional selector slice it or
 * pick a default, and escapes what comes from the data. The two scripting helpers search the
 * canvas's object models: one lays a line over two texts from their stored metrics, the other
 * derives a placeholder's opacity from its position. State lives only in the models they change.
 */
#include "editor/lettrix/providers/lettrix_providers.h"

#include <cmath>

#include "core/extensions/number_extension.h"
#include "core/extensions/string_extension.h"
#include "core/json/json_text.h"
#include "core/types/not_implemented_exception.h"
#include "editor/lettrix/extensions/lettrix_numbers.h"
#include "editor/lettrix/models/canvas_model.h"
#include "editor/lettrix/models/element_model.h"

namespace tavrix::lettrix {

namespace {

// The text a data value is inserted as: an absent or null value is empty.
std::string interpolationText(const Value& value) {
  if (value.isNull()) return "";
  if (value.isString()) return value.asString();
  if (value.isBool()) return value.asBool() ? "true" : "false";
  if (value.isInt()) return std::to_string(value.asInt());
  if (value.isDouble()) return DoubleExtension::isInteger(value.asDouble()) ? realText(value.asDouble()) : formatDouble(value.asDouble());
  return jsonEncode(value);
}

// "&", "<" and ">" of an inserted value, so that it stays text in markup.
std::string escapeForMarkup(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // A single pass over the characters keeps the ampersand of an entity just written from being
  // escaped again. Quotes pass through unchanged.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// Accepts an optional minus followed by digits only, without trimming: "-2" passes, while "", "-"
// and " 3" count as text.
bool isSelectorNumber(const std::string& part) {
  std::size_t i = part.size() > 0 && part[0] == '-' ? 1 : 0;
  if (i >= part.size()) return false;
  for (; i < part.size(); ++i) {
    if (part[i] < '0' || part[i] > '9') return false;
  }
  return true;
}

std::int64_t selectorIndex(const std::string& part) { return parseIntStrict(part).value_or(0); }

// Yields at least one part, since an empty selector gives one empty text, so the caller may read
// parts[0] unchecked. Quotes do not shield a comma from splitting.
std::vector<std::string> splitSelector(const std::string& selector) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto comma = selector.find(',', start);
    parts.push_back(selector.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace

std::string LettrixImageProvider::exportReference(const ElementModel&) const { throw NotImplementedException("Not implemented"); }

std::string LettrixImageProvider::serviceFileReference(const ElementModel& element) {
  const auto& p = element.properties();
  return jsonEncode(Value::map({{"imageId", p.imageId}, {"pageIndex", p.pageIndex}, {"pageCount", p.pageCount}}));
}

std::string LettrixInterpolationProvider::doInterpolate(BuildContext&, const std::string& text, const ValueMap& data) {
  return interpolate(text, data);
}

std::string LettrixInterpolationProvider::interpolate(const std::string& text, const ValueMap& data) {
  std::string result = text;
  // An inserted value may itself hold a placeholder, which a later pass fills. The limit of five
  // ends the loop when a value names its own field or a placeholder has no data.
  for (int pass = 0; pass < 5 && result.find("${") != std::string::npos; ++pass) {
    for (const auto& [field, value] : data) result = replaceField(field, value, result);
  }
  std::string out;
  out.reserve(result.size());
  // Runs after the filling, so hyphens from the data count too. Pairs are taken from the left:
  // "---" becomes a soft hyphen and one plain hyphen.
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (result[i] == '-' && i + 1 < result.size() && result[i + 1] == '-') {
      out += "\u00AD";
      ++i;
    } else {
      out += result[i];
    }
  }
  return out;
}

std::string LettrixInterpolationProvider::stripQuotes(const std::string& text) {
  // A lone quote would match as both front and back, so texts shorter than two characters return
  // first.
  if (text.size() < 2) return text;
  if ((text.front() == '\'' && text.back() == '\'') || (text.front() == '"' && text.back() == '"')) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

std::string LettrixInterpolationProvider::replaceField(const std::string& field, const Value& data, const std::string& source) {
  // "${field}", optionally followed by a selector "[...]"; the selector may
  // also stand inside the braces: "${field[...]}".
  const std::string opening = "${" + field;
  const std::string value = interpolationText(data);
  std::string text = source;
  std::size_t position = 0;
  while (position < text.size()) {
    std::size_t at = text.find(opening, position);
    // Passes over longer names that start with this field: for "page", "${pageCount}" is skipped
    // because neither a closing brace nor a bracket follows the name.
    while (at != std::string::npos && at + opening.size() < text.size() && text[at + opening.size()] != '}' &&
           text[at + opening.size()] != '[') {
      at = text.find(opening, at + 1);
    }
    if (at == std::string::npos || at + opening.size() >= text.size()) break;
    const bool inner = text[at + opening.size()] == '[';
    const std::string before = text.substr(0, at);
    std::string after = text.substr(at + opening.size() + (inner ? 0 : 1));
    std::string inserted = escapeForMarkup(value);
    const auto close = after.find(']');
    // An unclosed bracket leaves the placeholder as it stands. The search resumes one character
    // on, or it would find the same place forever.
    if (inner && close == std::string::npos) {
      position = at + 1;
      continue;
    }
    if (!after.empty() && after[0] == '[' && close != std::string::npos) {
      const auto parts = splitSelector(after.substr(1, close - 1));
      after = after.substr(close + 1);
      if (inner && !after.empty() && after[0] == '}') after.erase(0, 1);
      const std::size_t n = parts.size();
      const bool first = isSelectorNumber(parts[0]);
      const bool second = n >= 2 && isSelectorNumber(parts[1]);
      std::string slice = value;
      if (n == 1) {
        slice = StringExtension::slice(value, selectorIndex(parts[0]));
      } else if (first && second) {
        slice = StringExtension::slice(value, selectorIndex(parts[0]), selectorIndex(parts[1]));
      } else if (n == 2 && first) {
        slice = StringExtension::slice(value, selectorIndex(parts[0]));
      }
      // With three parts, or two whose second is text, the default replaces a slice that is empty
      // or equals the value. With "[0,2,'none']" an empty value gives none, without its quotes.
      const bool emptyOrWhole = slice.empty() || slice == value;
      std::string chosen;
      bool isDefault = false;
      if (n == 1) {
        // A single text part serves as the default for an empty value, as in "['Guest']". A single
        // number has no default, even when its slice is empty.
        isDefault = !(first || !slice.empty());
        chosen = isDefault ? stripQuotes(parts[0]) : slice;
      } else if (n == 2 && second) {
        chosen = slice;
      } else if (n == 2) {
        isDefault = emptyOrWhole;
        chosen = isDefault ? stripQuotes(parts[1]) : slice;
      } else if (n == 3) {
        isDefault = emptyOrWhole;
        chosen = isDefault ? stripQuotes(parts[2]) : slice;
      } else {
        chosen = slice;
      }
      // A default is markup text of the template itself; a value is escaped.
      inserted = isDefault ? chosen : escapeForMarkup(chosen);
    }
    text = before + inserted + after;
    // Continuing behind the inserted text keeps a value that contains its own placeholder from
    // being expanded endlessly within this call.
    position = before.size() + inserted.size();
  }
  return text;
}

void LettrixScriptingProvider::doPrijsDoorhaling(BuildContext& context, CanvasModel& canvasModel, const PriceIds& ids) {
  ElementModel* euros = nullptr;
  ElementModel* cents = nullptr;
  ElementModel* line = nullptr;
  // The first model with the right type and name is taken for each role; unless all three are
  // found, nothing changes.
  for (const auto& m : canvasModel.objectModels()) {
    if (!euros && m->type() == ElementType::text && m->name() == ids.prijsEurosId) euros = m.get();
    if (!cents && m->type() == ElementType::text && m->name() == ids.prijsCentenId) cents = m.get();
    if (!line && m->type() == ElementType::line && m->name() == ids.prijsLijnId) line = m.get();
  }
  if (!euros || !cents || !line) return;
  const auto& e = euros->properties();
  const auto& c = cents->properties();
  // back() needs a non-empty list, so texts without these metrics leave the models untouched.
  if (e.textOffsetsX.empty() || c.textOffsetsX.empty() || c.textWidths.empty() || c.textAscents.empty() ||
      c.textDescents.empty()) {
    return;
  }
  // One end of the line is the last euros offset on the euros' bottom edge; the other is the right
  // end of the last cents entry, above the cents' bottom by ascent less descent. All figures are
  // computed before the setters run, because e and c refer to the live properties.
  const double x1 = e.offset.dx + e.textOffsetsX.back();
  const double y1 = e.offset.dy + e.size.height;
  const double x2 = c.offset.dx + c.textOffsetsX.back() + c.textWidths.back();
  const double y2 = c.offset.dy + c.size.height - (c.textAscents.back() - c.textDescents.back());
  const double xMin = std::min(x1, x2), xMax = std::max(x1, x2), yMin = std::min(y1, y2), yMax = std::max(y1, y2);
  const double h = line->properties().strokeWidth / 2, se = e.spacing, sc = c.spacing;
  // Shifts the box by half the stroke and widens each side by 1 plus a text's spacing: x from 10
  // to 30 with stroke 2 and no spacing gives left 10 and right 32.
  const double left = xMin + h - se - 1, top = yMin + h - sc - 1, right = xMax + h + sc + 1, bottom = yMax + h - se + 1;
  euros->setTextAlign(context, TextAlign::right);
  euros->setVerticalAlignment(context, VerticalAlignment::bottom);
  cents->setTextAlign(context, TextAlign::left);
  cents->setVerticalAlignment(context, VerticalAlignment::bottom);
  line->setWithSize(context);
  line->setWithMove(context, false);
  line->setLineMode(context, LineMode::north_east);
  line->setOffset(context, {tp(left), tp(top)});
  line->setSize(context, {tp(right - left), tp(bottom - top)});
}

void LettrixScriptingProvider::doDemoTransparentPlaceholder(CanvasModel& canvasModel) {
  for (const auto& m : canvasModel.objectModels()) {
    auto& p = m->properties();
    if (p.type != ElementType::placeholder || m->parent() == nullptr || p.fillColors.empty()) continue;
    const double height = m->parent()->properties().size.height;
    // The negated test also skips a height that is not a number, along with zero and negative
    // ones, before the division.
    if (!(height > 0)) continue;
    // Truncates, then keeps the low eight bits: at height 100, an offset of 50 gives 127, and 110
    // gives 280, kept as 24.
    const auto alpha = DoubleExtension::truncateToInt64(p.offset.dy / height * 255) & 0xFF;
    const Color& first = p.fillColors.front();
    // Snaps each channel to a step of 1/255, so a repeated run at the same position arrives at the
    // same colour and has nothing to write.
    const auto channel = [](double v) { return static_cast<double>(DoubleExtension::roundToInt64(v * 255)) / 255.0; };
    const Color next{channel(first.r), channel(first.g), channel(first.b), static_cast<double>(alpha) / 255.0};
    if (!(next == first)) p.fillColors.front() = next;
  }
}

}  // namespace tavrix::lettrix
