#pragma once

// What the shop's tests share.

#include <memory>

namespace tavrix::shop_testing {

// A shared pointer to a value the test owns: the code under test holds it
// as it holds the session's objects, which it does not own either.
template <class T>
std::shared_ptr<T> borrowed(T& value) {
  return std::shared_ptr<T>(&value, [](T*) {});
}

}  // namespace tavrix::shop_testing
