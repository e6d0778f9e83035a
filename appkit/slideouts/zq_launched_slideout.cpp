/*
 * Reads a slide-out's description from its parameter map and makes captions that look their text
 * up when the caption function runs.
 */
#include "appkit/slideouts/zq_launched_slideout.h"

#include "core/mixins/root_context.h"

namespace tavrix {

ZQApplicationInfoPtr zqLaunchedInfo(const ValueMapPtr& parameters) {
  return parameters ? ZQApplicationInfo::fromMap(*parameters) : ZQApplicationInfo::make({});
}

ZQCaptionFunction zqFixedCaption(std::string_view (TavrixText::*text)() const) {
  return captionOf([text] { return std::string((rootTexts().*text)()); });
}

}  // namespace tavrix
