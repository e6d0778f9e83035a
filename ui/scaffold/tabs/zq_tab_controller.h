#pragma once

// The selection of a tab view: which of its pages is shown. Moving it to
// another index notifies the listeners; moving it to the index it has does
// nothing.

#include "core/reactive/zq_change_notifier.h"

namespace tavrix {

class ZQTabController final : public ZQChangeNotifier {
 public:
  ZQTabController(int index, int length) : index_(index), length_(length) {}

  int index() const { return index_; }
  int length() const { return length_; }
  void setIndex(int index) {
    if (index == index_) return;
    index_ = index;
    notifyListeners();
  }

 private:
  int index_;
  const int length_;
};

}  // namespace tavrix
