#pragma once

// A sorted list of decimals edited as tags: a decimal field above one tag
// per value. Enter in the field replaces the selected tag's value (or adds
// the number while none is selected), a tap on a tag selects it for
// editing, and its close icon removes it; onChanged hears the new list after
// each change. The list is the component's own from its start on.

#include <functional>
#include <memory>
#include <vector>

#include "engine/view/focus_node.h"
#include "engine/view/key.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/components/input/zq_number_check.h"

namespace tavrix {

struct ZQFloatArrayInputParams {
  engine::view::KeyPtr key{};
  double maximumValue = 0;
  std::vector<double> values{};
  std::function<void(const std::vector<double>&)> onChanged{};
};

class ZQFloatArrayInput final
    : public engine::view::ParamsView<ZQFloatArrayInput, ZQFloatArrayInputParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQFloatArrayInputState final : public engine::view::State<ZQFloatArrayInput> {
 public:
  void initState() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  const ZQFloatList& list() const { return *list_; }

 private:
  void submit();
  void selectTag(const std::string& tag);
  void removeTag(const std::string& tag);
  void setFieldText(const std::string& text);

  std::unique_ptr<ZQFloatList> list_;
  std::shared_ptr<engine::view::FocusNode> focusNode_ = std::make_shared<engine::view::FocusNode>();
  std::shared_ptr<engine::view::GlobalKey> inputKey_ = std::make_shared<engine::view::GlobalKey>();
};

}  // namespace tavrix
