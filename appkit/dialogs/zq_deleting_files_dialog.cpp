/*
 * Puts a deletion run on screen. The dialog's state creates the progress object, listens to it,
 * starts it at once and rebuilds at each of its notifications. The run drives the dialog: its
 * answer closes it, and the Cancel button only asks the run to stop. Opening goes through show,
 * which hands the parameters to the dialog and turns a missing answer into "no".
 */
#include "appkit/dialogs/zq_deleting_files_dialog.h"

#include <algorithm>

#include "appkit/dialogs/zq_deleting_files_progress.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_processing_animation.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// A green bar of the share done over its pale track.
ViewPtr progressBar(double fraction) {
  constexpr double kWidth = 509.5;
  constexpr double kHeight = 6;
  // Clamped so that a share outside 0 to 1 cannot draw beyond the track; a share of 0.4 gives a
  // bar 203.8 wide.
  const double done = kWidth * std::clamp(fraction, 0.0, 1.0);
  return ev::SizedBox(
      {.key = ev::key("deleting-progress"),
       .width = kWidth,
       .height = kHeight,
       .child = ev::Stack({.children = {ev::DecoratedBox({.color = ev::Color::rgb(0x43A047, 0.25), .child = ev::Empty()}),
                                        ev::Positioned({.left = 0, .top = 0, .width = done, .height = kHeight,
                                                        .child = ev::DecoratedBox({.color = ev::Color::rgb(0x43A047),
                                                                                   .child = ev::Empty()})})}})});
}

class DeletingFilesState final : public ev::State<ZQDeletingFilesDialog> {
 public:
  void initState() override {
    const auto& p = view().params;
    auto report = [](std::exception_ptr e) { ZQErrorHandlingMixin::doReportErrorResult(e); };
    // With deleteOne set, client and customerId are not read. Without it client is dereferenced
    // here and kept by reference, so it must be non-null and outlive the run.
    progress_ = p.deleteOne ? std::make_shared<ZQDeletingFilesProgress>(p.deleteOne, p.ids, report)
                            : std::make_shared<ZQDeletingFilesProgress>(*p.client, p.customerId, p.ids, report);
    listener_ = progress_->addListener(guard().bind([this] { setState({}); }));
    // The run waits out a pause before it touches the first file, so no answer can arrive while
    // initState is still at work.
    progress_->run().then(guard().bind([this](const std::string& answer) { ev::closeDialog<std::string>(context(), answer); }));
  }
  void dispose() override { progress_->removeListener(listener_); }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    const bool shop = view().params.shop;
    // A title from the parameters wins over the shop flag, which only chooses between the two
    // built-in labels.
    const std::string title = view().params.title ? view().params.title()
                              : shop             ? std::string(texts.deleteShopsLabel())
                                                 : std::string(texts.deleteFilesLabel());
    // The test avoids 0 / 0 for an empty list, and the cast avoids integer division: 2 of 5 gives
    // 0.4, not 0. A file counts from its start, so the bar is already full while the last one is
    // being deleted.
    const double fraction = progress_->count() > 0 ? double(progress_->processed()) / progress_->count() : 0;
    // The Cancel handler holds this shared pointer instead of the state, so its target exists for
    // as long as the handler does.
    auto progress = progress_;
    auto form = ZQProvider<ZQFormFieldModel>::maybeOf(context);
    // Follows the surrounding form layout, or a default one where none is provided.
    return material::ZQDialog::make(
        {.width = form ? form->slideoutWidth() : ZQFormFieldModel().slideoutWidth(),
         .footer = material::ZQDialogFooter::make(
             {.children = {ev::Spacer(), ZQCancelButton::make({.onPressed = [progress] { progress->cancel(); },
                                                                .disabled = progress_->processing(),
                                                                .showLabel = true})}}),
         .body = material::ZQDialogBody::make(
             {.children = {ev::Row(
                 {.children = {material::ZQProcessingAnimation::make(),
                               ev::Column({.children = {progressBar(fraction),
                                                        ev::Text(progress_->progressText())},
                                           .spacing = 8})},
                  .spacing = 16,
                  .crossAlign = ev::CrossAlign::Center})}}),
         .header = material::ZQDialogHeader::make({.title = [title] { return title; }}),
         .busy = progress_->processing()});
  }

 private:
  std::shared_ptr<ZQDeletingFilesProgress> progress_;
  ev::ListenerId listener_{};
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQDeletingFilesDialog::createState() const { return std::make_unique<DeletingFilesState>(); }

// The builder keeps its own copy of the parameters, because it can run after this call has
// returned.
engine::async::Future<std::string> ZQDeletingFilesDialog::show(ev::BuildContext& context, ZQDeletingFilesDialogParams params) {
  return ev::showDialog<std::string>(
             context, [params](ev::BuildContext&) { return ZQDeletingFilesDialog::make(params); },
             {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
      .then([](const std::optional<std::string>& answer) { return answer.value_or("no"); });
}

}  // namespace tavrix
