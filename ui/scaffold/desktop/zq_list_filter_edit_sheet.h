#pragma once

// The sheet in which the user builds the condition filter of a record
// application's list: a row per condition, and Load, Save, add, Cancel,
// Clear, Undo and Apply. The list follows the edits after each pause; Apply
// stores the conditions in the user's settings (and can be pressed once they
// have been read), Cancel and Undo go back to what is stored. What it does is
// ZQListFilterSheetModel's; this is its view.
//
//   ZQListFilterEditSheet::show(context, {.applicationSettingsName = "zq-users-app",
//                                         .onListFilter = [this](const auto& conditions) { filter(conditions); }});
//
// It reads the application object (IApplication) and, when provided, the
// UUID factory from the providers above the overlay it opens in. The named
// condition sets are kept and fetched by the saved-filter dialogs, which
// register themselves as the sheet's dialogs when the library is loaded (an
// application may pass others); without dialogs Load and Save are not shown.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/lists/list_filter_object.h"
#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/scaffold/desktop/zq_list_filter_list.h"
#include "ui/scaffold/desktop/zq_list_filter_sheet_model.h"

namespace tavrix {

// Opens a dialog of named condition sets for the settings name (and the
// current conditions, to save them); completes with the conditions it
// returns, empty when cancelled.
using ZQListFilterSetsDialog = std::function<engine::async::Future<std::vector<ListFilterObject>>(
    engine::view::BuildContext& context, const std::string& settingsName, const std::vector<ListFilterObject>& conditions)>;

struct ZQListFilterEditSheetParams {
  engine::view::KeyPtr key{};
  std::string applicationSettingsName{};
  std::string cookieSettingsPrefix{};
  ZQListFilterSheetModel::OnListFilter onListFilter{};
  ZQListFilterSetsDialog saveDialog{};
  ZQListFilterSetsDialog loadDialog{};
};

class ZQListFilterEditSheet final
    : public engine::view::ParamsView<ZQListFilterEditSheet, ZQListFilterEditSheetParams, engine::view::StatefulView> {
 public:
  // At most this wide, with margins of 56 on either side.
  static constexpr double kMaxWidth = 1200;
  static constexpr double kSideMargin = 56;
  static constexpr double kBottomMargin = 32;
  // Room for two condition rows.
  static constexpr double kHeight = 580;

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The dialogs of a sheet whose parameters give none.
  static void setDialogs(ZQListFilterSetsDialog save, ZQListFilterSetsDialog load);
  static const ZQListFilterSetsDialog& defaultSaveDialog();
  static const ZQListFilterSetsDialog& defaultLoadDialog();

  // Opens the sheet as a modal dialog that a click outside does not close;
  // completes when it closes.
  static engine::async::Future<std::optional<bool>> show(engine::view::BuildContext& context, ZQListFilterEditSheetParams params);
};

namespace detail {

class ZQListFilterEditSheetState final : public engine::view::State<ZQListFilterEditSheet> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  const ZQListFilterSheetModel& model() const { return *model_; }

  void ON_FiltersChanged(std::vector<ListFilterObject> conditions);
  void ON_FilterRemoved(std::vector<ListFilterObject> conditions);
  void ON_AddClick();
  void ON_ResetClick();
  void ON_UndoClick();
  void ON_CancelClick();
  void ON_ApplyClick();
  void ON_SaveClick();
  void ON_LoadClick();

 private:
  // The rows start afresh from the conditions.
  void rebuild();
  void close();
  const ZQListFilterSetsDialog& saveDialog() const;
  const ZQListFilterSetsDialog& loadDialog() const;

  std::unique_ptr<ZQListFilterSheetModel> model_;
  std::shared_ptr<ZQListFilterListReports> reports_ = std::make_shared<ZQListFilterListReports>();
  int generation_ = 0;
  bool closing_ = false;
};

}  // namespace detail

}  // namespace tavrix
