#pragma once

// The cell of the shop DNA list's users column: how many users are linked
// to the shop, as a green user icon (one user) or users icon (more), a
// faint one for none, with the count as its tooltip; a tap opens the dialog
// that links users to the shop. While the count loads, and for an inactive
// shop, a grey icon without tooltip or action. The count loads when the
// cell is made and again whenever the users store reports a change, so it
// follows links made in the dialog.
//
//   ZQDnaLinkedUsersIcon::make({.customerId = 3, .dnaFileId = shop->id, .active = shop->active,
//                               .onTap = [this, id] { linkUsers(id); }})

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

class TavrixText;

struct ZQDnaLinkedUsersIconParams {
  engine::view::KeyPtr key{};
  std::int64_t customerId = 0;
  std::int64_t dnaFileId = 0;
  bool active = true;
  std::function<void()> onTap{};
};

// What the cell shows.
struct ZQDnaLinkedUsersLook {
  material::ZQIcons icon = material::ZQIcons::user;
  engine::view::Color color{};
  // None: no tooltip and no action.
  std::optional<std::string> tooltip{};
  bool operator==(const ZQDnaLinkedUsersLook&) const = default;
};

class ZQDnaLinkedUsersIcon final
    : public engine::view::ParamsView<ZQDnaLinkedUsersIcon, ZQDnaLinkedUsersIconParams, engine::view::StatefulView> {
 public:
  // The name of the column's definition, made in memory.
  static constexpr const char* kField = "dna-linked-users-icon";
  static constexpr double kSize = 24;

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The look for the linked users counted so far (none while loading).
  static ZQDnaLinkedUsersLook look(std::optional<std::size_t> linked, bool active, const TavrixText& texts);
};

}  // namespace tavrix
