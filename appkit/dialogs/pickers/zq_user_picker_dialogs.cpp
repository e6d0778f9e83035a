/*
 * Lets the user choose linked users, linked user groups or debug user groups in one shared
 * two-list dialog, with the kind in the params selecting the data source and the target. The three
 * show() wrappers set that kind and open the dialog; its state takes entries from the matching
 * store and splits them by id against the record, or by name against the user model's debug
 * groups. A change in the picklist sends the right list back through apply() or namesOf() to the
 * same target. Static initialization registers the wrappers with the fields and the debug groups
 * button.
 */
#include "appkit/dialogs/pickers/zq_user_picker_dialogs.h"

#include <algorithm>

#include "appkit/dialogs/pickers/zq_picker_modal.h"
#include "appkit/connectors/zq_user_connector_models.h"
#include "appkit/record_admin/zq_admin_texts.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/buttons/zq_record_dialog_buttons.h"
#include "ui/components/picklist/zq_picklist.h"
#include "ui/components/users/zq_record_fields.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// The debug kind breaks out of the switch to the final return, so a value outside the enumerators
// also gets a logger and no path ends without one.
const engine::log::Logger& pickerLogger(ZQLinkPickerKind kind) {
  switch (kind) {
    case ZQLinkPickerKind::users: return engine::log::Logger::get("ZQUsersPickerDialog");
    case ZQLinkPickerKind::userGroups: return engine::log::Logger::get("ZQUserGroupsPickerDialog");
    case ZQLinkPickerKind::debugUserGroups: break;
  }
  return engine::log::Logger::get("ZQDebugUserGroupsPickerDialog");
}

// Both group kinds map to userGroups, so debug groups get the same row labels as linked ones.
ZQUserLinkKind linkKindOf(ZQLinkPickerKind kind) {
  return kind == ZQLinkPickerKind::users ? ZQUserLinkKind::users : ZQUserLinkKind::userGroups;
}

// An entry without an id is never held. left() can therefore offer such an entry, while right()
// leaves it out.
bool holds(const std::vector<std::int64_t>& ids, const IDatabaseObject& entry) {
  return entry.id && std::find(ids.begin(), ids.end(), *entry.id) != ids.end();
}

// At most one of users_ and groups_ is set, according to the kind, and offered() relies on that to
// pick its source.
class LinkPickerState final : public ev::State<ZQLinkPickerDialog> {
 public:
  void initState() override {
    const auto kind = view().params.kind;
    user_ = context().maybeRead<ZQUserInfoModel>();
    if (kind == ZQLinkPickerKind::users) {
      users_ = context().maybeRead<UsersStore>();
      if (users_) {
        // Listening starts before the fetch, so changes the store announces while fetching already
        // rebuild the lists.
        storeListener_.listen(users_, [this] { setState(); });
        // The completed fetch rebuilds once more, whether or not the store notified. A failed
        // fetch is swallowed, and the dialog goes on with the users the store holds.
        users_->fetch().then(guard().bind([this] { setState(); })).catchError([](std::exception_ptr) {});
      }
    } else {
      // Groups are neither fetched nor listened to here; a build shows what the store holds at
      // that moment.
      groups_ = context().maybeRead<UserGroupsStore>();
    }
  }
  // The listener captures this, and the store is shared with others and can outlive the dialog, so
  // the binding must be released with the state.
  void dispose() override { storeListener_.reset(); }

  ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    const TavrixText& texts = TavrixText::of(context);
    auto form = context.maybeRead<ZQFormFieldModel>();
    const double width = form ? form->slideoutWidth() : ZQFormFieldModel().slideoutWidth();
    const auto entries = offered();
    ZQRecordItems left, right;
    // Debug groups belong to the signed-in user and not to a record, so this branch comes first
    // and ignores p.record. Without a user model the name set is empty and every active group
    // stands on the left.
    if (p.kind == ZQLinkPickerKind::debugUserGroups) {
      const auto names = user_ ? user_->debugUserGroups() : std::set<std::string>{};
      left = ZQLinkPickers::leftByName(entries, names);
      right = ZQLinkPickers::rightByName(entries, names);
    } else if (p.record) {
      left = ZQLinkPickers::left(p.kind, entries, *p.record);
      right = ZQLinkPickers::right(p.kind, entries, *p.record);
    }
    const auto linkKind = linkKindOf(p.kind);
    // The kind is captured by value because the picklist calls the label provider after build()
    // has returned.
    auto label = [linkKind](ev::BuildContext&, const IDatabaseObject& entry, const material::ZQLocaleModel*) {
      return ZQLinkRecords::entryText(linkKind, entry, false);
    };
    ViewPtr picklist = ZQPicklist::make({.key = picklistKey_,
                                         .height = ZQLinkPickerDialog::kHeight - 200,
                                         .showOrderButtons = true,
                                         .itemsLeft = std::move(left),
                                         .itemsRight = std::move(right),
                                         .labelProviderLeft = label,
                                         .labelProviderRight = label,
                                         .onChanged = guard().bind([this] { ON_MembershipChanged(); }),
                                         .onOrderChanged = [] {}});
    const ZQAdminTexts admin(texts);
    const std::string title(p.kind == ZQLinkPickerKind::users ? admin.users() : admin.userGroups());
    return material::ZQDialog::make(
        {.width = width,
         .height = ZQLinkPickerDialog::kHeight,
         .footer = material::ZQDialogFooter::make(
             {.children = {ev::Spacer(), ZQCloseButton::make({.onPressed = guard().bind([this] { ON_CloseClick(); }),
                                                              .disabled = closing_,
                                                              .showLabel = true})}}),
         .body = material::ZQDialogBody::make({.children = {ev::SizedBox({.width = width - 40, .child = picklist})}}),
         .header = material::ZQDialogHeader::make({.title = [title] { return title; }}),
         .busy = closing_});
  }

 private:
  // Gathers the store's entries as plain record pointers, so that the list functions work alike
  // for users and groups. No store gives an empty list.
  ZQLinkPickerEntries offered() const {
    ZQLinkPickerEntries out;
    if (users_) {
      for (const auto& u : users_->find()) out.push_back(u);
    } else if (groups_) {
      for (const auto& g : groups_->find()) out.push_back(g);
    }
    return out;
  }
  // Takes the whole right list after a move and replaces the target's former choice with it. The
  // branches mirror those of build(), so what is written is what the next build reads.
  void ON_MembershipChanged() {
    auto* picklist = picklistKey_->currentState<ZQPicklistState>();
    if (!picklist) return;
    const auto& p = view().params;
    const ZQLinkPickerEntries chosen(picklist->itemsRight().begin(), picklist->itemsRight().end());
    if (p.kind == ZQLinkPickerKind::debugUserGroups) {
      // Names go into a set, so the order of the right list has no effect on debug groups, unlike
      // the ids written by apply().
      if (user_) user_->setDebugUserGroups(ZQLinkPickers::namesOf(chosen));
    } else if (p.record) {
      ZQLinkPickers::apply(p.kind, *p.record, chosen);
    }
  }
  void ON_CloseClick() {
    // The disabled button takes effect with the rebuild; this test also stops a second click that
    // arrives earlier from starting another timer.
    if (closing_) return;
    ZQTracerMixin::trace(pickerLogger(view().params.kind), "ON_CloseClick");
    setState([this] { closing_ = true; });
    closeTimer_ = engine::async::Timer::run(engine::async::Millis(ZQLinkPickerDialog::kCloseDelay), [this] {
      // The state may have left the tree during the 500 ms, and context() is used just while it is
      // mounted.
      if (mounted()) ev::closeDialog<bool>(context(), true);
    });
  }

  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<UsersStore> users_;
  std::shared_ptr<UserGroupsStore> groups_;
  // Set by the first close click and not cleared; it disables the button and shows the dialog as
  // busy until it closes.
  bool closing_ = false;
  engine::async::ScopedTimer closeTimer_;
  std::shared_ptr<ev::GlobalKey> picklistKey_ = std::make_shared<ev::GlobalKey>();
  ev::ListenerBinding<ev::Listenable> storeListener_;
};

// The picker hooks of the fields and the button want text, so the result is turned into "true" or
// "false".
engine::async::Future<std::string> asText(engine::async::Future<bool> closed) {
  return closed.then([](bool done) { return std::string(done ? "true" : "false"); });
}

// The fields and the debug groups button open the pickers.
const bool kPickersRegistered = [] {
  // These three registrations run during static initialization, before any field could ask for its
  // picker in normal program flow.
  ZQRecordField::setPickerDialog(ZQRecordFieldKind::users,
                                 [](ev::BuildContext& context, std::shared_ptr<IDatabaseObject> record) {
                                   return asText(ZQUsersPickerDialog::show(context, std::move(record)));
                                 });
  ZQRecordField::setPickerDialog(ZQRecordFieldKind::userGroups,
                                 [](ev::BuildContext& context, std::shared_ptr<IDatabaseObject> record) {
                                   return asText(ZQUserGroupsPickerDialog::show(context, std::move(record)));
                                 });
  ZQDebugUserGroupsPicker::setPickerDialog(
      [](ev::BuildContext& context) { return asText(ZQDebugUserGroupsPickerDialog::show(context)); });
  return true;
}();

}  // namespace

// With linked ids 4 and 9, and entries 4 (active), 5 (active), 6 (inactive) and 9 (inactive), this
// gives 5 and right() gives 4 and 9. Entry 6 appears in neither list.
ZQLinkPickerEntries ZQLinkPickers::left(ZQLinkPickerKind kind, const ZQLinkPickerEntries& entries,
                                        const IDatabaseObject& record) {
  const auto ids = ZQLinkRecords::linked(record, linkKindOf(kind));
  ZQLinkPickerEntries out;
  for (const auto& e : entries) {
    if (e->active && !holds(ids, *e)) out.push_back(e);
  }
  return out;
}

// Follows the order of the entries, not that of the linked ids. Inactive entries stay in, because
// apply() writes back just what the right list holds.
ZQLinkPickerEntries ZQLinkPickers::right(ZQLinkPickerKind kind, const ZQLinkPickerEntries& entries,
                                         const IDatabaseObject& record) {
  const auto ids = ZQLinkRecords::linked(record, linkKindOf(kind));
  ZQLinkPickerEntries out;
  for (const auto& e : entries) {
    if (holds(ids, *e)) out.push_back(e);
  }
  return out;
}

// Here holds() serves as the duplicate test on the ids collected so far: 9, 4, 9 become 9, 4. Null
// entries and those without an id are skipped, and an empty choice clears the links. The debug
// kind must not come here, as linkKindOf() would send it to the record's user groups.
void ZQLinkPickers::apply(ZQLinkPickerKind kind, IDatabaseObject& record, const ZQLinkPickerEntries& chosen) {
  std::vector<std::int64_t> ids;
  for (const auto& e : chosen) {
    if (e && e->id && !holds(ids, *e)) ids.push_back(*e->id);
  }
  ZQLinkRecords::setLinked(record, linkKindOf(kind), std::move(ids));
}

// Matching is by exact name, case included, so groups that share a name move together: one name in
// the set takes them all off the left list.
ZQLinkPickerEntries ZQLinkPickers::leftByName(const ZQLinkPickerEntries& groups, const std::set<std::string>& names) {
  ZQLinkPickerEntries out;
  for (const auto& g : groups) {
    if (g->active && !names.contains(g->name)) out.push_back(g);
  }
  return out;
}

ZQLinkPickerEntries ZQLinkPickers::rightByName(const ZQLinkPickerEntries& groups, const std::set<std::string>& names) {
  ZQLinkPickerEntries out;
  for (const auto& g : groups) {
    if (names.contains(g->name)) out.push_back(g);
  }
  return out;
}

// Equal names collapse into one, and null entries are skipped; an empty choice gives an empty set.
std::set<std::string> ZQLinkPickers::namesOf(const ZQLinkPickerEntries& chosen) {
  std::set<std::string> names;
  for (const auto& e : chosen) {
    if (e) names.insert(e->name);
  }
  return names;
}

std::unique_ptr<ev::StateBase> ZQLinkPickerDialog::createState() const { return std::make_unique<LinkPickerState>(); }

// A dialog that ends without a result yields false; the Close button yields true.
engine::async::Future<bool> ZQLinkPickerDialog::show(ev::BuildContext& context, ZQLinkPickerDialogParams params) {
  return ev::showDialog<bool>(
             context, [params](ev::BuildContext&) { return make(params); }, kZQPickerModal)
      .then([](const std::optional<bool>& result) { return result.value_or(false); });
}

engine::async::Future<bool> ZQUsersPickerDialog::show(ev::BuildContext& context,
                                                      std::shared_ptr<IDatabaseObject> record) {
  return ZQLinkPickerDialog::show(context, {.kind = ZQLinkPickerKind::users, .record = std::move(record)});
}

engine::async::Future<bool> ZQUserGroupsPickerDialog::show(ev::BuildContext& context,
                                                           std::shared_ptr<IDatabaseObject> record) {
  return ZQLinkPickerDialog::show(context, {.kind = ZQLinkPickerKind::userGroups, .record = std::move(record)});
}

// No record is passed; the state finds its target in the user model above the dialog.
engine::async::Future<bool> ZQDebugUserGroupsPickerDialog::show(ev::BuildContext& context) {
  return ZQLinkPickerDialog::show(context, {.kind = ZQLinkPickerKind::debugUserGroups});
}

}  // namespace tavrix
