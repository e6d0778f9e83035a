// The metadata editors of the demonstration's edit page in GTK, signed in to
// the fake service in-process, driven through the display server: typed
// texts, the e-mail address's colour, the steppers and typed numbers, the
// JSON property's refresh, the date and time pickers, the dropdowns, the brand list's dialogs,
// a drag in the field mapping, a link picker's answer and the disabled form.
// What each editor gives is read back through the form's container, as the
// owner does when it saves.
//
// With TAVRIX_SHOTS naming a folder the tests leave pictures of the states
// they reach there (the window, named after the state, the theme and the
// language).

#include <gtest/gtest.h>
#include <gdk/gdk.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/textview.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_object_v2.h"
#include "core/values/date_time.h"
#include "engine/async/future.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "metadata/zq_metadata_dialogs.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/metadata/demo/metadata_demo.h"
#include "tests/metadata/demo/metadata_editors_gtk_host.h"
#include "ui/kit/material/zq_date_picker.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

std::int64_t pickedMillis(int y, int m, int d, int h = 0, int min = 0) {
  return DateTime::local(y, m, d, h, min).millisecondsSinceEpoch();
}

TEST_F(MetadataEditorsGtkTest, TypedTextIsWhatTheFormReadsBack) {
  openForm();
  shot("edit-form");
  auto* title = entry("Poster spring campaign");
  clickAt(*title);
  pressKey(*title, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(*title, "  hello  ");
  ASSERT_TRUE(pumpUntil([&] { return valueOf("titel") == "hello"; })) << valueOf("titel");
  EXPECT_TRUE(reported("titel"));
  // The e-mail address is given back as typed.
  auto* mail = entry("studio@tavrix.test");
  clickAt(*mail);
  pressKey(*mail, GDK_KEY_End);
  typeText(*mail, "x");
  EXPECT_TRUE(pumpUntil([&] { return valueOf("contact") == "studio@tavrix.testx"; })) << valueOf("contact");
  // The numbers read back as numbers.
  bringLabelIntoView(tr("Copies", "Oplage"));
  auto* copies = label("250");
  ASSERT_TRUE(copies);
  EXPECT_EQ(valueOf("oplage"), "250");
  EXPECT_EQ(valueOf("prijs"), "1234.5");
}

// The month title and the chosen day of the picker in the demonstration's
// language.
std::string monthOf(int year, int month) {
  return material::ZQCalendarNames::of(::demo::demoLocale()).monthTitle({year, month, 1});
}
std::string dayOf(int year, int month, int day) {
  return material::ZQCalendarNames::longDate({year, month, day}, ::demo::demoLocale());
}

TEST_F(MetadataEditorsGtkTest, ADayPickedIsItsLocalMidnightAndACancelledTimeKeepsTheValue) {
  openForm();
  const std::string shop = tr("In the shop from", "In de winkel vanaf");
  const std::string selectDate = tr("Select date", "Selecteer een datum");
  bringLabelIntoView(shop);
  auto* browse = inRowOf(shop, selectDate);
  ASSERT_TRUE(browse);
  clickAt(*browse);
  const std::string april = monthOf(2025, 4);
  ASSERT_TRUE(pumpUntil([&] { return label(april) && labelBeside(*label(april), "15"); }));
  frame();
  shot("date-picker");
  clickAt(*labelBeside(*label(april), "15"));
  ASSERT_TRUE(pumpUntil([&] { return label(dayOf(2025, 4, 15)); }));
  clickAt(*inDialog("OK"));
  ASSERT_TRUE(pumpUntil([&] { return valueOf("in_winkel") == std::to_string(pickedMillis(2025, 4, 15)); }))
      << valueOf("in_winkel");
  EXPECT_TRUE(reported("in_winkel"));
  EXPECT_TRUE(pumpUntil([&] { return label("2025-04-15"); }));

  // The keyboard moves the day: a week on, and Enter.
  clickAt(*inRowOf(shop, selectDate));
  ASSERT_TRUE(pumpUntil([&] { return label(dayOf(2025, 4, 15)); }));
  frame();
  pressKey(window, GDK_KEY_Down);
  pressKey(window, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return valueOf("in_winkel") == std::to_string(pickedMillis(2025, 4, 22)); }))
      << valueOf("in_winkel");

  // The pointer rests on the browse button it clicked: once the picker has
  // gone, its tooltip shows, below the pointer, over the next date's browse
  // button. A click there reaches the button.
  ASSERT_TRUE(pumpUntil([&] { return inTooltip(selectDate); }));
  const std::string deadline = valueOf("deadline");
  ::demo::showcaseChanges().clear();
  clickAt(*inRowOf("Deadline", selectDate));
  // A day, then no time: the date and time stay as they were.
  const std::string march = monthOf(2025, 3);
  ASSERT_TRUE(pumpUntil([&] { return label(march) && labelBeside(*label(march), "20"); }));
  frame();
  clickAt(*labelBeside(*label(march), "20"));
  clickAt(*inDialog("OK"));
  const std::string cancel = tr("Cancel", "Annuleren");
  const std::string selectTime = tr("Select time", "Selecteer tijd");
  ASSERT_TRUE(pumpUntil([&] { return label(selectTime) && inDialog(cancel); }));
  frame();
  shot("time-picker");
  clickAt(*inDialog(cancel));
  ASSERT_TRUE(pumpUntil([&] { return !label(selectTime); }));
  EXPECT_EQ(valueOf("deadline"), deadline);
  EXPECT_FALSE(reported("deadline"));
}

// Red ink: the e-mail input's colour for a text that is no address.
bool reddish(std::uint32_t rgb) {
  const int r = static_cast<int>(rgb >> 16 & 0xff), g = static_cast<int>(rgb >> 8 & 0xff), b = static_cast<int>(rgb & 0xff);
  return r > 0xa0 && g < 0x90 && b < 0x90;
}

TEST_F(MetadataEditorsGtkTest, TheMailAddressIsRedUntilTheKeystrokeThatMakesItValid) {
  openForm();
  auto* mail = entry("studio@tavrix.test");
  ASSERT_TRUE(mail);
  EXPECT_FALSE(reddish(inkOf(*mail)));
  clickAt(*mail);
  pressKey(*mail, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(*mail, "info@");
  ASSERT_TRUE(pumpUntil([&] { return valueOf("contact") == "info@"; })) << valueOf("contact");
  EXPECT_TRUE(pumpUntil([&] { return reddish(inkOf(*entry("info@"))); }));
  typeText(*entry("info@"), "tavrix.n");
  typeText(*entry("info@tavrix.n"), "l");
  ASSERT_TRUE(pumpUntil([&] { return valueOf("contact") == "info@tavrix.nl"; })) << valueOf("contact");
  EXPECT_TRUE(pumpUntil([&] { return !reddish(inkOf(*entry("info@tavrix.nl"))); }));
}

TEST_F(MetadataEditorsGtkTest, NumbersStepFromTheStoredValueAndReadBackAsTheirKind) {
  openForm();
  const std::string copies = tr("Copies", "Oplage");
  bringLabelIntoView(copies);
  frame();
  // The plus is the last control in the row of the whole number.
  Gtk::Widget* plus = lastInRowOf(*label(copies));
  ASSERT_TRUE(plus);
  clickAt(*plus);
  ASSERT_TRUE(pumpUntil([&] { return valueOf("oplage") == "251"; })) << valueOf("oplage");
  EXPECT_TRUE(reported("oplage"));
  EXPECT_TRUE(pumpUntil([&] { return label("251"); }));
  // The width rounds to halves.
  auto* width = entry("42.5");
  ASSERT_TRUE(width);
  clickAt(*width);
  pressKey(*width, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(*width, "2.26");
  ASSERT_TRUE(pumpUntil([&] { return valueOf("breedte") == "2.5"; })) << valueOf("breedte");
  // An amount shows two decimals and no grouping, and reads back as typed.
  auto* price = entry("1234.50");
  ASSERT_TRUE(price);
  EXPECT_EQ(valueOf("prijs"), "1234.5");
  clickAt(*price);
  pressKey(*price, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(*price, "99.95");
  ASSERT_TRUE(pumpUntil([&] { return valueOf("prijs") == "99.95"; })) << valueOf("prijs");
}

TEST_F(MetadataEditorsGtkTest, TheJsonPropertysRefreshIndentsTheTypedObjectWithoutAReport) {
  openForm();
  const std::string options = tr("Print options", "Drukopties");
  bringLabelIntoView(options);
  frame();
  Gtk::TextView* box = shown<Gtk::TextView>([&](Gtk::TextView& t) {
    return t.get_buffer()->get_text().find("\"paper\": \"silk\"") != std::string::npos;
  });
  ASSERT_TRUE(box);
  // Shown with indents at first, and read back as an object.
  EXPECT_EQ(box->get_buffer()->get_text(), "{\n  \"paper\": \"silk\",\n  \"grams\": 170\n}");
  // Near its top: the box shows the first lines of its text.
  clickAt(*box, 1, Point{20, 8});
  pressKey(*box, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(*box, "{\"a\":1}");
  ASSERT_TRUE(pumpUntil([&] { return valueOf("drukopties") == R"({"a":1})"; })) << valueOf("drukopties");
  EXPECT_TRUE(reported("drukopties"));
  ::demo::showcaseChanges().clear();
  // The refresh button lies in the box's top right corner.
  const std::string refresh = tr("Refresh", "Verversen");
  Gtk::Widget* button = shown<Gtk::Widget>([&](Gtk::Widget& w) { return w.get_tooltip_text() == refresh; });
  ASSERT_TRUE(button);
  clickAt(*button);
  EXPECT_TRUE(pumpUntil([&] { return box->get_buffer()->get_text() == "{\n  \"a\": 1\n}"; }))
      << box->get_buffer()->get_text();
  EXPECT_FALSE(reported("drukopties"));
  // A text that is no JSON is given back as it stands.
  clickAt(*box, 1, Point{20, 8});
  pressKey(*box, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(*box, "silk");
  EXPECT_TRUE(pumpUntil([&] { return valueOf("drukopties") == "silk"; })) << valueOf("drukopties");
}

TEST_F(MetadataEditorsGtkTest, TheMultiComboBoxKeepsTheOrderOfTicksAndEscapeClosesIt) {
  openForm();
  bringLabelIntoView(tr("Sizes", "Formaten"));
  clickAt(*label("A2, A3"));
  ASSERT_TRUE(pumpUntil([&] { return label("A1") && label("A4"); }));
  frame();
  shot("multi-combo-open");
  clickAt(*label("A1"));
  ASSERT_TRUE(pumpUntil([&] { return valueOf("formaten") == "[A2, A3, A1]"; })) << valueOf("formaten");
  clickAt(*label("A2"));
  ASSERT_TRUE(pumpUntil([&] { return valueOf("formaten") == "[A3, A1]"; })) << valueOf("formaten");
  EXPECT_TRUE(reported("formaten"));
  pressKey(window, GDK_KEY_Escape);
  EXPECT_TRUE(pumpUntil([&] { return !label("A4"); }));
  EXPECT_TRUE(pumpUntil([&] { return label("A3, A1"); }));
}

// The open menu lies on the theme's menu colour: white in the light theme,
// dark in the dark one, where the options and their ticks are drawn in ink
// that reads on it (the menu stayed white there, its ticks a dark grey).
class MultiComboBoxMenuGtkTest : public InBothThemes<MetadataEditorsGtkTest> {};

TEST_P(MultiComboBoxMenuGtkTest, TheOptionsAndTheirTicksReadOnTheMenu) {
  const bool dark = GetParam();
  openForm();
  bringLabelIntoView(tr("Sizes", "Formaten"));
  clickAt(*label("A2, A3"));
  ASSERT_TRUE(pumpUntil([&] { return label("A1") && label("A4") && shownInFull(*label("A4")); }));
  frame();
  for (const char* option : {"A1", "A2"}) {
    Gtk::Label* text = label(option);
    const std::uint32_t ground = shownAt(*text, 0, 0);
    if (dark) {
      EXPECT_LT(shownLuminance(ground), 0.05) << option << std::hex << " on " << ground;
    } else {
      EXPECT_EQ(ground, 0xFFFFFFu) << option << std::hex << " on " << ground;
    }
    EXPECT_GE(shownContrast(inkOf(*text), ground), 4.5) << option << std::hex << " " << inkOf(*text) << " on " << ground;
    // The tick: the small control before the option's text.
    const auto at = placeOf(window, *text);
    Gtk::Widget* tick = nullptr;
    for (auto* w : find<Gtk::Widget>(*surfaceOf(*text))) {
      const auto box = placeOf(window, *w);
      if (!w->get_mapped() || dynamic_cast<Gtk::Container*>(w) || box.width > 48 || box.x + box.width > at.x ||
          std::abs(box.y + box.height / 2 - (at.y + at.height / 2)) > 8) {
        continue;
      }
      if (!tick || box.width * box.height > placeOf(window, *tick).width * placeOf(window, *tick).height) tick = w;
    }
    ASSERT_NE(tick, nullptr) << option;
    // A tick brought just to 4.5:1 shows a shade below it in the screen's
    // whole-number channels.
    EXPECT_GE(shownContrast(inkOf(*tick), shownAt(*tick, 0, 0)), 4.45)
        << option << " tick " << std::hex << inkOf(*tick) << " on " << shownAt(*tick, 0, 0);
  }
  shot("multi-combo-menu");
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, MultiComboBoxMenuGtkTest, ::testing::Bool(), themeName);

// A check box keeps its own size where the form's other editors start (the
// start of the data column, as the code's text), not centred in the column.
TEST_F(MetadataEditorsGtkTest, TheCheckBoxesStartWhereTheOtherEditorsStart) {
  openForm();
  bringLabelIntoView(tr("Double-sided", "Dubbelzijdig"));
  frame();
  const double column = placeOf(window, *label("IMP-2291")).x;
  for (const std::string& row : {tr("Laminated", "Gelamineerd"), tr("Double-sided", "Dubbelzijdig")}) {
    Gtk::Label* rowLabel = label(row);
    ASSERT_NE(rowLabel, nullptr) << row;
    const auto at = placeOf(window, *rowLabel);
    Gtk::Widget* box = nullptr;
    for (auto* w : find<Gtk::Widget>(window)) {
      const auto place = placeOf(window, *w);
      if (!w->get_mapped() || place.width > 48 || place.height > 48 || place.x < at.x + at.width ||
          std::abs(place.y + place.height / 2 - (at.y + at.height / 2)) >= 20) {
        continue;
      }
      if (!box || place.x < placeOf(window, *box).x) box = w;
    }
    ASSERT_NE(box, nullptr) << row;
    EXPECT_NEAR(placeOf(window, *box).x, column, 1) << row;
  }
  shot("check-boxes");

  // The tick of an edited box stands where the read-only mark of the same
  // field stands once the form is disabled: the first drawn pixel of the
  // row's middle line, right of the value column's start.
  auto tickAt = [&](const std::string& row) -> int {
    Gtk::Label* rowLabel = label(row);
    if (!rowLabel) return -1;
    const auto at = placeOf(window, *rowLabel);
    const int middle = static_cast<int>(at.y + at.height / 2);
    const std::uint32_t ground = shownAt(window, static_cast<int>(column) - 4, middle);
    for (int x = static_cast<int>(column) - 2; x < static_cast<int>(column) + 80; ++x) {
      if (shownContrast(shownAt(window, x, middle), ground) > 1.5) return x;
    }
    return -1;
  };
  const std::vector<std::string> rows{tr("Laminated", "Gelamineerd"), tr("Double-sided", "Dubbelzijdig")};
  std::vector<int> edited;
  for (const auto& row : rows) edited.push_back(tickAt(row));
  bringLabelIntoView(tr("Form disabled", "Formulier uitgeschakeld"));
  clickAt(*label(tr("Form disabled", "Formulier uitgeschakeld")));
  ASSERT_TRUE(pumpUntil([&] { return !entry("Poster spring campaign") && label("Poster spring campaign"); }));
  frame();
  bringLabelIntoView(rows[0]);
  frame();
  ASSERT_NE(label(rows[0]), nullptr);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_GE(edited[i], 0) << rows[i] << ": no tick drawn";
    EXPECT_NEAR(tickAt(rows[i]), edited[i], 1) << rows[i] << ": the read-only mark against the edited box";
  }
}

TEST_F(MetadataEditorsGtkTest, AComboBoxOptionIsChosenWithTheKeys) {
  openForm();
  bringLabelIntoView(tr("Paper", "Papier"));
  clickAt(*label(tr("Silk", "Zijdemat")));
  ASSERT_TRUE(pumpUntil([&] { return label(tr("Gloss", "Glanzend")) && label(tr("Matt", "Mat")); }));
  frame();
  pressKey(window, GDK_KEY_Down);
  pressKey(window, GDK_KEY_Down);
  pressKey(window, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return valueOf("papier") == "gloss"; })) << valueOf("papier");
  EXPECT_TRUE(pumpUntil([&] { return !label(tr("Matt", "Mat")); }));
}

// Every choice is reported, also one that gives the value it had.
TEST_F(MetadataEditorsGtkTest, EachChoiceIsAReportAndAClearedDateIsNone) {
  openForm();
  auto reports = [](const char* name) {
    const auto& changes = ::demo::showcaseChanges();
    return std::count(changes.begin(), changes.end(), std::string(name));
  };
  // The current paper again: the record is written and told again.
  bringLabelIntoView(tr("Paper", "Papier"));
  clickAt(*label(tr("Silk", "Zijdemat")));
  ASSERT_TRUE(pumpUntil([&] { return inDialog(tr("Gloss", "Glanzend")) && inDialog(tr("Matt", "Mat")); }));
  frame();
  shot("combo-box-menu");
  // The menu's entry, not the face it opened from.
  Gtk::Label* current = labelBeside(*inDialog(tr("Gloss", "Glanzend")), tr("Silk", "Zijdemat"));
  ASSERT_TRUE(current);
  clickAt(*current);
  ASSERT_TRUE(pumpUntil([&] { return reports("papier") == 1; }));
  EXPECT_EQ(valueOf("papier"), "silk");
  EXPECT_TRUE(pumpUntil([&] { return !inDialog(tr("Matt", "Mat")); }));

  // The check box clicked twice is as it was, after two reports.
  const std::string laminated = tr("Laminated", "Gelamineerd");
  bringLabelIntoView(laminated);
  frame();
  for (const char* expected : {"false", "true"}) {
    Gtk::Widget* box = lastInRowOf(*label(laminated));
    ASSERT_TRUE(box);
    clickAt(*box);
    ASSERT_TRUE(pumpUntil([&] { return valueOf("gelamineerd") == expected; })) << valueOf("gelamineerd");
    frame();
  }
  EXPECT_EQ(reports("gelamineerd"), 2);

  // A deadline may be empty: Clear takes the date and itself away.
  const std::string clear = tr("Clear", "Wissen");
  bringLabelIntoView("Deadline");
  frame();
  Gtk::Widget* clearButton = inRowOf("Deadline", clear);
  ASSERT_TRUE(clearButton);
  clickAt(*clearButton);
  ASSERT_TRUE(pumpUntil([&] { return valueOf("deadline") == "0"; })) << valueOf("deadline");
  EXPECT_EQ(reports("deadline"), 1);
  EXPECT_TRUE(pumpUntil([&] { return !inRowOf("Deadline", clear); }));
  // The day without that setting offers no Clear at all.
  EXPECT_FALSE(inRowOf(tr("In the shop from", "In de winkel vanaf"), clear));
}

TEST_F(MetadataEditorsGtkTest, TheBrandListsDialogsAddARowAndACancelledColumnGoes) {
  openForm();
  bringLabelIntoView(tr("new", "nieuw"));
  shot("brand-list");
  // The add button is the last thing in the row of "new".
  Gtk::Widget* last = lastInRowOf(*label(tr("new", "nieuw")));
  ASSERT_TRUE(last);
  clickAt(*last);
  ASSERT_TRUE(pumpUntil([&] {
    return inDialog(tr("Delete", "Verwijderen")) && inDialog("OK") && inDialog(tr("Cancel", "Annuleren"));
  }));
  ASSERT_TRUE(pumpUntil([&] { return shownInFull(*inDialog("OK")); }));
  shot("brand-row-dialog");
  // The first field of the dialog is the row's name.
  Gtk::Entry* name = nullptr;
  for (auto* e : find<Gtk::Entry>(*surfaceOf(*inDialog("OK")))) {
    if (!name && e->get_mapped()) name = e;
  }
  ASSERT_TRUE(name);
  clickAt(*name);
  typeText(*name, "Bakker");
  Gtk::Label* ok = settledInDialog("OK");
  ASSERT_TRUE(ok);
  clickAt(*ok);
  ASSERT_TRUE(pumpUntil([&] { return label("Bakker"); }));
  auto stored = JsonObjectV2::fromJsonString(valueOf("merken"));
  EXPECT_NE(stored->toString().find(R"("name":"Bakker")"), std::string::npos) << stored->toString();
  EXPECT_TRUE(reported("merken"));

  // A new column whose dialog is cancelled goes again.
  const std::string before = valueOf("merken");
  ASSERT_TRUE(pumpUntil([&] { return !inDialog("OK"); }));
  Gtk::Widget* addColumn = lastInRowOf(*label("Zuid"));
  ASSERT_TRUE(addColumn);
  clickAt(*addColumn);
  const std::string cancelText = tr("Cancel", "Annuleren");
  ASSERT_TRUE(pumpUntil([&] { return inDialog("OK") && inDialog(cancelText) && !inDialog(tr("Delete", "Verwijderen")); }));
  frame();
  Gtk::Label* cancel = settledInDialog(cancelText);
  ASSERT_TRUE(cancel);
  clickAt(*cancel);
  ASSERT_TRUE(pumpUntil([&] { return !inDialog(cancelText); }));
  EXPECT_EQ(JsonObjectV2::fromJsonString(valueOf("merken"))->toString(), JsonObjectV2::fromJsonString(before)->toString());
}

TEST_F(MetadataEditorsGtkTest, ANameDraggedOntoABlockLiesThereAndStaysSelected) {
  openForm();
  bringLabelIntoView("Achterkant");
  frame();
  // The name on the "Data fields" column (below the head), not its tag.
  Gtk::Label* head = label(tr("Data fields", "Data velden"));
  ASSERT_TRUE(head);
  Gtk::Label* name = shown<Gtk::Label>([&](Gtk::Label& l) {
    return l.get_text() == "prijs" && placeOf(window, l).y > placeOf(window, *head).y;
  });
  ASSERT_TRUE(name);
  Gtk::Label* logo = label("Logo");
  const auto from = placeOf(window, *name);
  pressAt(*name, static_cast<int>(from.width / 2), static_cast<int>(from.height / 2));
  for (int step = 1; step <= 10; ++step) {
    movePointer(*name, static_cast<int>(from.width / 2) + step * 3, static_cast<int>(from.height / 2) + step);
  }
  for (int turn = 0; turn < 12; ++turn) {
    movePointer(*logo, logo->get_allocated_width() / 2 + turn % 2, logo->get_allocated_height() + 12);
    frame();
  }
  releaseDrag();
  ASSERT_TRUE(pumpUntil([&] { return valueOf("veldvertaling").find("Logo: [prijs]") != std::string::npos; }))
      << valueOf("veldvertaling");
  frame();
  shot("field-mapping-drop");
  EXPECT_NE(valueOf("veldvertaling").find("_source_: []"), std::string::npos) << valueOf("veldvertaling");
}

TEST_F(MetadataEditorsGtkTest, APickersAnswerIsTheNewLinkAndACancelIsAChangeToo) {
  std::vector<std::int64_t> opened;
  std::int64_t answer = 0;
  ZQMetadataDialogs::setFolderSelect([&](engine::view::BuildContext&, const ZQFolderSelectDialogParams& p) {
    opened.push_back(p.folderId);
    return engine::async::Future<std::int64_t>::value(answer ? answer : p.folderId);
  });
  openForm();
  bringLabelIntoView(tr("Folder", "Map"));
  const std::string linked = valueOf("map");
  // Cancel answers the folder it was opened with: the link stays, reported.
  const std::string folder = tr("Folder", "Map");
  const std::string browse = tr("Browse", "Bladeren");
  clickAt(*inRowOf(folder, browse));
  ASSERT_TRUE(pumpUntil([&] { return reported("map"); }));
  EXPECT_EQ(opened, (std::vector<std::int64_t>{std::stoll(linked)}));
  EXPECT_EQ(valueOf("map"), linked);
  answer = 4242;
  clickAt(*inRowOf(folder, browse));
  ASSERT_TRUE(pumpUntil([&] { return valueOf("map") == "4242"; })) << valueOf("map");
  // Clear leaves no link.
  clickAt(*inRowOf(folder, tr("Clear", "Wissen")));
  EXPECT_TRUE(pumpUntil([&] { return valueOf("map") == "-1"; })) << valueOf("map");
}

TEST_F(MetadataEditorsGtkTest, TheStockItemsPartsAreTypedIntoItsValueWithoutAReport) {
  openForm();
  // The label's "--" is a place where it may break (a soft hyphen).
  bringLabelIntoView(tr("Packing unit", "Verpakkings\u00ADeenheid"));
  frame();
  shot("stock-item");
  for (const std::string& part : {tr("Quantity", "Aantal"), tr("Minimum value", "Minimum waarde"),
                                  tr("Packing contents", "Verpakking/inhoud")}) {
    EXPECT_TRUE(label(part)) << part;
  }
  EXPECT_TRUE(label(tr("Box", "Doos")));
  auto* quantity = entry("120");
  ASSERT_TRUE(quantity);
  clickAt(*quantity);
  pressKey(*quantity, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(*quantity, "7");
  ASSERT_TRUE(pumpUntil([&] { return valueOf("voorraad").find(R"("actual":7,)") != std::string::npos; })) << valueOf("voorraad");
  EXPECT_NE(valueOf("voorraad").find(R"("minimum":20,"contents":50,"packing":"box")"), std::string::npos) << valueOf("voorraad");
  EXPECT_FALSE(reported("voorraad"));
}

TEST_F(MetadataEditorsGtkTest, EachPressOfTheSyncGroupsGeneratorIsANewIdentifierAndOneReport) {
  openForm();
  const std::string group = tr("Sync group", "Synchronisatiegroep");
  bringLabelIntoView(group);
  frame();
  const std::string stored = "6f2c1e4a-93b7-4d0e-8a51-27c9d3b6e0f1";
  ASSERT_TRUE(entry(stored));
  const std::string generate = tr("Generate a new identifier", "Genereer een nieuwe identificatie");
  auto reports = [] {
    const auto& changes = ::demo::showcaseChanges();
    return std::count(changes.begin(), changes.end(), std::string("groep"));
  };
  std::vector<std::string> made;
  for (int press = 1; press <= 2; ++press) {
    Gtk::Widget* button = inRowOf(group, generate);
    ASSERT_TRUE(button);
    clickAt(*button);
    ASSERT_TRUE(pumpUntil([&] {
      const std::string now = valueOf("groep");
      return now.size() == 36 && now != stored && (made.empty() || now != made.back());
    })) << valueOf("groep");
    made.push_back(valueOf("groep"));
    frame();
    EXPECT_EQ(reports(), press);
    EXPECT_TRUE(entry(made.back()));
  }
  // The imported code has no editing: its value is plain text.
  EXPECT_TRUE(label("IMP-2291"));
  EXPECT_EQ(valueOf("importcode"), "IMP-2291");
}

TEST_F(MetadataEditorsGtkTest, TheDisabledFormShowsItsValuesAsLabels) {
  openForm();
  clickAt(*label(tr("Form disabled", "Formulier uitgeschakeld")));
  ASSERT_TRUE(pumpUntil([&] { return !entry("Poster spring campaign") && label("Poster spring campaign"); }));
  frame();
  shot("form-disabled");
  EXPECT_EQ(valueOf("titel"), "Poster spring campaign");
}

TEST_F(MetadataEditorsGtkTest, TheGeneratorsFillThePasswordAndTheIdentifier) {
  open(page("metadata-edit-modes"));
  ASSERT_TRUE(pumpUntil([&] { return label(tr("Password", "Wachtwoord")) && label(tr("Identifier", "Identificatie")); }));
  frame();
  shot("edit-modes");
  const std::string id = "6f2c1e4a-93b7-4d0e-8a51-27c9d3b6e0f1";
  ASSERT_TRUE(entry(id));
  clickAt(*inRowOf(tr("Identifier", "Identificatie"), tr("Generate a new identifier", "Genereer een nieuwe identificatie")));
  EXPECT_TRUE(pumpUntil([&] {
    return anywhere<Gtk::Entry>([&](Gtk::Entry& e) { return e.get_text().size() == 36 && e.get_text() != id; });
  }));
  // The stored password is never shown; a generated one is.
  ASSERT_FALSE(entry("$2a$10$storedhashthatnobodysees"));
  clickAt(*inRowOf(tr("Password", "Wachtwoord"), tr("Generate a new password", "Genereer een nieuw wachtwoord")));
  EXPECT_TRUE(pumpUntil([&] {
    return anywhere<Gtk::Entry>([&](Gtk::Entry& e) { return e.get_text().size() == 10 && e.get_visibility(); });
  }));
}

// The fields whose editors choose, link or check: their stored value is
// written back unchanged when only another field was edited.

}  // namespace
}  // namespace tavrix
