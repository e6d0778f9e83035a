// The campaign's spreadsheet upload and production package in the program,
// signed in to the fake service with the development service's campaign
// tree, driven through the display server: a campaign list picked in the
// desktop's file chooser is uploaded to the open week and imported through
// the list's import definition, its progress and result shown in the
// dialog, and the week's card and list count the items the result names;
// the approved week's production package is built with its progress and
// downloaded into the downloads folder as the week's zip archive; in
// English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/services/file_io.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_campaign_uploads.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_service/fake_imports.h"
#include "tests/support/fake_service/fake_spreadsheets.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;
namespace fs = std::filesystem;

class CampaignUploadsProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-campaign-uploads-"); }

  CampaignUploadsProgramGtkTest() : ProgramWalk("campaign-uploads") {
    seedMaker();
    for (const char* folder : {"Beeldbank", "Campagnes", "Shop"}) records.seedFolder(customer, folder);
    const auto content = fake::seedDemoContent(records, storage, customer);
    fake::seedFileSystemDemoTree(records, storage, customer, content);
    tree = fake::seedDemoCampaigns(records, customer, 2026);
    fake::seedCampaignUploadDemo(records, customer);
    // As the development service does: every sheet, a campaign list too,
    // goes through its import definition's mapping.
    fake::mapCampaignLists(records, customer);
    imports.talkbackStepMillis = 150;
    uploads.talkbackStepMillis = 250;
    downloads = fs::temp_directory_path() / ("tavrix-campaign-downloads-" + std::string(GetParam().locale));
    fs::remove_all(downloads);
    fs::create_directories(downloads);
    FileIo::instance().setDownloadsDirectory(downloads.string());
    sheet = (downloads / "campaign-list.csv").string();
    std::ofstream(sheet) << "name;campaignItemDescription\n"
                         << "Flyer A5 actie.pdf;Flyer bij de kassa, nieuw\n"
                         << "Poster A0 zomer.pdf;Poster voor de zomer\n"
                         << "Kassabon.pdf;Bon\n";
  }
  ~CampaignUploadsProgramGtkTest() override { FileIo::instance().setDownloadsDirectory(std::nullopt); }

  std::string tr(const char* english, const char* nl) const { return dutch() ? nl : english; }
  void openCampaigns(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string entry = tr("Packages", "Pakketten");
    ASSERT_NO_FATAL_FAILURE(openDrawerEntry(window, entry));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 08") && shows(window, "Week 06"); })) << shownTexts(window);
  }
  // The items of the open week as the service stores them.
  std::size_t weekItems() {
    std::size_t n = 0;
    for (const auto& f : records.records("TavrixFile")) n += f.value("parentId", fake::Json()) == tree.weeks["open"] ? 1 : 0;
    return n;
  }

  fake::DemoCampaigns tree;
  fake::FakeCampaigns campaigns{service, records};
  fake::FakeCampaignUploads uploads{service, records, storage};
  // Made after the uploads: its import of sheets is the one that answers.
  fake::FakeImports imports{service, records, storage};
  fs::path downloads;
  std::string sheet;
};

TEST_P(CampaignUploadsProgramGtkTest, ASpreadsheetIsImportedIntoAWeekAndTheProductionPackageDownloaded) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openCampaigns(window));
    clickText(window, "Week 08");
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("4 Files", "4 Bestanden")); })) << shownTexts(window);
    pause(800);
    // The campaign list: picked in the desktop's chooser, uploaded, imported.
    const std::string uploadList = tr("Upload list", "Upload lijst");
    clickText(window, uploadList);
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Browse", "Bladeren")) && shows(window, "--"); })) << shownTexts(window);
    settleForPicture(800);
    shoot(window, "list-dialog");
    clickText(window, tr("Browse", "Bladeren"));
    settleForPicture(3000);
    shoot(window, "after-browse");
    ASSERT_TRUE(waitFor([] { return chooser() != nullptr; })) << "the file chooser opens " << [] {
      std::string out;
      for (auto* top : Gtk::Window::list_toplevels()) out += std::string(G_OBJECT_TYPE_NAME(top->gobj())) + (top->get_mapped() ? "+ " : "- ");
      return out;
    }();
    pause(800);
    Gtk::Window* files = chooser();
    pressKey(*files, GDK_KEY_l, GDK_CONTROL_MASK);
    pause(300);
    typeText(*files, sheet);
    pause(300);
    pressKey(*files, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return chooser() == nullptr && shows(window, "campaign-list.csv"); })) << shownTexts(window);
    pause(500);
    clickText(window, tr("Import", "Importeren"));
    // The status table while the run processes, when a picture can catch it.
    if (engine::view::gtk::test_support::pumpUntil([&] { return shows(window, "Created"); }, std::chrono::seconds(5))) {
      shoot(window, "list-status");
    }
    // The import's status table counts while it runs; a short list is done
    // before a picture could catch it.
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Result", "Resultaat")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return weekItems() == 6; })) << "two items created, one updated";
    settleForPicture(800);
    shoot(window, "list-imported");
    clickText(window, tr("Close", "Sluiten"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, "campaign-list.csv"); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("6 Files", "6 Bestanden")); })) << shownTexts(window);
    // The week's card counts what the report and the list say, and the
    // imported fields show in the list.
    EXPECT_TRUE(waitFor([&] { return shows(window, tr("6 files", "6 bestanden")); })) << shownTexts(window);
    const std::string unattached = tr("No metadata-definition 'campaignItemDescription' attached on 2 out of 6 records.",
                                      "Metadata-definitie 'campaignItemDescription' niet gekoppeld aan 2 van 6 records.");
    EXPECT_FALSE(shows(window, unattached)) << "the new items carry their fields' definitions";
    pause(800);

    // The approved week's production package, built and downloaded.
    clickText(window, "Week 06");
    const std::string package = tr("Download production package", "Download productie pakket");
    ASSERT_TRUE(waitFor([&] { return shows(window, package); })) << shownTexts(window);
    pause(1500);
    clickText(window, package);
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Export", "Exporteren")) && shows(window, tr("Cancel", "Annuleren")); }))
        << shownTexts(window);
    settleForPicture(800);
    shoot(window, "package-dialog");
    clickText(window, tr("Export", "Exporteren"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Writing top sheets"); })) << shownTexts(window);
    shoot(window, "package-running");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Download") && shows(window, tr("Close", "Sluiten")); })) << shownTexts(window);
    settleForPicture(800);
    shoot(window, "package-done");
    clickText(window, "Download");
    const fs::path archive = downloads / "production-Week 06.zip";
    ASSERT_TRUE(waitFor([&] { return fs::exists(archive); })) << "the archive lands in the downloads folder";
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Download"); })) << "the dialog closes after the download";
    // The saved file is the week's archive: a zip of its media and the
    // sheet of what it holds.
    std::ifstream in(archive, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto members = fake::unzip(saved);
    ASSERT_TRUE(members.has_value()) << "no zip archive: " << saved.size() << " bytes";
    EXPECT_EQ(members->count("Week 06/distribution.csv"), 1u);
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("parentId", fake::Json()) != tree.weeks["approved"]) continue;
      const auto stored = storage.files.find(storage.filePath(customer, f["id"].get<std::int64_t>()));
      if (stored == storage.files.end()) continue;
      const auto member = members->find("Week 06/" + f.value("name", ""));
      ASSERT_NE(member, members->end()) << f.value("name", "");
      EXPECT_EQ(member->second, stored->second) << f.value("name", "");
    }
    EXPECT_EQ(uploads.last("createProductionPackage").value("weekFolderId", 0), tree.weeks["approved"]);
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, CampaignUploadsProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
