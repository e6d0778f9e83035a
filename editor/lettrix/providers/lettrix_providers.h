#pragma once

// The three extension points of the editor, provided by the host above the
// canvas under these types (ZQProvider<LettrixImageProvider> and so on):
// where images come from, how field placeholders of texts are filled in, and
// the hooks that run whenever the document announces a change.

#include <cstdint>
#include <optional>
#include <string>

#include "core/models/config/zq_base_callback_providers.h"
#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/view/build_context.h"
#include "engine/view/style.h"

namespace tavrix::lettrix {

class CanvasModel;
class ElementModel;
struct BoxPt;

using engine::view::BuildContext;

// A decoded image, as the image views paint it.
struct LettrixImage {
  int width = 0, height = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // encoded picture
};

// A box in millimetres (the zero box for none).
struct LettrixBoxMm {
  double llx = 0, lly = 0, urx = 0, ury = 0;
};

class LettrixImageProvider {
 public:
  virtual ~LettrixImageProvider() = default;
  virtual engine::async::Future<std::optional<LettrixImage>> getImage(const Value& imageId, std::int64_t pageIndex,
                                                                      std::int64_t pageCount) = 0;
  virtual engine::async::Future<std::optional<LettrixBoxMm>> getTrimbox(const Value& imageId, std::int64_t pageIndex) = 0;
  virtual engine::async::Future<std::optional<LettrixBoxMm>> getMediabox(const Value& imageId, std::int64_t pageIndex) = 0;
  virtual engine::async::Future<std::optional<std::int64_t>> getPageCount(const Value& imageId) = 0;
  virtual engine::async::Future<std::optional<bool>> getImageIsPdf(const Value& imageId) = 0;
  virtual engine::async::Future<std::optional<Value>> browseImage(BuildContext& context, const Value& imageId) = 0;
  // The reference by which the service finds the file of an image element
  // for the PDF export. Only the application's provider can give it; the
  // others fail with NotImplementedException "Not implemented".
  virtual std::string exportReference(const ElementModel& element) const;

  // The service's reference of an image element's file: the compact JSON
  // object of its "imageId" (as stored), "pageIndex" and "pageCount".
  static std::string serviceFileReference(const ElementModel& element);
};

class LettrixInterpolationProvider : public LettrixInterpolationHooks {
 public:
  virtual ~LettrixInterpolationProvider() = default;
  // The text with its placeholders ${field}, ${field[selector]} filled in
  // from the data (at most five passes), then every "--" made a soft hyphen.
  // Inserted values are escaped for markup ("&", "<" and ">"), since the
  // texts are rich-text markup.
  virtual std::string doInterpolate(BuildContext& context, const std::string& text, const ValueMap& data);

  // The placeholder filling itself, without a view context.
  static std::string interpolate(const std::string& text, const ValueMap& data);
  static std::string stripQuotes(const std::string& text);

 private:
  static std::string replaceField(const std::string& field, const Value& value, const std::string& text);
};

class LettrixScriptingProvider : public LettrixScriptingHooks {
 public:
  virtual ~LettrixScriptingProvider() = default;
  virtual void onBeforeRender(BuildContext& context, CanvasModel& canvasModel) = 0;
  virtual void onAfterRender(BuildContext& context, CanvasModel& canvasModel) = 0;

  struct PriceIds {
    std::string prijsEurosId = "prijsEuros";
    std::string prijsCentenId = "prijsCenten";
    std::string prijsLijnId = "prijsLijn";
  };
  // Lays the line diagonally across the euros and cents texts of a price.
  static void doPrijsDoorhaling(BuildContext& context, CanvasModel& canvasModel, const PriceIds& ids);
  static void doPrijsDoorhaling(BuildContext& context, CanvasModel& canvasModel) { doPrijsDoorhaling(context, canvasModel, PriceIds{}); }
  // Placeholders become more opaque the lower they sit in their parent.
  static void doDemoTransparentPlaceholder(CanvasModel& canvasModel);
};

}  // namespace tavrix::lettrix
