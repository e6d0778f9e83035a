#pragma once

// What the shell's text-field features do to a field's text, apart from the
// views that show them: which text the copy button copies, what a paste
// makes of the text, and when a feature's button is shown. Positions are
// characters of the text, as the text controller counts them; a start or
// end below 0 is no selection.

#include <optional>
#include <string>
#include <string_view>

namespace tavrix::shell {

// Where a feature's button sits in the field.
enum class ZQInputFeaturePosition { leading, trailing };

// When a feature's button is shown.
enum class ZQInputFeatureVisibility {
  always,
  // only while the field holds text
  notEmpty,
};

namespace ZQInputFeatureRules {

bool visible(ZQInputFeatureVisibility visibility, std::string_view text);

// The whole text when the selection is collapsed, else the selected part;
// nothing when that is empty (nothing is copied then).
std::optional<std::string> textToCopy(std::string_view text, int selectionStart, int selectionEnd);

// The text with the selected range (an empty range at the caret) replaced
// by the pasted text; nothing when there is no valid selection.
std::optional<std::string> pasteOver(std::string_view text, int selectionStart, int selectionEnd,
                                     std::string_view pasted);

}  // namespace ZQInputFeatureRules

}  // namespace tavrix::shell
