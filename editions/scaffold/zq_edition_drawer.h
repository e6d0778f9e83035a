#pragma once

// An edition's drawer of applications: every entry the user may open, each
// behind a render gate, in one of two templates. The full drawer (cookie
// editions) has a logo header, the dashboard first, a storage bar at its
// foot and an icons-only mode; the basic drawer (plain editions) has a title
// header and the chat room first. Choosing an entry hands its description
// (tag, unique view key, payload) to the controller, which closes the drawer
// and launches it.
//
// The entries are plain data (ZQEditionDrawer::entries), the view maps them
// onto the drawer menu. The view rebuilds when the top-level folders change
// (the full drawer: any new version of one; the basic drawer: their number),
// when the user model notifies, and, in the full drawer, when the desktop
// layout does; a change of the gates gives the full drawer's menu a new key,
// which closes its open sub-menu.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "editions/scaffold/zq_edition.h"
#include "editions/scaffold/zq_render_gates.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class FilesStore;
class TavrixText;
class ZQCustomerScaffoldModel;

// The payloads of the entries, built anew at every build.
struct ZQEditionDrawerPayloads {
  std::string imageBank{};
  std::string shopDna{};
  std::string shopDnaReadOnly{};
  std::string ownShops{};
  std::string dashboard{};
  std::string ownShopRecord{};
  // The user model has a customer id and a user record.
  bool ownShopRecordEntry = false;

  // The own shops are those of the files store that it holds (none without one).
  static ZQEditionDrawerPayloads of(const ZQCustomerScaffoldModel& model, const FilesStore* files);
};

// The caption in the language of the texts given; the menu asks it each time
// it draws the entry, in the current language.
using ZQEditionDrawerCaption = std::function<std::string(const TavrixText&)>;

struct ZQEditionDrawerEntry {
  material::ZQIcons icon = material::ZQIcons::circle;
  ZQEditionDrawerCaption caption{};
  // Tag, unique view key and payload; no tag for a group.
  ZQApplicationInfoPtr info{};
  std::vector<ZQEditionDrawerEntry> subEntries{};
};

class ZQEditionDrawer final : public engine::view::StatelessView {
 public:
  static constexpr double kStorageBarHeight = 50;
  static constexpr std::int64_t kStorageCapacity = 100000000000;

  explicit ZQEditionDrawer(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // The entries shown to a user, in order.
  static std::vector<ZQEditionDrawerEntry> entries(const ZQEdition& edition, const ZQRenderGates& gates,
                                                   const ZQEditionDrawerPayloads& payloads);
  // The full drawer's width: 125 with icons only, else 500.
  static double fullWidth(bool iconsOnly) { return iconsOnly ? 125 : 500; }
  // What the full drawer's menu is keyed by: the root folders' value and
  // the gates of its entries.
  static std::size_t menuKey(std::size_t rootFolders, const ZQRenderGates& gates);
};

}  // namespace tavrix
