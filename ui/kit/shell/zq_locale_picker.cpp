/*
 * Shows a select over the locale table and writes the choice into the provided model. The selected
 * entry is read from the model whenever the consumer's builder runs, so the state keeps no choice
 * of its own, only the focus node.
 */
#include "ui/kit/shell/zq_locale_picker.h"

#include <string>
#include <vector>

#include "core/reactive/zq_consumer.h"
#include "engine/view/focus_node.h"
#include "ui/kit/shell/zq_locale_model.h"
#include "ui/kit/shell/zq_picker_focus.h"
#include "ui/kit/shell/zq_select.h"
#include "ui/kit/shell/zq_text.h"

namespace tavrix::shell {
namespace {

namespace view = engine::view;

class ZQLocalePickerState final : public view::State<ZQLocalePicker> {
 public:
  view::ViewPtr build(view::BuildContext&) override {
    return ZQConsumer<ZQLocaleModel>({
        .builder = [this](view::BuildContext&, ZQLocaleModel& model) {
          return detail::pickerFocus(
              ZQSelect<ZQLocaleInfo>::make({
                  .value = model.localeInfo(),
                  .items = ZQLocaleModelBase::locales(),
                  .selectedBuilder = [](view::BuildContext&, const ZQLocaleInfo& info) { return ZQText::nowrap(info.title); },
                  .itemBuilder = [](const ZQLocaleInfo& info) {
                    return ZQSelectItemButton<ZQLocaleInfo>::make(info, ZQText::nowrap(info.title));
                  },
                  .onChanged = [this, &model](std::optional<ZQLocaleInfo> chosen) {
                    ZQLocalePicker::choose(model, chosen);
                    // The guard is this state's own, so the delayed step is dropped if the picker
                    // has been disposed by then.
                    detail::giveFocusAwayLater(focus_, guard());
                  },
                  .minWidth = ZQLocalePicker::kMinWidth,
              }),
              focus_);
        },
    });
  }

 private:
  // Shared, because the focus view and a pending timer callback both hold it.
  std::shared_ptr<view::FocusNode> focus_ = std::make_shared<view::FocusNode>();
};

}  // namespace

std::unique_ptr<view::StateBase> ZQLocalePicker::createState() const { return std::make_unique<ZQLocalePickerState>(); }

void ZQLocalePicker::choose(ZQLocaleModel& model, std::optional<ZQLocaleInfo> chosen) {
  // Falls back to the current entry. While the current locale is not in the table this gives
  // nothing either, and the model stays untouched.
  if (!chosen) chosen = model.localeInfo();
  if (chosen) model.setLocaleInfo(*chosen);
}

}  // namespace tavrix::shell
