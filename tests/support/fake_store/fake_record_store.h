#pragma once

// An in-memory store of the service's records behind the record persister
// endpoints of a FakeService: finders (single and streaming), insert, update,
// delete and validate, with ids and versions given by the store and the
// record notifications TavrixEntityCreated, TavrixEntityChanged and
// TavrixEntityDeleted pushed on the "tavrixEntityNotifier" notifications.
// An update or change of a record with history first stores the version it
// replaces as a TavrixHistory record.
// Records are kept as their wire JSON text (see FakeRecordTable); the store
// hands out trees read from it.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_store/fake_record_table.h"

namespace tavrix::fake {

// The current time as the service writes date-times: UTC, ISO 8601 with
// milliseconds.
std::string nowText();

class FakeRecordStore {
 public:
  explicit FakeRecordStore(FakeService& service);
  FakeRecordStore(const FakeRecordStore&) = delete;
  FakeRecordStore& operator=(const FakeRecordStore&) = delete;

  // Puts a record in place without a notification: the store gives it the
  // next id (unless it has one) and version 1 (unless it has one). Returns the
  // stored JSON.
  Json seed(std::string_view className, Json record);
  // Stores a new record as the persister's insert does: the next id,
  // version 1, and TavrixEntityCreated pushed. Returns the stored JSON.
  Json insert(std::string_view className, Json record);
  // As insert, for a caller that needs only the new record's id.
  std::int64_t insertForId(std::string_view className, Json record);
  // As insertForId, for a new record written as JSON text: its members from
  // the opening brace on, "createdAt" among them, without "id", "version" and
  // "__className__" and without the closing brace (the store appends
  // "version", "id" and "__className__", as insert puts them last), with its
  // "customerId" and "parentId" (null for a member it lacks) as the text has
  // them.
  std::int64_t insertText(std::string_view className, std::string_view members, const Json& customerId,
                          const Json& parentId);
  std::optional<Json> find(std::string_view className, std::int64_t id) const;
  // Changes a stored record as another user would: edit() changes its JSON,
  // the record gets the next version and TavrixEntityChanged goes out.
  // Returns the stored JSON (nothing when there is no such record).
  std::optional<Json> change(std::string_view className, std::int64_t id, const std::function<void(Json&)>& edit);
  // Told before an update or a change replaces a stored record, with the
  // record as it is and as it will be (the file storage moves the bytes of a
  // renamed or moved file).
  using Replacing = std::function<void(std::string_view className, const Json& before, const Json& after)>;
  void onReplacing(Replacing hook) { replacing_.push_back(std::move(hook)); }
  // Removes a stored record as the persister's delete does: TavrixEntityDeleted
  // goes out. Returns the removed JSON (nothing when there is no such record).
  std::optional<Json> remove(std::string_view className, std::int64_t id);
  std::size_t count(std::string_view className) const;
  // Every stored record of the class, by id.
  std::vector<Json> records(std::string_view className) const;
  // Shows every stored record of the class, by id, each a tree read from
  // the stored text that lives for the call only.
  void visit(std::string_view className, const std::function<void(const Json&)>& each) const;
  // The stored records of the class as their table (with its index of
  // parents), or none when the class has no records yet.
  const FakeRecordTable* table(std::string_view className) const;
  // A customer of the user's mail domain and the user's record under it,
  // linked to the user's sign-in account (its id with the authentication
  // module). Returns the user record.
  Json seedCustomerWithUser(const std::string& customerName, std::int64_t authId, const std::string& userName,
                            const std::string& email);
  // A customer of its own (it owns itself), with an e-mail domain or none.
  Json seedCustomer(const std::string& name, const std::string& emailDomain = {});
  // An active folder of the customer, at the top without a parent.
  Json seedFolder(std::int64_t customerId, const std::string& name, std::optional<std::int64_t> parentId = std::nullopt);

 private:
  void registerPersister(std::string_view endpoint, std::string_view className, std::string_view argument);
  FakeRecordTable& tableOf(std::string_view className);
  Json store(std::string_view className, Json record);
  Json inserted(std::string_view className, Json record);
  // The service keeps each saved version of a record with history as a
  // history record whose parent is the record.
  void keepHistory(const Json& old);
  void notify(std::string_view messageClass, const Json& record, bool withVersion);

  // Puts the replacement of the stored record (given as its tree) of the id
  // in its place, once the hooks have seen both.
  Json replace(FakeRecordTable& table, std::string_view className, std::int64_t id, const Json& current,
               Json replacement);

  FakeService& service_;
  std::map<std::string, FakeRecordTable, std::less<>> tables_;
  // The class that insertText stored a record of last: its table and the
  // text that follows a record's id.
  struct TextClass {
    std::string name;
    FakeRecordTable* table = nullptr;
    std::string tail;
  };
  TextClass textClass_;
  std::vector<Replacing> replacing_;
  std::int64_t nextId_ = 1000;
};

// What the service lets a signed-in user write of the user records, by the
// caller's user groups: the maker's own staff (users of the root customer)
// and administrators and developers write any user; a manager writes users
// but sets no administrator's password; anyone else writes only their own
// record and links it to no shop it is not linked to yet. A refusal is the
// service's "403 Forbidden".
//
// Throws ServiceFailure{403} when the call's user may not write the record
// (an insert when there is no stored record). A call without a signed-in
// user, or by an account without a user record, is let through: the tests
// that write records without a session rely on it.
void checkUserWrite(const FakeRecordStore& records, const CallRequest& call, const Json* stored, const Json& record);

// Users sign in by e-mail address, so no two users of the service share one
// (in any case, around any spaces): throws the service exception
// duplicateEmail when another stored user has the record's address.
void checkUserEmailFree(const FakeRecordStore& records, const Json& record);

}  // namespace tavrix::fake
