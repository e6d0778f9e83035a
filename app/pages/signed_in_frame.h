#pragma once

// What a signed-in user sees in place of the home shell: the scaffold of an
// edition, or the shell's home page. The edition is the one the --customer
// option names; without the option, the one of the signed-in user's own
// customer (its name, as "TalvoMediaManager" names talvo_media_manager);
// with neither, the home page. Until the user's customer is known (or the
// sign-in has ended without one) the frame shows a busy sign, also with the
// option, so that a user of an edition never sees the home page flash by
// and a root user's work as the named customer has begun. A busy sign that
// lasts tells after a few seconds that the service is slow, and a start that
// could not read the user's own record says what failed; both offer to sign
// out at once. Once shown, the frame stays
// for the session: impersonating another customer changes the desktop
// inside the scaffold, not the scaffold.

#include <optional>
#include <string>

#include "engine/view/view.h"

namespace tavrix {

struct SignedInFrameChoice {
  // failed: the start could not read the user's own customer and record (a
  // message says what failed, with a way to sign out); the frame still
  // chooses once they come.
  enum class Kind { waiting, failed, home, edition };
  Kind kind = Kind::waiting;
  // The scaffold's registry tag, for an edition.
  std::string scaffoldTag{};

  // customerOption: the command line's (empty for none); ownCustomer: the
  // name of the signed-in user's customer once known; settled: the sign-in
  // has run to its end; failed: it could not read what the desktop needs.
  static SignedInFrameChoice of(const std::string& customerOption, const std::optional<std::string>& ownCustomer,
                                bool settled, bool failed = false);
  bool operator==(const SignedInFrameChoice&) const = default;
};

class SignedInFrame final : public engine::view::StatefulView {
 public:
  // container: the home shell's, shown by the home page.
  explicit SignedInFrame(engine::view::ViewPtr container) : container(std::move(container)) {}
  static engine::view::ViewPtr make(engine::view::ViewPtr container) {
    return std::make_shared<const SignedInFrame>(std::move(container));
  }
  std::unique_ptr<engine::view::StateBase> createState() const override;

  const engine::view::ViewPtr container;
};

}  // namespace tavrix
