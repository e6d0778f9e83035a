#pragma once

// Puts a value that the test or demonstration owns above child, as the
// provider of its exact type: provide(darkMode, provide(locale, page)).

#include <memory>
#include <utility>

#include "core/reactive/zq_provider.h"
#include "engine/view/key.h"
#include "engine/view/view.h"

namespace tavrix::test_support {

template <class T>
engine::view::ViewPtr provide(std::shared_ptr<T> value, engine::view::ViewPtr child, engine::view::KeyPtr key = {}) {
  return ZQProvider<T>::make({.key = std::move(key),
                              .create = [value = std::move(value)](engine::view::BuildContext&) { return value; },
                              .child = std::move(child)});
}

// The same provider without a child, for a list of nested providers.
template <class T>
std::shared_ptr<const ZQNestable> providerOf(std::shared_ptr<T> value) {
  return ZQProvider<T>::make({.create = [value = std::move(value)](engine::view::BuildContext&) { return value; }});
}

}  // namespace tavrix::test_support
