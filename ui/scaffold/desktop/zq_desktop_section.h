#pragma once

// Which section of the desktop configuration document the desktop frame
// shows, and when its rows are made again. Plain logic.

#include <cstdint>
#include <optional>
#include <string>

namespace tavrix {

struct ZQDesktopSignIn {
  // A signed-in account at the session manager and a connection.
  bool signedIn = false;
  bool hasCustomer = false;
  bool hasUser = false;
  bool active = false;

  bool valid() const { return hasCustomer && hasUser; }
  bool operator==(const ZQDesktopSignIn&) const = default;
};

class ZQDesktopSection {
 public:
  // "public" while nobody is signed in, "private" for an active user with a
  // customer and a user record, "blocked" otherwise.
  static std::string key(const ZQDesktopSignIn& state);
  // "isSignedIn: true, hasConnection: true, isValid: true, isActive: false, blocked"
  static std::string logLine(const ZQDesktopSignIn& state, bool hasConnection);
  // Dividers between n footer components: n - 1 while signed in, none
  // otherwise.
  static std::size_t footerDividers(std::size_t components, bool signedIn);
};

// Says when the rows must be made again: the configuration's version or the
// sign-in state changed since the rows were last made, or a load asked for
// it (reset).
class ZQDesktopRowsStamp {
 public:
  // True (and remembers the new stamp) when the rows must be made.
  bool update(std::uint64_t configurationVersion, const ZQDesktopSignIn& state);
  void reset() { last_.reset(); }

 private:
  struct Stamp {
    std::uint64_t version;
    ZQDesktopSignIn state;
    bool operator==(const Stamp&) const = default;
  };
  std::optional<Stamp> last_;
};

}  // namespace tavrix
