/*
 * Hands a text style down on two paths. DefaultTextStyleView merges its style over the enclosing
 * one into an inherited scope, read by defaultTextStyleOf and inheritedTextStyleOf, and wraps the
 * child in a TextStyleBoxView that holds its own members alone. Since each scope stores the full
 * merge, a look-up needs the nearest one only.
 */
#include "engine/view/default_text_style.h"

namespace engine::view {

namespace {

// The merged style of a subtree, for the views below that read it.
class DefaultTextStyleScope final : public InheritedView {
 public:
  DefaultTextStyleScope(TextStyle style, ViewPtr child) : InheritedView(std::move(child)), style(std::move(style)) {}
  bool updateShouldNotify(const InheritedView& oldView) const override {
    return static_cast<const DefaultTextStyleScope&>(oldView).style != style;
  }
  const TextStyle style;
};

class DefaultTextStyleView final : public StatelessView {
 public:
  explicit DefaultTextStyleView(DefaultTextStyleParams p) : StatelessView(p.key), params(std::move(p)) {}
  ViewPtr build(BuildContext& context) const override {
    // What the stylesheet hands down.
    TextStyle handed = params.style;
    // Cleared before both uses below, so neither the scope nor the box carries them.
    handed.underline = false;
    handed.lineHeight = 0;
    // The look-up depends on the scope above, so a change there rebuilds this view and renews its
    // merge.
    return std::make_shared<DefaultTextStyleScope>(mergeTextStyles(defaultTextStyleOf(context), handed),
                                                   std::make_shared<TextStyleBoxView>(handed, params.child));
  }
  const DefaultTextStyleParams params;
};

}  // namespace

TextStyle mergeTextStyles(const TextStyle& base, const TextStyle& over) {
  TextStyle out = base;
  // A member of over counts as open when it is unset, empty or not above 0: base size 14 and
  // weight 400 under size 0 and weight 700 give 14 and 700.
  if (over.color) out.color = over.color;
  if (!over.family.empty()) out.family = over.family;
  if (over.size > 0) out.size = over.size;
  if (over.weight > 0) out.weight = over.weight;
  // A flag can be switched on but not off: over cannot undo an italic base.
  out.italic = base.italic || over.italic;
  out.underline = base.underline || over.underline;
  if (over.lineHeight > 0) out.lineHeight = over.lineHeight;
  return out;
}

ViewPtr DefaultTextStyle(DefaultTextStyleParams p) { return std::make_shared<DefaultTextStyleView>(std::move(p)); }

TextStyle defaultTextStyleOf(BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<DefaultTextStyleScope>();
  return scope ? scope->style : TextStyle{};
}

TextStyle inheritedTextStyleOf(const BuildContext& context) {
  const auto* scope = context.getInheritedViewOfExactType<DefaultTextStyleScope>();
  return scope ? scope->style : TextStyle{};
}

}  // namespace engine::view
