#pragma once

// The file system application's drawer: the state's items for the present
// gates and focus, each running its command, under a band with the
// application's caption; as high as the room the frame gives it.

#include <memory>
#include <string>

#include "engine/view/view.h"

namespace tavrix {

class TavrixText;
class ZQFileSystemAppState;

engine::view::ViewPtr fileSystemDrawerMenu(engine::view::BuildContext& context,
                                           const std::shared_ptr<ZQFileSystemAppState>& state, const TavrixText& t,
                                           const std::string& caption);

}  // namespace tavrix
