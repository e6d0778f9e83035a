/*
 * Turns a record's id list into names on each build and shows them as lines of text, with a button
 * for changing the list where that is offered. The make functions fix the kind, and the kind then
 * selects the id list, the store, the label and the dialog. Users first pass through a step after
 * the frame that fetches those the store lacks; the other kinds show their names from the first
 * build. Picker dialogs sit in a process-wide map by kind. When one completes, the state reports
 * the record and rebuilds, which reads the edited ids again.
 */
#include "ui/components/users/zq_record_fields.h"

#include <map>

#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "ui/components/common/zq_component_texts.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

std::map<ZQRecordFieldKind, ZQRecordPickerDialog>& dialogs() {
  static std::map<ZQRecordFieldKind, ZQRecordPickerDialog> registered;
  return registered;
}

const char* returnedPrefix(ZQRecordFieldKind kind) {
  switch (kind) {
    case ZQRecordFieldKind::users:
      return "USERSPICKER DIALOG RETURNED ";
    case ZQRecordFieldKind::userGroups:
      return "USERGROUPSPICKER DIALOG RETURNED ";
    case ZQRecordFieldKind::metadataDefinitions:
      return "METADATADEFINITIONSPICKER DIALOG RETURNED ";
  }
  return "";
}

// Walks the store and not the ids, so the names come in store order and an id the store does not
// hold drops out silently. With ids {7, 3, 9} and a store holding 3 "Ann" and then 7 "Bob", the
// result is "Ann", "Bob".
template <class R, class Store>
std::vector<std::string> namesFrom(const Store& store, const std::vector<std::int64_t>& ids, bool activeOnly) {
  std::vector<std::string> names;
  const std::set<std::int64_t> wanted(ids.begin(), ids.end());
  for (const auto& record : store.findAll()) {
    // The id is optional and has to be tested before it is dereferenced; a record without one
    // cannot match.
    if (!record->id || !wanted.contains(*record->id)) continue;
    // An inactive record is only left out of the display; its id stays in the record's list.
    if (activeOnly && !record->active) continue;
    names.push_back(record->name);
  }
  return names;
}

class RecordFieldState final : public ev::State<ZQRecordField> {
 public:
  void initState() override {
    // Called for its side effect: a record without a list of this kind gets an empty one. The
    // returned reference is not needed here.
    if (view().params.record) ZQRecordField::ids(*view().params.record, view().params.kind);
    if (view().params.kind != ZQRecordFieldKind::users) {
      initialised_ = true;
      return;
    }
    // Put off until after the frame because initialise calls setState, which would otherwise
    // happen while this state is still being set up.
    postFrameCallback([this] { initialise(); });
  }
  void dispose() override { guard_.dispose(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    const ZQComponentTexts texts = ZQComponentTexts::of(context);
    std::vector<std::string> names;
    // Until the users step has run, names stays empty and the row shows "--". The same happens
    // without a record or without the matching store.
    if (initialised_ && p.record) {
      const auto& list = ZQRecordField::ids(*p.record, p.kind);
      if (p.kind == ZQRecordFieldKind::users) {
        if (auto users = context.maybeRead<UsersStore>()) names = namesFrom<TavrixUser>(*users, list, true);
      } else if (p.kind == ZQRecordFieldKind::userGroups) {
        if (auto groups = context.maybeRead<UserGroupsStore>()) names = namesFrom<TavrixUserGroup>(*groups, list, true);
      } else if (auto definitions = context.maybeRead<MetadataDefinitionsStore>()) {
        // Definitions are listed whether active or not, unlike users and groups.
        names = namesFrom<TavrixMetadataDefinition>(*definitions, list, false);
      }
    }
    // A disabled definitions field keeps the normal look of the form field around it; its lines
    // and its button still follow p.disabled.
    const bool disabledLook = p.disabled && p.kind != ZQRecordFieldKind::metadataDefinitions;
    std::vector<ev::ViewPtr> lines;
    for (const auto& line : ZQRecordField::lines(names)) {
      lines.push_back(material::ZQText::make({.text = line, .disabled = p.disabled}));
    }
    std::function<std::string()> label = p.label;
    // Users and groups replace whatever label the caller passed, so params.label takes effect for
    // definitions only.
    if (p.kind == ZQRecordFieldKind::users) label = [texts] { return std::string(texts.users()); };
    if (p.kind == ZQRecordFieldKind::userGroups) label = [texts] { return std::string(texts.userGroups()); };
    // Users and groups need a listener as well as editable before the button appears; for
    // definitions editable is enough. An editable groups field without onChanged therefore shows
    // names and no button.
    const bool offersButton = p.editable && (p.kind == ZQRecordFieldKind::metadataDefinitions || p.onChanged);
    std::vector<ev::ViewPtr> row = {ev::Column({.children = std::move(lines), .crossAlign = ev::CrossAlign::Start}),
                                    ev::Spacer()};
    if (offersButton) {
      row.push_back(material::ZQIconButton::make({.onPressed = [this] { ON_PickerClick(); },
                                                  .icon = material::ZQIcons::more,
                                                  .tooltip = label,
                                                  .disabled = p.disabled}));
    }
    return ZQTavrixFormField::make({.label = label,
                                    .child = ev::Row({.children = std::move(row), .crossAlign = ev::CrossAlign::Start}),
                                    .disabled = disabledLook,
                                    .dividerLines = ZQFormFieldDividerLines::bottomOnly});
  }

 private:
  // Requests each user the store cannot find. Each answer triggers a setState with nothing to
  // change, because build looks the names up in the store again.
  void initialise() {
    auto users = context().maybeRead<UsersStore>();
    const auto& p = view().params;
    if (users && p.record) {
      for (std::int64_t id : ZQRecordField::ids(*p.record, p.kind)) {
        if (users->findById(id)) continue;
        users->fetchById(Value(id)).then(guard_.bind([this](const auto&) { setState([] {}); }));
      }
    }
    // Does not wait for the fetches: known users appear at once and the others as their answers
    // arrive. It also runs without a store or record, so the flag is set in every case.
    setState([this] { initialised_ = true; });
  }

  void ON_PickerClick() {
    const auto& p = view().params;
    // find is used because operator[] would insert an empty dialog for a kind that has none
    // registered.
    auto found = dialogs().find(p.kind);
    if (found == dialogs().end() || !p.record) return;
    // Copied, since p refers to the current view's params and that view may have been replaced by
    // the time the dialog closes.
    const auto kind = p.kind;
    found->second(context(), p.record)
        .then(guard_.bind([this, kind](const std::string& result) {
          engine::log::Logger::get("ZQRecordField").finest(returnedPrefix(kind) + result);
          // Read again after the dialog, so that the callback and record of the current view are
          // used. The result text is only logged; the edit itself is already in the record's list.
          const auto& now = view().params;
          if (now.onChanged) now.onChanged(now.record);
          setState([] {});
        }));
  }

  bool initialised_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQRecordField::createState() const { return std::make_unique<RecordFieldState>(); }

void ZQRecordField::setPickerDialog(ZQRecordFieldKind kind, ZQRecordPickerDialog dialog) {
  dialogs()[kind] = std::move(dialog);
}

// The three lists share one type, so the conditional yields the member itself and not a copy.
// Filling a missing list and editing through the returned reference therefore both change the
// record. The reference holds only as long as the record and its list are not replaced.
std::vector<std::int64_t>& ZQRecordField::ids(IDatabaseObject& record, ZQRecordFieldKind kind) {
  auto& list = kind == ZQRecordFieldKind::users        ? record.userIds
               : kind == ZQRecordFieldKind::userGroups ? record.userGroupIds
                                                       : record.metadataDefinitionIds;
  if (!list) list = std::vector<std::int64_t>{};
  return *list;
}

std::vector<std::string> ZQRecordField::lines(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const auto& name : names) {
    // insert reports true only for a name not seen before, so "Ann", "Bob", "Ann" gives two lines.
    // Two different records that share a name also appear as one line.
    if (seen.insert(name).second) out.push_back("\u2022\u2002" + name);
  }
  if (out.empty()) out.push_back("--");
  return out;
}

// Overwrites any kind the caller set in the params, as do the two functions below.
ev::ViewPtr ZQUsersField::make(ZQRecordFieldParams params) {
  params.kind = ZQRecordFieldKind::users;
  return std::make_shared<const ZQRecordField>(std::move(params));
}
ev::ViewPtr ZQUserGroupsField::make(ZQRecordFieldParams params) {
  params.kind = ZQRecordFieldKind::userGroups;
  return std::make_shared<const ZQRecordField>(std::move(params));
}
ev::ViewPtr ZQMetadataDefinitionsField::make(ZQRecordFieldParams params) {
  params.kind = ZQRecordFieldKind::metadataDefinitions;
  return std::make_shared<const ZQRecordField>(std::move(params));
}

}  // namespace tavrix
