/*
 * Turns each notification into setState(), and moves the subscription when a new view brings
 * another listenable.
 */
#include "engine/view/listenable_builder.h"

namespace engine::view {

namespace {
class ListenableBuilderState final : public State<ListenableBuilderView> {
 public:
  void initState() override { subscribe(); }
  void didUpdateView(const ListenableBuilderView& old) override {
    if (old.params.listenable != view().params.listenable) {
      unsubscribe();
      subscribe();
    }
  }
  void dispose() override { unsubscribe(); }
  ViewPtr build(BuildContext& context) override {
    const auto& p = view().params;
    return p.builder ? p.builder(context, p.child) : p.child;
  }

 private:
  void subscribe() {
    // Kept in the state because view() already shows the new parameters when didUpdateView()
    // unsubscribes: the id must go back to the listenable that issued it.
    listenable_ = view().params.listenable;
    if (listenable_) id_ = listenable_->addListener([this] { setState(); });
  }
  void unsubscribe() {
    if (listenable_) listenable_->removeListener(id_);
    listenable_.reset();
  }
  std::shared_ptr<Listenable> listenable_;
  ListenerId id_ = 0;
};
}  // namespace

std::unique_ptr<StateBase> ListenableBuilderView::createState() const {
  return std::make_unique<ListenableBuilderState>();
}
ViewPtr ListenableBuilder(ListenableBuilderParams p) { return std::make_shared<ListenableBuilderView>(std::move(p)); }

}  // namespace engine::view
