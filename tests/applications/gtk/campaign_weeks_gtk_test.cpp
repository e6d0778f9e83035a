// The campaign weeks in GTK over the demonstration's session, driven
// through the display server as a manager works: the year dropdown and the
// strip of the year's weeks; Create package opens the create dialog on this
// week, Create makes the week and selects it; Publish asks, publishes and
// follows the shops' order folders until they are ready; Approve asks and
// approves. With TAVRIX_SCREENSHOTS set it saves the selectors, the create
// dialog and the progress (in the theme and language of the demonstration:
// GTK_THEME, DEMO_LOCALE).

#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <cstdlib>
#include <string>

#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/applications/gtk/demo_campaigns.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class CampaignWeeksGtkTest : public ::demo::DemoPageGtkHost {
 protected:
  static bool dutch() { return ::demo::demoLocale().rfind("nl", 0) == 0; }
  static std::string tr(const char* english, const char* nl) { return dutch() ? nl : english; }
  ZQCampaignTexts texts{dutch() ? TextLanguage::nl : TextLanguage::en};
  std::string suffix() const {
    const char* theme = std::getenv("GTK_THEME");
    return std::string(theme && std::string(theme).find("dark") != std::string::npos ? "-dark" : "-light") +
           (dutch() ? "-nl" : "-en");
  }
  void shot(const std::string& name) { screenshotIfAsked(window, name + suffix()); }
  // What every window shows, for a failure's message.
  static std::string shownLabels() {
    std::string out;
    for (auto* l : shown<Gtk::Label>()) out += "[" + std::string(l->get_text()) + "] ";
    return out;
  }
};

TEST_F(CampaignWeeksGtkTest, AManagerCreatesPublishesFollowsAndApprovesAWeek) {
  openPage("campaign-weeks", 1200, 760);
  ASSERT_TRUE(pumpUntil([&] { return label("Week 08") && label("Week 07") && label("2026"); }))
      << "the year and its weeks, newest first";
  auto model = demo::demoCampaignModel();
  ASSERT_TRUE(model);
  ASSERT_TRUE(pumpUntil([&] { return model->isNotBusy(); }));
  frame();
  shot("campaign-selectors");

  click(label(std::string(texts.createPackage())));
  ASSERT_TRUE(pumpUntil([&] { return labelContaining(std::string(texts.thisWillCreateANewPackageFolder()).substr(0, 20)); }))
      << "the create dialog opens: " << shownLabels();
  ASSERT_TRUE(pumpUntil([&] { return label(tr("Create", "Maak")) != nullptr; })) << shownLabels();
  frame();
  EXPECT_FALSE(label(std::string(texts.campaignAlreadyExists()))) << "this week does not exist yet";
  shot("campaign-create-dialog");
  click(label(tr("Create", "Maak")));
  ASSERT_TRUE(pumpUntil([&] {
    return model->weekFolder() && model->weekFolder()->name.rfind("Week ", 0) == 0 &&
           model->weekFolder()->name != "Week 08" && model->isNotBusy() &&
           !labelContaining(std::string(texts.thisWillCreateANewPackageFolder()).substr(0, 20));
  })) << "the new week is selected and the dialog closed";
  const std::int64_t created = model->weekFolder()->id.value_or(0);
  const std::string createdName = model->weekFolder()->name;
  ASSERT_TRUE(pumpUntil([&] { return label(createdName) != nullptr; })) << "the strip shows the new week";
  frame();
  shot("campaign-selectors-new-week");

  click(label(std::string(texts.publishPackage())));
  ASSERT_TRUE(pumpUntil([&] { return label(tr("Yes", "Ja")) != nullptr; }));
  click(label(tr("Yes", "Ja")));
  ASSERT_TRUE(pumpUntil([&] { return label(std::string(texts.createUserOrderFolders())) != nullptr; }))
      << "the progress of the shops' order folders opens";
  ASSERT_TRUE(pumpUntil([&] { return labelContaining("Campagnes/"); })) << "a step of the job";
  frame();
  shot("campaign-progress-running");
  ASSERT_TRUE(pumpUntil([&] { return labelContaining("Ready:"); })) << "the job's last message";
  frame();
  shot("campaign-progress");
  EXPECT_EQ(demo::demoCampaigns().last("createAllUserOrderFolders")["weekFolderId"], created);
  click(label(tr("Close", "Sluiten")));
  ASSERT_TRUE(pumpUntil([&] { return !label(std::string(texts.createUserOrderFolders())); }));
  auto published = ::demo::frame().records().find("TavrixFolder", created);
  ASSERT_TRUE(published);

  click(label(std::string(texts.approve())));
  ASSERT_TRUE(pumpUntil([&] { return label(tr("Yes", "Ja")) != nullptr; }));
  click(label(tr("Yes", "Ja")));
  ASSERT_TRUE(pumpUntil([&] { return demo::demoCampaigns().last("mailCampaignWeekApprovedToAllManagers").is_object(); }))
      << "approved and mailed";
  bool approved = false;
  for (const auto& row : ::demo::frame().records().find("TavrixFolder", created)->value("metadata", fake::Json::array())) {
    if (row.value("key", "") == "campaignWeekApproved") approved = row.value("value", fake::Json()) == true || row.value("value", fake::Json()) == "true";
  }
  EXPECT_TRUE(approved);
}

}  // namespace
}  // namespace tavrix
