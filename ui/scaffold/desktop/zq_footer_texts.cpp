#include "ui/scaffold/desktop/zq_footer_texts.h"

namespace tavrix {

namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

ZQRunModeLabel ZQFooterTexts::runMode(const std::string& answer, bool dutch) {
  const std::string prefix = dutch ? "Dit is een " : "This is a ";
  if (contains(answer, "development")) return {"DEV", prefix + "DEVELOPMENT server"};
  if (contains(answer, "staging")) return {"STA", prefix + "TEST/STAGING server"};
  if (contains(answer, "production")) return {"PROD", prefix + "LIVE server"};
  return {answer, prefix + "PRODUCTION server"};
}

std::string ZQFooterTexts::mailQueueTooltip(std::int64_t count, bool dutch) {
  std::string sentence;
  if (count == 0) {
    sentence = dutch ? "Er zijn geen wachtende emails" : "There are no unsent emails";
  } else if (count == 1) {
    sentence = dutch ? "Er is één wachtende email" : "There is one unsent email";
  } else {
    sentence = (dutch ? "Er zijn " : "There are ") + std::to_string(count) +
               (dutch ? " wachtende emails" : " unsent emails");
  }
  if (count < 1) return sentence;
  return std::string(dutch ? "Mail server onbereikbaar" : "Mail server unreachable") + ". " + sentence;
}

std::string ZQFooterTexts::webSocketTooltip(bool dutch) {
  return dutch ? "M: berichten ontvangen, N: database aanpassingen ontvangen"
               : "M: messages received, N: database changes received";
}

std::string ZQFooterTexts::usedStorageTooltip(bool dutch) { return dutch ? "Data opslag (RAM)" : "Data storage (RAM)"; }

std::string ZQFooterTexts::futureCallsTooltip(bool dutch) {
  return dutch ? "F: geplande taken" : "F: scheduled future calls";
}

std::int64_t ZQUsedStorageSum::set(EntityClass entityClass, std::int64_t bytes) {
  sizes_[entityClass] = bytes;
  sum_ = 0;
  for (const auto& [cls, size] : sizes_) sum_ += size;
  return sum_;
}

}  // namespace tavrix
