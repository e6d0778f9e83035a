#pragma once

// Edits a JSON value in one of two kinds: a tree of its keys and values
// (folded and unfolded by a click), or its text, coloured by JSON's syntax.
// While the text is not valid JSON the frame turns red and a line under the
// editor says where and why; once it reads again (half a second after the
// last keystroke) onChanged gets the new value.

#include <functional>
#include <map>
#include <string>

#include "core/values/value.h"
#include "engine/async/timer.h"
#include "engine/view/params_view.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"
#include "ui/kit/material/json_text_error.h"

namespace tavrix::material {

enum class ZQJsonEditors { tree, text };
// "ZQJsonEditors.tree".
std::string toString(ZQJsonEditors kind);

struct ZQJsonEditorParams {
  engine::view::KeyPtr key{};
  // Valid JSON.
  std::string json{};
  std::function<void(const Value&)> onChanged{};
};

class ZQJsonEditor final
    : public engine::view::ParamsView<ZQJsonEditor, ZQJsonEditorParams, engine::view::StatefulView> {
 public:
  // The quiet time after typing before the text is read.
  static constexpr std::chrono::milliseconds kDebounce{500};
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQJsonEditorState final : public engine::view::State<ZQJsonEditor> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  ZQJsonEditors editor() const { return editor_; }
  void setEditor(ZQJsonEditors editor);
  const Value& data() const { return data_; }
  const std::optional<JsonTextError>& error() const { return error_; }
  // The text kind's controller, made on first use: the value as JSON,
  // indented by two blanks a level.
  const std::shared_ptr<engine::view::TextEditingController>& controller();
  // Reads the edited text now (as the debounce does).
  void readText();

 private:
  engine::view::ViewPtr tree(engine::view::BuildContext& context);
  void treeRows(const Value& value, const std::string& key, const std::string& path, int depth,
                std::vector<engine::view::ViewPtr>& rows);
  bool unfolded(const std::string& path, int depth) const;

  Value data_;
  ZQJsonEditors editor_ = ZQJsonEditors::tree;
  std::optional<JsonTextError> error_;
  bool dark_ = false;
  // The muted ink of a container's count, the theme's, which reads on the
  // editor's ground in either look.
  engine::view::ColorRef muted_ = engine::view::Color::rgb(0x616161);
  // Folded and unfolded containers of the tree, by their path.
  std::map<std::string, bool> unfolded_;
  std::shared_ptr<engine::view::TextEditingController> controller_;
  engine::view::ListenerId listener_ = 0;
  engine::async::ScopedTimer debounce_;
};

}  // namespace tavrix::material
