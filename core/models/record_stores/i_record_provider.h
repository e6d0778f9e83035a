#pragma once

// The record-provider interface: a change notifier whose viewers are record
// lists, pagers and batch editors, with the finds they read records through.
// Every record store implements it, and so does every data store that a list
// can show.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/values/value.h"
#include "engine/async/future.h"

namespace tavrix {

// The named arguments of findIds; every one is optional.
struct FindIdsArgs {
  // Any value; one that is no record id means "no parent".
  std::optional<Value> parentId = std::nullopt;
  std::function<ModelPtr(const ModelPtr&)> transformer = nullptr;
  // Called with a list holding one record; keeps it when the result is not empty.
  std::function<std::vector<ModelPtr>(const std::vector<ModelPtr>&)> listFilter = nullptr;
  std::function<bool(const ModelPtr&)> filter = nullptr;
  // A comparison: negative, 0 or positive.
  std::function<int(const ModelPtr&, const ModelPtr&)> sorter = nullptr;
};

struct FetchByIdArgs {
  bool ifNotPresent = true;
  bool silent = true;
};

class IRecordProvider : public ZQChangeNotifier {
 public:
  // The cached record (or entry) under the id; null when there is none.
  virtual ModelPtr findModelById(std::int64_t id) const = 0;
  virtual engine::async::Future<ModelPtr> fetchModelById(const Value& id, FetchByIdArgs args = {}) = 0;
  virtual std::vector<std::int64_t> findIds(const FindIdsArgs& args = {}) const = 0;
  virtual std::vector<std::int64_t> findVersions(const std::vector<std::int64_t>& ids) const = 0;
  virtual std::size_t length() const = 0;
  // How many records under the parent (as findIds takes it) came from the
  // service in a form that could not be read at all, in their last fetch.
  virtual std::size_t unreadableCount(const Value& parentId) const { return 0; }
  // How many of them came in a message larger than the client takes, in
  // their last fetch (the whole answer counts as one when its end was).
  virtual std::size_t tooLargeCount(const Value& parentId) const { return 0; }
  bool isEmpty() const { return length() == 0; }
  bool isNotEmpty() const { return length() != 0; }
};

}  // namespace tavrix
