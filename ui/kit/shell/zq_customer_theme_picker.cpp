#include "ui/kit/shell/zq_customer_theme_picker.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/reactive/zq_consumer.h"
#include "engine/view/focus_node.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_picker_select.h"

namespace tavrix {
namespace {

namespace view = engine::view;

class ZQCustomerThemePickerState final : public view::State<ZQCustomerThemePicker> {
 public:
  view::ViewPtr build(view::BuildContext&) override {
    return ZQConsumer2<ZQCustomerThemeModel, ZQCustomerSchemeModel>({
        .builder = [this](view::BuildContext&, ZQCustomerThemeModel& themes, ZQCustomerSchemeModel& schemes) {
          std::vector<std::string> labels;
          for (auto theme : ZQCustomerThemePicker::kThemes) labels.emplace_back(ZQCustomerThemes::label(theme));
          const auto& all = ZQCustomerThemePicker::kThemes;
          const int selected = static_cast<int>(std::find(all.begin(), all.end(), themes.theme()) - all.begin());
          return detail::pickerSelect(
              {.labels = std::move(labels),
               .selected = selected,
               .minWidth = ZQCustomerThemePicker::kMinWidth,
               .onChanged = [&themes, &schemes](int index) {
                 std::optional<ZQCustomerTheme> chosen;
                 if (index >= 0 && index < static_cast<int>(all.size())) chosen = all[static_cast<std::size_t>(index)];
                 ZQCustomerThemePicker::choose(themes, schemes, chosen);
               }},
              focus_, guard());
        },
    });
  }

 private:
  std::shared_ptr<view::FocusNode> focus_ = std::make_shared<view::FocusNode>();
};

}  // namespace

std::unique_ptr<view::StateBase> ZQCustomerThemePicker::createState() const {
  return std::make_unique<ZQCustomerThemePickerState>();
}

void ZQCustomerThemePicker::choose(ZQCustomerThemeModel& themes, ZQCustomerSchemeModel& schemes,
                                   std::optional<ZQCustomerTheme> chosen) {
  themes.setTheme(chosen.value_or(themes.theme()));
  schemes.setScheme(ZQCustomerSchemes::forCustomer(themes.theme()));
}

}  // namespace tavrix
