#pragma once

// Providers hand shared objects down the view tree.
//
// A ZQProvider<T> creates its value once, when it is first built, and offers
// it to every view below it; look-ups find the nearest provider of exactly
// T (a provider of a derived type is not found by its base, nor the
// reverse, so interfaces are provided under the interface type). When the
// provider leaves the tree it disposes the value if it owns it.
//
//   ZQProvider<ZQUserInfoModel>::make({
//       .create = [](BuildContext&) { return std::make_shared<ZQUserInfoModel>(); },
//       .child = body,
//       .disposeValue = true})
//
// Values are read with context.read<T>() (no dependency, throws when
// missing), context.maybeRead<T>(), context.watch<T>() (rebuilds the caller
// when the provider's value is replaced) and context.maybeWatch<T>().

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/reactive/provider_errors.h"
#include "engine/view/build_context.h"
#include "engine/view/listenable.h"
#include "engine/view/view.h"

namespace tavrix {

using engine::view::BuildContext;
using engine::view::ViewPtr;

// A view with one child that can be one level of a ZQMultiProvider.
class ZQNestable {
 public:
  virtual ~ZQNestable() = default;
  // A copy of this view with another child.
  virtual ViewPtr withChild(ViewPtr child) const = 0;
};

template <class T>
struct ZQProviderParams {
  engine::view::KeyPtr key{};
  // Makes the value; given the provider's own context, so that it can read
  // the providers above.
  std::function<std::shared_ptr<T>(BuildContext&)> create{};
  ViewPtr child{};
  std::function<void(T&)> onCreated{};
  std::function<void()> onDispose{};
  // The provider owns the value: it disposes it when it leaves the tree.
  bool disposeValue = false;
};

namespace detail {

void logProviderSevere(const std::string& message);
ViewPtr emptyProviderChild();

// The inherited scope that carries a provider's value (found by its exact
// type, which is unique for each T).
template <class T>
class ZQProviderScope final : public engine::view::InheritedView {
 public:
  ZQProviderScope(std::shared_ptr<T> value, ViewPtr child)
      : InheritedView(std::move(child)), value_(std::move(value)) {}
  const std::shared_ptr<T>& value() const { return value_; }
  bool updateShouldNotify(const InheritedView& oldView) const override {
    return static_cast<const ZQProviderScope&>(oldView).value_ != value_;
  }

 private:
  std::shared_ptr<T> value_;
};

// Disposes a value the way its kind asks for: a change notifier or an
// IDisposable is disposed; other values are left alone.
template <class T>
void disposeProvidedValue(T& value) {
  if constexpr (std::is_polymorphic_v<T>) {
    if (auto* notifier = dynamic_cast<engine::view::ChangeNotifier*>(&value)) {
      notifier->dispose();
    } else if (auto* disposable = dynamic_cast<IDisposable*>(&value)) {
      disposable->dispose();
    }
  }
}

template <class T>
class ZQProviderState;

}  // namespace detail

template <class T>
class ZQProvider final : public engine::view::StatefulView, public ZQNestable {
 public:
  explicit ZQProvider(ZQProviderParams<T> params) : StatefulView(params.key), params_(std::move(params)) {}

  static std::shared_ptr<const ZQProvider> make(ZQProviderParams<T> params) {
    return std::make_shared<const ZQProvider>(std::move(params));
  }

  const ZQProviderParams<T>& params() const { return params_; }

  std::unique_ptr<engine::view::StateBase> createState() const override {
    return std::make_unique<detail::ZQProviderState<T>>();
  }
  ViewPtr withChild(ViewPtr child) const override {
    auto params = params_;
    params.child = std::move(child);
    return make(std::move(params));
  }

  // The value of the nearest provider of exactly T, without a dependency.
  // Throws ProviderNotFoundException "Provider <T> not found." when none.
  static T& of(BuildContext& context) {
    auto value = maybeOf(context);
    if (!value) throw ProviderNotFoundException("Provider " + providerTypeName<T>() + " not found.");
    return *value;
  }
  // The value of the nearest provider of exactly T, or nullptr. With depend
  // the context rebuilds when that provider's value is replaced.
  static std::shared_ptr<T> maybeOf(BuildContext& context, bool depend = false) {
    const auto* scope = depend ? context.dependOnInheritedViewOfExactType<detail::ZQProviderScope<T>>()
                               : context.getInheritedViewOfExactType<detail::ZQProviderScope<T>>();
    return scope ? scope->value() : nullptr;
  }
  // True when a provider of exactly T is above the context.
  static bool exists(const BuildContext& context) {
    return context.getInheritedViewOfExactType<detail::ZQProviderScope<T>>() != nullptr;
  }

 private:
  ZQProviderParams<T> params_;
};

namespace detail {

template <class T>
class ZQProviderState final : public engine::view::State<ZQProvider<T>> {
 public:
  void initState() override {
    const auto& p = this->view().params();
    if (p.create) value_ = p.create(this->context());
    if (!value_) {
      throw std::logic_error("The create function of ZQProvider<" + providerTypeName<T>() + "> gave no value");
    }
    if (p.onCreated) p.onCreated(*value_);
  }

  engine::view::ViewPtr build(BuildContext&) override {
    const auto& child = this->view().params().child;
    return std::make_shared<const ZQProviderScope<T>>(value_, child ? child : emptyProviderChild());
  }

  void dispose() override {
    // The view of the last build decides, as a rebuilt provider may have
    // been given other callbacks.
    const auto& p = this->view().params();
    if (!p.disposeValue) return;
    if (disposed_) {
      logProviderSevere("Already disposed");
      return;
    }
    disposed_ = true;
    if (value_) {
      try {
        disposeProvidedValue(*value_);
      } catch (const std::exception& e) {
        logProviderSevere(e.what());
      } catch (...) {
        logProviderSevere("unknown error");
      }
    }
    if (p.onDispose) p.onDispose();
  }

  const std::shared_ptr<T>& value() const { return value_; }

 private:
  std::shared_ptr<T> value_;
  bool disposed_ = false;
};

}  // namespace detail

// The look-ups on a view's context; context.read<T>() and its siblings
// forward here. Static members rather than free functions, so that they hide
// no other read() or watch() of the namespace.
struct ReadContext {
  // No dependency; throws ProviderNotFoundException "Provider <T> not found."
  // when there is no provider.
  template <class T>
  static T& read(BuildContext& context) {
    return ZQProvider<T>::of(context);
  }
  template <class T>
  static std::shared_ptr<T> maybeRead(BuildContext& context) {
    return ZQProvider<T>::maybeOf(context, false);
  }
  // Depends on the provider; throws ProviderNotFoundException
  // "Provider not found: <T>" when there is none.
  template <class T>
  static T& watch(BuildContext& context) {
    return *watchShared<T>(context);
  }
  template <class T>
  static std::shared_ptr<T> maybeWatch(BuildContext& context) {
    return ZQProvider<T>::maybeOf(context, true);
  }
  // watch() giving the shared value (consumers keep it).
  template <class T>
  static std::shared_ptr<T> watchShared(BuildContext& context) {
    auto value = ZQProvider<T>::maybeOf(context, true);
    if (!value) throw ProviderNotFoundException("Provider not found: " + providerTypeName<T>());
    return value;
  }
};

}  // namespace tavrix

// context.read<T>() and the other look-ups on BuildContext forward here.
namespace engine::view {
template <class T>
struct ProviderLookup {
  static T& read(BuildContext& context) { return tavrix::ReadContext::read<T>(context); }
  static std::shared_ptr<T> maybeRead(BuildContext& context) { return tavrix::ReadContext::maybeRead<T>(context); }
  static T& watch(BuildContext& context) { return tavrix::ReadContext::watch<T>(context); }
  static std::shared_ptr<T> maybeWatch(BuildContext& context) { return tavrix::ReadContext::maybeWatch<T>(context); }
};
}  // namespace engine::view
