/*
 * Loads the folders that belong to a record and then shows the record's fields as tabs, some of
 * which hold a second bar of tabs. The state reads its providers once and starts a coroutine that
 * finds the root folder, ensures the media folder where one applies, and after a short delay lets
 * the pages appear. Until then build shows a progress indicator. The pages follow a plan that is
 * computed on first use and kept, and each planned page is turned into views by one recursive
 * method that draws its field groups through ZQMetadataTabSection.
 */
#include "metadata/zq_metadata_tabs.h"

#include "core/json/json_object_v2.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "metadata/zq_dna_tab_plan.h"
#include "metadata/zq_metadata_renderer.h"
#include "metadata/zq_metadata_tab_media.h"
#include "metadata/zq_metadata_tab_section.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_user_group.h"
#include "ui/components/layout/zq_news_paper_layout.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_measure_size.h"
#include "ui/kit/material/zq_scroll_container.h"
#include "ui/scaffold/tabs/zq_tabbed_pages.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using ev::ViewPtr;

namespace {

const engine::log::Logger& tabsLogger() { return engine::log::Logger::get("ZQMetadataTabs"); }

using Page = ZQDnaTabPagePlan;

ViewPtr topBordered(ViewPtr child, double margin) {
  return ZQBorderDecoration::top().decorate(std::move(child), ev::EdgeInsets::all(margin));
}

}  // namespace

// Creates or finds the folder by its path, fetches it, then adds the missing group permissions.
// The parameters are taken by value because the coroutine uses them after it has been suspended.
// Gives null when the folder can't be fetched.
Future<std::shared_ptr<TavrixFolder>> ZQMetadataTabs::ensureMediaFolder(std::shared_ptr<Client> client,
                                                                        std::int64_t customerId,
                                                                        std::string topFolderName,
                                                                        std::int64_t recordId,
                                                                        std::shared_ptr<UserGroupsStore> groups) {
  // The top folder "DNA" and record 123 give "DNA/#123;".
  const std::string fragment = topFolderName + "/#" + std::to_string(recordId) + ";";
  auto ensuring = ZQClientCallMixin::doClientCall<std::optional<std::int64_t>>(
      [client, customerId, fragment] { return client->tavrixFolderPersister.createByPathFragment(customerId, fragment); },
      {.description = "ensure user media folder"});
  auto ensured = co_await ensuring;
  // The outer optional is empty when the call gave no result, the inner one when the result holds
  // no id. Both come to 0, and the fetch below is then made with 0.
  const std::int64_t folderId = ensured && *ensured ? **ensured : 0;
  auto fetching = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixFolder>>(
      [client, customerId, folderId] { return client->tavrixFolderPersister.findById(customerId, folderId); },
      {.description = "fetch user media folder"});
  auto fetched = co_await fetching;
  if (!fetched || !*fetched) co_return nullptr;
  std::shared_ptr<TavrixFolder> folder = *fetched;
  bool added = false;
  // Adds the ids of these two groups where they are missing. With dev = 3, admin = 7 and a folder
  // that lists 7, the list becomes 7, 3 and one update follows. A group that is unknown or has no
  // id is skipped, as are both when there is no store.
  for (const char* name : {"dev", "admin"}) {
    auto group = groups ? groups->findByName(name) : nullptr;
    if (!group || !group->id) continue;
    // The list is optional in the record, so it has to exist before ids can be added.
    if (!folder->userGroupIds) folder->userGroupIds.emplace();
    auto& ids = *folder->userGroupIds;
    if (std::find(ids.begin(), ids.end(), *group->id) != ids.end()) continue;
    ids.push_back(*group->id);
    added = true;
  }
  // A folder that already lists the groups is not written again, so repeated opening of the same
  // record costs no update.
  if (added) {
    auto updating = ZQClientCallMixin::doClientCall<bool>(
        [client, folder] { return client->tavrixFolderPersister.update(folder); },
        {.description = "update media folder permissions"});
    co_await updating;
  }
  co_return folder;
}

namespace {

class ZQMetadataTabsState final : public ev::State<ZQMetadataTabs> {
 public:
  void didChangeDependencies() override {
    // This can be called again when a dependency changes. The flag keeps the providers and the
    // loading to the first call, so a provider replaced later is not picked up here.
    if (started_) return;
    started_ = true;
    auto& c = context();
    client_ = ZQProvider<Client>::maybeOf(c);
    user_ = ZQProvider<ZQUserInfoModel>::maybeOf(c);
    configuration_ = ZQProvider<ZQCustomerConfiguration>::maybeOf(c);
    folders_ = ZQProvider<FoldersStore>::maybeOf(c);
    groups_ = ZQProvider<UserGroupsStore>::maybeOf(c);
    definitions_ = ZQProvider<MetadataDefinitionsStore>::maybeOf(c);
    start();
  }

  void didUpdateView(const ZQMetadataTabs& old) override {
    // The kept plan was made from the names of the old fields object, so another object discards
    // it and the next build plans anew. A change of other parameters alone leaves the plan as it
    // is.
    if (old.params.fields != view().params.fields) plan_.reset();
  }

  ViewPtr build(ev::BuildContext&) override {
    // Both conditions are needed: start sets the top folder first and shown_ only when the delay
    // has passed. Without a root folder of positive id the indicator stays.
    if (!topFolder_ || topFolder_->id.value_or(0) <= 0 || !shown_) {
      return ev::Center(material::ZQCircularProgressIndicator::make({}));
    }
    return firstLevel();
  }

 private:
  // Runs as a coroutine whose awaits go through the state's guard, so it does not resume and call
  // setState once the state has been disposed. The entity must not be null.
  Future<void> start() {
    ZQTracerMixin::trace(tabsLogger(), "start");
    const auto& record = *view().params.entity;
    std::shared_ptr<TavrixFolder> top;
    if (folders_ && record.parentId) {
      auto finding = folders_->findRootForId(*record.parentId);
      top = co_await guard().bind(finding);
    }
    if (!top) co_return;
    std::shared_ptr<TavrixFolder> media;
    const std::string dna = configuration_ ? configuration_->folderDna() : std::string("DNA");
    // A media folder is ensured only for a saved record whose root folder is the DNA folder,
    // compared without regard to case. The path is built from the root's own name: with "DNA"
    // configured and a root called "dna", record 12 gives "dna/#12;". In other cases the media
    // folder stays null.
    if (record.id.value_or(0) > 0 && text::equalsIgnoreCase(top->name, dna) && client_) {
      auto ensuring = ZQMetadataTabs::ensureMediaFolder(client_, user_ ? user_->customerId().value_or(0) : 0,
                                                        top->name, *record.id, groups_);
      media = co_await guard().bind(ensuring);
    }
    // Both folders are set in one step, so no build sees the top folder while the media folder is
    // still to come.
    setState([&] {
      topFolder_ = top;
      mediaFolder_ = media;
    });
    // The indicator stays for this delay although the folders are known; the bound callback then
    // lets build go on to the tabs.
    delay_ = engine::async::Timer::run(engine::async::Millis(ZQMetadataTabs::kDelay), guard().bind([this] {
      setState([this] { shown_ = true; });
    }));
  }

  // Computed on the first call and then reused over rebuilds. The call comes through build, which
  // waits for the top folder, so the root name in the kept plan is that of the loaded folder. The
  // reference returned is valid until plan_ is reset.
  const std::vector<Page>& plan() {
    if (!plan_) {
      const auto& p = view().params;
      ZQDnaTabPlanInput input{.labels = p.labels.get(),
                              .recordId = p.entity->id.value_or(0),
                              .rootName = ZQDnaTabPlan::rootNameOf(topFolder_ ? &topFolder_->name : nullptr,
                                                                   topFolder_ ? topFolder_->id.value_or(0) : 0),
                              .region = regionOf()};
      // Without the store or the fields, the matching names are left at their defaults and the
      // plan is made from the rest.
      if (definitions_) input.definitionNames = definitions_->findNamesFromIds(p.entity->metadataDefinitionIds);
      if (p.fields) input.fieldNames = p.fields->names();
      ZQTracerMixin::trace(tabsLogger(), "first level");
      plan_ = ZQDnaTabPlan::make(input);
    }
    return *plan_;
  }

  // Reads the region from the record field that the configuration names, or "regio" without a
  // configuration. A null value gives an empty string.
  std::string regionOf() const {
    const std::string field = configuration_ ? configuration_->metaDnaRegio() : std::string("regio");
    const Value region = view().params.entity->getField(field);
    return region.isNull() ? std::string() : region.toString();
  }

  // A planned name without a component gives an empty view, not a gap, so the section still counts
  // it as an item in its chunk weight.
  ViewPtr component(const std::string& name) const {
    const auto& fields = view().params.fields;
    auto found = fields ? fields->find(name) : nullptr;
    return found ? found : ev::Empty();
  }

  ViewPtr section(const ZQDnaTabSectionPlan& section) const {
    std::vector<ViewPtr> items;
    for (const auto& name : section.fields) items.push_back(component(name));
    // The key is built from planned values, so it is the same on each rebuild of the same plan:
    // validation key "a.b" and caption "Size" give "section_a.b_Size".
    return ZQMetadataTabSection::make({.key = ev::key("section_" + section.validationKey.value_or("") + "_" +
                                                      section.caption.value_or("")),
                                       .caption = section.caption,
                                       .footnote = section.footnote,
                                       .items = std::move(items),
                                       .width = view().params.width,
                                       .validationKey = section.validationKey});
  }

  ViewPtr scrolling(ViewPtr child) const { return material::ZQScrollContainer::make({.child = std::move(child)}); }

  // A page's content; `nested` for a page of a second-level tab bar.
  ViewPtr pageContent(const Page& page, bool nested = false) {
    using Kind = Page::Kind;
    // Pages of the kinds common and fields draw just their first section, and an empty view if
    // they have none.
    switch (page.kind) {
      case Kind::common: {
        ZQTracerMixin::trace(tabsLogger(), "common level");
        ViewPtr content = page.sections.empty() ? ev::Empty() : section(page.sections.front());
        return topBordered(scrolling(material::ZQFocusGroup::make({.child = ev::Row({.children = {content}})})), 20);
      }
      case Kind::media:
        // No media folder was ensured for this record, so the page has nothing to list.
        if (!mediaFolder_) return ev::Empty();
        return ZQMetadataTabMedia::make({.folder = mediaFolder_, .readOnly = view().params.readOnly});
      case Kind::fields: {
        ZQTracerMixin::trace(tabsLogger(), "components");
        ViewPtr content = scrolling(page.sections.empty() ? ev::Empty() : section(page.sections.front()));
        // A first-level key's own fields stand right below its tab; a
        // second-level page of a field named after its key is framed like
        // the pages of sections beside it.
        return nested ? topBordered(std::move(content), 20) : content;
      }
      case Kind::tabs: {
        ZQTracerMixin::trace(tabsLogger(), "second level");
        std::vector<ZQTabPagePtr> pages;
        // Each subpage goes through this same method with nested set, which matters for the fields
        // kind alone. The caption is copied into its callback, so the tab does not depend on the
        // plan, which may be reset while the tab is alive.
        for (const auto& subpage : page.subpages) {
          pages.push_back(std::make_shared<const ZQTabPage>(ZQTabPage::Params{
              .tabId = subpage.id,
              .caption = [caption = subpage.caption] { return caption; },
              .content = pageContent(subpage, true),
              .fieldKey = subpage.validationKey}));
        }
        // The margin is 0 here because the subpages of fields and sections bring their own margin
        // of 20.
        return topBordered(ZQTabbedPages::make({.pages = std::move(pages)}), 0);
      }
      case Kind::sections: {
        ZQTracerMixin::trace(tabsLogger(), "third level");
        std::vector<ViewPtr> sections;
        for (const auto& s : page.sections) sections.push_back(section(s));
        // The layout spreads the sections over columns by weight, so a section with many fields
        // counts for more than a short one.
        auto columns = ZQNewsPaperLayout::make({.children = std::move(sections),
                                                .columnWidth = view().params.width,
                                                .chunkWeight = &ZQMetadataTabSection::chunkWeight});
        return topBordered(scrolling(material::ZQFocusGroup::make({.child = columns})), 20);
      }
    }
    return ev::Empty();
  }

  // The content of each page is made here on every build, not when its tab is chosen. An empty
  // plan gives an empty view without a tab bar.
  ViewPtr firstLevel() {
    const auto& pages = plan();
    if (pages.empty()) return ev::Empty();
    std::vector<ZQTabPagePtr> tabs;
    for (const auto& page : pages) {
      tabs.push_back(std::make_shared<const ZQTabPage>(ZQTabPage::Params{.tabId = page.id,
                                                                          .caption = [caption = page.caption] { return caption; },
                                                                          .content = pageContent(page),
                                                                          .fieldKey = page.validationKey}));
    }
    return ZQTabbedPages::make({.pages = std::move(tabs)});
  }

  bool started_ = false;
  bool shown_ = false;
  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<ZQCustomerConfiguration> configuration_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<UserGroupsStore> groups_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<TavrixFolder> topFolder_;
  // Null until loaded, and afterwards too when the record has no media folder.
  std::shared_ptr<TavrixFolder> mediaFolder_;
  // Empty means not yet computed, which differs from a computed plan without pages.
  std::optional<std::vector<Page>> plan_;
  engine::async::ScopedTimer delay_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataTabs::createState() const { return std::make_unique<ZQMetadataTabsState>(); }

}  // namespace tavrix
