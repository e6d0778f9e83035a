/*
 * Turns a change of a campaign week into calls on the client's tavrixCampaign endpoint. The
 * configuration is read once into a value struct, and each call function takes that struct by
 * value, picks or names an endpoint method and wraps the call in a lambda. The lambda goes through
 * weekCall, which hands it to the shared client-call wrapper with a label. The two mail functions
 * find their method by the kind of change through a lookup that returns a member pointer, so one
 * function serves the four changes.
 */
#include "applications/campaign/state/zq_campaign_week_calls.h"

#include <functional>

#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "protocol/client/client.h"

namespace tavrix {

namespace ea = engine::async;
using Change = ZQCampaignWeekChange;

// Reads the configuration fields at this moment; a configuration changed later does not reach
// values already made.
ZQCampaignWeekCallValues ZQCampaignWeekCallValues::of(const ZQCustomerConfiguration& c, std::int64_t customerId,
                                                      std::int64_t dnaFolderId, std::int64_t weekFolderId,
                                                      std::string locale) {
  // An empty name counts as not configured. With field 2 empty and field 1 "channel" the result is
  // "channel"; with both empty it is "sortKey", so the service never gets an empty media category.
  std::string media = c.metaCampaignDistributionFilterField2();
  if (media.empty()) media = c.metaCampaignDistributionFilterField1();
  if (media.empty()) media = "sortKey";
  // Designated initializers must follow the order in which the struct declares its fields, so a
  // field moved in the header has to move here too.
  return {.customerId = customerId,
          .dnaFolderId = dnaFolderId,
          .weekFolderId = weekFolderId,
          .locale = std::move(locale),
          .senderAddress = c.metaBrevoEmailSenderAddress(),
          .senderName = c.metaBrevoEmailSenderName(),
          .itemShopType = c.metaCampaignItemShopType(),
          .itemProductionType = c.metaCampaignItemProductionType(),
          .abroadToggle = c.metaCampaignWeekAbroadToggle(),
          .dnaShopType = c.metaDnaShopType(),
          .mediaCategory = std::move(media)};
}

namespace campaign_week_calls {
namespace {

// The word becomes part of the call's label, as in "Send email for approved week to managers". The
// switch has no default, which lets a compiler warn when a new change has no case; the line after
// it serves values outside the enum.
const char* weekChangeWord(Change change) {
  switch (change) {
    case Change::published: return "published";
    case Change::unpublished: return "unpublished";
    case Change::approved: return "approved";
    case Change::disapproved: return "disapproved";
  }
  return "";
}

// Takes a function instead of a running future, so the call is made by the wrapper and not before
// it.
ea::Future<void> weekCall(std::string label, std::function<ea::Future<void>()> call) {
  return ZQClientCallMixin::doClientCall<void>(std::move(call), {.description = std::move(label)});
}

}  // namespace

using ShopMail = ea::Future<void> (EndpointTavrixCampaign::*)(std::int64_t, std::int64_t, std::int64_t, const std::string&,
                                                              const std::string&, const std::string&, const std::string&,
                                                              const std::string&, const std::string&, const std::string&);
using ManagerMail = ea::Future<void> (EndpointTavrixCampaign::*)(std::int64_t, std::int64_t, std::int64_t,
                                                                 const std::string&, const std::string&);

// The endpoint methods share one signature, which is what allows a single pointer type for the
// four. mailShops calls through the result without testing it, so a new change needs its case here
// as well as in weekChangeWord and managerMailOf.
ShopMail shopMailOf(Change change) {
  switch (change) {
    case Change::published: return &EndpointTavrixCampaign::mailCampaignWeekPublishedToAllDnaShops;
    case Change::unpublished: return &EndpointTavrixCampaign::mailCampaignWeekUnpublishedToAllDnaShops;
    case Change::approved: return &EndpointTavrixCampaign::mailCampaignWeekApprovedToAllDnaShops;
    case Change::disapproved: return &EndpointTavrixCampaign::mailCampaignWeekDisapprovedToAllDnaShops;
  }
  return nullptr;
}

// Counterpart of shopMailOf for the shorter signature: three ids, then the sender's address and
// name.
ManagerMail managerMailOf(Change change) {
  switch (change) {
    case Change::published: return &EndpointTavrixCampaign::mailCampaignWeekPublishedToAllManagers;
    case Change::unpublished: return &EndpointTavrixCampaign::mailCampaignWeekUnpublishedToAllManagers;
    case Change::approved: return &EndpointTavrixCampaign::mailCampaignWeekApprovedToAllManagers;
    case Change::disapproved: return &EndpointTavrixCampaign::mailCampaignWeekDisapprovedToAllManagers;
  }
  return nullptr;
}

// The lambda owns a copy of the values, so it does not depend on this function's arguments once it
// has returned. It holds the endpoint by pointer, though, and the client must outlive the call.
ea::Future<void> mailShops(Client& client, Change change, ZQCampaignWeekCallValues a) {
  auto* endpoint = &client.tavrixCampaign;
  const ShopMail mail = shopMailOf(change);
  return weekCall(std::string("Send email for ") + weekChangeWord(change) + " week to DNA shops", [endpoint, mail, a] {
    // Seven strings in a row have the same type, so the compiler would not notice two of them
    // swapped; keep them in the order of the endpoint's parameters.
    return (endpoint->*mail)(a.customerId, a.dnaFolderId, a.weekFolderId, a.locale, a.senderAddress, a.senderName,
                             a.itemShopType, a.abroadToggle, a.dnaShopType, a.mediaCategory);
  });
}

ea::Future<void> mailManagers(Client& client, Change change, ZQCampaignWeekCallValues a) {
  auto* endpoint = &client.tavrixCampaign;
  const ManagerMail mail = managerMailOf(change);
  return weekCall(std::string("Send email for ") + weekChangeWord(change) + " week to managers", [endpoint, mail, a] {
    return (endpoint->*mail)(a.customerId, a.dnaFolderId, a.weekFolderId, a.senderAddress, a.senderName);
  });
}

// The endpoint answers with a bool; the empty continuation drops it, because weekCall accepts only
// a Future<void>. A failure still travels through the future.
ea::Future<void> updateDeadline(Client& client, ZQCampaignWeekCallValues a) {
  auto* endpoint = &client.tavrixCampaign;
  return weekCall("Update week deadline email future call", [endpoint, a] {
    return endpoint
        ->updateWeekDeadlineEmailFutureCall(a.customerId, a.dnaFolderId, a.weekFolderId, a.locale, a.senderAddress,
                                            a.senderName, a.itemShopType, a.abroadToggle, a.dnaShopType,
                                            a.mediaCategory)
        .then([](bool) {});
  });
}

// Unlike the other calls here it also sends itemProductionType and an address for talkbacks, which
// is copied into the lambda like the values.
ea::Future<void> createAllUserOrderFolders(Client& client, ZQCampaignWeekCallValues a, std::string talkbackAddress) {
  auto* endpoint = &client.tavrixCampaign;
  return weekCall("Create all user order folders after publishing week", [endpoint, a, talkbackAddress] {
    return endpoint->createAllUserOrderFolders(a.customerId, a.dnaFolderId, a.weekFolderId, a.locale, talkbackAddress,
                                               a.senderAddress, a.senderName, a.itemProductionType, a.itemShopType,
                                               a.abroadToggle, a.dnaShopType, a.mediaCategory);
  });
}

}  // namespace campaign_week_calls
}  // namespace tavrix
