#pragma once

// The record slide-outs' pages of the demonstration window, signed in to the
// fake service in-process (the common components' frame), each slide-out
// made by the registry from its tag:
//   slideouts_demo --section slideouts-file-editor    a print template named "poster.PDF",
//                                                     validated: the errors beside the fields
//   slideouts_demo --section slideouts-blocks-editor  a blocks template with three preview
//                                                     pages, at the full width
//   slideouts_demo --section slideouts-viewer         a record with history, moved to an
//                                                     older version
//   slideouts_demo --section slideouts-folder-editor  a folder
//   slideouts_demo --section slideouts-email-editor   an e-mail template
//   slideouts_demo --section slideouts-lettrix-editor a Lettrix template
//   slideouts_demo --section slideouts-batch-editor   four files, a value per record; the
//                                                     page picks "Colour" and pastes values,
//                                                     one of which the service refuses
//   slideouts_demo --section slideouts-copy-to        three files to copy
//   slideouts_demo --section slideouts-copy-to-clash  a file to copy into a folder that
//                                                     holds its name: the overwrite dialog
//   slideouts_demo --section slideouts-definition-replace
//                                                     two files to get a new template
// For the looker, the pages press Validate, "older" and Copy themselves; the GTK
// test does it with the pointer.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrix::demo {

struct DemoSlideoutsObserved {
  // The events on the bus, as "stop <id>", "next <parent> <id>",
  // "error <message>", "ok <message>".
  std::vector<std::string> events;
  // Whether the pages press their buttons themselves (a test presses them).
  bool pressForTheLooker = true;
};

DemoSlideoutsObserved& demoSlideoutsObserved();

}  // namespace tavrix::demo
