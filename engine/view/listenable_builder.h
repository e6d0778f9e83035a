/*
 * The value builder's state subscribes in initState(), follows a changed listenable in
 * didUpdateView() and lets go in dispose(). A notification carries no value; it just calls
 * setState(), and build() reads the value then, so several notifications before one build show the
 * last value. The templated state is defined here because callers instantiate it for their own T.
 */
#pragma once

// Views that rebuild when a listenable notifies: ValueListenableBuilder
// hands the current value to its builder; ListenableBuilder only rebuilds.
// The builder gets the optional child unchanged, for a part that does not
// depend on the value.

#include <functional>
#include <memory>

#include "engine/view/listenable.h"
#include "engine/view/view.h"

namespace engine::view {

template <class T>
struct ValueListenableBuilderParams {
  KeyPtr key{};
  std::shared_ptr<ValueListenable<T>> valueListenable{};
  std::function<ViewPtr(BuildContext&, const T&, const ViewPtr& child)> builder{};
  ViewPtr child{};
};

template <class T>
class ValueListenableBuilderView final : public StatefulView {
 public:
  // The base is initialised before params, so p.key is read before p is moved from.
  explicit ValueListenableBuilderView(ValueListenableBuilderParams<T> p)
      : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<StateBase> createState() const override;
  const ValueListenableBuilderParams<T> params;
};

namespace detail {
template <class T>
class ValueListenableBuilderState final : public State<ValueListenableBuilderView<T>> {
 public:
  void initState() override { subscribe(); }
  void didUpdateView(const ValueListenableBuilderView<T>& old) override {
    // Compares the pointers, not the values: a parent that rebuilds with the same listenable and a
    // new builder keeps the subscription it has.
    if (old.params.valueListenable != this->view().params.valueListenable) {
      unsubscribe();
      subscribe();
    }
  }
  void dispose() override { unsubscribe(); }
  ViewPtr build(BuildContext& context) override {
    const auto& p = this->view().params;
    // Without a listenable there is no value to hand over, so the builder is skipped and the child
    // stands alone. ListenableBuilder differs: it calls its builder even then.
    if (!p.builder || !listenable_) return p.child;
    return p.builder(context, listenable_->value(), p.child);
  }

 private:
  void subscribe() {
    listenable_ = this->view().params.valueListenable;
    if (listenable_) id_ = listenable_->addListener([this] { this->setState(); });
  }
  void unsubscribe() {
    // id_ may keep its old number afterwards; the null listenable_ is what marks the state as not
    // subscribed.
    if (listenable_) listenable_->removeListener(id_);
    listenable_.reset();
  }
  std::shared_ptr<ValueListenable<T>> listenable_{};
  ListenerId id_ = 0;
};
}  // namespace detail

template <class T>
std::unique_ptr<StateBase> ValueListenableBuilderView<T>::createState() const {
  return std::make_unique<detail::ValueListenableBuilderState<T>>();
}

template <class T>
ViewPtr ValueListenableBuilder(ValueListenableBuilderParams<T> p) {
  return std::make_shared<ValueListenableBuilderView<T>>(std::move(p));
}

struct ListenableBuilderParams {
  KeyPtr key{};
  std::shared_ptr<Listenable> listenable{};
  std::function<ViewPtr(BuildContext&, const ViewPtr& child)> builder{};
  ViewPtr child{};
};
class ListenableBuilderView final : public StatefulView {
 public:
  explicit ListenableBuilderView(ListenableBuilderParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<StateBase> createState() const override;
  const ListenableBuilderParams params;
};
ViewPtr ListenableBuilder(ListenableBuilderParams p);

}  // namespace engine::view
