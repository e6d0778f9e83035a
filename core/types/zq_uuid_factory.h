#pragma once

#include "core/types/i_uuid_factory.h"

namespace tavrix {

namespace detail {
// Version-4 UUIDs from the system's cryptographically strong random source.
class UuidV4Generator {
 public:
  std::string v4() const;
};
}  // namespace detail

// The one UUID factory of the run.
class ZQUuidFactory : public IUuidFactory {
 public:
  static ZQUuidFactory& instance();

  std::string newUuid() const override { return uuid_.v4(); }

 private:
  ZQUuidFactory() = default;

  const detail::UuidV4Generator uuid_{};
};

}  // namespace tavrix
