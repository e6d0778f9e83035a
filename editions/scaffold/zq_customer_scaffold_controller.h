#pragma once

// What an edition's scaffold asks while it builds: the render gates for the
// user and the folders now (ZQRenderGates, computed anew at every call), the
// start of an application chosen in the drawer, and the storing of the
// icons-only drawer setting. It has no state besides its model.

#include <cstddef>

#include "editions/scaffold/zq_render_gates.h"
#include "engine/view/build_context.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class ZQCustomerScaffoldModel;

class ZQCustomerScaffoldController {
 public:
  explicit ZQCustomerScaffoldController(ZQCustomerScaffoldModel& model) : model_(model) {}

  // The gates with the shop records that the files store of the context
  // holds for the user.
  ZQRenderGates gates(engine::view::BuildContext& context) const;
  // The gates without the user's shop records (every gate but the two own
  // shop entries).
  ZQRenderGates gates() const { return gates(std::size_t{0}); }

  // Closes an open drawer, then launches the described application with a
  // new id; a missing description or one without a tag starts nothing.
  void doStartApplication(engine::view::BuildContext& context, const ZQApplicationInfoPtr& info) const;
  // Stores whether the drawer shows icons only ("compactMenu"), once the
  // settings are loaded (cookie editions).
  void doSaveCookieSettings() const;

 private:
  ZQRenderGates gates(std::size_t links) const;

  ZQCustomerScaffoldModel& model_;
};

}  // namespace tavrix
