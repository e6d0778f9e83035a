#include "ui/kit/shell/app/zq_engine_binding.h"

#include "ui/kit/icons/kit_assets.h"
#include "ui/kit/shell/app/zq_window_manager.h"
#include "ui/kit/shell/app/zq_window_settings.h"

namespace tavrix {

using engine::async::Future;

Future<void> ZQEngineBinding::initCommon() {
  // The date formats of every locale come from ICU's data, which needs no
  // loading. The kits' fonts are registered so that texts and icons find
  // them by family name from the first frame on.
  KitAssets::registerFonts();
  auto ready = ZQWindowManager::instance().ensureInitialized();
  co_await ready;
}

Future<void> ZQEngineBinding::initWindow(IApplication& application) {
  return restoreWindow(application, kApplicationWindowTitle);
}

}  // namespace tavrix
