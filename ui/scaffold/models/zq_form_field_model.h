#pragma once

// Widths and paddings of form rows on the desktop, from which the width of a
// slide-out follows.

#include <memory>
#include <optional>

#include "core/reactive/zq_change_notifier.h"

namespace tavrix {

struct ZQFormFieldModelParams {
  double dataWidth = 450;
  double labelWidth = 150;
  double leftPadding = 0;
  double betweenPadding = 20;
  double rightPadding = 0;
  double topPadding = 20.0 / 3;
  double bottomPadding = 20.0 / 3;
  double spacing = 0;
  // When set, overrides each row's own choice of the label above the data
  // (true) or beside it (false).
  std::optional<bool> vertical{};
};

class ZQFormFieldModel : public ZQChangeNotifier {
 public:
  explicit ZQFormFieldModel(ZQFormFieldModelParams params = {}) : p(params) {}

  double dataWidth() const { return p.dataWidth; }
  double labelWidth() const { return p.labelWidth; }
  double leftPadding() const { return p.leftPadding; }
  double betweenPadding() const { return p.betweenPadding; }
  double rightPadding() const { return p.rightPadding; }
  double topPadding() const { return p.topPadding; }
  double bottomPadding() const { return p.bottomPadding; }
  double spacing() const { return p.spacing; }
  std::optional<bool> vertical() const { return p.vertical; }

  // left + label + between + data + right + 40 (660 with the defaults).
  double slideoutWidth() const {
    return p.leftPadding + p.labelWidth + p.betweenPadding + p.dataWidth + p.rightPadding + 20 + 20;
  }

  struct CopyWith {
    std::optional<double> dataWidth{};
    std::optional<double> labelWidth{};
    std::optional<double> leftPadding{};
    std::optional<double> rightPadding{};
    std::optional<double> spacing{};
    std::optional<bool> vertical{};
  };
  // The given values or this model's; the between, top and bottom paddings
  // always this model's.
  std::shared_ptr<ZQFormFieldModel> copyWith(const CopyWith& changes) const;
  std::shared_ptr<ZQFormFieldModel> copyWith() const;
  // A model for two columns in the available width: dataWidth = (width - 60
  // - 2 x (left + label + between + right)) / 2; spacing and vertical at
  // their defaults.
  std::shared_ptr<ZQFormFieldModel> copyWithForColumns(double availableWidth) const;

 private:
  ZQFormFieldModelParams p;
};

}  // namespace tavrix
