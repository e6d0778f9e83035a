#pragma once

// Consumers look up one to four provided values, follow the change
// notifications of those that can notify, and rebuild when they do.
//
// Updates are never applied inside the notification: each accepted change
// raises the consumer's change count and requests an update, which
// futureWrapper applies in the next micro-task together with every other
// update requested meanwhile. An update rebuilds the consumer at the next
// frame and then calls onChanged; an update whose count is already shown
// does nothing, and neither does one that arrives after the consumer is
// gone. With debounce above 0, a burst of changes requests one update,
// debounce milliseconds after the last change.
//
//   ZQConsumer<CartModel>({.builder = [](BuildContext&, CartModel& cart) { return Text(cart.title()); }})

#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include "core/reactive/future_wrapper.h"
#include "core/reactive/watched_values.h"
#include "core/reactive/zq_provider.h"
#include "engine/async/debounce_registry.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/view.h"

namespace tavrix {

template <class... Ts>
struct ZQConsumerParams {
  engine::view::KeyPtr key{};
  std::function<ViewPtr(BuildContext&, Ts&...)> builder{};
  // Follow the values' change notifications; when off, the consumer only
  // rebuilds when a provider's value is replaced.
  bool listen = true;
  // Milliseconds; above 0 a burst of changes gives one update.
  int debounce = 0;
  std::function<void(Ts&...)> onChanged{};
};

namespace detail {

inline constexpr std::string_view kConsumerUpdate = "ZQConsumer.update";
ViewPtr emptyConsumerView();

template <class... Ts>
class ZQConsumerState;

}  // namespace detail

template <class... Ts>
class ZQConsumerView final : public engine::view::StatefulView {
 public:
  explicit ZQConsumerView(ZQConsumerParams<Ts...> p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override {
    return std::make_unique<detail::ZQConsumerState<Ts...>>();
  }
  const ZQConsumerParams<Ts...> params;
};

namespace detail {

template <class... Ts>
class ZQConsumerState final : public engine::view::State<ZQConsumerView<Ts...>> {
 public:
  void initState() override { changeCount_ = 0; }

  void didChangeDependencies() override {
    typename WatchedValues<Ts...>::Tuple fresh;
    try {
      fresh = WatchedValues<Ts...>::fetch(this->context());
      error_ = nullptr;
    } catch (...) {
      // Reported by the build that follows.
      error_ = std::current_exception();
      return;
    }
    if (watched_.sameAs(fresh)) return;
    if (changeCount_ >= 0) watched_.unlisten();
    watched_.set(std::move(fresh));
    if (this->view().params.listen) watched_.listen([this] { ON_Changed(); });
  }

  ViewPtr build(BuildContext& context) override {
    if (error_) std::rethrow_exception(error_);
    const auto& builder = this->view().params.builder;
    if (!builder || !watched_.has()) return emptyConsumerView();
    return watched_.apply([&](Ts&... values) { return builder(context, values...); });
  }

  void dispose() override {
    if (this->view().params.debounce > 0) engine::async::cancelDebounce({this, kConsumerUpdate});
    watched_.unlisten();
    guard_.dispose();
  }

  int changeCount() const { return changeCount_; }

 private:
  void ON_Changed() {
    const int count = ++changeCount_;
    const int debounce = this->view().params.debounce;
    if (debounce < 1) {
      requestUpdate(count);
    } else {
      engine::async::debounce({this, kConsumerUpdate}, engine::async::Millis(debounce),
                              guard_.bind([this, count] { requestUpdate(count); }));
    }
  }

  void requestUpdate(int count) {
    futureWrapper(guard_.bind([this, count] {
      if (!this->mounted() || shown_ == count) return;
      shown_ = count;
      this->setState();
      if (const auto& onChanged = this->view().params.onChanged) {
        watched_.apply([&](Ts&... values) { onChanged(values...); });
      }
    }));
  }

  int changeCount_ = -1;
  int shown_ = -1;  // the count of the last applied update
  WatchedValues<Ts...> watched_;
  std::exception_ptr error_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

template <class T>
ViewPtr ZQConsumer(ZQConsumerParams<T> p) {
  return std::make_shared<const ZQConsumerView<T>>(std::move(p));
}
template <class A, class B>
ViewPtr ZQConsumer2(ZQConsumerParams<A, B> p) {
  return std::make_shared<const ZQConsumerView<A, B>>(std::move(p));
}
template <class A, class B, class C>
ViewPtr ZQConsumer3(ZQConsumerParams<A, B, C> p) {
  return std::make_shared<const ZQConsumerView<A, B, C>>(std::move(p));
}
template <class A, class B, class C, class D>
ViewPtr ZQConsumer4(ZQConsumerParams<A, B, C, D> p) {
  return std::make_shared<const ZQConsumerView<A, B, C, D>>(std::move(p));
}

// A consumer of T that shows a placeholder (or an empty box) when no
// provider of T is above it, and never throws for a missing provider.
template <class T>
struct ZQOptionalConsumerParams {
  engine::view::KeyPtr key{};
  std::function<ViewPtr(BuildContext&, T&)> builder{};
  ViewPtr placeholder{};
  bool listen = true;
  int debounce = 0;
};

template <class T>
class ZQOptionalConsumerView final : public engine::view::StatelessView {
 public:
  explicit ZQOptionalConsumerView(ZQOptionalConsumerParams<T> p) : StatelessView(p.key), params(std::move(p)) {}
  ViewPtr build(BuildContext& context) const override {
    ReadContext::maybeWatch<T>(context);
    if (!ZQProvider<T>::exists(context)) return params.placeholder ? params.placeholder : detail::emptyConsumerView();
    return ZQConsumer<T>({.builder = params.builder, .listen = params.listen, .debounce = params.debounce});
  }
  const ZQOptionalConsumerParams<T> params;
};

template <class T>
ViewPtr ZQOptionalConsumer(ZQOptionalConsumerParams<T> p) {
  return std::make_shared<const ZQOptionalConsumerView<T>>(std::move(p));
}

}  // namespace tavrix
