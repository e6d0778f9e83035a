// The shop DNA region filter of the file list and the linked-users column.

#include "applications/zq_file_system_app/zq_file_system_app_state.h"

#include <algorithm>

#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_application.h"
#include "core/text/text.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"

namespace tavrix {

using engine::async::Future;
using engine::async::Millis;

// ---- Shop DNA region ----

std::string ZQFileSystemAppState::normalizedDnaRegio(const std::string& value) {
  // Both "--" and "n_v_t" stand for no region and become empty, which the region filter takes as
  // "keep every record".
  return value == "--" || value == "n_v_t" ? std::string() : value;
}

// Takes the region from the user's record in the users store when it is there, else from the
// session's own user. It has to run before the list settings are read, because fixedRegio_ decides
// whether a stored region may replace this one.
void ZQFileSystemAppState::initRegion() {
  if (!services_.user || !services_.customerConfiguration) return;
  const std::string field = services_.customerConfiguration->metaDnaRegio();
  auto user = services_.user->user();
  std::shared_ptr<TavrixUser> record =
      user && user->id && services_.users ? services_.users->findById(*user->id) : nullptr;
  if (!record) record = user;
  dnaRegio_ = record ? normalizedDnaRegio(record->getField(field, Value("")).toString()) : "";
  // While a customer is impersonated the region is only a starting value and is not fixed.
  if (services_.user->impersonateCustomer() || !services_.definitions || !record) return;
  auto definition = services_.definitions->findByName(field);
  if (!definition || !definition->id) return;
  const auto ids = record->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  // The region is fixed only when the user's record is linked to the region's definition and also
  // holds a real region. A linked user with "--" can still choose.
  if (std::find(ids.begin(), ids.end(), *definition->id) != ids.end() && !dnaRegio_.empty()) fixedRegio_ = true;
}

void ZQFileSystemAppState::installDnaRegioFilter() {
  const std::string field = services_.customerConfiguration ? services_.customerConfiguration->metaDnaRegio() : "regio";
  doUpdateFileListFilters(
      ZQFileSystemFilterType::regio,
      Filtering::makeFilter([this, alive = guard_.token(), field](const Filtering::Records& records) {
        // The list may filter after the state is gone: then it keeps every record.
        if (alive.expired()) return records;
        // Reads the region when the list filters, so that a change counts at the next filtering.
        const std::string regio = dnaRegio_;
        if (regio.empty()) return records;
        Filtering::Records kept;
        for (const auto& r : records) {
          // The comparison is exact. A record without the field reads as empty and is left out as
          // soon as a region is chosen.
          if (r->getField(field, Value("")).toString() == regio) kept.push_back(r);
        }
        return kept;
      }));
}

// A null filter empties the region slot, so commands started afterwards get no region filter
// either.
void ZQFileSystemAppState::clearDnaRegioFilter() { doUpdateFileListFilters(ZQFileSystemFilterType::regio, nullptr); }

// Brings the filter in line with the folder and tells whether the user may choose a region. The
// result is true only in the DNA folder, with no fixed region and with a known definition. A fixed
// region still filters but gives false.
bool ZQFileSystemAppState::doUpdateDnaRegioSelector() {
  if (!isDnaFolder_) {
    clearDnaRegioFilter();
    return false;
  }
  if (fixedRegio_) {
    installDnaRegioFilter();
    return false;
  }
  const std::string field = services_.customerConfiguration ? services_.customerConfiguration->metaDnaRegio() : "regio";
  if (!services_.definitions || !services_.definitions->findByName(field)) {
    clearDnaRegioFilter();
    return false;
  }
  installDnaRegioFilter();
  return true;
}

// No value counts as "n_v_t" and so clears the region.
void ZQFileSystemAppState::ON_DnaRegioChanged(const std::optional<std::string>& value) {
  dnaRegio_ = normalizedDnaRegio(value.value_or("n_v_t"));
  // The installed filter reads dnaRegio_ when it runs and is not replaced here, so the listeners
  // must be told or the list would keep showing the old region.
  fileFiltering_->notifyListeners();
  rebuild();
  doSaveCookieSettings();
}

void ZQFileSystemAppState::ON_DnaLinkUsers(std::int64_t shopRecordId) {
  if (services_.dialogs) services_.dialogs->dnaUsers(customerId(), shopRecordId);
}

// The first answer given in the DNA folder is kept in usersColumn_, and later calls return it
// without asking the user or the definitions again.
bool ZQFileSystemAppState::shouldRenderUsersColumnInShopDnaList() {
  if (usersColumn_) return *usersColumn_;
  // Decided once the path's folder is open: the list is built before the
  // start has found it, and a decision kept from then would hide the column.
  if (!isDnaFolder_) return false;
  auto active = [this](const std::string& name) {
    auto d = services_.definitions ? services_.definitions->findByName(name) : nullptr;
    return d && d->active;
  };
  const auto& config = services_.customerConfiguration;
  const bool allowed = services_.user && (services_.user->impersonateCustomer() ||
                                          services_.user->isValidForUserGroups(
                                              {UserGroup::admin, UserGroup::dev, UserGroup::manager}, false));
  // The column needs a writable application opened on a path, an allowed user, and both link
  // definitions present and active. One inactive definition is enough to hide it.
  usersColumn_ = !readOnly_ && fixedFolder_ && allowed && config &&
                 active(config->metaUserDnaLink()) && active(config->metaUserDnaLinks());
  return *usersColumn_;
}

std::vector<std::string> ZQFileSystemAppState::fileRecordListFields() {
  // Works on a copy: the extra column must not enter fields_, because those are written to the
  // user's settings.
  auto fields = fields_;
  if (isDnaFolder_ && shouldRenderUsersColumnInShopDnaList()) fields.push_back("dna-linked-users-icon");
  return fields;
}

// The extra column has no stored definition, so one is built in memory under the same conditions
// as the field itself.
std::vector<std::shared_ptr<TavrixMetadataDefinition>> ZQFileSystemAppState::fileRecordListFakeMetadataDefinitions() {
  if (!isDnaFolder_ || !shouldRenderUsersColumnInShopDnaList()) return {};
  auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  // This name must equal the one fileRecordListFields adds, or the column and its definition no
  // longer belong together.
  d->name = "dna-linked-users-icon";
  d->inputType = "TextInput";
  d->valueType = "String";
  d->label = JsonBlob::fromMap(Value::map({{"en_US", Value("")}, {"nl_NL", Value("")}}));
  return {d};
}

}  // namespace tavrix
