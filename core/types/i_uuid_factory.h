#pragma once

#include <string>

namespace tavrix {

// Source of new unique ids: random version-4 UUIDs as 36 lower-case characters.
class IUuidFactory {
 public:
  virtual ~IUuidFactory() = default;
  virtual std::string newUuid() const = 0;
};

}  // namespace tavrix
