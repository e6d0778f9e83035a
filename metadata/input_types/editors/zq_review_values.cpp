/*
 * Keeps the list of users who reviewed a record and derives from it how the review button looks
 * and whether it may be pressed. The list is filled once from the field, then changed by toggle,
 * reset or setValue, and value hands it back for saving; the record itself is not written here.
 */
#include "metadata/input_types/editors/zq_review_values.h"

#include <algorithm>

#include "core/extensions/string_extension.h"
#include "core/json/json_object_v2.h"
#include "core/text/text.h"
#include "core/values/record_ids.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

// The user ids a stored value names: of a list, the elements that are
// record ids; anything else names none.
std::vector<std::int64_t> userIdsOf(const Value& stored) {
  std::vector<std::int64_t> ids;
  const Value value = stored.isJsonObject() ? stored.asJsonObject()->data() : stored;
  if (!value.isList()) return ids;
  for (const Value& item : *value.asList()) {
    if (isRecordId(item)) ids.push_back(toRecordId(item));
  }
  return ids;
}

}  // namespace

// The default stands in only for a null value. A stored empty list stays empty, so cleared reviews
// do not bring the default back.
ZQReviewState::ZQReviewState(ZQMetadataEditorField field) : field_(std::move(field)) {
  const Value stored = field_.entity ? field_.entity->getField(field_.name()) : Value();
  reviewers_ = userIdsOf(stored.isNull() ? field_.defaultValue() : stored);
}

std::int64_t ZQReviewState::required() const {
  const Value required = field_.setting("requiredReviewers");
  return isRecordId(required) ? toRecordId(required) : 1;
}

// A missing definition, a missing list and an empty list all come out empty, which enabled and
// toggle take as no restriction.
std::vector<std::int64_t> ZQReviewState::eligible() const {
  return field_.definition && field_.definition->userIds ? *field_.definition->userIds : std::vector<std::int64_t>{};
}

bool ZQReviewState::enabled(std::optional<std::int64_t> currentUser, bool campaignApproved) const {
  const auto who = eligible();
  const bool mayReview = who.empty() || (currentUser && std::find(who.begin(), who.end(), *currentUser) != who.end());
  return mayReview && !campaignApproved && !field_.disabled && field_.definitionActive();
}

// The order of the checks matters: once enough reviews are in, the look is done, whoever gave
// them. With two required and only user 7 in the list, user 7 gets ownReview and others get
// othersReview, both with "1/2".
ZQReviewState::Look ZQReviewState::look(std::optional<std::int64_t> currentUser) const {
  const auto n = static_cast<std::int64_t>(reviewers_.size());
  const std::int64_t r = required();
  if (n >= r) return {.fill = Fill::done};
  if (n == 0) return {.fill = Fill::none};
  const bool own = currentUser && std::find(reviewers_.begin(), reviewers_.end(), *currentUser) != reviewers_.end();
  return {.fill = own ? Fill::ownReview : Fill::othersReview, .counts = std::to_string(n) + "/" + std::to_string(r)};
}

// False means the list is untouched. Unmarking and marking again moves an id to the end: 7, 9
// becomes 9, then 9, 7.
bool ZQReviewState::toggle(bool manager, std::optional<std::int64_t> user) {
  if (!manager || !user || *user < 1) return false;
  const auto who = eligible();
  if (!who.empty() && std::find(who.begin(), who.end(), *user) == who.end()) return false;
  auto at = std::find(reviewers_.begin(), reviewers_.end(), *user);
  if (at != reviewers_.end()) {
    reviewers_.erase(at);
  } else {
    reviewers_.push_back(*user);
  }
  return true;
}

void ZQReviewState::setValue(const Value& value) {
  reviewers_.clear();
  const std::string lowered = text::trim(text::toLower(value.isNull() ? std::string() : value.toString()));
  // A view into lowered, which must outlive the loop. "7,9" adds 7, leaves "9", then adds 9 and
  // stops for want of a comma.
  std::string_view text = lowered;
  while (true) {
    const std::size_t comma = text.find(',');
    reviewers_.push_back(StringExtension::toInt(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace tavrix
