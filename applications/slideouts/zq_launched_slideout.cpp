/*
 * Turns launch parameters into application info, and builds captions that pick their language when
 * the caption's function runs, not when it is built.
 */
#include "applications/slideouts/zq_launched_slideout.h"

#include "core/mixins/root_context.h"

namespace tavrix {

ZQApplicationInfoPtr zqLaunchedInfo(const ValueMapPtr& parameters) {
  return parameters ? ZQApplicationInfo::fromMap(*parameters) : ZQApplicationInfo::make({});
}

ZQCaptionFunction zqFixedCaption(std::string english, std::string dutch) {
  return captionOf([english = std::move(english), dutch = std::move(dutch)] { return rootIsDutch() ? dutch : english; });
}

}  // namespace tavrix
