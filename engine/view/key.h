#pragma once

// Keys give views an identity among their siblings, so that reordering keeps
// each view's element, state and widgets. A ValueKey is equal to another of
// the same value type and value; a GlobalKey is equal only to itself and
// reaches the element (and state) it is mounted with from anywhere.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace engine::view {

class BuildContext;
class Element;
class StateBase;
class View;

class Key {
 public:
  virtual ~Key() = default;
  virtual bool equals(const Key& other) const = 0;
  virtual std::size_t hash() const = 0;
};

using KeyPtr = std::shared_ptr<const Key>;

// Two absent keys are equal; an absent key equals no present key.
bool keysEqual(const KeyPtr& a, const KeyPtr& b);

struct KeyHash {
  std::size_t operator()(const KeyPtr& k) const { return k ? k->hash() : 0; }
};
struct KeyEqual {
  bool operator()(const KeyPtr& a, const KeyPtr& b) const { return keysEqual(a, b); }
};

template <class T>
  requires std::equality_comparable<T>
class ValueKey final : public Key {
 public:
  explicit ValueKey(T value) : value_(std::move(value)) {}
  const T& value() const { return value_; }
  bool equals(const Key& other) const override {
    auto* o = dynamic_cast<const ValueKey*>(&other);
    return o && o->value_ == value_;
  }
  std::size_t hash() const override {
    if constexpr (requires { std::hash<T>{}(value_); }) {
      return std::hash<T>{}(value_) ^ std::type_index(typeid(T)).hash_code();
    } else {
      return std::type_index(typeid(T)).hash_code();
    }
  }

 private:
  T value_;
};

// key("id-1"), key(42): shorthand for value keys.
inline KeyPtr key(std::string value) { return std::make_shared<ValueKey<std::string>>(std::move(value)); }
inline KeyPtr key(const char* value) { return key(std::string(value)); }
inline KeyPtr key(long long value) { return std::make_shared<ValueKey<long long>>(value); }
inline KeyPtr key(int value) { return key(static_cast<long long>(value)); }

// Identity key. While a view with this key is mounted, currentContext() and
// currentState() reach its element and (for a stateful view) its state; both
// are absent before the view is built and after it is gone. Each global key
// may be mounted once at a time; a second mount takes the key over.
class GlobalKey : public Key {
 public:
  GlobalKey() = default;
  ~GlobalKey() override;
  GlobalKey(const GlobalKey&) = delete;
  GlobalKey& operator=(const GlobalKey&) = delete;

  bool equals(const Key& other) const override { return this == &other; }
  std::size_t hash() const override { return std::hash<const void*>{}(this); }

  BuildContext* currentContext() const;
  const View* currentView() const;
  StateBase* currentStateBase() const;
  template <class S>
  S* currentState() const {
    return dynamic_cast<S*>(currentStateBase());
  }

 private:
  friend class Element;
  mutable Element* element_ = nullptr;
};

}  // namespace engine::view
