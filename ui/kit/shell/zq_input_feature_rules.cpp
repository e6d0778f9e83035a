/*
 * Turns character positions into byte offsets of UTF-8 text and cuts or joins the text there.
 * Copying and pasting accept the two selection ends in either order.
 */
#include "ui/kit/shell/zq_input_feature_rules.h"

#include <algorithm>
#include <cstddef>

namespace tavrix::shell::ZQInputFeatureRules {

namespace {

// The byte offset of a character position, clamped to the text.
std::size_t byteAt(std::string_view text, int characters) {
  // Counts only bytes that start a character, skipping continuation bytes (10xxxxxx). In "aéb",
  // position 2 gives byte 3, since "é" takes bytes 1 and 2; a position past the end gives the
  // text's size.
  std::size_t i = 0;
  for (int n = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) continue;
    if (n++ == characters) return i;
  }
  return text.size();
}

}  // namespace

bool visible(ZQInputFeatureVisibility visibility, std::string_view text) {
  switch (visibility) {
    case ZQInputFeatureVisibility::always:
      return true;
    case ZQInputFeatureVisibility::notEmpty:
      return !text.empty();
  }
  return true;
}

std::optional<std::string> textToCopy(std::string_view text, int selectionStart, int selectionEnd) {
  std::string taken;
  // Also true for -1 and -1, so a field without a selection copies its whole text.
  if (selectionStart == selectionEnd) {
    taken = text;
  } else {
    const int from = std::max(0, std::min(selectionStart, selectionEnd));
    const int to = std::max(0, std::max(selectionStart, selectionEnd));
    const std::size_t begin = byteAt(text, from);
    taken = text.substr(begin, byteAt(text, to) - begin);
  }
  if (taken.empty()) return std::nullopt;
  return taken;
}

std::optional<std::string> pasteOver(std::string_view text, int selectionStart, int selectionEnd,
                                     std::string_view pasted) {
  if (selectionStart < 0 || selectionEnd < 0) return std::nullopt;
  // In "aéb" with 1 to 2 selected, the range is bytes 1 to 3, and pasting "x" gives "axb".
  const std::size_t begin = byteAt(text, std::min(selectionStart, selectionEnd));
  const std::size_t end = byteAt(text, std::max(selectionStart, selectionEnd));
  std::string out(text.substr(0, begin));
  out += pasted;
  out += text.substr(end);
  return out;
}

}  // namespace tavrix::shell::ZQInputFeatureRules
