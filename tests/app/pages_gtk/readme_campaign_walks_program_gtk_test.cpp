// The README's run in the other editions, followed as written: signed in
// with the demo account (or the shop user of four shops) against the
// development service's data, driven through the display server. The order
// processor with --customer Fenwo; the product edition with its own login
// screen, its dashboard and a week's card; the campaigns with --customer qo:
// the weeks' strip, a week's items and the amount dialog, the production
// fields' dry run, the shop user's copy, brands and order-all, the root
// user's drawer of the week's work, the open week's list and media uploads
// and the approved week's production package. In English and light, and in
// Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/readme_walks.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_service/fake_spreadsheets.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ReadmeEditionsWalk : public ReadmeWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-readme-editions-"); }
  ReadmeEditionsWalk() : ReadmeWalk("readme") {}

  // The campaigns' entry of the drawer ("Packages"; "Package" for a shop
  // user), opened.
  void openPackages(Gtk::Window& window) {
    const std::string entry = t("Packages", "Pakketten"), entryOne = t("Package", "Pakket");
    ASSERT_NO_FATAL_FAILURE(openDrawerEntry(window, {entry, entryOne}));
  }
  // The leftmost shown label of the text: an amount's stepper label lies
  // left of the item's original amount.
  static Gtk::Label* leftmost(Gtk::Window& window, const std::string& text) {
    Gtk::Label* found = nullptr;
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() != text || !visible(*l)) continue;
      if (!found || placeOf(window, *l).x < placeOf(window, *found).x) found = l;
    }
    return found;
  }
  // Where the shown text stands, from the left.
  static double xOf(Gtk::Window& window, const std::string& text) {
    Gtk::Label* shown = leftmost(window, text);
    return shown ? placeOf(window, *shown).x : -1;
  }
  // Whether a shown label holds the text anywhere (the warnings stand in
  // one label, a line each).
  static bool showsWithin(Gtk::Window& window, const std::string& part) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (visible(*l) && std::string(l->get_text()).find(part) != std::string::npos) return true;
    }
    return false;
  }
  static bool showsStart(Gtk::Window& window, const std::string& start) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (visible(*l) && std::string(l->get_text()).starts_with(start)) return true;
    }
    return false;
  }
  // A file of the user's home folder: the walk's own, which the file
  // chooser lists at once (a shared temporary folder may hold thousands).
  static std::filesystem::path inHome(const std::string& name) { return std::filesystem::path(std::getenv("HOME")) / name; }
  // Browse, and the path of the file of the home folder typed into the
  // desktop's file chooser.
  void browseFor(Gtk::Window& window, const std::filesystem::path& file) {
    const std::string path = "~/" + file.filename().string();
    clickText(window, shownCaption(window, t("Browse", "Bladeren")));
    ASSERT_TRUE(waitFor([] { return chooser() != nullptr; })) << "the file chooser opens";
    pause(800);
    Gtk::Window* files = chooser();
    pressKey(*files, GDK_KEY_l, GDK_CONTROL_MASK);
    pause(300);
    typeText(*files, path);
    pause(300);
    pressKey(*files, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([] { return chooser() == nullptr; })) << "the file chooser closes";
  }
  // The demo customer's items of the week of that name, as the service
  // stores them.
  std::vector<fake::Json> itemsOf(const std::string& week) {
    std::int64_t folder = 0;
    for (const auto& f : records.records("TavrixFolder")) {
      if (f.value("customerId", fake::Json(0)) == customer && f.value("name", "") == week) folder = f["id"].get<std::int64_t>();
    }
    std::vector<fake::Json> out;
    for (const auto& f : records.records("TavrixFile")) {
      if (folder != 0 && f.value("parentId", fake::Json()) == folder) out.push_back(f);
    }
    return out;
  }
  static std::optional<fake::Json> named(const std::vector<fake::Json>& items, const std::string& name) {
    for (const auto& item : items) {
      if (item.value("name", "") == name) return item;
    }
    return std::nullopt;
  }
  // The stored value of an item's field, as text ("" when it has none).
  static std::string field(const fake::Json& item, const std::string& key) {
    for (const auto& row : item.value("metadata", fake::Json::array())) {
      if (row.value("key", "") != key) continue;
      const fake::Json value = row.value("value", fake::Json());
      return value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
    }
    return "";
  }
};

TEST_P(ReadmeEditionsWalk, TheFenwoEditionOffersTheSimpleOrderProcessor) {
  runProgram({"--customer", "Fenwo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    const std::string caption = t("Simple order processor", "Simpele order verwerker");
    ASSERT_TRUE(waitFor([&] { return shows(window, caption); })) << shownTexts(window);
    clickText(window, caption);
    for (const std::string& text : {t("Shop-specific", "Winkel-specifiek"), t("Zipcode", "Postcode"),
                                    t("Imposition template", "Impositie template")}) {
      EXPECT_TRUE(waitFor([&] { return shows(window, text); })) << text << " in " << shownTexts(window);
    }
    settleForPicture(1500);
    shoot(window, "fenwo-processor");
  });
}

TEST_P(ReadmeEditionsWalk, TheProductEditionSignsInOpensItsDashboardAndAWeeksCard) {
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    const int year = fake::currentYear();
    const std::string week = std::to_string(year) + " - Week 07";
    // The dashboard by itself, with the weeks' cards.
    ASSERT_TRUE(waitFor([&] { return shows(window, week); })) << shownTexts(window);
    settleForPicture(1000);
    shoot(window, "product-dashboard");
    clickText(window, week);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Difference", "Verschil")); })) << shownTexts(window);
    const std::string mailing = t("E-Mails following orders to shops", "E-Mails n.a.v. bestellingen naar filialen");
    ASSERT_TRUE(waitFor([&] { return shows(window, mailing); })) << shownTexts(window);
    clickText(window, mailing);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Total Stores Not Ordered", "Aantal winkels niet besteld")); }))
        << shownTexts(window);
    settleForPicture(800);
    shoot(window, "product-mailing");
  });
}

TEST_P(ReadmeEditionsWalk, TheProductEditionsPackageDistributionIsTheStoredArchiveOrANewReport) {
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    const std::string distribution = t("Download package distribution", "Download pakket verdeling");
    ASSERT_TRUE(waitFor([&] { return shows(window, distribution); })) << shownTexts(window);
    pause(1000);
    clickText(window, distribution);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Yes", "Ja")));
    ASSERT_TRUE(waitFor([&] { return downloaded() == std::vector<std::string>{"manager-reports Week 06.zip"}; }))
        << "the approved week's stored archive in the downloads folder";
    pause(600);
    clickText(window, distribution);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("No", "Nee")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Export", "Exporteren")); })) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "product-report");
  });
}

TEST_P(ReadmeEditionsWalk, TheCampaignsWeeksStandNewestFirstAndAWeekListsItsItems) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 08") && shows(window, "Week 07") && shows(window, "Week 06"); }))
        << shownTexts(window);
    // Each week's card names its state: newest first, open, published, approved.
    ASSERT_TRUE(waitFor([&] { return shows(window, "edit") && shows(window, "published") && shows(window, "approved"); }))
        << shownTexts(window);
    EXPECT_LT(xOf(window, "edit"), xOf(window, "published"));
    EXPECT_LT(xOf(window, "published"), xOf(window, "approved"));
    clickText(window, "Week 08");
    ASSERT_TRUE(waitFor([&] { return shows(window, t("4 Files", "4 Bestanden")) && shows(window, "25"); }))
        << shownTexts(window);
    EXPECT_TRUE(showsStart(window, "ARCHIVED ")) << shownTexts(window);
    // The demo week defines and attaches every field the campaign needs, and
    // the root user is a manager for shops: no warning of either.
    for (const std::string& warning : {t("No metadata-definition '", "Geen metadata-definitie '"),
                                       t("' attached on ", "' niet gekoppeld aan "),
                                       t("A campaign manager should not have shop DNA attached.",
                                         "Een pakket-manager mag niet gekoppeld zijn aan winkel DNA.")}) {
      EXPECT_FALSE(showsWithin(window, warning)) << warning << " in " << shownTexts(window);
    }
    settleForPicture(1200);
    shoot(window, "campaign-week");
    // The root user's drawer of the open week's work: uploads and synchronisation.
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Packages", "Pakketten")));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Upload") && shows(window, t("Synchronize", "Synchroniseren")); }))
        << shownTexts(window);
    pause(600);
    clickText(window, "Upload");
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Upload list", "Upload lijst")) && shows(window, "Upload media"); }))
        << shownTexts(window);
    settleForPicture(800);
    shoot(window, "campaign-uploads");
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Upload"); })) << "the drawer closed" << shownTexts(window);
    // A click on the number: the amount dialog.
    pause(800);
    Gtk::Label* amount = leftmost(window, "25");
    ASSERT_NE(amount, nullptr) << shownTexts(window);
    clickAt(*amount);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Cancel", "Annuleren")) && shows(window, "OK"); })) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "campaign-amount");
    pressKey(window, GDK_KEY_Escape);
  });
}

TEST_P(ReadmeEditionsWalk, TheProductionFieldsOfWeek07AreSynchronisedAsADryRunFirst) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 07"); })) << shownTexts(window);
    clickText(window, "Week 07");
    const std::string sync = t("Sync production fields", "Sync productie velden");
    ASSERT_TRUE(waitFor([&] { return shows(window, sync); })) << shownTexts(window);
    pause(1000);
    clickText(window, sync);
    const std::string synchronize = t("Synchronize", "Synchroniseren");
    ASSERT_TRUE(waitFor([&] { return shows(window, synchronize); })) << shownTexts(window);
    clickText(window, synchronize);
    ASSERT_TRUE(waitFor([&] { return showsStart(window, "Dry-run: nothing stored."); })) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "sync-dry-run");
  });
}

TEST_P(ReadmeEditionsWalk, TheShopUserOfFourShopsCopiesItsOrderFindsABrandAndOrdersAll) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window, development.shopUserEmail().c_str(), kDemoPassword));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    const std::string copy = t("Copy to another order", "Kopiëren naar bestelling");
    ASSERT_TRUE(waitFor([&] { return shows(window, copy) && shows(window, t("4 Files", "4 Bestanden")); }))
        << shownTexts(window);
    pause(1500);
    clickText(window, copy);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Bakkerij Breda") && shows(window, "Amersfoort Station"); }))
        << shownTexts(window);
    settleForPicture(600);
    shoot(window, "shop-copy");
    clickText(window, t("Close", "Sluiten"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Bakkerij Breda"); })) << shownTexts(window);
    pause(800);
    // An amount's number: the shop's brands, filtered without regard to accents.
    Gtk::Label* amount = leftmost(window, "25");
    ASSERT_NE(amount, nullptr) << shownTexts(window);
    clickAt(*amount);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Bakkerij Hélène") && shows(window, "Albert"); })) << shownTexts(window);
    // The filter, the upper of the dialog's two inputs.
    Gtk::Entry* filter = nullptr;
    for (auto* e : find<Gtk::Entry>(window)) {
      if (visible(*e) && (!filter || placeOf(window, *e).y < placeOf(window, *filter).y)) filter = e;
    }
    ASSERT_NE(filter, nullptr);
    clickAt(*filter);
    pause(300);
    typeText(window, "helene");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Bakkerij Hélène") && !shows(window, "Albert"); })) << shownTexts(window);
    settleForPicture(400);
    shoot(window, "shop-brands");
    clickText(window, t("Cancel", "Annuleren"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Bakkerij Hélène"); })) << shownTexts(window);
    pause(800);
    const std::string none = t("Do not order", "Niets bestellen"), all = t("Order all", "Alles bestellen");
    clickText(window, none);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Yes", "Ja")));
    ASSERT_TRUE(waitFor([&] { return shows(window, all); })) << shownTexts(window);
    pause(800);
    clickText(window, all);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Yes", "Ja")));
    ASSERT_TRUE(waitFor([&] { return shows(window, none); })) << shownTexts(window);
  });
}

TEST_P(ReadmeEditionsWalk, TheApprovedWeeksDrawerExportsItsProductionPackageIntoTheDownloads) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 06"); })) << shownTexts(window);
    clickText(window, "Week 06");
    const std::string package = t("Download production package", "Download productie pakket");
    ASSERT_TRUE(waitFor([&] { return shows(window, package); })) << shownTexts(window);
    pause(1500);
    // The drawer of the approved week's work: its synchronisation and its
    // exports (an approved week takes no uploads).
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Packages", "Pakketten")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Synchronize", "Synchroniseren")) && shows(window, t("Export", "Exporteren")); }))
        << shownTexts(window);
    EXPECT_FALSE(shows(window, "Upload")) << shownTexts(window);
    pause(400);
    clickText(window, t("Export", "Exporteren"));
    ASSERT_TRUE(waitFor([&] {
      int shown = 0;
      for (auto* l : find<Gtk::Label>(window)) shown += visible(*l) && l->get_text() == package;
      return shown == 2;
    })) << "the drawer's entry beside the week's button" << shownTexts(window);
    settleForPicture(800);
    shoot(window, "campaign-drawer");
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("Synchronize", "Synchroniseren")); })) << "the drawer closed";
    // The week's button: the package's dialog, its progress, the download.
    pause(800);
    clickText(window, package);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Export", "Exporteren")) && shows(window, t("Cancel", "Annuleren")); }))
        << shownTexts(window);
    pause(800);
    clickText(window, t("Export", "Exporteren"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Download") && shows(window, t("Close", "Sluiten")); })) << shownTexts(window);
    settleForPicture(800);
    shoot(window, "production-package");
    clickText(window, "Download");
    ASSERT_TRUE(waitFor([&] {
      const auto names = downloaded();
      return std::find(names.begin(), names.end(), "production-Week 06.zip") != names.end();
    })) << "the week's archive in the downloads folder";
  });
}

// A campaign list that the user made (a sheet in English, a csv file in
// Dutch) is imported into the open week through "Upload list" with its
// progress: one row updates an item, two make new ones, each with the fields
// the sheet gives. "Upload media" then adds a PDF file as an item of the
// week. The service holds what the import's report and the week's list say.
TEST_P(ReadmeEditionsWalk, AnOpenWeeksListIsUploadedFromASpreadsheetAndItsMediaFromAPdf) {
  const fake::SheetRows rows = {{"name", "campaignItemDescription", "campaignItemOrder", "campaignItemOrderAmount"},
                                {"Flyer A5 actie.pdf", "Flyer bij de kassa, nieuw", "true", "30"},
                                {"Poster A0 zomer.pdf", "Poster voor de zomer", "true", "6"},
                                {"Kassabon.pdf", "Bon bij elke aankoop", "false", "0"}};
  const std::string sheet = inHome(dutch() ? "campagnelijst.csv" : "campaign-list.xlsx").string();
  if (dutch()) {
    std::ofstream out(sheet);
    for (const auto& row : rows) out << row[0] << ';' << row[1] << ';' << row[2] << ';' << row[3] << '\n';
  } else {
    std::ofstream(sheet, std::ios::binary) << fake::xlsxWorkbook(rows);
  }
  const std::string media = inHome("Wobbler actie.pdf").string();
  std::ofstream(media, std::ios::binary) << "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                                         << "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                                         << "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 283 425] >> endobj\n"
                                         << "trailer << /Root 1 0 R >>\n%%EOF\n";
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 08"); })) << shownTexts(window);
    clickText(window, "Week 08");
    ASSERT_TRUE(waitFor([&] { return shows(window, t("4 Files", "4 Bestanden")); })) << shownTexts(window);
    pause(800);

    // The list: chosen, uploaded and imported with its progress.
    clickText(window, t("Upload list", "Upload lijst"));
    ASSERT_NO_FATAL_FAILURE(browseFor(window, sheet));
    const std::string sheetName = std::filesystem::path(sheet).filename().string();
    ASSERT_TRUE(waitFor([&] { return shows(window, sheetName); })) << shownTexts(window);
    pause(500);
    clickText(window, t("Import", "Importeren"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Result", "Resultaat")); })) << shownTexts(window);
    // The report counts what the sheet made and changed, in the program's language.
    ASSERT_TRUE(waitFor([&] {
      return showsPart(window, t("Items created: 2", "Items aangemaakt: 2")) &&
             showsPart(window, t("Items updated: 1", "Items bijgewerkt: 1"));
    })) << shownTexts(window);
    settleForPicture(800);
    shoot(window, "upload-list-result");
    const auto items = itemsOf("Week 08");
    ASSERT_EQ(items.size(), 6u) << "two items made, one updated";
    for (std::size_t r = 1; r < rows.size(); ++r) {
      const auto item = named(items, rows[r][0]);
      ASSERT_TRUE(item.has_value()) << rows[r][0];
      EXPECT_EQ(field(*item, "campaignItemDescription"), rows[r][1]) << rows[r][0];
      EXPECT_EQ(field(*item, "campaignItemOrder"), rows[r][2]) << rows[r][0];
      EXPECT_EQ(field(*item, "campaignItemOrderAmount"), rows[r][3]) << rows[r][0];
    }
    clickText(window, t("Close", "Sluiten"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, sheetName); })) << shownTexts(window);
    // The week's list agrees: the four items and the two the report made,
    // named without their extension, and the changed amount.
    ASSERT_TRUE(waitFor([&] {
      return shows(window, t("6 Files", "6 Bestanden")) && shows(window, "Kassabon") && shows(window, "30");
    })) << shownTexts(window);
    settleForPicture(800);
    shoot(window, "upload-list-week");
    pause(800);

    // The media: a PDF file uploaded into the week.
    clickText(window, "Upload media");
    ASSERT_NO_FATAL_FAILURE(browseFor(window, media));
    ASSERT_TRUE(waitFor([&] { return named(itemsOf("Week 08"), "Wobbler actie.pdf").has_value(); })) << shownTexts(window);
    settleForPicture(800);
    shoot(window, "upload-media");
    ASSERT_TRUE(waitFor([&] { return shows(window, "1 / 1") && shows(window, "• Wobbler actie.pdf"); })) << shownTexts(window);
    clickText(window, t("Close", "Sluiten"));
    // The week's card and list count the new item.
    ASSERT_TRUE(waitFor([&] { return shows(window, t("7 Files", "7 Bestanden")) && shows(window, t("7 files", "7 bestanden")); }))
        << shownTexts(window);
    settleForPicture(800);
    shoot(window, "upload-media-week");
  });
  // The new item is ordered and counted like the others: it carries the
  // definitions of the order box and the amount.
  const auto item = named(itemsOf("Week 08"), "Wobbler actie.pdf");
  ASSERT_TRUE(item.has_value());
  for (const char* definition : {"campaignItemOrder", "campaignItemOrderAmount"}) {
    const std::int64_t id = idOf("TavrixMetadataDefinition", definition);
    ASSERT_NE(id, 0) << definition;
    const auto ids = item->value("metadataDefinitionIds", fake::Json::array());
    EXPECT_NE(std::find(ids.begin(), ids.end(), fake::Json(id)), ids.end()) << definition << " in " << ids.dump();
  }
  const auto stored = storage.files.find(storage.filePath(customer, (*item)["id"].get<std::int64_t>()));
  ASSERT_NE(stored, storage.files.end()) << "the PDF's bytes are stored";
  std::ifstream in(media, std::ios::binary);
  EXPECT_EQ(stored->second, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

INSTANTIATE_TEST_SUITE_P(Looks, ReadmeEditionsWalk, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
