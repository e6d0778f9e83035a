// The drop region in a real GTK window: the widget is a drag destination for
// file URIs, and a file-URI drop, fed to the widget's entry points as its
// GTK signals would, reaches the component's host.

#include <gtest/gtest.h>
#include <glibmm/main.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/drag_and_drop/zq_drag_and_drop.h"
#include "engine/view/basic_views.h"
#include "engine/view/element.h"
#include "engine/view/gtk/drop_target_node.h"
#include "engine/view/gtk/view_host.h"

namespace tavrix {
namespace {

using engine::view::DropAction;
using engine::view::Element;
using engine::view::RenderElement;
using engine::view::gtk::DropExchange;
using engine::view::gtk::DropTargetNode;

bool pumpUntil(const std::function<bool()>& done, int turns = 500) {
  // At the lowest priority, so that the tick never comes before GTK's
  // layout and painting (see wakeWhileWaiting in the view tests' support).
  auto tick = Glib::signal_timeout().connect([] { return true; }, 10, Glib::PRIORITY_LOW);
  for (int i = 0; i < turns && !done(); ++i) Gtk::Main::iteration(true);
  tick.disconnect();
  return done();
}

DropTargetNode* findDropTarget(Element& element) {
  if (auto* render = dynamic_cast<RenderElement*>(&element)) {
    if (auto* node = dynamic_cast<DropTargetNode*>(render->node())) return node;
  }
  DropTargetNode* found = nullptr;
  element.visitChildren([&found](Element& child) {
    if (!found) found = findDropTarget(child);
  });
  return found;
}

bool hasTarget(GtkTargetList* list, const char* name) {
  guint info = 0;
  return list != nullptr && gtk_target_list_find(list, gdk_atom_intern(name, FALSE), &info);
}

struct RecordedExchange final : DropExchange {
  std::vector<std::string> requests;
  std::optional<bool> finished;
  void request(const std::string& format) override { requests.push_back(format); }
  void finish(bool ok) override { finished = ok; }
};

class DragAndDropGtk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static Gtk::Main* kit = new Gtk::Main();
    (void)kit;
  }
  void SetUp() override {
    window.set_default_size(320, 200);
    host.show();
    window.add(host);
    host.signal_first_frame().connect([this] { window.show(); });
    host.setView(ZQDragAndDrop::make({
        .child = engine::view::Text("Drop files here"),
        .onDragDone = [this](const std::vector<ZQPlatformFile>& files) {
          events.push_back("done");
          dropped = files;
        },
        .onDragEntered = [this] { events.push_back("entered"); },
        .onDragExited = [this] { events.push_back("exited"); },
    }));
    ASSERT_TRUE(pumpUntil([this] { return host.firstFrameDone() && window.get_mapped(); }));
  }
  void TearDown() override {
    window.hide();
    for (int i = 0; i < 200 && Gtk::Main::events_pending(); ++i) Gtk::Main::iteration(false);
  }

  Gtk::Window window;
  engine::view::gtk::ViewHost host;
  std::vector<std::string> events;
  std::vector<ZQPlatformFile> dropped;
};

TEST_F(DragAndDropGtk, AFileUriDropReachesTheHost) {
  DropTargetNode* node = findDropTarget(*host.owner().rootElement());
  ASSERT_NE(node, nullptr);
  GtkTargetList* targets = gtk_drag_dest_get_target_list(node->widget().gobj());
  EXPECT_TRUE(hasTarget(targets, "text/uri-list"));
  EXPECT_TRUE(hasTarget(targets, "text/plain"));

  // A drag passes over and goes.
  EXPECT_EQ(node->dragMotion({"x-special/private"}), DropAction::none);
  node->dragLeave(false);
  // Two files from a file manager: entered, the leave GTK reports just
  // before the drop, and the drop.
  const std::vector<std::string> offered{"text/uri-list", "text/plain;charset=utf-8"};
  EXPECT_EQ(node->dragMotion(offered), DropAction::copy);
  EXPECT_EQ(node->dragMotion(offered), DropAction::copy);
  node->dragLeave(true);
  auto exchange = std::make_shared<RecordedExchange>();
  node->dragDrop(offered, exchange);
  EXPECT_EQ(exchange->requests, (std::vector<std::string>{"text/uri-list"}));
  const std::string list = "file:///tmp/Quarterly%20report.pdf\r\nfile:///tmp/logo.png\r\n";
  node->dataReceived(*exchange, "text/uri-list", std::vector<std::uint8_t>(list.begin(), list.end()));
  ASSERT_TRUE(pumpUntil([&] { return exchange->finished.has_value(); }));

  EXPECT_EQ(exchange->finished, std::optional<bool>(true));
  EXPECT_EQ(events, (std::vector<std::string>{"entered", "exited", "entered", "done"}));
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(dropped[0].path(), std::optional<std::string>("/tmp/Quarterly report.pdf"));
  EXPECT_EQ(dropped[0].name(), "Quarterly report.pdf");
  EXPECT_EQ(dropped[1].path(), std::optional<std::string>("/tmp/logo.png"));
  EXPECT_EQ(dropped[1].size(), 0);
}

TEST_F(DragAndDropGtk, DataIsFetchedWhenReadAndAPendingDropEndsWithTheRegion) {
  DropTargetNode* node = findDropTarget(*host.owner().rootElement());
  ASSERT_NE(node, nullptr);
  // Image data from a browser: fetched in the kind the component reads.
  auto image = std::make_shared<RecordedExchange>();
  node->dragDrop({"image/png", "text/x-moz-url"}, image);
  ASSERT_TRUE(pumpUntil([&] { return !image->requests.empty(); }));
  EXPECT_EQ(image->requests, (std::vector<std::string>{"image/png"}));
  node->dataReceived(*image, "image/png", std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'});
  ASSERT_TRUE(pumpUntil([&] { return image->finished.has_value(); }));
  EXPECT_EQ(image->finished, std::optional<bool>(true));
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].path(), std::nullopt);
  EXPECT_EQ(dropped[0].size(), 4);

  // A drop whose data never comes ends, as failed, when the region goes.
  auto pending = std::make_shared<RecordedExchange>();
  node->dragDrop({"image/png"}, pending);
  ASSERT_TRUE(pumpUntil([&] { return !pending->requests.empty(); }));
  host.setView(engine::view::Text("gone"));
  ASSERT_TRUE(pumpUntil([&] { return pending->finished.has_value(); }));
  EXPECT_EQ(pending->finished, std::optional<bool>(false));
  EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

}  // namespace
}  // namespace tavrix
