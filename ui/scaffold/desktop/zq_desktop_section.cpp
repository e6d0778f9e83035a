/*
 * Derives a section name, a log line and a divider count from the sign-in state, and compares
 * stamps to tell when rows are stale.
 */
#include "ui/scaffold/desktop/zq_desktop_section.h"

namespace tavrix {

std::string ZQDesktopSection::key(const ZQDesktopSignIn& state) {
  if (!state.signedIn) return "public";
  if (!state.hasCustomer || !state.hasUser) return "blocked";
  return state.active ? "private" : "blocked";
}

std::string ZQDesktopSection::logLine(const ZQDesktopSignIn& state, bool hasConnection) {
  auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
  return "isSignedIn: " + flag(state.signedIn) + ", hasConnection: " + flag(hasConnection) +
         ", isValid: " + flag(state.valid()) + ", isActive: " + flag(state.active) + ", " + key(state);
}

std::size_t ZQDesktopSection::footerDividers(std::size_t components, bool signedIn) {
  // The test for more than one component also keeps the unsigned subtraction from wrapping at 0; 3
  // components while signed in give 2.
  return signedIn && components > 1 ? components - 1 : 0;
}

bool ZQDesktopRowsStamp::update(std::uint64_t configurationVersion, const ZQDesktopSignIn& state) {
  Stamp now{configurationVersion, state};
  // An empty last_, as at the start or after reset(), never matches, so that call returns true.
  if (last_ && *last_ == now) return false;
  last_ = now;
  return true;
}

}  // namespace tavrix
