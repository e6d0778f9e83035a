#pragma once

// The text form of the shop duplicates report as it is saved for the user:
// the lines joined by line feeds, with the bullets and wide spaces of the
// screen written as plain characters, under a name made of the customer's
// name, "shop_report" and the moment.

#include <string>
#include <vector>

namespace tavrix {

class DateTime;
class ZQLogInfo;

struct ZQShopDuplicatesReport {
  // Em spaces become two blanks, en spaces one, bullets "*".
  static std::string exportText(const std::vector<ZQLogInfo>& lines);
  // <customer>_shop_report_<local time>.txt, reduced to a safe file name.
  static std::string exportFileName(const std::string& customerName, const DateTime& now);
};

}  // namespace tavrix
