#pragma once

// The widget of a drop target: an event box registered as a GTK drag
// destination. The GTK signals feed the entry points below; each of them
// takes plain values, so that a drop can also be driven without a real drag
// between two X clients.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/interaction_views.h"

namespace engine::view::gtk {

// Whether the drag-leave that GTK is reporting comes just before a drop: GTK
// reports one then, which is no leave for the views.
bool leavingForDrop();

// One drop in progress, as the destination talks to its source.
class DropExchange {
 public:
  virtual ~DropExchange() = default;
  // Asks the source for the dropped data in a format; the answer comes back
  // through DropTargetNode::dataReceived.
  virtual void request(const std::string& format) = 0;
  // Ends the drop, telling the source whether it succeeded.
  virtual void finish(bool ok) = 0;
};

class DropTargetNode final : public GtkNode {
 public:
  DropTargetNode(const DropTargetView& view, RenderElement& element);
  ~DropTargetNode() override;

  void insertChild(Node& child, std::size_t slot) override;
  void removeChild(Node& child) override;

  // A drag moves over the region offering these formats; the first move after
  // it came in counts as entering. Answers whether the drop would be taken.
  DropAction dragMotion(const std::vector<std::string>& formats);
  // The drag has left; GTK also reports a leave just before a drop, which is
  // no leave for the view.
  void dragLeave(bool beforeDrop);
  // The drag was dropped here. A file-URI list is fetched first and each of
  // its URIs becomes one item; otherwise the drag is one item whose data is
  // fetched when the view asks for it.
  void dragDrop(const std::vector<std::string>& formats, std::shared_ptr<DropExchange> exchange);
  // The source's answer to a request of the exchange; nothing when it gave
  // no data.
  void dataReceived(const DropExchange& exchange, const std::string& format,
                    std::optional<std::vector<std::uint8_t>> data);

 private:
  struct Drop;
  const DropTargetParams& params() const;
  void performDrop(const std::shared_ptr<Drop>& drop, std::vector<DragItem> items);

  RenderElement& element_;
  bool inside_ = false;
  std::vector<std::shared_ptr<Drop>> drops_;
};

}  // namespace engine::view::gtk
