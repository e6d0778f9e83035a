#pragma once

// The configuration of a ZQRecordList (zq_record_list.h): which records it
// lists and how, which fields and icons it shows, and what it tells its
// owner. Every field is fixed when the list is made; a changed configuration
// arrives as a new list view, and the list's state takes what changed.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/types/view_type.h"
#include "core/values/entity_class.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "lists/generic/paging/generic_list_paging.h"
#include "metadata/zq_metadata_renderer.h"

namespace tavrix {

class IDatabaseObject;
class IRecordProvider;
class TavrixMetadataDefinition;
class ZQLocaleModelBase;

// A grid column's widths; a missing part takes the column kind's default.
struct ZQColumnWidth {
  std::optional<double> minWidth{};
  std::optional<double> width{};
};

// An action on one record, given the context of what was clicked.
using ZQRecordAction = std::function<void(engine::view::BuildContext& context, std::int64_t id)>;
// An action on one file: its id, its name as stored and its preview kind
// ("pdf", "image", ...; empty for a name without a known extension).
using ZQFileAction = std::function<void(engine::view::BuildContext& context, std::int64_t id, const std::string& name,
                                        const std::string& previewKind)>;
// Decorates an action's component; the default returns it unchanged.
using ZQIconWrapper = std::function<engine::view::ViewPtr(engine::view::ViewPtr component, std::int64_t id)>;
// Whether an action is offered for the record.
using ZQRecordTest = std::function<bool(const IDatabaseObject& record)>;
// The title of a field's column in the table view.
using ZQColumnLabelProvider = std::function<std::string(engine::view::BuildContext& context,
                                                        const TavrixMetadataDefinition& definition,
                                                        const ZQLocaleModelBase* locale)>;

struct ZQRecordListParams {
  engine::view::KeyPtr key{};

  // ---- Data source and identity ----
  // The record store, the instance provided above the list; ZQRecordList::of
  // sets it with the record class.
  std::shared_ptr<IRecordProvider> store{};
  EntityClass entityClass = EntityClass::TavrixFile;
  // The parent whose children are listed; none lists every record.
  std::optional<std::int64_t> parentId{};
  // The owner's application id: of its status line and of save and next.
  std::string applicationId{};
  // grid, table, tile or shop.
  ViewType viewType = ViewType::table;
  // While false a progress indicator stands for the records.
  bool ready = true;
  bool showInactive = false;
  // Every row and tile read-only; rows of inactive records are in any case.
  bool disabled = false;
  // Selected at the start; the page that holds the first opens.
  RecordIds defaultSelection{};
  // Records per page; 0 puts every record on one page.
  int pageSize = 10;
  // Page numbers the pager offers around the current page.
  int pagingLimit = 5;
  // Shown above the records, and above the empty-list picture.
  engine::view::ViewPtr toolbar{};

  // ---- Fields and columns ----
  std::vector<std::string> leadingFields{"name"};
  std::vector<std::string> fields{};
  // Definitions made in code for fields that have no stored definition.
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> fakeMetadataDefinitions{};
  std::vector<std::string> excludedFields{};
  bool showSystemFields = false;
  bool showFileType = true;
  // Definitions (by name) added to each record's definitions before it is
  // shown; empty means "active" and "name".
  std::vector<std::string> appendedDefinitionNames{};
  std::map<std::string, ZQColumnWidth> columnWidths{};
  // Of the grid's columns and of the table's title row; none: 0xFFCFCFCF.
  std::optional<engine::view::Color> columnBackgroundColor{};
  // The table's field titles; none: the customer's short labels.
  ZQColumnLabelProvider columnLabelProvider{};
  // Grid row height (at least 42) and thumbnail column width; the table
  // row's largest height.
  std::optional<double> rowHeight{};
  bool showHeader = true;
  bool sortable = true;
  bool sortAscending = true;
  // The application's root folder, for the visibility rules.
  std::string rootFolder{};

  // ---- Selection ----
  bool multipleSelect = false;
  bool selectable = true;
  // After every change of the selection, on the next turn of the loop.
  std::function<void(engine::view::BuildContext& context, const RecordIds& selected)> onSelectionChanged{};

  // ---- Per-record icons and files ----
  bool showItemInfoIcon = true;
  bool showItemEditIcon = false;
  bool showItemEditVolatileIcon = false;
  bool showItemDuplicateIcon = false;
  bool showItemDeleteIcon = false;
  bool showImpersonateUserIcon = false;
  bool showResourceLockIcon = true;
  bool showFileContentIcon = false;
  // Needs onFileDownload too.
  bool showFileDownloadIcon = false;
  bool showThumbnails = false;
  bool showFilePreview = false;
  // The table and the file tiles gather the item icons in one menu.
  bool showActionsIcon = false;
  ZQRecordTest itemEditFilter{};
  ZQRecordTest itemEditVolatileFilter{};
  ZQRecordTest itemDuplicateFilter{};
  ZQIconWrapper itemEditIconWrapper{};
  ZQIconWrapper itemEditVolatileIconWrapper{};
  ZQIconWrapper itemDuplicateIconWrapper{};
  ZQIconWrapper itemDeleteIconWrapper{};
  ZQIconWrapper impersonateUserIconWrapper{};
  ZQIconWrapper contentThumbnailWrapper{};
  ZQIconWrapper contentPreviewWrapper{};
  ZQRecordAction onItemInfo{};
  ZQRecordAction onItemEdit{};
  ZQRecordAction onItemEditVolatile{};
  ZQRecordAction onItemDuplicate{};
  ZQRecordAction onItemDelete{};
  ZQRecordAction onImpersonateUser{};
  ZQRecordAction onChildFoldersClick{};
  ZQFileAction onFileContent{};
  ZQFileAction onFileDownload{};
  double thumbnailSize = 42;
  double previewSize = 420;
  bool previewFullWidth = false;
  std::vector<std::string> tileLeftFields{};
  std::vector<std::string> tileRightFields{};
  // Table rows and tiles.
  ZQRowColorCallback rowColorCallback{};

  // ---- Other callbacks ----
  // The status line's text for a number of listed records; also the label
  // of the empty pictures (with 0).
  std::function<std::string(engine::view::BuildContext& context, std::size_t count)> statusTextBuilder{};
  std::function<void(const GenericListRecords& records)> onPagingChanged{};
  // Opens the next record for save and next.
  ZQRecordAction onEditNext{};
  // A tap on the background of the table or the tiles.
  std::function<void()> onListTap{};
  std::function<void()> onEmptyListTap{};
  // Fields whose table cells are their components (editors that the
  // instantiate hook gives) instead of drawn texts.
  std::vector<std::string> componentFields{};
  ZQInstantiateComponentCallback onInstantiateComponent{};
  // The table's identity: a new value builds its rows anew. None: the page's
  // ids and versions, the selection and the column names.
  std::function<std::uint64_t(const RecordIds& pageIds, const RecordIds& pageVersions, const RecordIds& selected,
                              const std::vector<std::string>& headerNames)>
      containerDataTableHashCallback{};
};

}  // namespace tavrix
