/*
 * Builds the campaign's item list with its row actions and the toolbar above it. itemList picks
 * the folder, asks listFields for the columns and hands the record list its rules, callbacks and
 * cell editors; the list reports the ids left after filtering, and these feed the toolbar's bulk
 * buttons. The toolbar's dropdowns answer through the ON_ handlers, which install filters on the
 * Filtering object provided around the list. Row actions come together in runItem, which gives the
 * command objects what they need to run on after the call.
 */
#include "applications/campaign/views/zq_campaign_app_state.h"
#include "lists/zq_record_list_table.h"

namespace tavrix {


// Works out the columns for a folder. The store lookups are handed over as functions, so
// recordListFields can ask about just the field names it is interested in.
std::vector<std::string> ZQCampaignAppState::listFields(std::int64_t folderId) const {
  auto definitions = definitions_;
  auto files = files_;
  campaign_list::FieldFacts facts{
      .defined = [definitions](const std::string& n) { return definitions && definitions->findByName(n) != nullptr; },
      .carriedByAll = [definitions, files, folderId](const std::string& n) {
        auto definition = definitions ? definitions->findByName(n) : nullptr;
        const auto items = files ? files->findByParentId(Value(folderId)) : std::vector<std::shared_ptr<TavrixFile>>{};
        // The test for an empty folder is needed because all_of is true for an empty range, which
        // would make a folder without items appear to carry every field.
        if (!definition || items.empty()) return false;
        return std::all_of(items.begin(), items.end(), [&](const auto& f) { return f->hasMetadataDefinitionId(*definition); });
      },
      .displayNameField = configuration_->metaCampaignItemDisplayName(),
      .orderSelected = model_->userOrderFolder() != nullptr};
  return campaign_list::recordListFields(configuration_->metaCampaignListColumns(), model_->user(), facts);
}

// Assembles the list for the current user, week and order. The view is described anew on each
// build, while the list key, the editors' state and the filtering object are kept by this state
// and carry over.
ViewPtr ZQCampaignAppState::itemList(ev::BuildContext& context, const ZQCampaignRules& rules, const ZQCampaignTexts& t) {
  const ZQCampaignUser user = model_->user();
  // A missing folder or a folder without an id becomes 0, so 0 means none for the week as well as
  // for the order. A selected order whose id is 0 therefore does not count as selected below.
  const std::int64_t week = model_->weekFolder() ? model_->weekFolder()->id.value_or(0) : 0;
  const std::int64_t order = model_->userOrderFolder() ? model_->userOrderFolder()->id.value_or(0) : 0;
  const std::int64_t folder = campaign_list::folderForList(user, week, order);
  const bool orderSelected = order > 0;
  const auto widths = campaign_item_editors::itemListWidths(configuration_->metaCampaignItemDisplayName());
  // A bundle of values and shared pointers that is copied into the cell callback further down. The
  // editing state sits behind editors_, so the bundles of successive builds share it.
  ZQCampaignItemEditors editors{.model = model_,
                                .state = editors_,
                                .forManager = forManagerRule(),
                                .forUser = rules.orderListWidgetsForUser,
                                .thumbnails = rules.itemThumbnails,
                                .displayNameField = configuration_->metaCampaignItemDisplayName(),
                                .viewType = viewtype_};
  auto bus = bus_;
  auto files = files_;
  // Decides several sizes together: with thumbnails a row is 110 high and the picture 100, which
  // leaves 10 over; without them both are 42.
  const bool thumbnails = rules.itemThumbnails;
  // The list as a whole is disabled while the model is busy, the order folder is closed or the
  // approval locks it; the icons have their own rules besides. Inactive items are shown to root
  // users and managers. The edit filters receive their rule as a value worked out now, so they
  // judge the rows by the state of this build.
  ViewPtr list = ZQRecordList::of<FilesStore, TavrixFile>(
      {.key = listKey_,
       .store = files_,
       .parentId = folder,
       .applicationId = info_->componentId,
       .viewType = viewtype_,
       .showInactive = user.root || user.manager,
       .disabled = model_->isBusy() || model_->isOrderFolderClosed() || model_->isLockedByApproval(),
       .pageSize = 10,
       .pagingLimit = 5,
       .toolbar = toolbar(rules, t),
       .leadingFields = {},
       .fields = listFields(folder),
       .columnWidths = widths,
       .rowHeight = thumbnails ? 110.0 : 42.0,
       .selectable = false,
       .showItemInfoIcon = rules.itemInfoIcon,
       .showItemEditIcon = rules.itemEditIcon,
       .showItemEditVolatileIcon = rules.itemEditVolatileIcon,
       // Duplicating follows the delete rule.
       .showItemDuplicateIcon = rules.itemDeleteIcon,
       .showItemDeleteIcon = rules.itemDeleteIcon,
       .showResourceLockIcon = rules.editForManager,
       .showFileDownloadIcon = rules.fileDownloadIcon,
       .showThumbnails = true,
       .showFilePreview = viewtype_ == ViewType::tile,
       .showActionsIcon = rules.actionsIcon,
       .itemEditFilter = [edit = rules.editForManager](const IDatabaseObject& r) { return campaignItemEditOffered(r, edit); },
       .itemEditVolatileFilter = [v = itemRule(true)](const IDatabaseObject& r) { return campaignItemEditVolatileOffered(r, v); },
       .itemDuplicateFilter = [d = itemRule(false)](const IDatabaseObject& r) { return campaignItemDuplicateOffered(r, d); },
       .itemEditIconWrapper = iconWrapper(ZQItemIconKind::edit),
       .itemEditVolatileIconWrapper = iconWrapper(ZQItemIconKind::editVolatile),
       .itemDeleteIconWrapper = iconWrapper(ZQItemIconKind::delete_),
       .contentThumbnailWrapper = thumbnails ? ZQIconWrapper([bus, files, key = listKey_](ViewPtr thumbnail, std::int64_t id) {
         // The preview gets the list's key, the bus and the files by copy, because the wrapper is
         // called later, once per thumbnail.
         return campaignThumbnailPreview(bus, files, key, std::move(thumbnail), id);
       })
                                             : ZQIconWrapper{},
       .onItemInfo = guard().bind([this](ev::BuildContext&, std::int64_t id) { runItem(CampaignItemCommand::info, id); }),
       .onItemEdit = guard().bind([this](ev::BuildContext&, std::int64_t id) { runItem(CampaignItemCommand::edit, id); }),
       .onItemEditVolatile = guard().bind([this](ev::BuildContext&, std::int64_t id) { runItem(CampaignItemCommand::editVolatile, id); }),
       .onItemDuplicate = guard().bind([this](ev::BuildContext&, std::int64_t id) { runItem(CampaignItemCommand::duplicate, id); }),
       .onItemDelete = guard().bind([this](ev::BuildContext&, std::int64_t id) { runItem(CampaignItemCommand::remove, id); }),
       .onFileContent = guard().bind([this](ev::BuildContext&, std::int64_t id, const std::string& name, const std::string& kind) {
         // Opening the content passes the viewer type on; the download below ignores that argument
         // and passes the name alone.
         runItem(CampaignItemCommand::content, id, name, kind);
       }),
       .onFileDownload = guard().bind([this](ev::BuildContext&, std::int64_t id, const std::string& name, const std::string&) {
         runItem(CampaignItemCommand::download, id, name);
       }),
       .thumbnailSize = thumbnails ? 100.0 : 42.0,
       .rowColorCallback = [orderSelected](const IDatabaseObject& r) { return campaign_list::rowColor(orderSelected, r); },
       .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
         return TavrixText::of(c).fileCount(static_cast<long long>(n));
       },
       .onPagingChanged = guard().bind([this](const GenericListRecords& records) {
         // Ids are stored when they differ from the known ones. Without the comparison a rebuild
         // that reports the same ids would ask for another rebuild, and so on without end. The
         // lambda takes its own copy, as records is a reference that belongs to the call.
         if (records.filtered != filteredIds_) setState([this, ids = records.filtered] { filteredIds_ = ids; });
       }),
       .onEditNext = guard().bind([this](ev::BuildContext&, std::int64_t id) { runItem(CampaignItemCommand::edit, id); }),
       .componentFields = editors.thumbnails && (editors.forManager || editors.forUser)
                              ? std::vector<std::string>{"name", "campaignItemOrderAmountOriginalViewer",
                                                         "campaignItemOrderAmount", "campaignItemOrder",
                                                         "campaignItemOrderAmountMaximum", "campaignItemOrderAmountFixed",
                                                         "campaignItemReviewers"}
                              : std::vector<std::string>{},
       .onInstantiateComponent = [editors](const ZQMetadataSettings& s, const TavrixMetadataDefinition& d,
                                           const std::string& tag) { return editors.instantiate(s, d, tag); },
       // The page's ids, the selection and the columns, without the records'
       // versions: an amount written keeps the table and its cells in place.
       .containerDataTableHashCallback = [](const RecordIds& ids, const RecordIds&, const RecordIds& selected,
                                            const std::vector<std::string>& names) {
         return ZQRecordListTableHeader::defaultHash(ids, {}, selected, names);
       }});
  auto filtering = filtering_;
  auto progress = emptyListProgress_;
  (void)context;
  // The list sits below the filtering object and the progress model, so it can find both. They are
  // existing objects, which keeps the chosen filters over a rebuild.
  return ZQProvider<Filtering>::make(
      {.create = [filtering](ev::BuildContext&) { return filtering; },
       .child = ZQProvider<material::ZQEmptyListAnimationProgressModel>::make(
           {.create = [progress](ev::BuildContext&) { return progress; }, .child = list})});
}

// Frames a row's icon by the state of its record. Closed and locked are taken now and hold for
// this build, while the record is looked up when the icon is drawn; an id without a record gives a
// null pointer.
ZQIconWrapper ZQCampaignAppState::iconWrapper(ZQItemIconKind kind) const {
  const bool closed = model_->isOrderFolderClosed(), locked = model_->isLockedByApproval();
  return [files = files_, kind, closed, locked](ViewPtr component, std::int64_t id) {
    auto record = files ? files->findById(id) : nullptr;
    return campaignFramedItemIcon(kind, std::move(component), record.get(), closed, locked);
  };
}

// Says whether rows may be edited, in one of two senses. Ordinary editing follows forManagerRule;
// the volatile kind belongs to a manager once the week is both published and locked by approval,
// and to root users at any time. A manager's rights thus move from the first to the second: while
// the week is neither published nor locked the first applies, and with both true the second.
bool ZQCampaignAppState::itemRule(bool volatileEdit) const {
  const ZQCampaignUser user = model_->user();
  if (!volatileEdit) return forManagerRule();
  return (user.manager && model_->isPublished() && model_->isLockedByApproval()) || user.root;
}

// The one way from a row's callback to a command. Name and viewer type matter for opening content
// and downloading; the other callbacks leave them out.
void ZQCampaignAppState::runItem(CampaignItemCommand command, std::int64_t id, std::string name, std::string viewerType) {
  // The row actions wait on the service: the catalogue of the language that lasts.
  const TavrixText& texts = TavrixText::lasting(TavrixText::of(context()));
  // The download function can be called after this one has returned, so it takes its own shares of
  // the client and the applications store instead of reaching for them through this. It holds
  // texts by reference, which works because that reference is to the lasting catalogue and not to
  // the one of the context.
  auto client = client_;
  auto applications = applications_;
  campaignItemCommandFor(command).run(
      {{.runner = frame_->runner(), .guard = guard(), .texts = texts, .log = engine::log::Logger::get("ZQCampaignApp")},
       {.id = id,
        .name = std::move(name),
        .viewerType = std::move(viewerType),
        .model = model_,
        .applicationId = info_->componentId,
        .filteredCount = filteredIds_.size(),
        .newUuid = [] { return ZQUuidFactory::instance().newUuid(); },
        .saveDownload = [client, applications, &texts](std::shared_ptr<TavrixStorageDescriptionResult> description) {
          // The owner is the application that is active when the download is saved, not when it
          // was asked for. Without an active one the owner is an empty text.
          const std::string owner =
              applications && applications->activeId() ? *applications->activeId() : std::string();
          // The service's name is reduced to a safe base name before it meets the downloads folder.
          return FileIo::instance()
              .writeUploadToDownloadFolder(client->http(), owner, texts, *description,
                                           FileIo::safeFileName(description->name))
              .then([](const std::optional<std::string>&) {});
        }}});
}

// True for a manager while the week is neither published nor locked by approval. A manager who is
// also a valid DNA user is left out unless root as well; being root without being a manager is not
// enough here.
bool ZQCampaignAppState::forManagerRule() const {
  const ZQCampaignUser user = model_->user();
  return user.manager && model_->isNotPublished() && model_->isNotLockedByApproval() &&
         (!user.validDnaUser || user.root);
}

// Puts the tools in order from left to right, with the page size and the package label before the
// spacer and the rest after it. The dropdown functions return null when they have nothing to
// offer, and such a tool is left out.
ViewPtr ZQCampaignAppState::toolbar(const ZQCampaignRules& rules, const ZQCampaignTexts& t) {
  const ZQCampaignUser user = model_->user();
  const bool busy = model_->isBusy();
  std::vector<ViewPtr> tools{ZQDataPagerLimitSelect::make(
      {.cookieSettingsName = settings_.cookieSettingsName,
       .tooltip = [text = std::string(TavrixText::of(context()).numberOfItems())] { return text; }})};
  if (user.root || user.manager) {
    // Tells root users and managers whose list they are looking at: the shop's own when an order
    // folder is selected, the general package otherwise.
    tools.push_back(ev::Text(std::string(model_->userOrderFolder() ? t.shopSpecific() : t.generalPackage())));
  }
  tools.push_back(ev::Spacer());
  // Copying needs the rule as well as the button's own consent, while the order button next to it
  // follows the rule alone.
  if (rules.copyAndDoNotOrderButtons && ZQCampaignCopyToOtherOrderButton::shownFor(context())) {
    tools.push_back(ZQCampaignCopyToOtherOrderButton::make({.model = model_, .itemIds = filteredIds_, .disabled = busy}));
  }
  if (rules.copyAndDoNotOrderButtons) tools.push_back(doNotOrderButton(busy, t));
  if (rules.viewOrderedItems && model_->userOrderFolder()) {
    if (ViewPtr d = orderedDropdown(t)) tools.push_back(d);
  }
  if (rules.reviewedItems) {
    if (ViewPtr d = reviewedDropdown(busy, t)) tools.push_back(d);
  }
  const std::string fields[2] = {configuration_->metaCampaignDistributionFilterField1(),
                                 configuration_->metaCampaignDistributionFilterField2()};
  // Two of the four distribution choices can have a configured field, so just these get a
  // dropdown. The index passed here is the one under which the choice is stored in chosen_.
  for (int i = 0; i < 2; ++i) {
    if (ViewPtr d = distributionDropdown(i, fields[i], busy, t)) tools.push_back(d);
  }
  tools.push_back(ZQViewTypeSelector::make({.viewtype = viewtype_,
                                            .options = {ViewType::table, ViewType::tile},
                                            .onViewTypeChanged = guard().bind([this](ViewType v) {
                                              // The new view type is set before saving, because
                                              // saveSettings writes the member and not the
                                              // argument.
                                              viewtype_ = v;
                                              saveSettings();
                                              setState({});
                                            })}));
  if (rules.helpDropdown) {
    // The root folder may not be there yet, in which case the help gets an empty name.
    const auto& root = model_->campaignRoot();
    tools.push_back(ZQHelpDropdown::make({.disabled = busy, .rootFolder = root ? root->name : std::string()}));
  }
  tools.push_back(ev::Padding({.padding = ev::EdgeInsets{.right = 10}, .child = ZQDataPager::make()}));
  return ZQApplicationSubToolbar::make({.dividers = true, .children = std::move(tools)});
}

// The shared face of the three filter dropdowns; the icon shows whether a filter is active.
ViewPtr ZQCampaignAppState::filterFace(const std::string& text, bool active) {
  return ev::Row({.children = {ev::Text(text), ev::SizedBox({.width = 10}),
                               material::ZQIcon::make({.icon = active ? material::ZQIcons::listFilterActive
                                                                      : material::ZQIcons::listFilter,
                                                       .size = 24})},
                  .crossAlign = ev::CrossAlign::Center});
}

// One button with two directions, chosen by the items left after filtering. As long as the ordered
// group has members it cancels those; when that group is empty it orders the rest. With items 1, 2
// and 3 of which 2 is ordered, a press sends the id 2 alone; if none is ordered, it sends 1, 2 and
// 3.
ViewPtr ZQCampaignAppState::doNotOrderButton(bool busy, const ZQCampaignTexts& t) {
  std::vector<std::shared_ptr<TavrixFile>> items;
  for (const auto id : filteredIds_) {
    // Ids whose file is no longer in the store are passed over, so the groups can hold fewer items
    // than filteredIds_.
    if (auto f = files_ ? files_->findById(id) : nullptr) items.push_back(f);
  }
  auto definition = definitions_ ? definitions_->findByName("campaignItemOrder") : nullptr;
  const auto grouping = campaign_list::groupByOrder(items, definition.get());
  const ev::Color red = ev::Color::rgb(0xDC3545);
  // With nothing to group the button keeps its place in the toolbar but is disabled and has no
  // action.
  if (grouping.empty() || filteredIds_.empty()) {
    return material::ZQIconButton::make({.key = ev::key("order"), .icon = material::ZQIcons::ok,
                                         .label = [s = std::string(t.order())] { return s; }, .color = red, .disabled = true});
  }
  const bool orderAll = grouping.ordered.empty();
  std::vector<std::int64_t> ids;
  // The ids are gathered now and copied into the callback, so a press works on the items for which
  // the label was drawn.
  for (const auto& f : orderAll ? grouping.notOrdered : grouping.ordered) ids.push_back(f->id.value_or(0));
  const std::string label(orderAll ? t.orderAll() : t.doNotOrder());
  const std::string tooltip(orderAll ? t.orderAllOfTheseItems() : t.doNotOrderAnyOfTheseItems());
  const TavrixText* texts = &TavrixText::of(context());
  // The key differs by direction, which makes ordering and cancelling two distinct buttons to the
  // view tree.
  return material::ZQIconButton::make(
      {.key = ev::key(orderAll ? "order-all" : "order-none"),
       .onPressed = guard().bind([this, ids, orderAll, texts] {
         runCommand(orderAll ? CampaignCommand::orderAll : CampaignCommand::orderNone, ids, *texts);
       }),
       .icon = orderAll ? material::ZQIcons::ok : material::ZQIcons::close,
       .label = [label] { return label; },
       .tooltip = [tooltip] { return tooltip; },
       .color = red,
       .disabled = busy});
}

// Offers all, ordered and not ordered items. Returns null when the configured field has no
// definition.
ViewPtr ZQCampaignAppState::orderedDropdown(const ZQCampaignTexts& t) {
  using F = campaign_list::OrderedFilter;
  auto definition = definitions_ ? definitions_->findByName(configuration_->metaCampaignViewOrderedItemsFilterField()) : nullptr;
  if (!definition) return nullptr;
  std::vector<material::ZQDropdownOption<int>> options;
  for (auto [filter, label] : {std::pair{F::all, std::string(t.allItems())}, std::pair{F::ordered, std::string(t.orderedItems())},
                               std::pair{F::notOrdered, std::string(t.notOrdered())}}) {
    // The callback ignores the value it is handed and uses the captured filter, so the enum need
    // not be converted back from its number. The label goes along because ON_OrderedFilter keeps
    // it for the face.
    options.push_back({.label = [label] { return label; }, .value = static_cast<int>(filter),
                       .onSelected = guard().bind([this, filter, label](std::optional<int>) { ON_OrderedFilter(filter, label); })});
  }
  // Until a choice is made the label is empty and the face reads as all items.
  const std::string face = orderedLabel_.empty() ? std::string(t.allItems()) : campaign_app::capitalised(orderedLabel_);
  const std::string tip = campaign_app::labelOf(*definition);
  return material::ZQDropdown<int>::make({.key = ev::key("ordered"), .options = std::move(options),
                                          .tooltip = [tip] { return tip; },
                                          .child = filterFace(face, !orderedLabel_.empty())});
}

// Offered when the reviewers' definition exists and is active; otherwise null, and the toolbar
// leaves it out.
ViewPtr ZQCampaignAppState::reviewedDropdown(bool busy, const ZQCampaignTexts& t) {
  using F = campaign_list::ReviewedFilter;
  auto definition = definitions_ ? definitions_->findByName("campaignItemReviewers") : nullptr;
  if (!definition || !definition->active) return nullptr;
  // The labels must stand in the order of the ReviewedFilter values: the loop below casts the
  // position to the enum, and the face uses reviewed_ as an index into this array.
  const std::string labels[3] = {std::string(t.everything()), std::string(t.reviewed()), std::string(t.notReviewed())};
  std::vector<material::ZQDropdownOption<int>> options;
  for (int i = 0; i < 3; ++i) {
    options.push_back({.label = [l = labels[i]] { return l; }, .value = i,
                       .onSelected = guard().bind([this, i](std::optional<int>) { ON_ReviewedFilter(static_cast<F>(i)); })});
  }
  const std::string tip = campaign_app::labelOf(*definition);
  return material::ZQDropdown<int>::make({.key = ev::key("reviewed"), .options = std::move(options),
                                          .tooltip = [tip] { return tip; },
                                          .child = filterFace(labels[static_cast<int>(reviewed_)], reviewed_ != F::all),
                                          .disabled = busy});
}

// Builds the dropdown for one distribution field. It is left out when the field is not configured,
// has no definition, or the folder has no values for it, since there would be nothing to choose.
ViewPtr ZQCampaignAppState::distributionDropdown(int index, const std::string& field, bool busy, const ZQCampaignTexts& t) {
  if (field.empty()) return nullptr;
  auto definition = definitions_ ? definitions_->findByName(field) : nullptr;
  const auto& model = *distribution_[index];
  if (!definition || model.empty()) return nullptr;
  const std::string everything(t.everything());
  std::vector<material::ZQDropdownOption<std::string>> options;
  // The first option carries the empty value, with which ON_DistributionFilter clears the choice.
  options.push_back({.label = [everything] { return everything; }, .value = "",
                     .onSelected = guard().bind([this, index](std::optional<std::string>) { ON_DistributionFilter(index, ""); })});
  for (const auto& key : campaign_list::distributionChoices(model.keys())) {
    // The key is captured by value in both lambdas; the loop variable is gone by the time an
    // option is drawn or chosen.
    options.push_back({.label = [key] { return key; }, .value = key,
                       .onSelected = guard().bind([this, index, key](std::optional<std::string>) { ON_DistributionFilter(index, key); })});
  }
  const std::string& chosen = chosen_[index];
  const std::string tip = campaign_app::labelOf(*definition);
  // The view's key counts from one, so index 0 becomes "distribution-1". That keeps the two
  // dropdowns apart in the same toolbar.
  return material::ZQDropdown<std::string>::make(
      {.key = ev::key("distribution-" + std::to_string(index + 1)), .options = std::move(options),
       .tooltip = [tip] { return tip; },
       .child = filterFace(chosen.empty() ? everything : campaign_app::capitalised(chosen), !chosen.empty()),
       .disabled = busy || model.empty()});
}

}  // namespace tavrix
