// The content viewers against a signed-in session of the fake service over
// loopback, mounted on the recording back end: the choice of viewer by
// extension, the file shown for a record, the text download (its failures,
// its decoding, the key sent only to the service's own origin), the bodies
// of the kinds, the links a document may open, the caption, the footer, and
// content that comes after the viewer closed.

#include <gmock/gmock.h>

#include <cairo.h>
#include <glib.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "appkit/viewers/zq_content_links.h"
#include "appkit/viewers/zq_content_transforms.h"
#include "appkit/viewers/zq_file_content_source.h"
#include "appkit/viewers/zq_file_content_viewer_app.h"
#include "appkit/viewers/zq_file_content_viewer_kinds.h"
#include "appkit/viewers/zq_file_content_viewer_slideout.h"
#include "appkit/viewers/zq_single_file_apps.h"
#include "appkit/viewers/zq_text_models.h"
#include "core/events/app_events.h"
#include "core/platform/platform_channels.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/navigator_key.h"
#include "engine/async/virtual_scheduler.h"
#include "engine/channels/channel_registry.h"
#include "engine/log/logger.h"
#include "engine/rpc/http_session.h"
#include "engine/rpc/rpc_client.h"
#include "engine/view/input_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/list_view.h"
#include "engine/view/picture_view.h"
#include "engine/view/rich_document.h"
#include "engine/view/rich_text.h"
#include "imposition/views/zq_imposition_editor.h"
#include "protocol/client/service_protocol.h"
#include "tests/appkit/viewers/drawn_text_rows.h"
#include "tests/metadata/metadata_fixture.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "tests/support/fake_service/fake_file_facts.h"
#include "tests/support/fake_service/fake_spreadsheets.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_viewer_examples.h"
#include "ui/datagrid/data_grid.h"
#include "ui/kit/material/zq_tooltip.h"
#include "ui/datagrid/data_grid_rows.h"
#include "ui/components/registry/zq_not_built_component.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix::testing {
namespace {

namespace ev = engine::view;
using ::testing::ElementsAre;
using Type = ZQFileContentViewerType;

// ---- Plain rules ----------------------------------------------------------

TEST(ContentViewerKindsTest, ANameChoosesItsViewerByTheExtensionAfterItsLastDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"REPORT.PDF", "pdf"},       {"notes.txt", "txt"},   {"Main.java", "code"},  {"a.b.JSON", "json"},
      {"feed.xml", "xml"},         {"README.md", "markdown"}, {"page.htm", "html"}, {"photo.JPEG", "image"},
      {"logo.svg", "image"},       {"clip.MOV", "video"},  {"Sans.otf", "font"},   {"prices.xlsm", "spreadsheet"},
      {"a.tar.gz", ""},            {"a.", ""},             {"pdf", ""},            {"", ""},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(ZQFileContentViewerApp::viewerTypeOf(name), type) << name;
}

TEST(ContentViewerKindsTest, EachOfTheElevenTagsMakesTheOneViewerComponent) {
  ZQWidgetFactory registry;
  ASSERT_EQ(ZQFileContentViewerKinds::all().size(), 11u);
  for (const auto& kind : ZQFileContentViewerKinds::all()) {
    EXPECT_EQ(kind.tag, "zq-file-content-viewer-" + std::string(kind.name) + "-slideout");
    auto made = registry.create(std::string(kind.tag), nullptr, ValueMap::make());
    auto* viewer = dynamic_cast<const ZQFileContentViewerSlideout*>(made.get());
    ASSERT_TRUE(viewer) << kind.tag;
    EXPECT_EQ(viewer->kind.type, kind.type);
  }
  EXPECT_TRUE(dynamic_cast<const ZQFileContentViewerApp*>(registry.create("zq-file-content-viewer-app").get()));
  EXPECT_TRUE(
      dynamic_cast<const ZQFileRecordEditorImpositionApp*>(registry.create("zq-file-record-editor-imposition-app").get()));
  EXPECT_FALSE(ZQFileContentViewerKinds::of(Type::video).expandContract);
}

TEST(ContentLinksTest, OnlyParsedWebAndMailAddressesAreOpened) {
  const std::pair<const char*, ZQLinkKind> cases[] = {
      {"https://example.test/a?b=c", ZQLinkKind::web},
      {"http://example.test", ZQLinkKind::web},
      {"HTTPS://EXAMPLE.TEST/", ZQLinkKind::web},
      {"mailto:helpdesk@tavrix.test", ZQLinkKind::mail},
      {"httpfoo:example", ZQLinkKind::refused},
      {"http:no-host", ZQLinkKind::refused},
      {"https:///path", ZQLinkKind::refused},
      {"javascript:alert(1)", ZQLinkKind::refused},
      {"file:///etc/passwd", ZQLinkKind::refused},
      {"/etc/passwd", ZQLinkKind::refused},
      {"prices.csv", ZQLinkKind::refused},
      {"#what-to-order", ZQLinkKind::refused},
      {"mailto:", ZQLinkKind::refused},
      {"", ZQLinkKind::refused},
  };
  for (const auto& [target, kind] : cases) EXPECT_EQ(ZQContentLinks::classify(target), kind) << target;
}

TEST(ContentTransformsTest, JsonArraysAreShownUnderObjectsAndBadJsonIsEmpty) {
  EXPECT_EQ(ZQContentTransforms::jsonContent(R"([1, {"a": 2}])")->toString(), R"({"objects":[1,{"a":2}]})");
  EXPECT_EQ(ZQContentTransforms::jsonContent(R"({"a": [true, null]})")->toString(), R"({"a":[true,null]})");
  EXPECT_TRUE(ZQContentTransforms::jsonContent("{\"a\": ")->toMap()->empty());
  EXPECT_TRUE(ZQContentTransforms::jsonContent("")->toMap()->empty());
}

TEST(ContentTransformsTest, HtmlBecomesMarkdownAndNothingOfItRuns) {
  const std::string markdown = ZQContentTransforms::htmlToMarkdown(R"(<html><head><title>T</title>
      <script>alert("x")</script><style>p{}</style></head><body>
      <h1>Spring   campaign</h1><p>Order <b>posters</b> and <em>flyers</em> <a href="https://example.test/x">here</a>.</p>
      <ul><li>one</li><li>two <i>items</i></li></ul><ol start="3"><li>three</li></ol>
      <blockquote>quoted</blockquote><pre>a  b</pre><hr><table><tr><th>A</th><th>B</th></tr><tr><td>1</td><td>2</td></tr></table>
      <p>5 * 3 [x]</p></body></html>)");
  EXPECT_EQ(markdown,
            "# Spring campaign\n\n"
            "Order **posters** and *flyers* [here](<https://example.test/x>).\n\n"
            "- one\n- two *items*\n\n"
            "3. three\n\n"
            "> quoted\n\n"
            "```\na  b\n```\n\n"
            "---\n\n"
            "| A | B |\n| --- | --- |\n| 1 | 2 |\n\n"
            "5 \\* 3 \\[x\\]");
  EXPECT_EQ(ZQContentTransforms::htmlToMarkdown("<h2>A fragment</h2><p>and its text</p>"), "## A fragment\n\nand its text");
  EXPECT_EQ(ZQContentTransforms::htmlToMarkdown(""), "");
  EXPECT_EQ(ZQContentTransforms::htmlToMarkdown("<script>x()</script>"), "");
}

TEST(ContentTransformsTest, MarkdownBecomesTheBlocksOfARichDocument) {
  using Kind = ev::RichBlock::Kind;
  const auto blocks = ZQContentTransforms::markdownBlocks(
      "# Title\n\nSee [the *site*](https://example.test) now.\n\n- [x] done\n- two\n  1. inner\n\n"
      "| a | b |\n|---|---|\n| 1 | 2 |\n\n> q\n\n```\ncode\n```\n\n---\n\n<b>raw</b>\n");
  ASSERT_EQ(blocks.size(), 9u);
  EXPECT_EQ(blocks[0].kind, Kind::heading);
  EXPECT_EQ(blocks[0].level, 1);
  ASSERT_EQ(blocks[1].spans.size(), 4u);
  EXPECT_EQ(blocks[1].spans[1].text, "the ");
  EXPECT_EQ(blocks[1].spans[1].link, "https://example.test");
  EXPECT_TRUE(blocks[1].spans[2].style.italic);
  EXPECT_EQ(blocks[1].spans[2].link, "https://example.test");
  EXPECT_EQ(blocks[1].spans[3].link, "");
  EXPECT_EQ(blocks[2].marker, "\u2611");
  EXPECT_EQ(blocks[3].marker, "\u2022");
  ASSERT_EQ(blocks[3].children.size(), 1u);
  EXPECT_EQ(blocks[3].children[0].marker, "1.");
  EXPECT_EQ(blocks[4].kind, Kind::table);
  EXPECT_EQ(blocks[4].rows.size(), 2u);
  EXPECT_EQ(blocks[5].kind, Kind::quote);
  EXPECT_EQ(blocks[6].kind, Kind::code);
  EXPECT_EQ(blocks[6].spans[0].text, "code");
  EXPECT_EQ(blocks[7].kind, Kind::rule);
  EXPECT_EQ(blocks[8].spans[0].text, "<b>raw</b>") << "raw HTML shows as text";
}

// Documents nested far deeper than anyone writes are read without
// exhausting the stack: quotes nest 32 deep and their deeper text stays as
// plain paragraphs; emphases keep their look around the text.
TEST(ContentTransformsTest, DeeplyNestedMarkdownIsReadAndItsDeeperTextKept) {
  std::string quotes;
  for (int i = 0; i < 100000; ++i) quotes += "> ";
  const auto quoted = ZQContentTransforms::markdownBlocks(quotes + "deepest words\n");
  int depth = 0;
  const ev::RichBlock* at = quoted.empty() ? nullptr : &quoted.front();
  while (at && at->kind == ev::RichBlock::Kind::quote && !at->children.empty()) {
    ++depth;
    at = &at->children.front();
  }
  EXPECT_EQ(depth, 32);
  ASSERT_TRUE(at);
  ASSERT_EQ(at->spans.size(), 1u);
  EXPECT_EQ(at->spans[0].text, "deepest words");

  // An odd count: strong emphases around one emphasis.
  const std::string marks(99999, '*');
  const auto emphasised = ZQContentTransforms::markdownBlocks(marks + "bold and slanted" + marks + "\n");
  ASSERT_EQ(emphasised.size(), 1u);
  std::string text;
  for (const auto& span : emphasised[0].spans) text += span.text;
  EXPECT_NE(text.find("bold and slanted"), std::string::npos);
  const auto& inner = *std::find_if(emphasised[0].spans.begin(), emphasised[0].spans.end(),
                                    [](const ev::TextSpan& s) { return s.text == "bold and slanted"; });
  EXPECT_TRUE(inner.style.italic);
  EXPECT_EQ(inner.style.weight, 700);
}

// Deeper than the HTML reader nests, the text stays: what lies deeper and
// what follows the nest are shown as text.
TEST(ContentTransformsTest, DeeplyNestedHtmlKeepsItsDeeperTextAndWhatFollows) {
  const struct {
    const char* open;
    const char* close;
    int depth;
  } cases[] = {{"<div>", "</div>", 1000}, {"<blockquote>", "</blockquote>", 300}, {"<span><b>", "</b></span>", 400},
               {"<div>", "", 3000}, {"<ul><li>", "</li></ul>", 500}};
  for (const auto& c : cases) {
    std::string html = "<p>before the nest</p>";
    for (int i = 0; i < c.depth; ++i) html += c.open;
    html += "deepest words";
    for (int i = 0; i < c.depth; ++i) html += c.close;
    html += "<p>after the nest</p>";
    const std::string markdown = ZQContentTransforms::htmlToMarkdown(html);
    for (const char* words : {"before the nest", "deepest words", "after the nest"}) {
      EXPECT_NE(markdown.find(words), std::string::npos) << c.open << " x" << c.depth << ": " << words;
    }
    // The tags left out show nowhere.
    EXPECT_EQ(markdown.find('<'), std::string::npos) << c.open << " x" << c.depth;
  }
}

TEST(TextModelsTest, LinesWrapAtTheirColumnsWithoutCuttingACharacter) {
  auto text = std::make_shared<const std::string>("one\r\n\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n\nlast");
  ZQTextLines lines(text, 2);
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < lines.rowCount(); ++i) rows.emplace_back(lines.row(i));
  EXPECT_THAT(rows, ElementsAre("on", "e", "\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9", "", "la", "st"));
  EXPECT_EQ(ZQTextLines(std::make_shared<const std::string>(""), 10).rowCount(), 1u);

  // Words stay whole where a blank lets the row end.
  ZQTextLines words(std::make_shared<const std::string>("the print shop delivers on Tuesday"), 12);
  rows.clear();
  for (std::size_t i = 0; i < words.rowCount(); ++i) rows.emplace_back(words.row(i));
  EXPECT_THAT(rows, ElementsAre("the print ", "shop ", "delivers on ", "Tuesday"));
}

// However the text comes to be cut (all rows counted first, row by row as
// they are asked for, or a byte at a time), each gives the same rows: the
// wrap points of long lines with and without blanks, line ends with CR,
// characters of several bytes at a cut, texts with and without a last line end.
TEST(TextModelsTest, RowsCutAsTheyAreAskedForAreTheRowsOfTheWholeText) {
  const struct {
    const char* text;
    std::size_t columns;
    std::vector<std::string> rows;
  } cases[] = {
      {"ab cd  efgh ijklmnop q", 5, {"ab ", "cd  ", "efgh ", "ijklm", "nop q"}},
      {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
      {"aaaa bbbbbbbbbbbb c", 4, {"aaaa", " ", "bbbb", "bbbb", "bbbb", " c"}},
      {"tab\tbed\tsheets", 5, {"tab\t", "bed\t", "sheet", "s"}},
      {"abcdefg\r\nxy\r\n\r\n", 5, {"abcde", "fg", "xy", "", ""}},
      {"abcd\xC3\xA9" "fgh", 5, {"abcd\xC3\xA9", "fgh"}},
      {"ab\xE2\x82\xAC\xE2\x82\xAC" "de\xE2\x82\xAC", 3, {"ab\xE2\x82\xAC", "\xE2\x82\xAC" "de", "\xE2\x82\xAC"}},
      {"x\xC3\xA9 \xC3\xA9\xC3\xA9 y\r", 3, {"x\xC3\xA9 ", "\xC3\xA9\xC3\xA9 ", "y"}},
      {"one\ntwo", 5, {"one", "two"}},
      {"one\ntwo\n", 0, {"one", "two", ""}},
      {"", 5, {""}},
  };
  for (const auto& c : cases) {
    auto text = std::make_shared<const std::string>(c.text);
    const ZQTextLines counted(text, c.columns), asked(text, c.columns), stepped(text, c.columns);
    std::vector<std::string> byCount, byRow, bySteps;
    for (std::size_t i = 0; i < counted.rowCount(); ++i) byCount.emplace_back(counted.row(i));
    for (std::size_t i = 0; asked.rowsUpTo(i + 1) > i; ++i) {
      EXPECT_EQ(asked.rowsCut(), i + 1) << c.text << ": only the rows asked for are cut";
      byRow.emplace_back(asked.row(i));
    }
    while (stepped.cutFurther(1)) {
    }
    EXPECT_TRUE(stepped.allCut()) << c.text;
    for (std::size_t i = 0; i < stepped.rowsCut(); ++i) bySteps.emplace_back(stepped.row(i));
    EXPECT_EQ(byCount, c.rows) << c.text;
    EXPECT_EQ(byRow, c.rows) << c.text;
    EXPECT_EQ(bySteps, c.rows) << c.text;
    EXPECT_EQ(asked.rowStart(c.rows.size()), text->size()) << c.text;
  }
}

// Rows made from the bytes as they came decode them as they cut them: the
// rows and the text are those of the bytes decoded first, wherever the
// ill-formed bytes lie, and the rows already handed out stay readable.
TEST(TextModelsTest, RowsOfBytesNotYetDecodedAreTheRowsOfTheDecodedText) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"well-formed", "first\r\ncaf\xC3\xA9 \xE2\x82\xAC and more words\nlast"},
      {"a bad byte in the first line", "bad \xFF byte in a long line\nnext"},
      {"a bad byte lines later", "one\ntwo\nthree\nfour \xC0\xAF five six seven\neight"},
      {"a sequence cut by the line end", "ab\xE2\x82\ncd\r\n"},
      {"a sequence cut by the text's end", "one\ntwo\xF0\x9F\x98"},
      {"a surrogate's bytes", "x\xED\xA0\x80y\n"},
      {"nothing", ""},
  };
  for (const auto& c : cases) {
    auto bytes = std::make_shared<const std::string>(c.bytes);
    const std::string decoded = engine::rpc::HttpSession::decodeUtf8Lossy(c.bytes);
    const ZQTextLines expected(std::make_shared<const std::string>(decoded), 6);
    const ZQTextLines counted = ZQTextLines::fromBytes(bytes, 6), asked = ZQTextLines::fromBytes(bytes, 6);
    ASSERT_EQ(counted.rowCount(), expected.rowCount()) << c.name;
    const std::string_view first = asked.row(0);
    for (std::size_t i = 0; i < expected.rowCount(); ++i) {
      EXPECT_EQ(asked.row(i), expected.row(i)) << c.name << " row " << i;
      EXPECT_EQ(asked.rowStart(i), expected.rowStart(i)) << c.name << " row " << i;
      EXPECT_EQ(counted.row(i), expected.row(i)) << c.name << " row " << i;
    }
    EXPECT_EQ(first, expected.row(0)) << c.name << ": the first row, read before the rest was decoded";
    EXPECT_EQ(asked.text(), decoded) << c.name;
    EXPECT_EQ(ZQTextLines::fromBytes(bytes, 6).text(), decoded) << c.name << ": the text before any row";
  }
}

// A long text is cut as far as its pane shows it; once painted, the rest
// is cut on later turns. The End key, the scroll bar and Ctrl+A find the
// whole text before that has happened.
TEST(TextModelsTest, ALongTextIsCutAsFarAsItIsShownAndTheRestOnLaterTurns) {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + (i % 9 == 0 ? " with some more words to wrap\n" : "\n");
  text += "the last line";
  auto shared = std::make_shared<const std::string>(text);
  const std::size_t rows = ZQTextLines(shared, 20).rowCount();
  constexpr double h = ZQTextLinesList::kRowHeight;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, static_cast<int>(10 * h));
  cairo_t* cr = cairo_create(surface);

  auto lines = std::make_shared<const ZQTextLines>(shared, 20);
  ZQTextLinesPane pane(lines);
  pane.setViewport({400, 10 * h});
  pane.paint(cr, {});
  EXPECT_EQ(lines->rowsCut(), 10u) << "the rows in view";
  scheduler.runUntilIdle();
  EXPECT_TRUE(lines->allCut());
  EXPECT_EQ(pane.bar().maxScrollExtent(), static_cast<double>(rows - 10) * h);

  struct Step {
    const char* name;
    std::function<void(ZQTextLinesPane&)> act;
    double offset;
  } steps[] = {
      {"End", [](ZQTextLinesPane& p) { p.key({.name = "End"}); }, static_cast<double>(rows - 10) * h},
      {"a drag on the bar to its bottom",
       [](ZQTextLinesPane& p) {
         ASSERT_TRUE(p.barAt(395));
         p.bar().pointerDown(1);
         p.bar().pointerMove(10 * h);
         p.bar().pointerUp(10 * h);
       },
       static_cast<double>(rows - 10) * h},
      {"a scroll far down", [](ZQTextLinesPane& p) { p.scrollBy(1e9); }, static_cast<double>(rows - 10) * h},
      {"Ctrl+A", [](ZQTextLinesPane& p) { p.key({.name = "a", .ctrl = true}); }, 0},
  };
  for (const auto& step : steps) {
    auto fresh = std::make_shared<const ZQTextLines>(shared, 20);
    ZQTextLinesPane shown(fresh);
    shown.setViewport({400, 10 * h});
    shown.paint(cr, {});
    step.act(shown);
    EXPECT_EQ(shown.offset(), step.offset) << step.name;
    EXPECT_EQ(shown.rowsInView().second, step.offset > 0 ? rows : 10u) << step.name;
    if (step.offset > 0) {
      EXPECT_EQ(fresh->row(rows - 1), "the last line") << step.name;
      EXPECT_EQ(shown.placeAt(0, 1e6), text.size()) << step.name;
    } else {
      EXPECT_EQ(shown.selectedText(), text) << step.name;
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST(TextModelsTest, AJsonTreeOpensAndClosesItsContainers) {
  ZQJsonTree tree(Value(JsonObjectV2::fromJsonString(R"({"a": {"b": {"c": 1}}, "list": [true, "x"]})")->toMap()));
  auto keys = [&] {
    std::vector<std::string> out;
    for (const auto& r : tree.rows()) out.push_back(std::string(r.depth, '.') + r.key + "=" + r.value);
    return out;
  };
  EXPECT_THAT(keys(), ElementsAre("={2}", ".a={1}", "..b={1}", ".list=[2]", "..0=true", "..1=\"x\""));
  tree.toggle(1);
  EXPECT_THAT(keys(), ElementsAre("={2}", ".a={1}", ".list=[2]", "..0=true", "..1=\"x\""));
  tree.toggle(1);
  tree.toggle(2);
  EXPECT_THAT(keys(), ElementsAre("={2}", ".a={1}", "..b={1}", "...c=1", ".list=[2]", "..0=true", "..1=\"x\""));
}

// ---- Against the service --------------------------------------------------

class ViewersTest : public MetadataFixture {
 public:
  void SetUp() override {
    backend.setLayoutSize({800, 600});
    startSession();
    records.seed("TavrixFolder", json(*folder(300)));
    subscriptions.push_back(bus.on<SimpleErrorEvent>().listen(
        [this](const std::shared_ptr<const SimpleErrorEvent>& e) { errors.push_back(e->message); }));
    subscriptions.push_back(bus.on<ZQApplicationStopEvent>().listen(
        [this](const std::shared_ptr<const ZQApplicationStopEvent>& e) { stops.push_back(e->id); }));
  }
  void TearDown() override {
    show(ev::Empty());
    settleCalls();
    MetadataFixture::TearDown();
  }
  // The lock service of a test that takes locks: it answers until the
  // fixture ends, after the unlocks of the views torn down.
  fake::FakeEntityLocks& lockService() {
    if (!locks_) locks_.emplace(service);
    return *locks_;
  }

  static std::shared_ptr<TavrixFolder> folder(std::int64_t id) {
    auto f = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
    f->id = id;
    f->customerId = kCustomer;
    f->name = "Files";
    f->version = 1;
    return f;
  }
  // A stored file of the folder with its bytes.
  std::shared_ptr<TavrixFile> storeFile(std::int64_t id, const std::string& name, const std::string& bytes,
                                        std::vector<std::int64_t> definitionIds = {}) {
    auto f = file(id, std::move(definitionIds), 300);
    f->name = name;
    records.seed("TavrixFile", json(*f));
    storage.files[storage.filePath(kCustomer, id)] = bytes;
    cache(id);
    return f;
  }
  // The files store holds the record as the service has it now, as it does
  // for the application that opens a viewer.
  void cache(std::int64_t id) { settle(files->fetchById(Value(id), {.ifNotPresent = false})); }
  std::optional<fake::FakeEntityLocks> locks_;

  ev::ViewPtr around(ev::ViewPtr view) {
    using test_support::provide;
    view = MetadataFixture::around(std::move(view));
    view = provide(scaffold, view);
    // The root navigator's place, through which failures are reported.
    view = ev::Stack({.children = {view, ev::SizedBox({.key = navigatorKey(), .width = 1.0, .height = 1.0})}});
    view = provide(std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus), view);
    return provide(std::shared_ptr<Client>(std::shared_ptr<void>(), &client), view);
  }
  // The viewer of a type opened on the record id, as a launcher opens it.
  void open(Type type, const std::string& payload, bool fullWidth = false) {
    auto info = ZQApplicationInfo::make({.parentId = "parent",
                                         .componentId = "viewer-1",
                                         .componentTag = std::string(ZQFileContentViewerKinds::of(type).tag),
                                         .payload = payload,
                                         .fullWidth = fullWidth});
    viewer = std::static_pointer_cast<const ZQFileContentViewerSlideout>(
        ZQFileContentViewerSlideout::fromMap(type, ev::key("viewer-" + std::to_string(++opened_)), info->toMap()));
    owner.setRootView(around(viewer), backend.host());
    owner.drawFrame();
  }
  void openApp(const std::string& payload) {
    auto info = ZQApplicationInfo::make({.componentId = "app-1", .componentTag = "zq-file-content-viewer-app",
                                         .payload = payload});
    registry->add("zq-file-content-viewer-pdf-slideout", [](const ev::KeyPtr& key, const ValueMapPtr& parameters) {
      return ZQFileContentViewerSlideout::fromMap(Type::pdf, key, parameters);
    });
    owner.setRootView(around(ZQFileContentViewerApp::fromMap(nullptr, info->toMap())), backend.host());
    owner.drawFrame();
  }
  // Runs the loop and the frames until the condition holds.
  void until(const std::function<bool()>& done) {
    // The XML viewer's worker answers through the scheduler, which wakes no
    // loop: a tick keeps the loop turning while it waits.
    const guint tick = g_timeout_add(5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    pump([&] {
      advance(1);
      frame();
      showRows();
      return done();
    });
    g_source_remove(tick);
  }
  // The lists lay out their first rows, as a window of 600 pixels shows them.
  void showRows() {
    for (const auto* node : backend.host().findAll<ev::VirtualListView>()) {
      auto* list = static_cast<ev::VirtualListElement*>(node->element());
      const std::size_t wanted = list ? std::min<std::size_t>(list->rowCount(), 40) : 0;
      if (list && list->builtLast() < wanted) {
        list->setVisibleRange(0, wanted);
        frame();
      }
    }
  }
  // The rows of the spreadsheet grid on show (0 while there is none).
  std::size_t gridRows() {
    std::size_t rows = 0;
    std::function<void(ev::Element&)> visit = [&](ev::Element& e) {
      if (const auto* grid = dynamic_cast<const DataGrid*>(&e.view()); grid && grid->params.rows) {
        rows = grid->params.rows->rowCount();
      }
      e.visitChildren(visit);
    };
    if (owner.rootElement()) visit(*owner.rootElement());
    return rows;
  }
  std::string gridCell(std::size_t row, std::size_t column) {
    std::string text;
    std::function<void(ev::Element&)> visit = [&](ev::Element& e) {
      if (const auto* grid = dynamic_cast<const DataGrid*>(&e.view()); grid && grid->params.rows) {
        text = std::string(grid->params.rows->cell(row, column));
      }
      e.visitChildren(visit);
    };
    if (owner.rootElement()) visit(*owner.rootElement());
    return text;
  }
  template <class V>
  std::vector<const V*> shown() {
    std::vector<const V*> out;
    for (const auto* node : backend.host().findAll<V>()) out.push_back(node->template viewAs<V>());
    return out;
  }
  bool showsText(const std::string& text) {
    for (const auto& t : texts()) {
      if (t == text) return true;
    }
    for (const auto& t : drawnTextRows(owner.rootElement())) {
      if (t == text) return true;
    }
    return false;
  }
  std::vector<std::string> richTexts() {
    std::vector<std::string> out;
    for (const auto* v : shown<ev::RichTextView>()) {
      std::string all;
      for (const auto& span : v->params.spans) all += span.text;
      out.push_back(all);
    }
    return out;
  }
  // Taps the innermost tappable view that shows the label (in any case);
  // false when none shows it.
  bool tap(const std::string& label) {
    auto upper = [](std::string t) {
      for (auto& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return t;
    };
    std::function<bool(ev::Element&)> holds = [&](ev::Element& e) {
      if (const auto* t = dynamic_cast<const ev::TextView*>(&e.view()); t && upper(t->params.text) == upper(label)) return true;
      bool any = false;
      e.visitChildren([&](ev::Element& child) { any = any || holds(child); });
      return any;
    };
    const ev::GestureView* found = nullptr;
    std::function<void(ev::Element&)> visit = [&](ev::Element& e) {
      e.visitChildren(visit);
      const auto* g = dynamic_cast<const ev::GestureView*>(&e.view());
      if (!found && g && g->params.onTap && holds(e)) found = g;
    };
    if (owner.rootElement()) visit(*owner.rootElement());
    if (found) found->params.onTap();
    return found != nullptr;
  }
  // A definition of a file link used as the item's thumbnail, in the store.
  void thumbnailLinkDefinition(std::int64_t id, const std::string& name) {
    auto link = definition(id, name, "FileLink");
    link->settings = JsonBlob::fromMap(Value::map({{"useAsItemThumbnail", Value(true)}}));
    seed(link);
    definitions->fetch();
    pump([&] { return definitions->findById(id) != nullptr; });
  }
  // A stored file whose thumbnail link field names another file.
  std::shared_ptr<TavrixFile> storeLinkingFile(std::int64_t id, const std::string& name, std::int64_t definitionId,
                                               const std::string& field, std::int64_t target) {
    auto linking = storeFile(id, name, "the record itself", {definitionId});
    linking->setField(field, Value(target));
    linking->version = 2;
    records.seed("TavrixFile", json(*linking));
    cache(id);
    return linking;
  }
  std::string caption(bool inDutch) {
    dutch = inDutch;
    std::string text;
    owner.setRootView(around(ev::Builder({.builder = [&](ev::BuildContext& c) {
                        text = (*viewer->caption(c))();
                        return ev::Empty();
                      }})),
                      backend.host());
    owner.drawFrame();
    return text;
  }

  std::shared_ptr<ZQScaffoldModel> scaffold = std::make_shared<ZQScaffoldModel>();
  std::shared_ptr<const ZQFileContentViewerSlideout> viewer;
  std::vector<std::string> errors;
  std::vector<std::string> stops;
  int opened_ = 0;
};

TEST_F(ViewersTest, ATextFileShowsItsLinesWithReplacementCharactersWhereItsBytesAreBad) {
  storeFile(501, "notes.txt", "first line\nbad \xFF byte\nlast");
  open(Type::txt, "501");
  until([&] { return showsText("last"); });
  EXPECT_TRUE(showsText("first line"));
  EXPECT_TRUE(showsText("bad \xEF\xBF\xBD byte"));
  EXPECT_EQ(calls("tavrixStorage", "getFileLink"), 1u);
}

// The plain text's drawn rows: the rows in view follow the scroll offset,
// a drag selects the text's bytes between press and pointer (whole
// characters, across rows and line ends), the keys scroll and select all,
// and the painting shows the rows' text and the selection.
TEST_F(ViewersTest, TheDrawnTextRowsScrollSelectAndPaint) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + (i % 10 == 3 ? " caf\xC3\xA9\n" : "\n");
  auto lines = std::make_shared<const ZQTextLines>(std::make_shared<const std::string>(text), 0);
  ZQTextLinesPane pane(lines);
  const double h = ZQTextLinesList::kRowHeight;
  pane.setViewport({400, 10 * h});
  EXPECT_EQ(pane.rowsInView(), std::make_pair(std::size_t{0}, std::size_t{10}));
  EXPECT_TRUE(pane.scrollBy(2 * h + 1));
  EXPECT_EQ(pane.rowsInView(), std::make_pair(std::size_t{2}, std::size_t{13}));
  EXPECT_FALSE(pane.scrollBy(-1e9) && pane.scrollBy(-1));
  EXPECT_EQ(pane.offset(), 0);
  struct Key {
    const char* name;
    double offset;
  };
  const double max = 101 * h - 10 * h;  // 100 lines and the empty row after the last line end
  for (const Key& k : {Key{"End", max}, Key{"Down", max}, Key{"Up", max - h}, Key{"Page_Up", max - 10 * h},
                       Key{"Home", 0}, Key{"Page_Down", 9 * h}}) {
    EXPECT_TRUE(pane.key({.name = k.name}));
    EXPECT_EQ(pane.offset(), k.offset) << k.name;
  }
  EXPECT_FALSE(pane.key({.name = "x"}));
  pane.scrollTo(0);

  // Places: a row's start, its end right of its text, past the last row.
  EXPECT_EQ(pane.placeAt(-5, 0.5 * h), 0u);
  EXPECT_EQ(pane.placeAt(399, 1.5 * h), lines->rowStart(1) + lines->row(1).size());
  EXPECT_EQ(pane.placeAt(0, 1e6), text.size());
  // Inside "café" of row 3 the place is never inside the é.
  for (double x = 0; x < 100; x += 1.5) {
    const std::size_t at = pane.placeAt(x, 3.5 * h);
    EXPECT_NE(static_cast<unsigned char>(text[at]) & 0xC0, 0x80) << x;
  }

  // From the start of row 1 to the end of row 3: two line ends and the é.
  pane.press(0, 1.5 * h, false);
  pane.drag(399, 3.5 * h);
  EXPECT_EQ(pane.selectedText(), "line 1\nline 2\nline 3 caf\xC3\xA9");
  // Shift extends from the same anchor; a drag upwards selects backwards.
  pane.press(0, 0.5 * h, true);
  EXPECT_EQ(pane.selectedText(), "line 0\n");
  EXPECT_TRUE(pane.key({.name = "a", .ctrl = true}));
  EXPECT_EQ(pane.selectedText(), text);

  // The painting: the text's colour in the first row's left part, the
  // selection's under it, nothing of either below the rows.
  pane.press(0, 0.5 * h, false);
  pane.drag(399, 0.5 * h);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, static_cast<int>(10 * h));
  cairo_t* cr = cairo_create(surface);
  pane.paint(cr, {.text = ev::Color::rgb(0x000000), .selection = ev::Color::rgb(0x0000ff)});
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int dark = 0, blue = 0, below = 0;
  for (int y = 0; y < static_cast<int>(10 * h); ++y) {
    for (int x = 0; x < 300; ++x) {
      const unsigned char* px = data + y * stride + x * 4;  // B, G, R, A
      if (y < h && px[3] > 200 && px[0] < 80) ++dark;
      if (y < h && px[3] == 255 && px[0] == 255 && px[2] == 0) ++blue;
      if (y >= h && px[0] == 255) ++below;
    }
  }
  cairo_surface_destroy(surface);
  EXPECT_GT(dark, 20) << "the first row's text is drawn";
  EXPECT_GT(blue, 0) << "the selection is drawn";
  EXPECT_EQ(below, 0) << "only the first row is selected";
}

TEST_F(ViewersTest, AFailedDownloadLeavesTheBodyEmptyAndReportsNothing) {
  storeFile(502, "gone.txt", "never shown");
  service.handle("tavrixStorage", "getFileLink",
                 [this](const fake::CallRequest&) -> fake::Json { return service.address() + "missing/502"; });
  open(Type::txt, "502");
  until([&] { return service.unscriptedCalls().empty() && calls("tavrixStorage", "getFileLink") == 1; });
  for (int i = 0; i < 20; ++i) until([] { return true; });
  EXPECT_TRUE(shown<ev::VirtualListView>().empty()) << "a 404 leaves the body empty";
  EXPECT_TRUE(errors.empty());
}

TEST_F(ViewersTest, TheKeyTravelsOnlyToTheServicesOwnOrigin) {
  storeFile(503, "here.txt", "at home");
  open(Type::txt, "503");
  until([&] { return showsText("at home"); });
  ASSERT_FALSE(service.bodyRequests().empty());
  EXPECT_TRUE(service.bodyRequests().back().authorization.has_value()) << "the service's own link gets the key";

  fake::FakeService other;
  storage.linkServer = &other;
  storeFile(504, "there.txt", "abroad");
  open(Type::txt, "504");
  until([&] { return showsText("abroad"); });
  ASSERT_EQ(other.bodyRequests().size(), 1u);
  EXPECT_EQ(other.bodyRequests()[0].authorization, std::nullopt) << "another origin never sees the key";

  // The pictures of the image viewer and the PDF's preview pages alike.
  const auto examples = fake::seedViewerExamples(records, storage, kCustomer, 300);
  for (const auto& [type, id] : examples.files) cache(id);
  open(Type::image, std::to_string(examples.files.at("png")));
  until([&] { return !shown<ev::PictureViewView>().empty() && shown<ev::PictureViewView>()[0]->params.pages[0].bytes; });
  open(Type::pdf, std::to_string(examples.files.at("pdf")));
  until([&] { return !shown<ev::PictureViewView>().empty() && shown<ev::PictureViewView>()[0]->params.pages[0].bytes; });
  ASSERT_EQ(other.bodyRequests().size(), 4u) << "the text, the picture and the pages in view came from there";
  for (const auto& request : other.bodyRequests()) EXPECT_EQ(request.authorization, std::nullopt) << request.path;
  storage.linkServer = nullptr;

  open(Type::image, std::to_string(examples.files.at("png")));
  const std::size_t before = service.bodyRequests().size();
  until([&] { return service.bodyRequests().size() > before; });
  EXPECT_TRUE(service.bodyRequests().back().authorization.has_value()) << "a picture at home gets the key";
}

TEST_F(ViewersTest, ARecordShowsItsThumbnailLinkedFileOrItsOwner) {
  thumbnailLinkDefinition(91, "preview");
  storeFile(510, "linked.txt", "the linked file");
  storeLinkingFile(511, "record.txt", 91, "preview", 510);
  open(Type::txt, "511");
  until([&] { return showsText("the linked file"); });

  auto owned = storeFile(512, "part.txt", "a part");
  owned->belongsToId = 513;
  owned->version = 2;
  owned->belongsToClass = "TavrixFile";
  records.seed("TavrixFile", json(*owned));
  cache(512);
  storeFile(513, "owner.txt", "the owner");
  open(Type::txt, "512");
  until([&] { return showsText("the owner"); });

  auto other = storeFile(514, "other.txt", "its own text");
  other->belongsToId = 513;
  other->version = 2;
  other->belongsToClass = "TavrixFolder";
  records.seed("TavrixFile", json(*other));
  cache(514);
  open(Type::txt, "514");
  until([&] { return showsText("its own text"); });
}

TEST_F(ViewersTest, AFileBelongingToAMissingOwnerShowsNothingAndAFailingOwnerIsReported) {
  auto owned = storeFile(515, "part.txt", "a part");
  owned->belongsToId = 516;
  owned->version = 2;
  owned->belongsToClass = "TavrixFile";
  records.seed("TavrixFile", json(*owned));
  cache(515);
  storeFile(516, "owner.txt", "the owner");
  service.handle("tavrixStorage", "getFileLink", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(3, "no link");
  });
  open(Type::txt, "515");
  until([&] { return calls("tavrixStorage", "getFileLink") == 1 && !errors.empty(); });
  EXPECT_FALSE(showsText("a part"));
}

// A record's JSON given as the payload is read as the service's answers
// are: a field of an odd kind, a missing one, a null and a list where a row
// belongs leave the rest of the record, and the viewer shows its file.
TEST_F(ViewersTest, ARecordPayloadWithOddFieldsStillShowsItsFile) {
  storeFile(592, "odd.txt", "the stored text");
  const Value stored = jsonDecode(files->findById(592)->toString());
  const std::vector<std::pair<std::string, std::function<void(ValueMap&)>>> odd = {
      {"a name of the wrong kind", [](ValueMap& m) { m.set("name", Value(5)); }},
      {"a missing required field", [](ValueMap& m) { m.remove("createdAt"); }},
      {"a null where a value is required", [](ValueMap& m) { m.set("active", Value()); }},
      {"a list where a metadata row belongs",
       [](ValueMap& m) { m.set("metadata", jsonDecode(R"([["a", 1]])")); }},
      {"an object where a list of ids belongs", [](ValueMap& m) { m.set("userIds", jsonDecode(R"({"a": 1})")); }},
  };
  for (const auto& [label, change] : odd) {
    SCOPED_TRACE(label);
    const Value payload = jsonDecode(jsonEncode(stored));
    change(*payload.asMap());
    const std::string text = jsonEncode(payload);
    auto record = ZQFileContentSource::resolvePayload(ValueMap::make({{"payload", Value(text)}}), files.get());
    EXPECT_EQ(record->id, std::optional<std::int64_t>(592));
    open(Type::txt, text);
    until([&] { return showsText("the stored text"); });
    EXPECT_TRUE(errors.empty());
  }
}

TEST_F(ViewersTest, JsonMarkdownHtmlAndXmlShowTheirContent) {
  auto showsRich = [&](const std::string& text) {
    auto t = richTexts();
    return std::find(t.begin(), t.end(), text) != t.end();
  };
  storeFile(520, "list.json", R"([{"name": "poster"}])");
  open(Type::json, "520");
  until([&] { return showsRich("\u25BE objects: [1]"); });
  EXPECT_TRUE(showsRich("\u25B8 0: {1}")) << "the third level starts closed";

  storeFile(521, "notes.md", "# Notes\n\nSee [the site](https://example.test) or [a file](/etc/passwd).");
  open(Type::markdown, "521");
  until([&] { return showsRich("Notes") && showsRich("See the site or a file."); });
  // A link that is no web address is not opened, and says so.
  for (const auto* v : shown<ev::RichTextView>()) {
    if (v->params.spans.size() > 1) v->params.onLink("/etc/passwd");
  }
  until([&] { return !errors.empty(); });
  EXPECT_THAT(errors, ElementsAre("Could not launch /etc/passwd"));

  storeFile(522, "page.html", "<h2>Welcome</h2><script>boom()</script><p>Hi <a href='https://example.test'>there</a></p>");
  open(Type::html, "522");
  until([&] { return showsRich("Welcome") && showsRich("Hi there"); });
  EXPECT_FALSE(showsRich("boom()"));

  storeFile(523, "feed.xml", "<a><b>text</b></a>");
  open(Type::xml, "523");
  until([&] { return showsRich("<a>") && showsRich("  <b>text</b>"); });
}

// JSON nested deeper than the reader takes: the viewer says why its tree is
// empty, and the log holds the reason and the size, never the text.
TEST_F(ViewersTest, JsonTooDeepToReadSaysWhyAndIsNotLoggedWhole) {
  std::vector<std::string> logged;
  const auto handler = engine::log::addHandler([&](const engine::log::LogRecord& r) { logged.push_back(r.message); });
  const std::string deep = std::string(600, '[') + "\"needle in the text\"" + std::string(600, ']');
  storeFile(524, "deep.json", deep);
  open(Type::json, "524");
  auto says = [&] {
    const auto t = texts();
    return std::any_of(t.begin(), t.end(), [](const std::string& s) { return s.starts_with("This JSON cannot be shown as a tree: "); });
  };
  until(says);
  EXPECT_TRUE(says());
  engine::log::removeHandler(handler);
  for (const auto& message : logged) EXPECT_EQ(message.find("needle in the text"), std::string::npos) << message.substr(0, 200);
}

TEST_F(ViewersTest, APdfWithoutPreviewsAsksOnceForThemAndShowsItsPages) {
  const auto examples = fake::seedViewerExamples(records, storage, kCustomer, 300);
  const std::int64_t id = examples.files.at("pdf");
  cache(id);
  open(Type::pdf, std::to_string(id));
  until([&] { return !shown<ev::PictureViewView>().empty(); });
  EXPECT_EQ(calls("tavrixPreviewGenerator", "create"), 1u);
  EXPECT_EQ(calls("tavrixStorage", "getPreviewLink"), 3u);
  auto gallery = shown<ev::PictureViewView>()[0];
  EXPECT_EQ(gallery->params.pages.size(), 3u);
  EXPECT_EQ(gallery->params.page, 0u);
  until([&] { return shown<ev::PictureViewView>()[0]->params.pages[0].bytes != nullptr; });
  EXPECT_FALSE(shown<ev::PictureViewView>()[0]->params.pages[2].bytes) << "pages far from the one shown wait";

  // A PDF that yields no pages: one generation request, then an empty gallery.
  storeFile(530, "empty.pdf", "no pdf at all");
  open(Type::pdf, "530");
  until([&] { return !shown<ev::PictureViewView>().empty(); });
  EXPECT_EQ(calls("tavrixPreviewGenerator", "create"), 2u) << "one more request, for the new viewer";
  EXPECT_TRUE(shown<ev::PictureViewView>()[0]->params.pages.empty());
}

// The templates of the development service's demonstration content are
// PDFs whose pages the service can draw, as a new user opening one expects.
TEST_F(ViewersTest, TheDemoContentsTemplatesShowTheirPages) {
  const auto content = fake::seedDemoContent(records, storage, kCustomer);
  cache(content.everyTypeFileId);
  open(Type::pdf, std::to_string(content.everyTypeFileId));
  until([&] { return !shown<ev::PictureViewView>().empty(); });
  EXPECT_EQ(shown<ev::PictureViewView>()[0]->params.pages.size(), 2u);
  cache(content.showcaseFileId);
  open(Type::pdf, std::to_string(content.showcaseFileId));
  until([&] { return !shown<ev::PictureViewView>().empty(); });
  EXPECT_EQ(shown<ev::PictureViewView>()[0]->params.pages.size(), 1u);
}

// The footer's pager is the record lists' pager over one page a PDF page:
// it shows from two pages on, its next and previous buttons count from the
// page it chose last, and a swipe in the gallery moves only the gallery.
TEST_F(ViewersTest, ThePdfPagerMovesTheGalleryAndCountsFromItsOwnPage) {
  storeFile(540, "five.pdf", "%PDF");
  for (int i = 0; i < 5; ++i) storage.previews[540].push_back(fake::FakeViewerExamples::jpegPicture(40, 60, "p"));
  storeFile(541, "one.pdf", "%PDF");
  storage.previews[541] = {fake::FakeViewerExamples::jpegPicture(40, 60, "p")};
  // Presses the button under the tooltip; false when it is not shown or
  // takes no press.
  auto press = [&](const std::string& tooltip) {
    bool pressed = false;
    std::function<void(ev::Element&, bool)> visit = [&](ev::Element& e, bool under) {
      if (pressed) return;
      if (const auto* tip = dynamic_cast<const material::ZQTooltip*>(&e.view())) {
        under = tip->params.message && tip->params.message() == tooltip;
      }
      if (const auto* g = dynamic_cast<const ev::GestureView*>(&e.view()); under && g && g->params.onTap) {
        g->params.onTap();
        pressed = true;
        return;
      }
      e.visitChildren([&](ev::Element& child) { visit(child, under); });
    };
    if (owner.rootElement()) visit(*owner.rootElement(), false);
    // The paging model tells its listeners on a later turn.
    for (int i = 0; i < 3; ++i) until([] { return true; });
    return pressed;
  };
  auto gallery = [&] { return shown<ev::PictureViewView>()[0]->params; };

  open(Type::pdf, "541");
  until([&] { return !shown<ev::PictureViewView>().empty(); });
  EXPECT_EQ(gallery().pages.size(), 1u);
  EXPECT_FALSE(press("Go to next")) << "one page: no pager";

  open(Type::pdf, "540");
  until([&] { return !shown<ev::PictureViewView>().empty(); });
  EXPECT_EQ(gallery().pages.size(), 5u);
  EXPECT_EQ(showsText("1") + showsText("2") + showsText("3") + showsText("4"), 3) << "three page buttons";
  ASSERT_TRUE(press("Go to next"));
  EXPECT_EQ(gallery().page, 1u);
  // A swipe to the fourth page; the pager's next goes on from its own page.
  gallery().onPageChanged(3);
  frame();
  EXPECT_EQ(gallery().page, 3u);
  ASSERT_TRUE(press("Go to next"));
  EXPECT_EQ(gallery().page, 2u);
  ASSERT_TRUE(press("Go to last page"));
  EXPECT_EQ(gallery().page, 4u);
  ASSERT_TRUE(press("Go to first page"));
  EXPECT_EQ(gallery().page, 0u);
}

// A Lettrix or blocks template carries its thumbnail as a linked file: the
// PDF viewer shows the template's own PDF when the service holds one, and the
// linked file otherwise; other viewers always show the linked file.
TEST_F(ViewersTest, ATemplateShowsItsOwnPdfWhereTheServiceHoldsOne) {
  thumbnailLinkDefinition(92, "thumb");
  storeFile(570, "thumbnail.pdf", "not a pdf");
  auto linking = [&](std::int64_t id, const char* fileType, bool ownPdf) {
    auto t = storeFile(id, "template " + std::to_string(id), "its own pdf", {92});
    t->fileType = fileType;
    t->setField("thumb", Value(570));
    t->version = 2;
    records.seed("TavrixFile", json(*t));
    if (!ownPdf) storage.files.erase(storage.filePath(kCustomer, id));
    cache(id);
  };
  // The file whose pages the viewer asked for last.
  auto pagesOf = [&] {
    std::string asked;
    for (const auto& c : service.calls()) {
      if (c.body.find("\"method\":\"getPreviewCountById\"") == std::string::npos) continue;
      const auto at = c.body.find("\"fileId\":");
      if (at != std::string::npos) asked = c.body.substr(at + 9, 3);
    }
    return asked;
  };
  auto opened = [&](std::int64_t id) {
    const std::size_t before = calls("tavrixFilePersister", "getPreviewCountById");
    open(Type::pdf, std::to_string(id));
    until([&] { return calls("tavrixFilePersister", "getPreviewCountById") > before; });
    return pagesOf();
  };
  linking(571, "lettrix", true);
  EXPECT_EQ(opened(571), "571") << "the template's own PDF";
  linking(572, "blocks", false);
  EXPECT_EQ(opened(572), "570") << "no PDF of its own: the thumbnail file";
  linking(573, "imposition", true);
  EXPECT_EQ(opened(573), "570") << "no template: the thumbnail file";
  EXPECT_EQ(calls("tavrixStorage", "existsById"), 2u) << "asked for the two templates only";
}

TEST_F(ViewersTest, ImagesFontsAndSpreadsheetsShowWhatTheServiceHolds) {
  const auto examples = fake::seedViewerExamples(records, storage, kCustomer, 300);
  for (const auto& [type, id] : examples.files) cache(id);
  open(Type::image, std::to_string(examples.files.at("svg")));
  until([&] { return !shown<ev::PictureViewView>().empty() && shown<ev::PictureViewView>()[0]->params.pages[0].bytes; });
  open(Type::image, std::to_string(examples.files.at("gif")));
  until([&] { return !shown<ev::AnimatedImageView>().empty(); });

  open(Type::font, std::to_string(examples.files.at("font")));
  until([&] { return showsText("DejaVu Sans - 42.0 - normal - w700"); });
  EXPECT_TRUE(showsText("DejaVu Sans"));

  // A sheet of 5,000 rows shows its first 4,096.
  std::string sheet;
  for (int i = 0; i < 5000; ++i) sheet += "row " + std::to_string(i) + ";" + std::to_string(i) + "\n";
  storeFile(540, "big.csv", sheet);
  files->fetchById(Value(540));
  pump([&] { return files->findById(540) != nullptr; });
  open(Type::spreadsheet, "540");
  until([&] { return calls("tavrixSpreadsheetProcessor", "getRowSamples") == 1; });
  bool asked = false;
  for (const auto& c : service.calls()) {
    if (c.body.find("getRowSamples") != std::string::npos) asked = c.body.find("\"rows\":4096") != std::string::npos;
  }
  EXPECT_TRUE(asked) << "the grid asks for 4,096 rows";
  until([&] { return gridRows() > 0; });
  EXPECT_EQ(gridRows(), 4096u);

  // A workbook's first sheet, its shared strings and its numbers.
  open(Type::spreadsheet, std::to_string(examples.files.at("xlsx")));
  until([&] { return gridRows() > 0; });
  EXPECT_EQ(gridRows(), 10u);
  EXPECT_EQ(gridCell(0, 0), "@shop");
  EXPECT_EQ(gridCell(1, 0), "0412 Utrecht Centrum");
  EXPECT_EQ(gridCell(1, 2), "50");
  EXPECT_EQ(gridCell(1, 4), "before Friday & on time");
}

TEST(FakeSpreadsheetsTest, TextSheetsAndWorkbooksGiveTheirFirstRows) {
  using fake::SheetRows;
  const SheetRows table{{"@code", "name", "price"}, {"A-1", "Poster <A2>", "0.80"}, {"A-2", "", "12"}};
  EXPECT_EQ(fake::spreadsheetRows("order.XLSX", fake::xlsxWorkbook(table), 10), table);
  EXPECT_EQ(fake::spreadsheetRows("order.xlsx", fake::xlsxWorkbook(table), 2), SheetRows(table.begin(), table.begin() + 2));
  EXPECT_EQ(fake::spreadsheetRows("order.xlsx", std::string("PK\x03\x04 cut short"), 10), SheetRows{});
  EXPECT_EQ(fake::spreadsheetRows("order.xlsx", "a;b\n", 10), (SheetRows{{"a", "b"}})) << "no archive: a text sheet";
  EXPECT_EQ(fake::spreadsheetRows("a.csv", "x,y\n1,2", 10), (SheetRows{{"x", "y"}, {"1", "2"}}));
  EXPECT_EQ(fake::spreadsheetRows("a.csv", "x;y,z\n", 10), (SheetRows{{"x", "y,z"}}));
  EXPECT_EQ(fake::spreadsheetRows("a.tsv", "x\ty;z", 10), (SheetRows{{"x", "y;z"}}));
}

TEST_F(ViewersTest, TheCaptionNamesTheFileInTheLanguageOfThePlace) {
  storeFile(550, "flyer.pdf", "%PDF");
  files->fetchById(Value(550));
  pump([&] { return files->findById(550) != nullptr; });
  open(Type::pdf, "550");
  EXPECT_EQ(caption(false), "File 'flyer.pdf'");
  EXPECT_EQ(caption(true), "Bestand 'flyer.pdf'");
  // The record's JSON names it as well.
  auto json = ServiceProtocol::serializeWithClassName(Value(files->findById(550)));
  open(Type::pdf, json);
  EXPECT_EQ(caption(false), "File 'flyer.pdf'");
}

TEST_F(ViewersTest, TheFooterExpandsAndContractsAndCloseStopsTheViewerOnce) {
  storeFile(560, "a.txt", "a");
  open(Type::txt, "560");
  auto buttons = [&] {
    std::vector<std::string> labels;
    auto all = texts();
    for (const auto* b : shown<ev::ButtonView>()) all.push_back(b->params.label);
    for (auto t : all) {
      for (auto& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (t == "EXPAND" || t == "CONTRACT" || t == "CLOSE") labels.push_back(t);
    }
    return labels;
  };
  // The footer's buttons, in their order: expand/contract, then Close.
  auto press = [&](const std::string& label) {
    const auto labels = buttons();
    std::vector<const ev::GestureView*> pressable;
    for (const auto* g : shown<ev::GestureView>()) {
      if (g->params.onTap) pressable.push_back(g);
    }
    for (std::size_t i = 0; i < labels.size() && i < pressable.size(); ++i) {
      if (labels[i] == label) {
        pressable[i]->params.onTap();
        return true;
      }
    }
    return false;
  };
  until([&] { return showsText("a"); });
  EXPECT_THAT(buttons(), ElementsAre("EXPAND", "CLOSE"));
  ASSERT_TRUE(press("EXPAND"));
  EXPECT_TRUE(scaffold->fullWidthSlideout());
  until([&] { return !buttons().empty() && buttons()[0] == "CONTRACT"; });
  ASSERT_TRUE(press("CONTRACT"));
  EXPECT_FALSE(scaffold->fullWidthSlideout());
  ASSERT_TRUE(press("CLOSE"));
  until([&] { return !stops.empty(); });
  EXPECT_THAT(stops, ElementsAre("viewer-1")) << "one stop event, with the viewer's id";

  open(Type::txt, "560", /*fullWidth=*/true);
  until([&] { return showsText("a"); });
  EXPECT_THAT(buttons(), ElementsAre("CLOSE")) << "full width: no expand/contract button";
  open(Type::video, "560");
  until([&] { return !buttons().empty(); });
  EXPECT_THAT(buttons(), ElementsAre("CLOSE")) << "a video viewer never shows it";
}

TEST_F(ViewersTest, ContentThatArrivesAfterTheViewerClosedIsDropped) {
  storeFile(570, "late.txt", "too late");
  std::optional<fake::Reply> pending;
  service.handleAsync("tavrixStorage", "getFileLink",
                      [&](const fake::CallRequest&, fake::Reply reply) { pending = std::move(reply); });
  open(Type::txt, "570");
  until([&] { return pending.has_value(); });
  show(ev::Empty());  // closed before the link came
  pending->result(service.address() + "content/570/1");
  settleCalls();
  for (int i = 0; i < 10; ++i) until([] { return true; });
  EXPECT_TRUE(service.bodyRequests().empty()) << "nothing more is fetched for a closed viewer";
}

// A sheet reached through a thumbnail link is fetched from the service, not
// taken into the files store: the grid never loads it and keeps waiting.
TEST_F(ViewersTest, ASheetTheFilesStoreDoesNotHoldKeepsTheGridWaiting) {
  thumbnailLinkDefinition(93, "sheet");
  auto linked = file(610, {}, 300);
  linked->name = "linked.csv";
  records.seed("TavrixFile", json(*linked));
  storage.files[storage.filePath(kCustomer, 610)] = "a;b\n1;2\n";
  storeLinkingFile(611, "orders.csv", 93, "sheet", 610);
  open(Type::spreadsheet, "611");
  until([&] { return calls("tavrixFilePersister", "findById") > 0; });
  for (int i = 0; i < 20; ++i) until([] { return true; });
  EXPECT_EQ(files->findById(610), nullptr);
  EXPECT_EQ(gridRows(), 0u);
  EXPECT_FALSE(showsText("Empty")) << "the progress indicator stays";
  EXPECT_EQ(calls("tavrixTempFile", "createFromFileId"), 0u);
}

// The video viewer hands its link to the desktop's handler for addresses
// and stays open; a link the desktop has no handler for is not shown to the
// user.
TEST_F(ViewersTest, TheVideosLinkGoesToTheDesktopAndARefusalIsNotShown) {
  const auto examples = fake::seedViewerExamples(records, storage, kCustomer, 300);
  cache(examples.files.at("video"));
  std::vector<std::string> asked, launched;
  bool handles = false;
  engine::channels::ScopedChannelHandler launcher(
      platform_channels::kUrlLauncher, [&](std::string method, engine::channels::Json arguments) {
        const std::string url = arguments["url"].get<std::string>();
        if (method == platform_channels::kCanLaunch) {
          asked.push_back(url);
          return engine::async::Future<engine::channels::Json>::value(engine::channels::Json(handles));
        }
        launched.push_back(url);
        return engine::async::Future<engine::channels::Json>::value(engine::channels::Json(true));
      });
  open(Type::video, std::to_string(examples.files.at("video")));
  until([&] { return showsText("An internal viewer for 'Video' is not available yet for linux."); });
  ASSERT_TRUE(tap("Open in external program"));
  until([&] { return !asked.empty(); });
  for (int i = 0; i < 5; ++i) until([] { return true; });
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(errors.empty()) << "the refusal is only logged";

  handles = true;
  ASSERT_TRUE(tap("Open in external program"));
  until([&] { return !launched.empty(); });
  EXPECT_EQ(launched[0].rfind(service.address(), 0), 0u) << launched[0];
  for (int i = 0; i < 5; ++i) until([] { return true; });
  EXPECT_TRUE(stops.empty()) << "after opening an address the viewer stays open";
  EXPECT_TRUE(errors.empty());
}

// A key store whose next answer the test gives. A viewer asks it for the
// header value once as it starts, before its first call to the service.
class HeldKeys final : public engine::rpc::AuthenticationKeyManager {
 public:
  explicit HeldKeys(std::shared_ptr<fake::MemoryKeyManager> keys) : keys_(std::move(keys)) {}
  engine::async::Future<std::optional<std::string>> get() override {
    if (!hold_) return keys_->get();
    hold_ = false;
    pending_.emplace();
    return pending_->future();
  }
  engine::async::Future<void> put(std::string key) override { return keys_->put(std::move(key)); }
  engine::async::Future<void> remove() override { return keys_->remove(); }

  void holdNext() {
    hold_ = true;
    pending_.reset();
  }
  bool asked() const { return pending_.has_value(); }
  // The held answer: the stored key, or none.
  void answer(bool withKey) { pending_->complete(withKey ? keys_->key() : std::nullopt); }

 private:
  std::shared_ptr<fake::MemoryKeyManager> keys_;
  bool hold_ = false;
  std::optional<engine::async::Completer<std::optional<std::string>>> pending_;
};

// Pictures are requested with the session's authorization header value: the
// PDF's pages and the pictures wait for it and are not shown without one,
// while an animated GIF is requested without one as well.
TEST_F(ViewersTest, PicturesWaitForTheAuthorizationHeaderValueAndNeedOne) {
  const auto examples = fake::seedViewerExamples(records, storage, kCustomer, 300);
  for (const auto& [type, id] : examples.files) cache(id);
  auto held = std::make_shared<HeldKeys>(keys);
  client.setAuthenticationKeyManager(held);
  for (const char* kind : {"pdf", "svg", "png"}) {
    for (const bool withKey : {false, true}) {
      SCOPED_TRACE(std::string(kind) + (withKey ? " with a key" : " without a key"));
      const bool pdf = kind == std::string("pdf");
      const std::size_t links = calls("tavrixStorage", pdf ? "getPreviewLink" : "getFileLink");
      const std::size_t before = service.bodyRequests().size();
      held->holdNext();
      open(pdf ? Type::pdf : Type::image, std::to_string(examples.files.at(kind)));
      until([&] {
        return held->asked() && calls("tavrixStorage", pdf ? "getPreviewLink" : "getFileLink") > links &&
               !showsText("Please wait...");
      });
      for (int i = 0; i < 10; ++i) until([] { return true; });
      EXPECT_TRUE(shown<ev::PictureViewView>().empty()) << "nothing while the value is pending";
      held->answer(withKey);
      if (withKey) {
        until([&] { return !shown<ev::PictureViewView>().empty() && shown<ev::PictureViewView>()[0]->params.pages[0].bytes; });
      } else {
        for (int i = 0; i < 10; ++i) until([] { return true; });
        EXPECT_TRUE(shown<ev::PictureViewView>().empty());
        EXPECT_EQ(service.bodyRequests().size(), before) << "nothing is requested";
      }
    }
  }
  held->holdNext();
  open(Type::image, std::to_string(examples.files.at("gif")));
  until([&] { return held->asked(); });
  held->answer(false);
  until([&] { return !shown<ev::AnimatedImageView>().empty(); });
  client.setAuthenticationKeyManager(keys);
}

TEST_F(ViewersTest, TheApplicationOpensTheViewerOfTheExtensionFullWidth) {
  storeFile(580, "REPORT.PDF", "%PDF");
  files->fetchById(Value(580));
  pump([&] { return files->findById(580) != nullptr; });
  auto json = ServiceProtocol::serializeWithClassName(Value(files->findById(580)));
  storage.previews[580] = {fake::FakeViewerExamples::jpegPicture(40, 60, "p")};
  openApp(json);
  until([&] { return !shown<ev::PictureViewView>().empty(); });
  EXPECT_EQ(calls("tavrixFilePersister", "existsByName"), 1u);
  EXPECT_FALSE(showsText("EXPAND")) << "the viewer in the application is full width";
}

// The record viewer application hosts the file record viewer slide-out for
// the record its payload names; given the record's JSON, the slide-out gets
// the record's id, acting on the application.
TEST_F(ViewersTest, TheRecordViewerApplicationHandsItsSlideoutTheRecordsId) {
  storeFile(587, "front.jpg", "jpg");
  registry->add("zq-file-record-viewer-slideout",
                [](const ev::KeyPtr&, const ValueMapPtr&) -> ev::ViewPtr { return ev::Text("record viewer"); });
  auto json = ServiceProtocol::serializeWithClassName(Value(files->findById(587)));
  auto info = ZQApplicationInfo::make({.componentId = "viewer-app", .componentTag = "zq-file-record-viewer-app",
                                       .payload = json, .pushValue = R"({"readOnly":true})"});
  owner.setRootView(around(ZQFileRecordViewerApp::fromMap(nullptr, info->toMap())), backend.host());
  owner.drawFrame();
  until([&] { return showsText("record viewer"); });
  ASSERT_FALSE(registry->made.empty());
  const auto& made = registry->made.back();
  EXPECT_EQ(made.tag, "zq-file-record-viewer-slideout");
  EXPECT_EQ(made.parameters->get("payload"), Value("587"));
  EXPECT_EQ(made.parameters->get("componentId"), Value("viewer-app"));
  EXPECT_EQ(made.parameters->get("pushValue"), Value(R"({"readOnly":true})"));
  EXPECT_EQ(made.parameters->get("fullWidth"), Value(false));
  EXPECT_TRUE(showsText("File 'front.jpg'")) << "the application's caption";
}

// The shop DNA editor application edits the user's shop record in its
// body: the editor without its caption, its Validate and Cancel, and with
// the record's id and a copy of it above it; the caption is the
// application's own.
TEST_F(ViewersTest, TheShopDnaApplicationEditsTheShopRecordWithoutValidateOrCancel) {
  lockService();
  storeFile(590, "0412", "");
  auto info = ZQApplicationInfo::make({.componentId = "dna-app", .componentTag = "zq-file-record-editor-user-dna-app",
                                       .payload = "590"});
  auto app = ZQFileRecordEditorUserDnaApp::fromMap(nullptr, info->toMap());
  owner.setRootView(around(app), backend.host());
  owner.drawFrame();
  until([&] { return showsText("SAVE") || showsText("Save"); });
  for (const char* gone : {"VALIDATE", "Validate", "CANCEL", "Cancel", "File '0412'"}) {
    EXPECT_FALSE(showsText(gone)) << gone;
  }
  EXPECT_TRUE(showsText("Shop DNA")) << "the application's caption";
  // Closed while signed in and connected, it releases the record's lock.
  show(ev::Empty());
  until([&] { return calls("tavrixEntityLocks", "unlock") > 0; });
  for (int i = 0; i < 10; ++i) until([] { return true; });
  const std::size_t unlocks = calls("tavrixEntityLocks", "unlock");

  // Closed without a connection, it sends nothing.
  owner.setRootView(around(ZQFileRecordEditorUserDnaApp::fromMap(nullptr, info->toMap())), backend.host());
  owner.drawFrame();
  until([&] { return showsText("SAVE") || showsText("Save"); });
  model->setHasConnection(false);
  show(ev::Empty());
  for (int i = 0; i < 10; ++i) until([] { return true; });
  EXPECT_EQ(calls("tavrixEntityLocks", "unlock"), unlocks);
  model->setHasConnection(true);
}

}  // namespace
}  // namespace tavrix::testing
