#pragma once

// The record classes of the administration slide-outs: users, user groups,
// user settings and customers, each with its editor and viewer tags, its
// store, its captions and the definitions its viewer adds.
//
//   const auto& kind = zqAdminRecordKind(ZQAdminRecordKind::userGroup);
//   kind.caption(record, TextLanguage::nl);   // "Gebruikersgroep 'Alpha'"

#include <memory>
#include <string>
#include <vector>

#include "core/translations/tavrix_text.h"
#include "core/values/entity_class.h"
#include "engine/view/view.h"

namespace tavrix {

class IDatabaseObject;
class RecordStoreBase;

enum class ZQAdminRecordKind { user, userGroup, userSetting, customer };

struct ZQAdminRecordKindInfo {
  ZQAdminRecordKind kind;
  std::string className;
  EntityClass entityClass;
  std::string editorTag;
  std::string viewerTag;
  // Added to the record a viewer shows.
  std::vector<std::string> viewerDefinitions;

  // "User-group" for a new record (id below 1), "User-group 'name'" else;
  // a viewer (but the customer's) always names the record.
  std::string caption(const IDatabaseObject* record, TextLanguage language, bool viewer) const;
  // The class's store among the providers, or none.
  std::shared_ptr<RecordStoreBase> store(engine::view::BuildContext& context) const;
};

const ZQAdminRecordKindInfo& zqAdminRecordKind(ZQAdminRecordKind kind);

}  // namespace tavrix
