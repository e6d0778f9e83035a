#pragma once

// What every metadata viewer shares: the record and the definition read
// once from the parameters, the field's value (the record's field named by
// the definition, else the definition's "defaultValue", else a fallback of
// the viewer), the disabled look, and the stateless form of a viewer whose
// build draws its display.
//
//   class ZQMetadataViewerDummy final : public ZQMetadataDisplayViewer {
//    public:
//     using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
//     std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
//       return MetadataDisplay{.text = emptyRule(valueText("--")), .dimmed = dimmed(), .hidden = shownHidden()};
//     }
//   };
//
// Some viewers take a parameter only when it has the right kind (a
// "hidden" that holds a text counts as false); they read leniently.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/types/view_type.h"
#include "core/values/value.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "metadata/input_types/i_metadata_components.h"

namespace tavrix {

class IDatabaseObject;
class TavrixMetadataDefinition;

class ZQMetadataViewer : public IMetadataViewerComponent {
 public:
  enum class Reading { strict, lenient };

  const MetadataViewerParameters& parameters() const override { return parameters_; }

  // The record and the definition of the field (fresh empty ones when the
  // parameters hold none).
  const std::shared_ptr<IDatabaseObject>& record() const { return record_; }
  const std::shared_ptr<TavrixMetadataDefinition>& definition() const { return definition_; }
  ViewType shownAs() const { return viewType_; }
  bool shownHidden() const { return hidden_; }
  bool shownDisabled() const { return disabled_; }

  // The record's field named by the definition, else the definition's
  // "defaultValue"; null when neither has one.
  Value storedValue() const;
  // The stored value's text form, or the fallback when there is none.
  std::string valueText(std::string_view fallback) const;
  // A setting of the definition; null when absent.
  Value setting(std::string_view key) const;
  // The "disabled" parameter, or the record or the definition inactive.
  bool dimmed() const;
  // "--" for an empty text.
  static std::string emptyRule(std::string text);

 protected:
  explicit ZQMetadataViewer(MetadataViewerParameters parameters, Reading reading = Reading::strict);

 private:
  MetadataViewerParameters parameters_;
  std::shared_ptr<IDatabaseObject> record_;
  std::shared_ptr<TavrixMetadataDefinition> definition_;
  ViewType viewType_ = ViewType::form;
  bool hidden_ = false;
  bool disabled_ = false;
};

// A viewer without state whose build draws its display as the kit's label
// in its view type.
class ZQMetadataDisplayViewer : public engine::view::StatelessView, public ZQMetadataViewer {
 public:
  ZQMetadataDisplayViewer(engine::view::KeyPtr key, MetadataViewerParameters parameters,
                          Reading reading = Reading::strict)
      : StatelessView(std::move(key)), ZQMetadataViewer(std::move(parameters), reading) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

// A colour of the form 0xAARRGGBB.
constexpr engine::view::Color argbColor(std::uint32_t argb) {
  return engine::view::Color::rgb(argb & 0xFFFFFF, ((argb >> 24) & 0xFF) / 255.0);
}

// The pieces the viewers draw with.
namespace viewer_views {
// The kit's label in its form look on one line, with a tooltip when it says
// more than the text.
engine::view::ViewPtr valueLabel(std::string text, bool dimmed, std::string tooltip = {});
// A text of the theme's look, not the label's.
engine::view::ViewPtr plainText(std::string text, bool dimmed);
// A full-width row 42 high with the child at its left (after `left` pixels),
// vertically centred.
engine::view::ViewPtr tableRow(engine::view::ViewPtr child, double left = 0);
}  // namespace viewer_views

namespace viewer_values {
// A base-10 integer with an optional sign and blanks around it; none for
// anything else ("12.5", "0x10", "abc").
std::optional<std::int64_t> parseInteger(std::string_view text);
// The value's text as an integer, 0 when it does not read.
std::int64_t integerOf(const Value& value);
// A real number ("3", "1e3", "-0.5"); none when the text does not read.
std::optional<double> parseReal(std::string_view text);
}  // namespace viewer_values

// Moments as the viewers show them, in local time with formatters made once:
// "--" for a moment of 0 or less and outside the range of dates.
namespace viewer_dates {
inline constexpr std::string_view kDateTooltip = "YYYY-MM-DD";
inline constexpr std::string_view kDateTimeTooltip = "YYYY-MM-DD - HH:MM:SS";
inline constexpr std::string_view kTimeTooltip = "HH:MM:SS";
// "yyyy-MM-dd", "yyyy-MM-dd - HH:mm:ss", "HH:mm:ss".
std::string date(std::int64_t milliseconds);
std::string dateTime(std::int64_t milliseconds);
std::string time(std::int64_t milliseconds);
// Hours, then minutes, seconds and microseconds: "1:02:03.000000", "-0:00:01.500000".
std::string duration(std::int64_t milliseconds);
// The moment a value holds: an integer, a real (whole milliseconds, toward
// the past) or a date-time; none for anything else.
std::optional<std::int64_t> momentOf(const Value& value);
}  // namespace viewer_dates

}  // namespace tavrix
