#pragma once

// The slide-outs of one web-shop order, launched by the orders application:
// the viewer ("zq-shop-order-record-viewer-slideout": the order read-only
// with its processing logs as sections of Markdown, one open at a time) and
// the editor ("zq-shop-order-record-editor-slideout": address, flags and
// the mail after processing, with Cancel and Save; the order's lock goes
// back when it ends). What they do with the order is zq_shop_order_record.h's.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQShopOrderSlideout final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQShopOrderSlideout(bool editor, engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), editor(editor), parameters(std::move(parameters)) {}

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Webshop order 'name'" / "Webwinkel order 'name'".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const bool editor;
  const ValueMapPtr parameters;
};

}  // namespace tavrix
