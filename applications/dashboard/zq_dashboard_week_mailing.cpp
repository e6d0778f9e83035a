/*
 * Holds the logic for mailing the shops of one week. ZQWeekMailingRun::start streams the shops
 * into a buffer, hands them to ZQMailingOrderList when the stream is done and then looks up the
 * year and week folders. The list works out its rows, pages and counts on each call from the
 * items, the two filters and the page number, so there is no derived copy to keep in step. send
 * and test build the mails and share deliver, which asks, waits and calls the service.
 * ZQWeekMailingPayload carries the week into the run as JSON text.
 */
#include "applications/dashboard/zq_dashboard_week_mailing.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "applications/dashboard/zq_dashboard_texts.h"
#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/folders_store.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_campaign_email_lijst_dna_item.h"
#include "protocol/messages/tavrix_email_info.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& mailingLog() { return engine::log::Logger::get("ZQDashboardEmailLijstDnaItemsSlideout"); }

// Brings the filter text and the searched text to the same form, so that "café" and "CAFE" match
// each other.
std::string lowerPlain(std::string_view text) { return text::toLower(text::removeDiacritics(text)); }

// Splits at each newline and keeps empty lines: "a\n\nb" gives "a", "" and "b". A trailing newline
// adds an empty last line, and an empty body gives one empty line, so the result has at least one
// entry.
std::vector<std::string> bodyLines(std::string_view body) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = body.find('\n', start);
    lines.emplace_back(body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

// orderClosed counts only when there is an order; without one the shop is available whatever that
// flag says.
ZQOrderStatus orderStatusOf(const TavrixCampaignEmailLijstDnaItem& item) {
  if (!item.orderAvailable) return ZQOrderStatus::available;
  return item.orderClosed ? ZQOrderStatus::ordered : ZQOrderStatus::open;
}

std::string_view orderStatusText(ZQOrderStatus status, const ZQDashboardTexts& texts) {
  switch (status) {
    case ZQOrderStatus::all: return texts.statusAll();
    case ZQOrderStatus::ordered: return texts.statusOrdered();
    case ZQOrderStatus::open: return texts.statusOpen();
    case ZQOrderStatus::available: return texts.available();
  }
  return {};
}

// Adds the flags up as 0 or 1. With 10 shops, 6 with an order and 4 of those closed, the result is
// 4 approved, 2 open and 4 not ordered. The subtraction relies on a closed order also being marked
// available.
ZQMailingCounters mailingCountersOf(const std::vector<ZQMailingItem>& items) {
  std::int64_t closed = 0, ordered = 0;
  for (const auto& item : items) {
    closed += item->orderClosed;
    ordered += item->orderAvailable;
  }
  const auto total = static_cast<std::int64_t>(items.size());
  return {.approved = closed, .open = ordered - closed, .notOrdered = total - ordered};
}

void ZQMailingOrderList::setItems(std::vector<ZQMailingItem> items) {
  items_ = std::move(items);
  // A new set of rows may have fewer pages, so the items and both filters each go back to the
  // first page.
  page_ = 0;
}

void ZQMailingOrderList::setStatusFilter(ZQOrderStatus status) {
  status_ = status;
  page_ = 0;
}

void ZQMailingOrderList::setTextFilter(std::string text) {
  // Stored in the lowered form once, because filtered compares it with each item.
  text_ = lowerPlain(text);
  page_ = 0;
}

// Keeps the order of the items and builds a new vector on each call, which pageRows, pageCount and
// allSelected all pay for.
std::vector<ZQMailingItem> ZQMailingOrderList::filtered() const {
  std::vector<ZQMailingItem> out;
  for (const auto& item : items_) {
    if (status_ != ZQOrderStatus::all && orderStatusOf(*item) != status_) continue;
    // Searches the item's whole JSON text, so field names can match as well as values. This is the
    // costly test, hence it comes after the status test and is skipped without a filter text.
    if (!text_.empty() && lowerPlain(jsonEncode(Value(item->toJson()))).find(text_) == std::string::npos) continue;
    out.push_back(item);
  }
  return out;
}

// Counts by status alone; the text filter does not lower this number.
std::size_t ZQMailingOrderList::statusCount() const {
  if (status_ == ZQOrderStatus::all) return items_.size();
  return static_cast<std::size_t>(
      std::count_if(items_.begin(), items_.end(), [this](const ZQMailingItem& i) { return orderStatusOf(*i) == status_; }));
}

// Both ends are held to the number of rows, so a page past the end is empty. With 23 rows and,
// say, 10 to a page, page 2 holds rows 20 to 22 and page 3 starts and ends at 23.
std::vector<ZQMailingItem> ZQMailingOrderList::pageRows() const {
  const auto all = filtered();
  const std::size_t from = std::min(all.size(), page_ * kPageSize);
  const std::size_t to = std::min(all.size(), from + kPageSize);
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to)};
}

// Rounds up: 23 rows at 10 to a page give 32 / 10 = 3. No rows give 0 pages.
std::size_t ZQMailingOrderList::pageCount() const { return (filtered().size() + kPageSize - 1) / kPageSize; }

// Pages count from 0, so with 3 pages a request for page 7 ends at 2. The max keeps the unsigned
// subtraction from wrapping round when there are no pages.
void ZQMailingOrderList::setPage(std::size_t page) { page_ = std::min(page, std::max<std::size_t>(1, pageCount()) - 1); }

bool ZQMailingOrderList::selected(const ZQMailingItem& item) const {
  return std::find(selection_.begin(), selection_.end(), item) != selection_.end();
}

// Removing first keeps an item from being in the selection twice. An item switched on again moves
// to the end, which matters because selectionChanged and test take the front of the selection as
// their shop.
void ZQMailingOrderList::toggle(const ZQMailingItem& item, bool on) {
  std::erase(selection_, item);
  if (on) selection_.push_back(item);
}

// Reaches the filtered rows of all pages, not just the current one. Items the filters hide keep
// their state.
void ZQMailingOrderList::setAll(bool on) {
  for (const auto& item : filtered()) toggle(item, on);
}

bool ZQMailingOrderList::allSelected() const {
  const auto all = filtered();
  // all_of is true for an empty range, so the first test keeps an empty list from counting as
  // selected.
  return !all.empty() && std::all_of(all.begin(), all.end(), [this](const ZQMailingItem& i) { return selected(i); });
}

// The length is counted in UTF-16 units after trimAll, so a character outside the basic plane,
// such as most emoji, counts as two towards the 25.
bool mailSendable(std::string_view subject, std::string_view body) {
  return !StringExtension::isBlank(subject) && !StringExtension::isBlank(body) && text::toUtf16(StringExtension::trimAll(body)).size() >= 25;
}

// Each line becomes a paragraph of its own and an empty line a break, with newlines between them
// but none at the end. A line of one space is not empty and becomes a paragraph. Escaping makes
// markup typed into the body show as text.
std::string mailBodyHtml(std::string_view body) {
  std::string out;
  bool first = true;
  for (const auto& line : bodyLines(body)) {
    if (!first) out += '\n';
    first = false;
    out += line.empty() ? std::string("<br />") : "<p>" + StringExtension::xmlEscape(line) + "</p>";
  }
  return out;
}

// Unlike mailBodyHtml it makes no paragraphs: each line, the last one included, is escaped and
// followed by a break, so "a\nb" gives two breaks.
std::string testMailBodyHtml(std::string_view body) {
  std::string out;
  for (const auto& line : bodyLines(body)) out += StringExtension::xmlEscape(line) + "<br />";
  return out;
}

// Builds the fields of the mail form as new metadata objects on each call, in the order of the
// table. Without a template the templateId field is left out.
std::vector<std::shared_ptr<TavrixMetadataDefinition>> mailFormDefinitions(bool withTemplate) {
  using Label = std::string_view (ZQDashboardTexts::*)() const;
  // The label is a pointer to a text getter, so one table row can be read from both the English
  // and the Dutch catalogue below.
  struct Field {
    const char* name;
    const char* inputType;
    const char* valueType;
    const char* sortKey;
    Label label;
  };
  static const Field kFields[] = {{"templateId", "FileLink", "int", "Z01", &ZQDashboardTexts::mailTemplate},
                                  {"subject", "TextInput", "String", "Z02", &ZQDashboardTexts::mailSubject},
                                  {"body", "TextArea", "String", "Z03", &ZQDashboardTexts::mailBody}};
  const ZQDashboardTexts english(TavrixText::in(TextLanguage::en)), dutch(TavrixText::in(TextLanguage::nl));
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> out;
  for (const auto& f : kFields) {
    if (!withTemplate && std::string_view(f.name) == "templateId") continue;
    auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    d->name = f.name;
    d->inputType = f.inputType;
    d->valueType = f.valueType;
    d->sortKey = f.sortKey;
    d->active = true;
    d->label = JsonBlob::fromMap(Value::map({{"en_US", Value(std::string((english.*f.label)()))},
                                             {"nl_NL", Value(std::string((dutch.*f.label)()))}}));
    if (std::string_view(f.name) == "subject") d->settings = JsonBlob::fromMap(Value::map({}));
    if (std::string_view(f.name) == "body") {
      d->settings = JsonBlob::fromMap(Value::map({{"maxLines", Value(std::int64_t{50})}, {"autoFocus", Value(true)}}));
    }
    out.push_back(std::move(d));
  }
  return out;
}

ZQWeekMailingPayload ZQWeekMailingPayload::fromJsonString(std::string_view text) {
  ZQWeekMailingPayload out;
  // With exceptions switched off, malformed text gives a discarded value, which is not an object,
  // and the default payload is returned.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return out;
  // An id that is missing or not an integer leaves the default in place.
  if (json.contains("yearFolderId") && json["yearFolderId"].is_number_integer()) out.yearFolderId = json["yearFolderId"];
  if (json.contains("weekFolderId") && json["weekFolderId"].is_number_integer()) out.weekFolderId = json["weekFolderId"];
  const std::string status = json.value("campaignStatus", "");
  if (status == "edit") out.campaignStatus = ZQCampaignStatus::edit;
  if (status == "published") out.campaignStatus = ZQCampaignStatus::published;
  if (status == "approved") out.campaignStatus = ZQCampaignStatus::approved;
  return out;
}

// Writes what fromJsonString reads. An unset status is left out of the text, and the last branch
// writes "approved" for whatever is neither edit nor published, so a further status needs a branch
// in both methods.
std::string ZQWeekMailingPayload::toString() const {
  nlohmann::json json{{"yearFolderId", yearFolderId}, {"weekFolderId", weekFolderId}};
  if (campaignStatus) {
    json["campaignStatus"] = *campaignStatus == ZQCampaignStatus::edit        ? "edit"
                             : *campaignStatus == ZQCampaignStatus::published ? "published"
                                                                              : "approved";
  }
  return json.dump();
}

ZQWeekMailingRun::ZQWeekMailingRun(ZQWeekMailingServices services, ZQWeekMailingPayload payload)
    : services_(std::move(services)), payload_(payload) {}

ZQWeekMailingRun::~ZQWeekMailingRun() { dispose(); }

// Can be called again, as the destructor does after an explicit call. The guard goes first so that
// its bound callbacks are shut off before the subscription and the notifier are taken down.
void ZQWeekMailingRun::dispose() {
  if (disposed()) return;
  guard_.dispose();
  if (subscription_) subscription_->cancel();
  subscription_.reset();
  ZQChangeNotifier::dispose();
}

// Asks for the shops and the mail template independently of each other: a missing DNA folder or a
// failed request for the shops does not hold back the template lookup.
void ZQWeekMailingRun::start() {
  // Without a week there is nothing to load.
  if (!services_.client || !services_.folders || !services_.configuration || payload_.weekFolderId <= 0) return;
  const auto& c = *services_.configuration;
  const auto dna = services_.folders->findByName(c.folderDna());
  const std::int64_t customerId = services_.customerId();
  if (dna && dna->id) {
    try {
      auto stream = services_.client->tavrixCampaign.getDashboardManagerEmailLijstDNA(
          customerId, *dna->id, payload_.weekFolderId, c.metaCampaignWeekAbroadToggle(), c.metaDnaShopType());
      subscription_ = stream.listen(guard_.bind([this](const std::shared_ptr<TavrixCampaignEmailLijstDnaItem>& item) {
                                      // Gathered aside, so the list receives all shops in one step
                                      // and not row by row.
                                      if (item) loading_.push_back(item);
                                    }),
                                    guard_.bind([](std::exception_ptr e) {
                                      mailingLog().warning("The shops of the week did not load: " + engine::async::errorText(e));
                                    }),
                                    guard_.bind([this] {
                                      list_.setItems(std::move(loading_));
                                      // A moved-from vector has unspecified contents, so it is
                                      // emptied explicitly before it can be used again.
                                      loading_.clear();
                                      findFolders();
                                    }),
                                    /*cancelOnError=*/true);
    } catch (...) {
      mailingLog().warning("The shops of the week could not be asked for");
    }
  }
  services_.client->tavrixFilePersister.findByPathFragment(customerId, "Email/campaign_adhoc")
      .then(guard_.bind([this](const std::optional<std::int64_t>& id) {
        templateId_ = id;
        notifyListeners();
      }))
      .catchError([](std::exception_ptr) {});
}

ea::Future<void> ZQWeekMailingRun::findFolders() {
  auto& folders = *services_.folders;
  // The store's own folders are tried first and announced at once; the second notification below
  // follows after whatever had to be fetched.
  year_ = folders.findById(payload_.yearFolderId);
  week_ = folders.findById(payload_.weekFolderId);
  notifyListeners();
  // A dashboard opened on its own has the top folders only: the two come
  // from the service then.
  if (!year_ && payload_.yearFolderId > 0) {
    auto fetching = folders.fetchById(Value(payload_.yearFolderId));
    // The outcome turns a failed fetch into a null folder, so the week is still looked up and the
    // listeners are still told.
    year_ = (co_await ea::outcomeOf(guard_, fetching)).valueOr(nullptr);
  }
  if (!week_ && payload_.weekFolderId > 0) {
    auto fetching = folders.fetchById(Value(payload_.weekFolderId));
    week_ = (co_await ea::outcomeOf(guard_, fetching)).valueOr(nullptr);
  }
  notifyListeners();
}

// Asks for the mail variables of the first selected shop, with 0 when none is selected. The last
// line tells listeners about the selection at once, and they hear again when the names arrive; a
// failed request keeps the earlier names.
void ZQWeekMailingRun::selectionChanged() {
  const auto& selection = list_.selection();
  const std::int64_t dnaId = selection.empty() ? 0 : selection.front()->dnaId;
  services_.client->tavrixCampaign
      .getMailVariables(services_.customerId(), year_ && year_->id ? *year_->id : 0, payload_.weekFolderId, dnaId)
      .then(guard_.bind([this](const std::vector<std::string>& names) {
        variables_ = names;
        notifyListeners();
      }))
      .catchError([](std::exception_ptr) {});
  notifyListeners();
}

// Gives "Name, 2024 - 12" for a year folder 2024 and a week folder 12. The separators stay even
// where a part is unknown.
std::string ZQWeekMailingRun::presetSubject() const {
  std::string subject = services_.customerName ? services_.customerName().value_or("") : std::string();
  subject += ", ";
  if (year_) subject += year_->name;
  subject += " - ";
  if (week_) subject += week_->name;
  return subject;
}

void ZQWeekMailingRun::setBusy(int delta) {
  // A count and not a flag, so that overlapping deliveries do not end each other's busy state.
  busy_ += delta;
  notifyListeners();
}

// Makes one mail for each selected shop, in the order of the list and not of the selection,
// including shops the filters hide. The mails are built before the first wait, so a selection
// changed during the question does not alter them.
ea::Future<void> ZQWeekMailingRun::send(std::string subject, std::string body, std::optional<std::int64_t> templateId) {
  std::vector<std::shared_ptr<TavrixEmailInfo>> mails;
  const auto& selection = list_.selection();
  for (const auto& item : list_.items()) {
    if (std::find(selection.begin(), selection.end(), item) == selection.end()) continue;
    mails.push_back(TavrixEmailInfo::create({.dnaId = item->dnaId,
                                             .recipientAddress = item->email,
                                             .recipientName = item->filiaalNaam,
                                             .subject = subject,
                                             .body = mailBodyHtml(body)}));
  }
  const std::size_t n = selection.size();
  auto delivering = deliver(std::move(mails), templateId, n);
  co_await guard_.bind(delivering);
}

ea::Future<void> ZQWeekMailingRun::test(std::string subject, std::string body, std::optional<std::int64_t> templateId) {
  std::string address = services_.userEmail ? services_.userEmail().value_or("") : std::string();
  // Without an address of the user the mail goes to the configured fallback.
  if (address.empty()) address = services_.testMailFallback;
  const auto& selection = list_.selection();
  std::optional<std::int64_t> dnaId;
  // The first selected shop goes along with the test mail; without a selection the id stays unset.
  if (!selection.empty()) dnaId = selection.front()->dnaId;
  std::vector<std::shared_ptr<TavrixEmailInfo>> mails{TavrixEmailInfo::create(
      {.dnaId = dnaId,
       .recipientAddress = address,
       .recipientName = services_.customerName ? services_.customerName().value_or("unknown") : std::string("unknown"),
       .subject = std::move(subject),
       .body = testMailBodyHtml(body)})};
  auto delivering = deliver(std::move(mails), templateId, 1);
  co_await guard_.bind(delivering);
}

// Sends only on the answer "yes". Without an ask hook the answer stays empty and nothing is sent.
ea::Future<void> ZQWeekMailingRun::deliver(std::vector<std::shared_ptr<TavrixEmailInfo>> mails,
                                           std::optional<std::int64_t> templateId, std::size_t asked) {
  setBusy(1);
  std::string answer;
  if (services_.ask) {
    auto asking = services_.ask(asked);
    answer = co_await guard_.bind(asking);
  }
  mailingLog().finest("YESNO DIALOG RETURNED " + answer);
  if (answer == "yes") {
    auto waiting = ea::Future<void>::delayed(kSendDelay);
    co_await guard_.bind(waiting);
    const auto& c = *services_.configuration;
    const std::size_t count = mails.size();
    auto mailing = services_.client->tavrixCampaign.mailCampaignAdHoc(
        services_.customerId(), templateId.value_or(0), year_ && year_->id ? *year_->id : 0,
        week_ && week_->id ? *week_->id : 0, mails, c.metaBrevoEmailSenderAddress(), c.metaBrevoEmailSenderName());
    // Takes a failure as a value and not as an exception, so the run still reaches the setBusy(-1)
    // that pairs with the call at the top.
    const auto outcome = co_await ea::outcomeOf(guard_, mailing);
    if (outcome.failed()) {
      if (services_.report) services_.report(outcome.failure());
    } else {
      // Set after a success only; a refused or failed delivery keeps the earlier number.
      sent_ = count;
    }
  }
  setBusy(-1);
}

}  // namespace tavrix
