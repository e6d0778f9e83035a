/*
 * Connects a record editor's round with the metadata container on screen by way of one global key.
 * The round gets a set of functions that look the container up at each call, so it never holds a
 * pointer to a view that may go. In the other direction, reports are passed to the container, and
 * the access rows send their choices to the round.
 */
#include "appkit/slideouts/zq_record_editor_link.h"

#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"

namespace tavrix {

namespace ev = engine::view;

ZQRecordEditorForm ZQRecordEditorLink::form(bool updatesVisibility) const {
  // The functions capture the key and not this link, so they stay usable even if the form outlives
  // the link.
  auto key = key_;
  auto container = [key] { return key->currentState<ZQMetadataContainerState>(); };
  // fetchData uses the container without a null check: callers must ask mounted() first, as the
  // round's collect() does. The other functions cope with a container that has gone and answer
  // null, nothing or an empty list.
  return ZQRecordEditorForm{
      .mounted = [container] { return container() != nullptr; },
      .fetchData = [container] { return container()->fetchData(); },
      .editor = [container](const std::string& name) -> IMetadataEditorState* {
        auto* c = container();
        return c ? c->getEditor(name) : nullptr;
      },
      .updateVisibilityTargets = [container, updatesVisibility] {
        if (!updatesVisibility) return;
        if (auto* c = container()) c->doUpdateVisibilityTargets();
      },
      .unreadFields = [container] {
        auto* c = container();
        return c ? c->fieldsWithUnreadInput() : std::vector<std::string>{};
      }};
}

ZQMetadataContainerState* ZQRecordEditorLink::container() const {
  return key_->currentState<ZQMetadataContainerState>();
}

void ZQRecordEditorLink::showReport(const std::shared_ptr<const TavrixValidationResult>& report) {
  // Compares pointers, not contents. Since shown_ shares ownership, the old report's address
  // cannot be reused by a new one while it is remembered.
  if (report == shown_) return;
  shown_ = report;
  if (auto* c = container(); c && shown_) c->doUpdateValidationReport(*shown_);
}

ZQMetadataSettings::ValueChanged ZQRecordEditorLink::fieldChanged(const void* owner,
                                                                  std::function<void(const std::string&)> onField) {
  return ZQMetadataSettings::ValueChanged::of(
      owner, "valueChanged", [onField = std::move(onField)](const IMetadataEditorComponent& component,
                                                            IMetadataEditorState&) {
        auto definition = component.metadataDefinition();
        const std::string& id = component.parameters().id();
        // An editor with the id "a" reports "a"; one with an empty id and a definition named "b"
        // reports "b". With neither, onField gets an empty name.
        onField(id.empty() && definition ? definition->name : id);
      });
}

std::vector<ZQMetadataFieldEntry> ZQRecordEditorLink::accessRows(const std::shared_ptr<ZQRecordEditorRound>& round,
                                                                 const IDatabaseObject& record, bool disabled,
                                                                 bool editable) {
  // The rows hold the round weakly: they do not keep it alive, and a choice that arrives after its
  // end is dropped. Each row edits its own copy of the record, so the round's record changes only
  // through the setters.
  std::weak_ptr<ZQRecordEditorRound> weak = round;
  return {zqRecordFieldRow(ZQRecordFieldKind::userGroups, ZQSlideoutRecords::copyOf(record), disabled, editable, true,
                           [weak](const std::shared_ptr<IDatabaseObject>& r) {
                             if (auto round = weak.lock()) {
                               // A missing list is passed on as an empty one, which the round
                               // keeps as a choice of no groups; that differs from never having
                               // chosen.
                               round->setUserGroupIds(r->userGroupIds.value_or(std::vector<std::int64_t>{}));
                             }
                           }),
          zqRecordFieldRow(ZQRecordFieldKind::users, ZQSlideoutRecords::copyOf(record), disabled, editable, true,
                           [weak](const std::shared_ptr<IDatabaseObject>& r) {
                             // As with the groups, a missing list counts as choosing nobody.
                             if (auto round = weak.lock()) round->setUserIds(r->userIds.value_or(std::vector<std::int64_t>{}));
                           })};
}

std::vector<ev::ViewPtr> ZQRecordEditorLink::footer(std::function<void()> validate, std::function<void()> cancel,
                                                    std::function<void()> save, bool disabled) {
  return {ZQValidateButton::make({.onPressed = std::move(validate), .disabled = disabled, .showLabel = true}),
          ev::Spacer(),
          ZQCancelButton::make({.onPressed = std::move(cancel), .disabled = disabled, .showLabel = true}),
          ZQSaveButton::make({.onPressed = std::move(save), .disabled = disabled, .showLabel = true})};
}

}  // namespace tavrix
