/*
 * Turns GTK drags over an event box into calls of the view's drop callbacks, and fetches dropped
 * data from the source. Each drop gets a Drop record that joins an exchange, the way back to the
 * source, with the reads still waiting. A URI list is fetched first and split into items, while
 * any other drop is handed over at once as one item whose data is requested when read. Answers
 * find their record through the exchange, and finish() closes it once, for both the readers and
 * the source.
 */
#include "engine/view/gtk/drop_target_node.h"

#include <gtkmm/eventbox.h>
#include <gtkmm/selectiondata.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "engine/view/element.h"
#include "engine/view/gtk/layer_drops.h"

namespace engine::view::gtk {

namespace {

using Bytes = std::vector<std::uint8_t>;
using ReadCallback = std::function<void(std::optional<Bytes>)>;

constexpr const char* kUriList = "text/uri-list";

// The URIs of a "text/uri-list" text, comments left out.
std::vector<std::string> urisOf(const Bytes& data) {
  // The copy supplies the terminating zero that the C function needs, which the received bytes
  // need not have.
  std::string text(data.begin(), data.end());
  std::vector<std::string> uris;
  gchar** list = g_uri_list_extract_uris(text.c_str());
  for (gchar** u = list; u != nullptr && *u != nullptr; ++u) uris.emplace_back(*u);
  g_strfreev(list);
  return uris;
}

// A drop of GTK's own drag-and-drop: data requests and the end of the drop go
// to the source through the drag context.
class GdkDropExchange final : public DropExchange {
 public:
  GdkDropExchange(Gtk::Widget& widget, Glib::RefPtr<Gdk::DragContext> context, guint time)
      : widget_(&widget), context_(std::move(context)), time_(time) {}
  void request(const std::string& format) override {
    if (widget_) widget_->drag_get_data(context_, format, time_);
  }
  void finish(bool ok) override { context_->drag_finish(ok, false, time_); }
  bool isFor(const GdkDragContext* context) const { return context_->gobj() == context; }
  // Called when the node goes away. Requests then do nothing, while finish() still reaches the
  // source, because the context is reference-counted.
  void detach() { widget_ = nullptr; }

 private:
  Gtk::Widget* widget_;
  Glib::RefPtr<Gdk::DragContext> context_;
  guint time_;
};

}  // namespace

// GTK emits drag-leave both when the pointer leaves and just before a drop. In the second case the
// event being handled is the drop start. The event returned is a copy that has to be freed, or
// null when none is being handled.
bool leavingForDrop() {
  GdkEvent* current = gtk_get_current_event();
  const bool beforeDrop = current != nullptr && current->type == GDK_DROP_START;
  if (current != nullptr) gdk_event_free(current);
  return beforeDrop;
}

struct DropTargetNode::Drop {
  std::shared_ptr<DropExchange> exchange;
  // A multimap, since one format may be asked for again before the first answer arrives.
  std::multimap<std::string, ReadCallback> pending;
  bool fetchingUris = false;
  bool finished = false;

  // Only the first call counts. The flag is set and the waiting reads are moved out before any
  // callback runs, so a callback may call finish() again or try another read without disturbing
  // the loop. Each waiting read gets an empty result before the source is told.
  void finish(bool ok) {
    if (finished) return;
    finished = true;
    auto waiting = std::move(pending);
    pending.clear();
    for (auto& [format, callback] : waiting) callback(std::nullopt);
    exchange->finish(ok);
  }
};

namespace {

// The data of a drag that is one item: fetched from the source on request.
class RequestedData final : public DropData {
 public:
  explicit RequestedData(std::weak_ptr<void> drop, std::function<bool(const std::string&, ReadCallback&)> ask)
      : drop_(std::move(drop)), ask_(std::move(ask)) {}
  void read(const std::string& format, ReadCallback callback) override {
    // ask_ moves the callback away only when it returns true. After a false result the callback is
    // still here to be answered with nothing.
    if (drop_.expired() || !ask_(format, callback)) callback(std::nullopt);
  }

 private:
  // Weak, so that an item kept by the view does not keep the drop alive.
  std::weak_ptr<void> drop_;
  std::function<bool(const std::string&, ReadCallback&)> ask_;
};

// One URI of a dropped file-URI list.
class UriData final : public DropData {
 public:
  explicit UriData(std::string uri) : uri_(std::move(uri)) {}
  void read(const std::string& format, ReadCallback callback) override {
    if (format != kUriList) {
      callback(std::nullopt);
      return;
    }
    std::string line = uri_ + "\r\n";
    callback(Bytes(line.begin(), line.end()));
  }

 private:
  std::string uri_;
};

}  // namespace

DropTargetNode::DropTargetNode(const DropTargetView&, RenderElement& element)
    : GtkNode(std::make_unique<Gtk::EventBox>()), element_(element) {
  auto& box = static_cast<Gtk::EventBox&>(*widget_);
  box.set_visible_window(false);
  // The view decides about every move and drop itself: no defaults.
  box.drag_dest_set({Gtk::TargetEntry(kUriList)}, Gtk::DestDefaults(0), Gdk::ACTION_COPY);
  box.drag_dest_add_text_targets();
  markDropSite(GTK_WIDGET(box.gobj()));

  box.signal_drag_motion().connect(
      [this](const Glib::RefPtr<Gdk::DragContext>& context, int, int, guint time) {
        const DropAction action = dragMotion(context->list_targets());
        // An action of 0 shows the source that a drop is refused here. The handler still returns
        // true, so the box answers for its whole area.
        context->drag_status(action == DropAction::copy ? Gdk::ACTION_COPY : Gdk::DragAction(0), time);
        return true;
      });
  box.signal_drag_leave().connect([this](const Glib::RefPtr<Gdk::DragContext>&, guint) { dragLeave(leavingForDrop()); });
  box.signal_drag_drop().connect([this](const Glib::RefPtr<Gdk::DragContext>& context, int, int, guint time) {
    dragDrop(context->list_targets(), std::make_shared<GdkDropExchange>(*widget_, context, time));
    // Claims the drop at once; whether it succeeded is told later through the exchange's finish().
    return true;
  });
  box.signal_drag_data_received().connect([this](const Glib::RefPtr<Gdk::DragContext>& context, int, int,
                                                 const Gtk::SelectionData& selection, guint, guint) {
    // An earlier drop may still be waiting for data, so the drag context decides which one this
    // answer belongs to.
    for (const auto& drop : drops_) {
      auto* exchange = dynamic_cast<GdkDropExchange*>(drop->exchange.get());
      if (exchange == nullptr || !exchange->isFor(context->gobj())) continue;
      std::optional<Bytes> data;
      // A negative length means that the request failed and leaves data empty. A length of 0 is a
      // successful read of no bytes.
      if (selection.get_length() >= 0) {
        const guchar* bytes = selection.get_data();
        data = bytes != nullptr ? Bytes(bytes, bytes + selection.get_length()) : Bytes{};
      }
      dataReceived(*exchange, selection.get_target(), std::move(data));
      return;
    }
  });
}

// The done callback given to the view can keep a Drop alive beyond this node, so each exchange
// lets go of the widget first. Finishing then answers the waiting reads with nothing and tells the
// source that the drop failed. A later done call has no effect.
DropTargetNode::~DropTargetNode() {
  auto drops = std::move(drops_);
  drops_.clear();
  for (const auto& drop : drops) {
    if (auto* exchange = dynamic_cast<GdkDropExchange*>(drop->exchange.get())) exchange->detach();
    drop->finish(false);
  }
}

void DropTargetNode::insertChild(Node& child, std::size_t) { static_cast<Gtk::EventBox&>(*widget_).add(widgetOf(child)); }

void DropTargetNode::removeChild(Node& child) {
  auto& box = static_cast<Gtk::EventBox&>(*widget_);
  if (box.get_child() == &widgetOf(child)) box.remove();
}

const DropTargetParams& DropTargetNode::params() const { return static_cast<const DropTargetView&>(element_.view()).params; }

// GTK has no enter signal, so the first move after a leave or a drop counts as entering. The item
// carries formats only, since data is not read before the drop.
DropAction DropTargetNode::dragMotion(const std::vector<std::string>& formats) {
  if (!inside_) {
    inside_ = true;
    call(params().onDropEnter);
  }
  const auto& onDropOver = params().onDropOver;
  if (!onDropOver) return DropAction::none;
  // Copied because the callback may lead to a new view, which would leave the reference dangling
  // during the call.
  auto copy = onDropOver;
  return copy({DragItem{.formats = formats}});
}

void DropTargetNode::dragLeave(bool beforeDrop) {
  if (!inside_) return;
  inside_ = false;
  if (!beforeDrop) call(params().onDropLeave);
}

void DropTargetNode::dragDrop(const std::vector<std::string>& formats, std::shared_ptr<DropExchange> exchange) {
  inside_ = false;
  // Finished drops are cleared out here, at the next drop, so finish() needs no access to the
  // node's list.
  std::erase_if(drops_, [](const auto& d) { return d->finished; });
  auto drop = std::make_shared<Drop>();
  drop->exchange = std::move(exchange);
  drops_.push_back(drop);
  // A URI list takes precedence over text offered with it. The view hears of the drop only after
  // the list has arrived, so that it gets one item for each URI.
  if (std::find(formats.begin(), formats.end(), kUriList) != formats.end()) {
    drop->fetchingUris = true;
    drop->exchange->request(kUriList);
    return;
  }
  std::weak_ptr<Drop> weak = drop;
  auto ask = [weak](const std::string& format, ReadCallback& callback) {
    auto d = weak.lock();
    if (!d || d->finished) return false;
    // Entered before the request goes out, so that even an immediate answer finds its reader.
    d->pending.emplace(format, std::move(callback));
    d->exchange->request(format);
    return true;
  };
  performDrop(drop, {DragItem{.formats = formats, .data = std::make_shared<RequestedData>(weak, std::move(ask))}});
}

void DropTargetNode::dataReceived(const DropExchange& exchange, const std::string& format, std::optional<Bytes> data) {
  auto it = std::find_if(drops_.begin(), drops_.end(), [&](const auto& d) { return d->exchange.get() == &exchange; });
  if (it == drops_.end()) return;
  // Holds the drop through the callbacks below, which may change drops_.
  std::shared_ptr<Drop> drop = *it;
  if (drop->finished) return;
  if (drop->fetchingUris && format == kUriList) {
    drop->fetchingUris = false;
    std::vector<DragItem> items;
    // A failed fetch still reaches the view, as a drop without items. A list of two URIs gives two
    // items.
    if (data) {
      for (auto& uri : urisOf(*data)) {
        items.push_back(DragItem{.formats = {kUriList}, .data = std::make_shared<UriData>(std::move(uri))});
      }
    }
    performDrop(drop, std::move(items));
    return;
  }
  auto waiting = drop->pending.find(format);
  if (waiting == drop->pending.end()) return;
  ReadCallback callback = std::move(waiting->second);
  // Removed before the call, so the callback may ask for the same format again. Each answer serves
  // one waiting read.
  drop->pending.erase(waiting);
  callback(std::move(data));
}

void DropTargetNode::performDrop(const std::shared_ptr<Drop>& drop, std::vector<DragItem> items) {
  const auto& onPerformDrop = params().onPerformDrop;
  if (!onPerformDrop) {
    drop->finish(false);
    return;
  }
  auto fn = onPerformDrop;
  // The done callback shares ownership of the drop, so the view may report the result long after
  // this call returns. Without onPerformDrop the drop has already been refused above.
  fn(std::move(items), [drop](bool ok) { drop->finish(ok); });
}

}  // namespace engine::view::gtk
