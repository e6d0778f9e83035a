#include "tests/support/fake_service/development_service.h"

#include <optional>

#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_campaign_copy.h"
#include "tests/support/fake_service/fake_campaign_uploads.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_service/fake_dashboard.h"
#include "tests/support/fake_service/fake_dna_users.h"
#include "tests/support/fake_service/fake_exports.h"
#include "tests/support/fake_service/fake_imports.h"
#include "tests/support/fake_service/fake_lettrix.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_service/fake_server_admin.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_shop.h"
#include "tests/support/fake_service/fake_shop_orders.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_service/fake_trevano.h"
#include "tests/support/fake_service/fake_user_exports.h"
#include "tests/support/fake_service/fake_week_mailing.h"
#include "tests/support/fake_store/fake_damaged_demo.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_demo_definitions.h"
#include "tests/support/fake_store/fake_demo_extras.h"
#include "tests/support/fake_store/fake_demo_users.h"
#include "tests/support/fake_store/fake_gallery_demo.h"
#include "tests/support/fake_store/fake_lettrix_demo.h"
#include "tests/support/fake_store/fake_public_api.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

// Made in the order in which they take over the service's calls.
struct DevelopmentService::Handlers {
  std::optional<FakeDnaUsers> dnaUsers;
  std::optional<FakeRecordEditing> editing;
  std::optional<FakeExports> exports;
  std::optional<FakeUserExports> userExports;
  std::optional<FakeImports> imports;
  std::optional<FakeLettrix> lettrix;
  std::optional<FakeCampaigns> campaigns;
  std::optional<FakeCampaignUploads> campaignUploads;
  std::optional<FakeDashboard> dashboard;
  std::optional<FakeServerAdmin> serverAdmin;
  std::optional<FakeWeekMailing> weekMailing;
  std::optional<FakeCampaignCopy> campaignCopy;
  std::optional<FakeShop> shop;
  std::optional<FakeShopOrders> shopOrders;
  FakeTrevano backOffice;
};

DevelopmentService::DevelopmentService(FakeService& service, FakeRecordStore& records, FakePublicApi& publicApi,
                                       FakeStorage& storage, const DevelopmentAccount& account,
                                       const std::string& samples)
    : handlers_(std::make_unique<Handlers>()) {
  Handlers& h = *handlers_;
  const std::int64_t authId = service.auth().addUser(account.name, account.email, account.password);
  // The demo user belongs to the maker's own customer, whose edition has a
  // drawer of applications; as a root user it may also work as the product
  // edition's customer (the customer picker, or --customer).
  const auto demoUser = records.seedCustomerWithUser("TalvoMerisk", authId, account.name, account.email);
  const std::int64_t demoUserId = demoUser["id"].get<std::int64_t>();
  demoCustomer_ = demoUser["customerId"].get<std::int64_t>();
  productCustomer_ = records.seedCustomer("TalvoMediaManager", "media-manager.example")["id"].get<std::int64_t>();
  // The top-level folders the editions' drawers offer ("DNA" of the demo
  // customer comes with its demo content below).
  for (const char* folder : {"Beeldbank", "Campagnes", "Shop"}) records.seedFolder(demoCustomer_, folder);
  for (const char* folder : {"Beeldbank", "Campagnes", "Shop"}) records.seedFolder(productCustomer_, folder);
  // Its shops under "DNA", whose records have a name and an active flag,
  // and the campaign weeks of this year with their report archives, which
  // its dashboard's week cards show.
  seedDemoContent(records, storage, productCustomer_);
  seedDemoCampaigns(records, productCustomer_, currentYear());
  seedWeekReportArchives(records, productCustomer_);
  // The service says it runs for development, so the client shows the
  // development banner.
  publicApi.setRunMode("development");
  // The users of a shop, as their shop links name it.
  h.dnaUsers.emplace(service, records, storage);
  // Preview pages, volatile renderings, histories and queues of the record editors.
  h.editing.emplace(service, records, &storage);
  // The spreadsheet exports of files and of the shops' history.
  h.exports.emplace(service, records, storage);
  h.userExports.emplace(service, records, storage);
  // The spreadsheet and JSON imports, two import definitions and sample files to import.
  h.imports.emplace(service, records, storage);
  h.imports->talkbackStepMillis = 150;
  seedImportDemo(records, demoCustomer_);
  writeImportSamples(samples);
  // The PDF rendering of templates.
  h.lettrix.emplace(service);
  // Metadata definitions, the shop record 0412 under "DNA" with its label
  // document, and the record's media files; the folder tree of the files
  // and folders beside it.
  const auto content = seedDemoContent(records, storage, demoCustomer_);
  seedFileSystemDemoTree(records, storage, demoCustomer_, content);
  // The Lettrix template of the shop's files, with its stored document.
  seedLettrixDemo(records, storage, demoCustomer_);
  // The campaign weeks of this year in every state, and what the service
  // does for their workflow (mails recorded, never sent).
  seedDemoCampaigns(records, demoCustomer_, currentYear());
  seedDemoCampaignHelp(records, storage, demoCustomer_);
  // The weeks' items have their files: download, view and previews work.
  seedItemFiles(records, storage, demoCustomer_, {"Campagnes"});
  h.campaigns.emplace(service, records);
  h.campaigns->talkbackStepMillis = 400;
  // The campaign list's import definition; spreadsheet imports and the
  // week archives (production package, package distribution) with their
  // progress.
  seedCampaignUploadDemo(records, demoCustomer_);
  const auto definitionImport = service.handler("tavrixSpreadsheetProcessor", "import");
  h.campaignUploads.emplace(service, records, storage);
  h.campaignUploads->talkbackStepMillis = 150;
  // Every sheet, a campaign list too, goes through its import definition's mapping.
  mapCampaignLists(records, demoCustomer_);
  service.handle("tavrixSpreadsheetProcessor", "import", definitionImport);
  // The dashboard's campaign status, user counts and logged-in users.
  h.dashboard.emplace(service, records);
  h.dashboard->loggedIn[demoCustomer_] = {"anna", "bram", "carla"};
  h.dashboard->loggedIn[productCustomer_] = {"anna", "bram"};
  // Maintenance, update runs, restarts and scheduled jobs; the chat's
  // people and their messages; machine and queue measurements every 2 s.
  h.serverAdmin.emplace(service, records);
  h.serverAdmin->maintenanceChanged = [&publicApi](bool on) { publicApi.setMaintenance(on); };
  h.serverAdmin->startDemoChat(demoCustomer_, {"anna", "bram", "carla"}, 20'000);
  h.serverAdmin->startMetricsFeed(2000);
  // The week details, the week mailing, packing slips and report archives.
  h.weekMailing.emplace(service, records);
  seedWeekReportArchives(records, demoCustomer_);
  // A file with versions, batch-editable fields, a user link, and a
  // customer of no edition.
  seedDemoExtras(records, storage, demoCustomer_, demoUserId);
  // A folder with a record that cannot be read.
  seedDamagedRecordDemo(records, demoCustomer_);
  // Users in every role, template users and a named setting.
  seedDemoUsers(records, demoCustomer_);
  seedDemoUsers(records, productCustomer_);
  // The shop links of users, so that the shop 0412 has its DNA users.
  seedDnaUsersDemo(records, demoCustomer_, content.shopFileId);
  // The production type and the list's filter fields of the weeks, a
  // customer of shops with a shop user linked to four shops, and what the
  // service does when orders and production fields are copied.
  seedDemoCampaignFilters(records, demoCustomer_);
  seedDemoProductionType(records, demoCustomer_);
  const auto shopUser = seedDemoShopCustomer(service, records, storage, "Bakkerij Noord", account.password, currentYear());
  shopUserEmail_ = shopUser.email;
  if (const auto user = records.find("TavrixUser", shopUser.userId)) {
    seedItemFiles(records, storage, user->value("customerId", std::int64_t{0}), {"Campagnes"});
  }
  h.campaignCopy.emplace(service, records);
  h.campaignCopy->talkbackStepMillis = 400;
  // A definition of every input type for the metadata definitions application.
  seedDemoDefinitions(records, demoCustomer_);
  // What the component gallery's pages ask for: a workflow, a stock field.
  seedGalleryDemo(records, storage, demoCustomer_);
  // The web shop's folder tree and its demo items.
  h.shop.emplace(service, records);
  seedShopDemo(records, demoCustomer_);
  seedShopPictures(records, storage, demoCustomer_);
  // The web-shop orders in every state, and the simple order processor's templates.
  h.shopOrders.emplace(service, records, &storage);
  h.shopOrders->talkbackStepMillis = 400;
  seedShopOrdersDemo(records, *h.shopOrders, demoCustomer_, demoUserId, account.name);
  // The customer of the edition with the simple order processor (--customer Fenwo).
  fenwoCustomer_ = records.seedCustomer("Fenwo", "fenwo.example")["id"].get<std::int64_t>();
  seedOrderProcessorDemo(records, storage, *h.shopOrders, fenwoCustomer_);
  h.backOffice.install(service);
}

DevelopmentService::~DevelopmentService() = default;

void DevelopmentService::storm(std::int64_t machines, std::int64_t chatUsers) {
  if (machines > 0) handlers_->serverAdmin->pushMachineStorm(machines);
  if (chatUsers > 0) handlers_->serverAdmin->announceStorm(demoCustomer_, chatUsers);
}

}  // namespace tavrix::fake
