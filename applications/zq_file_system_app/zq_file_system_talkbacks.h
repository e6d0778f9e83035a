#pragma once

// The talkback of a long service job (an archive for a download, a
// recursive folder delete): a new address, the messages that arrive for it
// on the event bus shown in the application's named status line, and the
// line cleared and the address forgotten when the job ends.
//
//   const std::string address = talkbacks.start(FileSystemTalkbacks::kZip);
//   ... the call with address ...
//   talkbacks.stop(FileSystemTalkbacks::kZip);

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/stream_subscription.h"

namespace tavrix {

class EventBus;
class IUuidFactory;

class FileSystemTalkbacks {
 public:
  // The status line names of the running jobs.
  static constexpr const char* kDeleteFolder = "delete-folder";
  static constexpr const char* kZip = "zip";

  // changed: the address came or went (the view shows the drawer's gates).
  FileSystemTalkbacks(std::shared_ptr<EventBus> bus, const IUuidFactory* uuids, std::string applicationId,
                      std::function<void()> changed);
  ~FileSystemTalkbacks() { cancel(); }

  const std::optional<std::string>& address() const { return address_; }
  // A new address; listen() then shows its messages.
  const std::string& start();
  void listen(const char* statusName);
  void stop(const char* statusName);
  void cancel() { subscription_.cancel(); }

 private:
  std::shared_ptr<EventBus> bus_;
  const IUuidFactory* uuids_;
  std::string applicationId_;
  std::function<void()> changed_;
  std::optional<std::string> address_;
  std::string status_;
  engine::async::StreamSubscription subscription_;
};

}  // namespace tavrix
