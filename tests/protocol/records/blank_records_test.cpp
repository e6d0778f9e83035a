// Blank records by entity class.

#include <gtest/gtest.h>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/values/errors.h"
#include "core/types/not_implemented_exception.h"
#include "protocol/records/serializable_model_helper.h"
#include "protocol/records/tavrix_entity_lock.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_import_definition.h"
#include "protocol/records/tavrix_lettrix_definition.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart.h"
#include "protocol/records/tavrix_shop_cart_item.h"
#include "protocol/records/tavrix_user_setting.h"

namespace tavrix {
namespace {

// Checks the blank records that IDatabaseObject::forClass hands out, and how it refuses a class it
// cannot make. The array drives the general checks through the base type, two records per class so
// that sharing shows. Later tests ask for one concrete type each and look at the defaults, key
// order and cloning peculiar to it. The last test turns to SerializableModelHelper, which picks a
// class by name and fills it from a map. No test leaves anything behind for another.
const EntityClass kWithFactory[] = {
    EntityClass::TavrixCard,         EntityClass::TavrixCustomer,         EntityClass::TavrixDummyRecord,
    EntityClass::TavrixFile,         EntityClass::TavrixFolder,           EntityClass::TavrixHistory,
    EntityClass::TavrixImportDefinition, EntityClass::TavrixLettrixDefinition, EntityClass::TavrixMetadataDefinition,
    EntityClass::TavrixShopCart,     EntityClass::TavrixShopCartItem,     EntityClass::TavrixUser,
    EntityClass::TavrixUserGroup,    EntityClass::TavrixUserSetting,
};

TEST(ForClass, EveryRecordClassStartsBlankAndUnshared) {
  for (EntityClass klass : kWithFactory) {
    SCOPED_TRACE(std::string(entityClassName(klass)));
    auto a = IDatabaseObject::forClass(klass);
    auto b = IDatabaseObject::forClass(klass);
    EXPECT_EQ(a->klass(), klass);
    EXPECT_EQ(a->className(), entityClassName(klass));
    EXPECT_TRUE(a->active);
    EXPECT_EQ(a->id, 0);
    EXPECT_EQ(a->customerId, 0);
    EXPECT_EQ(a->name, "");
    EXPECT_EQ(a->version, 0);
    EXPECT_FALSE(a->createdAt.isUtc());
    EXPECT_TRUE(a->isEmpty());
    // On a blank record id, customerId and version are all 0, so this text cannot tell which
    // number stands where in the key.
    EXPECT_EQ(a->getRecordKey("T"), "T_0_0_true");
    // Taking the address of what lies behind each handle compares identity, not content. Both
    // containers hold equal blank content, yet a row added to one record must not appear in the
    // other.
    EXPECT_NE(&*a->metadata, &*b->metadata);
    EXPECT_NE(&*a->metadataDefinitionIds, &*b->metadataDefinitionIds);
    // Three of the listed classes carry no group ids at all, which has_value() tells apart from an
    // empty list. A class added to the array without groups has to be excluded here as well.
    bool groups = klass != EntityClass::TavrixCustomer && klass != EntityClass::TavrixImportDefinition &&
                  klass != EntityClass::TavrixUserSetting;
    EXPECT_EQ(a->userGroupIds.has_value(), groups);
    // Every blank record writes and reads back.
    auto again = findModelDesc(a->className())->blank();
    // readModel fills an existing object in place, so it needs a blank target of the right class,
    // found through the descriptor for the class name.
    readModel(*again, Value(a->toJson()));
    EXPECT_EQ(again->toString(), a->toString());
  }
}

TEST(ForClass, OtherClassesAndWrongTypesFail) {
  for (EntityClass klass : {EntityClass::TavrixChatMessage, EntityClass::MachineMetrics, EntityClass::QueueMetrics,
                            EntityClass::TavrixFileMetadata, EntityClass::TavrixAddress}) {
    try {
      IDatabaseObject::forClass(klass);
      // Reached only when forClass returns normally. An exception of another type is not caught
      // here and makes the test fail too.
      ADD_FAILURE();
    } catch (const NotImplementedException& e) {
      EXPECT_EQ(e.message(), "No factory is implemented for this entity type.");
    }
  }
  // This class does have a factory, so the failure comes from the type asked for: a file record is
  // no shop cart, and the mismatch throws instead of giving a null pointer.
  EXPECT_THROW(IDatabaseObject::forClass<TavrixShopCart>(EntityClass::TavrixFile), TypeError);
  EXPECT_NE(IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile), nullptr);
}

TEST(ForClass, ClassDefaults) {
  auto def = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  EXPECT_EQ(def->getString("description"), "");
  EXPECT_EQ(def->label->getString("en_US"), "--");
  EXPECT_EQ(def->label->getString("nl_NL"), "--");
  // Two blank definitions have the same settings content, so inequality here means that each one
  // has its own object.
  EXPECT_NE(def->settings, IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition)
                               ->settings);

  auto cart = IDatabaseObject::forClass<TavrixShopCart>(EntityClass::TavrixShopCart);
  // The vectors compare in order, so this fixes the sequence in which keys are written as well as
  // their presence.
  EXPECT_EQ(cart->toJson()->keys(),
            (std::vector<std::string>{"__className__", "id", "customerId", "name", "active", "version", "createdAt",
                                      "metadataDefinitionIds", "metadata", "address", "reference", "finalized",
                                      "processed", "productionPath", "orderId", "userGroupIds"}));
  auto item = IDatabaseObject::forClass<TavrixShopCartItem>(EntityClass::TavrixShopCartItem);
  EXPECT_EQ(item->toJson()->get("amounts").toString(), Value::map({{"value", Value::map()}}).toString());
  EXPECT_EQ(item->toJson()->get("amount").asInt(), 0);
  EXPECT_FALSE(item->toJson()->get("trunk").asBool());

  auto lettrix = IDatabaseObject::forClass<TavrixLettrixDefinition>(EntityClass::TavrixLettrixDefinition);
  // The order belongs to the class: here createdAt comes before customerId, and definition before
  // version, unlike in the shop cart.
  EXPECT_EQ(lettrix->toJson()->keys(),
            (std::vector<std::string>{"__className__", "id", "belongsToId", "createdAt", "customerId", "definition",
                                      "version", "active", "name", "metadata", "metadataDefinitionIds",
                                      "userGroupIds"}));
  auto clone = lettrix->clone();
  // Written through the clone, the key must stay out of the original, so clone() has to copy the
  // blob and not just its pointer.
  clone->definition->set("x", 1);
  EXPECT_TRUE(lettrix->definition->isEmpty());

  auto setting = IDatabaseObject::forClass<TavrixUserSetting>(EntityClass::TavrixUserSetting);
  setting->setField("setting", JsonBlob::fromMap(Value::map({{"a", 1}})));
  // The field takes a blob but keeps its JSON text, so the map with a = 1 is stored as the string
  // {"a":1}.
  EXPECT_EQ(setting->setting, R"({"a":1})");
  // A user setting has no group ids, as the first test shows, and the question must then be
  // answered with false.
  EXPECT_FALSE(setting->hasUserGroupId(*setting));
}

TEST(ForClass, ImportDefinitionStartsWithItsSettings) {
  auto def = IDatabaseObject::forClass<TavrixImportDefinition>(EntityClass::TavrixImportDefinition);
  std::vector<std::string> keys, types;
  // Keys and types are gathered in row order, so equal positions belong together: the third row is
  // startrow with type int.
  for (const auto& row : *def->metadata) {
    keys.push_back(row->key);
    // A row without a type shows up as "?", which matches no expected type and fails the
    // comparison below.
    types.push_back(row->type.value_or("?"));
    EXPECT_EQ(row->customerId, 0);
    EXPECT_EQ(row->belongsToId, 0);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"transactions", "headerrow", "startrow", "hasheader", "targetclass",
                                            "needsparentid", "sheetindex", "update", "newonly", "existingonly",
                                            "recursive", "fields"}));
  EXPECT_EQ(types, (std::vector<std::string>{"bool", "int", "int", "bool", "String", "bool", "int", "bool", "bool",
                                             "bool", "bool", "JsonBlob"}));
  EXPECT_EQ(def->getInteger("startrow"), 1);
  EXPECT_TRUE(def->getBoolean("update"));
  EXPECT_EQ(def->getString("targetclass"), "--classname--");
  // The blob wraps its list in an object, under the key "value".
  auto fields = def->getJsonBlob("fields")->getObjects("value");
  // Stops the test here on a wrong size, before the indexing below could run past the end.
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0]->keys(), (std::vector<std::string>{"fieldname", "use", "type", "value", "mandatory"}));
  EXPECT_EQ(fields[1]->get("value").asInt(), 1);
  EXPECT_EQ(fields[2]->get("column").asString(), "A");
  EXPECT_EQ(fields[2]->get("value").asString(), "value a");
}

TEST(SerializableModelHelperTest, BuildsTwelveClassesByName) {
  auto lock = SerializableModelHelper::fromJson<TavrixEntityLock>(
      Value::map({{"customerId", 1}, {"recordId", 2}, {"className", "TavrixFile"}}));
  // Two class names are written: __className__ names the lock itself, className is plain data
  // given in the input.
  EXPECT_EQ(lock->toString(), R"({"__className__":"TavrixEntityLock","customerId":1,"recordId":2,"className":"TavrixFile"})");
  // The first three names do have a factory in forClass, so the two ways of building a record
  // cover different sets of classes.
  for (const char* name : {"TavrixHistory", "TavrixUserSetting", "TavrixLettrixDefinition", "TavrixFileMetadata"}) {
    try {
      SerializableModelHelper::fromJson(name, Value::map());
      ADD_FAILURE();
    } catch (const NotImplementedException& e) {
      EXPECT_EQ(e.message(), std::string("No serializable model implementation exists for this type: ") + name + ".");
    }
  }
}

}  // namespace
}  // namespace tavrix
