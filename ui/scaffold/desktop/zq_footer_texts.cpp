/*
 * Turns raw footer values into display texts and keeps a total of storage sizes; ZQFooterTexts
 * holds no state, while ZQUsedStorageSum remembers the latest size of each entity class.
 */
#include "ui/scaffold/desktop/zq_footer_texts.h"

#include "core/translations/tavrix_text.h"

namespace tavrix {

namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

ZQRunModeLabel ZQFooterTexts::runMode(const std::string& answer, const TavrixText& texts) {
  // The words are looked for anywhere in the answer and the first match wins: "my-staging-2" gives
  // "STA". An answer with none of them becomes the label itself.
  if (contains(answer, "development")) return {"DEV", std::string(texts.thisIsADevelopmentServer())};
  if (contains(answer, "staging")) return {"STA", std::string(texts.thisIsATestStagingServer())};
  if (contains(answer, "production")) return {"PROD", std::string(texts.thisIsALiveServer())};
  return {answer, std::string(texts.thisIsAProductionServer())};
}

std::string ZQFooterTexts::mailQueueTooltip(std::int64_t count, const TavrixText& texts) {
  const std::string sentence = texts.unsentEmailCount(count);
  // A count of 0 gives the plain sentence; from 1 up, the notice about the unreachable mail server
  // goes in front.
  if (count < 1) return sentence;
  return std::string(texts.mailServerUnreachable()) + ". " + sentence;
}

std::string ZQFooterTexts::webSocketTooltip(const TavrixText& texts) {
  return std::string(texts.mMessagesReceivedNDatabase());
}

std::string ZQFooterTexts::usedStorageTooltip(const TavrixText& texts) { return std::string(texts.dataStorageRam()); }

std::string ZQFooterTexts::futureCallsTooltip(const TavrixText& texts) {
  return std::string(texts.fScheduledFutureCalls());
}

std::int64_t ZQUsedStorageSum::set(EntityClass entityClass, std::int64_t bytes) {
  // A new size replaces the class's old one: 100 and 50 for two classes, then 70 for the first,
  // sum to 120.
  sizes_[entityClass] = bytes;
  sum_ = 0;
  for (const auto& [cls, size] : sizes_) sum_ += size;
  return sum_;
}

}  // namespace tavrix
