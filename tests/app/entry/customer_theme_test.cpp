/*
 * Runs ON_UpdateCustomerTheme over pairs of customer and sign-in state and watches the three
 * models it is given. The theme model takes the customer's theme, the scheme model changes along
 * with it, and the back-office model notifies its listeners only in the signed-out row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/entry/customer_theme_updater.h"
#include "protocol/client/client.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/trevano/zq_trevano_client_model.h"

namespace tavrix {
namespace {

TEST(CustomerThemeTest, TheSignedInCustomerChoosesTheThemeAndSigningOutEndsTheBackOfficeSession) {
  struct Case {
    bool signedIn;
    std::optional<std::string> customer;
    ZQCustomerTheme theme;
    bool disconnects;
  };
  const Case cases[] = {
      {true, "FENWO", ZQCustomerTheme::fenwo, false},
      {true, "brantel", ZQCustomerTheme::brantel, false},
      {true, "Acme", ZQCustomerTheme::neutral, false},
      {true, std::nullopt, ZQCustomerTheme::neutral, false},
      {false, "FENWO", ZQCustomerTheme::neutral, true},
  };
  testing::VirtualTime time;
  testing::LogCapture logs;
  Client client("http://127.0.0.1:9/", {});
  for (const auto& c : cases) {
    ZQTrevanoClientModel trevano(client);
    // The model starts on a theme other than the expected one (qo where fenwo is expected,
    // otherwise fenwo), so a match proves that the call set it.
    ZQCustomerThemeModel theme(c.theme == ZQCustomerTheme::fenwo ? ZQCustomerTheme::qo : ZQCustomerTheme::fenwo);
    ZQCustomerSchemeModel scheme;
    int trevanoNotices = 0;
    trevano.addListener([&] { ++trevanoNotices; });
    const auto before = scheme.scheme();

    ON_UpdateCustomerTheme(trevano, theme, scheme, c.customer, c.signedIn);
    EXPECT_EQ(theme.theme(), c.theme) << c.customer.value_or("none");
    EXPECT_NE(scheme.scheme(), before) << "the scheme follows the theme";
    // The client is unconnected in each row, so isNotConnected() cannot tell the rows apart; the
    // notices show whether a disconnect took place.
    EXPECT_EQ(trevanoNotices > 0, c.disconnects) << c.customer.value_or("none");
    EXPECT_TRUE(trevano.isNotConnected());
  }
  EXPECT_TRUE(logs.contains("Main", engine::log::Level::INFO, "Update customer theme FENWO"));
  EXPECT_TRUE(logs.contains("Main", engine::log::Level::INFO, "Update customer theme null"));
}

}  // namespace
}  // namespace tavrix
