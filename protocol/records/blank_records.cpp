// New, unsaved records by entity class, with the values every editor and form
// starts from.

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/types/not_implemented_exception.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_card.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_history.h"
#include "protocol/records/tavrix_import_definition.h"
#include "protocol/records/tavrix_lettrix_definition.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart.h"
#include "protocol/records/tavrix_shop_cart_item.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "protocol/records/tavrix_user_setting.h"

namespace tavrix {

namespace {

// The values every blank record starts with; `groups` tells whether its
// userGroupIds start as an empty list or stay null.
template <class R>
std::shared_ptr<R> blank(bool groups) {
  auto r = std::make_shared<R>(BlankTag{});
  r->active = true;
  r->createdAt = DateTime::now();
  r->customerId = 0;
  // Zero instead of null matters to key building: getKey prints "0" for a blank record, where a
  // null id would print "null". isEmpty is true for both, because it accepts ids from 1 up as
  // saved.
  r->id = 0;
  r->name = "";
  r->version = 0;
  // An engaged but empty list, not null: code that reads the optional finds a list with no rows,
  // and the first setField for a row can append without making one.
  r->metadata.emplace();
  r->metadataDefinitionIds.emplace();
  // With false the member is left as construction made it. hasUserGroupId answers false for an
  // empty list as for null, so the difference shows where the optional itself is read or written
  // out.
  if (groups) r->userGroupIds.emplace();
  return r;
}

// Each call creates its own object, so the rows built from it in importDefinition can be edited
// one by one without touching each other.
JsonObjectPtr mapping(std::initializer_list<std::pair<std::string, Value>> entries) {
  auto o = JsonObjectV2::create();
  for (const auto& [k, v] : entries) o->set(k, v);
  return o;
}

std::shared_ptr<IDatabaseObject> importDefinition() {
  auto r = blank<TavrixImportDefinition>(false);
  r->value = JsonBlob::create();
  // Through setField, a name that the class descriptor lists goes into its field, and any other
  // becomes a metadata row. Such rows take customerId 0 and belongsToId 0 from the blank record,
  // and their type comes from the C++ value given here, so true and 1 are not interchangeable.
  r->setField("transactions", true);
  r->setField("headerrow", 0);
  r->setField("startrow", 1);
  r->setField("hasheader", true);
  r->setField("targetclass", "--classname--");
  r->setField("needsparentid", true);
  r->setField("sheetindex", 0);
  r->setField("update", true);
  r->setField("newonly", false);
  r->setField("existingonly", false);
  r->setField("recursive", false);
  auto fields = JsonBlob::create();
  // The list hangs under the key "value" instead of being the root of the blob, so a reader must
  // go through that key to reach the field mappings. Only the third mapping carries a "column";
  // code that walks the list has to cope with entries that lack it.
  fields->set("value",
              Value::list({
                  mapping({{"fieldname", "approved"}, {"use", true}, {"type", "Boolean"}, {"value", false},
                           {"mandatory", false}}),
                  mapping({{"fieldname", "active"}, {"use", true}, {"type", "Boolean"}, {"value", 1},
                           {"mandatory", false}}),
                  mapping({{"column", "A"}, {"fieldname", "field_a"}, {"use", true}, {"type", "String"},
                           {"value", "value a"}, {"mandatory", true}}),
              }));
  r->setField("fields", fields);
  return r;
}

}  // namespace

// Each call builds a new record, so callers may change the result freely. The typed overload in
// the header calls this one first and then casts, so a class without a case throws
// NotImplementedException before the cast is tried. The flag passed to blank is false for
// customers, user settings and import definitions.
std::shared_ptr<IDatabaseObject> IDatabaseObject::forClass(EntityClass entityClass) {
  switch (entityClass) {
    case EntityClass::TavrixCard: return blank<TavrixCard>(true);
    case EntityClass::TavrixCustomer: return blank<TavrixCustomer>(false);
    case EntityClass::TavrixDummyRecord: return blank<TavrixDummyRecord>(true);
    case EntityClass::TavrixFile: return blank<TavrixFile>(true);
    case EntityClass::TavrixFolder: return blank<TavrixFolder>(true);
    case EntityClass::TavrixHistory: {
      auto r = blank<TavrixHistory>(true);
      r->parentClass = "";
      r->parentVersion = 0;
      // The blob must be made per record: blobs are held by pointer, and one shared between blank
      // records would carry an edit of one into the others.
      r->value = JsonBlob::create();
      return r;
    }
    case EntityClass::TavrixImportDefinition: return importDefinition();
    case EntityClass::TavrixLettrixDefinition: {
      auto r = blank<TavrixLettrixDefinition>(true);
      r->belongsToId = 0;
      r->definition = JsonBlob::create();
      return r;
    }
    case EntityClass::TavrixMetadataDefinition: {
      auto r = blank<TavrixMetadataDefinition>(true);
      r->batchEditable = false;
      r->description = "";
      r->inputType = "";
      r->inputValidation = JsonBlob::create();
      // Both languages get a visible "--", so a label lookup for either finds text before anyone
      // has filled it in.
      r->label = JsonBlob::fromMap(Value::map({{"en_US", "--"}, {"nl_NL", "--"}}));
      r->private_ = false;
      r->settings = JsonBlob::create();
      r->valueType = "";
      return r;
    }
    case EntityClass::TavrixShopCart: {
      auto r = blank<TavrixShopCart>(true);
      r->address = JsonBlob::create();
      r->finalized = false;
      r->orderId = "";
      r->processed = false;
      r->productionPath = "";
      r->reference = "";
      return r;
    }
    case EntityClass::TavrixShopCartItem: {
      auto r = blank<TavrixShopCartItem>(true);
      r->amount = 0;
      r->amounts = JsonBlob::create();
      // An empty map is put under "value" at once, so code that adds an amount finds a map there
      // and not a missing key.
      r->amounts->set("value", Value::map());
      r->belongsToClass = "";
      r->belongsToId = 0;
      r->trunk = false;
      return r;
    }
    case EntityClass::TavrixUser: return blank<TavrixUser>(true);
    case EntityClass::TavrixUserGroup: {
      auto r = blank<TavrixUserGroup>(true);
      r->description = "";
      return r;
    }
    case EntityClass::TavrixUserSetting: {
      auto r = blank<TavrixUserSetting>(false);
      // These members are assigned directly, so the blob-to-text conversion that setField does for
      // "setting" plays no part here.
      r->setting = "";
      r->userId = 0;
      return r;
    }
    // The default branch also takes enumerators added later: a new entity class without its own
    // case still compiles and fails here at run time.
    default: throw NotImplementedException("No factory is implemented for this entity type.");
  }
}

}  // namespace tavrix
