/*
 * Shows one view for each line of the current cart, from two stores: the cart store names the
 * cart, the items store has the lines under it. The selector boils the ids down to one hash, and a
 * new hash makes the builder run. The builder reads the ids again and gives each found item its
 * own settings, through which the owner's callbacks reach the item's view.
 */
#include "lists/selectors/zq_shop_cart_item_list.h"

#include <functional>
#include <vector>

#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/reactive/zq_selector.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/records/tavrix_shop_cart_item.h"
#include "ui/kit/material/zq_empty_list_animation.h"
#include "ui/kit/material/zq_scroll_container.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// No current cart gives the same empty result as a cart without items, so the builder treats both
// alike.
std::vector<std::int64_t> cartItemIds(const ShopCartStore& cart, const ShopCartItemsStore& items) {
  const auto current = cart.currentShopCartId();
  if (!current) return {};
  return items.findIds({.parentId = Value(*current)});
}

// The order of the ids counts as well as their values, so a reordering shows up as a change. The
// start value is the number of ids; an empty list gives 0.
std::size_t hashOf(const std::vector<std::int64_t>& ids) {
  std::size_t hash = ids.size();
  for (auto id : ids) hash = hash * 1000003u ^ std::hash<std::int64_t>{}(id);
  return hash;
}

}  // namespace

ViewPtr ZQShopCartItemList::build(ev::BuildContext&) const {
  // A copy, because the builder runs again later and must not depend on this view object still
  // being there.
  const auto p = params;
  return ZQSelector2<ShopCartStore, ShopCartItemsStore, std::size_t>(
      {.selector = [](ShopCartStore& cart, ShopCartItemsStore& items) { return hashOf(cartItemIds(cart, items)); },
       .builder = [p](BuildContext& context, ShopCartStore& cart, ShopCartItemsStore& items, const std::size_t&) -> ViewPtr {
         // Only the hash comes through the selector, so the ids are read once more.
         const std::vector<std::int64_t> ids = cartItemIds(cart, items);
         if (ids.empty()) {
           if (!p.showEmpty) return ev::Empty();
           // In the middle of the list's place.
           return ev::Center(material::ZQEmptyListAnimation::make(
               {.viewType = ViewType::orderLine,
                .label = [](BuildContext& context, int) { return std::string(TavrixText::of(context).shopCartIsEmpty()); }}));
         }
         auto definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(context);
         auto folders = ZQProvider<FoldersStore>::maybeOf(context);
         std::vector<ViewPtr> rows;
         for (auto id : ids) {
           auto item = items.findById(id);
           // An id whose record the store does not return gets no row, as the settings below need
           // an entity.
           if (!item) continue;
           // A callback the owner left out becomes an explicit nullptr rather than a wrapper
           // around an empty function, so that the settings show it as missing.
           auto settings = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
               .entity = item,
               .metadataDefinitionsStore = definitions,
               .foldersStore = folders,
               .mode = p.mode,
               .viewtype = p.viewtype,
               .disabled = false,
               .withDeleteButton = p.removable,
               .onOrderLineTap = p.onItemClick ? ZQMetadataSettings::RecordAction(p.onItemClick) : nullptr,
               .onOrderLineDelete = p.onItemRemove ? ZQMetadataSettings::RecordAction(p.onItemRemove) : nullptr,
               .onOrderLineAmountChanged =
                   p.onAmountChanged ? ZQMetadataSettings::AmountChanged(p.onAmountChanged) : nullptr});
           // Keyed by the item's id, a row stays with its item when another line is added or
           // removed above it.
           rows.push_back(ZQMetadataContainer::make({.key = ev::key(static_cast<long long>(id)), .settings = settings}));
         }
         return material::ZQScrollContainer::make({.child = ev::Column({.children = std::move(rows)})});
       }});
}

}  // namespace tavrix
