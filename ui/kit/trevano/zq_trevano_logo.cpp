/*
 * Builds a logo view from two models and from the state of one download. Every rebuild passes
 * through logoOf(), which checks the models, starts the download when none was started yet, and
 * picks a view by the outcome so far. The answer is written inside setState(), so its arrival
 * leads to the next build.
 */
#include "ui/kit/trevano/zq_trevano_logo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/reactive/zq_consumer.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "ui/kit/trevano/zq_trevano_client_model.h"
#include "ui/kit/trevano/zq_trevano_stylesheet_model.h"

namespace tavrix {
namespace {

namespace view = engine::view;
using Bytes = std::optional<std::vector<std::int64_t>>;

class ZQTrevanoLogoState final : public view::State<ZQTrevanoLogo> {
 public:
  view::ViewPtr build(view::BuildContext&) override {
    return ZQConsumer2<ZQTrevanoClientModel, ZQTrevanoStylesheetModel>(
        {.builder = [this](view::BuildContext& context, ZQTrevanoClientModel& client,
                           ZQTrevanoStylesheetModel& stylesheet) { return logoOf(context, client, stylesheet); }});
  }

 private:
  // The download starts in waiting and ends in one of the others. An answer without a value is
  // nothing and shows an empty view, while an answer holding an empty list is bytes and ends in
  // the fallback.
  enum class Outcome { waiting, failed, bytes, nothing };

  view::ViewPtr logoOf(view::BuildContext& context, ZQTrevanoClientModel& client,
                       ZQTrevanoStylesheetModel& stylesheet) {
    const auto& sheet = stylesheet.stylesheetsStyle();
    // This runs on each build, so losing the session brings the fallback back even after the bytes
    // came. The state keeps them, and a reconnect shows them again without a new download.
    if (client.isNotConnected() || !sheet || !sheet->logo || !sheet->logo->url) return fallback(context);
    if (!requested_) request(client, *sheet->logo->url);
    switch (outcome_) {
      case Outcome::waiting:
      case Outcome::nothing:
        return view::Empty();
      case Outcome::failed:
        return fallback(context);
      case Outcome::bytes:
        break;
    }
    if (bytes_->empty()) return fallback(context);
    const auto& logo = *sheet->logo;
    // The same buffer goes to each rebuilt image. A missing width or height is passed as -1, each
    // on its own, so a sheet giving only a width of 120 yields 120 and -1.
    return view::Image({.bytes = bytes_,
                        .width = logo.width ? static_cast<int>(*logo.width) : -1,
                        .height = logo.height ? static_cast<int>(*logo.height) : -1});
  }

  view::ViewPtr fallback(view::BuildContext& context) const {
    return view().params.fallback ? view().params.fallback(context) : view::Empty();
  }

  void request(ZQTrevanoClientModel& client, const std::string& url) {
    requested_ = true;
    client.client()
        .modules.trevano.trevano.file(url)
        .then(guard().bind([this](const Bytes& answer) {
          setState([this, &answer] {
            if (!answer) {
              outcome_ = Outcome::nothing;
              return;
            }
            auto bytes = std::make_shared<std::vector<unsigned char>>();
            bytes->reserve(answer->size());
            // The answer carries each byte as a 64-bit integer, and the cast keeps its low eight
            // bits: 255 stays 255, and -1 becomes 255 too.
            for (std::int64_t b : *answer) bytes->push_back(static_cast<unsigned char>(b));
            bytes_ = std::move(bytes);
            outcome_ = Outcome::bytes;
          });
        }))
        .catchError(guard().bind([this](std::exception_ptr) { setState([this] { outcome_ = Outcome::failed; }); }));
  }

  // Set before the call goes out and never reset, so rebuilds during the wait do not ask again and
  // a failure is final for this state.
  bool requested_ = false;
  Outcome outcome_ = Outcome::waiting;
  std::shared_ptr<const std::vector<unsigned char>> bytes_;
};

}  // namespace

std::unique_ptr<view::StateBase> ZQTrevanoLogo::createState() const { return std::make_unique<ZQTrevanoLogoState>(); }

}  // namespace tavrix
