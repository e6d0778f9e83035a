#pragma once

// An XML text shown indented and coloured, one line per row (the layout of
// ZQXmlFormatter). The text is formatted on a worker; until the first
// lines arrive the viewer shows one empty row. A long text shows its first
// lines while the rest is formatted, then all of them. A new text formats
// again, and only the latest text's lines are shown; the formatting of a
// text no longer shown stops.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/rich_text.h"
#include "engine/view/view.h"
#include "ui/components/viewers/zq_xml_formatter.h"

namespace tavrix {

struct ZQXmlViewerParams {
  engine::view::KeyPtr key{};
  std::string xml{};
};

class ZQXmlViewer final : public engine::view::ParamsView<ZQXmlViewer, ZQXmlViewerParams, engine::view::StatefulView> {
 public:
  static constexpr double kRowHeight = 16;
  // Lines shown before the whole text is formatted: some screens full.
  static constexpr std::size_t kFirstLines = 1000;
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // A line as spans: tags bold in the accent red, CDATA markers bold in
  // purple, the rest as it stands.
  static std::vector<engine::view::TextSpan> spans(const ZQXmlLines& lines, std::size_t line);
};

class ZQXmlViewerState final : public engine::view::State<ZQXmlViewer> {
 public:
  void initState() override;
  void didUpdateView(const ZQXmlViewer& old) override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  const ZQXmlLines& lines() const { return *lines_; }

 private:
  void format();

  // Shared with the rows that show them; one empty line at first.
  std::shared_ptr<const ZQXmlLines> lines_ = std::make_shared<const ZQXmlLines>();
  std::uint64_t run_ = 0;
  // Whether lines_ holds the whole text's lines.
  bool complete_ = false;
  // Stops the formatting under way.
  std::shared_ptr<std::atomic<bool>> stop_;
};

}  // namespace tavrix
