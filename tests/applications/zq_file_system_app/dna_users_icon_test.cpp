// What a cell of the shop DNA list's users column shows for the users
// linked to the shop.

#include <gtest/gtest.h>

#include "applications/zq_file_system_app/zq_dna_linked_users_icon.h"
#include "core/labels/label_translations.h"

namespace tavrix {
namespace {

using material::ZQIcons;
namespace ev = engine::view;

// The count and the active flag are judged together: a missing count means still loading, whereas
// a count of 0 is an answer and gets the label "0 Users". An inactive shop stays grey without a
// label even though its row passes 2.
TEST(ZQDnaLinkedUsersIcon, CountsTheLinkedUsersInGreenAndIsGreyWhileLoadingOrInactive) {
  const ev::Color grey{0, 0, 0, 0.12};
  const ev::Color green = ev::Color::rgb(0x198754);
  // Copied from green so that only the opacity differs; a zero count is expected in this paler
  // green, not in the grey.
  ev::Color faint = green;
  faint.a = 0.35;
  struct Case {
    const char* what;
    std::optional<std::size_t> linked;
    bool active;
    bool dutch;
    ZQDnaLinkedUsersLook look;
  } cases[] = {
      {"loading", std::nullopt, true, false, {ZQIcons::user, grey, std::nullopt}},
      {"an inactive shop", 2, false, false, {ZQIcons::user, grey, std::nullopt}},
      {"none", 0, true, false, {ZQIcons::user, faint, "0 Users"}},
      {"one", 1, true, false, {ZQIcons::user, green, "1 User"}},
      {"two", 2, true, false, {ZQIcons::users, green, "2 Users"}},
      {"one, in Dutch", 1, true, true, {ZQIcons::user, green, "1 Gebruiker"}},
      {"three, in Dutch", 3, true, true, {ZQIcons::users, green, "3 Gebruikers"}},
  };
  // The row's description is streamed so that a failure names its case.
  for (const auto& c : cases) EXPECT_EQ(ZQDnaLinkedUsersIcon::look(c.linked, c.active, (c.dutch ? appTextNL() : appTextEN())), c.look) << c.what;
}

}  // namespace
}  // namespace tavrix
