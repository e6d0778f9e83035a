// What the viewers of plain values, workflows, reviews, system fields and
// JSON properties show: their displays, computed from the parameters and the
// context alone (dates in the tests' time zone, Europe/Amsterdam).

#include <gmock/gmock.h>

#include "appkit/slideouts/zq_slideout_records.h"
#include "core/json/json_text.h"
#include "core/models/user/zq_user_info_model.h"
#include "tests/metadata/metadata_fixture.h"
#include "tests/metadata/input_types/viewers/viewer_test_support.h"

namespace tavrix::testing {
namespace {

// The tag several tests share for an ordinary text field. What this viewer shows also depends on
// the field's name and the view type, so changing either in a row can change the expected text.
constexpr const char* kText = "zq-metadata-viewer-text-input";

// One row of a table test. The first five members go to shownText and `expected` is the whole text
// it must return. The strings are plain pointers, so a row must use literals or text that outlives
// the run.
struct TextCase {
  const char* tag;
  const char* field;
  Value value;
  const char* settings;
  ViewType viewType;
  const char* expected;
};

// Uses EXPECT, not ASSERT, so one wrong row does not hide the rows after it. All rows fail on the
// same source line, which is why the message repeats the row's inputs.
void expectTexts(const std::vector<TextCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(shownText(c.tag, c.field, c.value, c.settings, c.viewType), c.expected)
        << c.tag << " " << c.field << "=" << c.value.toString() << " " << c.settings << " " << name(c.viewType);
  }
}

// Pairs of rows differ in one input to pin down which one matters. "report.final.PDF" loses only
// its last extension, whatever its case, and only as `name` in a shop tile or order line; as
// `title`, or in a form, it stays whole. Removing a block leaves the spaces on both its sides, so
// "a <?x?> b" becomes "a  b" with two spaces, while the dummy viewer leaves blocks in place.
TEST(MetadataValueViewersTest, TextsAreShownByTheirRules) {
  expectTexts({
      // A file name in a shop tile or an order line loses an extension that
      // has a content viewer, and only there.
      {kText, "name", Value("report.final.PDF"), "{}", ViewType::shop, "report.final"},
      {kText, "name", Value("menu.old"), "{}", ViewType::shop, "menu.old"},
      {kText, "name", Value("Flyer A5.pdf"), "{}", ViewType::orderLine, "Flyer A5"},
      {kText, "name", Value("report.final.PDF"), "{}", ViewType::form, "report.final.PDF"},
      {kText, "title", Value("report.pdf"), "{}", ViewType::shop, "report.pdf"},
      // A password is never shown.
      {kText, "password", Value("secret"), "{}", ViewType::form, "//"},
      {kText, "password", Value("#dna:412;"), "{}", ViewType::table, "//"},
      {kText, "title", Value(""), "{}", ViewType::form, "--"},
      {kText, "title", Value(), "{}", ViewType::form, "--"},
      {kText, "title", Value(), R"({"defaultValue":"given"})", ViewType::form, "given"},
      // The blocks go, the text between them stays.
      {"zq-metadata-viewer-text-area", "note", Value("a <?x?> b <?y?> c"), "{}", ViewType::form, "a  b  c"},
      {"zq-metadata-viewer-text-area", "note", Value("<?only?>"), "{}", ViewType::form, "--"},
      {"zq-metadata-viewer-dummy", "note", Value(""), "{}", ViewType::form, "--"},
      {"zq-metadata-viewer-dummy", "note", Value("as <?is?>"), "{}", ViewType::form, "as <?is?>"},
      {"zq-metadata-viewer-field-sync-group", "sync", Value("null"), "{}", ViewType::form, "--"},
      {"zq-metadata-viewer-field-sync-group", "sync", Value("--"), "{}", ViewType::form, "--"},
      {"zq-metadata-viewer-field-sync-group", "sync", Value("group-a"), "{}", ViewType::form, "group-a"},
  });
}

// An order's delivery address as the service may store it: the text area
// shows its lines, never the keys or brackets of a structured value.
TEST(MetadataValueViewersTest, ATextAreaShowsTheLinesOfAStoredAddress) {
  // `stored` is JSON source that the loop decodes before storing, so its \n is a JSON escape
  // inside a raw string, while the \n in `expected` is a C++ one. Each text becomes a line, nested
  // values are unwrapped, and null or empty parts leave no blank line: a street, a city and a null
  // phone give two lines. When nothing is left the placeholder is shown.
  const struct {
    const char* stored;
    const char* expected;
  } cases[] = {
      {R"({"value":"Filiaal 0412\nMarktstraat 1"})", "Filiaal 0412\nMarktstraat 1"},
      {R"("Marktstraat 1\n1234 AB Centrum")", "Marktstraat 1\n1234 AB Centrum"},
      {R"(["Filiaal 0412","Marktstraat 1",""])", "Filiaal 0412\nMarktstraat 1"},
      {R"({"street":"Oudegracht 158","city":"Utrecht","phone":null})", "Oudegracht 158\nUtrecht"},
      {R"({"value":{"lines":["Havenweg 9","Utrecht"]}})", "Havenweg 9\nUtrecht"},
      {R"({"value":null})", "--"},
      {R"({"value":""})", "--"},
      {R"({})", "--"},
      {R"([])", "--"},
      {R"(null)", "--"},
      {R"("")", "--"},
      {R"(12)", "12"},
  };
  // Takes a whole record, not a value, so that the order built by ZQSlideoutRecords at the end can
  // go through the same check as the table's records.
  const auto shown = [](std::shared_ptr<IDatabaseObject> record) {
    const auto display =
        displayOf("zq-metadata-viewer-text-area", viewerParameters(record, viewerDefinition("address"), ViewType::form));
    // A missing display becomes a text no row expects, so the comparison fails readably instead of
    // dereferencing null.
    return display ? display->text : std::string("<none>");
  };
  for (const auto& c : cases) {
    // Several rows expect "--", so the compared texts alone would not tell which stored form
    // failed.
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(shown(recordWith("address", jsonDecode(c.stored))), c.expected);
  }
  // An order read from the service keeps its address as an object.
  const auto order = ZQSlideoutRecords::recordOf(
      "TavrixShopCart", jsonDecode(R"({"id":5,"customerId":7,"active":true,"address":{"value":"Filiaal 0412\nMarktstraat 1"}})"));
  // The expected text equals that of the table's first row: the same address must read the same
  // whether the record comes from recordWith or from recordOf.
  EXPECT_EQ(shown(order), "Filiaal 0412\nMarktstraat 1");
}

// A text must be a number as a whole: the integer viewer neither cuts "12.5" to 12 nor reads
// "0x10" as sixteen, but shows 0. A default given as text is read the same way, "7" giving 7 or
// 7.0. The float viewer keeps a decimal for whole numbers, so 3 is "3.0", and switches to an
// exponent for a very small one such as 1e-7.
TEST(MetadataValueViewersTest, NumbersReadTheirTextOrShowZero) {
  constexpr const char* integer = "zq-metadata-viewer-integer-input";
  constexpr const char* real = "zq-metadata-viewer-float-input";
  constexpr const char* currency = "zq-metadata-viewer-currency-input";
  expectTexts({
      {integer, "n", Value("12"), "{}", ViewType::form, "12"},
      {integer, "n", Value(-3), "{}", ViewType::form, "-3"},
      {integer, "n", Value("12.5"), "{}", ViewType::form, "0"},
      {integer, "n", Value("abc"), "{}", ViewType::form, "0"},
      {integer, "n", Value("0x10"), "{}", ViewType::form, "0"},
      {integer, "n", Value(), "{}", ViewType::form, "0"},
      {integer, "n", Value(), R"({"defaultValue":"7"})", ViewType::form, "7"},
      {real, "x", Value(3), "{}", ViewType::form, "3.0"},
      {real, "x", Value("1e3"), "{}", ViewType::form, "1000.0"},
      {real, "x", Value("0.25"), "{}", ViewType::form, "0.25"},
      {real, "x", Value("abc"), "{}", ViewType::form, "0.0"},
      {real, "x", Value(), R"({"defaultValue":"7"})", ViewType::form, "7.0"},
      {real, "x", Value(1e-7), "{}", ViewType::form, "1e-7"},
      {currency, "price", Value(1234.5), "{}", ViewType::form, "1,234.50"},
      {currency, "price", Value(), "{}", ViewType::form, "0.00"},
      {currency, "price", Value("abc"), "{}", ViewType::form, "0.00"},
  });
  // The current locale's pattern, without a currency symbol.
  auto params = viewerParameters(recordWith("price", Value(1234.5)), viewerDefinition("price"));
  // Checked apart from the table because a TextCase has no place for a language. The Dutch context
  // swaps both separators: 1,234.50 becomes 1.234,50.
  EXPECT_EQ(displayOf(currency, params, displayContext(true))->text, "1.234,50");
}

TEST(MetadataValueViewersTest, DatesAreLocalDatesAndTimesOrNothing) {
  constexpr const char* date = "zq-metadata-viewer-date-input";
  constexpr const char* dateTime = "zq-metadata-viewer-date-time-input";
  expectTexts({
      {date, "d", Value(86400000), "{}", ViewType::form, "1970-01-02"},
      {date, "d", Value("86400000"), "{}", ViewType::form, "1970-01-02"},
      {date, "d", Value(0), "{}", ViewType::form, "--"},
      {date, "d", Value(-5), "{}", ViewType::form, "--"},
      {date, "d", Value("soon"), "{}", ViewType::form, "--"},
      {date, "d", Value(), "{}", ViewType::form, "--"},
      // Beyond the range of dates.
      {date, "d", Value(std::int64_t{8'640'000'000'000'001}), "{}", ViewType::form, "--"},
      // Summer time in Amsterdam.
      {dateTime, "t", Value(std::int64_t{1719835200000}), "{}", ViewType::form, "2024-07-01 - 14:00:00"},
      {dateTime, "t", Value(86400000), "{}", ViewType::table, "1970-01-02 - 01:00:00"},
      {dateTime, "t", Value(0), "{}", ViewType::form, "--"},
      // Only a whole number is a moment.
      {dateTime, "t", Value("86400000"), "{}", ViewType::form, "--"},
      {dateTime, "t", Value(8.64e7), "{}", ViewType::form, "--"},
  });
  // Both viewers get the same parameters, so the difference in tooltip comes from the viewer
  // alone.
  auto params = viewerParameters(recordWith("d", Value(86400000)), viewerDefinition("d"));
  EXPECT_EQ(displayOf(date, params)->tooltip, "YYYY-MM-DD");
  EXPECT_EQ(displayOf(dateTime, params)->tooltip, "YYYY-MM-DD - HH:MM:SS");
}

// The two kinds of check box differ. The general one reads texts, ignoring case and surrounding
// spaces, so " TRUE " ticks. The integer one needs a number above zero: 5 ticks, while -1 and the
// text "5" do not.
TEST(MetadataValueViewersTest, CheckMarksTickByTheirValues) {
  struct Case {
    const char* tag;
    Value value;
    bool ticked;
  } cases[] = {
      {"zq-metadata-viewer-check-box", Value("Ja"), true},
      {"zq-metadata-viewer-check-box", Value(" TRUE "), true},
      {"zq-metadata-viewer-check-box", Value("x"), true},
      {"zq-metadata-viewer-check-box", Value(1), true},
      {"zq-metadata-viewer-check-box", Value("nee"), false},
      {"zq-metadata-viewer-check-box", Value(false), false},
      {"zq-metadata-viewer-check-box", Value("0"), false},
      {"zq-metadata-viewer-check-box", Value(), false},
      {"zq-metadata-viewer-locked-by-approval-check-box", Value(true), true},
      {"zq-metadata-viewer-integer-check-box", Value(1), true},
      {"zq-metadata-viewer-integer-check-box", Value(5), true},
      {"zq-metadata-viewer-integer-check-box", Value(0), false},
      {"zq-metadata-viewer-integer-check-box", Value(-1), false},
      {"zq-metadata-viewer-integer-check-box", Value("5"), false},
  };
  for (const auto& c : cases) {
    auto shown = displayOf(c.tag, viewerParameters(recordWith("ok", c.value), viewerDefinition("ok")));
    // Compared as an optional, so a display that carries no check state at all fails too, instead
    // of passing for an unticked one.
    EXPECT_EQ(shown->checked, std::optional<bool>(c.ticked)) << c.tag << " " << c.value.toString();
  }
}

// Each row after the first changes one of the three flags, showing that any one of them alone is
// enough to dim the display. The tags cover several kinds of viewer, as the rule has to hold for
// each.
TEST(MetadataValueViewersTest, AnInactiveRecordOrDefinitionShowsDisabled) {
  struct Case {
    bool disabled, recordActive, definitionActive, dimmed;
  } cases[] = {
      {false, true, true, false},
      {true, true, true, true},
      {false, false, true, true},
      {false, true, false, true},
  };
  for (const auto& c : cases) {
    auto params = viewerParameters(recordWith("note", Value("x"), c.recordActive),
                                   viewerDefinition("note", "{}", c.definitionActive));
    // This flag belongs to the parameters, not to the record or the definition, which is why it is
    // set separately after they are built.
    params.setDisabled(c.disabled);
    for (const char* tag : {kText, "zq-metadata-viewer-check-box", "zq-metadata-viewer-json-property",
                            "zq-metadata-viewer-read-only-json-property", "zq-metadata-viewer-combo-box"}) {
      EXPECT_EQ(displayOf(tag, params)->dimmed, c.dimmed) << tag << " " << c.disabled << c.recordActive;
    }
  }
}

TEST(MetadataValueViewersTest, AnEMailIsRedUnlessItIsAnAddress) {
  constexpr const char* email = "zq-metadata-viewer-e-mail-input";
  auto good = displayOf(email, viewerParameters(recordWith("mail", Value("anna@bakery.test")), viewerDefinition("mail")));
  // The part after the @ is missing, so having an @ is not enough to count as an address.
  auto bad = displayOf(email, viewerParameters(recordWith("mail", Value("anna@")), viewerDefinition("mail")));
  auto none = displayOf(email, viewerParameters(recordWith("mail", Value()), viewerDefinition("mail")));
  // The theme's text colour.
  EXPECT_EQ(good->color, std::nullopt);
  EXPECT_EQ(bad->color, engine::view::Color::rgb(0xDC3545));
  EXPECT_EQ(none->text, "--");
  // A missing address is no address either, so even the placeholder is red. An empty field does
  // not get the neutral colour of a good one.
  EXPECT_EQ(none->color, engine::view::Color::rgb(0xDC3545));
}

// For these view types shownText must report "<component>" in place of a text. Both link forms,
// `#dna:` and `#user:`, are tried in every type of the loop.
TEST(MetadataValueViewersTest, ALinkInATextIsShownByTheLinksViewerInRows) {
  for (auto type : {ViewType::list, ViewType::orderLine, ViewType::table, ViewType::grid}) {
    EXPECT_EQ(shownText(kText, "shop", Value("#dna:412;"), "{}", type), "<component>") << name(type);
    EXPECT_EQ(shownText(kText, "owner", Value("#user:70;"), "{}", type), "<component>") << name(type);
  }
  // The counterpart to the loop: the same value in the same field, but in a form, keeps its stored
  // text.
  EXPECT_EQ(shownText(kText, "shop", Value("#dna:412;"), "{}", ViewType::form), "#dna:412;");
}

// There is no record, definition or value here, yet each viewer still has to return a display,
// since the result is dereferenced at once. The number viewers fall back to zero in their own
// format, "0", "0.0" and "0.00"; the others in the table use the placeholder.
TEST(MetadataValueViewersTest, AViewerWithoutParametersShowsItsFallback) {
  const MetadataViewerParameters none;
  struct Case {
    const char* tag;
    const char* text;
  } cases[] = {
      {kText, "--"},
      {"zq-metadata-viewer-integer-input", "0"},
      {"zq-metadata-viewer-float-input", "0.0"},
      {"zq-metadata-viewer-currency-input", "0.00"},
      {"zq-metadata-viewer-date-input", "--"},
      {"zq-metadata-viewer-date-time-input", "--"},
      {"zq-metadata-viewer-persist-time", "--"},
      {"zq-metadata-viewer-login-time", "--"},
      {"zq-metadata-viewer-combo-box", "--"},
      {"zq-metadata-viewer-workflow-select", "--"},
  };
  for (const auto& c : cases) EXPECT_EQ(displayOf(c.tag, none)->text, c.text) << c.tag;
  // A check box speaks through `checked`, not `text`, so it is tested outside the table. Its
  // fallback is a definite false, not an absent state.
  EXPECT_EQ(displayOf("zq-metadata-viewer-check-box", none)->checked, std::optional<bool>(false));
}

// ---- Workflow and reviewers ----

TEST(MetadataWorkflowViewersTest, TheValueIsTheFirstPartAndTheTitleTheLast) {
  // The value is split at its commas and the middle parts are dropped: "a,b,c" shows a with the
  // title c. With no comma the first and last part are the same text. An empty part becomes "--"
  // on its own, so ",late" has a placeholder as its text but still keeps its title.
  struct Case {
    Value value;
    const char* shown;
    const char* title;
  } cases[] = {
      {Value("approve,Approve artwork"), "approve", "Approve artwork"},
      {Value("a,b,c"), "a", "c"},
      {Value("single"), "single", "single"},
      {Value(""), "--", "--"},
      {Value(",late"), "--", "late"},
  };
  for (const auto& c : cases) {
    // Forms and tables must agree on both the text and the title, so each row is checked in both.
    for (auto type : {ViewType::form, ViewType::table}) {
      auto shown = displayOf("zq-metadata-viewer-workflow-select",
                             viewerParameters(recordWith("step", c.value), viewerDefinition("step"), type));
      EXPECT_EQ(shown->text, c.shown) << c.value.toString();
      EXPECT_EQ(shown->tooltip, c.title) << c.value.toString();
    }
  }
  // Read-only looks disabled; lists, shop tiles and order lines show nothing.
  auto readOnly = viewerParameters(recordWith("step", Value("a")), viewerDefinition("step", R"({"readOnly":true})"));
  EXPECT_TRUE(displayOf("zq-metadata-viewer-workflow-select", readOnly)->dimmed);
  for (auto type : {ViewType::list, ViewType::shop, ViewType::orderLine}) {
    auto params = viewerParameters(recordWith("step", Value("a")), viewerDefinition("step"), type);
    // A display is still returned for these types, with `hidden` set; callers look at that flag
    // rather than for a null result.
    EXPECT_TRUE(displayOf("zq-metadata-viewer-workflow-select", params)->hidden) << name(type);
  }
}

// Signed in as user 70.
class MetadataReviewersViewerTest : public MetadataFixture {
 protected:
  // Expected when the signed-in user is among the reviewers, and for everybody once enough reviews
  // are in.
  static constexpr engine::view::Color kGreen = engine::view::Color::rgb(0x198754);
  // Expected when there are some reviews, but too few and none by the signed-in user, or when
  // nobody is signed in.
  static constexpr engine::view::Color kAmber = engine::view::Color::rgb(0xFFC107);

  // The session has to be started before `shown` puts `model` in the context as the user.
  void SetUp() override { startSession(); }
  // Builds the record, definition and context afresh for each call and returns the display by
  // value, so a test can read its members after those are gone. With `signedIn` false, `model` is
  // not put in the context.
  MetadataDisplay shown(Value reviewers, const char* settings, bool signedIn = true) {
    auto context = displayContext();
    if (signedIn) context.user = model;
    auto record = recordWith("reviews", Value());
    // The field is set a second time because recordWith is given no type here. The list type is
    // passed even when `reviewers` is a plain text, which is how the case that is not a list
    // reaches the viewer.
    record->setField("reviews", reviewers, std::string("List<dynamic>"));
    return *displayOf("zq-metadata-viewer-parallel-reviewers",
                      viewerParameters(record, viewerDefinition("reviews", settings)), context);
  }
};

// Both lists have four entries, but only two count: the text "15" is read as an id, while "x" and
// 0 are passed over, hence "2/3". The lists differ only in their first id, so the change from
// green to amber depends on whether the user is in the list.
TEST_F(MetadataReviewersViewerTest, ReviewsCountTheIdsAndAreColouredForTheUser) {
  const Value mine = Value::list({Value(kUser), Value("15"), Value("x"), Value(0)});
  const Value others = Value::list({Value(12), Value("15"), Value("x"), Value(0)});
  EXPECT_EQ(shown(mine, R"({"requiredReviewers":3})").text, "2/3");
  EXPECT_EQ(shown(mine, R"({"requiredReviewers":3})").color, kGreen);
  EXPECT_EQ(shown(others, R"({"requiredReviewers":3})").text, "2/3");
  EXPECT_EQ(shown(others, R"({"requiredReviewers":3})").color, kAmber);
  EXPECT_EQ(shown(others, R"({"requiredReviewers":3})", false).color, kAmber);
  // Nobody yet: the theme's text colour; the default is one review.
  const auto none = shown(Value::list({}), "{}");
  EXPECT_EQ(none.text, "0/1");
  EXPECT_EQ(none.color, std::nullopt);
  // Complete: the green check for everybody.
  const auto done = shown(Value::list({Value(12)}), R"({"requiredReviewers":1})");
  EXPECT_EQ(done.checked, std::optional<bool>(true));
  // Reviewer 12 is not the signed-in user, which gave amber at 2/3. With 1 of 1 the review is
  // complete, and that takes precedence over who reviewed.
  EXPECT_EQ(done.color, kGreen);
  // When no reviews are required, an empty list is already complete, so this shows the check and
  // not "0/0".
  EXPECT_EQ(shown(Value::list({}), R"({"requiredReviewers":0})").checked, std::optional<bool>(true));
  // A decimal is cut, a text read, anything else is one.
  EXPECT_EQ(shown(Value::list({}), R"({"requiredReviewers":2.7})").text, "0/2");
  EXPECT_EQ(shown(Value::list({}), R"({"requiredReviewers":"4"})").text, "0/4");
  EXPECT_EQ(shown(Value::list({}), R"({"requiredReviewers":true})").text, "0/1");
  // Not a list: no reviewers.
  EXPECT_EQ(shown(Value("12"), "{}").text, "0/1");
}

TEST_F(MetadataReviewersViewerTest, ListsCannotShowReviews) {
  // The question is put to the viewer itself, not to a display, so it needs no parameters: the
  // answer here follows from the view type alone.
  auto viewer = viewerOf("zq-metadata-viewer-parallel-reviewers", MetadataViewerParameters());
  for (auto type : {ViewType::form, ViewType::list, ViewType::shop, ViewType::orderLine, ViewType::table,
                    ViewType::tile, ViewType::grid}) {
    // The list is the single type expected to be refused; the comparison gives true for the other
    // six.
    EXPECT_EQ(asMetadataViewer(viewer)->hasComponentForViewType(type), type != ViewType::list) << name(type);
  }
}

// ---- System fields ----

TEST(MetadataSystemViewersTest, ThePlaceholderSaysWhyTheFieldIsNotShown) {
  // Both tags must give the same placeholder. The loop body reuses one `params`, first hidden and
  // then not, so its steps depend on their order.
  for (const char* tag : {"zq-metadata-viewer-system-dummy", "zq-metadata-viewer-file-drop"}) {
    auto params = viewerParameters(recordWith("x", Value()), viewerDefinition("shopCode"));
    params.setHidden(true);
    auto hidden = displayOf(tag, params);
    EXPECT_EQ(hidden->tooltip, "Metadata-definition 'shopCode' is not visible on this record") << tag;
    EXPECT_EQ(hidden->crossedBox, engine::view::Color::rgb(0xEAEAEA));
    EXPECT_FALSE(hidden->background) << "a crossed box, not a grey cell";
    EXPECT_EQ(displayOf(tag, params, displayContext(true))->tooltip,
              "Metadata-definitie 'shopCode' is niet zichtbaar aan dit record");
    // A "hidden" that holds a text is not a boolean: not hidden.
    params.set("hidden", Value("true"));
    // The display is computed again because `hidden` above holds the result for the earlier
    // parameters. The two states differ in their sentence and in their grey, EAEAEA for hidden and
    // DCDCDC for not connected, so both are checked.
    auto unconnected = displayOf(tag, params);
    EXPECT_EQ(unconnected->tooltip, "Metadata-definition 'shopCode' is not connected on this record");
    EXPECT_EQ(unconnected->crossedBox, engine::view::Color::rgb(0xDCDCDC));
    EXPECT_EQ(displayOf(tag, params, displayContext(true))->tooltip,
              "Metadata-definitie 'shopCode' is niet gekoppeld aan dit record");
  }
  // Without parameters the name is empty.
  EXPECT_EQ(displayOf("zq-metadata-viewer-system-dummy", MetadataViewerParameters())->tooltip,
            "Metadata-definition '' is not connected on this record");
}

// Two flags choose among three forms. Without `timeOnly` the value is a local date and time; with
// it alone, a local clock time, so 86400000 is 01:00:00; with both, a length of time free of any
// zone, so 3723000 is 1:02:03 and -1500 keeps its sign. Zero is a real duration, 0:00:00.000000,
// but as a moment it means no value.
TEST(MetadataSystemViewersTest, PersistTimeShowsAMomentATimeOrADuration) {
  struct Case {
    Value value;
    bool timeOnly, isDuration;
    const char* text;
    const char* tooltip;
  } cases[] = {
      {Value(0), false, false, "--", "YYYY-MM-DD - HH:MM:SS"},
      {Value(86400000), false, false, "1970-01-02 - 01:00:00", "YYYY-MM-DD - HH:MM:SS"},
      {Value(DateTime::utc(2024, 7, 1, 12)), false, false, "2024-07-01 - 14:00:00", "YYYY-MM-DD - HH:MM:SS"},
      {Value(90000), true, true, "0:01:30.000000", "HH:MM:SS"},
      {Value(0), true, true, "0:00:00.000000", "HH:MM:SS"},
      {Value(3723000), true, true, "1:02:03.000000", "HH:MM:SS"},
      {Value(-1500), true, true, "-0:00:01.500000", "HH:MM:SS"},
      {Value(86400000), true, false, "01:00:00", "HH:MM:SS"},
      {Value(0), true, false, "--", "HH:MM:SS"},
      {Value("soon"), false, false, "--", "YYYY-MM-DD - HH:MM:SS"},
      {Value(), false, false, "--", "YYYY-MM-DD - HH:MM:SS"},
  };
  for (const auto& c : cases) {
    // No default: only the record's own value.
    auto definition = viewerDefinition("_persistTime", R"({"defaultValue":86400000})");
    // The flags are fields of the definition itself, not part of its settings JSON. The definition
    // is made anew for every row, so no flag carries over to the next.
    definition->setField("timeOnly", Value(c.timeOnly));
    definition->setField("isDuration", Value(c.isDuration));
    auto shown = displayOf("zq-metadata-viewer-persist-time", viewerParameters(recordWith("_persistTime", c.value), definition));
    // If the default were used, the row with a null value would show 1970-01-02 - 01:00:00; its
    // "--" proves that it is not.
    EXPECT_EQ(shown->text, c.text) << c.value.toString() << " " << c.timeOnly << c.isDuration;
    EXPECT_EQ(shown->tooltip, c.tooltip);
  }
}

// The definition names the field "other", yet the time is found, so the viewer looks up
// `_loginTime` itself. The record is made inactive on purpose: that dims the viewers in the
// earlier test on inactive records, but must not dim these two.
TEST(MetadataSystemViewersTest, LoginTimeReadsItsOwnFieldAndIgnoresTheRecordsState) {
  auto record = recordWith("_loginTime", Value(86400000), false);
  auto params = viewerParameters(record, viewerDefinition("other"));
  params.setDisabled(false);
  auto shown = displayOf("zq-metadata-viewer-login-time", params);
  EXPECT_EQ(shown->text, "1970-01-02 - 01:00:00");
  // The time viewers are disabled by the parameter alone.
  EXPECT_FALSE(shown->dimmed);
  // Only the dimming is checked here, as the record was given no `_persistTime`.
  EXPECT_FALSE(displayOf("zq-metadata-viewer-persist-time", params)->dimmed);
}

// ---- JSON properties ----

TEST(MetadataJsonPropertyViewersTest, PathsPickValuesOutsideTheForm) {
  // A query lists paths separated by commas or semicolons, with slashes stepping into objects; a
  // leading slash and spaces around a path do no harm. Outside the form the picked values are
  // joined with ", ".
  constexpr const char* json = "zq-metadata-viewer-json-property";
  constexpr const char* readOnly = "zq-metadata-viewer-read-only-json-property";
  // The empty street and the null `n` are there to be picked: like a missing path they add
  // nothing, not even a separator, so four paths can give just "Utrecht".
  const Value address(R"({"name":"Bakery","address":{"city":"Utrecht","street":""},"n":null})");
  // The default names a and b but not c. This separates the two sources of paths: the form keeps
  // {"a":1,"b":2}, while a query for c wins over the names in a list and gives 3.
  const Value abc(R"({"a":1,"b":2,"c":3})");
  // The two viewers fail differently. With nothing to pick or unreadable JSON, the plain one shows
  // an empty text in a list and the read-only one "--". In a form without a query or names, the
  // plain one shows the whole JSON and the read-only one an empty object.
  expectTexts({
      {json, "p", address, R"({"query":"address/city;name"})", ViewType::list, "Utrecht, Bakery"},
      {json, "p", address, R"({"query":"/address/city, address/street,n,missing"})", ViewType::table, "Utrecht"},
      {json, "p", address, R"({"query":"address"})", ViewType::table, R"({"city":"Utrecht","street":""})"},
      {json, "p", address, "{}", ViewType::list, ""},
      {json, "p", Value("not json"), R"({"query":"a"})", ViewType::list, ""},
      {json, "p", address, "{}", ViewType::form, R"({"name":"Bakery","address":{"city":"Utrecht","street":""},"n":null})"},
      // The names serve as paths without a query; the form keeps only them.
      {readOnly, "p", abc, R"({"defaultValue":"a,b"})", ViewType::list, "1, 2"},
      {readOnly, "p", abc, R"({"defaultValue":"a,b"})", ViewType::form, R"({"a":1,"b":2})"},
      {readOnly, "p", abc, R"({"defaultValue":"a,b","query":"c"})", ViewType::list, "3"},
      {readOnly, "p", Value(), R"({"defaultValue":"a"})", ViewType::list, "--"},
      {readOnly, "p", abc, "{}", ViewType::form, "{}"},
      {readOnly, "p", Value("plain"), R"({"defaultValue":"a"})", ViewType::list, "--"},
  });
  // A map stored as such is its JSON text.
  auto blob = JsonBlob::fromString(R"({"a":"x","b":"y"})");
  // The values follow the order of the paths, not that of the map: "b;a" gives "y, x" although a
  // is stored first.
  EXPECT_EQ(shownText(readOnly, "p", Value(blob), R"({"defaultValue":"b;a"})", ViewType::table), "y, x");
}

}  // namespace
}  // namespace tavrix::testing
