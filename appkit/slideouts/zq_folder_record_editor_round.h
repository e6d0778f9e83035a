#pragma once

// The rounds of the folder record editor: validate and save through the
// folders persister (insert for a folder the store does not hold, such as a
// new or duplicated one, update otherwise), close after a write; the only
// field rule is that a change of "active" takes the form's data at once. A
// failed release of the folder's lock is not reported.

#include <memory>

#include "appkit/slideouts/zq_record_editor_round.h"

namespace tavrix {

class TavrixFolder;

class ZQFolderRecordEditorRound final : public ZQRecordEditorRound {
 public:
  ZQFolderRecordEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                            std::shared_ptr<TavrixFolder> payload);

  std::shared_ptr<TavrixFolder> folder() const;
  const std::shared_ptr<TavrixFolder>& parent() const { return parent_; }
  void valueChanged(const std::string& fieldName, const TavrixText& texts) override;

 protected:
  engine::async::Future<std::shared_ptr<TavrixValidationResult>> callValidate(
      const std::shared_ptr<IDatabaseObject>& record) override;
  bool isStored(const IDatabaseObject& record) const override;
  engine::async::Future<void> writeStored(const TavrixText& texts, bool editNext) override;
  engine::async::Future<void> writeNew(const TavrixText& texts, bool editNext) override;
  bool reportsUnlockFailure() const override { return false; }

 private:
  std::shared_ptr<TavrixFolder> parent_;
};

}  // namespace tavrix
