#pragma once

// What a field shows whose stored value cannot be read: the record keeps
// that value as it came and writes it back unchanged (KeptEntries,
// protocol/records/model_desc.h), so it is never shown as an empty value.
// A viewer reads "The stored value cannot be read" in the error colour, in
// forms and in drawn table cells alike. An editor shows its input as for an
// empty field with the same words below it: a value typed there replaces
// the stored one, an input left alone keeps it (the container writes only
// the editors the user changed into such a field). A record with any such
// field or row says so above its form (ZQRecordReadInPartNotice).

#include <memory>
#include <optional>

#include "engine/view/view.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"

namespace tavrix {

class ZQMetadataUnreadableViewer final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  std::optional<MetadataDisplay> display(const MetadataDisplayContext& context) const override;

  // The error colour of the words.
  static constexpr engine::view::Color kColor = engine::view::Color::rgb(0xDC3545);
};

class ZQMetadataUnreadableEditor final : public engine::view::StatelessView {
 public:
  ZQMetadataUnreadableEditor(engine::view::KeyPtr key, engine::view::ViewPtr editor)
      : StatelessView(std::move(key)), editor_(std::move(editor)) {}
  // The editor with the words below it; the editor keeps its own key.
  static engine::view::ViewPtr make(engine::view::ViewPtr editor);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

 private:
  engine::view::ViewPtr editor_;
};

// The words "Part of this record cannot be read ..." in a framed box, as
// wide as its place.
class ZQRecordReadInPartNotice final : public engine::view::StatelessView {
 public:
  using StatelessView::StatelessView;
  static engine::view::ViewPtr make();
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
