/*
 * Builds a select whose shown value comes from the theme model and whose choice goes to choose(),
 * which updates the theme model and then the scheme model. The state object owns the focus node,
 * so the select and the later giving away of the focus use the same node across builds.
 */
#include "ui/kit/shell/zq_customer_theme_picker.h"

#include <string>
#include <vector>

#include "core/reactive/zq_consumer.h"
#include "engine/view/focus_node.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_picker_focus.h"
#include "ui/kit/shell/zq_select.h"
#include "ui/kit/shell/zq_text.h"

namespace tavrix {
namespace {

namespace view = engine::view;

class ZQCustomerThemePickerState final : public view::State<ZQCustomerThemePicker> {
 public:
  view::ViewPtr build(view::BuildContext&) override {
    return ZQConsumer2<ZQCustomerThemeModel, ZQCustomerSchemeModel>({
        .builder = [this](view::BuildContext&, ZQCustomerThemeModel& themes, ZQCustomerSchemeModel& schemes) {
          const auto& all = ZQCustomerThemePicker::kThemes;
          // Copied into both item builders below, since they can be called after this builder has
          // returned and its locals are gone.
          auto label = [](const ZQCustomerTheme& theme) { return std::string(ZQCustomerThemes::label(theme)); };
          return shell::detail::pickerFocus(
              shell::ZQSelect<ZQCustomerTheme>::make({
                  .value = themes.theme(),
                  .items = std::vector<ZQCustomerTheme>(all.begin(), all.end()),
                  .selectedBuilder = [label](view::BuildContext&, const ZQCustomerTheme& t) {
                    return shell::ZQText::nowrap(label(t));
                  },
                  .itemBuilder = [label](const ZQCustomerTheme& t) {
                    return shell::ZQSelectItemButton<ZQCustomerTheme>::make(t, shell::ZQText::nowrap(label(t)));
                  },
                  .onChanged = [this, &themes, &schemes](std::optional<ZQCustomerTheme> chosen) {
                    // Both models are captured by reference, so they must outlive the select that
                    // holds this callback.
                    ZQCustomerThemePicker::choose(themes, schemes, chosen);
                    shell::detail::giveFocusAwayLater(focus_, guard());
                  },
                  .minWidth = ZQCustomerThemePicker::kMinWidth,
              }),
              focus_);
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
  // With nothing chosen this sets the theme the model already has, which setTheme() ignores.
  themes.setTheme(chosen.value_or(themes.theme()));
  // The theme is read back from the model, so this must follow setTheme(): going from neutral to
  // fenwo, the reverse order would build the scheme for neutral.
  schemes.setScheme(ZQCustomerSchemes::forCustomer(themes.theme()));
}

}  // namespace tavrix
