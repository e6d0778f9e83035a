#pragma once

// The rounds of the administration record editors (users, user groups,
// user settings, customers): validate and save through the class's
// persister (insert for a record the store does not hold, update
// otherwise), close after a write; a change of "active" takes the form's
// data at once.
//
// The user editor's password: its length (6 to 127 characters) is checked
// on the typed text; Validate sends "x" as often as it has characters, Save
// sends its Base64 form; the typed text itself never enters the record, and
// the encoded form leaves it after each validation. A customer's e-mail
// domain must be no other cached customer's. A customer other than
// the effective one is saved without the effective customer's definitions.
//
//   round_ = std::make_shared<ZQAdminRecordEditorRound>(ZQAdminRecordKind::user, services, info, user, store);
//   round_->setPassword("secret12");
//   round_->check(texts);   // Validate
//   round_->store(texts);   // Save

#include <memory>
#include <optional>
#include <string>

#include "applications/admin/slideouts/zq_admin_record_kinds.h"
#include "appkit/slideouts/zq_record_editor_round.h"

namespace tavrix {

class RecordStoreBase;

class ZQAdminRecordEditorRound final : public ZQRecordEditorRound {
 public:
  // The characters a password has at least and at most.
  static constexpr std::size_t kPasswordMin = 6, kPasswordMax = 127;

  ZQAdminRecordEditorRound(ZQAdminRecordKind kind, ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                           std::shared_ptr<IDatabaseObject> payload, std::shared_ptr<RecordStoreBase> store);

  ZQAdminRecordKind kind() const { return kind_; }
  // The password field's text (the user editor).
  void setPassword(const std::string& typed);
  const std::optional<std::string>& encodedPassword() const { return encoded_; }

  engine::async::Future<void> check(const TavrixText& texts);
  engine::async::Future<void> store(const TavrixText& texts);
  void valueChanged(const std::string& fieldName, const TavrixText& texts) override;

  // The Base64 text of the bytes.
  static std::string base64(std::string_view bytes);
  // The number of characters (not bytes) of a UTF-8 text.
  static std::size_t characters(std::string_view text);

 protected:
  engine::async::Future<std::shared_ptr<TavrixValidationResult>> callValidate(
      const std::shared_ptr<IDatabaseObject>& record) override;
  bool isStored(const IDatabaseObject& record) const override;
  engine::async::Future<void> writeStored(const TavrixText& texts, bool editNext) override;
  engine::async::Future<void> writeNew(const TavrixText& texts, bool editNext) override;
  void addOwnRules(TavrixValidationResult& report, bool onSave, const TavrixText& texts) override;
  engine::async::Future<void> afterValidate() override;
  bool reportsUnlockFailure() const override { return kind_ != ZQAdminRecordKind::userGroup; }
  // A customer's e-mail domain, say, is a field of its own that the form
  // shows only with a definition of that name: its error is named.
  bool namesUnshownFields() const override { return true; }
  // The user editor's password input lies beside the form.
  bool fieldShown(const std::string& field) const override {
    return field == "password" || ZQRecordEditorRound::fieldShown(field);
  }

 private:
  engine::async::Future<void> write(bool stored);
  void removeEffectiveCustomerDefinitions();
  void addDomainRule(TavrixValidationResult& report, const TavrixText& texts) const;
  void addEmailRule(TavrixValidationResult& report, const TavrixText& texts) const;

  ZQAdminRecordKind kind_;
  std::shared_ptr<RecordStoreBase> store_;
  std::string typed_;
  std::optional<std::string> encoded_;
  bool onSave_ = false;
};

}  // namespace tavrix
