/*
 * Holds one shared key in a function-local static and returns it by reference.
 */
#include "core/reactive/navigator_key.h"

namespace tavrix {

const std::shared_ptr<engine::view::GlobalKey>& navigatorKey() {
  static const std::shared_ptr<engine::view::GlobalKey> key = std::make_shared<engine::view::GlobalKey>();
  return key;
}

}  // namespace tavrix
