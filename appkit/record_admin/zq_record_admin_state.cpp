/*
 * Keeps an administration application's list settings, selection and filters, and starts its
 * drawer commands. Stored settings come in through start() and ON_CookieSettings(). A later change
 * by the user updates a field, tells the listeners and goes back out through
 * doSaveCookieSettings(), while the selection and the slide-out flag are never stored. Commands
 * take the path run(), runCommand(), commandContext(), and the context hands them this object, so
 * that they can call back describe(), launch(), transform() and exportFileName().
 */
#include "appkit/record_admin/zq_record_admin_state.h"

#include <algorithm>

#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "core/formatters/date_time_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/record_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_application.h"
#include "core/extensions/string_extension.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/types/i_uuid_factory.h"
#include "core/values/record_ids.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix {

using engine::async::Future;

// The configuration and the runner are held by reference and must outlive the state. A null
// application info is replaced by an empty one, because applicationId() dereferences it unchecked.
ZQRecordAdminState::ZQRecordAdminState(const ZQRecordAdminConfig& config, ZQApplicationInfoPtr applicationInfo,
                                       ZQRecordAdminServices services, ZQCommandRunner& runner)
    : config_(config),
      applicationInfo_(applicationInfo ? std::move(applicationInfo) : ZQApplicationInfo::make({})),
      services_(std::move(services)),
      log_(engine::log::Logger::get(config.loggerName)),
      filtering_(std::make_shared<Filtering>()),
      fields_(config.defaultFields),
      runner_(runner) {
  doSeedCookieSettings();
  doBuildDropdownOptions();
}

ZQRecordAdminState::~ZQRecordAdminState() = default;

Future<void> ZQRecordAdminState::start() {
  if (started_) co_return;
  // Set before the first co_await, so a second call returns at once even while the first is still
  // loading. Its completion therefore does not mean that the settings are there.
  started_ = true;
  ZQTracerMixin::trace(log_, "initState");
  // Without a user or a customer name the settings go under the prefix followed by the word
  // "null", so the name must be composed before the load begins.
  const std::string customer =
      services_.user ? services_.user->customerName().value_or("null") : std::string("null");
  cookies_.cookieSettingsName = config_.cookieSettingsPrefix + customer;
  auto loading = doLoadCookieSettings();
  // The fetch needs a store, a fetch function and a configured fetchAtStart that agrees; if one of
  // them is absent, only the settings load.
  if (services_.store && services_.fetchRecords && config_.fetchAtStart &&
      config_.fetchAtStart(*services_.store, services_.user.get())) {
    auto fetching = services_.fetchRecords();
    co_await guard_.bind(fetching);
  }
  co_await guard_.bind(loading);
}

void ZQRecordAdminState::dispose() {
  // The guard goes first, so that work bound to it is stopped before the filters and the listeners
  // it would touch are disposed.
  guard_.dispose();
  filtering_->dispose();
  ZQChangeNotifier::dispose();
}

// ---- List settings ----

void ZQRecordAdminState::doSeedCookieSettings() {
  auto& s = *cookies_.cookieSettings();
  s.set("showInactive", Value(showInactive_));
  s.set("multipleSelect", Value(multipleSelect_));
}

Future<void> ZQRecordAdminState::doLoadCookieSettings() {
  if (!services_.application) co_return;
  auto loading = cookies_.doLoadCookieSettings(*services_.application);
  // Bound to the guard because the code after the wait uses this object, which may have been
  // disposed in the meantime.
  auto settings = co_await guard_.bind(loading);
  ON_CookieSettings(settings);
}

// Applies stored settings over the present ones. A missing key leaves its value alone, and null
// settings change nothing, but the options, the filter and the listeners are refreshed either way.
// Nothing is saved from here.
void ZQRecordAdminState::ON_CookieSettings(const JsonObjectPtr& settings) {
  ZQTracerMixin::trace(log_, "_ON_CookieSettings");
  if (settings) {
    const auto& s = *settings;
    showInactive_ = s.getBoolean("showInactive", showInactive_);
    multipleSelect_ = s.getBoolean("multipleSelect", multipleSelect_);
    // A stored name that names no view type keeps the present one.
    if (auto type = viewTypeByName(s.getString("viewtype", std::string(name(viewtype_))))) viewtype_ = *type;
    // The key is tested rather than the list, so a stored empty selection replaces the default
    // fields while an absent one keeps them.
    if (s.containsKey("fields")) fields_ = s.getStrings("fields");
    if (services_.hiddenFields) {
      // Has to follow the reading of the view type above, since the hidden fields depend on it;
      // asked earlier, it would drop the fields of the previous type.
      const auto hidden = services_.hiddenFields(viewtype_);
      std::erase_if(fields_, [&](const std::string& f) { return std::ranges::find(hidden, f) != hidden.end(); });
    }
    // The filters are stored as JSON text inside the settings. Rows are gathered in a local list,
    // so filters_ is replaced only once the reading has ended.
    if (s.containsKey("filters")) {
      std::vector<ListFilterObject> rows;
      try {
        auto list = JsonObjectV2::fromJsonString(s.getString("filters", "[]"));
        if (auto items = list ? list->toList() : nullptr) {
          for (const auto& item : *items) rows.push_back(ListFilterObject::fromMap(item));
        }
      } catch (...) {
        // One unreadable row discards those read before it too, and the default row below takes
        // their place; a half-read filter is never applied.
        rows.clear();
      }
      // Also reached for a stored "[]", so after a load that has the key there is at least one
      // row.
      if (rows.empty()) {
        rows.push_back(ListFilterObject(std::string("name"), "contains", Value(""),
                                        services_.uuids ? services_.uuids->newUuid() : std::string()));
      }
      filters_ = std::move(rows);
    }
  }
  doBuildDropdownOptions();
  installSheetFilter();
  rebuild();
}

// Puts the condition rows into the first filter slot; the search box uses the second, so neither
// replaces the other. The filter works on its own copy of the rows, which means a change of
// filters_ has no effect on the list until this runs again.
void ZQRecordAdminState::installSheetFilter() {
  auto rows = filters_;
  filtering_->setListFilterImpl1(Filtering::makeFilter([rows](const Filtering::Records& records) {
    Filtering::Records kept;
    for (const auto& r : records) {
      if (passesListFilter(rows, *r)) kept.push_back(r);
    }
    return kept;
  }));
}

void ZQRecordAdminState::doSaveCookieSettings() {
  // Until the stored settings have loaded nothing is written, so an early change cannot overwrite
  // them with defaults.
  if (!cookies_.cookieSettingsLoaded() || !services_.application) return;
  auto& s = *cookies_.cookieSettings();
  // Builds the array text that ON_CookieSettings() parses: two rows give "[{...},{...}]", none
  // gives "[]".
  std::string filters = "[";
  for (std::size_t i = 0; i < filters_.size(); ++i) filters += (i ? "," : "") + filters_[i].toJson()->toString();
  filters += "]";
  s.set("showInactive", Value(showInactive_));
  s.set("multipleSelect", Value(multipleSelect_));
  s.set("viewtype", Value(std::string(name(viewtype_))));
  s.set("fields", Value::stringList(fields_));
  s.set("filters", Value(filters));
  cookies_.doSaveCookieSettings(*services_.application);
  doBuildDropdownOptions();
}

// The entries hold copies of the two flags, so this must run after each change of them or the menu
// shows old check marks.
void ZQRecordAdminState::doBuildDropdownOptions() {
  dropdownOptions_ = {{AdminOption::Kind::multipleSelect, multipleSelect_},
                      {AdminOption::Kind::showInactive, showInactive_}};
}

void ZQRecordAdminState::ON_OptionChosen(AdminOption::Kind kind) {
  // The selection stays when multiple selection is switched off.
  if (kind == AdminOption::Kind::multipleSelect) multipleSelect_ = !multipleSelect_;
  if (kind == AdminOption::Kind::showInactive) showInactive_ = !showInactive_;
  // Needed before the listeners are told, as they may read the options. The save below rebuilds
  // them too, but only after notifying, and not at all when it returns early.
  doBuildDropdownOptions();
  rebuild();
  doSaveCookieSettings();
}

void ZQRecordAdminState::ON_ViewTypeChanged(ViewType type) {
  ZQTracerMixin::trace(log_, "_ON_ViewTypeChanged");
  viewtype_ = type;
  rebuild();
  doSaveCookieSettings();
}

void ZQRecordAdminState::ON_ListFilter(std::vector<ListFilterObject> rows) {
  ZQTracerMixin::trace(log_, "_ON_ListFilter");
  filters_ = std::move(rows);
  // The new filter is in place before the listeners are told, so a list that redraws on the
  // notification already uses the new rows.
  installSheetFilter();
  rebuild();
  doSaveCookieSettings();
}

void ZQRecordAdminState::ON_FieldsChanged(std::vector<std::string> fields, bool save) {
  fields_ = std::move(fields);
  rebuild();
  // With save false the listeners see the new fields, but the stored selection stays as it was.
  if (save) doSaveCookieSettings();
}

std::vector<std::string> ZQRecordAdminState::fixedFields() const {
  std::vector<std::string> out = config_.fixedFields;
  if (services_.hiddenFields) {
    // Asked anew on each call, so the result follows the view type. The strings can be moved
    // because the function returns a list of its own.
    for (auto& f : services_.hiddenFields(viewtype_)) out.push_back(std::move(f));
  }
  return out;
}

std::vector<std::shared_ptr<TavrixMetadataDefinition>> ZQRecordAdminState::extraColumnDefinitions() const {
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> out;
  for (const auto& column : config_.extraColumns) {
    auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    d->name = column.name;
    d->inputType = column.inputType;
    d->valueType = column.valueType;
    // The label carries both the English and the Dutch text, so the definition does not depend on
    // the language in use when it is made.
    d->label = JsonBlob::fromMap(Value(getLabelObject(column.label(TextLanguage::en), column.label(TextLanguage::nl))));
    out.push_back(std::move(d));
  }
  return out;
}

// ---- List and slide-out ----

std::vector<const ZQAdminDrawerEntry*> ZQRecordAdminState::drawerEntries() const {
  // The pointers lead into the configuration's drawer and hold only as long as that list is
  // unchanged. An entry without a shown function is always included; sub-entries are not looked at
  // here but in subEntries().
  std::vector<const ZQAdminDrawerEntry*> out;
  for (const auto& entry : config_.drawer) {
    if (!entry.shown || entry.shown(*this)) out.push_back(&entry);
  }
  return out;
}

std::vector<const ZQAdminDrawerEntry*> ZQRecordAdminState::subEntries(const ZQAdminDrawerEntry& entry) const {
  std::vector<const ZQAdminDrawerEntry*> out;
  for (const auto& sub : entry.subEntries) {
    if (!sub.shown || sub.shown(*this)) out.push_back(&sub);
  }
  return out;
}

void ZQRecordAdminState::ON_ListFilterSimple(Filtering::Filter filter) {
  ZQTracerMixin::finest(log_, "filter on: " + std::string(filter ? "search" : "none"));
  filtering_->setListFilterImpl2(std::move(filter));
}

void ZQRecordAdminState::ON_SelectionChanged(AdminIds ids) {
  ZQTracerMixin::trace(log_, "_ON_SelectionChanged");
  // An unchanged selection causes no notification. The comparison heeds order: {7, 4} after {4, 7}
  // counts as a change.
  if (ids == selectedRecordIds_) return;
  selectedRecordIds_ = std::move(ids);
  rebuild();
}

void ZQRecordAdminState::ON_SlideoutOpened(bool open) {
  if (open == slideoutOpen_) return;
  slideoutOpen_ = open;
  rebuild();
}

// ---- Commands ----

AdminCommandContext ZQRecordAdminState::commandContext(const TavrixText& texts, std::optional<std::int64_t> rowId) {
  // The launch function captures this object, so the state must still exist when a command calls
  // it. Going through launch() keeps the services' own launcher in effect for commands.
  AdminCommandContext context{{.runner = runner_,
                               .guard = guard_,
                               .texts = TavrixText::lasting(texts),
                               .log = log_,
                               .launch = [this](const ZQApplicationInfoPtr& info) { launch(info); }},
                              {.ids = selectedRecordIds_,
                               .fields = fields_,
                               .rowId = rowId,
                               .config = config_,
                               .services = services_,
                               .launches = *this}};
  // Comes last, so that a derived class finds the context filled in and can add to it or replace
  // parts.
  completeCommandContext(context);
  return context;
}

namespace {
// Searches depth first: an entry is tested before its sub-entries, and these before the next
// entry. When an id occurs twice, the first in that order wins.
const ZQAdminDrawerEntry* adminEntryNamed(const std::vector<ZQAdminDrawerEntry>& entries, const std::string& id) {
  for (const auto& entry : entries) {
    if (entry.id == id) return &entry;
    if (const auto* sub = adminEntryNamed(entry.subEntries, id)) return sub;
  }
  return nullptr;
}
}  // namespace

Future<void> ZQRecordAdminState::run(const std::string& entryId, const TavrixText& texts) {
  const auto* entry = adminEntryNamed(config_.drawer, entryId);
  // An unknown id, or an entry that has no command of its own, gives a future that is already
  // complete. The entry's shown function is not consulted.
  if (!entry || !entry->command) return Future<void>::value();
  return runCommand(*entry->command, texts);
}

Future<void> ZQRecordAdminState::runCommand(const AdminCommand& command, const TavrixText& texts,
                                            std::optional<std::int64_t> rowId) {
  ZQTracerMixin::trace(log_, command.name());
  // A drawer command begins alike: the drawer closes, then the command checks and locks.
  if (!rowId && services_.closeDrawer) services_.closeDrawer();
  rebuild();
  return command.run(commandContext(texts, rowId));
}

Future<void> ZQRecordAdminState::ON_ItemInfo(std::int64_t id, const TavrixText& texts) {
  return runCommand(AdminCommands::itemInfo(), texts, id);
}

ZQApplicationInfoPtr ZQRecordAdminState::describe(std::string tag, std::string payload, bool modal) const {
  // Width depends on the tag: with wideEditors set and wideViewer not, the editor and batch editor
  // tags open at full width and the viewer tag does not. Other tags never do.
  const bool wide = (config_.wideEditors && (tag == config_.editorTag || tag == config_.batchEditorTag)) ||
                    (config_.wideViewer && tag == config_.viewerTag);
  return ZQApplicationInfo::make({.parentId = applicationId(),
                                  .componentId = services_.uuids ? services_.uuids->newUuid() : std::string(),
                                  .componentTag = std::move(tag),
                                  .componentUnique = "",
                                  .payload = std::move(payload),
                                  .pushValue = "",
                                  .modal = modal,
                                  .fullWidth = wide});
}

void ZQRecordAdminState::launch(const ZQApplicationInfoPtr& info) const {
  if (services_.launch) {
    services_.launch(info);
    return;
  }
  ZQApplicationLauncherService::launch(applicationId(), info, services_.bus);
}

IDatabaseObject& ZQRecordAdminState::transform(IDatabaseObject& record) const {
  // Works on the record in place and returns the same one. A record without a list of definition
  // ids starts from an empty list.
  auto ids = record.metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  for (const auto& name : config_.transformDefinitionNames) {
    auto definition = services_.definitions ? services_.definitions->findByName(name) : nullptr;
    if (!definition) {
      // A missing definition is logged and skipped; the remaining names are still added.
      ZQTracerMixin::warning(log_, name + " is absent");
      continue;
    }
    // The id is dereferenced only after the first test, which sees a missing id as 0. The search
    // avoids duplicates: to ids {3, 5}, definition 5 adds nothing and definition 9 gives {3, 5,
    // 9}.
    if (isRecordId(Value(definition->id.value_or(0))) && std::ranges::find(ids, *definition->id) == ids.end()) {
      ids.push_back(*definition->id);
    }
  }
  // Written back before afterTransform runs, so that hook sees the completed ids and has the last
  // word on the record.
  record.metadataDefinitionIds = std::move(ids);
  if (config_.afterTransform) config_.afterTransform(record, services_, log_);
  return record;
}

std::string ZQRecordAdminState::exportFileName() const {
  const std::string time =
      services_.timestamp ? services_.timestamp() : DateTimeExtension::toPathSuitableString(DateTime::now());
  // With kind "labels" and time "T" the name is "labels_T.json", or "C_labels_T.json" for a
  // customer "C". The whole name passes through toSafeFilename, so characters from the customer
  // name are covered as well.
  if (!config_.exportNamedByCustomer) return StringExtension::toSafeFilename(config_.exportKind + "_" + time + ".json");
  const std::optional<std::string> customer = services_.user ? services_.user->customerName() : std::nullopt;
  // Without a customer name the export fails before anything is written.
  if (!customer) throw std::runtime_error("No customer");
  return StringExtension::toSafeFilename(*customer + "_" + config_.exportKind + "_" + time + ".json");
}

}  // namespace tavrix
