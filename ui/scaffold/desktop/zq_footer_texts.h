#pragma once

// The texts of the footer's small information and server-state components,
// in English or Dutch. Plain logic.

#include <cstdint>
#include <map>
#include <string>

#include "core/values/entity_class.h"

namespace tavrix {

class TavrixText;

struct ZQRunModeLabel {
  std::string label;
  std::string tooltip;
};

class ZQFooterTexts {
 public:
  // "DEV", "STA", "PROD" or the answer itself, with the sentence that says
  // which server this is; a missing answer counts as "--".
  static ZQRunModeLabel runMode(const std::string& answer, const TavrixText& texts);
  // The mail queue's tooltip for n waiting mails.
  static std::string mailQueueTooltip(std::int64_t count, const TavrixText& texts);
  static std::string webSocketTooltip(const TavrixText& texts);
  static std::string usedStorageTooltip(const TavrixText& texts);
  static std::string futureCallsTooltip(const TavrixText& texts);
};

// The used-storage component's sum: the last byte count of each record
// class.
class ZQUsedStorageSum {
 public:
  // The new sum.
  std::int64_t set(EntityClass entityClass, std::int64_t bytes);
  std::int64_t sum() const { return sum_; }

 private:
  std::map<EntityClass, std::int64_t> sizes_;
  std::int64_t sum_ = 0;
};

}  // namespace tavrix
