/*
 * Offers the countries of a fixed table in a Select and reports the one picked. The first build
 * filters the table into a private list and finds the preselected row; later builds only relabel
 * that list. The selection is an index into the filtered list, not the table, so the labels, the
 * picked index and the reported country must all refer to the same order.
 */
#include "ui/kit/material/country_select_dropdown.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "engine/view/input_views.h"

namespace tavrix {

namespace {

// The list file gives code before name while Country holds name first, so the macro swaps them.
// The array takes its length from the rows.
constexpr std::array kCountries = {
#define COUNTRY(code, name) Country{name, code},
#include "ui/kit/material/country_list.inc"
#undef COUNTRY
};

// The cast to unsigned char matters: toupper is undefined for negative values, which a plain char
// can hold.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

class CountrySelectDropdownState final : public engine::view::State<CountrySelectDropdown> {
 public:
  void initState() override {
    const auto& p = view().params();
    for (const Country& country : countryList()) {
      if (!p.itemFilter || p.itemFilter(country)) countries_.push_back(country);
    }
    // Only the wanted code is raised to upper case, so "de" finds "DE"; the table's own codes must
    // already be in upper case.
    const std::string wanted = upper(p.initialValue);
    auto found = std::find_if(countries_.begin(), countries_.end(),
                              [&](const Country& country) { return country.isoCode == wanted; });
    if (found == countries_.end()) throw std::invalid_argument("The initialValue provided is not a supported iso code!");
    selected_ = static_cast<int>(found - countries_.begin());
  }

  engine::view::ViewPtr build(engine::view::BuildContext&) override {
    const auto& p = view().params();
    std::vector<std::string> labels;
    // One label per kept country, in the same order, so that Select's index can be used directly
    // on countries_. The labeller is read at each build, unlike the filter.
    for (const Country& country : countries_) labels.push_back(p.itemLabel ? p.itemLabel(country) : std::string(country.name));
    return engine::view::Select({
        .items = std::move(labels),
        .selected = selected_,
        .onChanged = [this](int index) { pick(index); },
        .enabled = p.enabled,
    });
  }

 private:
  void pick(int index) {
    if (index < 0 || index >= static_cast<int>(countries_.size())) return;
    // The new selection is stored before the callback runs.
    setState([this, index] { selected_ = index; });
    if (view().params().onValuePicked) view().params().onValuePicked(countries_[index]);
  }

  std::vector<Country> countries_;
  // Index into countries_; -1 only until initState has found the initial value.
  int selected_ = -1;
};

}  // namespace

// The span points at a constant with static storage, so it stays valid for the whole run.
std::span<const Country> countryList() { return kCountries; }

// The base is initialised before params_, so the key is read before params is moved from.
CountrySelectDropdown::CountrySelectDropdown(CountrySelectDropdownParams params)
    : StatefulView(params.key), params_(std::move(params)) {}

engine::view::ViewPtr CountrySelectDropdown::make(CountrySelectDropdownParams params) {
  return std::make_shared<const CountrySelectDropdown>(std::move(params));
}

std::unique_ptr<engine::view::StateBase> CountrySelectDropdown::createState() const {
  return std::make_unique<CountrySelectDropdownState>();
}

}  // namespace tavrix
