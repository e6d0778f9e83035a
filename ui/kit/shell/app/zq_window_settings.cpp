/*
 * Turns four stored texts into a window size and position and hands them to the window manager.
 * restoreWindow awaits read, which parses the texts through fromTexts, then passes on a callback
 * that runs showWindow. windowSettingText goes the other way, from number to text.
 */
#include "ui/kit/shell/app/zq_window_settings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/extensions/string_extension.h"
#include "core/reactive/i_application.h"

namespace tavrix {
namespace {

double settingValue(std::string_view text, double defaultValue) {
  return StringExtension::toDouble(text, defaultValue);
}

}  // namespace

ZQWindowSettings ZQWindowSettings::fromTexts(std::string_view width, std::string_view height, std::string_view dx,
                                             std::string_view dy) {
  ZQWindowSettings settings;
  settings.size.width = settingValue(width, kDefaultWindowWidth);
  settings.size.height = settingValue(height, kDefaultWindowHeight);
  settings.position.x = settingValue(dx, 0);
  settings.position.y = settingValue(dy, 0);
  return settings;
}

// The four are asked at once: their readings run one after the other off the
// loop, which waits for them once rather than for each in turn.
engine::async::Future<ZQWindowSettings> ZQWindowSettings::read(IApplication& application) {
  auto calls = engine::async::waitAll(std::vector<engine::async::Future<std::string>>{
      application.getCookie(kWindowWidthSetting),
      application.getCookie(kWindowHeightSetting),
      application.getCookie(kWindowDxSetting),
      application.getCookie(kWindowDySetting),
  });
  // fromTexts gets the texts by position, so the calls above must keep the order width, height,
  // dx, dy.
  const std::vector<std::string> texts = co_await calls;
  co_return fromTexts(texts[0], texts[1], texts[2], texts[3]);
}

namespace {

// The settings are a value so that the coroutine's frame owns them: the position is read only
// after the first await.
engine::async::Future<void> showWindow(ZQWindowSettings settings) {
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

engine::async::Future<void> restoreWindow(IApplication& application, std::string title) {
  auto read = ZQWindowSettings::read(application);
  const ZQWindowSettings settings = co_await read;
  ZQWindowOptions options{
      .size = settings.size,
      .minimumSize = {.width = kDefaultWindowWidth, .height = kDefaultWindowHeight},
      .title = std::move(title),
      .skipTaskbar = false,
  };
  auto wait = ZQWindowManager::instance().waitUntilReadyToShow(options, [settings] { return showWindow(settings); });
  co_await wait;
}

std::string windowSettingText(double value) {
  // NaN and the infinities have no integer value, so they are answered before the cast.
  if (!std::isfinite(value)) return "0";
  // -8.7 gives "-8" and -0.5 gives "0", without a sign.
  const auto whole = static_cast<std::int64_t>(std::trunc(value));
  char buffer[24];
  // An int64_t takes at most 20 characters with its sign, so 24 are enough. to_chars writes no
  // terminator, hence the string is built up to result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole);
  return std::string(buffer, result.ptr);
}

}  // namespace tavrix
