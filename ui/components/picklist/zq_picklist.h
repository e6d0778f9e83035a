#pragma once

// Two list boxes side by side: the available records on the left, the
// chosen records on the right, with buttons between them that move the
// selected records (or all of them) across and, optionally, buttons that
// move the selected chosen records as one block to the top, up, down or to
// the end. A limit on the number of chosen records shows a counter. The
// owner reads the chosen records through a GlobalKey to the state when it is
// told of a change:
//
//   key->currentState<ZQPicklistState>()->itemsRight()
//
// The logic is ZQPicklistLists (zq_picklist_lists.h).

#include <functional>
#include <memory>
#include <optional>

#include "engine/view/focus_node.h"
#include "engine/view/key.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/components/picklist/zq_listbox.h"

namespace tavrix {

struct ZQPicklistParams {
  engine::view::KeyPtr key{};
  double height = 300;
  bool showOrderButtons = false;
  // 0: no limit.
  int maxItems = 0;
  std::function<ZQRecordItems(const ZQRecordItems&)> filter{};
  ZQRecordItems itemsLeft{};
  ZQRecordItems itemsRight{};
  // None: the records' names (and no label toggle).
  ZQRecordTextProvider labelProviderLeft{};
  ZQRecordTextProvider labelProviderRight{};
  std::function<ZQRecordItems(const ZQRecordItems&)> sortProviderLeft{};
  std::function<void()> onChanged{};
  std::function<void()> onOrderChanged{};
};

class ZQPicklist final : public engine::view::ParamsView<ZQPicklist, ZQPicklistParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The record's name.
  static std::string defaultLabelProvider(engine::view::BuildContext&, const IDatabaseObject& record,
                                          const material::ZQLocaleModel*);
};

class ZQPicklistState final : public engine::view::State<ZQPicklist> {
 public:
  void initState() override;
  void didUpdateView(const ZQPicklist& old) override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  const ZQRecordItems& itemsLeft() const { return lists_->left(); }
  const ZQRecordItems& itemsRight() const { return lists_->right(); }
  // The two list boxes, once shown.
  ZQListboxState* leftList() const { return leftKey_->currentState<ZQListboxState>(); }
  ZQListboxState* rightList() const { return rightKey_->currentState<ZQListboxState>(); }

  // The buttons' actions.
  void addSelected();
  void addAll();
  void removeSelected();
  void removeAll();
  void moveBlock(ZQBlockMove move);

 private:
  ZQRecordItems leftSelection() const;
  ZQRecordItems rightSelection() const;
  void clearSelection(const std::shared_ptr<engine::view::GlobalKey>& key);
  // After a move the button pressed takes no more presses (nothing is left
  // selected, or nothing to move): the focus goes to the list the records
  // went to, rather than nowhere.
  void focusAfterMove(const std::shared_ptr<engine::view::FocusNode>& list);
  ZQRecordItems filtered(const ZQRecordItems& items) const;
  engine::view::ViewPtr moveButtons(engine::view::BuildContext& context);
  engine::view::ViewPtr orderButtons(engine::view::BuildContext& context);

  std::optional<ZQPicklistLists<ZQRecordPtr>> lists_;
  std::size_t leftSelected_ = 0;
  std::size_t rightSelected_ = 0;
  bool defaultLabels_ = false;
  std::shared_ptr<engine::view::GlobalKey> leftKey_ = std::make_shared<engine::view::GlobalKey>();
  std::shared_ptr<engine::view::GlobalKey> rightKey_ = std::make_shared<engine::view::GlobalKey>();
  std::shared_ptr<engine::view::FocusNode> leftFocus_ = std::make_shared<engine::view::FocusNode>();
  std::shared_ptr<engine::view::FocusNode> rightFocus_ = std::make_shared<engine::view::FocusNode>();
};

}  // namespace tavrix
