/*
 * Shows the web shop: a drawer with the folder tree, and the files of the current folder in a
 * paged, filterable list. ShopAppView ties three objects together: the frame supplies client,
 * user, bus and scaffold, ZQShopAppState holds the current folder, selection and filter and
 * receives the user's actions, and ZQShopFoldersModel holds the tree. Both models report changes
 * to listeners that rebuild the view. The frame has to exist before the state and the tree, which
 * are built from what it supplies.
 */
#include "applications/shop/zq_shop_app.h"

#include "applications/shop/zq_shop_app_state.h"
#include "applications/shop/zq_shop_folder_tree.h"
#include "applications/shop/zq_shop_folders.h"
#include "appkit/frame/zq_application_frame.h"
#include "core/mixins/root_context.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/pager/zq_data_pager.h"
#include "lists/pager/zq_data_pager_limit_select.h"
#include "lists/zq_record_list.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/components/folders/zq_folder_path.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Ties the application's tag to its factory function during static initialisation, so no explicit
// call is needed.
const ZQWidgetFactory::Registration kShopAppRegistration(tags::kShopApp, &ZQShopApp::create);

// Shown in two cases: for the whole view while the folder tree isn't ready, and in the body alone
// while the state is busy.
ViewPtr shopProgress() { return ev::Center(material::ZQCircularProgressIndicator::make({})); }

class ShopAppView final : public ev::State<ZQShopApp> {
 public:
  // Sets up in order of need: the frame, the stores from the surrounding providers, the state, the
  // folder tree, and last the start of the state.
  void initState() override {
    auto& c = context();
    frame_ = std::make_unique<ZQApplicationFrame>(c, ZQApplicationFrame::infoOf(view().parameters),
                                                  guard().bind([this] { setState({}); }));
    // Either store may be absent. Without files_ the body stays empty, and without either one
    // there is no folder tree.
    files_ = ZQProvider<FilesStore>::maybeOf(c);
    folders_ = ZQProvider<FoldersStore>::maybeOf(c);
    const auto& client = frame_->client();
    const auto& user = frame_->user();
    // May be null. The state gets it as it is, while the folder tree gets an empty configuration
    // in its place.
    auto configuration = ZQProvider<ZQCustomerConfiguration>::maybeOf(c);
    state_ = std::make_shared<ZQShopAppState>(
        frame_->info(), ZQShopAppServices{.client = client,
                                 .bus = frame_->bus(),
                                 .user = user,
                                 .customerName = user ? user->customerName().value_or("") : std::string(),
                                 .customerConfiguration = configuration,
                                 .files = files_,
                                 .folders = folders_,
                                 .definitions = frame_->definitions(),
                                 .application = ZQProvider<IApplication>::maybeOf(c),
                                 .newUuid = [] { return ZQUuidFactory::instance().newUuid(); },
                                 .launch = frame_->launcher(),
                                 .openDrawer = guard().bind([this] { frame_->openDrawer(); })});
    // The tree needs all four. It is made nowhere else, so if one is lacking here, build keeps
    // showing the progress indicator.
    if (client && user && files_ && folders_) {
      folderTree_ = std::make_shared<ZQShopFoldersModel>(client, user, configuration ? configuration
                                                                                       : std::make_shared<ZQCustomerConfiguration>(),
                                                         *files_, *folders_);
      treeListener_ = folderTree_->addListener(guard().bind([this] { setState({}); }));
    }
    // Added before start(), so that a change reported while starting already leads to a rebuild.
    listener_ = state_->addListener(guard().bind([this] { setState({}); }));
    state_->start();
  }

  // Each listener is removed before its model is disposed, so nothing a model reports while
  // closing can reach this view. The tree is optional, the state is not.
  void dispose() override {
    state_->removeListener(listener_);
    state_->dispose();
    if (folderTree_) {
      folderTree_->removeListener(treeListener_);
      folderTree_->dispose();
    }
  }

  ViewPtr build(ev::BuildContext& context) override {
    // Waits for the tree before building any of the scaffold, since the drawer, its width and the
    // menu button all depend on the tree's blocks.
    if (!folderTree_ || folderTree_->isNotReady()) return shopProgress();
    auto tree = folderTree_;
    ViewPtr drawer;
    // 240 pixels for each column of the masonry.
    const double drawerWidth =
        ZQShopFolders::kColumnWidth * ZQShopFolderTree::columnCount(tree->blocks().size());
    // An empty tree leaves the drawer null, and that in turn switches the menu off below.
    if (tree->isNotEmpty()) {
      auto state = state_;
      // The drawer's view is given only a key and a callback; the tree itself is offered by the
      // provider that build puts around the scaffold. The callback holds the shared state rather
      // than this view.
      drawer = ZQShopFolders::make({.key = ev::key("shop-folders"),
                                    .navigate = [state](std::int64_t folderId) { state->ON_NavigateTo(folderId); }});
    }
    ViewPtr scaffold = frame_->scaffold({.caption = view().caption(context),
                                         .actions = actions(),
                                         .body = body(context),
                                         .drawer = drawer,
                                         .drawerWidth = drawerWidth,
                                         .menuEnabled = drawer != nullptr,
                                         .roomForCloseButton = true,
                                         .onSlideoutChanged = guard().bind([this](bool open) {
                                           state_->ON_SlideoutOpened(open);
                                         })});
    // Offers the existing model instead of creating one, so every rebuild passes on the same tree.
    // It encloses the whole scaffold, drawer included.
    return ZQProvider<ZQShopFoldersModel>::make({.create = [tree](ev::BuildContext&) { return tree; }, .child = scaffold});
  }

 private:
  // The toolbar's folder path and search field. Their callbacks share ownership of the state, so
  // they stay valid however long the widgets keep them.
  std::vector<ViewPtr> actions() {
    auto state = state_;
    // The state has no id when no folder is current; the path expects a number and gets 0 then,
    // the same value the list receives as its parent.
    return {ZQFolderPath::make({.folderId = state_->currentFolderId().value_or(0),
                                .onFolderClick = [state](const std::shared_ptr<TavrixFolder>& folder) {
                                  // A click that carries no folder is passed on as an empty id,
                                  // not as 0.
                                  state->ON_FolderPathClick(folder ? folder->id : std::nullopt);
                                },
                                .withoutRoot = true,
                                .clickable = true}),
            ZQListFilterSimple::make({.key = ev::key("shop-search"),
                                      .onFilter = [state](ZQListFilterSimpleFilter f) {
                                        // The search field's filter is general; it is turned into
                                        // one for file records before the state gets it.
                                        state->ON_ListFilterSimple(f.forModel<TavrixFile>());
                                      },
                                      .labelProvider = [](ev::BuildContext&, const IDatabaseObject&, const ZQLocaleModelBase*) { return std::string(); },
                                      .width = 200})};
  }

  // The order of the checks matters: a busy state shows progress even when the list is hidden, and
  // the list is built only once files_ is known to be there.
  ViewPtr body(ev::BuildContext& context) {
    auto& s = *state_;
    if (s.busy()) return shopProgress();
    if (!s.listVisible() || !files_) return ev::Empty();
    auto state = state_;
    ViewPtr toolbar;
    // The page size selector works with the settings name from the state, so the toolbar waits
    // until those settings are loaded. The list is built meanwhile but told through .ready that it
    // should not count as ready yet.
    if (s.cookieSettingsLoaded()) {
      // Copied into a string, so the tooltip function needs neither the context nor the
      // translations later on.
      const std::string tooltip(TavrixText::of(context).numberOfItems());
      toolbar = ZQApplicationSubToolbar::make(
          {.children = {ZQDataPagerLimitSelect::make({.choices = "10,15,20,25,50,100,250",
                                                      .cookieSettingsName = s.cookieSettingsName(),
                                                      .tooltip = [tooltip] { return tooltip; }}),
                        ev::Spacer(),
                        ev::Padding({.padding = ev::EdgeInsets{.right = 10}, .child = ZQDataPager::make()})}});
    }
    // The key is fixed, so a change of folder reaches the list as a new parentId and not as a
    // different list. The page size of 10 is also the smallest choice in the selector above.
    ViewPtr list = ZQRecordList::of<FilesStore, TavrixFile>(
        {.key = ev::key("shop-files"),
         .store = files_,
         .parentId = s.currentFolderId().value_or(0),
         .applicationId = s.applicationId(),
         .viewType = ViewType::shop,
         .ready = s.cookieSettingsLoaded(),
         .defaultSelection = s.selectedRecordIds(),
         .pageSize = 10,
         .toolbar = toolbar,
         .leadingFields = s.fields(),
         .fields = s.fields(),
         .excludedFields = frame_->hiddenFields()(ViewType::shop),
         .sortable = true,
         .sortAscending = true,
         .onSelectionChanged = [state](ev::BuildContext&, const RecordIds& ids) { state->ON_SelectionChanged(ids); },
         .showFileContentIcon = true,
         .onFileContent = [state](ev::BuildContext& c, std::int64_t id, const std::string& name, const std::string& kind) {
           // The texts come from the context handed over with the click, not from the one this
           // body was built with.
           state->ON_FileItemContent(id, name, kind, TavrixText::of(c));
         },
         .statusTextBuilder = [](ev::BuildContext&, std::size_t n) { return ZQShopAppState::itemCountText(n); }});
    // The state's own filtering model is provided around the list, so the search field in the
    // toolbar and the list can work through the state without knowing each other.
    auto filtering = s.filtering();
    return ev::Column({.children = {ev::Expanded({.child = ZQProvider<ZQListFilteringModel<TavrixFile>>::make(
                                                      {.create = [filtering](ev::BuildContext&) { return filtering; },
                                                       .child = list})})},
                       .crossAlign = ev::CrossAlign::Stretch});
  }

  // Declared first and so destroyed last, after the state that was given its bus, launcher and
  // drawer callback.
  std::unique_ptr<ZQApplicationFrame> frame_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<ZQShopAppState> state_;
  // Built from the objects behind files_ and folders_. Declared after them, it is released before
  // they are, as members are destroyed in reverse order.
  std::shared_ptr<ZQShopFoldersModel> folderTree_;
  ev::ListenerId listener_{};
  ev::ListenerId treeListener_{};
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQShopApp::createState() const { return std::make_unique<ShopAppView>(); }

// Hands over a function that fetches the text, not a finished text; the context isn't needed for
// it.
ZQCaptionFunction ZQShopApp::caption(ev::BuildContext&) const {
  return captionOf([] { return std::string(rootTexts().webshop()); });
}

}  // namespace tavrix
