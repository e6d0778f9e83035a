#pragma once

// The provided values that a consumer or selector watches, and its listener
// on those of them that can notify. Internal to the consumers.

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/reactive/zq_provider.h"
#include "engine/view/listenable.h"

namespace tavrix::detail {

template <class T>
engine::view::Listenable* asListenable(T& value) {
  if constexpr (std::is_base_of_v<engine::view::Listenable, T>) {
    return &value;
  } else if constexpr (std::is_polymorphic_v<T>) {
    return dynamic_cast<engine::view::Listenable*>(&value);
  } else {
    return nullptr;
  }
}

template <class... Ts>
class WatchedValues {
 public:
  using Tuple = std::tuple<std::shared_ptr<Ts>...>;

  WatchedValues() = default;
  WatchedValues(const WatchedValues&) = delete;
  WatchedValues& operator=(const WatchedValues&) = delete;
  ~WatchedValues() { unlisten(); }

  // Looks every type up with a dependency; throws when a provider is missing.
  static Tuple fetch(BuildContext& context) { return Tuple{ReadContext::watchShared<Ts>(context)...}; }

  bool has() const { return std::get<0>(values_) != nullptr; }
  bool sameAs(const Tuple& other) const { return values_ == other; }
  void set(Tuple values) { values_ = std::move(values); }
  const Tuple& values() const { return values_; }

  // How many of the values can notify.
  std::size_t listenableCount() const {
    return std::apply([](const auto&... v) { return ((v && asListenable(*v) ? 1u : 0u) + ... + 0u); }, values_);
  }

  void listen(const std::function<void()>& listener) {
    listenTo(listener, std::index_sequence_for<Ts...>{});
  }
  void unlisten() { unlistenFrom(std::index_sequence_for<Ts...>{}); }

  // fn(T1&, T2&, ...) with the current values (all present).
  template <class F>
  decltype(auto) apply(F&& fn) const {
    return std::apply([&](const auto&... v) -> decltype(auto) { return fn(*v...); }, values_);
  }

 private:
  template <std::size_t... I>
  void listenTo(const std::function<void()>& listener, std::index_sequence<I...>) {
    ((ids_[I] = addTo(std::get<I>(values_), listener)), ...);
    listened_ = values_;
  }
  template <std::size_t... I>
  void unlistenFrom(std::index_sequence<I...>) {
    (removeFrom(std::get<I>(listened_), ids_[I]), ...);
    ids_ = {};
    listened_ = {};
  }
  template <class T>
  static engine::view::ListenerId addTo(const std::shared_ptr<T>& value, const std::function<void()>& listener) {
    auto* l = value ? asListenable(*value) : nullptr;
    return l ? l->addListener(listener) : 0;
  }
  template <class T>
  static void removeFrom(const std::shared_ptr<T>& value, engine::view::ListenerId id) {
    if (id == 0 || !value) return;
    if (auto* l = asListenable(*value)) l->removeListener(id);
  }

  Tuple values_;
  // The values the listener was added to, and its ids there.
  Tuple listened_;
  std::array<engine::view::ListenerId, sizeof...(Ts)> ids_{};
};

}  // namespace tavrix::detail
