// The media tab of the DNA key tabs lists its folder's files with the record
// list, from when the library is loaded: all of them on one page, as tiles
// with their thumbnails, information and content icons, several selectable.

#include "core/models/record_stores/files_store.h"
#include "lists/zq_record_list.h"
#include "metadata/zq_metadata_tab_media.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

namespace {

engine::view::ViewPtr mediaRecordList(const ZQMediaRecordListParams& p) {
  return ZQRecordList::of<FilesStore, TavrixFile>(
      {.store = p.store,
       .parentId = p.parentId,
       .applicationId = "zq-metadata-tab-media",
       .viewType = p.viewType,
       .pageSize = 0,
       .fields = p.fields,
       .multipleSelect = true,
       .onSelectionChanged = [on = p.onSelectionChanged](engine::view::BuildContext&, const RecordIds& ids) {
         if (on) on(ids);
       },
       .showItemInfoIcon = true,
       .showFileContentIcon = true,
       .showThumbnails = true,
       .onItemInfo = [on = p.onItemInfo](engine::view::BuildContext&, std::int64_t id) {
         if (on) on(id);
       },
       .onFileContent = [on = p.onItemContent](engine::view::BuildContext&, std::int64_t id, const std::string& name,
                                               const std::string& kind) {
         if (on) on(id, name, kind);
       },
       .statusTextBuilder = [count = p.countLabel](engine::view::BuildContext&, std::size_t n) {
         return count ? count(n) : std::to_string(n);
       }});
}

const bool mediaRecordListRegistered = [] {
  ZQMetadataTabMediaParts::setRecordList(mediaRecordList);
  return true;
}();

}  // namespace

}  // namespace tavrix
