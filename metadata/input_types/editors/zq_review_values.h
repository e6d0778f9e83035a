#pragma once

// The reviews of the parallel reviewers editor, tested without a screen:
// the ids of the users who reviewed a record, how many reviews it needs
// ("requiredReviewers", 1 when absent) and who may review (the definition's
// user ids; none: everybody). A manager marks or unmarks their own review;
// a long press clears them all.
//
// Inside a campaign the editor asks whether the campaign's week is approved
// through ICampaignApproval, which the campaign application provides.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/values/value.h"
#include "metadata/input_types/editors/zq_metadata_editor_field.h"

namespace tavrix {

// Whether the selected campaign week is approved.
class ICampaignApproval {
 public:
  virtual ~ICampaignApproval() = default;
  virtual bool isApproved() const = 0;
};

class ZQReviewState {
 public:
  // How the button looks.
  enum class Fill { done, ownReview, othersReview, none };
  struct Look {
    Fill fill = Fill::none;
    // "1/2" while some reviews are missing; empty: the check icon.
    std::string counts{};
    bool operator==(const Look&) const = default;
  };
  static constexpr std::uint32_t kGreen = 0xFF198754;
  static constexpr std::uint32_t kAmber = 0xFFFFC107;

  // Starts from the record's list, else "defaultValue", else none.
  explicit ZQReviewState(ZQMetadataEditorField field);

  const std::vector<std::int64_t>& reviewers() const { return reviewers_; }
  std::int64_t required() const;
  // The users who may review; empty: everybody.
  std::vector<std::int64_t> eligible() const;
  // Eligible, not in an approved campaign, not disabled, the definition
  // active.
  bool enabled(std::optional<std::int64_t> currentUser, bool campaignApproved) const;
  Look look(std::optional<std::int64_t> currentUser) const;

  // A manager's own review marked or unmarked; whether it changed.
  bool toggle(bool manager, std::optional<std::int64_t> user);
  void reset() { reviewers_.clear(); }
  Value value() const { return Value::intList(reviewers_); }
  // A text of ids apart by ",", each read as a whole number.
  void setValue(const Value& value);

 private:
  ZQMetadataEditorField field_;
  std::vector<std::int64_t> reviewers_;
};

}  // namespace tavrix
