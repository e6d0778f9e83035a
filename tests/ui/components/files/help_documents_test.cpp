// The help documents of an area against the fake service: found under
// Help/<area> once the area has a top folder, loaded into the stores as
// needed, without inactive or hidden files, in sort order; the labels and
// the viewer tags by extension.

#include <gtest/gtest.h>

#include "core/labels/label_translations.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/core/user/user_fixture.h"
#include "tests/ui/components/files/file_test_ids.h"
#include "ui/components/files/zq_help_documents.h"

namespace tavrix {
namespace {

using testing::kCustomer;

// Lets a test lay out a folder tree in the fake service and ask for an area's help documents
// through the fixture's own folders and files stores.
class HelpDocumentsTest : public testing::UserModelFixture {
 protected:
  // The customer is seeded before the user is started, and the id from signIn ties user record 70
  // to the signed-in account.
  void SetUp() override {
    seedCustomer(kCustomer, "Bakery");
    make();
    const auto authId = signIn("anna", "anna@bakery.test");
    start(userRecord(70, kCustomer, authId));
  }
  // Puts the folder into the service's records and leaves the store alone, so a test sees it after
  // the next fetch. A parent of nullopt makes a top folder.
  void seedFolder(std::int64_t id, std::optional<std::int64_t> parent, const std::string& name) {
    auto folder = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
    folder->id = id;
    folder->customerId = kCustomer;
    folder->parentId = parent;
    folder->name = name;
    folder->active = true;
    folder->version = 1;
    records.seed("TavrixFolder", json(*folder));
  }
  // Fetches the folders on each call, so that folders seeded between two calls count. Files are
  // not fetched here; loading them is left to ZQHelpDocuments::find.
  ZQHelpDocumentsFound find(const std::string& area, std::function<bool(const TavrixFile&)> visible = nullptr) {
    settle(folders->fetch());
    return settle(ZQHelpDocuments::find(folders, files, area, std::move(visible)));
  }
};

TEST_F(HelpDocumentsTest, TheActiveVisibleFilesOfTheAreasHelpFolderInSortOrder) {
  // Two folders are named Campagnes: 10 at the top and 21 under Help. The expected id of 21 shows
  // that a match by name alone is not enough.
  seedFolder(10, std::nullopt, "Campagnes");
  seedFolder(20, std::nullopt, "Help");
  seedFolder(21, 20, "Campagnes");
  seedFolder(22, 20, "Bestanden");
  seedFile(shopFile(101, kCustomer, 21, "Start.guide.pdf"));
  seedFile(shopFile(102, kCustomer, 21, "about.md"));
  seedFile(shopFile(103, kCustomer, 21, "Old.pdf", false));
  seedFile(shopFile(104, kCustomer, 21, "Managers only.pdf"));
  seedFile(shopFile(105, kCustomer, 22, "Elsewhere.pdf"));

  const auto found = find("Campagnes", [](const TavrixFile& file) { return file.name != "Managers only.pdf"; });
  EXPECT_EQ(found.helpFolderId, 21);
  // Neither id order (101 first) nor byte order ('S' is 83, 'a' is 97) gives this result. 103 is
  // inactive, 104 is refused by the filter and 105 lies in another area's folder.
  EXPECT_EQ(found.documents, (std::vector<ZQHelpDocument>{{102, "about"}, {101, "Start.guide"}}));
}

TEST_F(HelpDocumentsTest, NothingWithoutTheAreasTopFolderHelpOrAreaFolder) {
  seedFolder(20, std::nullopt, "Help");
  seedFolder(21, 20, "Campagnes");
  seedFile(shopFile(101, kCustomer, 21, "Start.pdf"));
  // Help/Campagnes and its file exist already, so the missing top folder alone causes the 0.
  EXPECT_EQ(find("Campagnes").helpFolderId, 0) << "no top folder of the area";
  seedFolder(10, std::nullopt, "Campagnes");
  // The same call succeeds once folder 10 is seeded.
  EXPECT_EQ(find("Campagnes").documents.size(), 1u);
  seedFolder(11, std::nullopt, "Bestanden");
  const auto none = find("Bestanden");
  EXPECT_EQ(none.helpFolderId, 0) << "no area folder in Help";
  EXPECT_TRUE(none.documents.empty());
}

TEST(ZQHelpDocuments, LabelsAndViewerTags) {
  EXPECT_EQ(ZQHelpDocuments::label("Start.guide.pdf"), "Start.guide");
  // Without a dot the whole name is the label.
  EXPECT_EQ(ZQHelpDocuments::label("README"), "README");
  EXPECT_EQ(ZQHelpDocuments::viewerTag("zq-file-content-viewer", "Start.guide.pdf"), "zq-file-content-viewer-pdf-slideout");
  // The tag takes the viewer kind, not the extension: "md" becomes "markdown".
  EXPECT_EQ(ZQHelpDocuments::viewerTag("zq-file-content-viewer", "notes.md"), "zq-file-content-viewer-markdown-slideout");
  // An extension without a viewer kind leaves it empty: a tag the registry
  // does not know.
  EXPECT_EQ(ZQHelpDocuments::viewerTag("zq-file-content-viewer", "setup.exe"), "zq-file-content-viewer--slideout");
  EXPECT_EQ(ZQHelpDocuments::missingText("a.pdf", appTextEN()), "Physical file 'a.pdf' does not exist");
  EXPECT_EQ(ZQHelpDocuments::missingText("a.pdf", appTextNL()), "Fysiek bestand 'a.pdf' bestaat niet");
}

}  // namespace
}  // namespace tavrix
