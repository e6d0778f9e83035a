// Round trips of every service wire class and the wire details that readers
// rely on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "protocol/client/service_protocol.h"
#include "protocol/client/tavrix_service_exception.h"
#include "protocol/messages/brand_list_item.h"
#include "protocol/messages/brand_list_items.h"
#include "protocol/messages/cached_int.h"
#include "protocol/messages/machine_metrics.h"
#include "protocol/messages/tavrix_campaign_create_production_package_talkback.h"
#include "protocol/messages/tavrix_campaign_user_order_info_result.h"
#include "protocol/messages/tavrix_email_info.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_entity_created.h"
#include "protocol/messages/tavrix_entity_locks_are_locked_result.h"
#include "protocol/messages/tavrix_exception.h"
#include "protocol/messages/tavrix_generic_progress_talkback.h"
#include "protocol/messages/tavrix_pdf_trimbox_result.h"
#include "protocol/messages/tavrix_simple_order_processor_parameters.h"
#include "protocol/messages/tavrix_spreadsheet_import_result.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/model_desc.h"

namespace tavrix {
namespace {

// Declared ahead because the two builders call each other: a model is filled field by field, and a
// field that holds a model needs a whole model again.
Value sampleModel(const ModelDesc& desc, bool requiredOnly, int depth);

// Gives a field a value in the very form the writer uses, since the round trips compare texts. The
// index i goes into some of the values so that swapped fields show: the field at index 3 gets 103
// as an int or "text3" as a text.
Value sampleField(const FieldDesc& f, int i, int depth) {
  switch (f.kind) {
    case FieldKind::Int: return 100 + i;
    // Half a unit is added so that the number is never whole.
    case FieldKind::Real: return 1.5 + i;
    case FieldKind::Text: return "text" + std::to_string(i);
    case FieldKind::Flag: return true;
    case FieldKind::DateTime: return "2024-03-05T14:07:09.123Z";
    // Every enumeration used by a field must know the value 1, or the sample itself would be
    // refused with ArgumentError.
    case FieldKind::Enum: return 1;
    case FieldKind::Blob: return Value::map({{"a", i}, {"b", Value::list({1, "x"})}});
    case FieldKind::IntList: return Value::list({1, 2, i});
    case FieldKind::RealList: return Value::list({1.5, 2.5});
    case FieldKind::FlagList: return Value::list({true, false});
    case FieldKind::TextList: return Value::list({"a", "b"});
    case FieldKind::NullableTextList: return Value::list({"a", nullptr});
    // A map with whole-number keys travels as a list of rows with "k" and "v". The zero value
    // checks that such a row is not dropped.
    case FieldKind::IntIntMap: return Value::list({Value::map({{"k", 1}, {"v", 2}}), Value::map({{"k", 5}, {"v", 0}})});
    // Nested models get their optional fields too, whatever the outer model was built with. The
    // depth grows by one each time, and sampleModel uses it to end the nesting.
    case FieldKind::Model: return sampleModel(f.model->desc(), false, depth + 1);
    case FieldKind::ModelList: return Value::list({sampleModel(f.model->desc(), false, depth + 1)});
  }
  return nullptr;
}

// Builds the wire form of a class from its descriptor alone, so a new class or field is covered
// without changing the tests. The class name goes first and the fields follow in declaration
// order, because the results are compared as text.
Value sampleModel(const ModelDesc& desc, bool requiredOnly, int depth) {
  auto map = std::make_shared<ValueMap>();
  map->set("__className__", std::string(desc.wireName));
  for (int i = 0; i < desc.fieldCount; ++i) {
    const FieldDesc& f = desc.fields[i];
    if (requiredOnly && f.nullable) continue;
    // Ends the recursion for a class that can contain itself: a model at depth 0, 1 or 2 still
    // gets its optional nested models, one at depth 3 doesn't. Required ones are always built, so
    // this relies on no class requiring itself.
    if (f.nullable && depth > 2 && (f.kind == FieldKind::Model || f.kind == FieldKind::ModelList)) continue;
    map->set(f.name, sampleField(f, i, depth));
  }
  return Value(map);
}

// The service's own wire classes: registry rows 41 to 110 without enumerations.
std::vector<const ModelDesc*> serviceClasses() {
  std::vector<const ModelDesc*> out;
  auto names = ServiceProtocol::classNames();
  // Index 40 is row 41. With 110 names that leaves the 70 classes the round trip counts.
  for (std::size_t i = 40; i < names.size(); ++i) {
    const ModelDesc* desc = findModelDesc(names[i]);
    // An ASSERT can't be used in a function that returns a value, so a missing descriptor is
    // reported and left out.
    EXPECT_NE(desc, nullptr) << names[i];
    if (desc) out.push_back(desc);
  }
  return out;
}

// The keys a top-level sample must have. The omissions match those of sampleModel at depth 0,
// where the nesting limit plays no part.
std::vector<std::string> fieldNames(const ModelDesc& desc, bool requiredOnly) {
  std::vector<std::string> out{"__className__"};
  for (int i = 0; i < desc.fieldCount; ++i) {
    if (!requiredOnly || !desc.fields[i].nullable) out.push_back(desc.fields[i].name);
  }
  return out;
}

TEST(WireClasses, EveryClassRoundTripsWithAllFieldsInDeclarationOrder) {
  auto classes = serviceClasses();
  EXPECT_EQ(classes.size(), 70u);
  for (const ModelDesc* desc : classes) {
    // The full form shows that each field is read and written, the reduced one that absent
    // optional fields stay absent and are not written as null.
    for (bool requiredOnly : {false, true}) {
      SCOPED_TRACE(std::string(desc->className) + (requiredOnly ? " (required only)" : ""));
      Value json = sampleModel(*desc, requiredOnly, 0);
      auto model = ServiceProtocol::deserializeModel(*desc, json);
      // Compares addresses: the model must refer to the very descriptor it was decoded with, not
      // to an equal one.
      ASSERT_EQ(&model->modelDesc(), desc);
      ValueMapPtr out = model->toJson();
      // Comparing the keys first makes a missing or misplaced field readable in the failure before
      // the whole texts are compared.
      EXPECT_EQ(out->keys(), fieldNames(*desc, requiredOnly));
      EXPECT_EQ(jsonEncode(Value(out)), jsonEncode(json));
      // Decoding the encoded form again gives the same wire form.
      auto again = ServiceProtocol::deserializeModel(*desc, Value(out));
      EXPECT_EQ(jsonEncode(Value(again->toJson())), jsonEncode(json));
    }
  }
}

// A message without a required field is no message; a record without one
// is read with that field at its blank value (and the rest as given), and is
// written back without it, as it came.
TEST(WireClasses, AMissingRequiredFieldFailsAMessageAndLeavesARecordsFieldBlank) {
  for (const ModelDesc* desc : serviceClasses()) {
    for (int i = 0; i < desc->fieldCount; ++i) {
      const FieldDesc& f = desc->fields[i];
      // An optional field may be missing anyway, and one with a default value takes that default,
      // so neither tells anything here.
      if (f.nullable || f.defaultValue) continue;
      // The sample has required fields only, so the field removed next is the one thing wrong with
      // it.
      Value json = sampleModel(*desc, true, 0);
      json.asMap()->remove(f.name);
      if (desc->role != ModelRole::record) {
        // Any exception will do, since the kind of failure depends on the kind of the field.
        EXPECT_ANY_THROW(ServiceProtocol::deserializeModel(*desc, json)) << desc->className << "." << f.name;
        continue;
      }
      auto read = ServiceProtocol::deserializeModel(*desc, json);
      ASSERT_NE(read, nullptr) << desc->className << "." << f.name;
      const auto blank = desc->blank();
      // Fields have many kinds, so both values are compared by their text form.
      EXPECT_EQ(getFieldValue(*read, i).toString(), getFieldValue(*blank, i).toString())
          << desc->className << "." << f.name;
      // The mark tells a field that was never read from one that was given its blank value, and so
      // lets the writer leave it out again.
      EXPECT_TRUE(isFieldUnread(*read, i)) << desc->className << "." << f.name;
      EXPECT_EQ(jsonEncode(Value(read->toJson())), jsonEncode(json)) << desc->className << "." << f.name;
    }
  }
}

std::string wire(const SerializableModel& model) { return jsonEncode(Value(model.toJson())); }

TEST(WireClasses, PushMessagesKeepTheirKeyOrderAndDefaults) {
  // "className" is an ordinary field of this message, naming the class of the changed entity. It
  // is not the "__className__" that names the message itself, which is missing here and not
  // needed, as the type is already chosen.
  auto changed = TavrixEntityChanged::fromJson(
      jsonDecode(R"({"id":5,"customerId":2,"version":3,"className":"TavrixFile"})"));
  EXPECT_FALSE(changed->force);
  EXPECT_FALSE(changed->parentId.has_value());
  // The two absent fields are treated differently: force has a default and is written as false,
  // while parentId is optional and does not appear.
  EXPECT_EQ(wire(*changed),
            R"({"__className__":"TavrixEntityChanged","id":5,"customerId":2,"version":3,"className":"TavrixFile","force":false})");
  auto created = TavrixEntityCreated::create({.id = 7, .parentId = 3, .customerId = 2, .className = "TavrixFolder"});
  EXPECT_EQ(wire(*created),
            R"({"__className__":"TavrixEntityCreated","id":7,"parentId":3,"customerId":2,"className":"TavrixFolder"})");
}

TEST(WireClasses, ResultsOmitAbsentOptionalFields) {
  EXPECT_EQ(wire(*TavrixSpreadsheetImportResult::create({})), R"({"__className__":"TavrixSpreadsheetImportResult"})");
  auto empty = TavrixSpreadsheetImportResult::fromJson(jsonDecode(R"({"__className__":"TavrixSpreadsheetImportResult"})"));
  EXPECT_FALSE(empty->ids.has_value());
  EXPECT_FALSE(empty->errors.has_value());

  auto info = TavrixCampaignUserOrderInfoResult::fromJson(jsonDecode(
      R"({"name":"n","description":"d","year":"2024","week":"12","available":4,"ordered":3,"distribution":{},
          "weekApproved":1,"orderClosed":0,"campaignRoot":1,"yearFolder":2,"weekFolder":3})"));
  EXPECT_FALSE(info->orderFolder.has_value());
  // The flags come as 1 and 0 in the JSON above and are read as true and false.
  EXPECT_TRUE(info->weekApproved);
  EXPECT_FALSE(info->orderClosed);
  // A null pointer means that the key is absent. A key holding null would be found.
  EXPECT_EQ(info->toJson()->find("orderFolder"), nullptr);
  EXPECT_THROW(TavrixCampaignUserOrderInfoResult::fromJson(jsonDecode(R"({"name":"n"})")), TypeError);

  EXPECT_EQ(wire(*TavrixGenericProgressTalkback::create({.talkbackAddress = "a"})),
            R"({"__className__":"TavrixGenericProgressTalkback","talkbackAddress":"a"})");
  auto package = TavrixCampaignCreateProductionPackageTalkback::create(
      {.talkbackAddress = "a", .message = "m", .path = "p", .progressCurrent = 1, .progressMaximum = 2,
       .progressSecondaryCurrent = 0, .progressSecondaryMaximum = 0, .zipFileId = 0});
  // Zero is a value and must be written; only an absent optional field is left out.
  EXPECT_NE(wire(*package).find(R"("zipFileId":0)"), std::string::npos);

  auto report = TavrixValidationResult::create({.report = std::vector<std::shared_ptr<TavrixValidationError>>{
                                                    TavrixValidationError::create({.message = "bad"})}});
  EXPECT_EQ(wire(*report),
            R"({"__className__":"TavrixValidationResult","report":[{"__className__":"TavrixValidationError","message":"bad"}]})");
}

TEST(WireClasses, NumbersMapsAndEnumerationsDecodeByTheirConventions) {
  auto box = TavrixPdfTrimboxResult::fromJson(jsonDecode(R"({"llx":0,"lly":0,"urx":595,"ury":842})"));
  EXPECT_DOUBLE_EQ(box->urx, 595.0);
  // The corners came as whole numbers and are written back with a fraction, 595 as 595.0, because
  // the fields are reals.
  EXPECT_EQ(wire(*box), R"({"__className__":"TavrixPdfTrimboxResult","llx":0.0,"lly":0.0,"urx":595.0,"ury":842.0})");

  auto locks = TavrixEntityLocksAreLockedResult::create({.locked = IntIntMap{{5, 0}, {7, 12}}});
  EXPECT_EQ(wire(*locks),
            R"({"__className__":"TavrixEntityLocksAreLockedResult","locked":[{"k":5,"v":0},{"k":7,"v":12}]})");

  auto twice = TavrixEntityLocksAreLockedResult::fromJson(
      jsonDecode(R"({"locked":[{"k":1,"v":2},{"k":4,"v":0},{"k":1,"v":3}]})"));
  // When a key comes twice the later row wins: key 1 is first 2 and ends as 3.
  EXPECT_EQ(twice->locked, (IntIntMap{{1, 3}, {4, 0}}));

  const char* storage = R"({"name":"a.pdf","customerId":1,"folderId":2,"storageId":%d,"pathFragment":"x/a.pdf",
                            "fileSize":10,"uploadDescriptionData":"{}"})";
  // The %d in the template takes the storage number, so both cases differ in that alone. The
  // filled text stays well below 256 characters, including the line break and indentation of the
  // raw string.
  char text[256];
  std::snprintf(text, sizeof text, storage, 1);
  EXPECT_EQ(TavrixStorageDescriptionResult::fromJson(jsonDecode(text))->storageId, TavrixFileStorageEnum::volatile_);
  std::snprintf(text, sizeof text, storage, 2);
  // The number 2 is no value of this enumeration, and it fails when the message is read instead of
  // being kept as an unknown number.
  EXPECT_THROW(TavrixStorageDescriptionResult::fromJson(jsonDecode(text)), ArgumentError);
}

TEST(WireClasses, ValueObjectsHaveDefaultsAndDeepCopies) {
  auto row = BrandListItem::fromJson(jsonDecode(R"({"values":[1,2]})"));
  EXPECT_EQ(row->name, "");
  EXPECT_EQ(row->total, 0);
  // Fields with a default are written even if they were not in the input, so the name and the
  // total appear here.
  EXPECT_EQ(wire(*row), R"({"__className__":"BrandListItem","name":"","total":0,"values":[1,2]})");
  auto copy = row->copyWith({.total = 5});
  EXPECT_EQ(copy->total, 5);
  // Grows the list of the copy only. Had the two shared it, the row would now have three values
  // instead of two.
  copy->values.push_back(9);
  EXPECT_EQ(row->values.size(), 2u);

  // The list holds the row made above, so a change to that row would also change the text expected
  // below.
  auto list = BrandListItems::create({.items = std::vector<std::shared_ptr<BrandListItem>>{row},
                                      .names = std::vector<std::string>(5),
                                      .actives = std::vector<bool>(5, false)});
  EXPECT_EQ(wire(*list),
            R"({"__className__":"BrandListItems","items":[{"__className__":"BrandListItem","name":"","total":0,"values":[1,2]}],"names":["","","","",""],"actives":[false,false,false,false,false]})");
  auto listCopy = list->copyWith();
  // Reaches through the copied list into its first item. A copy that only duplicated the pointers
  // would change the original's item as well, so copyWith has to copy the items themselves.
  listCopy->items[0]->values.push_back(3);
  listCopy->actives[0] = true;
  EXPECT_EQ(list->items[0]->values.size(), 2u);
  EXPECT_FALSE(list->actives[0]);

  EXPECT_EQ(wire(*CachedInt::create({})), R"({"__className__":"CachedInt"})");
  // A cached zero is told apart from no value: it is written, while the empty message above has no
  // "value" key.
  EXPECT_EQ(wire(*CachedInt::create({.value = 0})), R"({"__className__":"CachedInt","value":0})");
  EXPECT_EQ(wire(*TavrixEmailInfo::create({.recipientAddress = "a@b.nl", .recipientName = "A", .subject = "s", .body = "b"})),
            R"({"__className__":"TavrixEmailInfo","recipientAddress":"a@b.nl","recipientName":"A","subject":"s","body":"b"})");
  // Goes to the wire form and back, so the two output flags that are not given here are checked
  // after a real decode.
  auto params = TavrixSimpleOrderProcessorParameters::fromJson(Value(
      TavrixSimpleOrderProcessorParameters::create(
          {.customerId = 1, .spreadsheetFileId = 2, .noodpakkettenFileId = 3, .mediaFolderId = 4, .ordernummer = "o",
           .impositionTemplate = "t", .filiaalNaamColumn = "a", .filiaalNummerColumn = "b", .firstMediaColumn = "c",
           .lastMediaColumn = "d", .volgnummerColumn = "e", .straatColumn = "f", .plaatsnaamColumn = "g",
           .postcodeColumn = "h", .ritColumn = "i", .filialenInSeparateOutputFiles = true,
           .noodpakkettenInSeparateOutputFiles = false, .sortByStackHeight = false, .doNotSort = false,
           .dryRun = true, .tightMatch = false, .locale = "nl_NL", .talkbackAddress = "u"})
          ->toJson()));
  EXPECT_FALSE(params->outJetpress);
  // Flags that were left out are written as false and next to each other, in declaration order.
  EXPECT_NE(wire(*params).find(R"("outJetpress":false,"outNexpress":false)"), std::string::npos);
}

TEST(WireClasses, MetricsAreRecordsWithIndependentCopies) {
  const ModelDesc& desc = MachineMetrics::desc();
  EXPECT_EQ(desc.role, ModelRole::record);
  // The static cast holds because the model was decoded with this class's own descriptor.
  auto metrics = std::static_pointer_cast<MachineMetrics>(
      ServiceProtocol::deserializeModel(desc, sampleModel(desc, false, 0)));
  auto copy = metrics->copyWith();
  copy->userIds->push_back(99);
  // The sample's whole-number list has three elements, so a fourth here would mean that the copy
  // shares its list with the original.
  EXPECT_EQ(metrics->userIds->size(), 3u);
  const int version = desc.indexOf("version");
  // A text is refused for a whole-number field. The next check shows that the failed call left the
  // old version in place.
  EXPECT_THROW(setFieldValue(*metrics, version, Value("x")), TypeError);
  EXPECT_EQ(metrics->version, copy->version);
}

TEST(WireClasses, ServiceExceptionDecodesAndDescribesItself) {
  auto decoded = ServiceProtocol::deserializeByClassName(
      jsonDecode(R"({"className":"TavrixException","data":{"errorType":9}})"));
  // The envelope names the class, so the data can do without "__className__". The general model is
  // then narrowed to the exception type, which gives null if another class was decoded.
  auto exception = std::dynamic_pointer_cast<const TavrixException>(decoded.asModel());
  ASSERT_NE(exception, nullptr);
  EXPECT_EQ(exception->errorType, TavrixExceptionEnum::fileNotFound);
  // The description spells out absent fields as null, whereas the wire form below leaves them out.
  EXPECT_EQ(describe(*exception),
            "TavrixException(message: null, errorType: TavrixExceptionEnum.fileNotFound, stackTrace: null)");
  EXPECT_EQ(wire(*exception), R"({"__className__":"TavrixException","errorType":9})");
  // The number 21 lies outside the enumeration, and the failure comes from decoding it, before any
  // exception object exists.
  EXPECT_THROW(ServiceProtocol::deserializeByClassName(
                   jsonDecode(R"({"className":"TavrixException","data":{"errorType":21}})")),
               ArgumentError);
  // Found wherever a value is decoded without a requested type.
  Value any = ServiceProtocol::deserializeAny(jsonDecode(R"({"__className__":"TavrixException","errorType":1,"message":"m"})"));
  // The wrapper takes over the text of the decoded message, here "m".
  EXPECT_EQ(TavrixServiceException(std::dynamic_pointer_cast<const TavrixException>(any.asModel())).message(), "m");
}

}  // namespace
}  // namespace tavrix
