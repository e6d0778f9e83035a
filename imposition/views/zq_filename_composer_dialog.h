#pragma once

// The file-name composer editor: a modal dialog (a click outside does not
// close it) over its own model, built from the caller's composer JSON and a
// seed. It lists the selected parts in their order (dragged into another
// order), each with its value, an edit button (editable types: the value is
// typed in place) and a remove button (deletable types); below, a choice of
// the unselected parts to add and the file name the parts give. The green
// button closes with the edited model, the red one with nothing; the caller
// merges a returned model into its own.

#include <memory>
#include <optional>

#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQFilenameComposerModel;
class ZQFilenameComposerSeed;

namespace ZQFilenameComposerDialog {
engine::async::Future<std::optional<std::shared_ptr<ZQFilenameComposerModel>>> show(
    engine::view::BuildContext& context, const Value& composerJson, const ZQFilenameComposerSeed& seed);
}

// The file name of the nearest composer model, with an action beside it.
engine::view::ViewPtr zqFilenameComposerResultPreview(engine::view::ViewPtr action);

}  // namespace tavrix
