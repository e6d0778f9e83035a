/*
 * Moves each parameter struct into a newly made, shared view object, which keeps it const.
 */
#include "engine/view/picture_view.h"

namespace engine::view {

ViewPtr PictureView(PictureViewParams p) { return std::make_shared<PictureViewView>(std::move(p)); }
ViewPtr AnimatedImage(AnimatedImageParams p) { return std::make_shared<AnimatedImageView>(std::move(p)); }

}  // namespace engine::view
