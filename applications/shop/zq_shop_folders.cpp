/*
 * Draws the shop's folder blocks as cards spread over columns of a fixed width, and draws them
 * anew when the model notifies. Each run goes over the blocks twice: first a height is computed
 * for each from its number of entries, so that the masonry can assign columns without measuring a
 * view, then the cards are built and put into the columns assigned. The computed heights are right
 * only while a drawn entry takes one line of the fixed height, which is why the visible kinds of
 * entry share one line box.
 */
#include "applications/shop/zq_shop_folders.h"

#include <algorithm>

#include "core/extensions/color_extension.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/palette.h"
#include "engine/view/scroll_view.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

constexpr ev::Color kShopFolderRed = ev::Color::rgb(0xD32F2F);

// The height is fixed here rather than left to the text, because blockHeight multiplies the same
// constant; a line of another height would put the masonry's sums out of step with the drawing.
ViewPtr folderLine(ViewPtr child) {
  return ev::SizedBox({.height = ZQShopFolderWidgetFactory::kLineHeight,
                       .child = ev::Align({.x = 0, .y = 0.5, .child = std::move(child)})});
}

// The highlight as the text of a hovered item, brought to read on its
// block: the light theme's highlight is a pale grey-blue, made for grounds,
// that reads on no light card.
ev::ColorRef highlightOnCard(const ZQMaterialColors& colors) {
  const auto& palette = ev::Palette::current();
  const auto highlight = palette.resolve(colors.highlight);
  const auto card = palette.resolve(colors.card);
  // If either colour does not resolve in the current palette there is no pair to compare, so the
  // highlight goes back unadjusted.
  if (!highlight || !card) return colors.highlight;
  return ColorExtension::readableOn(*highlight, *card);
}

// The builder runs after this call has returned, so it captures copies of the text, the id and the
// callback, not the reference to the item. The key follows the folder: id 42 gives
// "shop-folder-42".
ViewPtr clickableEntry(const ZQShopFolderItem& item, const ZQShopNavigate& navigate, bool header) {
  const std::string text = header ? item.name : ZQShopFolderTree::bulletPrefix(item.level) + item.name;
  const std::int64_t id = item.folderId;
  return ZQHoverHandleBuilder::make(
      {.key = ev::key("shop-folder-" + std::to_string(id)),
       .builder = [text, header, id, navigate](ev::BuildContext& context, bool hovered) -> ViewPtr {
         const auto& colors = ZQMaterialTheme::of(context).colors;
         // The page's text colour (black in the light theme, light in the
         // dark one, where black would not read); a hovered item takes the
         // highlight, a hovered header the primary colour.
         ev::ColorRef color = colors.onSurface;
         if (hovered) color = header ? colors.primary : highlightOnCard(colors);
         // Pressed by pointer, or by Enter or Space with the focus.
         return material::ZQInkResponse::make(
             {.onPressed = [navigate, id] {
                // Calling an empty std::function throws, so without a navigate callback the entry
                // is still drawn and a press does nothing.
                if (navigate) navigate(id);
              },
              .child = folderLine(ev::Text({.text = text, .style = {.color = color, .weight = header ? 700 : 400}})),
              .hoverColor = ev::ColorRef(ev::Color{0, 0, 0, 0})});
       }});
}

}  // namespace

// The kind comes from the same entryKind that blockHeight counts with, so the computed height and
// the drawn lines agree.
ViewPtr ZQShopFolderWidgetFactory::create(const ZQShopFolderItem& item) const {
  switch (ZQShopFolderTree::entryKind(item)) {
    case ZQShopFolderEntryKind::clickableHeader:
      return clickableEntry(item, navigate, true);
    case ZQShopFolderEntryKind::staticHeader:
      return folderLine(ev::Text({.text = item.name, .style = {.weight = 700}}));
    case ZQShopFolderEntryKind::clickableItem:
      return clickableEntry(item, navigate, false);
    case ZQShopFolderEntryKind::staticSubHeader:
      return folderLine(ev::Text({.text = ZQShopFolderTree::bulletPrefix(item.level) + item.name,
                            .style = {.weight = 500}}));
    case ZQShopFolderEntryKind::nothing:
      // Such an entry has no line, and blockHeight leaves this kind out of its count; the two must
      // change together.
      return nullptr;
    case ZQShopFolderEntryKind::unexpected:
      break;
  }
  // An unexpected entry stays visible with the values that led to it: level 3, clickable, named
  // "Boots" reads "3, true, Boots".
  return folderLine(ev::Text({.text = std::to_string(item.level) + ", " + (item.clickable ? "true" : "false") + ", " + item.name,
                        .style = {.color = kShopFolderRed, .italic = true}}));
}

// The padding counts at the top and at the bottom: 5 entries take 5 * 24 + 2 * 10 = 140, and a
// block without entries still takes 20.
double ZQShopFolders::blockHeight(std::size_t entries) {
  return static_cast<double>(entries) * ZQShopFolderWidgetFactory::kLineHeight + 2 * kPanelPadding;
}

// Three entries of which one draws nothing count as two: 2 * 24 + 20 = 68.
double ZQShopFolders::blockHeight(const std::vector<ZQShopFolderItem>& block) {
  const auto drawn = std::count_if(block.begin(), block.end(), [](const ZQShopFolderItem& item) {
    return ZQShopFolderTree::entryKind(item) != ZQShopFolderEntryKind::nothing;
  });
  return blockHeight(static_cast<std::size_t>(drawn));
}

ViewPtr ZQShopFolders::build(ev::BuildContext& context) const {
  auto model = ZQProvider<ZQShopFoldersModel>::maybeOf(context);
  if (!model) return ev::Empty();
  const ZQShopFolderWidgetFactory factory{.navigate = params.navigate};
  // The builder holds the model and the factory by value, since it runs again on later
  // notifications, and it reads the blocks afresh each time.
  return ev::ListenableBuilder(
      {.listenable = model, .builder = [model, factory](ev::BuildContext& c, const ViewPtr&) -> ViewPtr {
         const auto& blocks = model->blocks();
         const int columns = ZQShopFolderTree::columnCount(blocks.size());
         std::vector<double> heights;
         for (const auto& block : blocks) heights.push_back(blockHeight(block));
         // One height per block, in block order, so placements[b] belongs to blocks[b]. Leaving
         // out a height for some block would shift the ones after it.
         const auto placements = layoutMasonry(heights, columns, kSpacing);
         // The count of columns must not be negative, and a placement's column must lie below it:
         // both are used here and below without a check.
         std::vector<std::vector<ViewPtr>> byColumn(static_cast<std::size_t>(columns));
         const auto& colors = ZQMaterialTheme::of(c).colors;
         for (std::size_t b = 0; b < blocks.size(); ++b) {
           std::vector<ViewPtr> entries;
           for (const auto& item : blocks[b]) entries.push_back(factory.create(item));
           byColumn[static_cast<std::size_t>(placements[b].column)].push_back(ev::DecoratedBox(
               {.color = colors.card,
                .radius = 4,
                .child = ev::Padding({.padding = ev::EdgeInsets::all(kPanelPadding),
                                      .child = ev::Column({.children = std::move(entries),
                                                           .crossAlign = ev::CrossAlign::Start})})}));
         }
         std::vector<ViewPtr> columnViews;
         for (auto& column : byColumn) {
           // A column is 240 - 12 = 228 wide. With the gaps of 12 between columns and the outer
           // padding of 6 on each side, n columns take n * 240: two give 2 * 228 + 12 + 12 = 480.
           columnViews.push_back(ev::SizedBox(
               {.width = kColumnWidth - kSpacing,
                .child = ev::Column({.children = std::move(column), .spacing = kSpacing,
                                     .crossAlign = ev::CrossAlign::Stretch})}));
         }
         return ev::ScrollView({.child = ev::Padding(
                                    {.padding = ev::EdgeInsets::all(kSpacing / 2),
                                     .child = ev::Row({.children = std::move(columnViews), .spacing = kSpacing,
                                                       .crossAlign = ev::CrossAlign::Start})})});
       }});
}

}  // namespace tavrix
