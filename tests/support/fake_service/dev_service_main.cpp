// tavrix_dev_service: the fake service as a program, so that the client can be
// tried without the real service. It listens on 127.0.0.1 and prints the
// demo user's sign-in at start.

#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "tests/support/fake_service/fake_campaign_copy.h"
#include "tests/support/fake_service/fake_campaign_uploads.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_service/fake_dna_users.h"
#include "tests/support/fake_service/fake_dashboard.h"
#include "tests/support/fake_service/fake_server_admin.h"
#include "tests/support/fake_service/fake_week_mailing.h"
#include "tests/support/fake_service/fake_exports.h"
#include "tests/support/fake_service/fake_user_exports.h"
#include "tests/support/fake_service/fake_imports.h"
#include "tests/support/fake_service/fake_lettrix.h"
#include "tests/support/fake_service/fake_shop.h"
#include "tests/support/fake_service/fake_shop_orders.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_service/fake_trevano.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_damaged_demo.h"
#include "tests/support/fake_store/fake_demo_extras.h"
#include "tests/support/fake_store/fake_demo_users.h"
#include "tests/support/fake_store/fake_demo_definitions.h"
#include "tests/support/fake_store/fake_gallery_demo.h"
#include "tests/support/fake_store/fake_desktop_api.h"
#include "tests/support/fake_store/fake_lettrix_demo.h"
#include "tests/support/fake_store/fake_public_api.h"
#include "tests/support/fake_store/fake_record_store.h"

#include <CLI/CLI.hpp>
#include <glib-unix.h>
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <string>

namespace {

// A password for the demo user when none is given: 12 letters and digits.
std::string generatedPassword() {
  static constexpr char kAlphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  unsigned char raw[12];
  if (getentropy(raw, sizeof raw) != 0) throw std::runtime_error("no entropy");
  std::string password;
  for (unsigned char c : raw) password.push_back(kAlphabet[c % (sizeof kAlphabet - 1)]);
  return password;
}

gboolean quit(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

// On SIGUSR1 the service sends the next of these over every open WebSocket,
// so that what the client makes of a hostile service can be tried by hand.
struct HostileFrames {
  tavrix::fake::FakeService& service;
  std::size_t next = 0;

  static gboolean send(gpointer data) {
    auto& self = *static_cast<HostileFrames*>(data);
    switch (self.next++ % 5) {
      case 0:
        self.service.sendBinary(R"({"type":"ping"})");
        std::cout << "Sent a binary frame" << std::endl;
        break;
      case 1:
        self.service.sendRaw(std::string(100'000, '[') + std::string(100'000, ']'));
        std::cout << "Sent a message nested 100,000 deep" << std::endl;
        break;
      case 2:
        self.service.sendRaw("{\"type\":");
        std::cout << "Sent a message that is no JSON" << std::endl;
        break;
      case 3:
        self.service.sendRaw("{\"type\":\"\xF0\"}");
        std::cout << "Sent a text frame that is no UTF-8" << std::endl;
        break;
      case 4:
        self.service.sendStalledFrame();
        std::cout << "Sent a frame that stalls" << std::endl;
        break;
    }
    return G_SOURCE_CONTINUE;
  }
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Development service for the Tavrix desktop client (in memory, on 127.0.0.1)"};
  unsigned port = 8080;
  std::string demoName = "Demo User";
  std::string demoEmail = "demo@tavrix.test";
  std::string demoPassword;
  app.add_option("--port", port, "Port to listen on (0: any free port)")->capture_default_str();
  app.add_option("--demo-name", demoName, "Name of the demo user")->capture_default_str();
  app.add_option("--demo-email", demoEmail, "E-mail address of the demo user")->capture_default_str();
  app.add_option("--demo-password", demoPassword, "Password of the demo user (default: generated at start)");
  CLI11_PARSE(app, argc, argv);
  if (demoPassword.empty()) demoPassword = generatedPassword();

  try {
    tavrix::fake::FakeService service(port);
    service.setRecording(false);
    const std::int64_t authId = service.auth().addUser(demoName, demoEmail, demoPassword);
    tavrix::fake::FakeRecordStore records(service);
    // The demo user belongs to the maker's own customer, whose edition has
    // a drawer of applications; as a root user it may also work as the
    // product edition's customer (the customer picker, or --customer).
    const auto demoUser = records.seedCustomerWithUser("TalvoMerisk", authId, demoName, demoEmail);
    const std::int64_t demoCustomer = demoUser["customerId"].get<std::int64_t>();
    const std::int64_t productCustomer =
        records.seedCustomer("TalvoMediaManager", "media-manager.example")["id"].get<std::int64_t>();
    // The top-level folders the editions' drawers offer ("DNA" of the demo
    // customer comes with its demo content below).
    for (const char* folder : {"Beeldbank", "Campagnes", "Shop"}) records.seedFolder(demoCustomer, folder);
    for (const char* folder : {"Beeldbank", "Campagnes", "DNA", "Shop"}) records.seedFolder(productCustomer, folder);
    // Its records have a name and an active flag, which the lists show.
    tavrix::fake::seedStandardDefinitions(records, productCustomer);
    // Answers about the service itself; it says it runs for development, so
    // the client shows the development banner.
    tavrix::fake::FakePublicApi publicApi(service, records);
    publicApi.setRunMode("development");
    tavrix::fake::FakeDesktopApi desktopApi(service);
    tavrix::fake::FakeStorage storage(service, records);
    // The users of a shop, as their shop links name it.
    tavrix::fake::FakeDnaUsers dnaUsers(service, records, storage);
    // Preview pages, volatile renderings, histories and queues of the record editors.
    tavrix::fake::FakeRecordEditing editing(service, records, &storage);
    // The spreadsheet exports of files and of the shops' history.
    tavrix::fake::FakeExports exports(service, records, storage);
    tavrix::fake::FakeUserExports userExports(service, records, storage);
    // The spreadsheet and JSON imports, two import definitions and sample files to import.
    tavrix::fake::FakeImports imports(service, records, storage);
    imports.talkbackStepMillis = 150;
    tavrix::fake::seedImportDemo(records, demoCustomer);
    const std::string samples = std::string(g_get_tmp_dir()) + "/tavrix-import-samples";
    tavrix::fake::writeImportSamples(samples);
    // The PDF rendering of templates.
    tavrix::fake::FakeLettrix lettrix(service);
    // Record locks: editing, impersonating and signing out release them.
    tavrix::fake::FakeEntityLocks locks(service);
    // Metadata definitions, the shop record 0412 under "DNA" with its label
    // document, and the record's media files; the folder tree of the files
    // and folders beside it.
    const auto content = tavrix::fake::seedDemoContent(records, storage, demoCustomer);
    tavrix::fake::seedFileSystemDemoTree(records, storage, demoCustomer, content);
    // The Lettrix template of the shop's files, with its stored document.
    tavrix::fake::seedLettrixDemo(records, storage, demoCustomer);
    // The campaign weeks of this year in every state, and what the service
    // does for their workflow (mails recorded, never sent).
    tavrix::fake::seedDemoCampaigns(records, demoCustomer, tavrix::fake::currentYear());
    tavrix::fake::seedDemoCampaignHelp(records, storage, demoCustomer);
    // The weeks' items have their files: download, view and previews work.
    tavrix::fake::seedItemFiles(records, storage, demoCustomer, {"Campagnes"});
    tavrix::fake::FakeCampaigns campaigns(service, records);
    campaigns.talkbackStepMillis = 400;
    // The campaign list's import definition; spreadsheet imports and the
    // week archives (production package, package distribution) with their
    // progress.
    tavrix::fake::seedCampaignUploadDemo(records, demoCustomer);
    const auto definitionImport = service.handler("tavrixSpreadsheetProcessor", "import");
    tavrix::fake::FakeCampaignUploads campaignUploads(service, records, storage);
    campaignUploads.talkbackStepMillis = 150;
    // Every sheet, a campaign list too, goes through its import definition's mapping.
    tavrix::fake::mapCampaignLists(records, demoCustomer);
    service.handle("tavrixSpreadsheetProcessor", "import", definitionImport);
    // The dashboard's campaign status, user counts and logged-in users.
    tavrix::fake::FakeDashboard dashboard(service, records);
    dashboard.loggedIn[demoCustomer] = {"anna", "bram", "carla"};
    // Maintenance, update runs, restarts and scheduled jobs; the chat's
    // people and their messages; machine and queue measurements every 2 s.
    tavrix::fake::FakeServerAdmin serverAdmin(service, records);
    serverAdmin.maintenanceChanged = [&publicApi](bool on) { publicApi.setMaintenance(on); };
    serverAdmin.startDemoChat(demoCustomer, {"anna", "bram", "carla"}, 20'000);
    serverAdmin.startMetricsFeed(2000);
    // The week details, the week mailing, packing slips and report archives.
    tavrix::fake::FakeWeekMailing weekMailing(service, records);
    tavrix::fake::seedWeekReportArchives(records, demoCustomer);
    // A file with versions, batch-editable fields, a user link, and a
    // customer of no edition.
    tavrix::fake::seedDemoExtras(records, storage, demoCustomer, demoUser["id"].get<std::int64_t>());
    // A folder with a record that cannot be read.
    tavrix::fake::seedDamagedRecordDemo(records, demoCustomer);
    // Users in every role, template users and a named setting.
    tavrix::fake::seedDemoUsers(records, demoCustomer);
    tavrix::fake::seedDemoUsers(records, productCustomer);
    // The shop links of users, so that the shop 0412 has its DNA users.
    tavrix::fake::seedDnaUsersDemo(records, demoCustomer, content.shopFileId);
    // The production type and the list's filter fields of the weeks, a
    // customer of shops with a shop user linked to four shops, and what the
    // service does when orders and production fields are copied.
    tavrix::fake::seedDemoCampaignFilters(records, demoCustomer);
    tavrix::fake::seedDemoProductionType(records, demoCustomer);
    const auto shopUser = tavrix::fake::seedDemoShopCustomer(service, records, storage, "Bakkerij Noord", demoPassword,
                                                             tavrix::fake::currentYear());
    if (const auto user = records.find("TavrixUser", shopUser.userId)) {
      tavrix::fake::seedItemFiles(records, storage, user->value("customerId", std::int64_t{0}), {"Campagnes"});
    }
    tavrix::fake::FakeCampaignCopy campaignCopy(service, records);
    campaignCopy.talkbackStepMillis = 400;
    // A definition of every input type for the metadata definitions application.
    tavrix::fake::seedDemoDefinitions(records, demoCustomer);
    // What the component gallery's pages ask for: a workflow, a stock field.
    tavrix::fake::seedGalleryDemo(records, storage, demoCustomer);
    // The web shop's folder tree and its demo items.
    tavrix::fake::FakeShop shop(service, records);
    tavrix::fake::seedShopDemo(records, demoCustomer);
    tavrix::fake::seedShopPictures(records, storage, demoCustomer);
    // The web-shop orders in every state, and the simple order processor's templates.
    tavrix::fake::FakeShopOrders shopOrders(service, records, &storage);
    shopOrders.talkbackStepMillis = 400;
    tavrix::fake::seedShopOrdersDemo(records, shopOrders, demoCustomer, demoUser["id"].get<std::int64_t>(), demoName);
    // The customer of the edition with the simple order processor (--customer Fenwo).
    const std::int64_t fenwoCustomer = records.seedCustomer("Fenwo", "fenwo.example")["id"].get<std::int64_t>();
    tavrix::fake::seedOrderProcessorDemo(records, storage, shopOrders, fenwoCustomer);
    tavrix::fake::FakeTrevano backOffice;
    backOffice.install(service);
    // Stands in for the mail that carries account and password-reset codes.
    service.auth().setMailer([](const std::string& email, const std::string& code) {
      std::cout << "Verification code for " << email << ": " << code << std::endl;
    });
    std::cout << "Tavrix development service on " << service.address() << "\n"
              << "Sign in as " << demoEmail << " with the password " << demoPassword << "\n"
              << "A shop user of four shops: " << shopUser.email << " with the same password\n"
              << "Sample files to import are in " << samples << "\n"
              << "kill -USR1 " << getpid() << " sends the next of five hostile frames to the client" << std::endl;

    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGINT, quit, loop);
    g_unix_signal_add(SIGTERM, quit, loop);
    HostileFrames hostile{service};
    g_unix_signal_add(SIGUSR1, &HostileFrames::send, &hostile);
    // The service's clock, as the service pushes it to the desktop's footer.
    g_timeout_add_seconds(
        1,
        +[](gpointer fake) -> gboolean {
          static_cast<tavrix::fake::FakeService*>(fake)->pushNotification("tavrixServerTime", "TavrixServerTime",
                                                                            {{"time", tavrix::fake::nowText()}});
          return G_SOURCE_CONTINUE;
        },
        &service);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
  } catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    return 1;
  }
  return 0;
}
