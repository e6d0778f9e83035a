#pragma once

// The value of the check box editors, tested without a screen: the check
// box and the locked-by-approval check box keep a boolean, the integer check
// box 1 or 0. A field named "active" stays a live check box (but for the
// locked-by-approval check box) so that an inactive record can be made
// active again.
//
// A value given from outside (a batch editor's paste) is read: the check
// boxes take the words of BoolUtil ("ja", "x", "true", ...); the integer
// check box takes a number, so "0" unchecks and "5" checks, and keeps its
// value for a text that is no number. None unchecks both.

#include "core/values/value.h"
#include "metadata/input_types/editors/zq_metadata_editor_field.h"

namespace tavrix {

enum class ZQCheckBoxKind { checkBox, integerCheckBox, lockedByApproval };

class ZQCheckBoxValue {
 public:
  // Starts from the record's value, with "defaultValue" as its default.
  ZQCheckBoxValue(ZQMetadataEditorField field, ZQCheckBoxKind kind);

  bool checked() const { return checked_; }
  bool drawnDisabled() const;
  void setChecked(bool checked) { checked_ = checked; }
  // A boolean, or 1 or 0 for the integer check box.
  Value value() const;
  // Whether the value was read (and taken).
  bool setValue(const Value& value);

 private:
  ZQMetadataEditorField field_;
  ZQCheckBoxKind kind_;
  bool checked_ = false;
};

}  // namespace tavrix
