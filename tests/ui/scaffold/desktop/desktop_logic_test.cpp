// The desktop frame's logic without a screen: the section it shows, the
// footer's dividers, the error handler's cleaning and routing, the status
// panel's lines and progress pop-ups, the footer's texts, the maintenance
// poller's rhythm, the notification link rule, the drawer's geometry and
// the list-filter sheet.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "core/events/app_events.h"
#include "core/labels/label_translations.h"
#include "core/reactive/i_application.h"
#include "core/types/i_uuid_factory.h"
#include "engine/async/scheduler.h"
#include "engine/async/virtual_scheduler.h"
#include "ui/scaffold/desktop/zq_desktop_section.h"
#include "ui/scaffold/desktop/zq_error_messages.h"
#include "ui/scaffold/desktop/zq_footer_texts.h"
#include "ui/scaffold/desktop/zq_list_filter_sheet_model.h"
#include "ui/scaffold/desktop/zq_maintenance_polling.h"
#include "ui/scaffold/desktop/zq_notification_texts.h"
#include "ui/scaffold/desktop/zq_status_lines.h"
#include "ui/scaffold/drawer/zq_drawer_menu_layout.h"

namespace tavrix {
namespace {

using namespace std::chrono_literals;

// Calls the logic directly with plain values and compares what comes back, without building a
// view. Many tests walk a table of cases and name the failing row by its input, and texts are
// checked in English and Dutch by passing the label set in. Whatever depends on time, the poller
// and the list-filter sheet, runs on a virtual scheduler that a scope makes the current one, so a
// test can stop one step short of a deadline and then cross it. The sheet also gets an in-memory
// store whose reads can be held back, to catch it before its settings have arrived.
TEST(DesktopSection, ChoosesBySignInState) {
  struct Case {
    ZQDesktopSignIn state;
    const char* section;
  } cases[] = {
      {{.signedIn = false, .hasCustomer = true, .hasUser = true, .active = true}, "public"},
      {{.signedIn = true, .hasCustomer = false, .hasUser = true, .active = true}, "blocked"},
      {{.signedIn = true, .hasCustomer = true, .hasUser = false, .active = true}, "blocked"},
      {{.signedIn = true, .hasCustomer = true, .hasUser = true, .active = false}, "blocked"},
      {{.signedIn = true, .hasCustomer = true, .hasUser = true, .active = true}, "private"},
  };
  // Each blocked row lacks a single condition, so a check left out of the choice fails its own
  // row. The public row has everything but the sign-in, which therefore outweighs the rest.
  for (const auto& c : cases) EXPECT_EQ(ZQDesktopSection::key(c.state), c.section) << c.section;
  // The active flag is left at its default, false, which is printed and makes the section blocked.
  // The second argument appears as hasConnection.
  EXPECT_EQ(ZQDesktopSection::logLine({.signedIn = true, .hasCustomer = true, .hasUser = true}, true),
            "isSignedIn: true, hasConnection: true, isValid: true, isActive: false, blocked");
}

// Dividers stand between components, so n components need n - 1.
TEST(DesktopSection, FooterDividersOnlyWhileSignedIn) {
  EXPECT_EQ(ZQDesktopSection::footerDividers(3, true), 2u);
  EXPECT_EQ(ZQDesktopSection::footerDividers(3, false), 0u);
  EXPECT_EQ(ZQDesktopSection::footerDividers(1, true), 0u);
  // The result is unsigned: 0 - 1 would wrap, so an empty footer needs its own answer.
  EXPECT_EQ(ZQDesktopSection::footerDividers(0, true), 0u);
}

TEST(DesktopSection, RowsAreMadeAgainOnlyForANewVersionOrSignInState) {
  ZQDesktopRowsStamp stamp;
  const ZQDesktopSignIn out{};
  const ZQDesktopSignIn in{.signedIn = true, .hasCustomer = true, .hasUser = true, .active = true};
  // The first update is true whatever is passed, since nothing has been made yet.
  EXPECT_TRUE(stamp.update(1, out));
  EXPECT_FALSE(stamp.update(1, out));
  // The same version with another sign-in state: either difference alone is enough.
  EXPECT_TRUE(stamp.update(1, in));
  EXPECT_FALSE(stamp.update(1, in));
  EXPECT_TRUE(stamp.update(2, in));
  // Forgets the remembered pair, so version 2 with the same state counts as new once more.
  stamp.reset();
  EXPECT_TRUE(stamp.update(2, in));
}

// Java class prefixes go wherever they stand, and only the outer spaces are trimmed: "bad
// java.lang.Exception: x" keeps the space from each side and becomes "bad  x". The duplicate-key
// text needs its whole pattern, as "Cannot index record 4" alone stays as it is. JSON gives up its
// message if it has one and is otherwise left untouched. The prefix goes before the JSON is read,
// or the last row would not find "inner".
TEST(ErrorMessages, Cleaning) {
  struct Case {
    const char* in;
    bool dutch;
    const char* out;
  } cases[] = {
      {"java.lang.Exception: Disk full", false, "Disk full"},
      {"  java.lang.AssertionError: bad java.lang.Exception: x  ", false, "bad  x"},
      {"Cannot index record 4: found duplicated key 'a' previously assigned to the record 3", false,
       "A record with the same name already exists"},
      {"Cannot index record 4: found duplicated key 'a' previously assigned to the record 3", true,
       "Een record met dezelfde naam bestaat al"},
      {"Cannot index record 4", false, "Cannot index record 4"},
      {R"({"message":"No rights","code":3})", false, "No rights"},
      {R"({"code":3})", false, R"({"code":3})"},
      {"{not json}", false, "{not json}"},
      {R"(java.lang.Exception: {"message":"inner"})", false, "inner"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQErrorMessages::clean(c.in, c.dutch ? appTextNL() : appTextEN()), c.out) << c.in;
}

TEST(ErrorMessages, Routing) {
  using K = ZQMessageKind;
  // An open dialog turns a warning or a simple error into an alert, while a fatal error and a
  // denied access still get their pop-up. A lost connection leaves a simple error unhandled but
  // not a fatal one. Without texts the titles are English.
  struct Case {
    ZQMessageInput in;
    bool handled;
    ErrorSeverity severity;
    // In a handled row either the pop-up or the alert is set, not both.
    std::optional<ZQMessagePopup> popup;
    std::optional<ZQMessageAlert> alert;
  } cases[] = {
      // A success never takes the next click: a toast, as given, also without a dialog.
      {{.kind = K::ok, .message = "java.lang.Exception: done"}, true, ErrorSeverity::ok, std::nullopt,
       ZQMessageAlert{"java.lang.Exception: done", ""}},
      {{.kind = K::ok, .message = "done", .dialogOpen = true}, true, ErrorSeverity::ok, std::nullopt,
       ZQMessageAlert{"done", ""}},
      {{.kind = K::info, .message = "java.lang.Exception: hi", .texts = &appTextNL()}, true, ErrorSeverity::info,
       ZQMessagePopup{"Informatie", "hi", std::nullopt}, std::nullopt},
      {{.kind = K::warning, .message = "careful", .dialogOpen = true}, true, ErrorSeverity::warning, std::nullopt,
       ZQMessageAlert{"careful", ""}},
      {{.kind = K::simpleError, .message = "failed", .detail = "stack"}, true, ErrorSeverity::error,
       ZQMessagePopup{"Error", "failed", "stack"}, std::nullopt},
      {{.kind = K::simpleError, .message = "failed", .detail = "stack", .dialogOpen = true}, true,
       ErrorSeverity::error, std::nullopt, ZQMessageAlert{"failed\nstack", "stack"}},
      {{.kind = K::simpleError, .message = "failed", .hasConnection = false}, false, ErrorSeverity::ok, std::nullopt,
       std::nullopt},
      {{.kind = K::fatalError, .message = "boom", .detail = "trace", .hasConnection = false, .dialogOpen = true},
       true, ErrorSeverity::error, ZQMessagePopup{"Fatal error", "boom", "trace"}, std::nullopt},
      {{.kind = K::applicationNotFound, .message = "Application not found (zq-x)", .texts = &appTextNL()}, true,
       ErrorSeverity::error, ZQMessagePopup{"Fatale fout", "Application not found (zq-x)", std::nullopt},
       std::nullopt},
      {{.kind = K::accessDenied, .dialogOpen = true}, true, ErrorSeverity::error,
       ZQMessagePopup{"Error", "Access denied", std::nullopt}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto route = ZQErrorMessages::route(c.in);
    SCOPED_TRACE(c.in.message);
    EXPECT_EQ(route.handled, c.handled);
    // For an unhandled message the other columns are only there to fill the row.
    if (!c.handled) continue;
    EXPECT_EQ(route.severity, c.severity);
    // These must be assertions: they leave the test before an empty optional is read below.
    ASSERT_EQ(route.popup.has_value(), c.popup.has_value());
    ASSERT_EQ(route.alert.has_value(), c.alert.has_value());
    if (c.popup) {
      EXPECT_EQ(route.popup->title, c.popup->title);
      EXPECT_EQ(route.popup->text, c.popup->text);
      EXPECT_EQ(route.popup->detail, c.popup->detail);
    }
    if (c.alert) {
      EXPECT_EQ(route.alert->text, c.alert->text);
      // The alert's text already carries the detail on a second line, "failed" and "stack", and
      // the detail is passed separately as well.
      EXPECT_EQ(route.alert->detail, c.alert->detail);
    }
  }
}

TEST(StatusLines, ShowsTheActiveApplicationsLinesByName) {
  ZQStatusLines lines;
  lines.activate("A");
  lines.post("A", "b", "second");
  // Posted second but shown first: lines are ordered by their name, "a" before "b", and not by
  // when they came.
  lines.post("A", "a", "first");
  EXPECT_EQ(lines.text(), "first, second");
  // Kept for B but not shown, as A is the active application. It appears once B is activated.
  lines.post("B", "x", "background");
  EXPECT_EQ(lines.text(), "first, second");
  // An empty text removes the line, so no stray separator is left behind.
  lines.post("A", "a", "");
  EXPECT_EQ(lines.text(), "second");
  // Without an application there is nowhere to keep the line, and false reports that.
  EXPECT_FALSE(lines.post("", "a", "lost"));
  lines.activate("B");
  EXPECT_EQ(lines.text(), "background");
  // After a stop nothing is shown until an application is activated again, although C was not the
  // active one. B's lines survive it, as the next activation shows.
  lines.stopped("C");
  EXPECT_EQ(lines.text(), "");
  lines.activate("B");
  EXPECT_EQ(lines.text(), "background");
  lines.clear();
  EXPECT_EQ(lines.text(), "");
  // clear() drops the active application as well as the lines.
  EXPECT_FALSE(lines.active());
}

TEST(StatusLines, ProgressPopups) {
  using P = ZQStatusLines::Progress;
  ZQStatusLines lines;
  // A percentage alone cannot open a pop-up, since there would be no text to show in it.
  EXPECT_EQ(lines.progress("t1", std::nullopt, 10).action, P::ignore);
  auto open = lines.progress("t1", "Packing", 10);
  EXPECT_EQ(open.action, P::open);
  EXPECT_EQ(open.text, "Packing");
  EXPECT_EQ(lines.progress("t1", "Other", 50).percent, 50);
  // Neither text nor percentage means the task is over. A second such call finds nothing open and
  // is ignored.
  EXPECT_EQ(lines.progress("t1", std::nullopt, std::nullopt).action, P::close);
  EXPECT_EQ(lines.progress("t1", std::nullopt, std::nullopt).action, P::ignore);
  lines.progress("t2", "Zip", 5);
  lines.clear();
  // The clear() before it forgot "t2"; otherwise 7 after 5 would be an update of an open pop-up.
  EXPECT_EQ(lines.progress("t2", "Zip", 7).action, P::open);
}

TEST(FooterTexts, RunMode) {
  // "staging-development" holds both words and must come out as DEV, so development outranks
  // staging. An answer that is not known, "--", is its own label and gets the PRODUCTION tooltip,
  // which differs from the LIVE one of a real "production".
  struct Case {
    const char* answer;
    bool dutch;
    const char* label;
    const char* tooltip;
  } cases[] = {
      {"development", false, "DEV", "This is a DEVELOPMENT server"},
      {"staging-development", false, "DEV", "This is a DEVELOPMENT server"},
      {"staging", true, "STA", "Dit is een TEST/STAGING server"},
      {"production", false, "PROD", "This is a LIVE server"},
      {"--", false, "--", "This is a PRODUCTION server"},
      {"--", true, "--", "Dit is een PRODUCTION server"},
  };
  for (const auto& c : cases) {
    const auto mode = ZQFooterTexts::runMode(c.answer, c.dutch ? appTextNL() : appTextEN());
    EXPECT_EQ(mode.label, c.label) << c.answer;
    EXPECT_EQ(mode.tooltip, c.tooltip) << c.answer;
  }
}

TEST(FooterTexts, MailQueueAndUsedStorage) {
  EXPECT_EQ(ZQFooterTexts::mailQueueTooltip(0, appTextEN()), "There are no unsent emails");
  // One waiting mail has a wording of its own, with the number written as a word; the digits
  // appear from the plural on.
  EXPECT_EQ(ZQFooterTexts::mailQueueTooltip(1, appTextNL()), "Mail server onbereikbaar. Er is één wachtende email");
  EXPECT_EQ(ZQFooterTexts::mailQueueTooltip(3, appTextEN()), "Mail server unreachable. There are 3 unsent emails");
  ZQUsedStorageSum sum;
  sum.set(EntityClass::TavrixFile, 600);
  // set() returns the new total: 600 + 900 = 1500. It replaces the value of its class and does not
  // add to it, so setting the folders to 0 brings the total back to 600.
  EXPECT_EQ(sum.set(EntityClass::TavrixFolder, 900), 1500);
  EXPECT_EQ(sum.set(EntityClass::TavrixFolder, 0), 600);
}

// The poller on virtual time against a service that answers as scripted.
class MaintenancePollingTest : public ::testing::Test {
 protected:
  engine::async::VirtualScheduler scheduler;
  // Declared after the scheduler and before the poller: the virtual scheduler is current while the
  // poller exists, and the poller is destroyed first.
  engine::async::ScopedScheduler scope{scheduler};
  std::vector<std::optional<bool>> script;  // none: the call fails
  int calls = 0;
  std::vector<bool> answers;
  ZQMaintenancePolling polling{[this]() -> engine::async::Future<bool> {
                                 // Each call takes the next entry of the script. at() throws when
                                 // there are more calls than entries, so an extra call cannot pass
                                 // unnoticed.
                                 const auto next = script.at(static_cast<std::size_t>(calls++));
                                 if (!next) return engine::async::Future<bool>::error(std::runtime_error("offline"));
                                 return engine::async::Future<bool>::value(*next);
                               },
                               [this](bool on) { answers.push_back(on); }};
};

TEST_F(MaintenancePollingTest, RearmsAfterAnswersAndAfterFailuresWithAGrowingPause) {
  // The calls come at 0, 15, 45, 105 and 120 seconds. The answer false is still an answer and
  // keeps the pause at 15 s; only a failed call lengthens it.
  script = {false, std::nullopt, std::nullopt, true, false};
  polling.start();
  // start() merely schedules the first call, which is made when the scheduler runs.
  EXPECT_EQ(calls, 0);
  scheduler.runUntilIdle();
  EXPECT_EQ(calls, 1);
  scheduler.advance(15s);
  EXPECT_EQ(calls, 2);  // failed: the next try waits 30 s
  scheduler.advance(29s);
  EXPECT_EQ(calls, 2);
  scheduler.advance(1s);
  EXPECT_EQ(calls, 3);  // failed again: 60 s
  scheduler.advance(59s);
  EXPECT_EQ(calls, 3);
  scheduler.advance(1s);
  EXPECT_EQ(calls, 4);  // answered: back to 15 s
  scheduler.advance(15s);
  EXPECT_EQ(calls, 5);
  // The two failures leave no entry: the listener hears answers only.
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
  polling.stop();
  // Longer than the greatest pause of 300 s, so a timer that survived stop() would have made a
  // call.
  scheduler.advance(600s);
  EXPECT_EQ(calls, 5);
}

// The pause doubles with each failure in a row: 15 x 2^4 = 240, and the 480 after it is cut to
// 300. With 50 failures 15 x 2^50 no longer fits in 32 bits, so the cap has to hold for large
// counts too.
TEST(MaintenancePolling, PauseIsCapped) {
  EXPECT_EQ(ZQMaintenancePolling::pauseAfter(0), 15s);
  EXPECT_EQ(ZQMaintenancePolling::pauseAfter(1), 30s);
  EXPECT_EQ(ZQMaintenancePolling::pauseAfter(4), 240s);
  EXPECT_EQ(ZQMaintenancePolling::pauseAfter(5), 300s);
  EXPECT_EQ(ZQMaintenancePolling::pauseAfter(50), 300s);
}

TEST(NotificationTexts, Messages) {
  EXPECT_EQ(ZQNotificationTexts::fileToastMessage("File saved"), "File saved,\n\n");
  EXPECT_EQ(ZQNotificationTexts::textToastMessage("Done", ""), "Done,\n\n");
  // One closing full stop is taken off and a comma put in its place, but not after a colon.
  // "Stop.." therefore keeps its first stop and becomes "Stop.,".
  EXPECT_EQ(ZQNotificationTexts::textToastMessage("Saved as:.", ""), "Saved as:\n\n");
  EXPECT_EQ(ZQNotificationTexts::textToastMessage("Stop..", "file://x"), "Stop.,\n\n/x");
  EXPECT_EQ(ZQNotificationTexts::linkText("file://home/user/My File.json"), "file://home/user/My%20File.json");
  EXPECT_EQ(ZQNotificationTexts::pathOfLink("file://home/user/My%20File.json"), "/home/user/My File.json");
  // Two or three slashes after "file:" both lead to a path with a single leading slash.
  EXPECT_EQ(ZQNotificationTexts::pathOfLink("file:///tmp/a.txt"), "/tmp/a.txt");
}

TEST(NotificationTexts, FileLinksInText) {
  const auto found = ZQFileLinkifier::parse({ZQTextElement{"See file://a/b%20c.txt. Or file://d/e here"}});
  const std::vector<ZQLinkElement> expected{
      ZQTextElement{"See "},
      ZQFileElement{"/a/b c.txt", "/a/b c.txt", "file://a/b%20c.txt"},
      ZQTextElement{"."},
      ZQTextElement{" Or "},
      ZQFileElement{"/d/e", "/d/e", "file://d/e"},
      ZQTextElement{" here"},
  };
  EXPECT_EQ(found, expected);
  EXPECT_EQ(std::get<ZQFileElement>(found[1]).toString(), "LinkElement: 'file://a/b%20c.txt' (/a/b c.txt)");
  // Text without a link comes back as the same single element.
  EXPECT_EQ(ZQFileLinkifier::parse({ZQTextElement{"no link"}}), (std::vector<ZQLinkElement>{ZQTextElement{"no link"}}));
}

// A link only for a file that the program's download code wrote into the
// downloads folder; a chat message that looks like a link is text.
TEST(NotificationTexts, LinkRule) {
  const auto downloads = std::filesystem::temp_directory_path() / "zq-notification-downloads";
  // Only the folders are made. The files named below need not exist for the rule to decide.
  std::filesystem::create_directories(downloads / "sub");
  const std::string inside = "file:/" + (downloads / "sub" / "a b.txt").string();
  // As text this path begins with the downloads folder, but ".." leads out of it. Comparing the
  // beginnings of the paths would accept it.
  const std::string escaping = "file:/" + (downloads / ".." / "secret.txt").string();
  struct Case {
    // The last value of the event says whether the download code sent it. The first two rows share
    // one link and differ in that value, so the path alone does not make a link.
    PopupNotificationEvent event;
    bool link;
  } cases[] = {
      {{"File saved", inside, ErrorSeverity::info, true}, true},
      {{"Bob says:", inside, ErrorSeverity::info, false}, false},
      {{"File saved", escaping, ErrorSeverity::info, true}, false},
      {{"File saved", "file://etc/passwd", ErrorSeverity::info, true}, false},
      {{"File saved", "plain", ErrorSeverity::info, true}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQNotificationTexts::isDownloadLink(c.event, downloads.string()), c.link) << c.event.detail;
  }
  // Reached even after a failed row, since the loop uses expectations, which do not leave the
  // test.
  std::filesystem::remove_all(downloads);
}

// The name must follow an @ and end there, so "@annette" does not mention "ann", and neither does
// the bare name.
TEST(NotificationTexts, ChatMention) {
  EXPECT_TRUE(isChatMention("hello @ann", "ann"));
  EXPECT_TRUE(isChatMention("@ann look", "ann"));
  EXPECT_FALSE(isChatMention("@annette look", "ann"));
  EXPECT_FALSE(isChatMention("ann", "ann"));
}

TEST(DrawerMenuLayout, PanelMovesUpOnOverflow) {
  // An entry is 56 high: 100 + 2 x 56 = 212 stays within 300, so the panel begins at its entry.
  const auto fits = ZQDrawerMenuLayout::panel(100, 2, 300);
  EXPECT_FALSE(fits.overflow);
  EXPECT_EQ(fits.top, 100);
  EXPECT_EQ(fits.arrowTop, 0);
  // 200 + 3 x 56 = 368 goes past 300, so the panel moves up by two entries, 112, to 88. The arrow
  // at 112 inside it is then at 88 + 112 = 200, level with the entry.
  const auto over = ZQDrawerMenuLayout::panel(200, 3, 300);
  EXPECT_TRUE(over.overflow);
  EXPECT_EQ(over.height, 168);
  EXPECT_EQ(over.top, 200 - 112) << "its bottom entry level with the entry";
  EXPECT_EQ(over.arrowTop, 112);
  // Moved up by 224 it would begin above the menu, its first entries out of
  // reach: it begins at the menu's top, the arrow still level with the entry.
  const auto tall = ZQDrawerMenuLayout::panel(100, 5, 300);
  EXPECT_TRUE(tall.overflow);
  EXPECT_EQ(tall.height, 280);
  EXPECT_EQ(tall.top, 0);
  EXPECT_EQ(tall.arrowTop, 100);
  EXPECT_EQ(ZQDrawerMenuLayout::positions(40, 3), (std::vector<double>{40, 96, 152}));
}

TEST(DrawerMenuLayout, ToggleOpensMovesAndCloses) {
  ZQDrawerMenuLayout layout;
  layout.toggle(2);
  EXPECT_EQ(layout.selected(), 2);
  layout.toggle(4);
  EXPECT_EQ(layout.selected(), 4);
  // The entry just left is remembered, which tells a slide where to begin.
  EXPECT_EQ(layout.previous(), 2);
  layout.toggle(4);
  // -1 stands for no entry selected. Closing again when nothing is open keeps it at that.
  EXPECT_EQ(layout.selected(), -1);
  layout.toggle(1);
  layout.close();
  EXPECT_EQ(layout.selected(), -1);
  layout.close();
  EXPECT_EQ(layout.selected(), -1);
}

}  // namespace
}  // namespace tavrix

namespace tavrix {
namespace {

// The user's named settings in memory; reads can be held back.
class MemoryApplication final : public IApplication {
 public:
  // A name that was never written reads as an empty text. While reads are held, the caller gets a
  // future that stays open until releaseReads().
  engine::async::Future<std::string> getCookie(const std::string& name) override {
    if (holdReads) {
      held.emplace_back();
      held.back().second = name;
      return held.back().first.future();
    }
    return engine::async::Future<std::string>::value(cookies[name]);
  }
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override {
    cookies[name] = value;
    ++writes;
    return engine::async::Future<void>::value();
  }
  void releaseReads() {
    // The value is looked up now and not when it was asked for, so a write made in between is
    // seen. holdReads stays as it is, and later reads are still held.
    for (auto& [completer, name] : held) completer.complete(cookies[name]);
    held.clear();
  }
  std::map<std::string, std::string> cookies;
  bool holdReads = false;
  int writes = 0;
  std::vector<std::pair<engine::async::Completer<std::string>, std::string>> held;
};

class CountingUuids final : public IUuidFactory {
 public:
  // Counts up from "uuid-1", so ids are distinct and the same in every run.
  std::string newUuid() const override { return "uuid-" + std::to_string(++next_); }

 private:
  mutable int next_ = 0;
};

class ListFilterSheetTest : public ::testing::Test {
 protected:
  void make(std::string prefix = "") {
    // Each call the sheet makes to its listener is kept as a whole list in notified, so tests can
    // check both how often it was told and what.
    sheet = std::make_unique<ZQListFilterSheetModel>(
        ZQListFilterSheetModel::Params{.applicationSettingsName = "zq-users-app",
                                       .cookieSettingsPrefix = std::move(prefix),
                                       .onListFilter = [this](const std::vector<ListFilterObject>& c) { notified.push_back(c); }},
        application, uuids);
  }
  static ListFilterObject condition(const std::string& value, const std::string& id) {
    return ListFilterObject("name", "contains", Value(value), id);
  }
  // The cookie's name is built from the application's settings name. Reading it before anything
  // was stored gives an empty text.
  std::string stored() { return application.cookies["zq-list-filter-zq-users-app-gtk"]; }

  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scope{scheduler};
  MemoryApplication application;
  CountingUuids uuids;
  std::vector<std::vector<ListFilterObject>> notified;
  // Declared last, so it is destroyed first, while the application, the ids and the list its
  // callback writes to still exist.
  std::unique_ptr<ZQListFilterSheetModel> sheet;
};

TEST_F(ListFilterSheetTest, OpensWithOneDefaultConditionWithoutStoredSettings) {
  make();
  sheet->open();
  scheduler.runUntilIdle();
  ASSERT_EQ(sheet->conditions().size(), 1u);
  EXPECT_EQ(sheet->conditions()[0].field, "name");
  EXPECT_EQ(sheet->conditions()[0].condition, "contains");
  // The default condition has a field and a comparison but no value yet, so it is not valid.
  EXPECT_FALSE(sheet->conditions()[0].isValid());
  sheet->removed({});
  EXPECT_EQ(sheet->conditions().size(), 1u);  // the last one removed: a default one again
}

// Apply passes the last edit to the list at once instead of dropping it.
TEST_F(ListFilterSheetTest, ApplyFlushesThePendingNotificationAndStores) {
  make();
  sheet->open();
  scheduler.runUntilIdle();
  sheet->changed({condition("ann", "a")});
  // Within the pause of 300 ms, so the edit is still waiting when apply() comes.
  scheduler.advance(std::chrono::milliseconds(100));
  EXPECT_TRUE(notified.empty());
  sheet->apply();
  scheduler.runUntilIdle();
  ASSERT_EQ(notified.size(), 1u);
  EXPECT_EQ(notified[0][0].value, Value(std::string("ann")));
  EXPECT_NE(stored().find("ann"), std::string::npos);
  // Well past the pause: apply() must have ended the waiting notification as well as sent it.
  scheduler.advance(std::chrono::seconds(1));
  EXPECT_EQ(notified.size(), 1u);  // not a second time after the pause
}

TEST_F(ListFilterSheetTest, EditsInQuickSuccessionNotifyOnceWithTheLastList) {
  make();
  sheet->open();
  scheduler.runUntilIdle();
  sheet->changed({condition("a", "1")});
  scheduler.advance(std::chrono::milliseconds(200));
  sheet->changed({condition("ab", "1")});
  // 499 ms after the first edit but 299 after the second: every edit starts the pause anew, and
  // the next millisecond ends it.
  scheduler.advance(std::chrono::milliseconds(299));
  EXPECT_TRUE(notified.empty());
  scheduler.advance(std::chrono::milliseconds(1));
  ASSERT_EQ(notified.size(), 1u);
  EXPECT_EQ(notified[0][0].value, Value(std::string("ab")));
  sheet->changed({condition("abc", "1")});
  sheet->close();
  scheduler.advance(std::chrono::seconds(1));
  EXPECT_EQ(notified.size(), 1u);  // closing drops what was pending
}

TEST_F(ListFilterSheetTest, ApplyWaitsForTheStoredSettings) {
  application.holdReads = true;
  make();
  sheet->open();
  scheduler.runUntilIdle();
  EXPECT_FALSE(sheet->canApply());
  // Applying before the read is answered would overwrite stored conditions that the sheet has not
  // shown yet. It returns false and writes nothing.
  auto early = sheet->apply();
  scheduler.runUntilIdle();
  EXPECT_FALSE(early.get());
  EXPECT_EQ(application.writes, 0);
  application.releaseReads();
  scheduler.runUntilIdle();
  EXPECT_TRUE(sheet->canApply());
  // The refusal is not lasting: once the settings are in, the same call writes once and returns
  // true.
  auto later = sheet->apply();
  scheduler.runUntilIdle();
  EXPECT_TRUE(later.get());
  EXPECT_EQ(application.writes, 1);
}

TEST_F(ListFilterSheetTest, UndoGoesBackToTheStoredConditionsAndNotifiesAtOnce) {
  make("root-12-");
  sheet->open();
  scheduler.runUntilIdle();
  sheet->changed({condition("kept", "k")});
  sheet->apply();
  scheduler.runUntilIdle();
  // The prefix becomes part of the key inside the stored text, "root-12-filters", while the
  // cookie's own name stays the same.
  EXPECT_NE(stored().find("root-12-filters"), std::string::npos);
  sheet->changed({condition("dropped", "d")});
  // The clock does not move after this, so the notification with "kept" cannot have come through
  // the pause that edits wait for.
  sheet->undo();
  scheduler.runUntilIdle();
  ASSERT_EQ(sheet->conditions().size(), 1u);
  EXPECT_EQ(sheet->conditions()[0].value, Value(std::string("kept")));
  EXPECT_EQ(notified.back()[0].value, Value(std::string("kept")));
}

}  // namespace
}  // namespace tavrix
