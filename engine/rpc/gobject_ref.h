#pragma once

// One reference to a GObject, for the runtime's .cpp files: adopts the
// reference it is made with, copies by taking another, and drops its own
// when it goes.

#include <glib-object.h>

#include <utility>

namespace engine::rpc::detail {

template <class T>
class GRef {
 public:
  GRef() = default;
  explicit GRef(T* adopted) : object_(adopted) {}
  GRef(const GRef& other) : object_(other.object_ ? static_cast<T*>(g_object_ref(other.object_)) : nullptr) {}
  GRef(GRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GRef& operator=(GRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~GRef() {
    if (object_) g_object_unref(object_);
  }
  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Hands the reference over to the caller.
  T* release() { return std::exchange(object_, nullptr); }

 private:
  T* object_ = nullptr;
};

}  // namespace engine::rpc::detail
