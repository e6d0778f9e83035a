/*
 * Holds the colour page's current colour and book and decides which events change them. Each
 * handler writes a trace line and returns true if it stored something, which the page takes as the
 * sign to rebuild. The strip, the palette and a click on the viewer are only traced and return
 * false. New values are stored without a comparison, so choosing the current one returns true as
 * well.
 */
#include "applications/gallery/pages/zq_test_co_color_model.h"

#include "core/tracing/zq_tracer_mixin.h"
#include "engine/log/logger.h"

namespace tavrix {
namespace {

const engine::log::Logger& colorLog() { return engine::log::Logger::get("ZQTestCoColor"); }

}  // namespace

const std::vector<std::string>& ZQTestCoColorModel::swatches() {
  // Six hex digits without a leading sign, the same form that hex_ has.
  static const std::vector<std::string> list{"F0F8FF", "FAEBD7", "FFEFDB", "EEDFCC", "CDC0B0", "8B8378",
                                             "7FFFD4", "76EEC6", "458B74", "F0FFFF", "E0EEEE", "C1CDCD",
                                             "838B8B", "F5F5DC", "FFE4C4", "EED5B7", "CDB79E", "8B7D6B",
                                             "000000", "FFEBCD", "0000FF", "0000EE", "00008B", "8A2BE2"};
  return list;
}

// Contains both values, so a change of either gives a different key.
std::string ZQTestCoColorModel::componentKey() const { return hex_ + ", " + std::string(nameOf(colorspace_)); }

bool ZQTestCoColorModel::ON_ColorTableNameChanged(Colorspace colorspace) {
  ZQTracerMixin::trace(colorLog(), nameOf(colorspace));
  colorspace_ = colorspace;
  return true;
}

bool ZQTestCoColorModel::ON_ColorClick() {
  // Traced without a value, as a click brings none.
  ZQTracerMixin::trace(colorLog());
  return false;
}

bool ZQTestCoColorModel::ON_ColorChanged(const std::string& hex) {
  ZQTracerMixin::trace(colorLog());
  // The text is stored as the component gave it, without a check of its form.
  hex_ = hex;
  return true;
}

// The hue strip and the shade palette only say what lies under the pointer.
bool ZQTestCoColorModel::ON_ColorRangeChanged(const std::string& hex) {
  ZQTracerMixin::trace(colorLog(), hex);
  return false;
}

bool ZQTestCoColorModel::ON_ColorRangeChanging(const std::string& hex) {
  ZQTracerMixin::trace(colorLog(), hex);
  return false;
}

bool ZQTestCoColorModel::ON_ColorPaletteChanged(const std::string& hex) {
  ZQTracerMixin::trace(colorLog(), hex);
  return false;
}

bool ZQTestCoColorModel::ON_ColorPaletteChanging(const std::string& hex) {
  ZQTracerMixin::trace(colorLog(), hex);
  return false;
}

bool ZQTestCoColorModel::ON_ColorMatchesChanged(const std::string& hex) {
  // The trace line leaves out the colour here, while the swatches' handler includes it.
  ZQTracerMixin::trace(colorLog());
  hex_ = hex;
  return true;
}

bool ZQTestCoColorModel::ON_ColorSwatchesChanged(const std::string& hex) {
  ZQTracerMixin::trace(colorLog(), hex);
  hex_ = hex;
  return true;
}

}  // namespace tavrix
