// The "lists" section of the demonstration: a live list of 10,000 keyed
// records whose rows keep their notes while records are inserted, moved and
// removed above them (a new record arrives with each tick of the demo's
// model), and a scroll controller that follows and moves it.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/demo_views.h"

namespace demo {

using namespace engine::view;

namespace {

// The model stores only the ids. Whoever changes the vector must then report that same change
// through the ListModel calls, as the three edit methods below do; the vector itself tells nobody.
class Records final : public ListModel {
 public:
  std::size_t rowCount() const override { return ids.size(); }
  std::vector<int> ids;
};

// One record: its number and a note typed into it, kept by its state.
class RecordRow final : public StatefulView {
 public:
  // The key is made from the record's id and not from its position. When a record is inserted
  // above, the row for id 3 moves from index 2 to 3, and by its key it can be matched with the
  // state that holds its note.
  explicit RecordRow(int id) : StatefulView(engine::view::key(id)), id(id) {}
  std::unique_ptr<StateBase> createState() const override;
  int id;
};
class RecordRowState final : public State<RecordRow> {
 public:
  void initState() override {
    // The test is on the id, so the text belongs to record 3 wherever it stands in the list.
    if (view().id == 3) note_->setText("Typed before the new records came");
  }
  ViewPtr build(BuildContext&) override {
    return Padding({.padding = EdgeInsets::symmetric(8, 2),
                    .child = Row({.children = {SizedBox({.width = 120, .child = Text("Record " + std::to_string(view().id))}),
                                               Expanded({.child = TextInput({.controller = note_, .placeholder = "A note"})})},
                                  .spacing = 8,
                                  .crossAlign = CrossAlign::Center})});
  }

 private:
  // There is one controller for each row state, which is what keeps a note with its record while
  // the row is built again.
  std::shared_ptr<TextEditingController> note_ = std::make_shared<TextEditingController>();
};
std::unique_ptr<StateBase> RecordRow::createState() const { return std::make_unique<RecordRowState>(); }

class ListsScreen final : public StatefulView {
 public:
  explicit ListsScreen(std::shared_ptr<DemoModel> model) : model(std::move(model)) {}
  std::unique_ptr<StateBase> createState() const override;
  std::shared_ptr<DemoModel> model;
};
class ListsScreenState final : public State<ListsScreen> {
 public:
  void initState() override {
    // The records are in place before the listener is added, so a tick finds a full list to insert
    // into. The ids end at 10000, where lastId_ begins.
    for (int i = 1; i <= 10000; ++i) records_->ids.push_back(i);
    // The notifier is kept in a member so that dispose takes the listener off the very object it
    // was added to, even if the view has been given another model since.
    ticks_ = view().model->ticks;
    tickListener_ = ticks_->addListener([this] { insertAtTop(); });
  }
  // The listener holds a bare this, and the notifier is shared with the model and can outlive the
  // screen. Left in place, it would call insertAtTop on a destroyed state at the next tick.
  void dispose() override { ticks_->removeListener(tickListener_); }
  ViewPtr build(BuildContext&) override {
    auto edit = [this](const char* label, std::function<void()> change) {
      return Button({.label = label, .onPressed = std::move(change)});
    };
    ViewPtr edits = Row({.children = {edit("Insert at the top", [this] { insertAtTop(); }),
                                      edit("Move the third to the top", [this] { moveToTop(2); }),
                                      edit("Remove the first", [this] { removeFirst(); })},
                         .spacing = 8});
    // Only this text listens to the scroll controller, so scrolling rebuilds one line and not the
    // whole screen with its list. The casts drop the fractions of a pixel.
    ViewPtr position = ListenableBuilder({.listenable = scroll_, .builder = [this](BuildContext&, const ViewPtr&) {
                                            return Text("Scrolled " + std::to_string(static_cast<long>(scroll_->offset())) +
                                                        " of " + std::to_string(static_cast<long>(scroll_->maxOffset())) +
                                                        " pixels");
                                          }});
    // Indices count from 0, so 4999 is the 5,000th row. That is record 5000 only until rows are
    // inserted or removed above it; the button goes by position, not by id.
    ViewPtr jumps = Row({.children = {Button({.label = "Top", .onPressed = [this] { scroll_->jumpTo(0); }}),
                                      Button({.label = "Row 5,000", .onPressed = [this] { scroll_->jumpToIndex(4999); }}),
                                      position},
                         .spacing = 8,
                         .crossAlign = CrossAlign::Center});
    // With a fixed row height of 40, a position follows from the index alone: 10,000 rows are
    // 400,000 pixels, and row 4999 starts at 199,960. The builder captures the shared records and
    // not this, so it does not depend on the state being alive.
    ViewPtr list = ListView({.model = records_,
                             .itemExtent = 40,
                             .itemBuilder = [records = records_](BuildContext&, std::size_t i) -> ViewPtr {
                               return std::make_shared<RecordRow>(records->ids[i]);
                             },
                             .controller = scroll_});
    return Padding({.padding = EdgeInsets::all(12),
                    .child = Column({.children = {edits, jumps,
                                                  Expanded({.child = DecoratedBox({.borderColor = Color::rgb(0x8090a8),
                                                                                   .borderWidth = 1,
                                                                                   .child = list})})},
                                     .spacing = 10})});
  }

 private:
  void insertAtTop() {
    // The counter goes up before use, so the first new record is 10001. It is not lowered when
    // records are removed, so an id does not come back and the row keys stay unique.
    records_->ids.insert(records_->ids.begin(), ++lastId_);
    // The report comes after the change, so a listener that asks for the row count or an id sees
    // the new list. No setState is needed, as the list follows its model.
    records_->rowsInserted(0);
  }
  void moveToTop(std::size_t from) {
    // The guard covers lists that have become too short for the button: with two records left
    // there is no index 2, and nothing happens.
    if (records_->ids.size() <= from) return;
    // The id is copied out first, because erase closes the gap. Moving from index 2 turns 5, 6, 7,
    // 8 into 7, 5, 6, 8.
    int id = records_->ids[from];
    records_->ids.erase(records_->ids.begin() + static_cast<long>(from));
    records_->ids.insert(records_->ids.begin(), id);
    records_->rowMoved(from, 0);
  }
  void removeFirst() {
    // Calling erase on begin() of an empty vector is undefined, and there would be no removed row
    // to report.
    if (records_->ids.empty()) return;
    records_->ids.erase(records_->ids.begin());
    records_->rowsRemoved(0);
  }

  std::shared_ptr<Records> records_ = std::make_shared<Records>();
  std::shared_ptr<ScrollController> scroll_ = std::make_shared<ScrollController>();
  int lastId_ = 10000;
  std::shared_ptr<ValueNotifier<int>> ticks_;
  ListenerId tickListener_ = 0;
};
std::unique_ptr<StateBase> ListsScreen::createState() const { return std::make_unique<ListsScreenState>(); }

// The model is passed on because this screen listens to its ticks; the screen keeps a shared
// reference to it.
const DemoSection lists("lists", [](std::shared_ptr<DemoModel> model) -> ViewPtr {
  return std::make_shared<ListsScreen>(std::move(model));
});

}  // namespace

}  // namespace demo
