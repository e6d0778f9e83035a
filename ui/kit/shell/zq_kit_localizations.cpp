/*
 * Picks the text menu's labels by the language part of a locale, from two sets that are each built
 * once and shared by all callers.
 */
#include "ui/kit/shell/zq_kit_localizations.h"

#include <stdexcept>
#include <string>

namespace tavrix::shell {

namespace ev = engine::view;

std::shared_ptr<const ev::TextMenuLabels> lookupKitMenuLabels(std::string_view locale) {
  static const auto english = std::make_shared<const ev::TextMenuLabels>(ev::TextMenuLabels{
      .cut = "Cut", .copy = "Copy", .paste = "Paste", .remove = "Delete", .selectAll = "Select all",
      .insertEmoji = "Insert emoji"});
  static const auto dutch = std::make_shared<const ev::TextMenuLabels>(ev::TextMenuLabels{
      .cut = "Knippen", .copy = "Kopiëren", .paste = "Plakken", .remove = "Verwijderen",
      .selectAll = "Selecteer alles", .insertEmoji = "Emoji invoegen"});
  // Cuts at the first "_" or "-", so "nl_BE" and "nl-BE" both give "nl"; without either, the whole
  // locale is taken. The comparison is case-sensitive: "NL" throws, as does an empty locale.
  const std::string_view language = locale.substr(0, locale.find_first_of("_-"));
  if (language == "en") return english;
  if (language == "nl") return dutch;
  throw std::invalid_argument("the kit has no texts for the locale \"" + std::string(locale) + "\"");
}

}  // namespace tavrix::shell
