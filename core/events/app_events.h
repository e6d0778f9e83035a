#pragma once

// The application's own events on the one event bus. Each is a plain value,
// set when built and never changed. SignedInEvent, SignedOutEvent and
// LostConnectionEvent are fired as one shared instance each (instance()).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/reactive/event.h"
#include "core/types/error_severity.h"
#include "core/values/entity_class.h"

namespace tavrix {

class ZQUserInfoModel;
class TavrixUser;

// ---- Session ----

class SignedInEvent final : public Event {
 public:
  static const std::shared_ptr<const SignedInEvent>& instance();
};

class SignedOutEvent final : public Event {
 public:
  static const std::shared_ptr<const SignedOutEvent>& instance();
};

class LostConnectionEvent final : public Event {
 public:
  static const std::shared_ptr<const LostConnectionEvent>& instance();
};

// The notification streams ended without a close (the connection failed or
// was cut) and are subscribed again after a pause.
class NotificationsGapEvent final : public Event {
 public:
  static const std::shared_ptr<const NotificationsGapEvent>& instance();
};

// The notification streams are up again after a gap in which they were
// down: what was notified meanwhile never arrived, and the stores bring what
// they hold up to date.
class NotificationsResumedEvent final : public Event {
 public:
  static const std::shared_ptr<const NotificationsResumedEvent>& instance();
};

// The start of a session could not read what the desktop needs first (the
// user's own record: an answer cut short, reset, too large): what failed,
// as a text for the user. The session stays; the frame says so.
class SessionStartFailedEvent final : public Event {
 public:
  explicit SessionStartFailedEvent(std::string what) : what(std::move(what)) {}
  const std::string what;
};

class WebSocketInfoEvent final : public Event {
 public:
  WebSocketInfoEvent(std::int64_t messages, std::int64_t notifications)
      : messages(messages), notifications(notifications) {}
  // "M:12 / N:3"
  std::string toString() const;
  const std::int64_t messages;
  const std::int64_t notifications;
};

// ---- The user ----

class UserInfoEvent final : public Event {
 public:
  UserInfoEvent(std::shared_ptr<ZQUserInfoModel> userInfoModel, std::shared_ptr<TavrixUser> user)
      : userInfoModel(std::move(userInfoModel)), user(std::move(user)) {}
  const std::shared_ptr<ZQUserInfoModel> userInfoModel;
  const std::shared_ptr<TavrixUser> user;  // may be absent
};

class UserInfoModelEvent final : public Event {
 public:
  explicit UserInfoModelEvent(std::shared_ptr<ZQUserInfoModel> userInfoModel)
      : userInfoModel(std::move(userInfoModel)) {}
  const std::shared_ptr<ZQUserInfoModel> userInfoModel;
};

// Asks every dashboard component that is alive to refresh at once: fired when
// a dashboard tab is activated or the language changes, and after changes of
// a campaign's status (a shop chosen, a week approved).
class ZQDashboardUpdateRequestEvent final : public Event {};

class UserIsImpersonatingEvent final : public Event {
 public:
  explicit UserIsImpersonatingEvent(std::shared_ptr<ZQUserInfoModel> userInfoModel)
      : userInfoModel(std::move(userInfoModel)) {}
  const std::shared_ptr<ZQUserInfoModel> userInfoModel;
};

// ---- Messages to the user ----

class SimpleErrorEvent final : public Event {
 public:
  SimpleErrorEvent(std::string message, std::optional<std::string> detail = std::nullopt)
      : message(std::move(message)), detail(std::move(detail)) {}
  const std::string message;
  const std::optional<std::string> detail;
};

class FatalErrorEvent final : public Event {
 public:
  FatalErrorEvent(std::string message, std::optional<std::string> detail = std::nullopt)
      : message(std::move(message)), detail(std::move(detail)) {}
  const std::string message;
  const std::optional<std::string> detail;  // a stack trace
};

class AccessDeniedErrorEvent final : public Event {};

class SimpleInfoEvent final : public Event {
 public:
  explicit SimpleInfoEvent(std::string message) : message(std::move(message)) {}
  const std::string message;
};

class SimpleOkEvent final : public Event {
 public:
  explicit SimpleOkEvent(std::string message) : message(std::move(message)) {}
  const std::string message;
};

class SimpleWarningEvent final : public Event {
 public:
  explicit SimpleWarningEvent(std::string message) : message(std::move(message)) {}
  const std::string message;
};

class StatusMessageEvent final : public Event {
 public:
  StatusMessageEvent(std::string applicationId, std::string name, std::string message)
      : applicationId(std::move(applicationId)), name(std::move(name)), message(std::move(message)) {}
  // "StatusMessageEvent(A1, zip, 42%)"
  std::string toString() const;
  const std::string applicationId;
  const std::string name;
  const std::string message;
};

// One progress pop-up per address: a message and a percent open or update
// it; neither closes it.
class PopupProgressEvent final : public Event {
 public:
  PopupProgressEvent(std::string address, std::optional<std::string> message = std::nullopt,
                     std::optional<int> percent = std::nullopt)
      : address(std::move(address)), message(std::move(message)), percent(percent) {}
  const std::string address;
  const std::optional<std::string> message;
  const std::optional<int> percent;
};

class PopupNotificationEvent final : public Event {
 public:
  PopupNotificationEvent(std::string title, std::string detail, ErrorSeverity severity, bool fromDownload = false)
      : title(std::move(title)), detail(std::move(detail)), severity(severity), fromDownload(fromDownload) {}
  const std::string title;
  const std::string detail;
  const ErrorSeverity severity;
  // Set only by the program's own download code, for a file it wrote: only
  // then may the detail be shown as a link that opens the file.
  const bool fromDownload;
};

// ---- Storage, fonts, editing, cart ----

class UsedStorageRequestEvent final : public Event {};

class UsedStorageEvent final : public Event {
 public:
  UsedStorageEvent(EntityClass entityClass, std::int64_t size) : entityClass(entityClass), size(size) {}
  const EntityClass entityClass;
  const std::int64_t size;
};

class FontsToLoadEvent final : public Event {};
class FontLoadedEvent final : public Event {};

class RequestEditNextEvent final : public Event {
 public:
  RequestEditNextEvent(std::string parentId, std::int64_t id) : parentId(std::move(parentId)), id(id) {}
  const std::string parentId;
  const std::int64_t id;
};

class ShopCartFinalizingEvent final : public Event {
 public:
  explicit ShopCartFinalizingEvent(bool finalizing) : finalizing(finalizing) {}
  const bool finalizing;
};

class ShopCartRefreshEvent final : public Event {};

}  // namespace tavrix
