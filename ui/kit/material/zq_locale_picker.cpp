#include "ui/kit/material/zq_locale_picker.h"

#include <utility>

#include "core/reactive/i_application.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/log/logger.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/country_select_dropdown.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/shell/zq_locale_model.h"

namespace tavrix::material {

namespace view = engine::view;

namespace {

const engine::log::Logger& localePickerLogger() { return engine::log::Logger::get("ZQLocalePicker"); }

// The supported locale's title ("Nederlands", "English") names its country.
std::string countryLabel(const Country& country) {
  const std::string code = country.isoCode == "NL" ? "nl_NL" : "en_US";
  for (const auto& info : ZQLocaleModelBase::locales()) {
    if (info.locale == code) return info.title;
  }
  return std::string(country.name);
}

void storeSetting(const std::string& name, const std::string& locale) {
  auto* root = navigatorKey()->currentContext();
  auto application = root != nullptr ? ZQProvider<IApplication>::maybeOf(*root) : nullptr;
  if (!application) return;
  application->setCookie(name, locale).catchError([](std::exception_ptr) { localePickerLogger().warning("userlocale not stored"); });
}

}  // namespace

ZQLocalePicker::ZQLocalePicker(ZQLocalePickerParams params) : StatelessView(params.key), params_(std::move(params)) {}

view::ViewPtr ZQLocalePicker::make(ZQLocalePickerParams params) {
  return std::make_shared<const ZQLocalePicker>(std::move(params));
}

view::ViewPtr ZQLocalePicker::build(view::BuildContext&) const {
  const bool disabled = params_.disabled;
  const std::string settingName = params_.settingName;
  return view::Center(ZQConsumer<ZQLocaleModel>({
      .builder = [disabled, settingName](view::BuildContext& context, ZQLocaleModel& model) -> view::ViewPtr {
        auto shared = ZQProvider<ZQLocaleModel>::maybeOf(context);
        auto shellModel = ZQProvider<shell::ZQLocaleModel>::maybeOf(context);
        return CountrySelectDropdown::make({
            // A new country gives a fresh dropdown.
            .key = view::key(model.country()),
            .itemFilter = [](const Country& c) { return c.isoCode == "NL" || c.isoCode == "US"; },
            .itemLabel = countryLabel,
            .initialValue = model.country(),
            .onValuePicked =
                [shared, shellModel, settingName](const Country& country) {
                  localePickerLogger().info(std::string(country.isoCode));
                  const std::string locale = country.isoCode == "NL" ? "nl_NL" : "en_US";
                  if (shellModel) shellModel->setLocale(locale);
                  storeSetting(settingName, locale);
                  if (shared) shared->setLocale(locale);
                },
            .enabled = !disabled,
        });
      },
  }));
}

}  // namespace tavrix::material
