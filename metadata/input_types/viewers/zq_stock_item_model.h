#pragma once

// The stock of a file record as the service's stock history gives it: a
// figure and the label of the stock item. The model belongs to the state of
// the viewer that shows it; an answer after dispose is dropped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/reactive/zq_change_notifier.h"
#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;

class ZQStockItemModel final : public ZQChangeNotifier {
 public:
  explicit ZQStockItemModel(std::shared_ptr<Client> client);
  ~ZQStockItemModel() override;

  // Forgets what it had and asks for the stock of the file under the stock
  // item of that name.
  void fetch(std::int64_t customerId, std::int64_t fileId, std::string name);
  // None until the answer.
  const std::optional<Value>& label() const { return label_; }
  const std::optional<std::string>& value() const { return value_; }

  void dispose() override;

 private:
  engine::async::Future<void> ask(std::int64_t customerId, std::int64_t fileId, std::string name);

  std::shared_ptr<Client> client_;
  std::optional<Value> label_;
  std::optional<std::string> value_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
