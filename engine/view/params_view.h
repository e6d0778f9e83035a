#pragma once

// The shape of a view described by one parameters struct that carries its
// key: the view keeps the struct as `params`, and `make` shares a new one.
//
//   struct BadgeParams {
//     KeyPtr key{};
//     std::string text{};
//   };
//   class Badge final : public ParamsView<Badge, BadgeParams> {
//    public:
//     using ParamsView::ParamsView;
//     ViewPtr build(BuildContext& context) const override;
//   };
//
//   Badge::make({.text = "new"})
//
// A view whose parameters all have defaults is made with `make()`.
//
// Base is the kind of view: StatelessView (the default), StatefulView, or a
// primitive's render view. A view with make overloads of its own brings this
// one in with `using ParamsView::make;`.

#include <memory>
#include <utility>

#include "engine/view/view.h"

namespace engine::view {

template <class Self, class Params, class Base = StatelessView>
class ParamsView : public Base {
 public:
  explicit ParamsView(Params p) : Base(p.key), params(std::move(p)) {}
  static ViewPtr make(Params p = {}) { return std::make_shared<const Self>(std::move(p)); }
  const Params params;
};

}  // namespace engine::view
