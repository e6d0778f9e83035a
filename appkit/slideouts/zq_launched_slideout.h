#pragma once

// What the slide-outs that a command launches under their tag share: the
// registry builds them from the tag with the map form of their description
// (ZQApplicationInfo), which they keep; their description is read back from
// it; a fixed caption reads in the current language.
//
//   class ZQBatchRecordEditorSlideout final : public ZQLaunchedSlideout<ZQBatchRecordEditorSlideout> {
//    public:
//     using ZQLaunchedSlideout::ZQLaunchedSlideout;
//     std::unique_ptr<engine::view::StateBase> createState() const override;
//     ZQCaptionFunction caption(engine::view::BuildContext&) const override {
//       return zqFixedCaption(&TavrixText::editMultipleRecords);
//     }
//   };
//   const ZQWidgetFactory::Registration kRegistration(tag, &ZQBatchRecordEditorSlideout::create);

#include <memory>
#include <string>

#include "core/translations/tavrix_text.h"
#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

// The slide-out's description from its parameter map; an empty one without.
ZQApplicationInfoPtr zqLaunchedInfo(const ValueMapPtr& parameters);

// The caption of a fixed text, in Dutch while the window's language is.
ZQCaptionFunction zqFixedCaption(std::string_view (TavrixText::*text)() const);

template <class Self>
class ZQLaunchedSlideout : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQLaunchedSlideout(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  // The registry's builder for the tag.
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters) {
    return std::make_shared<const Self>(key, parameters);
  }

  ZQApplicationInfoPtr info() const { return zqLaunchedInfo(parameters); }

  // Absent when the registry was given none.
  const ValueMapPtr parameters;
};

}  // namespace tavrix
