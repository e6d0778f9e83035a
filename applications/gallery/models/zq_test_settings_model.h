#pragma once

// The page model of the gallery's metadata type pages: the settings of the
// demonstrated definition and the value of the demonstrated field. Each
// setter stores what it is given as it stands, without comparing it with
// what was there, and notifies (nothing while nobody listens or once
// disposed). The page state that makes the model owns and disposes it.

#include "core/json/json_object_v2.h"
#include "core/reactive/zq_change_notifier.h"
#include "core/values/value.h"

namespace tavrix {

class ZQTestSettingsModel final : public ZQChangeNotifier {
 public:
  // A new empty object.
  const JsonObjectPtr& settings() const { return settings_; }
  void setSettings(JsonObjectPtr settings);

  // Of any kind; null at first.
  const Value& value() const { return value_; }
  void setValue(Value value);

 private:
  JsonObjectPtr settings_ = JsonObjectV2::create();
  Value value_;
};

}  // namespace tavrix
