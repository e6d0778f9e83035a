/*
 * Answers label and name from one constexpr table, searched by theme value, and turns a label back
 * into a theme. The index is the enumerator's own number and does not touch the table.
 */
#include "ui/kit/shell/zq_customer_theme.h"

#include <array>

#include "core/text/text.h"

namespace tavrix {

namespace {

struct Entry {
  ZQCustomerTheme theme;
  std::string_view name;
  std::string_view label;
};

// The neutral row must stay last, because entry() falls back to the last row.
constexpr std::array<Entry, 5> kThemes{{
    {ZQCustomerTheme::talvomerisk, "talvomerisk", "TalvoMerisk"},
    {ZQCustomerTheme::fenwo, "fenwo", "FENWO"},
    {ZQCustomerTheme::qo, "qo", "QO"},
    {ZQCustomerTheme::brantel, "brantel", "Brantel"},
    {ZQCustomerTheme::neutral, "neutral", "Default"},
}};

const Entry& entry(ZQCustomerTheme theme) {
  for (const auto& e : kThemes) {
    if (e.theme == theme) return e;
  }
  // Reached only for a value without a row: a cast 7 gets the texts "neutral" and "Default", while
  // index() still gives 7.
  return kThemes.back();
}

}  // namespace

namespace ZQCustomerThemes {

std::string_view label(ZQCustomerTheme theme) { return entry(theme).label; }
std::string_view name(ZQCustomerTheme theme) { return entry(theme).name; }
int index(ZQCustomerTheme theme) { return static_cast<int>(theme); }

ZQCustomerTheme fromLabel(std::string_view text) {
  // Only labels are compared: "fenwo" matches "FENWO", while "neutral" matches no row and gets
  // neutral through the fallback.
  for (const auto& e : kThemes) {
    if (text::equalsIgnoreCase(e.label, text)) return e.theme;
  }
  return ZQCustomerTheme::neutral;
}

}  // namespace ZQCustomerThemes

std::string toString(ZQCustomerTheme theme) { return "ZQCustomerTheme." + std::string(ZQCustomerThemes::name(theme)); }

std::string toString(ZQWidgetContext context) {
  return context == ZQWidgetContext::app ? "ZQWidgetContext.app" : "ZQWidgetContext.appbar";
}

}  // namespace tavrix
