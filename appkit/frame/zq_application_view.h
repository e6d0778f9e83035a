#pragma once

// The view an application's tab holds: made by the widget factory from its
// key and the description it was launched with, in its map form. An
// application's view names itself and gives its state and caption:
//
//   class ZQShopApp final : public ZQApplicationView<ZQShopApp> {
//    public:
//     using ZQApplicationView::ZQApplicationView;
//     std::unique_ptr<engine::view::StateBase> createState() const override;
//     ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
//   };
//
//   const ZQWidgetFactory::Registration kShopApp(tags::kShopApp, &ZQShopApp::create);

#include <memory>
#include <utility>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

template <class App>
class ZQApplicationView : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQApplicationView(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}

  // The widget factory's builder of the application.
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters) {
    return std::make_shared<const App>(key, parameters);
  }

  // The description of this running application in its map form.
  const ValueMapPtr parameters;
};

}  // namespace tavrix
