#include "ui/kit/shell/app/zq_engine_binding.h"

#include "ui/kit/shell/app/zq_window_manager.h"
#include "ui/kit/shell/app/zq_window_settings.h"

namespace tavrix {

using engine::async::Future;

namespace {

// Sizes, places, shows and focuses the window, each step awaited.
Future<void> showWindow(ZQWindowSettings settings) {
  auto& window = ZQWindowManager::instance();
  auto size = window.setSize(settings.size);
  co_await size;
  auto position = window.setPosition(settings.position);
  co_await position;
  auto show = window.show();
  co_await show;
  auto focus = window.focus();
  co_await focus;
}

}  // namespace

Future<void> ZQEngineBinding::initCommon() {
  // The date formats of every locale come from ICU's data, which needs no
  // loading; what is left to prepare is the window manager.
  auto ready = ZQWindowManager::instance().ensureInitialized();
  co_await ready;
}

Future<void> ZQEngineBinding::initWindow(IApplication& application) {
  auto read = ZQWindowSettings::read(application);
  const ZQWindowSettings settings = co_await read;
  ZQWindowOptions options{
      .size = settings.size,
      .minimumSize = {.width = kDefaultWindowWidth, .height = kDefaultWindowHeight},
      .title = kApplicationWindowTitle,
      .skipTaskbar = false,
  };
  auto wait = ZQWindowManager::instance().waitUntilReadyToShow(options, [settings] { return showWindow(settings); });
  co_await wait;
}

}  // namespace tavrix
