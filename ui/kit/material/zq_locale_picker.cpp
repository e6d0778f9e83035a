/*
 * Offers two countries in a dropdown and switches the language to the one picked. A pick passes
 * the locale to the shell's model, then to a stored setting, then to the kit's shared model.
 * Because the switch replaces the dropdown and perhaps the whole picker, keyboard focus travels
 * through a one-time flag in the shared model, which is set before the switch and taken up after a
 * frame. Models and application are looked up on use, and a missing one is skipped.
 */
#include "ui/kit/material/zq_locale_picker.h"

#include <utility>

#include "core/reactive/i_application.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/log/logger.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/country_select_dropdown.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/shell/zq_locale_model.h"

namespace tavrix::material {

namespace view = engine::view;
using view::ViewPtr;

namespace {

const engine::log::Logger& localePickerLogger() { return engine::log::Logger::get("ZQLocalePicker"); }

// The supported locale's title ("Nederlands", "English") names its country.
std::string countryLabel(const Country& country) {
  // Any code but "NL" counts as English, which fits the item filter below, as it admits only NL
  // and US. The country's own name is used if the locale is not in the supported list.
  const std::string code = country.isoCode == "NL" ? "nl_NL" : "en_US";
  for (const auto& info : ZQLocaleModelBase::locales()) {
    if (info.locale == code) return info.title;
  }
  return std::string(country.name);
}

// Looks up the application from the navigator's context and does nothing if either is absent. A
// failed store is only logged, so the language switch itself stands.
void storeSetting(const std::string& name, const std::string& locale) {
  auto* root = navigatorKey()->currentContext();
  auto application = root != nullptr ? ZQProvider<IApplication>::maybeOf(*root) : nullptr;
  if (!application) return;
  application->setCookie(name, locale).catchError([](std::exception_ptr) { localePickerLogger().warning("userlocale not stored"); });
}

}  // namespace

class ZQLocalePickerState final : public view::State<ZQLocalePicker> {
 public:
  void initState() override {
    // Built anew after a switch that a picker made by keyboard: the focus
    // comes here once the picker is shown.
    auto shared = ZQProvider<ZQLocaleModel>::maybeOf(context());
    if (shared) postFrameCallback([this, shared] { takeFocus(*shared); });
  }

  view::ViewPtr build(view::BuildContext&) override {
    // Copied out of the parameters because the builder and the pick callback below run after this
    // point and keep their own values.
    const bool disabled = view().params().disabled;
    const std::string settingName = view().params().settingName;
    ViewPtr list = ZQConsumer<ZQLocaleModel>({
        .builder = [this, disabled, settingName](view::BuildContext& context, ZQLocaleModel& model) -> view::ViewPtr {
          auto shared = ZQProvider<ZQLocaleModel>::maybeOf(context);
          auto shellModel = ZQProvider<shell::ZQLocaleModel>::maybeOf(context);
          return CountrySelectDropdown::make({
              // A new country gives a fresh dropdown.
              .key = view::key(model.country()),
              .itemFilter = [](const Country& c) { return c.isoCode == "NL" || c.isoCode == "US"; },
              .itemLabel = countryLabel,
              .initialValue = model.country(),
              .onValuePicked =
                  [this, shared, shellModel, settingName](const Country& country) {
                    localePickerLogger().info(std::string(country.isoCode));
                    const std::string locale = country.isoCode == "NL" ? "nl_NL" : "en_US";
                    // The dropdown is made anew for the new country, and
                    // the bar around it may be: the focus follows.
                    if (shared && focus_->hasFocus()) {
                      // The flag has to be up before setLocale, so that a picker built by the
                      // switch finds it. If this state survives the switch its initState does not
                      // run again, and the callback on the next line brings the focus back
                      // instead.
                      shared->handFocusOn();
                      postFrameCallback([this, shared] { takeFocus(*shared); });
                    }
                    if (shellModel) shellModel->setLocale(locale);
                    storeSetting(settingName, locale);
                    // Comes last because this change brings the new dropdown; by then the shell's
                    // model has the locale and the setting has been sent off.
                    if (shared) shared->setLocale(locale);
                  },
              .enabled = !disabled,
          });
        },
    });
    // The focus node belongs to the state and wraps the dropdown from outside, so it stays the
    // same when a new key replaces the dropdown.
    return view::Center(view::Focus({.child = std::move(list), .focusNode = focus_}));
  }

 private:
  void takeFocus(ZQLocaleModel& model) {
    // Taking the flag also clears it. When both this state and a newly built picker have a
    // callback waiting, only the first to run requests the focus, and a picker shown without a
    // preceding switch requests none.
    if (model.takeHandedFocus()) focus_->requestFocus();
  }

  std::shared_ptr<view::FocusNode> focus_ = std::make_shared<view::FocusNode>();
};

// The base class is initialised before params_, so the key is read before the parameters are moved
// away.
ZQLocalePicker::ZQLocalePicker(ZQLocalePickerParams params) : StatefulView(params.key), params_(std::move(params)) {}

view::ViewPtr ZQLocalePicker::make(ZQLocalePickerParams params) {
  return std::make_shared<const ZQLocalePicker>(std::move(params));
}

std::unique_ptr<view::StateBase> ZQLocalePicker::createState() const { return std::make_unique<ZQLocalePickerState>(); }

}  // namespace tavrix::material
