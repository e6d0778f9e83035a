#pragma once

// ZQMetadataDefinitionsPickerDialog: chooses which metadata definitions one
// record carries. The active definitions it lacks stand on the left, those
// it carries (active or not) on the right, in the store's order; every
// addition or removal is written into the record's metadataDefinitionIds at
// once, in the chosen list's order, so the record has changed whichever way
// the dialog closes: Apply closes with true, Cancel half a second later with
// false. The definitions field (ZQMetadataDefinitionsField) opens it for its
// record.
//
//   ZQMetadataDefinitionsPickerDialog::show(context, record).then(...);

#include <memory>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class IDatabaseObject;
class MetadataDefinitionsStore;
class TavrixMetadataDefinition;

struct ZQMetadataDefinitionsPickerDialogParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<IDatabaseObject> record{};
  // None: the one above the dialog.
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
};

class ZQMetadataDefinitionsPickerDialog final
    : public engine::view::ParamsView<ZQMetadataDefinitionsPickerDialog, ZQMetadataDefinitionsPickerDialogParams,
                                      engine::view::StatefulView> {
 public:
  static constexpr double kHeight = 480;
  static constexpr int kCancelDelay = 500;
  using Definitions = std::vector<std::shared_ptr<TavrixMetadataDefinition>>;

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // Opens the dialog over a half-black barrier that a click does not close;
  // completes with true after Apply, false after Cancel.
  static engine::async::Future<bool> show(engine::view::BuildContext& context, std::shared_ptr<IDatabaseObject> record);

  // The lists: the active definitions the record lacks, and those it carries.
  static Definitions available(const MetadataDefinitionsStore& store, const IDatabaseObject& record);
  static Definitions chosen(const MetadataDefinitionsStore& store, const IDatabaseObject& record);
  // The record's ids become those of the chosen items, in order, each once.
  static void applyChosen(IDatabaseObject& record, const std::vector<std::shared_ptr<IDatabaseObject>>& chosen);
};

}  // namespace tavrix
