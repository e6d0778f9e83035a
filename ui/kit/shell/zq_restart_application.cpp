/*
 * Restarts a subtree by changing the identity of the view at its top. restartApp finds the nearest
 * state above the context, the state takes a fresh key inside setState, and the next build wraps
 * the same child in a KeyedChild with that key.
 */
#include "ui/kit/shell/zq_restart_application.h"

#include "engine/view/layout_views.h"

namespace tavrix {

namespace {

// A key that is unique to one generation of one restart state.
class UniqueKey final : public engine::view::Key {
 public:
  // Keys are equal only when they are the same object. An ordinary rebuild passes the same key_
  // again and so keeps the subtree.
  bool equals(const engine::view::Key& other) const override { return this == &other; }
  std::size_t hash() const override { return std::hash<const void*>{}(this); }
};

// Shows its child; keyed, so that a new key replaces the child's whole subtree.
class KeyedChild final : public engine::view::StatelessView {
 public:
  KeyedChild(engine::view::KeyPtr key, engine::view::ViewPtr child)
      : StatelessView(std::move(key)), child_(std::move(child)) {}
  engine::view::ViewPtr build(engine::view::BuildContext&) const override {
    // A null child is allowed and shows as an empty view.
    return child_ ? child_ : engine::view::Empty();
  }

 private:
  engine::view::ViewPtr child_;
};

}  // namespace

engine::view::ViewPtr ZQRestartApplication::make(engine::view::ViewPtr child) {
  return std::make_shared<const ZQRestartApplication>(std::move(child));
}

std::unique_ptr<engine::view::StateBase> ZQRestartApplication::createState() const {
  return std::make_unique<detail::ZQRestartApplicationState>();
}

bool ZQRestartApplication::restartApp(engine::view::BuildContext& context) {
  auto* state = context.findAncestorStateOfType<detail::ZQRestartApplicationState>();
  if (state == nullptr) return false;
  state->restart();
  return true;
}

namespace detail {

engine::view::KeyPtr ZQRestartApplicationState::newKey() {
  // Also runs from the initialiser of key_. generation_ must stay declared before key_, so that it
  // is already 0 then.
  ++generation_;
  return std::make_shared<UniqueKey>();
}

engine::view::ViewPtr ZQRestartApplicationState::build(engine::view::BuildContext&) {
  return std::make_shared<const KeyedChild>(key_, view().child);
}

void ZQRestartApplicationState::restart() {
  setState([this] { key_ = newKey(); });
}

}  // namespace detail

}  // namespace tavrix
