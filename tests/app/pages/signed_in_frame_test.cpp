// Which frame a signed-in user sees: the edition the command line names,
// else the one of the user's own customer, else the home page; nothing
// until the customer is known or the sign-in has ended.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/pages/signed_in_frame.h"

namespace tavrix {
namespace {

TEST(SignedInFrameChoiceTest, TheOptionThenTheCustomersNameChooseTheScaffold) {
  using Kind = SignedInFrameChoice::Kind;
  struct Case {
    const char* option;
    std::optional<std::string> customer;
    bool settled;
    Kind kind;
    const char* tag;
  };
  const Case cases[] = {
      {"", std::nullopt, false, Kind::waiting, ""},
      {"", std::nullopt, true, Kind::home, ""},
      {"", "Bakery", false, Kind::home, ""},
      {"", "TalvoMerisk", false, Kind::edition, "zq-talvo-merisk-scaffold"},
      {"", "TalvoMediaManager", false, Kind::edition, "zq-talvo-media-manager-scaffold"},
      {"", "Wistar Co", false, Kind::edition, "zq-wistar-co-scaffold"},
      // The option wins, once the user's customer is known or the sign-in
      // has ended.
      {"Qo", std::nullopt, false, Kind::waiting, ""},
      {"Qo", std::nullopt, true, Kind::edition, "zq-qo-scaffold"},
      {"brantel", "TalvoMerisk", false, Kind::edition, "zq-brantel-scaffold"},
      {"Default", "Fenwo", false, Kind::edition, "zq-default-scaffold"},
  };
  for (const auto& c : cases) {
    const auto choice = SignedInFrameChoice::of(c.option, c.customer, c.settled);
    EXPECT_EQ(choice.kind, c.kind) << c.option << " / " << c.customer.value_or("-");
    EXPECT_EQ(choice.scaffoldTag, c.tag) << c.option << " / " << c.customer.value_or("-");
  }
}

}  // namespace
}  // namespace tavrix
