#pragma once

// The small folder indicators of the record lists and the campaign weeks:
// the sub-folder icon (its count in the tooltip, grey for an inactive folder,
// invisible but in place with no sub-folders), the back button to the parent
// folder, and the figures of a folder's files and stored bytes ("--" while
// they load, "??" when the call failed).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/lifetime_guard.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixFolder;
class ZQComponentTexts;
class ZQFolderChildItemsModel;

struct ZQFolderChildItemsIndicatorParams {
  engine::view::KeyPtr key{};
  std::int64_t folderId = 0;
  std::function<void()> onTap{};
};

class ZQFolderChildItemsIndicator final
    : public engine::view::ParamsView<ZQFolderChildItemsIndicator, ZQFolderChildItemsIndicatorParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

struct ZQParentFolderNavigatorParams {
  engine::view::KeyPtr key{};
  std::int64_t folderId = 0;
  // Given the current folder (a new one when the store lacks it); the owner
  // moves to its parent.
  std::function<void(const std::shared_ptr<TavrixFolder>&)> onFolderClick{};
  std::optional<engine::view::ColorRef> color{};
};

class ZQParentFolderNavigator final
    : public engine::view::ParamsView<ZQParentFolderNavigator, ZQParentFolderNavigatorParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

// What a folder figure counts.
enum class ZQFolderFigure { fileCount, storageUsed };

struct ZQFolderFigureIndicatorParams {
  engine::view::KeyPtr key{};
  std::int64_t folderId = 0;
  ZQFolderFigure figure = ZQFolderFigure::fileCount;
  // The figure's text style; the form label's when none.
  std::optional<engine::view::TextStyle> style{};
};

// ZQFolderFileCountIndicator and ZQFolderStorageUsedIndicator: asks the
// service at every build of a new configuration.
class ZQFolderFigureIndicator final
    : public engine::view::ParamsView<ZQFolderFigureIndicator, ZQFolderFigureIndicatorParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  static engine::view::ViewPtr fileCount(std::int64_t folderId, engine::view::KeyPtr key = {});
  static engine::view::ViewPtr storageUsed(std::int64_t folderId, engine::view::KeyPtr key = {});
  // "--" while loading, "??" after a failure, else the figure.
  static std::string text(ZQFolderFigure figure, const std::optional<std::optional<std::int64_t>>& answer,
                          const ZQComponentTexts& texts);
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
