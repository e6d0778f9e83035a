#pragma once

// The desktop kit's time picker: an in-window dialog with the hour and the
// minute, each in a field of its own with a step up and a step down above
// and below it. The digits can be typed; Up and Down step the focused part
// (round the clock), Enter and OK close it with the time, Cancel and Escape
// without one.
//
//   showZQTimePicker(context, {.initialTime = {14, 35}, .helpText = "Selecteer tijd"})
//       .then(guard().bind([this](const std::optional<ZQTimeOfDay>& time) { ... }));
//
// ZQTimePickerModel holds the time and is tested without a screen.

#include <optional>
#include <string>
#include <string_view>

#include "engine/async/future.h"
#include "engine/view/view.h"

namespace tavrix::material {

struct ZQTimeOfDay {
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
  bool operator==(const ZQTimeOfDay&) const = default;
};

class ZQTimePickerModel {
 public:
  enum class Part { hour, minute };

  explicit ZQTimePickerModel(ZQTimeOfDay initial);
  const ZQTimeOfDay& time() const { return time_; }
  // Steps a part up or down round the clock (23 and one hour up is 0).
  void step(Part part, int by);
  // Takes a part's typed digits when they name one (0 to 23, 0 to 59);
  // whether it did.
  bool type(Part part, std::string_view digits);
  // A part as the field shows it: two digits.
  std::string text(Part part) const;
  // What a field keeps of what is typed: at most two digits.
  static std::string digitsOf(std::string_view typed);

 private:
  ZQTimeOfDay time_;
};

struct ZQTimePickerParams {
  ZQTimeOfDay initialTime{};
  std::string helpText = "Select time";
  std::string cancelText = "Cancel";
  std::string confirmText = "OK";
};

// Opens the picker over a barrier; none when it is cancelled.
engine::async::Future<std::optional<ZQTimeOfDay>> showZQTimePicker(engine::view::BuildContext& context,
                                                                   ZQTimePickerParams params);

}  // namespace tavrix::material
