// Which frame a signed-in user sees: the edition the command line names,
// else the one of the user's own customer, else the home page; nothing
// until the customer is known or the sign-in has ended. And which one shows
// while nobody is signed in: the signed-out desktop of an edition that the
// command line names and that has a login screen, else the shell's pages.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/pages/signed_in_frame.h"
#include "app/pages/signed_out_frame.h"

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

TEST(SignedOutFrameTest, AnEditionWithALoginScreenShowsItsSignedOutDesktop) {
  const struct {
    const char* option;
    std::optional<std::string> edition;
  } cases[] = {
      {"", std::nullopt},
      {"TalvoMediaManager", "talvo_media_manager"},
      {"qo", "qo"},
      {"Wistar Co", "wistar_co"},
      {"brantel", "brantel"},
      // Editions whose signed-out desktop has no login dialog keep the
      // shell's pages, where a user can sign in.
      {"Fenwo", std::nullopt},
      {"TalvoMerisk", std::nullopt},
      {"default", std::nullopt},
      {"Bakery", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SignedOutFrame::editionOf(c.option), c.edition) << c.option;
}

}  // namespace
}  // namespace tavrix
