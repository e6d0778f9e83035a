#pragma once

// The file system application's drawer: the state's items for the present
// gates and focus, each running its command, under a band with the
// application's caption.

#include <memory>
#include <string>

#include "appkit/frame/zq_drawer_table.h"

namespace tavrix {

class TavrixText;
class ZQFileSystemAppState;

ZQDrawerTable fileSystemDrawerTable(const std::shared_ptr<ZQFileSystemAppState>& state, const TavrixText& t,
                                    const std::string& caption);

}  // namespace tavrix
