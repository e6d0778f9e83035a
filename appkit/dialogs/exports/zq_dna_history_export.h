#pragma once

// The DNA history export without a screen: the options (a date range and a
// spreadsheet format), the export request to the service, the service's
// talkbacks for this export's address (progress, and at the end the
// produced file, which is downloaded) and the answer the dialog closes with.
//
//   editing options -> (export) waiting for talkbacks -> downloading -> "yes"
//   editing options -> (cancel) 500 ms -> "no"
//
// Every way ends: a failed export request is reported and closes with
// "no", and while it waits for the service Cancel stays offered, so an
// export whose result never comes can be left. Talkbacks of other addresses
// change nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/dialogs/exports/zq_export_options.h"
#include "core/models/record_stores/service_message_event.h"
#include "engine/async/future.h"

namespace tavrix {

class IDatabaseObject;
class TavrixDnaGetHistoryChangesTalkback;
class TavrixDummyRecord;
class TavrixMetadataDefinition;

class ZQDnaHistoryExport final : public ZQExportModel {
 public:
  // close: closes the dialog with "yes" or "no" (called once).
  ZQDnaHistoryExport(ZQExportServices services, std::vector<std::int64_t> ids, std::string talkbackAddress,
                     std::function<void(const std::string&)> close);
  ~ZQDnaHistoryExport() override;

  // The range becomes today; listens for the talkbacks.
  void start();
  // Also stops listening.
  void dispose() override;

  // The options record: "start" and "end" (milliseconds), "fileExtension".
  const std::shared_ptr<TavrixDummyRecord>& options() const { return options_; }
  // The form's three made-up definitions, labelled in the language.
  static std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions();

  // A value of the form changed; data is the form's copy of the options.
  void optionsChanged(const IDatabaseObject& data);

  const std::vector<std::int64_t>& ids() const { return ids_; }
  const std::string& talkbackAddress() const { return talkbackAddress_; }
  // "<n> Selected, " with ids, else empty; then the day count, empty until
  // an option changed.
  std::string footerText() const;
  const std::string& dayCountText() const { return dayCountText_; }
  bool processing() const { return processing_; }
  const std::optional<std::string>& message() const { return message_; }
  double progressCurrent() const { return progressCurrent_; }
  double progressMaximum() const { return progressMaximum_; }
  bool canExport() const;
  bool canCancel() const;

  engine::async::Future<void> exportNow();
  void cancel();

  // The whole days from start to end, plus 1.
  static std::int64_t dayCount(std::int64_t startMillis, std::int64_t endMillis);
  // 00:00:00.000000 and 23:59:59.999999 of the local day.
  static DateTime dayStart(std::int64_t millis);
  static DateTime dayEnd(std::int64_t millis);
  static std::string exportFilename(const std::optional<std::string>& customer, const DateTime& now,
                                    const std::string& extension);

 private:
  void EB_Talkback(const ServiceMessageEvent<TavrixDnaGetHistoryChangesTalkback>& event);
  engine::async::Future<void> EB_GetHistoryChangesResult(std::shared_ptr<const TavrixStorageDescriptionResult> result);
  std::int64_t millis(const char* field) const;
  std::string extension() const;

  std::vector<std::int64_t> ids_;
  std::string talkbackAddress_;
  std::shared_ptr<TavrixDummyRecord> options_;
  std::string dayCountText_;
  std::optional<std::string> message_;
  double progressCurrent_ = 0;
  double progressMaximum_ = 0;
  bool processing_ = false;
  bool requested_ = false;
  bool cancelling_ = false;
  bool downloading_ = false;
  bool started_ = false;
};

}  // namespace tavrix
