/*
 * Checks how a file's thumbnail is found, downloaded and shown. The first fixture plays the
 * storage and the thumbnail generator: it hands out links from a map, serves the pictures as short
 * texts and notes each link and rendering request, so a test can tell which file's picture arrived
 * and how often the service was asked. Its tests cover the key sent with a download, the retry
 * after a failure, links between files and the item thumbnail field. The second fixture opens the
 * placeholder in a GTK window and measures its contrast on a card of the dark theme.
 */
#include <gtest/gtest.h>
#include <gtkmm/widget.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/models/record_stores/service_message_event.h"
#include "engine/view/layout_views.h"
#include "protocol/messages/tavrix_thumbnail_changed.h"
#include "tests/core/user/user_fixture.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/support/provide_value.h"
#include "tests/ui/components/files/file_test_ids.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/components/files/zq_file_picture.h"
#include "ui/components/files/zq_file_picture_model.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/common/theme_mode.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_theme_model.h"

namespace tavrix {
namespace {

using testing::kCustomer;
using testing::kFolder;

// The thumbnail's model against the fake service: links handed out by the
// storage, pictures served by the service itself or by another host.
class FilePictureTest : public testing::UserModelFixture {
 protected:
  void SetUp() override {
    seedCustomer(kCustomer, "Bakery");
    // Each question is noted before it is answered, also when the file has no link and the answer
    // is null.
    service.handle("tavrixStorage", "getThumbnailLink", [this](const fake::CallRequest& r) -> fake::Json {
      const auto id = r.arguments["fileId"].get<std::int64_t>();
      linksAsked.push_back(id);
      auto it = links.find(id);
      if (it == links.end()) return nullptr;
      return it->second;
    });
    // Only notes the request. No picture comes of it, so a test has to serve one itself.
    service.handle("tavrixThumbnailGenerator", "create", [this](const fake::CallRequest& r) -> fake::Json {
      generated.push_back(r.arguments["fileId"].get<std::int64_t>());
      return nullptr;
    });
    service.handleRaw("/missing", [](const fake::RawRequest&) -> unsigned { return 404; });
    make();
    const auto authId = signIn("anna", "anna@bakery.test");
    start(userRecord(70, kCustomer, authId));
  }
  // A test may end before it has made a model, so model_ can be null here.
  void TearDown() override {
    if (model_) model_->dispose();
    UserModelFixture::TearDown();
  }

  std::shared_ptr<TavrixFile> file(std::int64_t id, const std::string& name) {
    auto f = shopFile(id, kCustomer, kFolder, name);
    return f;
  }
  // Serves the bytes and registers the link to them. The service's address ends in a slash, so the
  // path's own is cut off: id 100 is served at /pictures/100.png and linked as the address
  // followed by pictures/100.png?v=1.
  void serve(std::int64_t id, const std::string& bytes) {
    const std::string path = "/pictures/" + std::to_string(id) + ".png";
    service.serveBody(path, bytes);
    links[id] = service.address() + path.substr(1) + "?v=1";
  }
  // Replaces model_, so settleModel() and shown() speak of the picture made last. The fixture owns
  // the client and the bus, hence the deleters that do nothing.
  ZQFilePictureModel& picture(std::int64_t id) {
    model_ = std::make_shared<ZQFilePictureModel>(ZQFilePictureModel::Params{
        .kind = ZQFilePictureKind::thumbnail,
        .client = std::shared_ptr<Client>(&client, [](Client*) {}),
        .bus = std::shared_ptr<EventBus>(&bus, [](EventBus*) {}),
        .files = files,
        .definitions = definitions,
        .recordId = id});
    return *model_;
  }
  // The clock's turn comes first, so work due at once has started before the model is asked to
  // settle.
  void settleModel() {
    advance(0);
    settle(model_->settled());
    settleCalls();
  }
  // The picture's bytes as text. Without a picture it gives an empty text, so a comparison fails
  // cleanly instead of reading through a null picture.
  std::string shown() const {
    return model_->isEmpty() ? "" : std::string(model_->picture()->begin(), model_->picture()->end());
  }

  std::map<std::int64_t, std::string> links;
  std::vector<std::int64_t> linksAsked;
  std::vector<std::int64_t> generated;
  std::shared_ptr<ZQFilePictureModel> model_;
};

TEST_F(FilePictureTest, TheOwnPictureWithTheKeyForTheServiceOnly) {
  seedFile(file(100, "a.pdf"));
  serve(100, "PNG-100");
  picture(100);
  settleModel();
  EXPECT_EQ(shown(), "PNG-100");
  // Asserted, not just expected, because the next line reads the first request.
  ASSERT_EQ(service.bodyRequests().size(), 1u);
  const auto& request = service.bodyRequests()[0];
  ASSERT_TRUE(request.authorization);
  EXPECT_FALSE(request.authorization->empty()) << "the service's own origin gets the key";

  // A link to another host gets the picture without the key.
  fake::FakeService other;
  other.serveBody("/elsewhere.png", "PNG-other");
  seedFile(file(101, "b.pdf"));
  links[101] = other.address() + "elsewhere.png?v=1";
  picture(101);
  settleModel();
  EXPECT_EQ(shown(), "PNG-other");
  ASSERT_EQ(other.bodyRequests().size(), 1u);
  EXPECT_TRUE(!other.bodyRequests()[0].authorization || other.bodyRequests()[0].authorization->empty())
      << "never the session's key to another host";
}

TEST_F(FilePictureTest, AFailedDownloadAsksForRenderingOnce) {
  seedFile(file(100, "a.pdf"));
  // Leads to the handler that answers 404, so the link is found but the download fails.
  links[100] = service.address() + "missing?v=1";
  picture(100);
  settleModel();
  EXPECT_TRUE(model_->isEmpty());
  EXPECT_EQ(generated, std::vector<std::int64_t>{100}) << "asked once";
  // The link is asked for once at the start and once after the rendering request. The second
  // failure asks for no further rendering, which keeps a file that cannot be rendered from
  // looping.
  EXPECT_EQ(linksAsked.size(), 2u) << "fetched again after the request, then left as it is";
  EXPECT_TRUE(model_->generationRequested());

  // A changed message for this record fetches again, now successfully.
  serve(100, "PNG-new");
  // The id and class name match the shown record, and the new link is in place before the message
  // goes out.
  push(std::make_shared<TavrixThumbnailChanged>(TavrixThumbnailChanged::Fields{
      .id = 100, .version = 2, .customerId = kCustomer, .className = "TavrixFile"}));
  deliver();
  settleModel();
  EXPECT_EQ(shown(), "PNG-new");
  // Still the one request from before: the new download succeeded, so no rendering was needed.
  EXPECT_EQ(generated.size(), 1u);
}

TEST_F(FilePictureTest, BelongsToLinksAreFollowedAndACycleEnds) {
  auto a = file(100, "a.pdf");
  a->belongsToId = 101;
  a->belongsToClass = "TavrixFile";
  auto b = file(101, "b.pdf");
  b->belongsToId = 100;
  b->belongsToClass = "TavrixFile";
  seedFile(a);
  seedFile(b);
  // Both files have a picture of their own, so the bytes tell which one was chosen. Only 101
  // appears in linksAsked, so the link of 100 was never requested.
  serve(100, "PNG-a");
  serve(101, "PNG-b");
  picture(100);
  settleModel();
  EXPECT_EQ(shown(), "PNG-b") << "the file it belongs to, where the cycle closes";
  EXPECT_EQ(linksAsked, std::vector<std::int64_t>{101});

  // Another class: the own picture.
  auto c = file(102, "c.pdf");
  // File 101 exists and has a picture, so only the class name can keep the model from following
  // this link.
  c->belongsToId = 101;
  c->belongsToClass = "TavrixFolder";
  seedFile(c);
  serve(102, "PNG-c");
  picture(102);
  settleModel();
  EXPECT_EQ(shown(), "PNG-c");
}

TEST_F(FilePictureTest, AnItemThumbnailLinkShowsTheLinkedFileUnlessATemplateHasItsOwn) {
  auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  definition->id = 900;
  definition->customerId = kCustomer;
  definition->name = "itemThumb";
  definition->inputType = "FileLink";
  definition->active = true;
  definition->version = 1;
  // This setting marks the field as the source of the thumbnail; a file that carries the
  // definition names the linked file in itemThumb.
  definition->settings = JsonBlob::fromString(R"({"useAsItemThumbnail": true})");
  records.seed("TavrixMetadataDefinition", json(*definition));
  // Loaded into the definitions store before a model needs it.
  settle(definitions->fetchById(Value(900)));
  // Captured by reference below, so each case can change the answer.
  bool ownContent = true;
  service.handle("tavrixStorage", "existsById", [&](const fake::CallRequest&) -> fake::Json { return ownContent; });

  struct Case {
    std::string type;
    bool own;
    std::string expected;
  };
  // Own content wins only for the lettrix template that has it. Without own content the linked
  // file is shown, and the pdf shows the linked file even though it has content.
  const std::vector<Case> cases = {{"lettrix", true, "PNG-own"}, {"lettrix", false, "PNG-linked"},
                                   {"blocks", false, "PNG-linked"}, {"pdf", true, "PNG-linked"}};
  // Steps of 10 leave room for the linked file at id + 1, as in 200 with 201 and 210 with 211, and
  // give each case records of its own.
  std::int64_t id = 200;
  for (const auto& c : cases) {
    ownContent = c.own;
    auto linked = file(id + 1, "linked.png");
    auto f = file(id, "template");
    f->fileType = c.type;
    f->metadataDefinitionIds = std::vector<std::int64_t>{900};
    f->setField("itemThumb", Value(id + 1));
    seedFile(linked);
    seedFile(f);
    // Both pictures can be downloaded in each case, so the result shows the model's choice and not
    // which one happened to be available.
    service.serveBody("/own/" + std::to_string(id), "PNG-own");
    service.serveBody("/linked/" + std::to_string(id), "PNG-linked");
    links[id] = service.address() + "own/" + std::to_string(id) + "?v=1";
    links[id + 1] = service.address() + "linked/" + std::to_string(id) + "?v=1";
    picture(id);
    settleModel();
    EXPECT_EQ(shown(), c.expected) << c.type << " own content " << c.own;
    id += 10;
  }
}

namespace ev = engine::view;
namespace ts = engine::view::gtk::test_support;

// A file's picture placeholder (the camera) on the screen: on a selected
// card of the dark theme, whose highlight is a light grey, it shows at 3:1
// or more, as on a card that is not selected.
class FilePictureGtkTest : public ts::GtkHost {
 protected:
  // A card 96 wide of the picture's placeholder (no files store: no picture).
  ev::ViewPtr card(bool selected) {
    auto picture = ZQFileThumbnail::make({.size = 48});
    auto shown = ev::Center(ev::SizedBox(
        {.width = 96, .height = 96, .child = components::ZQCard::make({.child = ev::Center(picture), .selected = selected})}));
    // The theme is built innermost, below the providers of the theme and dark mode models.
    return test_support::provide(themes, test_support::provide(dark, ZQMaterialTheme::make({.child = shown})));
  }
  // The ink of the shown placeholder against the card around it.
  double placeholderContrast() {
    // Draws the window before its pixels are read. The result is the highest contrast found, so
    // one clearly visible part of the camera is enough.
    frame();
    auto& root = *window.get_child();
    // The card is centred, so offsets from the middle are fixed: its edge lies at 48, the
    // picture's at 24, and a point at 40 is on bare card.
    const int cx = root.get_allocated_width() / 2, cy = root.get_allocated_height() / 2;
    // The card's ground just inside its edge, beside the 48-pixel picture.
    const std::uint32_t ground = ts::shownAt(root, cx - 40, cy);
    // The farthest colour from the ground inside the picture's square.
    double best = 1;
    // Every second pixel in both directions, 576 samples over the 48 by 48 square.
    for (int dy = -24; dy < 24; dy += 2) {
      for (int dx = -24; dx < 24; dx += 2) best = std::max(best, ts::shownContrast(ts::shownAt(root, cx + dx, cy + dy), ground));
    }
    return best;
  }

  // Declared before the two models, so it is constructed before them and destroyed after them.
  // Keep this order.
  tavrix::testing::TemporaryPreferences prefs;
  std::shared_ptr<ZQThemeModel> themes = std::make_shared<ZQThemeModel>(ZQTheme::TalvoMediaManager);
  std::shared_ptr<material::ZQDarkModeModel> dark = std::make_shared<material::ZQDarkModeModel>();
};

TEST_F(FilePictureGtkTest, ThePlaceholderShowsOnASelectedDarkCard) {
  dark->toggleMode();
  // Makes sure the toggle ended in dark; in the light theme the check would pass or fail for
  // another reason.
  ASSERT_EQ(dark->mode(), ThemeMode::dark);
  // The card that is not selected serves as the comparison, and the trace tells which of the two
  // failed.
  for (bool selected : {true, false}) {
    SCOPED_TRACE(selected ? "selected" : "not selected");
    open(card(selected));
    EXPECT_GE(placeholderContrast(), 3.0);
    ts::screenshotIfAsked(window, selected ? "picture-selected" : "picture");
  }
}

}  // namespace
}  // namespace tavrix
