/*
 * Turns log lines into plain text for a report and builds a name for its file.
 */
#include "applications/shop/zq_shop_duplicates_report.h"

#include <string_view>

#include "core/formatters/date_time_extension.h"
#include "core/reactive/zq_log_info.h"
#include "core/services/file_io.h"
#include "core/values/date_time.h"

namespace tavrix {

namespace {

// Searching resumes behind the inserted text, so a replacement is never searched again. The text
// to replace must not be empty.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::string ZQShopDuplicatesReport::exportText(const std::vector<ZQLogInfo>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Breaks go between messages only, so no lines give an empty text.
    if (i > 0) text += '\n';
    text += lines[i].message();
  }
  replaceAll(text, "\u2003", "  ");
  replaceAll(text, "\u2002", " ");
  replaceAll(text, "\u2022", "*");
  return text;
}

// The whole name is passed through safeFileName, since the customer name may hold any characters.
std::string ZQShopDuplicatesReport::exportFileName(const std::string& customerName, const DateTime& now) {
  return FileIo::safeFileName(customerName + "_shop_report_" + DateTimeExtension::toPathSuitableString(now.toLocal()) +
                              ".txt");
}

}  // namespace tavrix
