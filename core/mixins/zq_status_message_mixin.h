#pragma once

// Short status texts of an application for the footer's status panel. The
// application id selects the line, the name the text within it; an empty
// message takes the text back.

#include <optional>
#include <string>

#include "core/reactive/zq_change_notifier.h"

namespace tavrix {

class EventBus;

class ZQStatusMessageMixin {
 public:
  // Fires StatusMessageEvent(applicationId, name or applicationId, message).
  static void statusMessageUpdate(EventBus& eventBus, const std::string& applicationId, const std::string& message,
                                  const std::optional<std::string>& name = std::nullopt);
  // Fires StatusMessageEvent(applicationId, name, "").
  static void statusMessageClear(EventBus& eventBus, const std::string& applicationId, const std::string& name);
};

// One status text with a progress bar, shown inside a dialog.
class ZQStatusMessageModel : public ZQChangeNotifier {
 public:
  // Writers assign it and then notify.
  std::optional<std::string> statusMessage;

  double progressCurrent() const { return progressCurrent_; }
  double progressMaximum() const { return progressMaximum_; }
  // Store and notify when the value differs.
  void setProgressCurrent(double value);
  void setProgressMaximum(double value);

 private:
  double progressCurrent_ = 0;
  double progressMaximum_ = 0;
};

}  // namespace tavrix
