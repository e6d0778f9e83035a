#pragma once

// What the customer header and background read of the effective customer
// record: a picture (a file record named by a metadata field such as
// "customer_logo") and the flag that shows the title. A field counts only
// when its metadata definition exists, is active and is carried by the
// customer record. Plain logic, with the fetch of the picture's bytes: the
// file record, its download link, and the bytes through the client's session
// (which sends the authorization key to the service's own address only).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

class Client;
class TavrixCustomer;
class TavrixMetadataDefinition;

struct ZQCustomerPictureStep {
  enum class Kind { unchanged, clear, fetch };
  Kind kind = Kind::unchanged;
  std::int64_t fileId = 0;
};

class ZQCustomerPicture {
 public:
  // unchanged without a customer; clear without a counting field; else fetch
  // the file it names.
  static ZQCustomerPictureStep lookup(const TavrixCustomer* customer, const TavrixMetadataDefinition* definition,
                                      const std::string& field);
  // The title's show flag: none (leave it) without a customer or definition,
  // else the boolean field (true when absent) when it counts, else true.
  static std::optional<bool> showTitle(const TavrixCustomer* customer, const TavrixMetadataDefinition* definition);

  // The picture's bytes, and whether its link names an SVG drawing; none
  // when the service gives no link; fails when a call fails.
  struct Picture {
    std::vector<std::uint8_t> bytes;
    bool svg = false;
  };
  static engine::async::Future<std::optional<Picture>> fetch(Client& client, std::int64_t customerId,
                                                             std::int64_t fileId);
  // A link of an SVG drawing ends in ".svg" in any case.
  static bool isSvg(const std::string& link);
};

}  // namespace tavrix
