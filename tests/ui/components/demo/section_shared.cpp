// The pop-up, the split view, the turned buttons, the message bar and the
// buttons that open a record's dialog:
//   ui_components_demo --section components-shared

#include <memory>
#include <string>
#include <vector>

#include "core/labels/label_translations.h"
#include "core/types/error_severity.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "tests/ui/components/demo/components_demo.h"
#include "ui/components/buttons/zq_record_dialog_buttons.h"
#include "ui/components/small/zq_popup.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/components/small/zq_split_view.h"
#include "ui/components/small/zq_turned_buttons.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;
using material::ZQIcons;

// Local to this file through the unnamed namespace, so it does not clash with the helper of the
// same name in the records section, which uses a spacing of 16.
ev::ViewPtr row(std::vector<ev::ViewPtr> children) {
  return ev::Row({.children = std::move(children), .spacing = 12, .crossAlign = ev::CrossAlign::Center});
}

// The one nl flag selects the title, the message and the text table together, so the languages
// cannot mix. The table is passed as a pointer and must outlive the pop-up; the detail is optional
// and moved into the result.
ZQPopupParams popupOf(bool nl, ErrorSeverity severity, std::optional<std::string> detail) {
  return {.title = nl ? "Opslaan mislukt" : "Saving failed",
          .message = nl ? "Het bestand kon niet worden opgeslagen." : "The file could not be saved.",
          .detail = std::move(detail),
          .severity = severity,
          .texts = nl ? &appTextNL() : &appTextEN()};
}

// Four lines of text in one string, the adjacent literals being joined. popupOf takes its detail
// by value, so each pop-up gets its own copy and this constant stays intact.
const std::string kTrace =
    "TavrixException: the record is locked\n  at tavrixFilePersister.update\n  at ZQFileRecordEditor.save\n"
    "  at ZQApplicationScaffold.onSave";

// The pop-up as it shows in its dialog, on a card of the dialog's colours.
ev::ViewPtr shownPopup(ZQPopupParams params) {
  // Takes the parameters by value and moves them on, so a caller can pass the result of popupOf
  // directly without a further copy.
  return components::ZQCard::make({.child = ZQPopup::make(std::move(params))});
}

ev::ViewPtr pane(const std::string& text) {
  return ev::Padding({.padding = ev::EdgeInsets::all(12), .child = ev::Text(text)});
}

// Built at program start, but the lambda runs only when the section is shown. It runs again on
// each rebuild, so whatever must survive a rebuild cannot be an ordinary local in it.
const ComponentSection shared(
    "components-shared",
    [](ev::BuildContext& context) -> ev::ViewPtr {
      // Determined anew on each build, so the texts follow a change of language when the section
      // is rebuilt.
      const bool nl = dutch(context);
      // Static, so that the same controller returns after a rebuild instead of a new one with the
      // starting values. Its three values go with the three panes of the split view below; change
      // both together.
      static const auto split = std::make_shared<ZQSplitViewController>(std::vector<double>{1, 2, 1});
      // The first pop-up has a real trace as its detail. The second has one of line breaks only,
      // which differs from no detail at all: the optional holds a value, but there is nothing to
      // read in it.
      return ev::Column(
          {.children =
               {
                   caption(nl ? "Pop-up: fout met details, informatie" : "Pop-up: error with a detail, information"),
                   row({shownPopup(popupOf(nl, ErrorSeverity::error, kTrace)),
                        shownPopup(popupOf(nl, ErrorSeverity::info, "\n\n"))}),
                   row({ev::Button({.label = nl ? "Toon pop-up" : "Show pop-up",
                                    .onPressed = [&context, nl] {
                                      // The parameters are made at the press, not during the
                                      // build. nl is captured by value because it is a local of
                                      // this build and would be gone by then; context is held by
                                      // reference and so must still exist when the button is
                                      // pressed.
                                      ZQPopup::show(context, popupOf(nl, ErrorSeverity::warning, kTrace));
                                    }}),
                        ev::Button({.label = nl ? "Toon meldingsbalk" : "Show message bar",
                                    .onPressed = [&context, nl] {
                                      // The colour is written as ARGB: FF is fully opaque,
                                      // followed by red 0x19 (25), green 0x87 (135) and blue 0x54
                                      // (84), which makes a green bar. The same capture rules hold
                                      // as for the pop-up button.
                                      ZQSnackbar::show(context, nl ? "Bestand opgeslagen" : "File saved", ZQIcons::ok,
                                                       colorFromArgb32(0xFF198754));
                                    }})}),
                   caption(nl ? "Gedraaide en gespiegelde knoppen" : "Turned and mirrored buttons"),
                   row({ZQRotated::make({.icon = ZQIcons::moveOneRight, .tooltip = "0"}),
                        ZQRotated::make({.icon = ZQIcons::moveOneRight, .tooltip = "90", .degrees = 90}),
                        ZQRotated::make({.icon = ZQIcons::moveOneRight, .tooltip = "270", .degrees = 270}),
                        ZQFlippedHorizontal::make({.icon = ZQIcons::moveOneRight, .tooltip = nl ? "Gespiegeld" : "Mirrored"}),
                        ZQRotated::make({.icon = ZQIcons::arrangeAllUp, .tooltip = "90", .disabled = true, .degrees = 90})}),
                   caption(nl ? "Gesplitste weergave" : "Split view"),
                   ev::SizedBox({.width = 900,
                                 .height = 120,
                                 .child = ZQSplitView::make({.controller = split,
                                                             .children = {pane(nl ? "Lijst" : "List"),
                                                                          pane(nl ? "Details" : "Details"),
                                                                          pane(nl ? "Voorbeeld" : "Preview")}})}),
                   caption(nl ? "Gebruikersinstellingen en workflow" : "User settings and workflow"),
                   // The user settings button sits in an edition's app bar.
                   ZQMaterialTheme::variant(
                       ZQMaterialVariant::appBar,
                       ev::DecoratedBox({.color = ZQMaterialTheme::of(context).colors.appBarBackground,
                                         .padding = ev::EdgeInsets::symmetric(12, 6),
                                         .child = row({ZQDebugUserGroupsPicker::make({}), ZQUserRecordEditButton::make({}),
                                                       ZQUserRecordEditButton::make({.iconOnly = false})})})),
                   row({ZQWorkflowExecutorButton::make({}), ZQWorkflowExecutorButton::make({.disabled = true})}),
                   ZQDebugContainer::make(),
               },
           .spacing = 12});
    },
    1200, 900);

}  // namespace
}  // namespace demo
