#pragma once

// The week mailing: a campaign manager mails the shops of one campaign week.
// The shops come from the service with their order state; the order list
// filters them by status and by a typed text, pages them by ten and keeps
// the selection across filters and pages; the run loads the list, the ad-hoc
// mail template and the variables, and sends the mail to the selected shops
// or, as a test, to the signed-in user alone. Every body line is escaped for
// HTML before it is wrapped, so that what the manager types stays text.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/shared/app_helpers.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream.h"

namespace tavrix {

class Client;
class FoldersStore;
class TavrixCampaignEmailLijstDnaItem;
class TavrixFolder;
class TavrixMetadataDefinition;
class ZQCustomerConfiguration;
class ZQDashboardTexts;

using ZQMailingItem = std::shared_ptr<const TavrixCampaignEmailLijstDnaItem>;

enum class ZQOrderStatus { all, ordered, open, available };

// ordered: an order that is closed; open: an order not closed; available:
// no order.
ZQOrderStatus orderStatusOf(const TavrixCampaignEmailLijstDnaItem& item);
std::string_view orderStatusText(ZQOrderStatus status, const ZQDashboardTexts& texts);

struct ZQMailingCounters {
  std::int64_t approved = 0;    // orders closed
  std::int64_t open = 0;        // orders there, less those closed
  std::int64_t notOrdered = 0;  // shops, less those with an order
};
ZQMailingCounters mailingCountersOf(const std::vector<ZQMailingItem>& items);

// The shops shown, filtered by status and text, ten to a page, and the
// selection (in the order of selecting), which no filter or page changes.
class ZQMailingOrderList {
 public:
  static constexpr std::size_t kPageSize = 10;

  void setItems(std::vector<ZQMailingItem> items);
  void setStatusFilter(ZQOrderStatus status);
  // Items whose JSON text, without diacritics, holds the text, case ignored;
  // the empty text filters nothing. Each change goes to the first page.
  void setTextFilter(std::string text);
  ZQOrderStatus statusFilter() const { return status_; }

  const std::vector<ZQMailingItem>& items() const { return items_; }
  // By status, then by text.
  std::vector<ZQMailingItem> filtered() const;
  // The number with the chosen status; the text filter does not count.
  std::size_t statusCount() const;
  std::vector<ZQMailingItem> pageRows() const;
  std::size_t page() const { return page_; }
  std::size_t pageCount() const;
  void setPage(std::size_t page);

  bool selected(const ZQMailingItem& item) const;
  void toggle(const ZQMailingItem& item, bool on);
  // The header's box: every filtered item on all pages; hidden ones keep
  // their state.
  void setAll(bool on);
  bool allSelected() const;
  const std::vector<ZQMailingItem>& selection() const { return selection_; }
  void setSelection(std::vector<ZQMailingItem> selection) { selection_ = std::move(selection); }

 private:
  std::vector<ZQMailingItem> items_;
  std::vector<ZQMailingItem> selection_;
  ZQOrderStatus status_ = ZQOrderStatus::all;
  std::string text_;
  std::size_t page_ = 0;
};

// Send and Test need a subject and a body of at least 25 characters once
// trimmed and every run of white space made one space.
bool mailSendable(std::string_view subject, std::string_view body);
// The body as sent to the shops: each line escaped, in "<p>" and "</p>",
// an empty line "<br />", joined by "\n".
std::string mailBodyHtml(std::string_view body);
// The body of the test mail: each line escaped and followed by "<br />".
std::string testMailBodyHtml(std::string_view body);
// The mail form's fields, made anew at each build, in this order:
// "templateId" (a file link; for root users and administrators only),
// "subject" and "body" (up to 50 lines, focused first); always active: the
// form shows them disabled while the slide-out is busy (an inactive field
// would not be shown at all).
std::vector<std::shared_ptr<TavrixMetadataDefinition>> mailFormDefinitions(bool withTemplate);

struct ZQWeekMailingPayload {
  std::int64_t yearFolderId = 0;
  std::int64_t weekFolderId = 0;
  std::optional<ZQCampaignStatus> campaignStatus;

  static ZQWeekMailingPayload fromJsonString(std::string_view text);
  std::string toString() const;
};

struct ZQWeekMailingServices {
  Client* client = nullptr;
  std::shared_ptr<FoldersStore> folders;
  std::shared_ptr<const ZQCustomerConfiguration> configuration;
  std::function<std::int64_t()> customerId;
  std::function<std::optional<std::string>()> customerName;
  // The effective user's "email", or none.
  std::function<std::optional<std::string>()> userEmail;
  // Asks whether to send n mails: "yes", "no" or "".
  std::function<engine::async::Future<std::string>(std::size_t n)> ask;
  // A failed send, shown to the user.
  std::function<void(std::exception_ptr)> report;
  // Where a test mail goes when the user has no address.
  std::string testMailFallback = "postmaster@localhost";
};

class ZQWeekMailingRun final : public ZQChangeNotifier {
 public:
  static constexpr engine::async::Millis kSendDelay{5'000};

  ZQWeekMailingRun(ZQWeekMailingServices services, ZQWeekMailingPayload payload);
  ~ZQWeekMailingRun() override;

  // Loads the shops and the template id once.
  void start();
  const ZQWeekMailingPayload& payload() const { return payload_; }
  ZQMailingOrderList& list() { return list_; }
  const ZQMailingOrderList& list() const { return list_; }
  // Both folders are in the folder store: a mail can be composed.
  const std::shared_ptr<TavrixFolder>& yearFolder() const { return year_; }
  const std::shared_ptr<TavrixFolder>& weekFolder() const { return week_; }
  std::optional<std::int64_t> templateId() const { return templateId_; }
  const std::vector<std::string>& variables() const { return variables_; }
  bool busy() const { return busy_ > 0; }

  // The selection changed: the variables of the first selected shop.
  void selectionChanged();
  // The customer, ", ", the year and " - " the week.
  std::string presetSubject() const;
  engine::async::Future<void> send(std::string subject, std::string body, std::optional<std::int64_t> templateId);
  engine::async::Future<void> test(std::string subject, std::string body, std::optional<std::int64_t> templateId);

  // What the last send gave the service.
  std::size_t sent() const { return sent_; }

  void dispose() override;

 private:
  engine::async::Future<void> deliver(std::vector<std::shared_ptr<class TavrixEmailInfo>> mails,
                                      std::optional<std::int64_t> templateId, std::size_t asked);
  void setBusy(int delta);
  engine::async::Future<void> findFolders();

  ZQWeekMailingServices services_;
  ZQWeekMailingPayload payload_;
  ZQMailingOrderList list_;
  std::shared_ptr<TavrixFolder> year_, week_;
  std::optional<std::int64_t> templateId_;
  std::vector<std::string> variables_;
  std::vector<ZQMailingItem> loading_;
  std::optional<engine::async::StreamSubscription> subscription_;
  int busy_ = 0;
  std::size_t sent_ = 0;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
