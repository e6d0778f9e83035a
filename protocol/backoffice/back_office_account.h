#pragma once

// The back-office account under which the system identifies itself to the
// Trevano back office: the same pair whoever is signed in to the service. It
// is a setting of the installation (the packaged session settings), never a
// value of the code.

#include <cstdint>
#include <string>

namespace tavrix::trevano {

struct BackOfficeAccount {
  std::int64_t relationNumber = 0;
  // The contact's e-mail address.
  std::string contact{};
  bool operator==(const BackOfficeAccount&) const = default;
};

}  // namespace tavrix::trevano
