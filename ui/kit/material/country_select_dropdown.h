#pragma once

// A dropdown from which the user picks a country out of a fixed table
// (countryList), narrowed by the caller, which also says how each country is
// labelled; every pick is reported.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/view/view.h"

namespace tavrix {

struct Country {
  std::string_view name{};     // English short name
  std::string_view isoCode{};  // ISO 3166-1 alpha-2, or GB-ENG, GB-NIR, GB-SCT, GB-WLS, IC, XK, AN
  bool operator==(const Country&) const = default;
};

// The 256 countries and territories, in the table's order.
std::span<const Country> countryList();

struct CountrySelectDropdownParams {
  engine::view::KeyPtr key{};
  // Which rows of the table are offered, in table order.
  std::function<bool(const Country&)> itemFilter{};
  // How a country is shown in the list and in the closed button.
  std::function<std::string(const Country&)> itemLabel{};
  // The ISO code of the preselected country, compared in upper case.
  std::string initialValue{};
  std::function<void(const Country&)> onValuePicked{};
  bool enabled = true;
};

// The offered countries and the preselection are taken when the dropdown is
// first built; a later description with another filter or initial value
// changes neither (give it a new key for that). An initial value that names
// none of the offered countries fails that first build with "The
// initialValue provided is not a supported iso code!".
class CountrySelectDropdown final : public engine::view::StatefulView {
 public:
  explicit CountrySelectDropdown(CountrySelectDropdownParams params);
  static engine::view::ViewPtr make(CountrySelectDropdownParams params);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const CountrySelectDropdownParams& params() const { return params_; }

 private:
  CountrySelectDropdownParams params_;
};

}  // namespace tavrix
