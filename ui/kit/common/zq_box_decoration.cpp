/*
 * Turns a box decoration into the engine's box parameters and blends decorations, colours, insets
 * and text styles for a position t between two looks. Numbers and plain colours are mixed
 * linearly, while values that have no middle switch from the first look to the second at t = 0.5.
 * Where one side is missing, the blend mostly starts from or ends at a transparent or zero form of
 * the other; with both missing the answer is none.
 */
#include "ui/kit/common/zq_box_decoration.h"

#include <cmath>

namespace tavrix {

namespace ev = engine::view;

namespace {

// t is not clamped: a value outside 0 to 1 goes beyond a or b.
double mix(double a, double b, double t) { return a + (b - a) * t; }

ev::Color mixColors(const ev::Color& a, const ev::Color& b, double t) {
  return ev::Color{mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

// Keeps red, green and blue, so that a fade changes only the alpha and does not pass through
// another colour.
ev::Color transparent(ev::Color c) {
  c.a = 0;
  return c;
}

// The colour as it is; a theme colour stays a theme colour.
ev::ColorRef mixRefs(const ev::ColorRef& a, const ev::ColorRef& b, double t) {
  // One name is enough to prevent mixing: the result is then a below 0.5 and b from 0.5 on.
  if (a.name().empty() && b.name().empty()) return mixColors(a.color(), b.color(), t);
  return t < 0.5 ? a : b;
}

// The look with its colours transparent and its lengths 0: what a missing
// decoration fades from.
ZQBoxDecoration vanished(const ZQBoxDecoration& d) {
  auto clear = [](const std::optional<ev::ColorRef>& c) -> std::optional<ev::ColorRef> {
    // A named colour is kept whole, since building a new reference from its colour would drop the
    // name.
    if (!c || !c->name().empty()) return c;
    return ev::ColorRef(transparent(c->color()));
  };
  ZQBoxDecoration out = d;
  out.color = clear(d.color);
  out.borderColor = clear(d.borderColor);
  out.borderWidth = 0;
  out.radius = 0;
  if (d.shadow) {
    // Only the colour is given, so the shadow's other members take their defaults. clear answers a
    // value whenever it gets one, which the dereference relies on.
    out.shadow = ev::BoxShadow{.color = *clear(d.shadow->color)};
  }
  return out;
}

}  // namespace

ev::DecoratedBoxParams ZQBoxDecoration::params() const {
  return ev::DecoratedBoxParams{.color = color,
                                .borderColor = borderColor,
                                .borderWidth = borderWidth,
                                .sides = sides,
                                .radius = radius,
                                .corners = corners,
                                .shadow = shadow};
}

ev::ViewPtr ZQBoxDecoration::decorate(ev::ViewPtr child, ev::EdgeInsets padding) const {
  ev::DecoratedBoxParams p = params();
  p.padding = padding;
  p.child = std::move(child);
  return ev::DecoratedBox(std::move(p));
}

std::optional<ZQBoxDecoration> ZQBoxDecoration::lerp(const std::optional<ZQBoxDecoration>& a,
                                                     const std::optional<ZQBoxDecoration>& b, double t) {
  if (!a && !b) return std::nullopt;
  // At least one side is given here, so the dereferences hold. With only b given, of radius 8 and
  // border width 2, t = 0.25 yields radius 2 and width 0.5; sides and corners are b's throughout,
  // because vanished copies them.
  const ZQBoxDecoration from = a ? *a : vanished(*b);
  const ZQBoxDecoration to = b ? *b : vanished(*a);
  ZQBoxDecoration out = t < 0.5 ? from : to;  // sides, corners
  out.color = ZQLerp::color(from.color, to.color, t);
  out.borderColor = ZQLerp::color(from.borderColor, to.borderColor, t);
  out.borderWidth = mix(from.borderWidth, to.borderWidth, t);
  out.radius = mix(from.radius, to.radius, t);
  if (from.shadow || to.shadow) {
    // One shadow can be missing only when both decorations are given, since vanished keeps the
    // shadow of the look it copies. The missing one borrows the other's colour at alpha 0.
    const ev::BoxShadow none{.color = transparent((from.shadow ? from.shadow : to.shadow)->color.color())};
    const ev::BoxShadow& s = from.shadow ? *from.shadow : none;
    const ev::BoxShadow& e = to.shadow ? *to.shadow : none;
    out.shadow = ev::BoxShadow{.color = mixRefs(s.color, e.color, t),
                               .blur = mix(s.blur, e.blur, t),
                               .spread = mix(s.spread, e.spread, t),
                               .dx = mix(s.dx, e.dx, t),
                               .dy = mix(s.dy, e.dy, t)};
  }
  return out;
}

namespace ZQLerp {

std::optional<double> number(std::optional<double> a, std::optional<double> b, double t) {
  if (!a && !b) return std::nullopt;
  // A missing side counts as 0: from none to 10 at t = 0.3 gives 3.
  return mix(a.value_or(0), b.value_or(0), t);
}

std::optional<ev::ColorRef> color(const std::optional<ev::ColorRef>& a, const std::optional<ev::ColorRef>& b,
                                  double t) {
  if (!a && !b) return std::nullopt;
  // A plain colour of alpha 1 has alpha 0.25 at t = 0.25; a named one is answered unchanged for
  // every t.
  if (!a) return b->name().empty() ? ev::ColorRef(mixColors(transparent(b->color()), b->color(), t)) : *b;
  if (!b) return a->name().empty() ? ev::ColorRef(mixColors(a->color(), transparent(a->color()), t)) : *a;
  return mixRefs(*a, *b, t);
}

std::optional<ev::Color> color(const std::optional<ev::Color>& a, const std::optional<ev::Color>& b, double t) {
  if (!a && !b) return std::nullopt;
  if (!a) return mixColors(transparent(*b), *b, t);
  if (!b) return mixColors(*a, transparent(*a), t);
  return mixColors(*a, *b, t);
}

std::optional<ev::EdgeInsets> insets(const std::optional<ev::EdgeInsets>& a, const std::optional<ev::EdgeInsets>& b,
                                     double t) {
  if (!a && !b) return std::nullopt;
  const ev::EdgeInsets from = a.value_or(ev::EdgeInsets{});
  const ev::EdgeInsets to = b.value_or(ev::EdgeInsets{});
  return ev::EdgeInsets{mix(from.left, to.left, t), mix(from.top, to.top, t), mix(from.right, to.right, t),
                        mix(from.bottom, to.bottom, t)};
}

std::optional<ev::TextStyle> textStyle(const std::optional<ev::TextStyle>& a, const std::optional<ev::TextStyle>& b,
                                       double t) {
  if (!a && !b) return std::nullopt;
  if (!a || !b) {
    // One style is missing, so both halves pick the one that is given: its size, weight and line
    // height hold still while the colour fades.
    ev::TextStyle out = t < 0.5 ? (a ? *a : *b) : (b ? *b : *a);
    out.color = color(a ? a->color : std::nullopt, b ? b->color : std::nullopt, t);
    return out;
  }
  // Members not mixed below come from the nearer style. A weight going from 400 to 700 is 520 at t
  // = 0.4, which rounds to 500.
  ev::TextStyle out = t < 0.5 ? *a : *b;
  out.color = color(a->color, b->color, t);
  out.size = mix(a->size, b->size, t);
  // Weights keep to hundreds.
  out.weight = static_cast<int>(std::lround(mix(a->weight, b->weight, t) / 100.0)) * 100;
  out.lineHeight = mix(a->lineHeight, b->lineHeight, t);
  return out;
}

}  // namespace ZQLerp

}  // namespace tavrix
