/*
 * Checks the two halves of a key binding: parsing its text into a KeyChord, and matching that
 * chord against key events. Parsing settles the spelling of modifiers and named keys, or throws
 * std::invalid_argument. Matching then has to bridge the gap between a chord's key and the names,
 * characters and modifier flags that events carry.
 */
#include "engine/view/key_bindings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::view {
namespace {

TEST(KeyChord, ParsesModifiersAndKeys) {
  struct Case {
    const char* text;
    KeyChord chord;
  };
  // Modifiers and named keys are read in any case and with spaces around the plus, and aliases end
  // in one spelling, so "esc" gives "Escape". A single character keeps its case: "x" stays "x". A
  // plus in the key's place is the key itself, as in "Ctrl++".
  const Case cases[] = {
      {"Ctrl+S", {.key = "S", .ctrl = true}},
      {"Ctrl+Shift+Z", {.key = "Z", .ctrl = true, .shift = true}},
      {"ctrl + alt + meta + x", {.key = "x", .ctrl = true, .alt = true, .meta = true}},
      {"Control+a", {.key = "a", .ctrl = true}},
      {"F2", {.key = "F2"}},
      {"f12", {.key = "F12"}},
      {"Delete", {.key = "Delete"}},
      {"Del", {.key = "Delete"}},
      {"Escape", {.key = "Escape"}},
      {"esc", {.key = "Escape"}},
      {"Alt+Enter", {.key = "Return", .alt = true}},
      {"Shift+Tab", {.key = "Tab", .shift = true}},
      {"PageDown", {.key = "Page_Down"}},
      {"Ctrl++", {.key = "+", .ctrl = true}},
      {"+", {.key = "+"}},
      {"Ctrl+/", {.key = "/", .ctrl = true}},
      {"Ctrl+é", {.key = "é", .ctrl = true}},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyChord::parse(c.text), c.chord) << c.text;
}

TEST(KeyChord, RefusesTextsThatNameNoKey) {
  // F0 and F25 lie just outside the accepted function keys. "Ctrl+" lacks a key, and in "Ctrl+a+"
  // the "a" stands where a modifier must.
  for (const char* text : {"", "Ctrl+", "Crtl+S", "Ctrl+Sx", "F0", "F25", "Escpae", "Ctrl-S", "Ctrl+a+"}) {
    EXPECT_THROW(KeyChord::parse(text), std::invalid_argument) << text;
  }
  try {
    // The loop above already requires the throw; this pins the wording, which quotes the whole
    // text as written but the modifier in lower case.
    KeyChord::parse("Crtl+S");
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "key binding 'Crtl+S': unknown modifier 'crtl': use Ctrl, Shift, Alt or Meta");
  }
}

KeyEvent press(std::string name, char32_t unicode, bool ctrl = false, bool shift = false, bool alt = false) {
  return KeyEvent{.name = std::move(name), .unicode = static_cast<std::uint32_t>(unicode), .ctrl = ctrl, .shift = shift, .alt = alt};
}

TEST(KeyChord, MatchesKeyEventsAsTheBackEndReportsThem) {
  struct Case {
    const char* chord;
    KeyEvent event;
    bool matches;
  };
  // Letter case is ignored and the shift flag decides: "Ctrl+S" accepts 'S' without shift, but not
  // with it. The plus key is the exception, matching with shift held though the chord does not
  // name it. For "é" the event is named "eacute", so the match has to come from the character,
  // 0xe9.
  const Case cases[] = {
      {"Ctrl+S", press("s", 's', true), true},
      {"Ctrl+S", press("S", 'S', true), true},  // Caps Lock on
      {"Ctrl+S", press("s", 's'), false},
      {"Ctrl+S", press("S", 'S', true, true), false},
      {"Ctrl+S", press("s", 's', true, false, true), false},
      {"Ctrl+Shift+Z", press("Z", 'Z', true, true), true},
      {"Ctrl+Shift+Z", press("z", 'z', true), false},
      {"Ctrl+Z", press("Z", 'Z', true, true), false},
      {"F2", press("F2", 0), true},
      {"F2", press("F2", 0, false, true), false},
      {"Delete", press("Delete", 0x7f), true},
      {"Escape", press("Escape", 0x1b), true},
      {"Shift+Tab", press("ISO_Left_Tab", 0, false, true), true},
      {"Tab", press("ISO_Left_Tab", 0, false, true), false},
      {"Ctrl++", press("plus", '+', true, true), true},  // Shift is how '+' is typed on many layouts
      {"Ctrl++", press("KP_Add", '+', true), true},
      {"Ctrl+é", press("eacute", 0xe9, true), true},
      {"Ctrl+é", press("Eacute", 0xc9, true, true), false},
      {"Space", press("space", ' '), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyChord::parse(c.chord).matches(c.event), c.matches) << c.chord << " / " << c.event.name;
  }
  // A chord built from a key name matches as the parsed one does.
  EXPECT_TRUE((KeyChord{.key = "escape"}).matches(press("Escape", 0x1b)));
  EXPECT_TRUE((KeyChord{.key = "s", .ctrl = true}).matches(press("s", 's', true)));
}

}  // namespace
}  // namespace engine::view
