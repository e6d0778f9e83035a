#pragma once

// A bordered, scrollable list of records with one row per record (its label
// and tooltip from the caller's functions, in the caller's order); a click
// selects a row (in multi-select mode it toggles it), and selected rows are
// tinted. By keyboard the list is one stop: the arrow keys, Home and End
// move a framed cursor row, and Space or Enter does the click on it. The selection lives in the state: the owner reads it and clears it
// through a GlobalKey, as the picklist does.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/interaction_views.h"
#include "engine/view/params_view.h"
#include "engine/view/scroll_view.h"
#include "engine/view/view.h"
#include "protocol/records/i_database_object.h"
#include "ui/components/picklist/zq_picklist_lists.h"

namespace tavrix {

namespace material {
class ZQLocaleModel;
}

using ZQRecordPtr = std::shared_ptr<IDatabaseObject>;
using ZQRecordItems = std::vector<ZQRecordPtr>;
// A row's text: given the context, the record and the locale model (null
// where none is provided).
using ZQRecordTextProvider =
    std::function<std::string(engine::view::BuildContext&, const IDatabaseObject&, const material::ZQLocaleModel*)>;

struct ZQListboxParams {
  engine::view::KeyPtr key{};
  bool multiSelect = false;
  ZQRecordItems items{};
  // The records in display order; none: as given.
  std::function<ZQRecordItems(const ZQRecordItems&)> sortProvider{};
  ZQRecordTextProvider labelProvider{};
  // None: no tooltips.
  ZQRecordTextProvider tooltipProvider{};
  std::function<void(const ZQRecordPtr&)> onItemClick{};
  std::function<void(const ZQRecordItems&)> onSelectionChanged{};
};

class ZQListbox final : public engine::view::ParamsView<ZQListbox, ZQListboxParams, engine::view::StatefulView> {
 public:
  static constexpr double kRowHeight = 32;
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQListboxState final : public engine::view::State<ZQListbox> {
 public:
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  const ZQRecordItems& selected() const { return selection_.selected(); }
  // Empties the selection and tells onSelectionChanged.
  void clearSelected();
  // As a click on the record's row.
  void click(const ZQRecordPtr& record);

 private:
  bool onKey(const engine::view::KeyEvent& key);

  ZQListboxSelection<ZQRecordPtr> selection_;
  // The rows as last shown, and the keyboard's row among them.
  std::shared_ptr<const ZQRecordItems> rows_ = std::make_shared<ZQRecordItems>();
  std::size_t cursor_ = 0;
  bool focused_ = false;
  std::shared_ptr<engine::view::ScrollController> controller_ = std::make_shared<engine::view::ScrollController>();
};

}  // namespace tavrix
