#pragma once

// What the web-shop order slide-outs do with their order, without a screen:
// the order read from the launch's payload (a cart id looked up in the
// store, or the cart's JSON), the fields each of them adds to the order's
// own, the viewer's preparation (an order of an unknown customer shows the
// order id "--", one of a known customer without order id "n.v.t."), the
// processing logs as sections of which one at a time is open, and the
// editor's round: Save writes the whole order with the cart update and
// closes only when the service took it; the order's lock goes back once,
// however the editor ends.
//
//   auto order = zqShopOrderPayload(parameters.get(), carts.get());
//   zqPrepareShopOrderForViewer(*order, customers.get(), definitions.get());
//   logs.replace(ZQShopOrderLogs::fromAnswer(*answer, newUuid));

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/slideouts/zq_record_editor_round.h"
#include "core/values/value.h"

namespace engine::log {
class Logger;
}

namespace tavrix {

class CustomersStore;
class JsonBlob;
class MetadataDefinitionsStore;
class ShopCartsStore;
class TavrixMetadataDefinition;
class TavrixShopCart;
enum class TextLanguage;

using ZQDefinitions = std::vector<std::shared_ptr<TavrixMetadataDefinition>>;

// The list's columns besides the order's own definitions.
ZQDefinitions zqShopOrderListDefinitions();
// The viewer's eight fields.
ZQDefinitions zqShopOrderViewerDefinitions();
// The editor's seven fields.
ZQDefinitions zqShopOrderEditorDefinitions();

// The order the parameters' "payload" names; an empty order without.
std::shared_ptr<TavrixShopCart> zqShopOrderPayload(const ValueMap* parameters, const ShopCartsStore* carts);

// Marks the order as not yet prepared.
void zqMarkShopOrderUnprepared(TavrixShopCart& order);
bool zqShopOrderPrepared(const TavrixShopCart& order);
// The viewer's preparation (once): the order id by the customer, and the
// definitions "active" and "name" where the store has them.
void zqPrepareShopOrderForViewer(TavrixShopCart& order, const CustomersStore* customers,
                                 const MetadataDefinitionsStore* definitions);
// The editor's preparation (once): the definitions "active" and "name";
// an absent one is logged.
void zqPrepareShopOrderForEditor(TavrixShopCart& order, const MetadataDefinitionsStore* definitions,
                                 engine::log::Logger& log);

// "Webshop order 'name'" in the language given.
std::string zqShopOrderCaption(const TavrixShopCart& order, TextLanguage language);

struct ZQShopOrderLog {
  std::string name;
  std::string id;
  bool expanded = false;
  std::string text;
};

class ZQShopOrderLogs {
 public:
  // One section per member of the service's answer, in order, all closed;
  // a value that is no text shows in its text form.
  static std::vector<ZQShopOrderLog> fromAnswer(const JsonBlob& answer, const std::function<std::string()>& newUuid);

  const std::vector<ZQShopOrderLog>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  void replace(std::vector<ZQShopOrderLog> entries) { entries_ = std::move(entries); }
  // The section at index was tapped while open or closed: it alone opens,
  // or all are closed.
  void tapped(std::size_t index, bool wasOpen);

 private:
  std::vector<ZQShopOrderLog> entries_;
};

// Save: the form merged into the order, the cart update, and the close once
// the service answers true; a false answer or a failure keeps the editor
// open with the edits. Nothing is validated first.
class ZQShopOrderEditorRound final : public ZQRecordEditorRound {
 public:
  ZQShopOrderEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                         std::shared_ptr<TavrixShopCart> order);

  engine::async::Future<void> store(const TavrixText& texts);

 protected:
  engine::async::Future<std::shared_ptr<TavrixValidationResult>> callValidate(
      const std::shared_ptr<IDatabaseObject>& record) override;
  bool isStored(const IDatabaseObject&) const override { return true; }
  engine::async::Future<void> writeStored(const TavrixText& texts, bool editNext) override;
  engine::async::Future<void> writeNew(const TavrixText& texts, bool editNext) override;
};

}  // namespace tavrix
