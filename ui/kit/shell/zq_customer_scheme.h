#pragma once

// The shop shell's per-customer layout record: typography, scaling, radius,
// app bar, disabled opacity, status colours and a list of small typed records
// (padding, form field, drawer, drawer menu item, side bar); and the model
// that holds the current one.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "colours/models/color.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/view/style.h"
#include "ui/kit/common/theme_mode.h"
#include "ui/kit/common/zq_box_decoration.h"
#include "ui/kit/shell/zq_customer_theme.h"

namespace tavrix {

// The shell's typography: partial text styles, each setting only a family, a
// size, a weight, a slant or a few of them (the rest is inherited).
struct ZQTypography {
  engine::view::TextStyle sans{}, mono{};
  engine::view::TextStyle xSmall{}, small{}, base{}, large{}, xLarge{};
  engine::view::TextStyle x2Large{}, x3Large{}, x4Large{}, x5Large{};
  engine::view::TextStyle x6Large{}, x7Large{}, x8Large{}, x9Large{};
  engine::view::TextStyle thin{}, extraLight{}, light{}, normal{}, medium{};
  engine::view::TextStyle semiBold{}, bold{}, extraBold{}, black{};
  engine::view::TextStyle italic{};
  engine::view::TextStyle h1{}, h2{}, h3{}, h4{};
  engine::view::TextStyle p{}, blockQuote{}, inlineCode{}, lead{}, textLarge{}, textSmall{}, textMuted{};

  // The shell's standard typography.
  static ZQTypography geist();
  // Every style with a font size gets it multiplied by the factor; the
  // others stay as they are.
  ZQTypography scale(double factor) const;
  bool operator==(const ZQTypography&) const = default;
};

// The base of the typed records; themeMode names the mode the record is
// meant for (every built-in record: system).
class ZQCustomerSchemeExtension {
 public:
  virtual ~ZQCustomerSchemeExtension() = default;
  ThemeMode themeMode = ThemeMode::system;
};

class ZQPaddingScheme : public ZQCustomerSchemeExtension {
 public:
  std::optional<double> padding{};
};

class ZQFormFieldScheme : public ZQCustomerSchemeExtension {
 public:
  std::optional<engine::view::EdgeInsets> labelPadding{};
  std::optional<ZQBoxDecoration> labelDecoration{};
  std::optional<engine::view::EdgeInsets> valuePadding{};
  std::optional<ZQBoxDecoration> valueDecoration{};
};

class ZQDrawerScheme : public ZQCustomerSchemeExtension {
 public:
  std::optional<Color> backgroundColor{};
  std::optional<Color> onBackgroundColor{};
};

class ZQDrawerMenuItemScheme : public ZQCustomerSchemeExtension {
 public:
  std::optional<Color> backgroundColor{};
  std::optional<Color> onBackgroundColor{};
  std::optional<Color> selectedColor{};
  std::optional<Color> onSelectedColor{};
};

class ZQSidebarScheme : public ZQCustomerSchemeExtension {
 public:
  std::optional<Color> backgroundColor{};
  std::optional<Color> onBackgroundColor{};
  std::optional<Color> onBackgroundColorMuted{};
  std::optional<Color> activeColor{};
  std::optional<Color> onActiveColor{};
};

// Asked for a kind of record the scheme does not hold.
class NoSuchElementError : public std::logic_error {
 public:
  NoSuchElementError() : std::logic_error("No element") {}
};

class ZQCustomerScheme {
 public:
  using ExtensionPtr = std::shared_ptr<const ZQCustomerSchemeExtension>;

  ZQCustomerScheme(std::vector<ExtensionPtr> extensions, ZQTypography typography, bool textOnlyAppBar,
                   double scaling = 1)
      : scaling(scaling), typography(std::move(typography)), textOnlyAppBar(textOnlyAppBar),
        extensions(std::move(extensions)) {}

  const double radius = 0.5;
  const double scaling;
  const double appBarHeight = 60;
  const double disabledOpacity = 0.6;
  const ZQTypography typography;
  const bool textOnlyAppBar;
  const Color successColor = colorFromArgb32(0xFF198754);
  const Color warningColor = colorFromArgb32(0xFFFFC107);
  const Color positiveColor = colorFromArgb32(0xFF198754);
  const Color dangerColor = colorFromArgb32(0xFFDC3545);
  const std::vector<ExtensionPtr> extensions;

  // The first record of kind T meant for the mode, else the first record of
  // kind T, else nothing.
  template <class T>
  const T* maybeExt(ThemeMode mode) const {
    const T* first = nullptr;
    for (const auto& e : extensions) {
      const auto* record = dynamic_cast<const T*>(e.get());
      if (record == nullptr) continue;
      if (record->themeMode == mode) return record;
      if (first == nullptr) first = record;
    }
    return first;
  }
  // As maybeExt, but throws NoSuchElementError when there is no record of kind T.
  template <class T>
  const T& ext(ThemeMode mode) const {
    const T* record = maybeExt<T>(mode);
    if (record == nullptr) throw NoSuchElementError();
    return *record;
  }
};

namespace ZQCustomerSchemes {
// A newly built scheme of the customer theme (an index above 3: neutral).
std::shared_ptr<const ZQCustomerScheme> forCustomer(ZQCustomerTheme theme);
}  // namespace ZQCustomerSchemes

// The current customer scheme; the neutral one at creation. Setting another
// scheme object notifies; the same object again does nothing.
class ZQCustomerSchemeModel : public ZQChangeNotifier {
 public:
  ZQCustomerSchemeModel();
  const std::shared_ptr<const ZQCustomerScheme>& scheme() const { return scheme_; }
  void setScheme(std::shared_ptr<const ZQCustomerScheme> scheme);

 private:
  std::shared_ptr<const ZQCustomerScheme> scheme_;
};

}  // namespace tavrix
