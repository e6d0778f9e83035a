#include "core/formatters/server_time_text.h"

#include <string_view>

#include "core/formatters/date_format.h"
#include "core/values/date_time.h"

namespace tavrix {

std::string serverTimeText(const DateTime& time) {
  constexpr std::string_view kEn = "\u2002";
  static const DateFormat format("yyyy-MM-dd HH:mm:ss");
  std::string text = format.format(time.toLocal());
  const auto blank = text.find(' ');
  if (blank != std::string::npos) text.replace(blank, 1, std::string(kEn) + "•" + std::string(kEn));
  return text;
}

}  // namespace tavrix
