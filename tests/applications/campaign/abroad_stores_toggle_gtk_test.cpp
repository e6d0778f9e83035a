// The abroad-stores toggle on the screen in Dutch, clicked through the
// display server: a week without a value shows "QO ABROAD UIT"; a click on
// the switch stores true on the week folder at the fake service and the
// label follows to "QO ABROAD AAN". Without a week folder the switch stays
// off under a click. Off, the thumb has the theme's primary colour with a
// white cross; on, the switch is green with a white thumb and a green check.

#include <gtest/gtest.h>
#include <gtkmm/label.h>
#include <gtkmm/switch.h>

#include <memory>
#include <string>

#include "applications/campaign/views/zq_abroad_stores_toggle_switch.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/layout_views.h"
#include "engine/view/palette.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

constexpr const char* kToggleField = "campaignWeekAbroadToggle";

class AbroadStoresToggleGtkTest : public GtkHost {
 protected:
  AbroadStoresToggleGtkTest() {
    customerId = records.seedCustomer("Qo")["id"].get<std::int64_t>();
    configuration->set_metaCampaignWeekAbroadToggle(ZQCustomerConfiguration::constant<std::string>(kToggleField));
  }
  ~AbroadStoresToggleGtkTest() override { model->dispose(); }

  void show() {
    open(ZQMaterialTheme::make({.child = std::make_shared<TavrixTextScope>(
        std::make_shared<TavrixTextNl>(),
        ZQProvider<ZQCampaignModel>::make(
            {.create = [this](ev::BuildContext&) { return model; },
             .child = ev::Padding({.padding = ev::EdgeInsets::all(20),
                                   .child = ev::Align({.x = 0, .y = 0,
                                                       .child = ZQAbroadStoresToggleSwitch::make({})})})}))}));
  }
  // The thumb's colour above its mark, at the end where the state puts it.
  std::uint32_t thumb(bool on) {
    auto& s = theSwitch();
    const int w = s.get_allocated_width(), h = s.get_allocated_height();
    return shownAt(s, on ? w - h / 2 : h / 2, h / 5 + 1);
  }
  std::uint32_t track(bool on) {
    auto& s = theSwitch();
    const int w = s.get_allocated_width(), h = s.get_allocated_height();
    return shownAt(s, on ? h / 2 : w - h / 2, h / 2);
  }
  std::shared_ptr<TavrixFolder> fetchFolder(std::int64_t id) {
    std::shared_ptr<TavrixFolder> folder;
    bool done = false;
    client->tavrixFolderPersister.findById(customerId, id).then([&](const std::shared_ptr<TavrixFolder>& f) {
      folder = f;
      done = true;
    });
    EXPECT_TRUE(pumpUntil([&] { return done; }));
    return folder;
  }
  Gtk::Switch& theSwitch() { return *find<Gtk::Switch>(window).at(0); }
  void clickSwitch() {
    auto& s = theSwitch();
    clickAt(s, 1, Point{s.get_allocated_width() / 2, s.get_allocated_height() / 2});
  }

  fake::FakeService service;
  fake::FakeRecordStore records{service};
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), nullptr);
  std::shared_ptr<ZQCustomerConfiguration> configuration = std::make_shared<ZQCustomerConfiguration>();
  std::shared_ptr<ZQCampaignModel> model =
      std::make_shared<ZQCampaignModel>(ZQCampaignModelServices{.client = client.get(), .configuration = configuration});
  std::int64_t customerId = 0;
};

TEST_F(AbroadStoresToggleGtkTest, AClickOnTheSwitchLetsTheWeeksShopsAbroadOrder) {
  const std::int64_t week = records.seedFolder(customerId, "2026-51")["id"].get<std::int64_t>();
  model->setWeekFolder(fetchFolder(week));
  show();
  ASSERT_NE(withText<Gtk::Label>(window, "QO ABROAD UIT"), nullptr);
  EXPECT_FALSE(theSwitch().get_active());
  // Off: the thumb in the theme's primary colour.
  const auto shown = ev::Palette::current().resolve(ZQMaterialPalette::namesOf(ZQMaterialVariant::page).primary);
  ASSERT_TRUE(shown);
  auto channel = [](double v) { return static_cast<std::uint32_t>(v * 255 + 0.5); };
  const std::uint32_t primary = (channel(shown->r) << 16) | (channel(shown->g) << 8) | channel(shown->b);
  EXPECT_TRUE(pumpUntil([&] { return thumb(false) == primary; })) << std::hex << thumb(false);
  screenshotIfAsked(window, "abroad-toggle-off-nl");

  clickSwitch();
  ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Label>(window, "QO ABROAD AAN") != nullptr; }));
  EXPECT_TRUE(theSwitch().get_active());
  // On: green with a white thumb.
  EXPECT_TRUE(pumpUntil([&] { return thumb(true) == 0xffffff && track(true) == 0x198754; }))
      << std::hex << thumb(true) << " " << track(true);
  EXPECT_TRUE(fetchFolder(week)->getBoolean(kToggleField));
  frame();
  screenshotIfAsked(window, "abroad-toggle-on-nl");
}

TEST_F(AbroadStoresToggleGtkTest, WithoutAWeekFolderTheSwitchStaysOff) {
  show();
  clickSwitch();
  pumpTurns(20);
  frame();
  EXPECT_FALSE(theSwitch().get_active());
  EXPECT_NE(withText<Gtk::Label>(window, "QO ABROAD UIT"), nullptr);
}

}  // namespace
}  // namespace tavrix
