/*
 * Makes random UUIDs with libuuid behind one factory, built on first use.
 */
#include "core/types/zq_uuid_factory.h"

#include <uuid/uuid.h>

namespace tavrix {

std::string detail::UuidV4Generator::v4() const {
  uuid_t id;
  uuid_generate_random(id);
  // 36 characters plus the terminating null that uuid_unparse_lower writes.
  char text[37];
  uuid_unparse_lower(id, text);
  return std::string(text, 36);
}

ZQUuidFactory& ZQUuidFactory::instance() {
  static ZQUuidFactory factory;
  return factory;
}

}  // namespace tavrix
