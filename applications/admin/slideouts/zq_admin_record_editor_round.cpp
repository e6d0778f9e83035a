#include "applications/admin/slideouts/zq_admin_record_editor_round.h"

#include <algorithm>

#include "applications/admin/customers/admin_customers_texts.h"
#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/record_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/text/text.h"
#include "engine/async/outcome.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/i_metadata_object.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "protocol/records/tavrix_user_setting.h"

namespace tavrix {

namespace ea = engine::async;
using Report = std::shared_ptr<TavrixValidationResult>;

namespace {

// The record without a "password" row.
void adminDropPassword(IDatabaseObject& record) {
  if (!record.metadata) return;
  std::erase_if(*record.metadata, [](const auto& row) { return row && row->key == "password"; });
}

template <class R, class P>
ea::Future<Report> adminValidate(P& persister, const std::shared_ptr<IDatabaseObject>& record, const std::string& locale) {
  return persister.validate(std::static_pointer_cast<R>(record), locale);
}

template <class R, class P>
ea::Future<void> adminWrite(P& persister, const std::shared_ptr<IDatabaseObject>& record, bool stored) {
  auto typed = std::static_pointer_cast<R>(record);
  if (stored) return persister.update(typed).then([](bool) {});
  return persister.insert(typed).then([](std::int64_t) {});
}

}  // namespace

ZQAdminRecordEditorRound::ZQAdminRecordEditorRound(ZQAdminRecordKind kind, ZQRecordEditorServices services,
                                                   ZQApplicationInfoPtr info, std::shared_ptr<IDatabaseObject> payload,
                                                   std::shared_ptr<RecordStoreBase> store)
    : ZQRecordEditorRound(std::move(services), std::move(info), ZQSlideoutRecords::copyOf(*payload),
                          zqAdminRecordKind(kind).className),
      kind_(kind),
      store_(std::move(store)) {
  adminDropPassword(*record());
}

std::string ZQAdminRecordEditorRound::base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned n = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
    for (int shift : {18, 12, 6, 0}) out += kDigits[(n >> shift) & 63];
  }
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    unsigned n = (unsigned char)bytes[i] << 16;
    if (rest == 2) n |= (unsigned char)bytes[i + 1] << 8;
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += rest == 2 ? kDigits[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::size_t ZQAdminRecordEditorRound::characters(std::string_view text) {
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

void ZQAdminRecordEditorRound::setPassword(const std::string& typed) {
  typed_ = typed;
  encoded_ = typed.empty() ? std::nullopt : std::optional<std::string>(base64(typed));
  valueChanged("password", TavrixText::in(TextLanguage::en));
}

ea::Future<void> ZQAdminRecordEditorRound::check(const TavrixText& texts) {
  onSave_ = false;
  return validate(texts);
}

ea::Future<void> ZQAdminRecordEditorRound::store(const TavrixText& texts) {
  onSave_ = true;
  return save(texts);
}

ea::Future<Report> ZQAdminRecordEditorRound::callValidate(const std::shared_ptr<IDatabaseObject>& record) {
  // Whatever the form collected, the record carries only what goes out.
  adminDropPassword(*record);
  if (kind_ == ZQAdminRecordKind::user && !text::trim(typed_).empty()) {
    record->setField("password", Value(onSave_ ? *encoded_ : std::string(characters(typed_), 'x')));
  }
  auto& client = *services_.session.client;
  const std::string l = locale();
  switch (kind_) {
    case ZQAdminRecordKind::user: return adminValidate<TavrixUser>(client.tavrixUserPersister, record, l);
    case ZQAdminRecordKind::userGroup: return adminValidate<TavrixUserGroup>(client.tavrixUserGroupPersister, record, l);
    case ZQAdminRecordKind::userSetting:
      return adminValidate<TavrixUserSetting>(client.tavrixUserSettingPersister, record, l);
    case ZQAdminRecordKind::customer: return adminValidate<TavrixCustomer>(client.tavrixCustomerPersister, record, l);
  }
  return ea::Future<Report>::value(nullptr);
}

ea::Future<void> ZQAdminRecordEditorRound::afterValidate() {
  adminDropPassword(*record());
  return ea::Future<void>::value();
}

// A customer's e-mail domain names the customer its users sign in to: no
// two customers share one.
void ZQAdminRecordEditorRound::addDomainRule(TavrixValidationResult& report, const TavrixText& texts) const {
  const auto* customer = dynamic_cast<const TavrixCustomer*>(record().get());
  if (!customer || !store_) return;
  const std::string domain = text::toLower(text::trim(customer->emailDomain.value_or("")));
  if (domain.empty()) return;
  for (const auto& other : store_->findAll()) {
    const auto* cached = dynamic_cast<const TavrixCustomer*>(other.get());
    if (!cached || cached->id == customer->id) continue;
    if (text::toLower(text::trim(cached->emailDomain.value_or(""))) != domain) continue;
    report.report.push_back(TavrixValidationError::create(
        {.instancePath = "/emailDomain", .schemaPath = "/properties/emailDomain",
         .message = ZQAdminCustomersTexts(texts).emailDomainTaken(domain, cached->name)}));
    return;
  }
}

// A user signs in by e-mail address: no two users of the store share one.
// The service validates without its duplicate check, so the editor makes it
// over the users it holds.
void ZQAdminRecordEditorRound::addEmailRule(TavrixValidationResult& report, const TavrixText& texts) const {
  const auto& user = record();
  if (!user || !store_) return;
  const auto addressOf = [](const IDatabaseObject& r) {
    const Value email = r.getField("email");
    return email.isString() ? text::toLower(text::trim(email.asString())) : std::string();
  };
  const std::string email = addressOf(*user);
  if (email.empty()) return;
  for (const auto& other : store_->findAll()) {
    const auto* cached = dynamic_cast<const TavrixUser*>(other.get());
    if (!cached || cached->id == user->id || addressOf(*cached) != email) continue;
    report.report.push_back(TavrixValidationError::create(
        {.instancePath = "/email", .schemaPath = "/properties/email",
         .message = ZQAdminTexts(texts).emailAddressTaken(email, cached->name)}));
    return;
  }
}

void ZQAdminRecordEditorRound::addOwnRules(TavrixValidationResult& report, bool, const TavrixText& texts) {
  if (kind_ == ZQAdminRecordKind::customer) addDomainRule(report, texts);
  if (kind_ == ZQAdminRecordKind::user) addEmailRule(report, texts);
  if (kind_ != ZQAdminRecordKind::user || text::trim(typed_).empty()) return;
  const std::size_t n = characters(typed_);
  if (n >= kPasswordMin && n <= kPasswordMax) return;
  report.report.push_back(TavrixValidationError::create(
      {.instancePath = "/password", .schemaPath = "/properties/password",
       .message = std::string(ZQAdminTexts(texts).passwordLength())}));
}

bool ZQAdminRecordEditorRound::isStored(const IDatabaseObject& record) const {
  return record.id && *record.id > 0 && store_ && store_->findModelById(*record.id) != nullptr;
}

void ZQAdminRecordEditorRound::removeEffectiveCustomerDefinitions() {
  const auto* user = services_.session.user.get();
  const auto effective = user ? user->customerId() : std::nullopt;
  auto& record = *this->record();
  if (record.id.value_or(0) > 0 && effective && record.id == *effective) return;
  if (!record.metadataDefinitionIds || !services_.session.definitions) return;
  for (const auto& d : services_.session.definitions->findAll()) {
    if (d && d->id) std::erase(*record.metadataDefinitionIds, *d->id);
  }
}

ea::Future<void> ZQAdminRecordEditorRound::write(bool stored) {
  if (kind_ == ZQAdminRecordKind::customer) removeEffectiveCustomerDefinitions();
  auto& client = *services_.session.client;
  const auto& r = record();
  ea::Future<void> writing = ea::Future<void>::value();
  switch (kind_) {
    case ZQAdminRecordKind::user: writing = adminWrite<TavrixUser>(client.tavrixUserPersister, r, stored); break;
    case ZQAdminRecordKind::userGroup:
      writing = adminWrite<TavrixUserGroup>(client.tavrixUserGroupPersister, r, stored);
      break;
    case ZQAdminRecordKind::userSetting:
      writing = adminWrite<TavrixUserSetting>(client.tavrixUserSettingPersister, r, stored);
      break;
    case ZQAdminRecordKind::customer:
      writing = adminWrite<TavrixCustomer>(client.tavrixCustomerPersister, r, stored);
      break;
  }
  const auto written = co_await ea::outcomeOf(guard_, writing);
  adminDropPassword(*record());
  if (written.failed()) {
    // Reported, and the slide-out stays open.
    setBusy(false);
    ZQErrorHandlingMixin::doReportErrorResult(written.failure());
    co_return;
  }
  close();
}

ea::Future<void> ZQAdminRecordEditorRound::writeStored(const TavrixText&, bool) { return write(true); }
ea::Future<void> ZQAdminRecordEditorRound::writeNew(const TavrixText&, bool) { return write(false); }

void ZQAdminRecordEditorRound::valueChanged(const std::string& fieldName, const TavrixText& texts) {
  ZQRecordEditorRound::valueChanged(fieldName, texts);
  if (fieldName != "active" || !form().mounted || !form().mounted() || !form().editor) return;
  auto* editor = form().editor("active");
  if (!editor || editor->getValue() == Value(record()->active)) return;
  setRecord(form().fetchData());
  notifyListeners();
}

}  // namespace tavrix
