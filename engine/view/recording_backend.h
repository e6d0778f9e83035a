#pragma once

// A back end without a screen: it keeps a tree of recorded nodes and a log of
// every operation, so that tests can build, rebuild and inspect a view tree.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/backend.h"
#include "engine/view/view.h"

namespace engine::view {

class RecordingNode final : public Node {
 public:
  RecordingNode(class RecordingBackend& backend, ViewPtr view, RenderElement* element);
  ~RecordingNode() override;

  void update(const View& oldView, const View& newView) override;
  void insertChild(Node& child, std::size_t slot, const Placement& placement) override;
  void moveChild(Node& child, std::size_t slot) override;
  void removeChild(Node& child) override;
  void setPlacement(Node& child, const Placement& placement) override;
  // A test lays the node out by hand; a layout builder hears of its size.
  std::optional<Rect> bounds() const override { return bounds_; }
  void setBounds(std::optional<Rect> bounds);

  // The view the node shows now.
  const View& view() const { return *view_; }
  template <class V>
  const V* viewAs() const {
    return dynamic_cast<const V*>(view_.get());
  }
  RenderElement* element() const { return element_; }
  // Children ordered by slot.
  const std::vector<RecordingNode*>& children() const { return children_; }
  const std::vector<std::size_t>& slots() const { return slots_; }
  // The placement of each child, in the order of children().
  const std::vector<Placement>& placements() const { return placements_; }
  int id() const { return id_; }
  int updates() const { return updates_; }
  // The nodes of this subtree in depth-first order whose view is a V.
  template <class V>
  std::vector<const RecordingNode*> findAll() const {
    std::vector<const RecordingNode*> out;
    collect(out, [](const View& v) { return dynamic_cast<const V*>(&v) != nullptr; });
    return out;
  }
  // One line per node: type name, and for text views their text.
  std::string dump(int indent = 0) const;

 private:
  void place(RecordingNode& child, std::size_t slot, const Placement& placement);
  std::size_t indexOf(const RecordingNode& child) const;
  void collect(std::vector<const RecordingNode*>& out, bool (*match)(const View&)) const;
  friend class RecordingBackend;

  RecordingBackend& backend_;
  ViewPtr view_;
  RenderElement* element_;
  std::vector<RecordingNode*> children_;
  std::vector<std::size_t> slots_;
  std::vector<Placement> placements_;
  int id_;
  int updates_ = 0;
  std::optional<Rect> bounds_{};
};

class RecordingBackend final : public Backend {
 public:
  RecordingBackend();
  ~RecordingBackend() override;

  std::unique_ptr<Node> createNode(const View& view, RenderElement& element) override;
  void frameBuilt() override { log_.push_back("frame"); }

  // The node that hosts the root view.
  RecordingNode& host() { return *host_; }
  // Operations in order: "create Text#3", "insert Text#3 into Flex#2 at 0"
  // (with " as flex 2 tight" or " as left 4 top 8" when placed),
  // "place Text#3 in Flex#2 as flex 1 loose", "move ...", "remove ...",
  // "update Text#3", "destroy Text#3", "frame".
  std::vector<std::string>& log() { return log_; }
  int liveNodes() const { return live_; }

  // Lays every layout builder out at size, those mounted and those to come,
  // as if each filled a screen of that size.
  void setLayoutSize(Size size);

 private:
  friend class RecordingNode;
  std::string name(const RecordingNode& n) const;
  std::vector<std::string> log_;
  int nextId_ = 0;
  int live_ = 0;
  std::optional<Size> layoutSize_{};
  std::unique_ptr<RecordingNode> host_;
};

}  // namespace engine::view
