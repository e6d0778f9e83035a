#pragma once

// A desktop for looking at the scaffold and for the GTK tests: the desktop
// scaffold with its bar and the tab container, over the providers the
// session gives (event bus, registry, applications store, the scaffold's
// models), the text catalogues of a language and an overlay for dialogs.
//
// Its registry makes "zq-test-app" a small application: a text field, and
// actions that open its slide-out (a form of a few rows,
// "zq-file-record-editor-slideout") and a dialog (the Lettrix formatter with
// nothing to format, "zq-lettrix-formatter-dialog"). Every
// other tag comes from the system's registry, which shows that it is not
// built yet.

#include <memory>
#include <string>

#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/scaffold/applications/applications_store.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix::demo {

// A dark-mode model that starts light or dark (the kit's own writes the
// choice to the preferences when toggled).
class DemoDarkMode final : public material::ZQDarkModeModel {
 public:
  explicit DemoDarkMode(bool dark) { mode_ = dark ? ThemeMode::dark : ThemeMode::light; }
};

// The desktop kit's colours of a customer theme on the palette, light or
// dark.
void applyPalette(bool dark);

class DemoDesktop {
 public:
  DemoDesktop();
  ~DemoDesktop();

  // The whole window's view.
  engine::view::ViewPtr root(const std::string& locale, bool dark);

  // Opens through the launcher, as a drawer entry does; gives the new id.
  std::string launchTab(const std::string& tag, const std::string& unique, const std::string& payload = "");
  // What the test application's actions do, for the application with that id.
  // A modal slide-out of the application; the payload "wide" gives its form
  // a row as wide as the slide-out.
  void launchSlideout(const std::string& parentId, const std::string& payload = "");
  void launchDialog(const std::string& parentId);

  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  std::shared_ptr<IWidgetFactory> registry;
  std::shared_ptr<ApplicationsStore> store = std::make_shared<ApplicationsStore>(*bus);
  std::shared_ptr<ZQScaffoldModel> scaffold = std::make_shared<ZQScaffoldModel>();
  std::shared_ptr<ZQFormFieldModel> formFields = std::make_shared<ZQFormFieldModel>();
};

}  // namespace tavrix::demo
