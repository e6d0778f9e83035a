/*
 * Decides from a customer record and a metadata definition what becomes of a picture and of the
 * title, and loads a picture's bytes. Both decisions rest on counts() and keep no state. The file
 * id that lookup() returns is what fetch() takes, and its three requests run one after another
 * because each needs the result of the one before.
 */
#include "ui/scaffold/desktop/zq_customer_picture.h"

#include <stdexcept>

#include "core/services/download_services.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

bool counts(const TavrixCustomer& customer, const TavrixMetadataDefinition& definition) {
  return definition.active && customer.hasMetadataDefinitionId(definition);
}

}  // namespace

ZQCustomerPictureStep ZQCustomerPicture::lookup(const TavrixCustomer* customer, const TavrixMetadataDefinition* definition,
                                                const std::string& field) {
  using Kind = ZQCustomerPictureStep::Kind;
  // A default step is "unchanged", so a missing customer does not clear a picture.
  if (!customer) return {};
  if (!definition || !counts(*customer, *definition)) return {.kind = Kind::clear};
  const Value value = customer->getField(field);
  // The field must hold an integer, as it is used as the file id.
  if (!value.isInt()) return {.kind = Kind::clear};
  return {.kind = Kind::fetch, .fileId = value.asInt()};
}

std::optional<bool> ZQCustomerPicture::showTitle(const TavrixCustomer* customer, const TavrixMetadataDefinition* definition) {
  if (!customer || !definition) return std::nullopt;
  if (!counts(*customer, *definition)) return true;
  return customer->getBoolean("customer_display_title", true);
}

// The coroutine holds the client by reference across its waits, so the client must outlive the
// returned future.
engine::async::Future<std::optional<ZQCustomerPicture::Picture>> ZQCustomerPicture::fetch(Client& client,
                                                                                         std::int64_t customerId,
                                                                                         std::int64_t fileId) {
  auto finding = client.tavrixFilePersister.findById(customerId, fileId);
  auto file = co_await finding;
  // Without a file record the link is still requested, with version 0.
  auto linking = FileDownloadService::request(client, customerId, fileId, file ? file->version : 0);
  auto link = co_await linking;
  if (!link) co_return std::nullopt;
  auto fetching = client.http().fetch(*link, engine::rpc::DownloadKind::thumbnail);
  auto bytes = co_await fetching;
  co_return Picture{.bytes = std::move(bytes), .svg = isSvg(*link)};
}

bool ZQCustomerPicture::isSvg(const std::string& link) {
  // size() is unsigned, so for "svg" 3 - 4 would wrap round and substr() would throw.
  if (link.size() < 4) return false;
  std::string end = link.substr(link.size() - 4);
  // Lowers ASCII letters only, whatever the locale: "Logo.SVG" gives ".SVG", then ".svg".
  for (auto& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".svg";
}

}  // namespace tavrix
