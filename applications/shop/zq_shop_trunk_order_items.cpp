/*
 * Shortens names and descriptions with plain text cuts that keep no state between calls.
 */
#include "applications/shop/zq_shop_trunk_order_items.h"

#include "core/text/text.h"

namespace tavrix {

namespace {

void removeAll(std::string& text, std::string_view part) {
  // The search resumes at the erased spot, so ".pdf.pdf" goes entirely.
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

std::string ZQShopTrunkOrderItems::itemName(std::string_view fileName) {
  std::string name(fileName);
  removeAll(name, ".pdf");
  removeAll(name, ".png");
  return name;
}

std::string ZQShopTrunkOrderItems::shortDescription(std::string_view description) {
  std::string text(description);
  if (text::length(text) > 32) {
    const auto period = text::indexOf(text, ". ");
    // The + 1 keeps the period: with ". " at index 20, 21 characters remain.
    if (period > 10) text = text::substring(text, 0, static_cast<std::size_t>(period) + 1);
  }
  if (text::length(text) > 64) text = text::substring(text, 0, 64) + "...";
  return text;
}

}  // namespace tavrix
