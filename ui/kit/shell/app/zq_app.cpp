/*
 * Builds the themed, localised page tree and follows the window's events for as long as its state
 * lives. A resize or move passes through onWindowEvent into a debounce; when that fires, a
 * coroutine reads the window's current geometry, compares it with the shared WindowMemo and writes
 * two settings through the application object. The state sets up its listener and close prevention
 * in initState and undoes both in dispose. Failures of this background work end in the log, since
 * no caller waits for it.
 */
#include "ui/kit/shell/app/zq_app.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "core/reactive/i_application.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/async/debounce_registry.h"
#include "engine/async/error_text.h"
#include "engine/async/future.h"
#include "engine/log/logger.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/app/zq_window_manager.h"
#include "ui/kit/shell/app/zq_window_settings.h"
#include "ui/kit/shell/zq_app_bar_theme_modifier.h"
#include "ui/kit/shell/zq_locale_model.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {
namespace {

using engine::async::Future;
using engine::async::Millis;
using engine::view::ViewPtr;

// Sizes and positions have separate names and delays, so a drag that both moves and resizes the
// window keeps two independent timers.
constexpr Millis kStoreSizeDelay{100};
constexpr Millis kStorePositionDelay{500};
constexpr std::string_view kStoreSize = "ZQApp.storeWindowSize";
constexpr std::string_view kStorePosition = "ZQApp.storeWindowPosition";

const engine::log::Logger& appLogger() { return engine::log::Logger::get("ZQApp"); }

// What the window handlers remember. Shared with the stores that are under
// way, which may outlive the state.
struct WindowMemo {
  bool ready = false;
  ZQWindowSize lastSize{};
  ZQWindowPosition lastPosition{};
};

// The application object of the root navigator's context, without a
// dependency; null when there is none.
std::shared_ptr<IApplication> rootApplication() {
  auto* context = navigatorKey()->currentContext();
  return context != nullptr ? ZQProvider<IApplication>::maybeOf(*context) : nullptr;
}

// The shared pointer is taken by value so that the coroutine keeps the application alive across
// both waits. The second setting is written after the first has finished; if the first fails, the
// second is not attempted.
Future<void> storeTwo(std::shared_ptr<IApplication> application, const char* firstName, double first,
                      const char* secondName, double second) {
  auto a = application->setCookie(firstName, windowSettingText(first));
  co_await a;
  auto b = application->setCookie(secondName, windowSettingText(second));
  co_await b;
}

// Takes the memo by value, which keeps it alive while the window's answer is awaited, even if the
// state is gone by then.
Future<void> storeWindowSize(std::shared_ptr<WindowMemo> memo) {
  auto read = ZQWindowManager::instance().getSize();
  const ZQWindowSize size = co_await read;
  if (size == memo->lastSize) co_return;
  // Remembered before the store starts, so another run that reads the same size while this one is
  // still writing returns at the check above.
  memo->lastSize = size;
  auto application = rootApplication();
  if (!application) co_return;
  auto store = storeTwo(application, kWindowWidthSetting, size.width, kWindowHeightSetting, size.height);
  co_await store;
}

Future<void> storeWindowPosition(std::shared_ptr<WindowMemo> memo) {
  auto read = ZQWindowManager::instance().getPosition();
  const ZQWindowPosition position = co_await read;
  if (position == memo->lastPosition) co_return;
  memo->lastPosition = position;
  auto application = rootApplication();
  // Without a root navigator context or a provided application there is nowhere to write, and the
  // run ends quietly.
  if (!application) co_return;
  auto store = storeTwo(application, kWindowDxSetting, position.x, kWindowDySetting, position.y);
  co_await store;
}

// The name is captured as a bare pointer and read when the failure arrives, so callers must pass
// text that lives that long, such as a string literal.
void logFailure(Future<void> work, const char* what) {
  work.catchError([what](std::exception_ptr error) {
    appLogger().warning(std::string(what) + ": " + engine::async::errorText(error));
  });
}

// The page router's view below the localisation delegates, the first one
// outermost.
ViewPtr pages(const ZQAppParams& p, const std::string& locale) {
  ViewPtr child = p.router ? p.router : engine::view::Empty();
  // Wraps from the last delegate to the first: with delegates A and B the result is A around B
  // around the router's view. Empty delegates are skipped.
  for (auto it = p.localizationsDelegates.rbegin(); it != p.localizationsDelegates.rend(); ++it) {
    if (*it) child = (*it)(locale, std::move(child));
  }
  return child;
}

// The locale model decides the texts' locale where it is provided.
ViewPtr withLocale(const ZQAppParams& p) {
  // The builder copies the parameters because it runs again later, with the model's locale at that
  // time; the placeholder uses the fixed locale from the parameters.
  return ZQOptionalConsumer<shell::ZQLocaleModel>({
      .builder = [p](engine::view::BuildContext&, shell::ZQLocaleModel& model) { return pages(p, model.locale()); },
      .placeholder = pages(p, p.locale),
  });
}

class ZQAppState final : public engine::view::State<ZQApp> {
 public:
  void initState() override {
    auto& window = ZQWindowManager::instance();
    listener_ = window.addListener([this](ZQWindowEvent event) { onWindowEvent(event); });
    // With close prevention on, a close request arrives as an event and onWindowClose has to end
    // the window itself.
    logFailure(window.setPreventClose(true), "Close prevention failed");
  }

  ViewPtr build(engine::view::BuildContext&) override {
    // The shell's theme colours the pages, on its background: the dark mode,
    // the customer theme and the back-office stylesheet restyle them without
    // a rebuild. The locale model picks the texts.
    return ZQShellTheme::make({.child = engine::view::DecoratedBox({
                                   .color = ZQShellPalette::namesOf(ZQShellVariant::page).background,
                                   .child = shell::ZQCustomScrollBehavior::apply(withLocale(view().params())),
                               })});
  }

  void dispose() override {
    // The keys must match those given to debounce: the state's address and the store's name. This
    // drops stores still waiting for their delay; one already running finishes on its own share of
    // the memo.
    engine::async::cancelDebounce({this, kStorePosition});
    engine::async::cancelDebounce({this, kStoreSize});
    auto& window = ZQWindowManager::instance();
    window.removeListener(listener_);
    logFailure(window.setPreventClose(false), "Close prevention failed");
  }

 private:
  void onWindowEvent(ZQWindowEvent event) {
    switch (event) {
      case ZQWindowEvent::resize:
        onWindowResize();
        break;
      case ZQWindowEvent::move:
        onWindowMove();
        break;
      case ZQWindowEvent::close:
        onWindowClose();
        break;
    }
  }

  void onWindowResize() {
    if (!memo_->ready) {
      memo_->ready = true;
      return;
    }
    // Each resize in a burst restarts the delay under the same key. The callback captures the memo
    // and not this, so a store under way needs nothing from the state.
    engine::async::debounce({this, kStoreSize}, kStoreSizeDelay,
                            [memo = memo_] { logFailure(storeWindowSize(memo), "Storing the window size failed"); });
  }

  void onWindowMove() {
    if (!memo_->ready) return;
    engine::async::debounce({this, kStorePosition}, kStorePositionDelay, [memo = memo_] {
      logFailure(storeWindowPosition(memo), "Storing the window position failed");
    });
  }

  void onWindowClose() { logFailure(ZQWindowManager::instance().destroy(), "Closing the window failed"); }

  std::shared_ptr<WindowMemo> memo_ = std::make_shared<WindowMemo>();
  ZQWindowManager::ListenerId listener_ = 0;
};

}  // namespace

// The base is initialised before params_, so the key is read while params is still whole, before
// the move.
ZQApp::ZQApp(ZQAppParams params) : StatefulView(params.key), params_(std::move(params)) {}

ViewPtr ZQApp::make(ZQAppParams params) { return std::make_shared<const ZQApp>(std::move(params)); }

std::unique_ptr<engine::view::StateBase> ZQApp::createState() const { return std::make_unique<ZQAppState>(); }

}  // namespace tavrix
