/*
 * Keeps the status lines of each application in a sorted map and rebuilds one joined text when an
 * application is activated or the active one posts. Progress pop-ups are tracked apart from that,
 * by address: an entry in progress_ means the pop-up is open, and that decides how the next report
 * is read.
 */
#include "ui/scaffold/desktop/zq_status_lines.h"

namespace tavrix {

bool ZQStatusLines::post(const std::string& applicationId, const std::string& name, const std::string& message) {
  if (applicationId.empty()) return false;
  auto& lines = conversations_[applicationId];
  if (message.empty()) {
    lines.erase(name);
  } else {
    lines[name] = message;
  }
  if (active_ && *active_ == applicationId) recompute();
  return true;
}

void ZQStatusLines::activate(const std::string& applicationId) {
  active_ = applicationId;
  recompute();
}

void ZQStatusLines::stopped(const std::string& applicationId) {
  conversations_.erase(applicationId);
  text_.clear();
}

void ZQStatusLines::clear() {
  conversations_.clear();
  progress_.clear();
  active_.reset();
  text_.clear();
}

void ZQStatusLines::recompute() {
  text_.clear();
  if (!active_) return;
  // The line names sort ascending in the map.
  for (const auto& [name, message] : conversations_[*active_]) {
    if (!text_.empty()) text_ += ", ";
    text_ += message;
  }
}

ZQStatusLines::ProgressStep ZQStatusLines::progress(const std::string& address, const std::optional<std::string>& text,
                                                    const std::optional<int>& percent) {
  auto open = progress_.find(address);
  if (open != progress_.end()) {
    // Only a report with neither value closes; one with text alone sets the percentage back to 0.
    if (!text && !percent) {
      progress_.erase(open);
      return {.action = Progress::close};
    }
    open->second = percent.value_or(0);
    return {.action = Progress::update, .percent = open->second};
  }
  // Opening needs both values; otherwise the default step, ignore, is returned.
  if (!text || !percent) return {};
  progress_[address] = *percent;
  return {.action = Progress::open, .percent = *percent, .text = *text};
}

}  // namespace tavrix
