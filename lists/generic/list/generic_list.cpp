/*
 * Shows one page of records and keeps each rebuild as narrow as the change allows. The page
 * listens to the store and the paging model and rebuilds when its ids or versions differ from
 * those it remembers. An item is two nested views: the outer one follows its record's version, the
 * inner one its selected flag and calls the item builder. With a rowBuilder, items are built
 * directly and no selection model is needed. Rebuilds are put off to a micro-task, so several
 * notifications in one turn cost one.
 */
#include "lists/generic/list/generic_list.h"

#include "core/models/lists/zq_paging_model.h"
#include "core/models/lists/zq_selected_items_model.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/key.h"

namespace tavrix {

namespace ev = engine::view;
using Logger = engine::log::Logger;

namespace {

// Ids 3 and 7 give "[3, 7]"; an empty list gives "[]".
std::string idsText(const RecordIds& ids) {
  std::string text = "[";
  for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? ", " : "") + std::to_string(ids[i]);
  return text + "]";
}

std::int64_t versionOf(const IRecordProvider& store, std::int64_t id) {
  const auto versions = store.findVersions({id});
  // No version counts as 0, so a record whose version disappears from the store is seen as changed
  // unless it was at 0 before.
  return versions.empty() ? 0 : versions.front();
}

// A state that rebuilds at most once a turn, in a micro-task, after the
// notifications of what it follows.
template <class V>
class BatchedState : public ev::State<V> {
 protected:
  void rebuildSoon() {
    // Further requests in the same turn end here: five notifications lead to one setState().
    if (pending_) return;
    pending_ = true;
    engine::async::scheduleMicrotask(this->guard().bind([this] {
      // Cleared before setState(), so that a change noticed from then on can ask for another
      // rebuild.
      pending_ = false;
      if (this->mounted()) this->setState();
    }));
  }

 private:
  bool pending_ = false;
};

// ---- One item: its record's version, then its selected state ----

struct ItemParams {
  ev::KeyPtr key{};
  // Must be set: both item states use it without a check. The selection and the builder may be
  // null.
  std::shared_ptr<IRecordProvider> store{};
  std::shared_ptr<ZQSelectedItemsModel> selection{};
  std::int64_t id = 0;
  std::function<ev::ViewPtr(ev::BuildContext&, IRecordProvider&, bool, std::int64_t)> builder{};
};

class EntitySelectedSelector final : public ev::ParamsView<EntitySelectedSelector, ItemParams, ev::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<ev::StateBase> createState() const override;
};

class EntitySelectedSelectorState final : public BatchedState<EntitySelectedSelector> {
 public:
  void initState() override {
    const auto& p = view().params;
    // Without a selection model the item counts as not selected and listens to nothing.
    selected_ = p.selection && p.selection->isSelected(p.id);
    if (p.selection) listener_.listen(p.selection, [this] { ON_Changed(); });
  }
  void dispose() override { listener_.reset(); }
  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    ev::ViewPtr built = p.builder ? p.builder(context, *p.store, selected_, p.id) : nullptr;
    return built ? built : ev::Empty();
  }

 private:
  void ON_Changed() {
    // Reads the selection unchecked, as this runs only from the listener that is set up when there
    // is one.
    const bool selected = view().params.selection->isSelected(view().params.id);
    if (selected == selected_) return;
    selected_ = selected;
    ZQTracerMixin::trace(Logger::get("_EntitySelectedSelector"),
                         std::string("MODEL (3) selection changed ") + (selected ? "true" : "false"));
    rebuildSoon();
  }

  bool selected_ = false;
  ev::ListenerBinding<ZQSelectedItemsModel> listener_;
};

std::unique_ptr<ev::StateBase> EntitySelectedSelector::createState() const {
  return std::make_unique<EntitySelectedSelectorState>();
}

class EntityChangedSelector final : public ev::ParamsView<EntityChangedSelector, ItemParams, ev::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<ev::StateBase> createState() const override;
};

class EntityChangedSelectorState final : public BatchedState<EntityChangedSelector> {
 public:
  void initState() override {
    const auto& p = view().params;
    version_ = versionOf(*p.store, p.id);
    listener_.listen(p.store, [this] { ON_Changed(); });
  }
  void dispose() override { listener_.reset(); }
  ev::ViewPtr build(ev::BuildContext&) override {
    // A new view each time: the item is built again with its record.
    return EntitySelectedSelector::make(view().params);
  }

 private:
  void ON_Changed() {
    const std::int64_t version = versionOf(*view().params.store, view().params.id);
    // The store's notifications are not tied to one record, so each item compares its own version.
    // When one record goes from 4 to 5, its item rebuilds and the others stop here.
    if (version == version_) return;
    version_ = version;
    ZQTracerMixin::trace(Logger::get("_EntityChangedSelector"), "MODEL (1) selection changed " + std::to_string(version));
    rebuildSoon();
  }

  std::int64_t version_ = 0;
  ev::ListenerBinding<IRecordProvider> listener_;
};

std::unique_ptr<ev::StateBase> EntityChangedSelector::createState() const {
  return std::make_unique<EntityChangedSelectorState>();
}

// ---- The page ----

class GenericListState final : public BatchedState<GenericList> {
 public:
  void initState() override {
    // paging_ is used without a check from here on, so a paging model has to be provided above the
    // list.
    paging_ = ZQProvider<ZQPagingModel>::maybeOf(context());
    if (!paging_) ZQProvider<ZQPagingModel>::of(context());
    if (!view().params.rowBuilder) {
      selection_ = ZQProvider<ZQSelectedItemsModel>::maybeOf(context());
      if (!selection_) ZQProvider<ZQSelectedItemsModel>::of(context());
    }
    // Taken before the listeners are set, so the first notification has something to be compared
    // with.
    selected_ = select();
    storeListener_.listen(view().params.store, [this] { ON_Changed(); });
    pagingListener_.listen(paging_, [this] { ON_Changed(); });
  }
  void dispose() override {
    storeListener_.reset();
    pagingListener_.reset();
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    if (!p.containerBuilder || !p.store) return ev::Empty();
    // The closure refers to the build context and reads the page's ids when called, so it may be
    // used only while that context lives, and with an index below the number of ids.
    GenericListItems items(paging_->pageIds(), paging_->pageVersions(), [this, &context](std::size_t index) {
      return item(context, view().params.store, paging_->pageIds()[index]);
    });
    ev::ViewPtr built = p.containerBuilder(context, items);
    return built ? built : ev::Empty();
  }

 private:
  RecordIds select() const {
    // Ids and versions go into one list, so a single comparison catches another page as well as a
    // changed record: ids 3 and 7 with versions 1 and 4 give 3, 7, 1, 4.
    RecordIds selected = paging_->pageIds();
    const auto& versions = paging_->pageVersions();
    selected.insert(selected.end(), versions.begin(), versions.end());
    return selected;
  }

  void ON_Changed() {
    RecordIds selected = select();
    // Most useful for the store, which also notifies of records outside this page; those leave the
    // list equal.
    if (selected == selected_) return;
    selected_ = std::move(selected);
    const Logger& logger = Logger::get("_EntityCountSelector");
    // Checked first so that the text of all ids is not put together when nobody logs it.
    if (logger.isLoggable(engine::log::Level::INFO)) {
      ZQTracerMixin::trace(logger, "MODEL (2) count changed " + idsText(selected_));
    }
    rebuildSoon();
  }

  ev::ViewPtr item(ev::BuildContext& context, const std::shared_ptr<IRecordProvider>& store, std::int64_t id) const {
    const auto& p = view().params;
    if (p.rowBuilder) {
      // Such a row follows neither version nor selection by itself; it is built again only
      // together with the page.
      ev::ViewPtr built = p.rowBuilder(context, *store, id);
      return built ? built : ev::Empty();
    }
    // The key is the record's id, not its position, because an item's state remembers the version
    // and selected flag of that one record from initState on.
    return EntityChangedSelector::make(
        {.key = ev::key(static_cast<long long>(id)), .store = store, .selection = selection_, .id = id, .builder = p.itemBuilder});
  }

  std::shared_ptr<ZQPagingModel> paging_;
  std::shared_ptr<ZQSelectedItemsModel> selection_;
  // The page's ids followed by their versions, as select() last gave them; it has nothing to do
  // with selection_.
  RecordIds selected_;
  ev::ListenerBinding<IRecordProvider> storeListener_;
  ev::ListenerBinding<ZQPagingModel> pagingListener_;
};

}  // namespace

std::unique_ptr<ev::StateBase> GenericList::createState() const { return std::make_unique<GenericListState>(); }

}  // namespace tavrix
