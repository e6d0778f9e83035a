/*
 * Turns the records of a list's page into selectable cards. tile() looks a record up, takes its
 * transformed form and its row colour once, and hands both to a selector; the selector's builder
 * picks one of the three layouts and puts it in the common card. The fields in the lower part of a
 * card go through the same metadata container in each layout. container() then lets the finished
 * tiles wrap in the width at hand. Callbacks hold the list state as a plain pointer, so it has to
 * outlive the views made here.
 */
#include "lists/zq_record_list_tiles.h"

#include "core/models/lists/zq_selected_items_model.h"
#include "core/reactive/zq_selector.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "lists/generic/list/generic_list.h"
#include "lists/zq_record_list.h"
#include "lists/zq_record_list_actions.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/records/i_database_object.h"
#include "ui/components/files/zq_file_picture.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_heading.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& tilesLogger() { return engine::log::Logger::get("ZQRecordList"); }

using Record = std::shared_ptr<IDatabaseObject>;

// The fields of a tile's lower part, with form widths of their own.
ViewPtr fieldsOf(ZQRecordListState& list, const Record& record, ViewType viewType, bool selected,
                 std::set<std::string> excluded) {
  // The excluded names are fields the caller draws elsewhere in the tile; the file tile passes
  // some, the other two pass an empty set.
  auto settings = list.rowSettings(
      {.record = record, .viewType = viewType, .selected = selected, .excluded = std::move(excluded)});
  // Label 120, gap 10 and data 220 make 350, which fits the 360 that two paddings of 20 leave of a
  // 400 wide tile. Change one of these numbers and the others have to follow.
  return ev::Padding(
      {.padding = ev::EdgeInsets{.left = 20, .top = 0, .right = 20, .bottom = 15},
       .child = ZQProvider<ZQFormFieldModel>::make(
           {.create = [](BuildContext&) {
              // The model is made for this tile alone and belongs to the provider, which disposes
              // it with the tile (disposeValue).
              return std::make_shared<ZQFormFieldModel>(
                  ZQFormFieldModelParams{.dataWidth = 220, .labelWidth = 120, .betweenPadding = 10});
            },
            .child = ZQMetadataContainer::make(
                {.settings = std::move(settings),
                 .instantiateComponentCallback = list.params().onInstantiateComponent}),
            .disposeValue = true})});
}

// The card of every tile: 400 wide, on the record's own colour when the
// owner gives one; a tap, or Enter or Space while it has the focus,
// toggles the selection.
ViewPtr card(ZQRecordListState& list, ev::BuildContext& context, std::int64_t id, bool selected, ViewPtr content,
             std::optional<ev::Color> surface) {
  // The tap asks for the opposite of the selection seen at build time. That stays right because
  // the selector in tile() builds the card again when the selection of this id changes. Without a
  // surface colour the card gets none passed and uses its own.
  auto* state = &list;
  return ev::SizedBox(
      {.width = ZQRecordListTiles::kTileWidth,
       .child = material::ZQInkResponse::make(
           {.onPressed = [state, &context, id, selected] { state->selectionUpdate(context, id, !selected); },
            .child = components::ZQCard::make({.animated = true,
                                               .child = content,
                                               .selected = selected,
                                               .color = surface ? std::optional<ev::ColorRef>(*surface) : std::nullopt}),
            .controlsInside = true})});
}

// Gives null in a list without multiple selection. The callers put the result straight among a
// row's children, so a null child there means "nothing at this place". Unlike the card's tap, the
// box passes on its own new value.
ViewPtr checkBox(ZQRecordListState& list, ev::BuildContext& context, std::int64_t id, bool selected) {
  if (!list.params().multipleSelect) return nullptr;
  auto* state = &list;
  return material::ZQCheckBox::make(
      {.value = selected, .onChanged = [state, &context, id](bool on) { state->selectionUpdate(context, id, on); }});
}

// Takes the entries by value because it moves the component out of each one; the caller's entries
// are used up afterwards.
ViewPtr iconRow(std::vector<ZQMetadataFieldEntry> entries, ev::MainAlign align) {
  std::vector<ViewPtr> icons;
  for (auto& e : entries) icons.push_back(std::move(e.component));
  return ev::Row({.children = std::move(icons), .spacing = 10, .mainAlign = align, .crossAlign = ev::CrossAlign::Center});
}

// ---- The plain tile ----

ViewPtr genericTile(ZQRecordListState& list, ev::BuildContext& context, const Record& record, bool selected) {
  const auto& p = list.params();
  // A record without an id counts as id 0 for selecting.
  const std::int64_t id = record->id.value_or(0);
  const bool admin = list.model().isAdministrator();
  const bool user = record->klass() == EntityClass::TavrixUser;
  std::vector<ZQMetadataFieldEntry> actions;
  auto& a = list.actions();
  // Resetting login attempts is offered for user records alone, and there to administrators alone.
  if (user && admin) actions.push_back(a.resetUserLoginAttempts(record));
  // The icons appear from left to right in the order they are added here.
  if (p.showItemInfoIcon) actions.push_back(a.itemInfo(record));
  if (p.showItemEditIcon) actions.push_back(a.itemEdit(record));
  if (p.showItemEditVolatileIcon) actions.push_back(a.itemEditVolatile(record));
  if (p.showItemDuplicateIcon) actions.push_back(a.itemDuplicate(record));
  if (p.showItemDeleteIcon) actions.push_back(a.itemDelete(record));
  if (p.showImpersonateUserIcon) actions.push_back(a.impersonateUser(record));
  // Counted before the entries are moved into iconRow below; the width must not be read from the
  // vector once it has been given away. Three icons need 3 × 24 + 2 × 10 = 92.
  const int n = static_cast<int>(actions.size());
  // A copy of the name, so that the heading's text callback does not hold on to the record.
  const std::string name = record->name;
  ViewPtr title = ev::Row({.children = {checkBox(list, context, id, selected),
                                        ev::Expanded({.child = material::ZQHeading::make(
                                                          {.text = [name] { return name; },
                                                           .disabled = list.model().isDisabled(*record)})})},
                           .spacing = 8,
                           .crossAlign = ev::CrossAlign::Center});
  // The action area has a fixed width and the title takes what remains, so a long name cannot push
  // the icons off the card. The lock is null when it is switched off.
  ViewPtr line = ev::Padding(
      {.padding = ev::EdgeInsets::symmetric(16, 0),
       .child = ev::Row({.children = {p.showResourceLockIcon ? a.resourceLock(record).component : nullptr,
                                      ev::Expanded({.child = title}),
                                      ev::SizedBox({.width = ZQRecordListTiles::actionAreaWidth(n),
                                                    .child = iconRow(std::move(actions), ev::MainAlign::End)})},
                         .spacing = 16,
                         .crossAlign = ev::CrossAlign::Center})});
  // Records that are not files come here in the shop view too, so the fields follow the list's
  // view type instead of a fixed one.
  const ViewType viewType = p.viewType;
  return ev::Column({.children = {ev::SizedBox({.height = 10}), line, fieldsOf(list, record, viewType, selected, {})}});
}

// ---- The file tile ----

// The components of a row of fields shown over a file's picture.
std::vector<ViewPtr> overlayFields(ZQRecordListState& list, ev::BuildContext& context, const Record& record,
                                   const std::vector<std::string>& fields) {
  std::vector<ViewPtr> out;
  // Without fields no renderer is made at all.
  if (fields.empty()) return out;
  // The table layout yields one cell per field, without the form's labels and widths around it;
  // the row is limited to the named fields.
  auto settings = list.rowSettings({.record = record, .viewType = ViewType::table, .fields = fields, .reportsSelection = false});
  // The renderer serves for this single row and is disposed before the cells are turned into
  // components, so the row has to stand on its own.
  ZQMetadataRenderer renderer(list.rendererParams(std::move(settings)));
  ZQMetadataTableRow row = renderer.renderTableRow(ZQMetadataRenderContext::of(context));
  renderer.dispose();
  for (const auto& cell : row.cells) out.push_back(cell.component());
  return out;
}

ViewPtr fileTile(ZQRecordListState& list, ev::BuildContext& context, const Record& record, bool selected) {
  const auto& p = list.params();
  const std::int64_t id = record->id.value_or(0);
  auto& a = list.actions();
  // The thumbnail is also the fallback: the large preview appears only with showFilePreview on and
  // showThumbnails off. With both on, the thumbnail wins.
  const bool thumbnails = p.showThumbnails || !p.showFilePreview;
  const auto& colors = ZQMaterialTheme::of(context).colors;
  ViewPtr picture;
  if (thumbnails) {
    picture = ev::Positioned({.left = 10, .top = 10, .child = a.fileThumbnail(record).component});
  } else {
    // The preview fills the area except for 10 at the bottom: 252 − 10 = 242 high.
    picture = ev::Positioned(
        {.left = 0, .top = 0, .right = 0, .bottom = 10,
         .child = ev::DecoratedBox({.color = colors.surfaceContainerHigh, .radius = 5,
                                    .corners = ev::Corners{.topLeft = true, .topRight = true, .bottomRight = false, .bottomLeft = false},
                                    .child = ev::Center(a.filePreview(record).component)})});
  }
  std::vector<ViewPtr> strip;
  strip.push_back(checkBox(list, context, id, selected));
  // With the actions menu on, the strip shrinks to the check box, the lock and the menu; the
  // separate icons are left out.
  const bool menu = p.showActionsIcon;
  // A download icon needs a handler as well as its switch.
  if (p.showFileDownloadIcon && p.onFileDownload && !menu) strip.push_back(a.fileDownload(record).component);
  if (p.showFileContentIcon && !menu) strip.push_back(a.fileContent(record).component);
  if (p.showResourceLockIcon) strip.push_back(a.resourceLock(record).component);
  if (!menu) {
    if (p.showItemInfoIcon) strip.push_back(a.itemInfo(record).component);
    if (p.showItemEditIcon) strip.push_back(a.itemEdit(record).component);
    if (p.showItemEditVolatileIcon) strip.push_back(a.itemEditVolatile(record).component);
    if (p.showItemDuplicateIcon) strip.push_back(a.itemDuplicate(record).component);
    if (p.showItemDeleteIcon) strip.push_back(a.itemDelete(record).component);
    if (p.showImpersonateUserIcon) strip.push_back(a.impersonateUser(record).component);
  } else {
    strip.push_back(a.actionsMenu(record).component);
  }
  // The row with the menu button goes without the vertical padding that the row of plain icons
  // gets.
  ViewPtr actions = ev::DecoratedBox(
      {.color = colors.surfaceContainerHighest,
       .radius = 5,
       .padding = ev::EdgeInsets::symmetric(10, menu ? 0 : 10),
       .child = ev::Row({.children = std::move(strip), .spacing = 10, .crossAlign = ev::CrossAlign::Center})});
  // The strip comes first, the chosen fields to the right of it; the whole group hangs on the
  // right edge.
  std::vector<ViewPtr> right{actions};
  for (auto& f : overlayFields(list, context, record, p.tileRightFields)) right.push_back(std::move(f));
  // The picture is the first child of the stack and the two rows follow, so that they lie over it.
  ViewPtr area = ev::SizedBox(
      {.height = thumbnails ? ZQRecordListTiles::kThumbnailAreaHeight : ZQRecordListTiles::kPreviewAreaHeight,
       .child = ev::Stack({.children = {
                               picture,
                               ev::Positioned({.left = 5, .top = 5,
                                               .child = ev::Row({.children = overlayFields(list, context, record, p.tileLeftFields),
                                                                 .spacing = 10})}),
                               ev::Positioned({.top = 5, .right = 5,
                                               .child = ev::Row({.children = std::move(right), .spacing = 10,
                                                                 .crossAlign = ev::CrossAlign::Start})}),
                           }})});
  // What is shown over the picture is not repeated among the fields below. A name in both lists is
  // harmless, as the set holds it once.
  std::set<std::string> excluded(p.tileLeftFields.begin(), p.tileLeftFields.end());
  excluded.insert(p.tileRightFields.begin(), p.tileRightFields.end());
  return ev::Column({.children = {area, fieldsOf(list, record, ViewType::tile, selected, std::move(excluded))}});
}

// ---- The shop tile ----

ViewPtr shopTile(ZQRecordListState& list, const Record& record, bool selected) {
  const auto& p = list.params();
  // Lower-cased first, so "Report.PDF" counts as a PDF; "a.pdf.txt" does not, since only the end
  // is compared.
  const bool pdf = text::toLower(record->name).ends_with(".pdf");
  ViewPtr contentIcon;
  if (p.showFileContentIcon) {
    // Other files get an empty box of the icon's width, 24, in its place.
    contentIcon = pdf ? list.actions().fileContent(record).component : ev::SizedBox({.width = 24});
  }
  // With content icons on, the fixed boxes leave at most 400 − 24 − 72 = 304 in the middle, enough
  // for the preview of 200.
  ViewPtr line = ev::Row(
      {.children = {p.showFileContentIcon ? ev::SizedBox({.width = 24}) : nullptr,
                    ev::Expanded({.child = ev::Center(ZQFilePreview::make(
                                                           {.key = ev::key(record->getRecordKey("ZQFilePreview")),
                                                            .recordId = record->id.value_or(0),
                                                            .size = 200}))}),
                    ev::SizedBox({.width = 72,
                                  .child = ev::Row({.children = {contentIcon}, .mainAlign = ev::MainAlign::End})})},
       .crossAlign = ev::CrossAlign::Center});
  // The shop tile has no check box of its own; selecting goes through the card around it.
  return ev::Column({.children = {ev::SizedBox({.height = 10}), line, fieldsOf(list, record, ViewType::shop, selected, {})}});
}

}  // namespace

ViewPtr ZQRecordListTiles::container(ZQRecordListState& list, const GenericListItems& items) {
  ZQTracerMixin::trace(tilesLogger());
  std::vector<ViewPtr> tiles;
  tiles.reserve(items.size());
  // Asks for every item of the page, so the cost of the tile view grows with the page size.
  for (std::size_t i = 0; i < items.size(); ++i) tiles.push_back(items.item(i));
  auto* state = &list;
  // The builder can run again for another width, so it copies the tiles into each new wrap and
  // keeps its own. The box takes the full width to make free room tappable too: at 1000 wide, two
  // tiles fill 800 and the remaining 200 still report a list tap.
  return ev::LayoutBuilder({.builder = [tiles = std::move(tiles), state](ev::BuildContext&, ev::Size size) -> ViewPtr {
    return ev::Gesture({.child = ev::SizedBox({.width = size.width, .child = ev::Wrap({.children = tiles})}),
                        .onTap = [state] {
                          // The handler is looked up at the moment of the tap, so a later change
                          // of the list's parameters counts.
                          if (state->params().onListTap) state->params().onListTap();
                        }});
  }});
}

ViewPtr ZQRecordListTiles::tile(ZQRecordListState& list, ev::BuildContext& context, std::int64_t id) {
  // The cast gives null for an id the store lacks and for a model that is no database object; both
  // end in an empty view.
  auto stored = std::dynamic_pointer_cast<IDatabaseObject>(list.model().store().findModelById(id));
  if (!stored) return ev::Empty();
  auto record = list.model().transformRecord(stored);
  const auto& p = list.params();
  std::optional<ev::Color> surface;
  // The owner judges the stored record, not the transformed one. Asked here, outside the
  // selector's builder, so a change of selection does not ask again.
  if (p.rowColorCallback) surface = p.rowColorCallback(*stored);
  const bool file = list.model().isFilesStore();
  const ViewType viewType = p.viewType;
  auto* state = &list;
  const char* trace = file ? (viewType == ViewType::shop ? "MODEL (5) selection changed " : "MODEL (4) selection changed ")
                           : "MODEL (6) selection changed ";
  // The tile of a new version is a new tile.
  return ZQSelector<ZQSelectedItemsModel, bool>(
      {.key = ev::key(file ? stored->getKey("ZQCard") : std::to_string(id)),
       .selector = [id](ZQSelectedItemsModel& selection) { return selection.isSelected(id); },
       .builder = [state, record, file, viewType, surface, id](BuildContext& c, ZQSelectedItemsModel&, const bool& selected) {
         // Records that are not files leave content null and fall through to the plain tile.
         ViewPtr content;
         if (file) content = viewType == ViewType::shop ? shopTile(*state, record, selected) : fileTile(*state, c, record, selected);
         if (!content) content = genericTile(*state, c, record, selected);
         return card(*state, c, id, selected, content, surface);
       },
       .onChanged = [trace](const bool&, const bool& next) {
         // Tracing is all that happens here; the rebuild itself comes from the selector.
         ZQTracerMixin::trace(tilesLogger(), std::string(trace) + (next ? "true" : "false"));
       }});
}

}  // namespace tavrix
