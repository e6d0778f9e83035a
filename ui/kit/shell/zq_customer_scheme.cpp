/*
 * Builds the layout record of each customer theme and holds the current one for listeners.
 * forCustomer selects a small set of values per theme, and build expands it into the typed
 * records, the typography and the scaling of an immutable ZQCustomerScheme. ZQCustomerSchemeModel
 * starts with the neutral scheme and notifies when setScheme is given a different object.
 */
#include "ui/kit/shell/zq_customer_scheme.h"

#include <cstdint>

namespace tavrix {

namespace {

using engine::view::TextStyle;

// The defaults serve styles that set a size alone, as size(12) does for xSmall; headings pass a
// weight as well.
TextStyle size(double s, int weight = 0, bool italic = false) {
  return TextStyle{.size = s, .weight = weight, .italic = italic};
}
TextStyle weight(int w) { return TextStyle{.weight = w}; }

constexpr std::uint32_t kSchemeWhite = 0xFFFFFFFF;

// What differs between customers, with colours as packed ARGB numbers. The initialisers in
// forCustomer name the fields they need, in the order declared here, as C++ requires; the rest
// keep these defaults.
struct SchemeValues {
  bool scaled = false;
  bool textOnlyAppBar = true;
  bool formFieldBoxed = false;
  // Read only when formFieldBoxed is set.
  std::uint32_t formFieldFill = 0;
  // The drawer and item colours may be absent, which build passes on as unset.
  std::optional<std::uint32_t> drawerBackground{};
  std::optional<std::uint32_t> drawerOnBackground{};
  std::optional<std::uint32_t> itemSelected{};
  std::optional<std::uint32_t> itemOnSelected{};
  // The side bar colours are not optional: a theme that leaves one out gets 0, a fully transparent
  // black, so each entry below gives all four.
  std::uint32_t sidebarBackground = 0;
  std::uint32_t sidebarOnBackgroundMuted = 0;
  std::uint32_t sidebarActive = 0;
  std::uint32_t sidebarOnActive = 0;
};

// Keeps "not given" apart from a given 0, which would be a real, transparent colour.
std::optional<Color> opt(std::optional<std::uint32_t> value) {
  if (!value) return std::nullopt;
  return colorFromArgb32(*value);
}

// The records are filled through non-const pointers and become pointers to const in the list, so
// users of the scheme cannot change them. None sets themeMode, so maybeExt finds the same record
// for the light, the dark and the system mode.
std::shared_ptr<const ZQCustomerScheme> build(const SchemeValues& v) {
  auto padding = std::make_shared<ZQPaddingScheme>();
  padding->padding = 20;
  auto formField = std::make_shared<ZQFormFieldScheme>();
  // Without a box, both value fields stay unset; the label fields are unset for every customer.
  if (v.formFieldBoxed) {
    formField->valuePadding = engine::view::EdgeInsets::all(5);
    formField->valueDecoration = ZQBoxDecoration{.color = colorFromArgb32(v.formFieldFill), .radius = 5};
  }
  auto drawer = std::make_shared<ZQDrawerScheme>();
  drawer->backgroundColor = opt(v.drawerBackground);
  drawer->onBackgroundColor = opt(v.drawerOnBackground);
  auto item = std::make_shared<ZQDrawerMenuItemScheme>();
  // Items take the drawer's own colours, so an unselected item blends into the drawer.
  item->backgroundColor = opt(v.drawerBackground);
  item->onBackgroundColor = opt(v.drawerOnBackground);
  item->selectedColor = opt(v.itemSelected);
  item->onSelectedColor = opt(v.itemOnSelected);
  auto sidebar = std::make_shared<ZQSidebarScheme>();
  sidebar->backgroundColor = colorFromArgb32(v.sidebarBackground);
  sidebar->onBackgroundColor = colorFromArgb32(kSchemeWhite);
  sidebar->onBackgroundColorMuted = colorFromArgb32(v.sidebarOnBackgroundMuted);
  sidebar->activeColor = colorFromArgb32(v.sidebarActive);
  sidebar->onActiveColor = colorFromArgb32(v.sidebarOnActive);
  std::vector<ZQCustomerScheme::ExtensionPtr> extensions{padding, formField, drawer, item, sidebar};
  // The one factor goes into both the typography and the scheme's scaling, so text and layout
  // shrink alike: at 0.8 a base size of 16 becomes 12.8.
  const double scaling = v.scaled ? 0.8 : 1.0;
  return std::make_shared<const ZQCustomerScheme>(std::move(extensions), ZQTypography::geist().scale(scaling),
                                                  v.textOnlyAppBar, scaling);
}

}  // namespace

ZQTypography ZQTypography::geist() {
  ZQTypography t;
  t.sans = TextStyle{.family = "Geist"};
  t.mono = TextStyle{.family = "GeistMono"};
  t.xSmall = size(12);
  t.small = size(14);
  t.base = size(16);
  t.large = size(18);
  t.xLarge = size(20);
  t.x2Large = size(24);
  t.x3Large = size(30);
  t.x4Large = size(36);
  t.x5Large = size(48);
  t.x6Large = size(60);
  t.x7Large = size(72);
  t.x8Large = size(96);
  t.x9Large = size(144);
  // From here to black only the weight is set, so these can be laid over a style of any size.
  t.thin = weight(100);
  t.extraLight = weight(200);
  t.light = weight(300);
  t.normal = weight(400);
  t.medium = weight(500);
  t.semiBold = weight(600);
  t.bold = weight(700);
  t.extraBold = weight(800);
  t.black = weight(900);
  t.italic = TextStyle{.italic = true};
  t.h1 = size(36, 800);
  t.h2 = size(30, 600);
  t.h3 = size(24, 600);
  t.h4 = size(18, 600);
  t.p = size(16, 400);
  t.blockQuote = size(16, 400, true);
  t.inlineCode = TextStyle{.family = "GeistMono", .size = 14, .weight = 600};
  t.lead = size(20);
  t.textLarge = size(20, 600);
  t.textSmall = size(14, 500);
  t.textMuted = size(14, 400);
  return t;
}

ZQTypography ZQTypography::scale(double factor) const {
  ZQTypography t = *this;
  // The pointers refer to the copy, so the original keeps its sizes. The list is written out by
  // hand: a style added to ZQTypography is scaled only if it is added here as well.
  for (TextStyle* s : {&t.sans, &t.mono, &t.xSmall, &t.small, &t.base, &t.large, &t.xLarge, &t.x2Large, &t.x3Large,
                         &t.x4Large, &t.x5Large, &t.x6Large, &t.x7Large, &t.x8Large, &t.x9Large, &t.thin,
                         &t.extraLight, &t.light, &t.normal, &t.medium, &t.semiBold, &t.bold, &t.extraBold,
                         &t.black, &t.italic, &t.h1, &t.h2, &t.h3, &t.h4, &t.p, &t.blockQuote, &t.inlineCode,
                         &t.lead, &t.textLarge, &t.textSmall, &t.textMuted}) {
    // A style without a size holds 0 and stays at 0. Scaling builds up: two calls with 0.8 give
    // 0.64 of the first size.
    s->size *= factor;  // 0: no size
  }
  return t;
}

namespace ZQCustomerSchemes {

std::shared_ptr<const ZQCustomerScheme> forCustomer(ZQCustomerTheme theme) {
  switch (theme) {
    case ZQCustomerTheme::talvomerisk:
      // The only scaled theme. It gives colours for selected items but none for the drawer, so the
      // drawer and its unselected items stay unset.
      return build({.scaled = true,
                    .textOnlyAppBar = false,
                    .itemSelected = 0xFF005CB2,
                    .itemOnSelected = 0xFFF8FAFC,
                    .sidebarBackground = 0xFF005CB2,
                    .sidebarOnBackgroundMuted = 0xFFE0E7FF,
                    .sidebarActive = 0xFF005CB2,
                    .sidebarOnActive = kSchemeWhite});
    case ZQCustomerTheme::fenwo:
      // Gives no drawer or item colours at all, so all of these stay unset.
      return build({.textOnlyAppBar = false,
                    .sidebarBackground = 0xFFEE3124,
                    .sidebarOnBackgroundMuted = 0xFFFFE5E3,
                    .sidebarActive = 0xFFEE3124,
                    .sidebarOnActive = kSchemeWhite});
    case ZQCustomerTheme::qo:
      // The fill's alpha of 0x10 is 16 of 255, a tint of about 6 %. Selected items swap the
      // drawer's two colours, and this is the only theme whose active side bar colour differs from
      // the side bar's background.
      return build({.formFieldBoxed = true,
                    .formFieldFill = 0x10E21D49,
                    .drawerBackground = 0xFFE21D49,
                    .drawerOnBackground = kSchemeWhite,
                    .itemSelected = kSchemeWhite,
                    .itemOnSelected = 0xFFE21D49,
                    .sidebarBackground = 0xFF3F3FAE,
                    .sidebarOnBackgroundMuted = 0xFF8282DC,
                    .sidebarActive = 0xFFE4007A,
                    .sidebarOnActive = 0xFFFFF0F1});
    case ZQCustomerTheme::brantel:
      return build({.formFieldBoxed = true,
                    .formFieldFill = 0x10005CB2,
                    .drawerBackground = 0xFF24256D,
                    .drawerOnBackground = kSchemeWhite,
                    .itemSelected = kSchemeWhite,
                    .itemOnSelected = 0xFF24256D,
                    .sidebarBackground = 0xFF24256D,
                    .sidebarOnBackgroundMuted = 0xFFE0E7FF,
                    .sidebarActive = 0xFF24256D,
                    .sidebarOnActive = kSchemeWhite});
    case ZQCustomerTheme::neutral:
      break;
  }
  // Reached by neutral and by any value without a case above; it keeps the defaults of a text-only
  // app bar, no scaling and no boxed fields.
  return build({.sidebarBackground = 0xFF1A1A1A,
                .sidebarOnBackgroundMuted = 0xFFB3B3B3,
                .sidebarActive = 0xFF1A1A1A,
                .sidebarOnActive = kSchemeWhite});
}

}  // namespace ZQCustomerSchemes

ZQCustomerSchemeModel::ZQCustomerSchemeModel() : scheme_(ZQCustomerSchemes::forCustomer(ZQCustomerTheme::neutral)) {}

void ZQCustomerSchemeModel::setScheme(std::shared_ptr<const ZQCustomerScheme> scheme) {
  // Compares the objects, not their contents. forCustomer builds a new object at each call, so
  // setting the same theme again through it does notify.
  if (scheme == scheme_) return;
  // Stored before the listeners run, so that scheme() already gives them the new one.
  scheme_ = std::move(scheme);
  notifyListeners();
}

}  // namespace tavrix
