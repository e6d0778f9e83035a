#include "ui/kit/material/zq_password_strength_checker.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "core/translations/tavrix_text.h"
#include "engine/view/animation.h"
#include "engine/view/basic_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"

namespace tavrix::material {

namespace view = engine::view;

namespace {

void roundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

view::Color mix(const view::Color& a, const view::Color& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

class BarState final : public view::State<PasswordStrengthChecker> {
 public:
  void initState() override {
    if (view().strength) {
      fraction_ = strengthFraction(*view().strength);
      color_ = strengthColor(*view().strength);
    }
    from_ = {fraction_, color_};
    move_.setProgress(1);
  }

  void didUpdateView(const PasswordStrengthChecker& old) override {
    if (old.strength == view().strength || !view().strength) return;
    // From where the filling is now to the new strength's.
    from_ = current();
    fraction_ = strengthFraction(*view().strength);
    color_ = strengthColor(*view().strength);
    move_.setProgress(0);
    move_.forward();
  }

  view::ViewPtr build(view::BuildContext&) override {
    if (!view().strength) return view::Empty();
    return view::AnimatedBuilder({.controller = &move_, .builder = [this](view::BuildContext&, double, const view::ViewPtr&) {
                                    const auto [fraction, color] = current();
                                    return view::Paint({.painter = [fraction, color](cairo_t* cr, double w, double h) {
                                                          paintBar(cr, w, h, fraction, color);
                                                        },
                                                        .height = PasswordStrengthConfig::kHeight});
                                  }});
  }

 private:
  struct Look {
    double fraction = 0;
    view::Color color{};
  };
  Look current() const {
    const double t = move_.value();
    return {from_.fraction + (fraction_ - from_.fraction) * t, mix(from_.color, color_, t)};
  }

  static void paintBar(cairo_t* cr, double w, double h, double fraction, const view::Color& color) {
    using C = PasswordStrengthConfig;
    const view::Color& border = C::kBorder;
    cairo_set_line_width(cr, C::kBorderWidth);
    roundedRectangle(cr, 0.5, 0.5, w - 1, h - 1, C::kRadius);
    cairo_set_source_rgba(cr, border.r, border.g, border.b, border.a);
    cairo_stroke(cr);
    const double inner = std::max(0.0, (w - 4) * fraction);
    if (inner <= 0) return;
    roundedRectangle(cr, 2, 2, inner, h - 4, C::kRadius);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_fill(cr);
  }

  double fraction_ = 0;
  view::Color color_{};
  Look from_{};
  view::AnimationController move_{*this, {.duration = PasswordStrengthConfig::kAnimation, .curve = view::Curve::easeInOut}};
};

}  // namespace

view::ViewPtr ZQPasswordStrengthChecker::make(ZQPasswordStrengthCheckerParams params) {
  return std::make_shared<const ZQPasswordStrengthChecker>(std::move(params));
}

view::ViewPtr ZQPasswordStrengthChecker::build(view::BuildContext&) const {
  if (!params.strength) return view::Column({});
  return view::Column({.children = {std::make_shared<const PasswordStrengthChecker>(params.strength),
                                    view::SizedBox({.height = 5}),
                                    std::make_shared<const ZQPasswordStrengthStatusWidget>(params.strength, view::key("strength"))}});
}

std::unique_ptr<view::StateBase> PasswordStrengthChecker::createState() const { return std::make_unique<BarState>(); }

view::ViewPtr ZQPasswordStrengthStatusWidget::build(view::BuildContext& context) const {
  if (!strength) return view::Empty();
  const TavrixText& t = TavrixText::of(context);
  std::string_view text;
  switch (*strength) {
    case PasswordStrength::alreadyExposed: text = t.passwordStrengthAlreadyExposed(); break;
    case PasswordStrength::weak: text = t.passwordStrengthWeak(); break;
    case PasswordStrength::medium: text = t.passwordStrengthMedium(); break;
    case PasswordStrength::strong: text = t.passwordStrengthStrong(); break;
    case PasswordStrength::secure: text = t.passwordStrengthSecure(); break;
  }
  return view::Text(std::string(text), {.color = strengthColor(*strength), .size = 12});
}

}  // namespace tavrix::material
