#pragma once

// ZQFieldSelectDialog: chooses which metadata fields a record list shows as
// columns, and in which order. The showable definitions of the record class
// stand on the left, by name; the chosen ones on the right, in column
// order, at most maxItems of them (0: any number). Every change reaches the
// caller at once (onFieldsChanged after an addition or removal,
// onFieldsReordered after a move), so the list behind the dialog follows
// while it is open. Cancel hands the starting fields back through
// onFieldsChanged and closes with false; Apply closes with true. Load and
// Save bring back and keep named column sets (ZQFieldSelectLoadDialog,
// ZQFieldSelectSaveDialog); a loaded set is handed over and applied while
// the dialog stays open.
//
//   ZQFieldSelectDialog::show(context, {.cookieSettingsName = "zq-file-system-app-Demo",
//                                       .entityClass = "TavrixFile",
//                                       .excludedFields = {"name"},
//                                       .fields = fields,
//                                       .maxItems = 15,
//                                       .onApply = [this] { save(); },
//                                       .onFieldsChanged = [this](auto f) { setFields(f); }});

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

using ZQFieldsCallback = std::function<void(const std::vector<std::string>& fields)>;

struct ZQFieldSelectDialogParams {
  engine::view::KeyPtr key{};
  // The calling list's settings name; the column sets are kept under a name
  // made from it.
  std::string cookieSettingsName{};
  std::string entityClass{};
  std::vector<std::string> excludedFields{};
  std::vector<std::string> fields{};
  int maxItems = 0;
  std::function<void()> onApply{};
  std::function<void()> onCancel{};
  ZQFieldsCallback onFieldsChanged{};
  ZQFieldsCallback onFieldsReordered{};
};

class ZQFieldSelectDialog final
    : public engine::view::ParamsView<ZQFieldSelectDialog, ZQFieldSelectDialogParams, engine::view::StatefulView> {
 public:
  static constexpr double kWidth = 800;
  static constexpr double kHeight = 600;

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // Opens the dialog over a half-black barrier that a click does not close;
  // completes with true after Apply, false after Cancel.
  static engine::async::Future<bool> show(engine::view::BuildContext& context, ZQFieldSelectDialogParams params);
};

// The column sets of a list kept under names: the named setting
// "zq-list-field-select-saved-" + the list's settings name.
struct ZQFieldSelectSetDialogParams {
  engine::view::KeyPtr key{};
  std::string cookieSettingsName{};
  // The fields the save dialog keeps.
  std::vector<std::string> fields{};
};

// Lists the kept sets; a click on one puts its name into the name input and
// makes it the set to replace. Save (while the name is not blank) keeps the
// fields and closes half a second later with them; Cancel with none.
class ZQFieldSelectSaveDialog final
    : public engine::view::ParamsView<ZQFieldSelectSaveDialog, ZQFieldSelectSetDialogParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::async::Future<std::vector<std::string>> show(engine::view::BuildContext& context,
                                                             ZQFieldSelectSetDialogParams params);
};

// Lists the kept sets; Apply (once one is chosen) closes half a second later
// with its fields; Cancel with none.
class ZQFieldSelectLoadDialog final
    : public engine::view::ParamsView<ZQFieldSelectLoadDialog, ZQFieldSelectSetDialogParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::async::Future<std::vector<std::string>> show(engine::view::BuildContext& context,
                                                             ZQFieldSelectSetDialogParams params);
};

namespace ZQFieldSelectSets {
inline constexpr const char* kPrefix = "zq-list-field-select-saved-";
inline constexpr int kCloseDelay = 500;
}  // namespace ZQFieldSelectSets

}  // namespace tavrix
