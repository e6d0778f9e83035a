#pragma once

// The connector slide-outs, built from a look that sets one apart from
// another: the single connector chooses the complete list of one record in
// a two-list chooser under a search field; the batch connector adds chosen
// entries to, or removes them from, many records of one class, and shows
// its progress while it runs. Their behaviour is ZQConnectorModel's and
// ZQBatchConnectorRun's (zq_connector_core.h). An application registers
// them under its tags:
//
//   const ZQConnectorLook kLook{...};
//   const ZQWidgetFactory::Registration kRegistration(tag, zqConnectorSlideout(kLook));

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/connectors/zq_connector_core.h"
#include "core/reactive/i_widget_factory.h"
#include "engine/view/view.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "ui/components/picklist/zq_listbox.h"

namespace tavrix {

// The list a slide-out's model runs on, and the view around the slide-out
// that the list's entries need (none: the slide-out alone).
struct ZQConnectorList {
  std::unique_ptr<ZQIdList> list;
  std::function<engine::view::ViewPtr(engine::view::ViewPtr)> around{};
};

struct ZQConnectorLook {
  // The logger of the slide-out's traces and warnings.
  std::string loggerName;
  // The list for the launch's class (throws for a class it does not reach).
  std::function<ZQConnectorList(ZQConnectorServices, EntityClass)> list;
  // An entry's text in the chooser, and the text the search matches.
  ZQRecordTextProvider label;
  ZQListFilterLabelProvider search;

  // One record: the caption (throws for a class without one), and whether
  // the slide-out shows that its entries are loading and saves only after.
  std::function<std::string(const ZQConnectorParameters&, const TavrixText&)> caption{};
  bool waitsForEntries = false;

  // Many records: the caption, the two modes' texts and what follows the
  // search field (none: nothing).
  std::function<std::string(const TavrixText&)> batchCaption{};
  std::function<std::string(ZQBatchConnectorRun::Mode, const TavrixText&)> modeText{};
  std::function<std::vector<engine::view::ViewPtr>(ZQBatchConnectorRun&, const TavrixText&)> searchRow{};
};

// The registry's builders of the slide-outs of a look, which must last for
// the whole run.
IWidgetFactory::Builder zqConnectorSlideout(const ZQConnectorLook& look);
IWidgetFactory::Builder zqBatchConnectorSlideout(const ZQConnectorLook& look);

}  // namespace tavrix
