// The record persister endpoints against the fake service's record store over
// loopback: finders, writers, validation, push notifications and failures.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "engine/rpc/rpc_errors.h"
#include "protocol/client/client.h"
#include "protocol/client/tavrix_service_exception.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_entity_created.h"
#include "protocol/messages/tavrix_entity_deleted.h"
#include "protocol/messages/tavrix_exception.h"
#include "protocol/messages/tavrix_server_time.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix {
namespace {

using Json = nlohmann::ordered_json;

Json fileJson(std::int64_t parentId, const std::string& name) {
  return Json{{"customerId", 1}, {"parentId", parentId}, {"name", name}, {"active", true},
              {"version", 1},    {"createdAt", "2024-01-02T03:04:05.000Z"}};
}

template <class T>
std::vector<T> collect(const engine::async::Stream<T>& stream, std::exception_ptr* error = nullptr) {
  std::vector<T> values;
  bool done = false;
  auto subscription = stream.listen([&](const T& v) { values.push_back(v); },
                                    [&](std::exception_ptr e) {
                                      if (error) *error = e;
                                    },
                                    [&] { done = true; });
  EXPECT_TRUE(fake::runLoopUntil([&] { return done; }));
  return values;
}

class PersisterEndpoints : public ::testing::Test {
 protected:
  fake::FakeService service;
  fake::FakeRecordStore store{service};
  Client client{service.address(), [](auto&&...) {}};
  std::int64_t folderId = 0;

  void SetUp() override {
    folderId = store.seed("TavrixFolder", fileJson(0, "Shop"))["id"].get<std::int64_t>();
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) store.seed("TavrixFile", fileJson(folderId, name));
    store.seed("TavrixFile", fileJson(folderId + 1000, "elsewhere.pdf"));
  }
};

TEST_F(PersisterEndpoints, FindersGiveRecordsOrNull) {
  auto folder = fake::awaitFuture(client.tavrixFolderPersister.findById(1, folderId));
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->name, "Shop");
  EXPECT_EQ(fake::awaitFuture(client.tavrixFolderPersister.findById(1, 99999)), nullptr);
  EXPECT_EQ(fake::awaitFuture(client.tavrixFolderPersister.findById(2, folderId)), nullptr);

  auto files = collect(client.tavrixFilePersister.findByParentId(1, folderId));
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0]->name, "a.pdf");
  EXPECT_EQ(files[2]->name, "c.pdf");
  auto ids = fake::awaitFuture(client.tavrixFilePersister.findIdsByParentId(1, folderId));
  EXPECT_EQ(ids.size(), 3u);
  auto some = collect(client.tavrixFilePersister.findByIds(1, {ids[1], 424242}));
  ASSERT_EQ(some.size(), 1u);
  EXPECT_EQ(some[0]->name, "b.pdf");
  auto named = fake::awaitFuture(client.tavrixFilePersister.findByName(1, folderId, "c.pdf"));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->id, ids[2]);
  auto topLevel = collect(client.tavrixFolderPersister.findByParentId(1, 0));
  EXPECT_EQ(topLevel.size(), 1u);
}

TEST_F(PersisterEndpoints, WritersChangeTheStoreAndPushRecordNotifications) {
  std::vector<ModelPtr> pushed;
  auto subscription = client.tavrixEntityNotifier.notifications().listen([&](const ModelPtr& m) { pushed.push_back(m); });
  ASSERT_TRUE(fake::runLoopUntil([&] { return service.openStreams("tavrixEntityNotifier").size() == 1; }));

  auto file = TavrixFile::fromJson(jsonDecode(fileJson(folderId, "new.pdf").dump()));
  const std::int64_t id = fake::awaitFuture(client.tavrixFilePersister.insert(file, false));
  EXPECT_GT(id, 0);
  auto stored = fake::awaitFuture(client.tavrixFilePersister.findById(1, id));
  ASSERT_NE(stored, nullptr);
  stored->name = "renamed.pdf";
  EXPECT_TRUE(fake::awaitFuture(client.tavrixFilePersister.update(stored, true)));
  EXPECT_EQ(store.find("TavrixFile", id)->at("version"), 2);
  auto deleted = fake::awaitFuture(client.tavrixFilePersister.deleteById(1, id));
  ASSERT_NE(deleted, nullptr);
  EXPECT_EQ(deleted->name, "renamed.pdf");
  EXPECT_EQ(fake::awaitFuture(client.tavrixFilePersister.deleteById(1, id)), nullptr);

  ASSERT_TRUE(fake::runLoopUntil([&] { return pushed.size() == 3; }));
  auto created = std::dynamic_pointer_cast<TavrixEntityCreated>(pushed[0]);
  auto changed = std::dynamic_pointer_cast<TavrixEntityChanged>(pushed[1]);
  auto gone = std::dynamic_pointer_cast<TavrixEntityDeleted>(pushed[2]);
  ASSERT_TRUE(created && changed && gone);
  EXPECT_EQ(created->id, id);
  EXPECT_EQ(created->parentId, folderId);
  EXPECT_EQ(created->className, "TavrixFile");
  EXPECT_EQ(changed->version, 2);
  EXPECT_FALSE(changed->force);
  EXPECT_EQ(gone->id, id);
  subscription.cancel();
}

// The service's envelopes name the class of each element; the element's own
// data need not.
TEST_F(PersisterEndpoints, StreamElementsArriveAsTheClassTheirEnvelopeNames) {
  std::vector<ModelPtr> pushed;
  std::vector<std::exception_ptr> errors;
  auto subscription = client.tavrixServerTime.notifications().listen(
      [&](const ModelPtr& m) { pushed.push_back(m); }, [&](std::exception_ptr e) { errors.push_back(e); });
  ASSERT_TRUE(fake::runLoopUntil([&] { return service.openStreams("tavrixServerTime").size() == 1; }));
  service.pushNotification("tavrixServerTime", "TavrixServerTime", Json{{"time", "2024-01-02T03:04:05.000Z"}});
  service.pushNotification("tavrixServerTime", "NobodyKnowsThis", Json{{"time", "2024-01-02T03:04:05.000Z"}});
  ASSERT_TRUE(fake::runLoopUntil([&] { return pushed.size() + errors.size() == 2; }));
  ASSERT_EQ(pushed.size(), 1u);
  auto time = std::dynamic_pointer_cast<TavrixServerTime>(pushed[0]);
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->time, DateTime::utc(2024, 1, 2, 3, 4, 5));
  ASSERT_EQ(errors.size(), 1u);
  // The element is left out and the stream goes on; the cause travels with it.
  try {
    std::rethrow_exception(errors[0]);
  } catch (const engine::rpc::UnreadableElementError& e) {
    EXPECT_THROW(std::rethrow_exception(e.cause()), FormatException);
  } catch (...) {
    ADD_FAILURE() << "an unreadable element is told as such";
  }
  subscription.cancel();

  service.handleStream("tavrixFilePersister", "findByParentId", [](const std::shared_ptr<fake::ServerStream>& s) {
    s->send("TavrixFile", fileJson(7, "plain.pdf"));
    s->close();
  });
  auto files = collect(client.tavrixFilePersister.findByParentId(1, 7));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0]->name, "plain.pdf");
}

TEST_F(PersisterEndpoints, ValidateReportsInvalidFields) {
  auto file = TavrixFile::fromJson(jsonDecode(fileJson(folderId, "").dump()));
  auto result = fake::awaitFuture(client.tavrixFilePersister.validate(file, "nl_NL"));
  ASSERT_EQ(result->report.size(), 1u);
  EXPECT_EQ(result->report[0]->instancePath, "/name");
  file->name = "ok.pdf";
  EXPECT_TRUE(fake::awaitFuture(client.tavrixFilePersister.validate(file, "nl_NL"))->report.empty());
}

TEST_F(PersisterEndpoints, ServiceExceptionsAndUnscriptedMethodsFailTheCall) {
  service.allowUnscriptedCalls();  // an unscripted method is part of the point
  service.handle("tavrixFilePersister", "getPathFragment", [](const fake::CallRequest&) -> Json {
    throw fake::ServiceFailure::exception(9, "no such file", 403);
  });
  try {
    fake::awaitFuture(client.tavrixFilePersister.getPathFragment(1, 5));
    FAIL() << "the call did not fail";
  } catch (const TavrixServiceException& e) {
    EXPECT_EQ(e.errorType(), TavrixExceptionEnum::fileNotFound);
    EXPECT_EQ(e.message(), "no such file");
  }
  EXPECT_ANY_THROW(fake::awaitFuture(client.tavrixFilePersister.getFileStack(1, 5)));
}

TEST_F(PersisterEndpoints, StreamFailuresCarryTheServiceException) {
  service.handleStream("tavrixUserPersister", "findByCustomerId", [](const std::shared_ptr<fake::ServerStream>& s) {
    s->fail(fake::ServiceFailure::exceptionEnvelope(17, "gone"));
  });
  std::exception_ptr error;
  auto users = collect(client.tavrixUserPersister.findByCustomerId(1), &error);
  EXPECT_TRUE(users.empty());
  ASSERT_TRUE(error);
  try {
    std::rethrow_exception(error);
  } catch (const TavrixServiceException& e) {
    EXPECT_EQ(e.errorType(), TavrixExceptionEnum::userNotFound);
  }
}

}  // namespace
}  // namespace tavrix
