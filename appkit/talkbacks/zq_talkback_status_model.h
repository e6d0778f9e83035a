#pragma once

// The state of one job at the service as its talkback messages tell it:
// the last message heard at the watched address (an empty one before the
// first), whether the job is still at work, and whether it stopped talking
// for longer than its silence. A model of one kind of job derives from it
// and says what a heard message and a silence mean (heard, silent); its
// dialog listens to it.
//
//   class ZQExportStatus final : public ZQTalkbackStatusModel<ExportTalkback> { ... heard(...), silent() ... };

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "appkit/talkbacks/zq_talkback_watch.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/zq_change_notifier.h"

namespace tavrix {

class EventBus;

template <class Talkback>
class ZQTalkbackStatusModel : public ZQChangeNotifier {
 public:
  using Message = std::shared_ptr<const Talkback>;

  ~ZQTalkbackStatusModel() override { dispose(); }

  const std::string& talkbackAddress() const { return watch_.address(); }
  // The last accepted message, or an empty one before the first.
  const Talkback& message() const { return watch_.last() ? *watch_.last() : *empty_; }
  bool busy() const { return busy_; }
  bool timedOut() const { return timedOut_; }

  void EB_Talkback(const Message& message) { watch_.hear(message); }
  void dispose() override {
    if (disposed()) return;
    watch_.dispose();
    ZQChangeNotifier::dispose();
  }

 protected:
  // empty: the message shown before the first; also: told of every other
  // service message on the bus.
  ZQTalkbackStatusModel(EventBus& bus, std::string address, std::chrono::milliseconds silence, Message empty,
                        std::function<void(const AnyServiceMessageEvent&)> also = {})
      : empty_(std::move(empty)),
        watch_(bus, std::move(address), silence, [this](const Message& m) { heard(m); }, [this] { silent(); },
               std::move(also)) {}

  // A message to the address, not the last one again.
  virtual void heard(const Message& message) = 0;
  // No message came for the silence while one was expected.
  virtual void silent() = 0;

  ZQTalkbackWatch<Talkback>& watch() { return watch_; }
  const ZQTalkbackWatch<Talkback>& watch() const { return watch_; }

  bool busy_ = false;
  bool timedOut_ = false;

 private:
  Message empty_;
  ZQTalkbackWatch<Talkback> watch_;  // last
};

}  // namespace tavrix
