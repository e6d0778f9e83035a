#pragma once

// The application events: every step of opening, activating, pushing data
// into, captioning and closing what the desktop shows travels on the event
// bus as one of these plain values. Handlers compare ids as texts.
//
// The launch id is the new description's componentId for an application in
// a tab, and the launching application's own id for a slide-out or a dialog
// it opens. Several launches may share a launch id (one application opening
// slide-outs), so every launch also carries a correlation id of its own,
// which the applications store hands back in its answer to that launch; 0
// stands for a start or request made without a launcher.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "core/reactive/event.h"
#include "core/values/value.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

// The caption of a running application or slide-out, in the current
// language. Held by a shared pointer so that a caption can tell whether it
// already holds the one answered.
using ZQCaptionFunction = std::shared_ptr<const std::function<std::string()>>;

// The first step of every launch.
class ZQApplicationStartingEvent final : public Event {};

class ZQApplicationStartEvent final : public Event {
 public:
  ZQApplicationStartEvent(std::string launchId, ZQApplicationInfoPtr info, std::uint64_t correlationId = 0)
      : launchId(std::move(launchId)), info(std::move(info)), correlationId(correlationId) {}
  const std::string launchId;
  const ZQApplicationInfoPtr info;
  const std::uint64_t correlationId;
};

// A tab or a slide-out has started; for a slide-out, info is its parent's.
class ZQApplicationStartedEvent final : public Event {
 public:
  ZQApplicationStartedEvent(std::string launchId, ZQApplicationInfoPtr info, std::uint64_t correlationId = 0)
      : launchId(std::move(launchId)), info(std::move(info)), correlationId(correlationId) {}
  const std::string launchId;
  const ZQApplicationInfoPtr info;
  const std::uint64_t correlationId;
};

class ZQApplicationActivateEvent final : public Event {
 public:
  explicit ZQApplicationActivateEvent(ZQApplicationInfoPtr info) : info(std::move(info)) {}
  const ZQApplicationInfoPtr info;
};

class ZQApplicationDeactivateEvent final : public Event {
 public:
  explicit ZQApplicationDeactivateEvent(ZQApplicationInfoPtr info) : info(std::move(info)) {}
  const ZQApplicationInfoPtr info;
};

// What an info request asks about: a description (which running
// application matches it?) or any other value (which one is active?).
using ZQApplicationInfoRequestValue = std::variant<ZQApplicationInfoPtr, Value>;

class ZQApplicationInfoRequestEvent final : public Event {
 public:
  ZQApplicationInfoRequestEvent(std::string launchId, ZQApplicationInfoRequestValue value,
                                std::uint64_t correlationId = 0)
      : launchId(std::move(launchId)), value(std::move(value)), correlationId(correlationId) {}
  const std::string launchId;
  const ZQApplicationInfoRequestValue value;
  const std::uint64_t correlationId;
};

class ZQApplicationInfoResponseEvent final : public Event {
 public:
  ZQApplicationInfoResponseEvent(std::string launchId, ZQApplicationInfoRequestValue value, ZQApplicationInfoPtr info,
                                 std::uint64_t correlationId = 0)
      : launchId(std::move(launchId)),
        value(std::move(value)),
        info(std::move(info)),
        correlationId(correlationId) {}
  const std::string launchId;
  // The requested value as sent.
  const ZQApplicationInfoRequestValue value;
  // The running application's description; null when none.
  const ZQApplicationInfoPtr info;
  const std::uint64_t correlationId;
};

class ZQApplicationPushEvent final : public Event {
 public:
  ZQApplicationPushEvent(std::string targetId, std::string pushValue)
      : targetId(std::move(targetId)), pushValue(std::move(pushValue)) {}
  const std::string targetId;
  const std::string pushValue;
};

// Closes a tab or a slide-out by its id.
class ZQApplicationStopEvent final : public Event {
 public:
  explicit ZQApplicationStopEvent(std::string id) : id(std::move(id)) {}
  const std::string id;
};

// What closed: the tab, or the slide-out (a tab closed with its slide-out
// open is announced by the slide-out's description).
class ZQApplicationStoppedEvent final : public Event {
 public:
  explicit ZQApplicationStoppedEvent(ZQApplicationInfoPtr info) : info(std::move(info)) {}
  const ZQApplicationInfoPtr info;
};

class ZQApplicationNotFoundEvent final : public Event {
 public:
  ZQApplicationNotFoundEvent(std::string message, std::string stackTrace)
      : message(std::move(message)), stackTrace(std::move(stackTrace)) {}
  const std::string message;
  const std::string stackTrace;
};

class ZQApplicationCountEvent final : public Event {};

class ZQApplicationPayloadEvent final : public Event {};

class ZQApplicationCaptionRequestEvent final : public Event {
 public:
  explicit ZQApplicationCaptionRequestEvent(std::string id) : id(std::move(id)) {}
  const std::string id;
};

class ZQApplicationCaptionResponseEvent final : public Event {
 public:
  ZQApplicationCaptionResponseEvent(std::string id, ZQCaptionFunction caption)
      : id(std::move(id)), caption(std::move(caption)) {}
  const std::string id;
  const ZQCaptionFunction caption;
};

class ZQApplicationTabChangedEvent final : public Event {};

}  // namespace tavrix
