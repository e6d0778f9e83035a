/*
 * Shows a brand-list value as a search box over the matching cards. The value is parsed once into
 * a shared object, and the current search text lives in a notifier. A new text from the box is
 * trimmed, put in the notifier, and told to the owner; the notifier's listener asks for a rebuild,
 * and the build filters the parsed rows again.
 */
#include "lists/brand/zq_brand_list.h"

#include <algorithm>

#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "lists/brand/zq_brand_list_filter_simple.h"
#include "lists/brand/zq_brand_list_item_card.h"
#include "ui/kit/material/zq_scroll_container.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& brandLogger() { return engine::log::Logger::get("ZQBrandList"); }

// Both sides of a comparison go through this, so "CAFÉ" and "cafe" become equal.
std::string folded(const std::string& text) { return text::toLower(text::removeDiacritics(text)); }

}  // namespace

// A missing value gives null silently, while one that can't be parsed gives null and a warning.
// The build treats null like a value without rows.
std::shared_ptr<BrandListItems> ZQBrandList::itemsOf(const std::shared_ptr<JsonBlob>& value) {
  if (!value) return nullptr;
  try {
    return BrandListItems::fromJson(Value(value->data()));
  } catch (const std::exception& e) {
    brandLogger().warning(std::string("no brand list: ") + e.what());
    return nullptr;
  }
}

std::string ZQBrandList::filterText(const std::string& typed) { return StringExtension::trimAll(typed); }

// Matches anywhere in the name, not only at its start: the filter "ECO" finds "Décor", as "decor"
// holds "eco".
bool ZQBrandList::ON_FilterMatch(const BrandListItem& row, const std::string& filter) {
  return folded(row.name).find(folded(filter)) != std::string::npos;
}

// With an item height of 160, no match gives 0, two give 320, and five give 480, the height of
// three.
double ZQBrandList::areaHeight(std::size_t matching, double itemHeight) {
  return static_cast<double>(std::min<std::size_t>(matching, 3)) * itemHeight;
}

namespace {

class ZQBrandListState final : public ev::State<ZQBrandList> {
 public:
  void initState() override {
    items_ = ZQBrandList::itemsOf(view().params.value);
    // The starting text is set before the listener is bound, so it doesn't ask for a rebuild while
    // the state is still starting.
    filter_->setValue(view().params.filter);
    filterListener_.listen(filter_, [this] { setState(); });
  }
  // The listener's callback holds a bare pointer to this state, so the binding ends with it.
  void dispose() override { filterListener_.reset(); }

  ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    std::vector<ViewPtr> cards;
    // Judged by the rows of the value, not by the matches. A search that finds nothing thus leaves
    // the box enabled, and the user can still change the text.
    const bool any = items_ && !items_->items.empty();
    if (any) {
      for (const auto& row : items_->items) {
        if (!row || !ZQBrandList::ON_FilterMatch(*row, filter_->value())) continue;
        // The card gets the whole value besides its row, because the column names and active flags
        // are stored there.
        cards.push_back(ZQBrandListItemCard::make({.brandListItems = items_, .item = row, .onTap = [on = p.onTap](std::int64_t n) {
                                                     if (on) on(n);
                                                   }}));
      }
    }
    const double height = ZQBrandList::areaHeight(cards.size(), p.itemHeight);
    ViewPtr search = ZQBrandListFilterSimple::make({.width = 296,
                                                     .disabled = !any,
                                                     .text = filter_->value(),
                                                     .onChanged = [this](const std::string& t) { ON_FilterChange(t); }});
    return ev::Column({.children = {ev::Row({.children = {search, ev::Spacer()}}),
                                    ev::SizedBox({.height = 10}),
                                    ev::SizedBox({.height = height,
                                                  .child = material::ZQScrollContainer::make(
                                                      {.child = ev::Column({.children = std::move(cards), .spacing = 8})})})}});
  }

 private:
  void ON_FilterChange(const std::string& text) {
    ZQTracerMixin::trace(brandLogger(), text);
    filter_->setValue(ZQBrandList::filterText(text));
    if (view().params.onFilterChanged) view().params.onFilterChanged(filter_->value());
  }

  std::shared_ptr<BrandListItems> items_;
  std::shared_ptr<ev::ValueNotifier<std::string>> filter_ = std::make_shared<ev::ValueNotifier<std::string>>("");
  ev::ListenerBinding<ev::ValueNotifier<std::string>> filterListener_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQBrandList::createState() const { return std::make_unique<ZQBrandListState>(); }

}  // namespace tavrix
