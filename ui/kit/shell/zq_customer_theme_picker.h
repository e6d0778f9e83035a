#pragma once

// The shell's choice of the customer theme (TalvoMerisk, FENWO, QO, Brantel,
// Default), showing the provided customer theme model's theme. A choice sets
// the theme model's theme (which tells its listeners only when it changed)
// and gives the customer scheme model a newly built scheme of the theme
// (which always tells them); on the next turn the keyboard focus is given
// away.

#include <array>
#include <optional>

#include "engine/view/view.h"
#include "ui/kit/shell/zq_customer_theme.h"

namespace tavrix {

class ZQCustomerThemeModel;
class ZQCustomerSchemeModel;

class ZQCustomerThemePicker final : public engine::view::StatefulView {
 public:
  static constexpr double kMinWidth = 145;
  // The themes in the order they are offered.
  static constexpr std::array<ZQCustomerTheme, 5> kThemes = {ZQCustomerTheme::talvomerisk, ZQCustomerTheme::fenwo,
                                                            ZQCustomerTheme::qo, ZQCustomerTheme::brantel,
                                                            ZQCustomerTheme::neutral};

  static engine::view::ViewPtr make() { return std::make_shared<const ZQCustomerThemePicker>(); }
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // What a choice does (none chosen: the current theme again).
  static void choose(ZQCustomerThemeModel& themes, ZQCustomerSchemeModel& schemes,
                     std::optional<ZQCustomerTheme> chosen);
};

}  // namespace tavrix
