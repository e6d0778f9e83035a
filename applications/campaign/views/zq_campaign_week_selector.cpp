/*
 * Draws the year dropdown and the strip of week tiles, and writes the user's choice back into the
 * shared campaign model. Both selectors use one keyed state, which listens to the model, reduces
 * what matters to a hash and rebuilds when that hash changes. Choosing a year or week calls the
 * model's setter, and the model's notification then leads to the redraw. A tile gets its selection
 * callback from the strip and hands the same callback to its small buttons. While the model is
 * busy that callback is empty, which is what turns off the tile and its buttons together.
 */
#include "applications/campaign/views/zq_campaign_week_selector.h"

#include <functional>

#include "applications/campaign/state/zq_campaign_folders.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "applications/campaign/views/zq_campaign_week_tile_buttons.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "ui/components/folders/zq_folder_indicators.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "core/models/shared/app_helpers.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/kit/material/zq_campaign_status_style.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// The result depends on the order of the values: starting from 1, adding 2 then 3 gives
// (1*31+2)*31+3 = 1026, while 3 then 2 gives 1056. Overflow wraps, which is well defined for an
// unsigned type.
std::size_t campaignHashCombine(std::size_t hash, std::size_t value) { return hash * 31 + value; }

// Mixes the busy flag, the selected folder and the offered folders, in that order. With everything
// else equal, a change of the busy flag moves the key by 31*31 = 961. No selection counts as 0. A
// fact that isn't mixed in here causes no rebuild through the listener.
std::size_t campaignSelectorKey(const ZQCampaignModel& model, const std::shared_ptr<TavrixFolder>& selected,
                        const ZQCampaignModel::Folders& folders) {
  std::size_t hash = model.isBusy() ? 1 : 0;
  hash = campaignHashCombine(hash, selected ? selected->uniqueHash() : 0);
  return campaignHashCombine(hash, campaign_folders::versionsHash(folders));
}

// Follows the provided model and rebuilds when the key changes.
template <class V>
class CampaignKeyedState : public ev::State<V> {
 public:
  // Without a provided model no listener is added and the key stays 0; the build methods then
  // return an empty view.
  void initState() override {
    model_ = ZQProvider<ZQCampaignModel>::maybeOf(this->context());
    if (!model_) return;
    // The key is taken before the listener is added, so the first notification is compared with
    // the state the first build shows.
    key_ = keyOf(*model_);
    listener_ = model_->addListener(this->guard().bind([this] {
      const std::size_t now = keyOf(*model_);
      // Most model notifications can concern other parts of the application; one that leaves the
      // key unchanged ends here without a rebuild.
      if (now != key_) this->setState([this, now] { key_ = now; });
    }));
  }
  // The model is shared with other views and can outlive this state, so the listener has to be
  // taken off it.
  void dispose() override {
    if (model_) model_->removeListener(listener_);
  }

 protected:
  // Supplies the key of the concrete selector. It is first called from initState rather than from
  // a constructor, so the override is already in place.
  virtual std::size_t keyOf(const ZQCampaignModel& model) const = 0;
  std::shared_ptr<ZQCampaignModel> model_;
  std::size_t key_ = 0;
  ev::ListenerId listener_{};
};

class CampaignYearSelectorState final : public CampaignKeyedState<ZQCampaignYearSelector> {
  std::size_t keyOf(const ZQCampaignModel& m) const override { return campaignYearSelectorKey(m); }

  ViewPtr build(ev::BuildContext& context) override {
    if (!model_) return ev::Empty();
    const ZQCampaignTexts t(TavrixText::of(context));
    const auto& colors = ZQMaterialTheme::of(context).colors;
    // The option callbacks capture this shared pointer instead of the state, so they keep the
    // model alive for themselves.
    auto model = model_;
    std::vector<material::ZQDropdownOption<std::int64_t>> options;
    for (const auto& year : model->yearFolders()) {
      options.push_back({.label = [name = year->name] { return name; },
                         .value = year->id.value_or(0),
                         .onSelected = [model, year](std::optional<std::int64_t>) {
                           engine::log::Logger::get("ZQCampaignYearSelector").finest("year " + year->name);
                           model->setYearFolder(year);
                         }});
    }
    // The face shows the selected year's name, or the prompt between dashes while no year is
    // chosen.
    const std::string shown =
        model->yearFolder() ? model->yearFolder()->name : "-- " + std::string(t.selectYear()) + " --";
    // In the primary colour where it reads on the page (a dark theme's
    // primary may be a dark grey).
    return ev::DecoratedBox(
        {.borderColor = colors.primaryInk,
         .borderWidth = 2,
         .radius = 60,
         .padding = ev::EdgeInsets::symmetric(20, 5),
         .child = material::ZQDropdown<std::int64_t>::make(
             {.options = std::move(options),
              .tooltip = [s = std::string(t.selectYear())] { return s; },
              .child = material::ZQDropdownSelectedItem::make({.label = [shown] { return shown; },
                                                               .style = ev::TextStyle{.color = colors.primaryInk}}),
              .disabled = model->isBusy()})});
  }
};

// Builds a tile for each week of the selected year and decides in one place whether the tiles may
// be used.
class CampaignWeekSelectorState final : public CampaignKeyedState<ZQCampaignWeekSelectorV2> {
  std::size_t keyOf(const ZQCampaignModel& m) const override { return campaignWeekSelectorKey(m); }

  ViewPtr build(ev::BuildContext&) override {
    if (!model_) return ev::Empty();
    auto model = model_;
    const bool busy = model->isBusy();
    // Falls back to 0 when no week is selected or the selected one has no id yet.
    const std::int64_t selected = model->weekFolder() && model->weekFolder()->id ? *model->weekFolder()->id : 0;
    const ZQCampaignUser user = model->user();
    std::vector<ViewPtr> tiles;
    for (const auto& week : campaign_folders::bySortStringDescending(model->weekFolders())) {
      const std::int64_t id = week->id.value_or(0);
      // Stays empty while the model is busy. The tile reads an empty callback as disabled, so no
      // separate flag is passed.
      std::function<void(std::shared_ptr<TavrixFolder>)> choose;
      if (!busy) {
        choose = [model](std::shared_ptr<TavrixFolder> folder) {
          engine::log::Logger::get("ZQCampaignWeekSelectorV2").finest("selected " + folder->name);
          model->setWeekFolder(std::move(folder));
        };
      }
      // The key comes from the week's id and not from its position, so it stays with the week when
      // the order changes.
      tiles.push_back(ZQCampaignWeekFolderV2::make({.key = ev::key("week-" + std::to_string(id)),
                                                   .folder = week,
                                                   .selected = id == selected,
                                                   .onSelected = std::move(choose),
                                                   .showStatus = user.root}));
    }
    return ev::SizedBox(
        {.height = 82.5,
         .child = ev::ScrollView({.child = ev::Row({.children = std::move(tiles), .spacing = 20}),
                                  .horizontal = true,
                                  .vertical = false})});
  }
};

}  // namespace

// Uses the selected year and all year folders; a change to a week doesn't enter this key.
std::size_t campaignYearSelectorKey(const ZQCampaignModel& model) {
  return campaignSelectorKey(model, model.yearFolder(), model.yearFolders());
}

// The same hash over the selected week and the weeks offered, so the strip also follows a change
// of year through its new folder list.
std::size_t campaignWeekSelectorKey(const ZQCampaignModel& model) {
  return campaignSelectorKey(model, model.weekFolder(), model.weekFolders());
}

std::unique_ptr<ev::StateBase> ZQCampaignYearSelector::createState() const {
  return std::make_unique<CampaignYearSelectorState>();
}

std::unique_ptr<ev::StateBase> ZQCampaignWeekSelectorV2::createState() const {
  return std::make_unique<CampaignWeekSelectorState>();
}

namespace {
// What the tile's small facts aim at (ZQCampaignStatusStyle::ink).
constexpr double kSmallTextRatio = 5;
}  // namespace

// Derives colours, icon and buttons from the folder's status and the user's role, then wraps the
// result in one clickable surface. The folder is dereferenced at once, so params.folder must be
// set.
ViewPtr ZQCampaignWeekFolderV2::build(ev::BuildContext& context) const {
  const auto& folder = *params.folder;
  const ZQCampaignStatus status = ZQCampaignStatusExtension::fromFolder(folder);
  const auto& theme = ZQMaterialTheme::dataOf(context);
  const ev::Color background = ZQCampaignStatusStyle::color(status, theme, params.selected);
  // The status's own ink frames the tile; its texts and icons take the ink
  // that reads on the tile.
  const ev::Color frame = ZQCampaignStatusStyle::onColor(status, theme, params.selected);
  const ev::Color text = ZQCampaignStatusStyle::ink(status, theme, params.selected);
  // A tile without a provided model still draws, with a default user in place of the real one.
  auto model = ZQProvider<ZQCampaignModel>::maybeOf(context);
  const ZQCampaignUser user = model ? model->user() : ZQCampaignUser{};
  using campaign_folders::WeekIcon;
  // The plain folder is the starting value; the switch replaces it for the other three cases.
  material::ZQIcons icon = material::ZQIcons::folder;
  switch (campaign_folders::weekIconOf(folder, user.root || user.manager || user.administrator)) {
    case WeekIcon::locked: icon = material::ZQIcons::folderLock; break;
    case WeekIcon::checked: icon = material::ZQIcons::folderCheck; break;
    case WeekIcon::pen: icon = material::ZQIcons::folderPen; break;
    case WeekIcon::plain: break;
  }
  // Null when the model, its definition store or the definition itself is absent; the check for
  // the deadline button receives that null.
  const auto deadline = model && model->services().definitions
                            ? model->services().definitions->findByName("campaignWeekDeadlineMailDateTime")
                            : nullptr;
  // The name with the manager's buttons.
  std::vector<ViewPtr> head{ev::Text({.text = folder.name, .style = {.color = text, .size = 16, .weight = 700}})};
  // Common parameters for both buttons. Each button takes its own copy below because only the key
  // differs. The selection callback goes along, so a busy model disables them too.
  const ZQCampaignWeekTileButtonParams buttons{.key = {}, .folder = params.folder, .onSelected = params.onSelected,
                                               .selected = params.selected, .color = text};
  if (campaign_folders::deleteButtonShown(folder, user.manager)) {
    auto p = buttons;
    p.key = ev::key("delete");
    head.push_back(ZQCampaignWeekDeleteButton::make(std::move(p)));
  }
  if (campaign_folders::deadlineMailButtonShown(folder, user.manager, deadline.get())) {
    auto p = buttons;
    p.key = ev::key("deadline");
    head.push_back(ZQCampaignWeekDeadlineMailButton::make(std::move(p)));
  }
  // The week's files and bytes, and for a root user its status word.
  const std::int64_t id = folder.id.value_or(0);
  const ev::TextStyle small{.color = ZQCampaignStatusStyle::ink(status, theme, params.selected, kSmallTextRatio), .size = 10};
  std::vector<ViewPtr> facts{
      ZQFolderFigureIndicator::make(
          {.key = ev::key("files"), .folderId = id, .figure = ZQFolderFigure::fileCount, .style = small}),
      ZQFolderFigureIndicator::make(
          {.key = ev::key("bytes"), .folderId = id, .figure = ZQFolderFigure::storageUsed, .style = small})};
  if (params.showStatus) {
    // An inactive week reads "archived" whatever its status, so an approved week that was archived
    // doesn't show "approved". Any active status other than approved or published reads "edit".
    const std::string word = !folder.active ? "archived"
                             : status == ZQCampaignStatus::approved ? "approved"
                             : status == ZQCampaignStatus::published ? "published"
                                                                     : "edit";
    facts.push_back(ev::Text({.text = word, .style = small}));
  }
  std::vector<ViewPtr> lines{ev::Row({.children = std::move(head), .spacing = 20, .crossAlign = ev::CrossAlign::Center}),
                             ev::Row({.children = std::move(facts), .spacing = 20})};
  // Local copies for the click callback, which runs after build and so shouldn't refer to this
  // view's params.
  auto onSelected = params.onSelected;
  auto chosen = params.folder;
  ViewPtr tile = ev::DecoratedBox(
      {.color = background,
       .borderColor = frame,
       .borderWidth = 2,
       .radius = 10,
       .padding = ev::EdgeInsets::all(10),
       .child = ev::Row({.children = {material::ZQIcon::make({.icon = icon, .color = text, .size = 48}),
                                      ev::Column({.children = std::move(lines), .spacing = 5,
                                                  .mainAlign = ev::MainAlign::Center})},
                         .spacing = 10,
                         .crossAlign = ev::CrossAlign::Center})});
  // Clicked, or reached with Tab and chosen with Enter or Space.
  std::function<void()> choose;
  // Left empty when the tile can't be chosen, so the ink response gets no press handler either.
  if (onSelected) choose = [onSelected, chosen] { onSelected(chosen); };
  // One condition drives both effects: without a callback the tile is drawn at 0.6 opacity and
  // ignores input, including input to the buttons inside it.
  return ev::Opacity({.opacity = onSelected ? 1.0 : 0.6,
                      .ignoreInput = !onSelected,
                      .child = material::ZQInkResponse::make(
                          {.onPressed = std::move(choose), .child = tile, .radius = 10, .controlsInside = true})});
}

}  // namespace tavrix
