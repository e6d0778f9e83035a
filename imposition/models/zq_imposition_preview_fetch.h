#pragma once

// The preview's drawing, without a screen: the service draws the imposition
// as SVG (tavrixImpositionGenerator.createSvg) from the template's current
// definition and preview switches. Every notification of the record id, the
// parameters or the composer asks for a new drawing; the asks of one burst
// (a typed size, a step of a stepper, the three notifications of one renewing
// setter) are collected by one 300 ms debounce into a single call. The
// answer of the latest call is the picture; before the first answer, after
// an empty one and after a failure (reported through the error reporting)
// it is the empty picture. Without a customer nothing is called.
//
//   fetch_ = std::make_shared<ZQImpositionPreviewFetch>(services, recordId, parameters, composer);
//   fetch_->addListener([this] { setState(); });   // fetch_->svg() is the picture

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"

namespace tavrix {

class Client;
class ZQFilenameComposerModel;
class ZQImpositionParametersModel;
class ZQRecordIdModel;

class ZQImpositionPreviewFetch : public engine::view::ChangeNotifier {
 public:
  static constexpr int kDebounceMilliseconds = 300;
  // An SVG document without content, 320 by 240.
  static const std::string& emptyPicture();

  ZQImpositionPreviewFetch(Client* client, std::function<std::optional<std::int64_t>()> customerId,
                           std::shared_ptr<ZQRecordIdModel> recordId,
                           std::shared_ptr<ZQImpositionParametersModel> parameters,
                           std::shared_ptr<ZQFilenameComposerModel> composer);
  ~ZQImpositionPreviewFetch() override;

  const std::string& svg() const { return svg_; }
  // The calls made so far.
  int calls() const { return calls_; }
  // Asks for a drawing after the debounce (a pending ask is replaced).
  void request();
  // Draws now (the first drawing does not wait).
  engine::async::Future<void> fetch();
  void dispose() override;

 private:
  void show(std::string svg);

  Client* client_;
  std::function<std::optional<std::int64_t>()> customerId_;
  std::shared_ptr<ZQRecordIdModel> recordId_;
  std::shared_ptr<ZQImpositionParametersModel> parameters_;
  std::shared_ptr<ZQFilenameComposerModel> composer_;
  engine::view::ListenerBinding<ZQRecordIdModel> recordIdListener_;
  engine::view::ListenerBinding<ZQImpositionParametersModel> parametersListener_;
  engine::view::ListenerBinding<ZQFilenameComposerModel> composerListener_;
  std::string svg_;
  int calls_ = 0;
  // Which call is the latest: only its answer is shown.
  int latest_ = 0;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
