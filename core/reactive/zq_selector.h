/*
 * Holds the parameters, view and state of a selector over provided values. Dependency changes
 * fetch the values and attach a listener; each notification then runs the selector again and
 * compares the result with the last accepted one. An accepted change is stored at once, while the
 * rebuild and onChanged follow through an optional debounce and futureWrapper. Errors met while
 * dependencies are resolved are kept and rethrown by the next build.
 */
#pragma once

// Selectors watch one or two provided values like consumers, but rebuild
// only when the value selected from them changes: by shouldRebuild(previous,
// next) when given, else by inequality. onChanged gets (previous, next).
//
//   ZQSelector<CartModel, int>({
//       .selector = [](CartModel& cart) { return cart.itemCount(); },
//       .builder = [](BuildContext&, CartModel&, const int& count) { return Text(std::to_string(count)); }})

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/reactive/future_wrapper.h"
#include "core/reactive/watched_values.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/async/debounce_registry.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

template <class S, class... Ts>
struct ZQSelectorParams {
  engine::view::KeyPtr key{};
  // Required in practice: select() calls it unchecked, unlike the other callbacks, which are
  // tested first.
  std::function<S(Ts&...)> selector{};
  // May be absent or give nothing: an empty box is shown.
  std::function<ViewPtr(BuildContext&, Ts&..., const S&)> builder{};
  std::function<bool(const S& previous, const S& next)> shouldRebuild{};
  std::function<void(const S& previous, const S& next)> onChanged{};
  // In milliseconds; below 1 the update is requested without a debounce.
  int debounce = 0;
};

namespace detail {

// Together with the state's address this forms the debounce key, so selectors do not share a
// timer. Scheduling and cancelling must use the same pair.
inline constexpr std::string_view kSelectorUpdate = "ZQSelector.update";

template <class S, class... Ts>
class ZQSelectorState;

}  // namespace detail

template <class S, class... Ts>
class ZQSelectorView final : public engine::view::StatefulView {
 public:
  // The key is copied for the base, which is initialised before p is moved into params.
  explicit ZQSelectorView(ZQSelectorParams<S, Ts...> p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override {
    return std::make_unique<detail::ZQSelectorState<S, Ts...>>();
  }
  const ZQSelectorParams<S, Ts...> params;
};

namespace detail {

template <class S, class... Ts>
class ZQSelectorState final : public engine::view::State<ZQSelectorView<S, Ts...>> {
 public:
  void initState() override { changeCount_ = 0; }

  void didChangeDependencies() override {
    const auto& p = this->view().params;
    try {
      auto fresh = WatchedValues<Ts...>::fetch(this->context());
      error_ = nullptr;
      // The same values are already being listened to, so neither the selector nor the listening
      // is renewed.
      if (watched_.sameAs(fresh)) return;
      // The old values must be released before set() replaces them, or their listeners could no
      // longer be removed through watched_.
      if (changeCount_ >= 0) watched_.unlisten();
      watched_.set(std::move(fresh));
      watched_.listen([this] { ON_Changed(); });

      // A custom shouldRebuild is refused when none of the watched values can notify. The
      // exception type depends on whether one or several values are watched.
      if (p.shouldRebuild && watched_.listenableCount() == 0) {
        if constexpr (sizeof...(Ts) == 1) {
          throw ObjectNotChangeNotifierException();
        } else {
          throw ObjectNotChangeNotifierException2();
        }
      }
      S selected = select();
      // The first selection only sets the baseline: a build follows anyway, and onChanged is not
      // called for it.
      if (changeCount_ == 0) {
        previous_ = selected;
        selected_ = std::move(selected);
        return;
      }
      if (!changed(selected)) return;
      // Copied before previous_ is overwritten, since onChanged needs both values.
      S old = *previous_;
      previous_ = selected;
      selected_ = selected;
      requestUpdate(++changeCount_, std::move(selected), std::move(old));
    } catch (...) {
      // Reported by the build that follows.
      error_ = std::current_exception();
    }
  }

  ViewPtr build(BuildContext& context) override {
    if (error_) std::rethrow_exception(error_);
    const auto& builder = this->view().params.builder;
    if (!builder || !watched_.has() || !selected_) return emptyConsumerView();
    ViewPtr built = watched_.apply([&](Ts&... values) { return builder(context, values..., *selected_); });
    return built ? built : emptyConsumerView();
  }

  void dispose() override {
    if (this->view().params.debounce > 0) engine::async::cancelDebounce({this, kSelectorUpdate});
    watched_.unlisten();
    guard_.dispose();
  }

 private:
  S select() const {
    return watched_.apply([&](Ts&... values) { return this->view().params.selector(values...); });
  }

  // The first selection counts as changed, then shouldRebuild decides, then ==. A type without ==
  // counts as changed each time. For example, 3 followed by 3 is dropped, and 3 followed by 4 is
  // accepted.
  bool changed(const S& next) const {
    if (!previous_) return true;
    if (const auto& shouldRebuild = this->view().params.shouldRebuild) return shouldRebuild(*previous_, next);
    if constexpr (std::equality_comparable<S>) {
      return !(*previous_ == next);
    } else {
      return true;
    }
  }

  void ON_Changed() {
    S selected = select();
    if (!changed(selected)) return;
    // previous_ can still be empty here if the first selection threw after listening had begun;
    // old then equals the new selection.
    S old = previous_ ? *previous_ : selected;
    previous_ = selected;
    // Stored before the debounce ends, so a build caused by something else in the meantime already
    // shows the new selection.
    selected_ = selected;
    const int count = ++changeCount_;
    const int debounce = this->view().params.debounce;
    if (debounce < 1) {
      requestUpdate(count, std::move(selected), std::move(old));
    } else {
      engine::async::debounce(
          {this, kSelectorUpdate}, engine::async::Millis(debounce),
          guard_.bind([this, count, selected = std::move(selected), old = std::move(old)] {
            requestUpdate(count, selected, old);
          }));
    }
  }

  // Both values are taken by copy or move, because previous_ and selected_ may have advanced by
  // the time the callback runs. The state is marked for rebuilding before onChanged is called.
  void requestUpdate(int count, S selected, S previous) {
    futureWrapper(guard_.bind([this, count, selected = std::move(selected), previous = std::move(previous)] {
      if (!this->mounted() || shown_ == count) return;
      shown_ = count;
      this->setState();
      if (const auto& onChanged = this->view().params.onChanged) onChanged(previous, selected);
    }));
  }

  int changeCount_ = -1;
  int shown_ = -1;
  WatchedValues<Ts...> watched_;
  // The last accepted selection, against which the next one is compared; selected_ is the one
  // handed to the builder.
  std::optional<S> previous_;
  std::optional<S> selected_;
  std::exception_ptr error_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

// The provided type comes first here, as in ZQSelector<CartModel, int>, whereas the parameter
// struct puts S first because its pack of value types must come last.
template <class T, class S>
ViewPtr ZQSelector(ZQSelectorParams<S, T> p) {
  return std::make_shared<const ZQSelectorView<S, T>>(std::move(p));
}
template <class A, class B, class S>
ViewPtr ZQSelector2(ZQSelectorParams<S, A, B> p) {
  return std::make_shared<const ZQSelectorView<S, A, B>>(std::move(p));
}

}  // namespace tavrix
