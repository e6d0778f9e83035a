#pragma once

// A bool value listenable that flips whenever any of several listenables
// notifies, so that one value-listening builder follows all of them. The
// members are not owned: they must outlive this notifier or its dispose().

#include <vector>

#include "engine/view/listenable.h"

namespace tavrix {

class ZQValuesNotifier final : public engine::view::ValueListenable<bool> {
 public:
  explicit ZQValuesNotifier(std::vector<engine::view::Listenable*> listenables);
  ~ZQValuesNotifier() override;
  ZQValuesNotifier(const ZQValuesNotifier&) = delete;
  ZQValuesNotifier& operator=(const ZQValuesNotifier&) = delete;

  const bool& value() const override { return value_.value(); }
  engine::view::ListenerId addListener(engine::view::Listener listener) override;
  void removeListener(engine::view::ListenerId id) override;

  // Stops following the members (which are left alone) and drops the
  // listeners. Idempotent.
  void dispose();

 private:
  void ON_Changed();

  std::vector<engine::view::Listenable*> listenables_;
  engine::view::MergedListenable merged_;
  engine::view::ValueNotifier<bool> value_{false};
  engine::view::ListenerId handlerId_ = 0;
};

}  // namespace tavrix
