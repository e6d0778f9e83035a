#pragma once

// The dialogs of the file system application's commands, shown over the
// application: the question, the deleting-files progress, the upload and
// export dialogs and the dialogs of other parts by their tags.

#include <functional>
#include <memory>

#include "applications/zq_file_system_app/zq_file_system_services.h"

namespace engine::view {
class BuildContext;
}

namespace tavrix {

// context gives the application's context while it is shown, else none.
std::shared_ptr<IFileSystemDialogs> makeFileSystemViewDialogs(std::function<engine::view::BuildContext*()> context,
                                                              Client* client, std::shared_ptr<ZQUserInfoModel> user);

}  // namespace tavrix
