// The request body of every endpoint operation: each parameter under its own
// name in order, fixed values built in, null as null and "method" last.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <span>
#include <nlohmann/json.hpp>
#include <string>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "protocol/client/client.h"
#include "protocol/client/wire_json.h"
#include "protocol/messages/tavrix_email_info.h"
#include "protocol/messages/tavrix_simple_order_processor_parameters.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_card.h"
#include "protocol/records/tavrix_customer.h"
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
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

namespace tavrix {
namespace {

using Json = nlohmann::ordered_json;

// Waits for the future to finish and drops its outcome, so a case can send a request without
// having an answer scripted for it. The call that makes the future is the argument and runs before
// the try block: an exception thrown by the operation itself, before it returns a future, is not
// swallowed here and fails the test. If a future fails because nothing was sent, lastBody notices
// it, as no new call is recorded.
template <class T>
void settle(const engine::async::Future<T>& future) {
  try {
    fake::awaitFuture(future);
  } catch (...) {
    // Nothing answers these calls: only the request matters here.
  }
}

// A record of the class with its common fields set; the body test only looks
// at where the record travels, not at its own wire form.
template <class M>
std::shared_ptr<M> record(const char*) {
  // The string argument is unnamed and ignored; the class comes from the template argument alone.
  // blank() hands back a pointer that is cast down to M, and static_pointer_cast makes no check at
  // run time, so M::desc() must build a real M. A class without id, customerId, parentId, name and
  // version does not compile here.
  auto m = std::static_pointer_cast<M>(M::desc().blank());
  // The numbers are the ones that most rows pass for the same things, customer 1, parent 2 and id
  // 3, so a request and the record inside it describe one consistent case.
  m->id = 3;
  m->customerId = 1;
  m->parentId = 2;
  m->name = "n";
  m->version = 4;
  return m;
}

// Gives the compact JSON, without spaces, that is put in for $R. The expected text is made from
// the record itself and not written out in the tables, so the rows with $R check the key and the
// place of the record, not its fields.
std::string text(const Value& v) { return toWire(v).dump(); }

// One row of the request tables. A table is built completely before the first call of its test
// goes out, so body and record hold the texts as they were at that moment. The members stand in
// the order in which the rows give them: label, call, body and, for rows with $R, the record's
// text.
struct BodyCase {
  const char* label;
  // Gets the client as a parameter, which expectBodies passes in, so the rows need not capture the
  // fixture. Lambdas that use locals of the test, such as V, t0 or storage, capture them by
  // reference; this works because the table is run before those locals go out of scope.
  std::function<void(Client&)> call;
  std::string body;  // "$R" stands for the record argument's JSON
  // The default lets rows without a record argument leave this out. Their body must then be free
  // of $R, or the marker would be replaced by nothing.
  std::string record = {};
};

// gtest makes a new service and client for each test, so no test sees the requests of another.
// Within one test all rows share them, and the recorded calls and stream messages of earlier rows
// are still there when a later row runs. That is why each check first notes the size of the list
// and then looks only at what came after it.
class EndpointBodies : public ::testing::Test {
 protected:
  // Only the bodies matter here: no call is answered.
  EndpointBodies() { service.allowUnscriptedCalls(); }

  // Declared before client, whose construction needs the address, and therefore destroyed after
  // it: the client is gone before the service it talks to.
  fake::FakeService service;
  // The generic lambda accepts any arguments and does nothing, so whatever the client hands to
  // this callback has no effect on the tests.
  Client client{service.address(), [](auto&&...) {}};

  // The parameter is the number of recorded calls from just before the operation was started. The
  // loop runs until the count goes above it, for example from 3 to 4, and the newest body is
  // returned. This fits one operation at a time: with two under way, back() could belong to the
  // other one. The wait is checked with EXPECT_TRUE because gtest's fatal ASSERT_ macros can only
  // be used in functions that return void.
  std::string lastBody(std::size_t before) {
    EXPECT_TRUE(fake::runLoopUntil([&] { return service.calls().size() > before; }));
    return service.calls().back().body;
  }

  // Runs the rows one after the other on the shared client: note the number of calls, run the
  // operation, put the record's text into the expected body, then compare it with the body that
  // arrived. The span takes tables of any length without copying the rows. The comparison is of
  // text, so key order, explicit nulls and the lack of spaces all count: {"a":1,"b":null} is not
  // the same as {"a":1}. The path of the endpoint is not part of the check.
  void expectBodies(std::span<const BodyCase> cases) {
    for (const auto& c : cases) {
      // Adds the label to each failure reported in this round of the loop, including one from
      // inside lastBody. All rows go through the same source lines, so without it a failure would
      // not tell which operation it belongs to.
      SCOPED_TRACE(c.label);
      // Has to be read before the call: settle waits for the outcome, so the request can already
      // be recorded when it returns. A count taken afterwards would make lastBody wait for one
      // more call that never comes.
      const std::size_t before = service.calls().size();
      c.call(client);
      // A copy, because the rows are const and the marker is replaced in place.
      std::string expected = c.body;
      // Replaces the first marker and no further one; 2 is the length of $R. In
      // {"file":$R,"method":"update"} it is found at position 8, and those two characters give way
      // to the record's JSON object. The inserted text is not searched again, so a record whose
      // own text held $R would keep it. Rows without the marker keep their body unchanged.
      if (auto at = expected.find("$R"); at != std::string::npos) expected.replace(at, 2, c.record);
      // EXPECT_EQ and not ASSERT_EQ: a wrong body is reported with its label, and the rest of the
      // table is still checked.
      EXPECT_EQ(lastBody(before), expected);
    }
  }
};

// These three stand at namespace scope, so lambdas with an empty capture list can use them, while
// locals of a test need [&]. They are built during static initialisation, outside the tests. Rows
// take text(Value(kFile)) while the table is being built, before its first call, so a case that
// changed one of these objects would make the expected texts of later rows disagree with what is
// sent.
const auto kFile = record<TavrixFile>("TavrixFile");
const auto kFolder = record<TavrixFolder>("TavrixFolder");
const auto kUser = record<TavrixUser>("TavrixUser");

// The rows use small numbers that mostly differ within a call, so a value under the wrong key
// changes the text: getFileLink with 1, 5, 2 must come out as customerId 1, fileId 5 and version
// 2. Where a row passes fewer arguments than the body has keys, the client supplies the rest:
// getThumbnailLink gets storageId 0, getFontLink also version 0, and thumbnail.create two storage
// ids and two flags that the call does not mention.
TEST_F(EndpointBodies, EveryOperationSendsItsArgumentsInOrderWithMethodLast) {
  // Sent as JSON in its own right: toPDF carries it as {"t":1} and file.export as an element of
  // the headers array, in both cases without quotes around it. A plain string that happens to hold
  // JSON, like the "{}" given to createSvg, goes out as a quoted string instead.
  auto blob = JsonBlob::fromString(R"({"t":1})");
  // The rows that take this object as uploadResult or storageDescription expect its JSON at $R.
  // The designated initialisers must stand in the order in which the fields are declared, as C++20
  // requires.
  auto storage = TavrixStorageDescriptionResult::create({.name = "a.xlsx", .customerId = 1, .folderId = 2,
                                                         .storageId = TavrixFileStorageEnum::volatile_,
                                                         .pathFragment = "p/a.xlsx", .fileSize = 9,
                                                         .uploadDescriptionData = "{}"});
  // Made once, because four rows expect the same text: getColumns, getRowSamples,
  // spreadsheet.import and json.import.
  const std::string storageText = text(Value(storage));
  // On the wire persistent is 0 and volatile_ is 1. Many operations called without a storage send
  // 0, as verifyUpload does, but the default belongs to the single operation and not to the enum:
  // createSvg sends storageId 1 without being told to.
  const auto P = TavrixFileStorageEnum::persistent;
  const auto V = TavrixFileStorageEnum::volatile_;
  // A fixed instant keeps the expected text the same on each run and in any time zone: 0
  // milliseconds must be written as 1970-01-01T00:00:00.000Z, with three digits of milliseconds
  // and the Z of UTC. The rows for say and getHistoryChanges depend on it.
  const DateTime t0 = DateTime::fromMillisecondsSinceEpoch(0, true);

  // An argument that is not given still has its key: getStorageUsed sends folderId as null, unlock
  // sends userId as null and file.validate sends checkDuplicates as null. An empty list is sent as
  // [], as user.export shows for its headers. The C++ names delete_, import_ and export_ carry an
  // underscore, since delete and export are reserved words and import has a special meaning in
  // C++20, while the body holds the bare name. A label prefix, as in storage.delete and
  // file.delete, only keeps rows apart in failure reports and is not sent.
  const BodyCase cases[] = {
      // tavrixStorage
      {"getUploadDescription", [&](Client& c) { settle(c.tavrixStorage.getUploadDescription(V, 1, 2, "a.pdf")); },
       R"({"storageId":1,"customerId":1,"parentId":2,"name":"a.pdf","method":"getUploadDescription"})"},
      {"verifyUpload", [](Client& c) { settle(c.tavrixStorage.verifyUpload("x/a")); },
       R"({"storageId":0,"path":"x/a","method":"verifyUpload"})"},
      {"maximumUploadContentLength", [&](Client& c) { settle(c.tavrixStorage.maximumUploadContentLength(V)); },
       R"({"storageId":1,"method":"maximumUploadContentLength"})"},
      {"getDownloadDescription", [](Client& c) { settle(c.tavrixStorage.getDownloadDescription(1, 2, "b")); },
       R"({"storageId":0,"customerId":1,"parentId":2,"name":"b","method":"getDownloadDescription"})"},
      {"storage.existsById", [&](Client& c) { settle(c.tavrixStorage.existsById(P, 1, 5)); },
       R"({"storageId":0,"customerId":1,"fileId":5,"method":"existsById"})"},
      {"rename", [](Client& c) { settle(c.tavrixStorage.rename("s", "t")); },
       R"({"storageId":0,"source":"s","target":"t","method":"rename"})"},
      {"storage.delete", [](Client& c) { settle(c.tavrixStorage.delete_("p")); },
       R"({"storageId":0,"path":"p","method":"delete"})"},
      {"getFileLink", [](Client& c) { settle(c.tavrixStorage.getFileLink("h/", 1, 5, 2)); },
       R"({"host":"h/","storageId":0,"customerId":1,"fileId":5,"version":2,"method":"getFileLink"})"},
      {"getThumbnailLink", [](Client& c) { settle(c.tavrixStorage.getThumbnailLink("h/", 1, 5, 2)); },
       R"({"host":"h/","storageId":0,"customerId":1,"fileId":5,"version":2,"method":"getThumbnailLink"})"},
      {"getPreviewLink", [&](Client& c) { settle(c.tavrixStorage.getPreviewLink("h/", V, 1, 5, 2, 3)); },
       R"({"host":"h/","storageId":1,"customerId":1,"fileId":5,"version":2,"index":3,"method":"getPreviewLink"})"},
      {"getFontLink", [](Client& c) { settle(c.tavrixStorage.getFontLink("h/", 1, 5)); },
       R"({"host":"h/","storageId":0,"customerId":1,"fileId":5,"version":0,"method":"getFontLink"})"},
      {"getStorageUsed", [](Client& c) { settle(c.tavrixStorage.getStorageUsed(1)); },
       R"({"storageId":0,"customerId":1,"folderId":null,"method":"getStorageUsed"})"},
      // tavrixTempFile
      {"createFromFileId", [](Client& c) { settle(c.tavrixTempFile.createFromFileId(1, 2, 3)); },
       R"({"customerId":1,"userId":2,"fileId":3,"method":"createFromFileId"})"},
      {"createFromFileIds",
       [](Client& c) { settle(c.tavrixTempFile.createFromFileIds(1, 2, 3, {4, 5}, true, false, "nl_NL", "u")); },
       R"({"customerId":1,"userId":2,"parentId":3,"fileIds":[4,5],"withParcelo":true,"withParceloChecksums":false,"locale":"nl_NL","talkbackAddress":"u","method":"createFromFileIds"})"},
      {"createFromFolderId",
       [](Client& c) { settle(c.tavrixTempFile.createFromFolderId(1, 2, 3, true, false, true, "en_US", "u")); },
       R"({"customerId":1,"userId":2,"folderId":3,"withRecursion":true,"withParcelo":false,"withParceloChecksums":true,"locale":"en_US","talkbackAddress":"u","method":"createFromFolderId"})"},
      {"createFromVolatileFileId", [](Client& c) { settle(c.tavrixTempFile.createFromVolatileFileId(1, 2, 3)); },
       R"({"customerId":1,"userId":2,"fileId":3,"method":"createFromVolatileFileId"})"},
      // tavrixEntityLocks
      {"isLocked", [](Client& c) { settle(c.tavrixEntityLocks.isLocked(1, "TavrixFile", 3)); },
       R"({"customerId":1,"className":"TavrixFile","recordId":3,"method":"isLocked"})"},
      {"areLocked", [](Client& c) { settle(c.tavrixEntityLocks.areLocked(1, "TavrixFile", {3, 4})); },
       R"({"customerId":1,"className":"TavrixFile","recordIds":[3,4],"method":"areLocked"})"},
      {"lock", [](Client& c) { settle(c.tavrixEntityLocks.lock(1, "TavrixUser", 3, 9)); },
       R"({"customerId":1,"className":"TavrixUser","recordId":3,"userId":9,"method":"lock"})"},
      {"lockMultiple", [](Client& c) { settle(c.tavrixEntityLocks.lockMultiple(1, "TavrixUser", {3}, std::nullopt)); },
       R"({"customerId":1,"className":"TavrixUser","recordIds":[3],"userId":null,"method":"lockMultiple"})"},
      {"unlock", [](Client& c) { settle(c.tavrixEntityLocks.unlock(1, "TavrixFile", 3)); },
       R"({"customerId":1,"className":"TavrixFile","recordId":3,"userId":null,"method":"unlock"})"},
      {"unlockMultiple", [](Client& c) { settle(c.tavrixEntityLocks.unlockMultiple(1, "TavrixFile", {3}, 9)); },
       R"({"customerId":1,"className":"TavrixFile","recordIds":[3],"userId":9,"method":"unlockMultiple"})"},
      {"unlockAll", [](Client& c) { settle(c.tavrixEntityLocks.unlockAll(1, 9)); },
       R"({"customerId":1,"userId":9,"method":"unlockAll"})"},
      // tavrixChat
      {"enter", [](Client& c) { settle(c.tavrixChat.enter(1, 2)); }, R"({"customerId":1,"userId":2,"method":"enter"})"},
      {"leave", [](Client& c) { settle(c.tavrixChat.leave(1, 2)); }, R"({"customerId":1,"userId":2,"method":"leave"})"},
      {"whoIsHere", [](Client& c) { settle(c.tavrixChat.whoIsHere(1, 2)); },
       R"({"customerId":1,"userId":2,"method":"whoIsHere"})"},
      {"say", [&](Client& c) { settle(c.tavrixChat.say(1, 2, t0, "hi")); },
       R"({"customerId":1,"userId":2,"timestamp":"1970-01-01T00:00:00.000Z","message":"hi","method":"say"})"},
      {"getUserCount", [](Client& c) { settle(c.tavrixChat.getUserCount(1)); },
       R"({"customerId":1,"method":"getUserCount"})"},
      {"getUsers", [](Client& c) { settle(c.tavrixChat.getUsers(1)); }, R"({"customerId":1,"method":"getUsers"})"},
      // tavrixAdmin
      {"restart", [](Client& c) { settle(c.tavrixAdmin.restart()); }, R"({"method":"restart"})"},
      {"activateServerExecutables", [](Client& c) { settle(c.tavrixAdmin.activateServerExecutables("nl_NL")); },
       R"({"locale":"nl_NL","talkbackAddress":"admin.tools","method":"activateServerExecutables"})"},
      {"activateScriptExecutables", [](Client& c) { settle(c.tavrixAdmin.activateScriptExecutables("nl_NL")); },
       R"({"locale":"nl_NL","talkbackAddress":"admin.tools","method":"activateScriptExecutables"})"},
      {"setMaintenanceMode", [](Client& c) { settle(c.tavrixAdmin.setMaintenanceMode(true)); },
       R"({"maintenance":true,"method":"setMaintenanceMode"})"},
      {"admin.getMaintenanceMode", [](Client& c) { settle(c.tavrixAdmin.getMaintenanceMode()); },
       R"({"method":"getMaintenanceMode"})"},
      // tavrixPublicApi
      {"isEmpty", [](Client& c) { settle(c.tavrixPublicApi.isEmpty()); }, R"({"method":"isEmpty"})"},
      {"public.getMaintenanceMode", [](Client& c) { settle(c.tavrixPublicApi.getMaintenanceMode()); },
       R"({"method":"getMaintenanceMode"})"},
      {"generatePassword", [](Client& c) { settle(c.tavrixPublicApi.generatePassword(10)); },
       R"({"length":10,"method":"generatePassword"})"},
      {"findFolderByName", [](Client& c) { settle(c.tavrixPublicApi.findFolderByName(1)); },
       R"({"customerId":1,"parentId":0,"name":"Fonts","method":"findFolderByName"})"},
      {"findFilesByParentId", [](Client& c) { settle(c.tavrixPublicApi.findFilesByParentId(1, 2)); },
       R"({"customerId":1,"parentId":2,"method":"findFilesByParentId"})"},
      // small endpoints
      {"runMode", [](Client& c) { settle(c.tavrixApplication.runMode()); }, R"({"method":"runMode"})"},
      {"enabled", [](Client& c) { settle(c.tavrixRabbitMq.enabled()); }, R"({"method":"enabled"})"},
      {"getConsumerCount", [](Client& c) { settle(c.tavrixRabbitMq.getConsumerCount("lettrixGenerator")); },
       R"({"queueName":"lettrixGenerator","method":"getConsumerCount"})"},
      {"workflowNames", [](Client& c) { settle(c.tavrixBatchProcessor.workflowNames()); },
       R"({"method":"workflowNames"})"},
      {"getDnaLinkDescription", [](Client& c) { settle(c.tavrixDnaUtilities.getDnaLinkDescription(1, 7)); },
       R"({"customerId":1,"dnaFileId":7,"metaDnaFiliaalnaam":"filiaalnaam","method":"getDnaLinkDescription"})"},
      {"getHistoryChanges",
       [&](Client& c) {
         // Ten arguments become ten keys, with no fixed value among them. The extension is passed
         // as nullopt and still appears, as null, between fileName and locale. Lists go out as
         // arrays even with a single element, here ["name"] and [7]. The lambda captures by
         // reference because t0 is a local of the test.
         settle(c.tavrixDnaUtilities.getHistoryChanges(1, 2, t0, t0, {"name"}, {7}, "f", std::nullopt, "nl_NL", "u"));
       },
       R"({"customerId":1,"userId":2,"startDate":"1970-01-01T00:00:00.000Z","endDate":"1970-01-01T00:00:00.000Z","fields":["name"],"ids":[7],"fileName":"f","fileExtension":null,"locale":"nl_NL","talkbackAddress":"u","method":"getHistoryChanges"})"},
      {"getPageCount", [](Client& c) { settle(c.tavrixPdfInfo.getPageCount(1, 5)); },
       R"({"customerId":1,"fileId":5,"method":"getPageCount"})"},
      {"getTrimbox", [](Client& c) { settle(c.tavrixPdfInfo.getTrimbox(1, 5)); },
       R"({"customerId":1,"fileId":5,"pageIndex":0,"method":"getTrimbox"})"},
      {"getMediabox", [](Client& c) { settle(c.tavrixPdfInfo.getMediabox(1, 5)); },
       R"({"customerId":1,"fileId":5,"pageIndex":0,"method":"getMediabox"})"},
      {"getBlockDim", [](Client& c) { settle(c.tavrixPdfInfo.getBlockDim(1, 5)); },
       R"({"customerId":1,"fileId":5,"method":"getBlockDim"})"},
      {"pdflibBlocks.update", [](Client& c) { settle(c.tavrixPdflibBlocks.update(kFile)); },
       R"({"file":$R,"method":"update"})", text(Value(kFile))},
      {"toVolatilePDF", [](Client& c) { settle(c.tavrixPdflibBlocks.toVolatilePDF(1, 2, kFile)); },
       R"({"customerId":1,"parentId":2,"file":$R,"withIsolate":false,"method":"toVolatilePDF"})", text(Value(kFile))},
      {"toArchive", [](Client& c) { settle(c.tavrixPdflibBlocks.toArchive(1, 2, 3)); },
       R"({"customerId":1,"parentId":2,"fileId":3,"method":"toArchive"})"},
      {"lettrix.update", [](Client& c) { settle(c.tavrixLettrix.update(kFile)); },
       R"({"file":$R,"method":"update"})", text(Value(kFile))},
      {"toPDF", [&](Client& c) { settle(c.tavrixLettrix.toPDF(1, 2, 3, blob)); },
       R"({"customerId":1,"parentId":2,"fileId":3,"pdflibTokens":{"t":1},"method":"toPDF"})"},
      {"extractTemplateDefinition", [&](Client& c) { settle(c.tavrixImpositionGenerator.extractTemplateDefinition(P, 1, 3)); },
       R"({"storageId":0,"customerId":1,"fileId":3,"method":"extractTemplateDefinition"})"},
      {"createSvg", [](Client& c) { settle(c.tavrixImpositionGenerator.createSvg(1, 3, "{}", true, false, true)); },
       R"({"storageId":1,"customerId":1,"fileId":3,"templateDefinition":"{}","showDebugInfo":true,"showDimensions":false,"showPageBoxes":true,"showLayout":true,"withInlineStyles":true,"method":"createSvg"})"},
      {"extractFilenameComposerDefinition",
       [&](Client& c) { settle(c.tavrixFilenameComposer.extractFilenameComposerDefinition(V, 1, 3)); },
       R"({"storageId":1,"customerId":1,"fileId":3,"method":"extractFilenameComposerDefinition"})"},
      {"thumbnail.create", [](Client& c) { settle(c.tavrixThumbnailGenerator.create(1, 2, 3)); },
       R"({"customerId":1,"parentId":2,"fileId":3,"sourceStorageId":0,"targetStorageId":0,"withOptimize":false,"withIsolate":false,"method":"create"})"},
      {"preview.create", [](Client& c) { settle(c.tavrixPreviewGenerator.create(1, 2, 3, true)); },
       R"({"customerId":1,"parentId":2,"fileId":3,"sourceStorageId":0,"targetStorageId":0,"withOptimize":true,"withIsolate":false,"method":"create"})"},
      {"getInfo", [](Client& c) { settle(c.tavrixFontInfo.getInfo(1, 2, 3)); },
       R"({"storageId":0,"customerId":1,"parentId":2,"fileId":3,"method":"getInfo"})"},
      {"getColumns", [&](Client& c) { settle(c.tavrixSpreadsheetProcessor.getColumns(1, storage)); },
       R"({"customerId":1,"uploadResult":$R,"row":0,"method":"getColumns"})", storageText},
      {"getRowSamples", [&](Client& c) { settle(c.tavrixSpreadsheetProcessor.getRowSamples(1, storage, 5)); },
       R"({"customerId":1,"uploadResult":$R,"rows":5,"method":"getRowSamples"})", storageText},
      {"spreadsheet.import",
       [&](Client& c) { settle(c.tavrixSpreadsheetProcessor.import_(1, 2, true, 3, storage, false, "nl_NL", "u")); },
       R"({"customerId":1,"parentId":2,"dryRun":true,"importDefinitionId":3,"uploadResult":$R,"withThumbnailsAndPreviews":false,"locale":"nl_NL","talkbackAddress":"u","method":"import"})",
       storageText},
      {"json.import", [&](Client& c) { settle(c.tavrixJsonImporter.import_(1, 0, storage, "nl_NL", "u")); },
       R"({"customerId":1,"targetId":0,"storageDescription":$R,"locale":"nl_NL","talkbackAddress":"u","method":"import"})",
       storageText},
      {"getImpositionTemplates", [](Client& c) { settle(c.tavrixSimpleOrderProcessor.getImpositionTemplates(1)); },
       R"({"customerId":1,"folderImposition":"Imposition","method":"getImpositionTemplates"})"},
      {"futureCalls.list", [](Client& c) { settle(c.tavrixFutureCalls.list()); }, R"({"limit":100,"method":"list"})"},
      {"futureCalls.report", [](Client& c) { settle(c.tavrixFutureCalls.report()); }, R"({"method":"report"})"},
      // persisters
      {"file.findById", [](Client& c) { settle(c.tavrixFilePersister.findById(1, 3)); },
       R"({"customerId":1,"id":3,"method":"findById"})"},
      {"file.findIdsByParentId", [](Client& c) { settle(c.tavrixFilePersister.findIdsByParentId(1, 2)); },
       R"({"customerId":1,"parentId":2,"withRecursion":false,"method":"findIdsByParentId"})"},
      {"file.findByName", [](Client& c) { settle(c.tavrixFilePersister.findByName(1, 2, "n")); },
       R"({"customerId":1,"parentId":2,"name":"n","method":"findByName"})"},
      {"file.existsByName", [](Client& c) { settle(c.tavrixFilePersister.existsByName(1, 2, "n", true)); },
       R"({"customerId":1,"parentId":2,"name":"n","withPhysicalFile":true,"method":"existsByName"})"},
      {"file.existsById", [](Client& c) { settle(c.tavrixFilePersister.existsById(1, 2, 3)); },
       R"({"customerId":1,"parentId":2,"id":3,"withPhysicalFile":true,"method":"existsById"})"},
      {"file.findByPathFragment", [](Client& c) { settle(c.tavrixFilePersister.findByPathFragment(1, "Email/x")); },
       R"({"customerId":1,"pathFragment":"Email/x","method":"findByPathFragment"})"},
      {"file.getPathFragment", [](Client& c) { settle(c.tavrixFilePersister.getPathFragment(1, 3)); },
       R"({"customerId":1,"fileId":3,"method":"getPathFragment"})"},
      {"file.getFileStack", [](Client& c) { settle(c.tavrixFilePersister.getFileStack(1, 3)); },
       R"({"customerId":1,"fileId":3,"method":"getFileStack"})"},
      {"file.getPreviewCountById", [&](Client& c) { settle(c.tavrixFilePersister.getPreviewCountById(1, 3, V)); },
       R"({"customerId":1,"fileId":3,"storageId":1,"method":"getPreviewCountById"})"},
      {"file.insert", [](Client& c) { settle(c.tavrixFilePersister.insert(kFile, true)); },
       R"({"file":$R,"withThumbnailsAndPreviews":true,"method":"insert"})", text(Value(kFile))},
      {"file.update", [](Client& c) { settle(c.tavrixFilePersister.update(kFile, false)); },
       R"({"file":$R,"withThumbnailsAndPreviews":false,"method":"update"})", text(Value(kFile))},
      {"file.delete", [](Client& c) { settle(c.tavrixFilePersister.delete_(kFile)); },
       R"({"file":$R,"method":"delete"})", text(Value(kFile))},
      {"file.deleteById", [](Client& c) { settle(c.tavrixFilePersister.deleteById(1, 3)); },
       R"({"customerId":1,"id":3,"method":"deleteById"})"},
      {"file.validate", [](Client& c) { settle(c.tavrixFilePersister.validate(kFile, "nl_NL")); },
       R"({"file":$R,"checkDuplicates":null,"locale":"nl_NL","method":"validate"})", text(Value(kFile))},
      {"file.copy", [](Client& c) { settle(c.tavrixFilePersister.copy(1, 3, 4)); },
       R"({"customerId":1,"fileId":3,"targetFolderId":4,"targetName":null,"method":"copy"})"},
      {"file.syncFieldsById", [](Client& c) { settle(c.tavrixFilePersister.syncFieldsById(1, 3, true)); },
       R"({"customerId":1,"id":3,"withThumbnailsAndPreviews":true,"method":"syncFieldsById"})"},
      {"file.export",
       [&](Client& c) { settle(c.tavrixFilePersister.export_(1, {3}, "xlsx", {blob}, {"name"}, "nl_NL")); },
       R"({"customerId":1,"fileIds":[3],"fileExtension":"xlsx","headers":[{"t":1}],"withSelectedFields":["name"],"locale":"nl_NL","method":"export"})"},
      {"file.getDuplicateFileNamesFromFileGroup",
       [](Client& c) { settle(c.tavrixFilePersister.getDuplicateFileNamesFromFileGroup(1, 2, 3, {4})); },
       R"({"customerId":1,"userId":2,"folderId":3,"folderIds":[4],"includeRoot":true,"fileGroup":"Shop","method":"getDuplicateFileNamesFromFileGroup"})"},
      {"file.getDuplicateIdsByFileNameFromFileGroup",
       [](Client& c) { settle(c.tavrixFilePersister.getDuplicateIdsByFileNameFromFileGroup(1, 2, 3, {4}, "f")); },
       R"({"customerId":1,"userId":2,"folderId":3,"folderIds":[4],"includeRoot":true,"fileGroup":"Shop","filename":"f","method":"getDuplicateIdsByFileNameFromFileGroup"})"},
      {"folder.findIdsByParentId", [](Client& c) { settle(c.tavrixFolderPersister.findIdsByParentId(1, std::nullopt)); },
       R"({"customerId":1,"parentId":null,"withRecursion":false,"method":"findIdsByParentId"})"},
      {"folder.findByName", [](Client& c) { settle(c.tavrixFolderPersister.findByName(1, std::nullopt, "Fonts")); },
       R"({"customerId":1,"parentId":null,"name":"Fonts","method":"findByName"})"},
      {"folder.createByPathFragment", [](Client& c) { settle(c.tavrixFolderPersister.createByPathFragment(1, "DNA")); },
       R"({"customerId":1,"pathFragment":"DNA","method":"createByPathFragment"})"},
      {"folder.getFolderStack", [](Client& c) { settle(c.tavrixFolderPersister.getFolderStack(1, 2)); },
       R"({"customerId":1,"folderId":2,"method":"getFolderStack"})"},
      {"folder.getFolderTree", [](Client& c) { settle(c.tavrixFolderPersister.getFolderTree(1, 2, 3)); },
       R"({"customerId":1,"userId":2,"folderId":3,"includeRoot":true,"method":"getFolderTree"})"},
      {"folder.getFolderTreeIds", [](Client& c) { settle(c.tavrixFolderPersister.getFolderTreeIds(1, 2, 3)); },
       R"({"customerId":1,"userId":2,"folderId":3,"includeRoot":true,"method":"getFolderTreeIds"})"},
      {"folder.getFileCount", [](Client& c) { settle(c.tavrixFolderPersister.getFileCount(1, std::nullopt, 3)); },
       R"({"customerId":1,"userId":null,"parentId":3,"method":"getFileCount"})"},
      {"folder.getFolderCount", [](Client& c) { settle(c.tavrixFolderPersister.getFolderCount(1, 3)); },
       R"({"customerId":1,"parentId":3,"method":"getFolderCount"})"},
      {"folder.insert", [](Client& c) { settle(c.tavrixFolderPersister.insert(kFolder)); },
       R"({"folder":$R,"method":"insert"})", text(Value(kFolder))},
      {"folder.deleteRecursiveById",
       [](Client& c) { settle(c.tavrixFolderPersister.deleteRecursiveById(1, 3, true, "u", "nl_NL")); },
       R"({"customerId":1,"id":3,"reportOnly":true,"talkbackAddress":"u","locale":"nl_NL","method":"deleteRecursiveById"})"},
      {"folder.validate", [](Client& c) { settle(c.tavrixFolderPersister.validate(kFolder, "en_US")); },
       R"({"folder":$R,"checkDuplicates":null,"locale":"en_US","method":"validate"})", text(Value(kFolder))},
      {"user.countByCustomerId", [](Client& c) { settle(c.tavrixUserPersister.countByCustomerId(1)); },
       R"({"customerId":1,"method":"countByCustomerId"})"},
      {"user.findByAuthId", [](Client& c) { settle(c.tavrixUserPersister.findByAuthId(8)); },
       R"({"authId":8,"method":"findByAuthId"})"},
      {"user.findUserInfoByAuthId", [](Client& c) { settle(c.tavrixUserPersister.findUserInfoByAuthId(8)); },
       R"({"authId":8,"method":"findUserInfoByAuthId"})"},
      {"user.blockedByFailedSignInRequests",
       [](Client& c) { settle(c.tavrixUserPersister.blockedByFailedSignInRequests(kUser)); },
       R"({"user":$R,"method":"blockedByFailedSignInRequests"})", text(Value(kUser))},
      {"user.export",
       [&](Client& c) { settle(c.tavrixUserPersister.export_(1, {3}, "csv", {}, {}, "nl_NL")); },
       R"({"customerId":1,"userIds":[3],"fileExtension":"csv","headers":[],"withSelectedFields":[],"locale":"nl_NL","method":"export"})"},
      {"userSetting.findByName", [](Client& c) { settle(c.tavrixUserSettingPersister.findByName(1, 2, "userlocale")); },
       R"({"customerId":1,"userId":2,"name":"userlocale","method":"findByName"})"},
      {"customer.findById", [](Client& c) { settle(c.tavrixCustomerPersister.findById(1)); },
       R"({"id":1,"method":"findById"})"},
      {"customer.findByNameIgnoreCase", [](Client& c) { settle(c.tavrixCustomerPersister.findByNameIgnoreCase("x")); },
       R"({"name":"x","method":"findByNameIgnoreCase"})"},
      {"customer.createDevelopmentData", [](Client& c) { settle(c.tavrixCustomerPersister.createDevelopmentData(1)); },
       R"({"customerId":1,"method":"createDevelopmentData"})"},
      {"importDefinition.findByName", [](Client& c) { settle(c.tavrixImportDefinitionPersister.findByName(1, "Campagne")); },
       R"({"customerId":1,"name":"Campagne","method":"findByName"})"},
      {"shopCart.exists", [](Client& c) { settle(c.tavrixShopCartPersister.exists(1, 2)); },
       R"({"customerId":1,"userId":2,"method":"exists"})"},
      {"shopCart.findShopCartLogsById", [](Client& c) { settle(c.tavrixShopCartPersister.findShopCartLogsById(1, 2)); },
       R"({"customerId":1,"shopCartId":2,"method":"findShopCartLogsById"})"},
      {"shopCartItem.exists", [](Client& c) { settle(c.tavrixShopCartItemPersister.exists(1, 2, 3, "TavrixFile")); },
       R"({"customerId":1,"parentId":2,"belongsToId":3,"belongsToClass":"TavrixFile","method":"exists"})"},
      {"history.findIdsByParentId",
       [](Client& c) { settle(c.tavrixHistoryPersister.findIdsByParentId(1, 2, "TavrixFile")); },
       R"({"customerId":1,"parentId":2,"parentClass":"TavrixFile","method":"findIdsByParentId"})"},
      {"history.getCountByParentId",
       [](Client& c) { settle(c.tavrixHistoryPersister.getCountByParentId(1, 2, "TavrixFile")); },
       R"({"customerId":1,"parentId":2,"parentClass":"TavrixFile","method":"getCountByParentId"})"},
      {"lettrixDefinition.findById", [](Client& c) { settle(c.tavrixLettrixDefinitionPersister.findById(1, 3)); },
       R"({"customerId":1,"belongsToId":3,"method":"findById"})"},
      {"stockItemHistory.find", [](Client& c) { settle(c.tavrixStockItemHistoryPersister.find(1, 3, "stock")); },
       R"({"customerId":1,"fileId":3,"name":"stock","method":"find"})"},
      // campaign
      {"getMailVariables", [](Client& c) { settle(c.tavrixCampaign.getMailVariables(1, 2, 3, 4)); },
       R"({"customerId":1,"mailTemplateId":0,"yearFolderId":2,"weekFolderId":3,"dnaId":4,"method":"getMailVariables"})"},
      {"getProductionArchiveId", [](Client& c) { settle(c.tavrixCampaign.getProductionArchiveId(1, 2, 3, 4)); },
       R"({"customerId":1,"dataFolderId":2,"dnaFolderId":3,"weekFolderId":4,"withParcelo":true,"withParceloChecksums":false,"method":"getProductionArchiveId"})"},
      {"getSheetsZipId", [](Client& c) { settle(c.tavrixCampaign.getSheetsZipId(1, 2, 3, 4)); },
       R"({"customerId":1,"dataFolderId":2,"dnaFolderId":3,"weekFolderId":4,"method":"getSheetsZipId"})"},
      {"exportCampaignToShop", [](Client& c) { settle(c.tavrixCampaign.exportCampaignToShop(1, 2, 3, 4)); },
       R"({"customerId":1,"yearFolderId":2,"weekFolderId":3,"shopFolderId":4,"metaCampaignItemFileLink":"campaignItemFileLink","method":"exportCampaignToShop"})"},
      {"removeWeekDeadlineEmailFutureCall",
       [](Client& c) { settle(c.tavrixCampaign.removeWeekDeadlineEmailFutureCall(1, 0)); },
       R"({"customerId":1,"weekFolderId":0,"method":"removeWeekDeadlineEmailFutureCall"})"},
      {"isDnaRecordValidForCampaignWeek",
       [](Client& c) { settle(c.tavrixCampaign.isDnaRecordValidForCampaignWeek(1, 2, 3)); },
       R"({"customerId":1,"weekFolderId":2,"dnaRecordId":3,"metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","method":"isDnaRecordValidForCampaignWeek"})"},
      {"getMediaDistribution",
       [](Client& c) { settle(c.tavrixCampaign.getMediaDistribution(1, 2, true, "sortKey", "nl_NL")); },
       R"({"customerId":1,"folderId":2,"forManager":true,"metaCampaignItemOrder":"campaignItemOrder","metaFieldName":"sortKey","locale":"nl_NL","method":"getMediaDistribution"})"},
      {"syncProductionTypeFromWeekFilesToUserOrderFiles",
       [](Client& c) { settle(c.tavrixCampaign.syncProductionTypeFromWeekFilesToUserOrderFiles(1, 2, "pt", true, "nl_NL", "u")); },
       R"({"customerId":1,"weekFolderId":2,"metaCampaignItemProductionType":"pt","dryRun":true,"locale":"nl_NL","genericTalkbackAddress":"u","method":"syncProductionTypeFromWeekFilesToUserOrderFiles"})"},
      {"syncItemsToUserOrderFolder",
       [](Client& c) { settle(c.tavrixCampaign.syncItemsToUserOrderFolder(1, 2, {5}, 7, "nl_NL", "u")); },
       R"({"customerId":1,"weekFolderId":2,"sourceFileIds":[5],"targetDnaFileId":7,"locale":"nl_NL","withThumbnailsAndPreviews":true,"metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrder":"campaignItemOrder","metaDnaFiliaalnaam":"filiaalnaam","genericTalkbackAddress":"u","method":"syncItemsToUserOrderFolder"})"},
      {"mailCampaignWeekApprovedToAllManagers",
       [](Client& c) { settle(c.tavrixCampaign.mailCampaignWeekApprovedToAllManagers(1, 2, 3, "a@b", "B")); },
       R"({"customerId":1,"dnaFolderId":2,"weekFolderId":3,"metaBrevoEmailSenderAddress":"a@b","metaBrevoEmailSenderName":"B","metaCampaignWeekApprovedManagersEmailLink":"campaignWeekApprovedManagersEmailLink","method":"mailCampaignWeekApprovedToAllManagers"})"},
      {"mailCampaignUserOrderDisapproved",
       [](Client& c) { settle(c.tavrixCampaign.mailCampaignUserOrderDisapproved(1, "#dna:7;", 3, "a@b", "B")); },
       R"({"customerId":1,"name":"#dna:7;","weekFolderId":3,"metaBrevoEmailSenderAddress":"a@b","metaBrevoEmailSenderName":"B","metaCampaignUserOrderDisapprovedEmailLink":"campaignUserOrderDisapprovedEmailLink","metaDnaNawEmail":"dna_n_a_w_email","metaDnaNawFiliaalnaam":"filiaalnaam","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","method":"mailCampaignUserOrderDisapproved"})"},
      {"checkUserOrderFolder",
       [](Client& c) { settle(c.tavrixCampaign.checkUserOrderFolder(1, 2, "#dna:7;", "nl_NL", "pt", "st", "ds", "u")); },
       R"({"customerId":1,"weekFolderId":2,"name":"#dna:7;","locale":"nl_NL","withThumbnailsAndPreviews":false,"metaCampaignItemFileLink":"campaignItemFileLink","metaCampaignItemOrderAmountFixedInput":"campaignItemOrderAmountFixed","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrderAmountOriginalViewer":"campaignItemOrderAmountOriginalViewer","metaCampaignItemProductionType":"pt","metaCampaignItemShopType":"st","metaDnaShopType":"ds","metaUserDnaLink":"userShopDnaLink","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","genericTalkbackAddress":"u","method":"checkUserOrderFolder"})"},
  };
  // The lambdas refer to blob, storage, t0, P and V, so the table has to be run here, while these
  // still exist. Fixed values are part of what is checked: findFolderByName(1) must add parentId 0
  // and the name Fonts, and getMediaDistribution must put metaCampaignItemOrder between forManager
  // and the caller's own field name.
  expectBodies(cases);
}

// The operations that several record classes share, for every class that has them.
TEST_F(EndpointBodies, SharedPersisterShapes) {
  // The table below captures these locals by reference; they live to the end of the test and so
  // outlast the run of all rows. The key a record travels under is its class name without the
  // leading Tavrix and with a small first letter: TavrixUserSetting goes out as userSetting and
  // TavrixShopCartItem as shopCartItem.
  auto setting = record<TavrixUserSetting>("TavrixUserSetting");
  auto customer = record<TavrixCustomer>("TavrixCustomer");
  auto group = record<TavrixUserGroup>("TavrixUserGroup");
  auto definition = record<TavrixMetadataDefinition>("TavrixMetadataDefinition");
  auto importDefinition = record<TavrixImportDefinition>("TavrixImportDefinition");
  auto cart = record<TavrixShopCart>("TavrixShopCart");
  auto item = record<TavrixShopCartItem>("TavrixShopCartItem");
  auto history = record<TavrixHistory>("TavrixHistory");
  auto card = record<TavrixCard>("TavrixCard");
  auto lettrix = record<TavrixLettrixDefinition>("TavrixLettrixDefinition");
  // Ten classes expect exactly this body. Two others do not fit it and have rows of their own in
  // the previous test: customer.findById sends the number as id with no customerId beside it, and
  // lettrixDefinition.findById sends it as belongsToId.
  const std::string findById = R"({"customerId":1,"id":3,"method":"findById"})";

  // The insert, update, delete and validate rows differ from class to class only in the record's
  // key, its text and the locale. validate is called with the record and a locale, and
  // checkDuplicates is sent between the two as null, not left out. The text of each record is
  // computed as its row is built, so it describes the record before the first call, and the
  // operations have to send it unchanged.
  const BodyCase cases[] = {
      {"folder.findById", [](Client& c) { settle(c.tavrixFolderPersister.findById(1, 3)); }, findById},
      {"user.findById", [](Client& c) { settle(c.tavrixUserPersister.findById(1, 3)); }, findById},
      {"userSetting.findById", [](Client& c) { settle(c.tavrixUserSettingPersister.findById(1, 3)); }, findById},
      {"userGroup.findById", [](Client& c) { settle(c.tavrixUserGroupPersister.findById(1, 3)); }, findById},
      {"metadataDefinition.findById", [](Client& c) { settle(c.tavrixMetadataDefinitionPersister.findById(1, 3)); }, findById},
      {"importDefinition.findById", [](Client& c) { settle(c.tavrixImportDefinitionPersister.findById(1, 3)); }, findById},
      {"shopCart.findById", [](Client& c) { settle(c.tavrixShopCartPersister.findById(1, 3)); }, findById},
      {"shopCartItem.findById", [](Client& c) { settle(c.tavrixShopCartItemPersister.findById(1, 3)); }, findById},
      {"history.findById", [](Client& c) { settle(c.tavrixHistoryPersister.findById(1, 3)); }, findById},
      {"card.findById", [](Client& c) { settle(c.tavrixCardPersister.findById(1, 3)); }, findById},
      {"folder.deleteById", [](Client& c) { settle(c.tavrixFolderPersister.deleteById(1, 3)); },
       R"({"customerId":1,"id":3,"method":"deleteById"})"},
      {"user.deleteById", [](Client& c) { settle(c.tavrixUserPersister.deleteById(1, 3)); },
       R"({"customerId":1,"id":3,"method":"deleteById"})"},
      {"folder.findByPathFragment", [](Client& c) { settle(c.tavrixFolderPersister.findByPathFragment(1, "Shop")); },
       R"({"customerId":1,"pathFragment":"Shop","method":"findByPathFragment"})"},
      {"folder.getPathFragment", [](Client& c) { settle(c.tavrixFolderPersister.getPathFragment(1, 3)); },
       R"({"customerId":1,"folderId":3,"method":"getPathFragment"})"},
      {"folder.update", [](Client& c) { settle(c.tavrixFolderPersister.update(kFolder)); },
       R"({"folder":$R,"method":"update"})", text(Value(kFolder))},
      {"user.insert", [](Client& c) { settle(c.tavrixUserPersister.insert(kUser)); }, R"({"user":$R,"method":"insert"})",
       text(Value(kUser))},
      {"user.update", [](Client& c) { settle(c.tavrixUserPersister.update(kUser)); }, R"({"user":$R,"method":"update"})",
       text(Value(kUser))},
      {"user.delete", [](Client& c) { settle(c.tavrixUserPersister.delete_(kUser)); }, R"({"user":$R,"method":"delete"})",
       text(Value(kUser))},
      {"user.validate", [](Client& c) { settle(c.tavrixUserPersister.validate(kUser, "nl_NL")); },
       R"({"user":$R,"checkDuplicates":null,"locale":"nl_NL","method":"validate"})", text(Value(kUser))},
      {"user.unblockFailedSignInRequests", [](Client& c) { settle(c.tavrixUserPersister.unblockFailedSignInRequests(kUser)); },
       R"({"user":$R,"method":"unblockFailedSignInRequests"})", text(Value(kUser))},
      {"userSetting.findByUserId", [](Client& c) { settle(c.tavrixUserSettingPersister.findByUserId(1, 2)); },
       R"({"customerId":1,"userId":2,"method":"findByUserId"})"},
      {"userSetting.insert", [&](Client& c) { settle(c.tavrixUserSettingPersister.insert(setting)); },
       R"({"userSetting":$R,"method":"insert"})", text(Value(setting))},
      {"userSetting.update", [&](Client& c) { settle(c.tavrixUserSettingPersister.update(setting)); },
       R"({"userSetting":$R,"method":"update"})", text(Value(setting))},
      {"userSetting.delete", [&](Client& c) { settle(c.tavrixUserSettingPersister.delete_(setting)); },
       R"({"userSetting":$R,"method":"delete"})", text(Value(setting))},
      {"userSetting.validate", [&](Client& c) { settle(c.tavrixUserSettingPersister.validate(setting, "en_US")); },
       R"({"userSetting":$R,"checkDuplicates":null,"locale":"en_US","method":"validate"})", text(Value(setting))},
      {"customer.insert", [&](Client& c) { settle(c.tavrixCustomerPersister.insert(customer)); },
       R"({"customer":$R,"method":"insert"})", text(Value(customer))},
      {"customer.update", [&](Client& c) { settle(c.tavrixCustomerPersister.update(customer)); },
       R"({"customer":$R,"method":"update"})", text(Value(customer))},
      {"customer.validate", [&](Client& c) { settle(c.tavrixCustomerPersister.validate(customer, "nl_NL")); },
       R"({"customer":$R,"checkDuplicates":null,"locale":"nl_NL","method":"validate"})", text(Value(customer))},
      {"userGroup.insert", [&](Client& c) { settle(c.tavrixUserGroupPersister.insert(group)); },
       R"({"userGroup":$R,"method":"insert"})", text(Value(group))},
      {"userGroup.update", [&](Client& c) { settle(c.tavrixUserGroupPersister.update(group)); },
       R"({"userGroup":$R,"method":"update"})", text(Value(group))},
      {"userGroup.validate", [&](Client& c) { settle(c.tavrixUserGroupPersister.validate(group, "nl_NL")); },
       R"({"userGroup":$R,"checkDuplicates":null,"locale":"nl_NL","method":"validate"})", text(Value(group))},
      {"metadataDefinition.insert", [&](Client& c) { settle(c.tavrixMetadataDefinitionPersister.insert(definition)); },
       R"({"metadataDefinition":$R,"method":"insert"})", text(Value(definition))},
      {"metadataDefinition.update", [&](Client& c) { settle(c.tavrixMetadataDefinitionPersister.update(definition)); },
       R"({"metadataDefinition":$R,"method":"update"})", text(Value(definition))},
      {"metadataDefinition.validate",
       [&](Client& c) { settle(c.tavrixMetadataDefinitionPersister.validate(definition, "nl_NL")); },
       R"({"metadataDefinition":$R,"checkDuplicates":null,"locale":"nl_NL","method":"validate"})", text(Value(definition))},
      {"importDefinition.insert", [&](Client& c) { settle(c.tavrixImportDefinitionPersister.insert(importDefinition)); },
       R"({"importDefinition":$R,"method":"insert"})", text(Value(importDefinition))},
      {"importDefinition.update", [&](Client& c) { settle(c.tavrixImportDefinitionPersister.update(importDefinition)); },
       R"({"importDefinition":$R,"method":"update"})", text(Value(importDefinition))},
      {"importDefinition.validate",
       [&](Client& c) { settle(c.tavrixImportDefinitionPersister.validate(importDefinition, "nl_NL")); },
       R"({"importDefinition":$R,"checkDuplicates":null,"locale":"nl_NL","method":"validate"})",
       text(Value(importDefinition))},
      {"shopCart.insert", [&](Client& c) { settle(c.tavrixShopCartPersister.insert(cart)); },
       R"({"shopCart":$R,"method":"insert"})", text(Value(cart))},
      {"shopCart.update", [&](Client& c) { settle(c.tavrixShopCartPersister.update(cart)); },
       R"({"shopCart":$R,"method":"update"})", text(Value(cart))},
      {"shopCartItem.insert", [&](Client& c) { settle(c.tavrixShopCartItemPersister.insert(item)); },
       R"({"shopCartItem":$R,"method":"insert"})", text(Value(item))},
      {"shopCartItem.update", [&](Client& c) { settle(c.tavrixShopCartItemPersister.update(item)); },
       R"({"shopCartItem":$R,"method":"update"})", text(Value(item))},
      {"shopCartItem.delete", [&](Client& c) { settle(c.tavrixShopCartItemPersister.delete_(item)); },
       R"({"shopCartItem":$R,"method":"delete"})", text(Value(item))},
      {"history.update", [&](Client& c) { settle(c.tavrixHistoryPersister.update(history)); },
       R"({"history":$R,"method":"update"})", text(Value(history))},
      {"card.update", [&](Client& c) { settle(c.tavrixCardPersister.update(card)); }, R"({"card":$R,"method":"update"})",
       text(Value(card))},
      {"lettrixDefinition.insert", [&](Client& c) { settle(c.tavrixLettrixDefinitionPersister.insert(lettrix)); },
       R"({"lettrixDefinition":$R,"method":"insert"})", text(Value(lettrix))},
      {"lettrixDefinition.update", [&](Client& c) { settle(c.tavrixLettrixDefinitionPersister.update(lettrix)); },
       R"({"lettrixDefinition":$R,"method":"update"})", text(Value(lettrix))},
  };
  // Rows with and without a record go through the same check; the findById rows hold no $R and are
  // compared as they stand.
  expectBodies(cases);
}

// The long campaign operations: the caller's field names in their places and
// the fixed field names built in, the two "filiaalnaam" entries included.
TEST_F(EndpointBodies, LongCampaignOperationsSendEveryFieldNameInOrder) {
  // The caller's values are short markers, so each can be told from the built-in names and
  // followed to its key: pt must arrive under metaCampaignItemProductionType, st under
  // metaCampaignItemShopType and ds under metaDnaShopType. The order of keys differs between
  // operations and cannot be copied from one to another: createUserOrderPackingSlip has
  // metaCampaignItemOrderAmount before metaCampaignItemOrder, createUserOrderFolder the other way
  // round. Folder arguments differ as well: the packing slip takes week folder 3 before DNA folder
  // 2, the mails to all managers take 2 before 3.
  const BodyCase cases[] = {
      {"createUserOrderPackingSlip",
       [](Client& c) { settle(c.tavrixCampaign.createUserOrderPackingSlip(1, 3, 2, 7, "nl_NL", "st", "abroad", "regio", "ds", "mc")); },
       R"({"customerId":1,"weekFolderId":3,"dnaFolderId":2,"dnaId":7,"locale":"nl_NL","metaCampaignItemDescription":"campaignItemDescription","metaCampaignItemFileLink":"campaignItemFileLink","metaCampaignItemKind":"campaignItemKind","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemShopType":"st","metaCampaignOrderClosed":"campaignOrderClosed","metaCampaignProductionSize":"campaignProductionSize","metaCampaignWeekAbroadToggle":"abroad","metaCampaignWeekApproved":"campaignWeekApproved","metaCampaignWeekPublished":"campaignWeekPublished","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalnaam":"filiaalnaam","metaDnaNawAdres":"dna_n_a_w_adres","metaDnaNawHuisnummer":"dna_n_a_w_huisnummer","metaDnaNawPlaats":"dna_n_a_w_plaats","metaDnaNawPostcode":"dna_n_a_w_postcode","metaDnaNawTelefoonnummer":"dna_n_a_w_telefoonnummer","metaDnaRegio":"regio","metaDnaShopType":"ds","metaMediaCategory":"mc","metaUserDnaLink":"userShopDnaLink","method":"createUserOrderPackingSlip"})"},
      {"createUserOrderFolder",
       [](Client& c) { settle(c.tavrixCampaign.createUserOrderFolder(1, 3, "#dna:7;", "nl_NL", "pt", "st", "ds", "g")); },
       R"({"customerId":1,"weekFolderId":3,"name":"#dna:7;","locale":"nl_NL","withThumbnailsAndPreviews":false,"metaCampaignItemFileLink":"campaignItemFileLink","metaCampaignItemKind":"campaignItemKind","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrderAmountFixedInput":"campaignItemOrderAmountFixed","metaCampaignItemOrderAmountOriginalViewer":"campaignItemOrderAmountOriginalViewer","metaCampaignItemProductionType":"pt","metaCampaignItemShopType":"st","metaCampaignOrderClosed":"campaignOrderClosed","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaShopType":"ds","metaUserDnaLink":"userShopDnaLink","genericTalkbackAddress":"g","method":"createUserOrderFolder"})"},
      {"createAllUserOrderFolders",
       [](Client& c) { settle(c.tavrixCampaign.createAllUserOrderFolders(1, 2, 3, "nl_NL", "u", "a@b", "B", "pt", "st", "abroad", "ds", "mc")); },
       R"({"customerId":1,"dnaFolderId":2,"weekFolderId":3,"locale":"nl_NL","talkbackAddress":"u","withThumbnailsAndPreviews":false,"metaBrevoEmailSenderAddress":"a@b","metaBrevoEmailSenderName":"B","metaCampaignItemDescription":"campaignItemDescription","metaCampaignItemFileLink":"campaignItemFileLink","metaCampaignItemKind":"campaignItemKind","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrderAmountFixedInput":"campaignItemOrderAmountFixed","metaCampaignItemOrderAmountOriginalViewer":"campaignItemOrderAmountOriginalViewer","metaCampaignItemProductionType":"pt","metaCampaignItemShopType":"st","metaCampaignOrderClosed":"campaignOrderClosed","metaCampaignProductionSize":"campaignProductionSize","metaCampaignWeekAbroadToggle":"abroad","metaCampaignWeekPublishedManagersEmailLink":"campaignWeekPublishedManagersEmailLink","metaCampaignWeekPublishedShopsEmailLink":"campaignWeekPublishedShopsEmailLink","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaNawEmail":"dna_n_a_w_email","metaDnaNawFiliaalnaam":"filiaalnaam","metaDnaShopType":"ds","metaMediaCategory":"mc","metaUserDnaLink":"userShopDnaLink","method":"createAllUserOrderFolders"})"},
      {"mailCampaignWeekPublishedToAllManagers",
       [](Client& c) { settle(c.tavrixCampaign.mailCampaignWeekPublishedToAllManagers(1, 2, 3, "a@b", "B")); },
       R"({"customerId":1,"dnaFolderId":2,"weekFolderId":3,"metaBrevoEmailSenderAddress":"a@b","metaBrevoEmailSenderName":"B","metaCampaignWeekPublishedManagersEmailLink":"campaignWeekPublishedManagersEmailLink","method":"mailCampaignWeekPublishedToAllManagers"})"},
      {"mailCampaignWeekUnpublishedToAllManagers",
       [](Client& c) { settle(c.tavrixCampaign.mailCampaignWeekUnpublishedToAllManagers(1, 2, 3, "a@b", "B")); },
       R"({"customerId":1,"dnaFolderId":2,"weekFolderId":3,"metaBrevoEmailSenderAddress":"a@b","metaBrevoEmailSenderName":"B","metaCampaignWeekUnpublishedManagersEmailLink":"campaignWeekUnpublishedManagersEmailLink","method":"mailCampaignWeekUnpublishedToAllManagers"})"},
      {"mailCampaignWeekDisapprovedToAllManagers",
       [](Client& c) { settle(c.tavrixCampaign.mailCampaignWeekDisapprovedToAllManagers(1, 2, 3, "a@b", "B")); },
       R"({"customerId":1,"dnaFolderId":2,"weekFolderId":3,"metaBrevoEmailSenderAddress":"a@b","metaBrevoEmailSenderName":"B","metaCampaignWeekDisapprovedManagersEmailLink":"campaignWeekDisapprovedManagersEmailLink","method":"mailCampaignWeekDisapprovedToAllManagers"})"},
      {"mailCampaignWeekPublishedToAllDnaShops",
       [](Client& c) { settle(c.tavrixCampaign.mailCampaignWeekPublishedToAllDnaShops(1, 2, 3, "nl_NL", "a@b", "B", "st", "abroad", "ds", "mc")); },
       R"({"customerId":1,"dnaFolderId":2,"weekFolderId":3,"locale":"nl_NL","metaBrevoEmailSenderAddress":"a@b","metaBrevoEmailSenderName":"B","metaCampaignItemDescription":"campaignItemDescription","metaCampaignItemFileLink":"campaignItemFileLink","metaCampaignItemKind":"campaignItemKind","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemShopType":"st","metaCampaignProductionSize":"campaignProductionSize","metaCampaignWeekAbroadToggle":"abroad","metaCampaignWeekPublishedShopsEmailLink":"campaignWeekPublishedShopsEmailLink","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalnaam":"filiaalnaam","metaDnaNawEmail":"dna_n_a_w_email","metaDnaNawFiliaalnaam":"filiaalnaam","metaDnaShopType":"ds","metaMediaCategory":"mc","metaUserDnaLink":"userShopDnaLink","method":"mailCampaignWeekPublishedToAllDnaShops"})"},
      {"mailCampaignWeekUnpublishedToAllDnaShops",
       [](Client& c) { settle(c.tavrixCampaign.mailCampaignWeekUnpublishedToAllDnaShops(1, 2, 3, "nl_NL", "a@b", "B", "st", "abroad", "ds", "mc")); },
       R"({"customerId":1,"dnaFolderId":2,"weekFolderId":3,"locale":"nl_NL","metaBrevoEmailSenderAddress":"a@b","metaBrevoEmailSenderName":"B","metaCampaignItemDescription":"campaignItemDescription","metaCampaignItemFileLink":"campaignItemFileLink","metaCampaignItemKind":"campaignItemKind","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemShopType":"st","metaCampaignProductionSize":"campaignProductionSize","metaCampaignWeekAbroadToggle":"abroad","metaCampaignWeekUnpublishedShopsEmailLink":"campaignWeekUnpublishedShopsEmailLink","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalnaam":"filiaalnaam","metaDnaNawEmail":"dna_n_a_w_email","metaDnaNawFiliaalnaam":"filiaalnaam","metaDnaShopType":"ds","metaMediaCategory":"mc","metaUserDnaLink":"userShopDnaLink","method":"mailCampaignWeekUnpublishedToAllDnaShops"})"},
      {"mailCampaignWeekApprovedToAllDnaShops",
       [](Client& c) { settle(c.tavrixCampaign.mailCampaignWeekApprovedToAllDnaShops(1, 2, 3, "nl_NL", "a@b", "B", "st", "abroad", "ds", "mc")); },
       R"({"customerId":1,"dnaFolderId":2,"weekFolderId":3,"locale":"nl_NL","metaBrevoEmailSenderAddress":"a@b","metaBrevoEmailSenderName":"B","metaCampaignItemDescription":"campaignItemDescription","metaCampaignItemFileLink":"campaignItemFileLink","metaCampaignItemKind":"campaignItemKind","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemShopType":"st","metaCampaignProductionSize":"campaignProductionSize","metaCampaignWeekAbroadToggle":"abroad","metaCampaignWeekApprovedShopsEmailLink":"campaignWeekApprovedShopsEmailLink","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalnaam":"filiaalnaam","metaDnaNawEmail":"dna_n_a_w_email","metaDnaNawFiliaalnaam":"filiaalnaam","metaDnaShopType":"ds","metaMediaCategory":"mc","metaUserDnaLink":"userShopDnaLink","method":"mailCampaignWeekApprovedToAllDnaShops"})"},
      {"mailCampaignWeekDisapprovedToAllDnaShops",
       [](Client& c) { settle(c.tavrixCampaign.mailCampaignWeekDisapprovedToAllDnaShops(1, 2, 3, "nl_NL", "a@b", "B", "st", "abroad", "ds", "mc")); },
       R"({"customerId":1,"dnaFolderId":2,"weekFolderId":3,"locale":"nl_NL","metaBrevoEmailSenderAddress":"a@b","metaBrevoEmailSenderName":"B","metaCampaignItemDescription":"campaignItemDescription","metaCampaignItemFileLink":"campaignItemFileLink","metaCampaignItemKind":"campaignItemKind","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemShopType":"st","metaCampaignProductionSize":"campaignProductionSize","metaCampaignWeekAbroadToggle":"abroad","metaCampaignWeekDisapprovedShopsEmailLink":"campaignWeekDisapprovedShopsEmailLink","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalnaam":"filiaalnaam","metaDnaNawEmail":"dna_n_a_w_email","metaDnaNawFiliaalnaam":"filiaalnaam","metaDnaShopType":"ds","metaMediaCategory":"mc","metaUserDnaLink":"userShopDnaLink","method":"mailCampaignWeekDisapprovedToAllDnaShops"})"},
      {"mailCampaignUserOrderApproved",
       [](Client& c) { settle(c.tavrixCampaign.mailCampaignUserOrderApproved(1, "#dna:7;", 3, "a@b", "B")); },
       R"({"customerId":1,"name":"#dna:7;","weekFolderId":3,"metaBrevoEmailSenderAddress":"a@b","metaBrevoEmailSenderName":"B","metaCampaignUserOrderApprovedEmailLink":"campaignUserOrderApprovedEmailLink","metaDnaNawEmail":"dna_n_a_w_email","metaDnaNawFiliaalnaam":"filiaalnaam","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","method":"mailCampaignUserOrderApproved"})"},
      {"updateWeekDeadlineEmailFutureCall",
       [](Client& c) { settle(c.tavrixCampaign.updateWeekDeadlineEmailFutureCall(1, 2, 3, "nl_NL", "a@b", "B", "st", "abroad", "ds", "mc")); },
       R"({"customerId":1,"dnaFolderId":2,"weekFolderId":3,"locale":"nl_NL","metaBrevoEmailSenderAddress":"a@b","metaBrevoEmailSenderName":"B","metaCampaignItemDescription":"campaignItemDescription","metaCampaignItemFileLink":"campaignItemFileLink","metaCampaignItemKind":"campaignItemKind","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemShopType":"st","metaCampaignOrderClosed":"campaignOrderClosed","metaCampaignProductionSize":"campaignProductionSize","metaCampaignWeekAbroadToggle":"abroad","metaCampaignWeekApproved":"campaignWeekApproved","metaCampaignWeekDeadlineMailDateTime":"campaignWeekDeadlineMailDateTime","metaCampaignWeekDeadlineManagersEmailLink":"campaignWeekDeadlineManagersEmailLink","metaCampaignWeekDeadlineShopsEmailLink":"campaignWeekDeadlineShopsEmailLink","metaCampaignWeekPublished":"campaignWeekPublished","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalnaam":"filiaalnaam","metaDnaNawEmail":"dna_n_a_w_email","metaDnaNawFiliaalnaam":"filiaalnaam","metaDnaShopType":"ds","metaMediaCategory":"mc","metaUserDnaLink":"userShopDnaLink","method":"updateWeekDeadlineEmailFutureCall"})"},
      {"createProductionPackage",
       [](Client& c) { settle(c.tavrixCampaign.createProductionPackage(1, 5, 2, 3, "nl_NL", "u", "sides", "pt", "st", "abroad", "regio", "ds", "mc", {"extra"})); },
       R"({"customerId":1,"dataFolderId":5,"dnaFolderId":2,"weekFolderId":3,"withParcelo":true,"withParceloChecksums":false,"locale":"nl_NL","talkbackAddress":"u","metaCampaignItemFileLink":"campaignItemFileLink","metaCampaignItemMediaSides":"sides","metaCampaignItemOrderAmountFixedInput":"campaignItemOrderAmountFixed","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrderAmountOriginalViewer":"campaignItemOrderAmountOriginalViewer","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemProductionType":"pt","metaCampaignItemShopType":"st","metaCampaignOrderClosed":"campaignOrderClosed","metaCampaignWeekAbroadToggle":"abroad","metaCampaignWeekApproved":"campaignWeekApproved","metaCampaignWeekPublished":"campaignWeekPublished","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalnaam":"filiaalnaam","metaDnaNawAdres":"dna_n_a_w_adres","metaDnaNawEmail":"dna_n_a_w_email","metaDnaNawHuisnummer":"dna_n_a_w_huisnummer","metaDnaNawLand":"dna_n_a_w_land","metaDnaNawPlaats":"dna_n_a_w_plaats","metaDnaNawPostcode":"dna_n_a_w_postcode","metaDnaNawTelefoonnummer":"dna_n_a_w_telefoonnummer","metaDnaRegio":"regio","metaDnaShopType":"ds","metaMediaCategory":"mc","metaUserDnaLink":"userShopDnaLink","metaCampaignItemDescription":"campaignItemDescription","metaCampaignItemKind":"campaignItemKind","metaCampaignProductionSize":"campaignProductionSize","metaCampaignStackVerdelingenExtraMediaMetadataFields":["extra"],"method":"createProductionPackage"})"},
      {"createCampaignManagerProductionReport",
       [](Client& c) { settle(c.tavrixCampaign.createCampaignManagerProductionReport(1, 5, 2, 3, "nl_NL", "u", "sides", "pt", "st", "abroad", "regio", "ds", "mc")); },
       R"({"customerId":1,"dataFolderId":5,"dnaFolderId":2,"weekFolderId":3,"locale":"nl_NL","talkbackAddress":"u","metaCampaignItemFileLink":"campaignItemFileLink","metaCampaignItemMediaSides":"sides","metaCampaignItemOrderAmountFixedInput":"campaignItemOrderAmountFixed","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrderAmountOriginalViewer":"campaignItemOrderAmountOriginalViewer","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemProductionType":"pt","metaCampaignItemShopType":"st","metaCampaignOrderClosed":"campaignOrderClosed","metaCampaignWeekAbroadToggle":"abroad","metaCampaignWeekApproved":"campaignWeekApproved","metaCampaignWeekPublished":"campaignWeekPublished","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalnaam":"filiaalnaam","metaDnaNawAdres":"dna_n_a_w_adres","metaDnaNawEmail":"dna_n_a_w_email","metaDnaNawHuisnummer":"dna_n_a_w_huisnummer","metaDnaNawLand":"dna_n_a_w_land","metaDnaNawPlaats":"dna_n_a_w_plaats","metaDnaNawPostcode":"dna_n_a_w_postcode","metaDnaNawTelefoonnummer":"dna_n_a_w_telefoonnummer","metaDnaRegio":"regio","metaDnaShopType":"ds","metaMediaCategory":"mc","metaUserDnaLink":"userShopDnaLink","method":"createCampaignManagerProductionReport"})"},
  };
  // createProductionPackage and createCampaignManagerProductionReport take nearly the same
  // arguments, but only the package sends withParcelo and withParceloChecksums, both supplied by
  // the client, and three more built-in names after metaUserDnaLink, followed by the caller's list
  // as ["extra"]. In the mails to all DNA shops filiaalnaam stands under metaDnaFiliaalnaam and
  // under metaDnaNawFiliaalnaam; the two are separate keys, and dropping either one would change
  // the expected body.
  expectBodies(cases);
}

// Covers two operations whose arguments are model objects. The bodies are written out in full and
// not built through $R, so unlike the tables above this test also fixes the JSON of the models
// themselves: __className__ comes first, then the fields in their order. The class name stands
// inside each model and not in the body around it.
TEST_F(EndpointBodies, AdHocMailAndOrderProcessorSendTheirModels) {
  // Goes out as the single element of the emails array, with its fields in the order dnaId,
  // recipientAddress, recipientName, subject, body.
  auto mail = TavrixEmailInfo::create({.dnaId = 7, .recipientAddress = "a@b.nl", .recipientName = "A", .subject = "s", .body = "b"});
  std::size_t before = service.calls().size();
  // The 0 given for the year and the week folder is sent as a number, not turned into null or left
  // out. The mail template is an argument here, 2, whereas getMailVariables is called without one
  // and sends mailTemplateId 0 by itself.
  settle(client.tavrixCampaign.mailCampaignAdHoc(1, 2, 0, 0, {mail}, "x@y", "Y"));
  EXPECT_EQ(lastBody(before),
            R"({"customerId":1,"mailTemplateId":2,"yearFolderId":0,"weekFolderId":0,"emails":[{"__className__":"TavrixEmailInfo","dnaId":7,"recipientAddress":"a@b.nl","recipientName":"A","subject":"s","body":"b"}],"metaBrevoEmailSenderAddress":"x@y","metaBrevoEmailSenderName":"Y","method":"mailCampaignAdHoc"})");

  auto parameters = TavrixSimpleOrderProcessorParameters::create(
      {.customerId = 1, .spreadsheetFileId = 2, .noodpakkettenFileId = 3, .mediaFolderId = 4, .ordernummer = "o",
       .impositionTemplate = "t", .filiaalNaamColumn = "A", .filiaalNummerColumn = "B", .firstMediaColumn = "C",
       .lastMediaColumn = "D", .volgnummerColumn = "E", .straatColumn = "F", .plaatsnaamColumn = "G",
       .postcodeColumn = "H", .ritColumn = "I", .filialenInSeparateOutputFiles = true,
       .noodpakkettenInSeparateOutputFiles = false, .sortByStackHeight = true, .doNotSort = false, .dryRun = true,
       .tightMatch = false, .locale = "nl_NL", .talkbackAddress = "u"});
  // The count has to be read again, because the mail call has already raised it. With the old
  // number lastBody would be satisfied at once and would not wait for the request of doProcess.
  before = service.calls().size();
  settle(client.tavrixSimpleOrderProcessor.doProcess(parameters));
  // The whole model is one argument, so the body has just the two keys parameters and method;
  // customerId appears inside the model and not beside it.
  EXPECT_EQ(lastBody(before),
            R"({"parameters":{"__className__":"TavrixSimpleOrderProcessorParameters","customerId":1,"spreadsheetFileId":2,"noodpakkettenFileId":3,"mediaFolderId":4,"ordernummer":"o","impositionTemplate":"t","filiaalNaamColumn":"A","filiaalNummerColumn":"B","firstMediaColumn":"C","lastMediaColumn":"D","volgnummerColumn":"E","straatColumn":"F","plaatsnaamColumn":"G","postcodeColumn":"H","ritColumn":"I","filialenInSeparateOutputFiles":true,"noodpakkettenInSeparateOutputFiles":false,"sortByStackHeight":true,"doNotSort":false,"dryRun":true,"tightMatch":false,"outJetpress":false,"outNexpress":false,"locale":"nl_NL","talkbackAddress":"u"},"method":"doProcess"})");
}

// Finders that give a stream are not checked through a request body: listening makes the client
// send a message of type omsc, which the service keeps in streamMessages(). Its data holds the
// method under m and the arguments under args, so the arguments do not end with a method key as a
// request body does. For each row the test listens, waits for the opening message, compares its
// parts and cancels. Nothing has to be streamed back for this.
TEST_F(EndpointBodies, StreamingFindersOpenTheirMethodStreamWithTheArguments) {
  // The expected arguments are kept as text and not as an object, because the message itself
  // carries them as a string of JSON within the JSON.
  struct StreamCase {
    const char* method;
    // Starts listening and returns the subscription, so the test can keep the stream until its
    // message has been checked and cancel it afterwards. The listeners take auto& to fit the
    // element type of each finder, and they do nothing, as the test waits for no element.
    std::function<engine::async::StreamSubscription(Client&)> open;
    const char* args;
  };
  // Some values are added by the client: findByParentId of the card persister sends parentId as
  // null, findByCustomerAndUserId adds maxRecords 500, and the dashboard finders add the folder
  // name Campagnes and the fixed field names. A finder without arguments still sends an object,
  // {}, and findByIds without ids sends an empty array rather than null.
  const StreamCase cases[] = {
      {"findByParentId", [](Client& c) { return c.tavrixFolderPersister.findByParentId(1, std::nullopt).listen([](auto&) {}); },
       R"({"customerId":1,"parentId":null})"},
      {"findByParentId", [](Client& c) { return c.tavrixCardPersister.findByParentId(1).listen([](auto&) {}); },
       R"({"customerId":1,"parentId":null})"},
      {"findByCustomerAndUserId",
       [](Client& c) { return c.tavrixShopCartPersister.findByCustomerAndUserId(1, 2).listen([](auto&) {}); },
       R"({"customerId":1,"userId":2,"maxRecords":500})"},
      {"findByIds", [](Client& c) { return c.tavrixFilePersister.findByIds(1, {3, 4}).listen([](auto&) {}); },
       R"({"customerId":1,"ids":[3,4]})"},
      {"findByIds", [](Client& c) { return c.tavrixFilePersister.findByIds(1, {}).listen([](auto&) {}); },
       R"({"customerId":1,"ids":[]})"},
      {"findByIds",
       [](Client& c) {
         // The ends of the 64-bit range must arrive digit for digit. A double has just 53 bits of
         // precision, so if the ids went through floating point, 9223372036854775807 would turn
         // into 9223372036854775808. The 0 between them must be kept like any other id, and
         // customer -2 must be sent as it is, without a check for negative numbers getting in the
         // way.
         return c.tavrixFilePersister
             .findByIds(-2, {std::numeric_limits<std::int64_t>::min(), 0, std::numeric_limits<std::int64_t>::max()})
             .listen([](auto&) {});
       },
       R"({"customerId":-2,"ids":[-9223372036854775808,0,9223372036854775807]})"},
      {"find", [](Client& c) { return c.tavrixCustomerPersister.find().listen([](auto&) {}); }, R"({})"},
      {"getDashboardUploaderInfos",
       [](Client& c) { return c.tavrixCampaign.getDashboardUploaderInfos(1, 0).listen([](auto&) {}); },
       R"({"customerId":1,"dnaFolderId":0,"folderCampaignRoot":"Campagnes","metaCampaignWeekPublished":"campaignWeekPublished","metaCampaignWeekApproved":"campaignWeekApproved","metaCampaignOrderClosed":"campaignOrderClosed","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date"})"},
      {"notifications", [](Client& c) { return c.tavrixEntityNotifier.notifications().listen([](auto&) {}); }, R"({})"},
      {"findUserIdsLinkedToDnaRecord",
       [](Client& c) { return c.tavrixDnaUtilities.findUserIdsLinkedToDnaRecord(1, 7).listen([](auto&) {}); },
       R"({"customerId":1,"dnaFileId":7})"},
      {"find", [](Client& c) { return c.tavrixUserGroupPersister.find(1).listen([](auto&) {}); }, R"({"customerId":1})"},
      {"find", [](Client& c) { return c.tavrixMetadataDefinitionPersister.find(1).listen([](auto&) {}); }, R"({"customerId":1})"},
      {"find", [](Client& c) { return c.tavrixImportDefinitionPersister.find(1).listen([](auto&) {}); }, R"({"customerId":1})"},
      {"findByParentId", [](Client& c) { return c.tavrixShopCartItemPersister.findByParentId(1, 2).listen([](auto&) {}); },
       R"({"customerId":1,"parentId":2})"},
      {"findByParentId", [](Client& c) { return c.tavrixFilePersister.findByParentId(1, 2).listen([](auto&) {}); },
       R"({"customerId":1,"parentId":2})"},
      {"findByCustomerId", [](Client& c) { return c.tavrixUserPersister.findByCustomerId(1).listen([](auto&) {}); },
       R"({"customerId":1})"},
      {"findByParentId",
       [](Client& c) {
         // The same limits as plain arguments instead of list elements, the smallest value as the
         // customer and the largest as the parent. Both have to stay 64-bit integers all the way
         // to the text.
         return c.tavrixFilePersister.findByParentId(std::numeric_limits<std::int64_t>::min(),
                                                     std::numeric_limits<std::int64_t>::max())
             .listen([](auto&) {});
       },
       R"({"customerId":-9223372036854775808,"parentId":9223372036854775807})"},
      {"findByParentId", [](Client& c) { return c.tavrixFolderPersister.findByParentId(-1, 0).listen([](auto&) {}); },
       R"({"customerId":-1,"parentId":0})"},
      {"findByCustomerAndUserId",
       [](Client& c) { return c.tavrixShopCartPersister.findByCustomerAndUserId(0, -20).listen([](auto&) {}); },
       R"({"customerId":0,"userId":-20,"maxRecords":500})"},
      {"getDashboardUserOrderInfos",
       [](Client& c) { return c.tavrixCampaign.getDashboardUserOrderInfos(1, 2, "nl_NL", "mc").listen([](auto&) {}); },
       R"({"customerId":1,"userId":2,"folderCampaignRoot":"Campagnes","locale":"nl_NL","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrder":"campaignItemOrder","metaCampaignOrderClosed":"campaignOrderClosed","metaCampaignWeekApproved":"campaignWeekApproved","metaCampaignWeekPublished":"campaignWeekPublished","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalnaam":"filiaalnaam","metaMediaCategory":"mc","metaUserDnaLink":"userShopDnaLink"})"},
      {"getDashboardManagerEmailLijstDNA",
       [](Client& c) {
         // The last two of the five arguments end up among the fixed names: abroad goes under
         // metaCampaignWeekAbroadToggle, and ds to the very end under metaDnaShopType. The DNA
         // folder comes before the week folder, 2 and then 3.
         return c.tavrixCampaign.getDashboardManagerEmailLijstDNA(1, 2, 3, "abroad", "ds").listen([](auto&) {});
       },
       R"({"customerId":1,"dnaFolderId":2,"weekFolderId":3,"folderCampaignRoot":"Campagnes","metaCampaignOrderClosed":"campaignOrderClosed","metaCampaignWeekAbroadToggle":"abroad","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalnaam":"filiaalnaam","metaDnaNawEmail":"dna_n_a_w_email","metaDnaShopType":"ds"})"},
      {"getDashboardManagerInfos",
       [](Client& c) { return c.tavrixCampaign.getDashboardManagerInfos(1, 2, "nl_NL", "mc").listen([](auto&) {}); },
       R"({"customerId":1,"dnaFolderId":2,"folderCampaignRoot":"Campagnes","locale":"nl_NL","metaMediaCategory":"mc","metaCampaignWeekPublished":"campaignWeekPublished","metaCampaignWeekApproved":"campaignWeekApproved","metaCampaignOrderClosed":"campaignOrderClosed","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date"})"},
      {"getDashboardManagerDetails",
       [](Client& c) { return c.tavrixCampaign.getDashboardManagerDetails(1, 2, 4, 3, "nl_NL", "st", "ds", "mc").listen([](auto&) {}); },
       R"({"customerId":1,"dnaFolderId":2,"yearFolderId":4,"weekFolderId":3,"folderCampaignRoot":"Campagnes","locale":"nl_NL","metaCampaignItemOrderAmount":"campaignItemOrderAmount","metaCampaignItemOrder":"campaignItemOrder","metaCampaignItemShopType":"st","metaCampaignOrderClosed":"campaignOrderClosed","metaCampaignWeekApproved":"campaignWeekApproved","metaCampaignWeekPublished":"campaignWeekPublished","metaDnaFiliaalClosedDate":"dna_filiaal_closed_date","metaDnaFiliaalOpenDate":"dna_filiaal_open_date","metaDnaShopType":"ds","metaMediaCategory":"mc"})"},
  };
  // All rows use one client and one service. A row whose opening message does not arrive ends the
  // whole test through ASSERT_TRUE, whereas a wrong method or wrong arguments are reported and the
  // loop goes on with the next row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Messages of earlier rows stay in the list, so the search below begins at this index; from 0
    // it would be satisfied by the opening message of an earlier row. It must be read before the
    // stream is opened, or the new message itself could be skipped.
    const std::size_t before = service.streamMessages().size();
    auto subscription = c.open(client);
    // Empty until an opening message has been seen; this is also what ends the wait.
    std::optional<Json> opened;
    // The condition starts over from the noted index each time it is asked, so a message may be
    // parsed more than once; this changes nothing, since the result is only assigned again.
    // ASSERT_TRUE and not EXPECT_TRUE, because the checks below dereference the optional.
    ASSERT_TRUE(fake::runLoopUntil([&] {
      for (std::size_t i = before; i < service.streamMessages().size(); ++i) {
        auto message = Json::parse(service.streamMessages()[i]);
        // Messages of other types may stand in between and are passed over. The loop does not stop
        // at a match, so with several opening messages the last one would be kept; a row opens a
        // single stream, so one is expected.
        if (message["type"] == "omsc") opened = message["data"];
      }
      return opened.has_value();
    }));
    // Here the method stands alone, without its endpoint. The endpoint's name is in the same data
    // under en, and the next test checks it.
    EXPECT_EQ((*opened)["m"], c.method);
    // get<std::string> throws if args is not a string, so this line also checks that the arguments
    // are packed as text. Comparing the text covers the order of the keys and the absence of
    // spaces, as for the request bodies.
    EXPECT_EQ((*opened)["args"].get<std::string>(), c.args);
    // An empty array is required: null or a missing key would not compare equal to Json::array().
    EXPECT_EQ((*opened)["is"], Json::array());
    // Cancelled before the next row opens its stream, so the rows do not overlap. Whatever the
    // client sends on cancelling does not disturb the next search, which looks for the type omsc.
    subscription.cancel();
  }
}

// The whole opening message of the finders, byte for byte (the service
// reads it as it is), with the stream's connection id made "c".
TEST_F(EndpointBodies, StreamingFindersWriteTheirOpeningMessageExactly) {
  // Where the previous test compares single parts of the parsed message, a row here holds all of
  // it as text. That way the order of type and data and of en, m, cid, args and is counts too, and
  // so does the escaping of args. No label is needed, as the message itself names the endpoint and
  // the method.
  struct OpeningCase {
    std::function<engine::async::StreamSubscription(Client&)> open;
    const char* message;
  };
  // The name under en tells apart finders that share a method name: findByParentId occurs with
  // tavrixFilePersister, tavrixFolderPersister and tavrixCardPersister. The arguments are first
  // written as JSON and then placed in the outer message as a string, so each quote inside args
  // gains a backslash: {"customerId":2,"parentId":null} becomes
  // "{\"customerId\":2,\"parentId\":null}". The raw string literals show these backslashes exactly
  // as they are sent.
  const OpeningCase cases[] = {
      {[](Client& c) { return c.tavrixFilePersister.findByParentId(12, 345).listen([](auto&) {}); },
       R"({"type":"omsc","data":{"en":"tavrixFilePersister","m":"findByParentId","cid":"c","args":"{\"customerId\":12,\"parentId\":345}","is":[]}})"},
      {[](Client& c) { return c.tavrixFolderPersister.findByParentId(7, std::nullopt).listen([](auto&) {}); },
       R"({"type":"omsc","data":{"en":"tavrixFolderPersister","m":"findByParentId","cid":"c","args":"{\"customerId\":7,\"parentId\":null}","is":[]}})"},
      {[](Client& c) { return c.tavrixFolderPersister.findByParentId(7, -3).listen([](auto&) {}); },
       R"({"type":"omsc","data":{"en":"tavrixFolderPersister","m":"findByParentId","cid":"c","args":"{\"customerId\":7,\"parentId\":-3}","is":[]}})"},
      {[](Client& c) { return c.tavrixCardPersister.findByParentId(2).listen([](auto&) {}); },
       R"({"type":"omsc","data":{"en":"tavrixCardPersister","m":"findByParentId","cid":"c","args":"{\"customerId\":2,\"parentId\":null}","is":[]}})"},
      {[](Client& c) { return c.tavrixCustomerPersister.find().listen([](auto&) {}); },
       R"({"type":"omsc","data":{"en":"tavrixCustomerPersister","m":"find","cid":"c","args":"{}","is":[]}})"},
      {[](Client& c) { return c.tavrixFilePersister.findByIds(1, {3, 4}).listen([](auto&) {}); },
       R"({"type":"omsc","data":{"en":"tavrixFilePersister","m":"findByIds","cid":"c","args":"{\"customerId\":1,\"ids\":[3,4]}","is":[]}})"},
      {[](Client& c) {
         return c.tavrixCampaign.getDashboardManagerEmailLijstDNA(1, 2, 3, "caf\xC3\xA9 \"a\"", "ds").listen([](auto&) {});
       },
       R"({"type":"omsc","data":{"en":"tavrixCampaign","m":"getDashboardManagerEmailLijstDNA","cid":"c","args":"{\"customerId\":1,\"dnaFolderId\":2,\"weekFolderId\":3,\"folderCampaignRoot\":\"Campagnes\",\"metaCampaignOrderClosed\":\"campaignOrderClosed\",\"metaCampaignWeekAbroadToggle\":\"caf)" "\xC3\xA9" R"( \\\"a\\\"\",\"metaDnaFiliaalClosedDate\":\"dna_filiaal_closed_date\",\"metaDnaFiliaalOpenDate\":\"dna_filiaal_open_date\",\"metaDnaFiliaalnaam\":\"filiaalnaam\",\"metaDnaNawEmail\":\"dna_n_a_w_email\",\"metaDnaShopType\":\"ds\"}","is":[]}})"},
  };
  // Same course as in the previous test: note the index, listen, wait, compare, cancel. The
  // difference lies in what is kept, namely the text of the message as the service recorded it,
  // since parsing it and writing it again could hide differences in spacing or escaping.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::size_t before = service.streamMessages().size();
    auto subscription = c.open(client);
    // Empty means that no opening message has been seen yet. This works as a marker because a text
    // that was parsed as JSON without an error cannot be empty.
    std::string opened;
    ASSERT_TRUE(fake::runLoopUntil([&] {
      // Ends at the first opening message, when opened is no longer empty. Without that condition
      // a further omsc message would overwrite it.
      for (std::size_t i = before; i < service.streamMessages().size() && opened.empty(); ++i) {
        // Within this loop the name hides the helper function text().
        const std::string& text = service.streamMessages()[i];
        // Parsed just to read the type and the id; the comparison uses the text itself. Because
        // message is const, [] does not add missing keys, so each message must have a type, and
        // each opening one a data object with a cid.
        const auto message = Json::parse(text);
        // Other messages are skipped before data is read, because they need not carry a cid.
        if (message["type"] != "omsc") continue;
        // The id is not known beforehand, so it is read from the message instead of being
        // expected.
        const std::string cid = message["data"]["cid"];
        opened = text;
        // Puts c in place of the id, turning "cid":"1234" into "cid":"c". find takes the first
        // place where the id's characters occur, so they must not also occur earlier, in the
        // endpoint or method name. The id must also stand in the text without JSON escapes, since
        // cid holds its parsed form. Only that one occurrence is replaced; the rest of the text
        // stays as it was received.
        opened.replace(opened.find(cid), cid.size(), "c");
      }
      return !opened.empty();
    }));
    // Both sides are plain text, so an extra space, a key in another place or a character escaped
    // differently is a failure.
    EXPECT_EQ(opened, c.message);
    subscription.cancel();
  }
}

}  // namespace
}  // namespace tavrix
