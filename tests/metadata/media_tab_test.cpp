// The media tab: its menu, downloads of one and of several files, deleting
// the first selected file, and opening a file in its viewers.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "core/events/app_events.h"
#include "core/labels/label_translations.h"
#include "core/services/file_io.h"
#include "metadata/zq_metadata_tab_media.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/metadata/metadata_fixture.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using Option = ZQMetadataTabMediaActions::Option;

// The four cases cover each combination of the two flags: upload depends on not being read-only,
// download on a selection, and remove on both together. Whole vectors are compared, so the order
// upload, download, remove is checked as well as the contents.
TEST(MediaTabMenuTest, TheMenuOffersWhatTheRightsAndTheSelectionAllow) {
  struct Case {
    bool readOnly, selection;
    std::vector<Option> options;
  };
  const Case cases[] = {
      {true, false, {}},
      {true, true, {Option::download}},
      {false, false, {Option::upload}},
      {false, true, {Option::upload, Option::download, Option::remove}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQMetadataTabMediaActions::menuOptions(c.readOnly, c.selection), c.options)
        << c.readOnly << " " << c.selection;
  }
  EXPECT_EQ(ZQMetadataTabMediaActions::optionLabel(Option::remove, appTextNL()), "Verwijderen");
  EXPECT_EQ(ZQMetadataTabMediaActions::optionLabel(Option::remove, appTextEN()), "Delete");
}

// Gives each test a media folder, 400, holding files 501 and 502, and collects the error messages
// sent over the bus. Downloads land in a real directory that belongs to the running test alone.
class MediaTabTest : public MetadataFixture {
 public:
  void SetUp() override {
    startSession();
    auto folder = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
    folder->id = 400;
    folder->customerId = kCustomer;
    // The pack of several files takes its name from here: the download test expects "#1234;.zip",
    // with the punctuation kept.
    folder->name = "#1234;";
    folder->version = 1;
    records.seed("TavrixFolder", json(*folder));
    media = folder;
    // Record and bytes are seeded apart, so a test can clear the storage and still have both file
    // records, as the one about nothing to download does.
    for (auto [id, name] : {std::pair<std::int64_t, const char*>{501, "front.jpg"}, {502, "back.jpg"}}) {
      auto f = file(id, {}, 400);
      f->name = name;
      records.seed("TavrixFile", json(*f));
      storage.files[storage.filePath(kCustomer, id)] = std::string("bytes of ") + name;
    }
    subscriptions.push_back(bus.on<SimpleErrorEvent>().listen(
        [this](const std::shared_ptr<const SimpleErrorEvent>& e) { errors.push_back(e->message); }));
    // The downloads directory is set on a shared instance, so it would carry over into later tests
    // if TearDown did not reset it.
    FileIo::instance().setDownloadsDirectory(downloads.string());
  }
  void TearDown() override {
    FileIo::instance().setDownloadsDirectory(std::nullopt);
    std::filesystem::remove_all(downloads);
    MetadataFixture::TearDown();
  }

  // The client and bus pointers are made with an empty owner, so they refer to the fixture's own
  // members without ever deleting them; the actions must not outlive the fixture. The language is
  // fixed when the object is made, so a test switching language asks for a new one.
  std::shared_ptr<ZQMetadataTabMediaActions> actions(bool dutch = false) {
    return std::make_shared<ZQMetadataTabMediaActions>(
        ZQMetadataTabMediaServices{.client = std::shared_ptr<Client>(std::shared_ptr<void>(), &client),
                                   .bus = std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus),
                                   .user = model,
                                   .files = files},
        media, dutch ? appTextNL() : appTextEN());
  }
  std::size_t called(const std::string& method) const { return calls("tavrixTempFile", method); }
  // A directory that does not exist counts as no downloads, since iterating over it would throw.
  // The names are sorted because directory iteration has no defined order.
  std::vector<std::string> downloaded() const {
    std::vector<std::string> names;
    if (!std::filesystem::exists(downloads)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(downloads)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::shared_ptr<TavrixFolder> media;
  std::vector<std::string> errors;
  // The process id and the test name keep test processes running at the same time out of each
  // other's directory. The initialiser can read the test name because the fixture is constructed
  // while its test is current.
  std::filesystem::path downloads = std::filesystem::temp_directory_path() /
                                    ("tavrix-media-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(MediaTabTest, OneFileComesAsItselfAndSeveralAsOnePackBelowTheMediaFolder) {
  auto tab = actions();
  settle(tab->download({501}, "en_US"));
  EXPECT_EQ(called("createFromFileId"), 1u);
  settle(tab->download({502, 501}, "en_US"));
  EXPECT_EQ(called("createFromFileIds"), 1u);
  // The search for "createFromFileIds" skips the earlier single download, whose method name lacks
  // the final s. The ids must appear as [502,501], the order they were selected in, not sorted.
  bool packedBelowTheFolder = false;
  for (const auto& c : service.calls()) {
    if (c.body.find("createFromFileIds") == std::string::npos) continue;
    packedBelowTheFolder = c.body.find("\"parentId\":400") != std::string::npos &&
                           c.body.find("\"fileIds\":[502,501]") != std::string::npos;
  }
  EXPECT_TRUE(packedBelowTheFolder);
  // '#' sorts before 'f', so the pack comes first although it was downloaded last.
  EXPECT_THAT(downloaded(), ElementsAre("#1234;.zip", "front.jpg"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MediaTabTest, NothingToDownloadAndNothingSelectedAreSaid) {
  // The records of 501 and 502 stay; just their bytes are gone, which is what makes the first
  // download report that there is nothing to fetch.
  storage.files.clear();
  settle(actions()->download({501, 502}, "en_US"));
  settle(actions(true)->download({}, "nl_NL"));
  // Both messages reach the list through the bus listener, so delivery comes before the list is
  // read.
  deliver();
  EXPECT_THAT(errors, ElementsAre("Nothing to download", "Selecteer eerst iets"));
  EXPECT_TRUE(downloaded().empty());
}

TEST_F(MediaTabTest, DeleteAsksAboutTheFirstSelectedFileAndLeavesALockedOneAlone) {
  fake::FakeEntityLocks locks(service);
  std::vector<std::string> asked;
  std::string answer = "yes";
  // The answer is captured by reference, so changing it between the steps below changes the reply
  // to the next question. The returned future already holds its value.
  auto ask = [&](const std::string& title, const std::string& text) {
    asked.push_back(title + ": " + text);
    return engine::async::Future<std::string>::value(answer);
  };
  // The lock is on 502, which comes first in the next selection. The question is still asked and
  // answered with yes, yet the file stays and the lock is reported.
  locks.lock(kCustomer, "TavrixFile", 502, 99);
  settle(actions()->deleteFirst({502, 501}, ask));
  deliver();
  EXPECT_THAT(asked, ElementsAre("Delete: Delete file 'back.jpg'"));
  EXPECT_THAT(errors, ElementsAre("Item is locked"));
  EXPECT_TRUE(records.find("TavrixFile", 502));
  EXPECT_TRUE(records.find("TavrixFile", 501));

  // A refusal leaves even an unlocked file in place; this round also checks the Dutch wording.
  answer = "no";
  settle(actions(true)->deleteFirst({501, 502}, ask));
  EXPECT_EQ(asked.back(), "Verwijderen: Verwijder bestand 'front.jpg'");
  EXPECT_TRUE(records.find("TavrixFile", 501));

  // With 501 first and the answer yes, 501 goes and 502 stays: a selection of two deletes one
  // file.
  answer = "yes";
  settle(actions()->deleteFirst({501, 502}, ask));
  EXPECT_FALSE(records.find("TavrixFile", 501));
  EXPECT_TRUE(records.find("TavrixFile", 502));
}

TEST_F(MediaTabTest, AFileTheStoreHoldsOpensReadOnlyInTheViewersApplication) {
  ZQApplicationLaunches launches(bus);  // the applications store's, without the store
  std::vector<ZQApplicationInfoPtr> asked;
  subscriptions.push_back(bus.on<ZQApplicationInfoRequestEvent>().listen(
      [&](const std::shared_ptr<const ZQApplicationInfoRequestEvent>& e) {
        if (auto* info = std::get_if<ZQApplicationInfoPtr>(&e->value)) asked.push_back(*info);
      }));
  auto tab = actions();
  // The files store has not loaded 501 yet, so the launch asks for no application. The same 700
  // passes here as in the successful launch below, so the empty list is not merely a request still
  // waiting.
  tab->launch(501, "zq-file-record-viewer-app");
  advance(700);
  EXPECT_TRUE(asked.empty());

  // Fetching by the folder's id brings its files into the store, after which launching 501 works.
  settle(files->fetch(Value(400)));
  tab->launch(501, "zq-file-content-viewer-app");
  advance(700);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->componentTag, "zq-file-content-viewer-app");
  EXPECT_EQ(asked[0]->pushValue, R"({"readOnly":true})");
  EXPECT_NE(asked[0]->payload.find("front.jpg"), std::string::npos);
  EXPECT_FALSE(asked[0]->componentId.empty());
  EXPECT_FALSE(asked[0]->modal);
}

}  // namespace
}  // namespace tavrix::testing
