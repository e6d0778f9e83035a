#include "metadata/input_types/editors/zq_check_box_values.h"

#include <cmath>

#include "core/extensions/string_extension.h"
#include "core/json/value_checks.h"
#include "core/text/text.h"
#include "metadata/input_types/editors/zq_number_editor_values.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

ZQCheckBoxValue::ZQCheckBoxValue(ZQMetadataEditorField field, ZQCheckBoxKind kind)
    : field_(std::move(field)), kind_(kind) {
  if (kind_ == ZQCheckBoxKind::integerCheckBox) {
    const auto number = ZQNumberEditorValue::readInteger(field_.shownText(Value("0")));
    checked_ = number.value_or(0) > 0;
  } else {
    const Value fallback = field_.defaultValue();
    checked_ = field_.entity && field_.entity->getBoolean(field_.name(), !fallback.isNull() && fallback.asBool());
  }
}

bool ZQCheckBoxValue::drawnDisabled() const {
  if (kind_ != ZQCheckBoxKind::lockedByApproval && field_.name() == "active") return false;
  return field_.shouldRenderDisabled(false);
}

Value ZQCheckBoxValue::value() const {
  if (kind_ == ZQCheckBoxKind::integerCheckBox) return Value(checked_ ? 1 : 0);
  return Value(checked_);
}

bool ZQCheckBoxValue::setValue(const Value& value) {
  if (kind_ != ZQCheckBoxKind::integerCheckBox) {
    checked_ = BoolUtil::parse(Value(text::trim(text::toLower(value.toString()))));
    return true;
  }
  if (value.isNull()) {
    checked_ = false;
  } else if (value.isBool()) {
    checked_ = value.asBool();
  } else if (value.isNum()) {
    checked_ = value.asNum() != 0;
  } else if (auto number = parseDoubleStrict(value.toString()); number && std::isfinite(*number)) {
    checked_ = *number != 0;
  } else {
    return false;
  }
  return true;
}

}  // namespace tavrix
