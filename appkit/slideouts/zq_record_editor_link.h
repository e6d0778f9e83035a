#pragma once

// What a record editor slide-out's view hands its round and takes from it:
// the metadata container behind one key (the form the round collects, the
// round's report shown at the fields once for each new report), the field
// change that names the field, the rows of users and user groups whose
// choices go to the round, and the footer of Validate, Cancel and Save.
//
//   round_->setForm(link_.form());
//   roundListener_.listen(round_, [this] { link_.showReport(round_->report()); setState(); });
//   ZQMetadataContainer::make({.key = link_.key(), .settings = settings})

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/slideouts/zq_record_editor_round.h"
#include "engine/view/key.h"
#include "engine/view/view.h"
#include "metadata/zq_metadata_settings.h"

namespace tavrix {

class ZQMetadataContainerState;

class ZQRecordEditorLink {
 public:
  // The container's form; with updatesVisibility the round can ask it to
  // apply its visibility rules again.
  ZQRecordEditorForm form(bool updatesVisibility = false) const;
  const std::shared_ptr<engine::view::GlobalKey>& key() const { return key_; }
  ZQMetadataContainerState* container() const;
  // Shows the report at the fields when it is not the one shown already.
  void showReport(const std::shared_ptr<const TavrixValidationResult>& report);

  // Calls onField with the changed field's name: the editor's id, or its
  // definition's name for an editor without one. Equal for one owner.
  static ZQMetadataSettings::ValueChanged fieldChanged(const void* owner,
                                                       std::function<void(const std::string& field)> onField);
  // The record's user groups and users rows, editable when `editable`; a
  // choice goes to the round, which writes it at its next collection.
  static std::vector<ZQMetadataFieldEntry> accessRows(const std::shared_ptr<ZQRecordEditorRound>& round,
                                                      const IDatabaseObject& record, bool disabled, bool editable);
  // Validate, a gap, Cancel and Save, all disabled when `disabled`.
  static std::vector<engine::view::ViewPtr> footer(std::function<void()> validate, std::function<void()> cancel,
                                                   std::function<void()> save, bool disabled);

 private:
  std::shared_ptr<engine::view::GlobalKey> key_ = std::make_shared<engine::view::GlobalKey>();
  std::shared_ptr<const TavrixValidationResult> shown_;
};

}  // namespace tavrix
