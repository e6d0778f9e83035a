#include "ui/kit/shell/zq_locale_picker.h"

#include <string>
#include <vector>

#include "core/reactive/zq_consumer.h"
#include "engine/view/focus_node.h"
#include "ui/kit/shell/zq_locale_model.h"
#include "ui/kit/shell/zq_picker_select.h"

namespace tavrix::shell {
namespace {

namespace view = engine::view;

class ZQLocalePickerState final : public view::State<ZQLocalePicker> {
 public:
  view::ViewPtr build(view::BuildContext&) override {
    return ZQConsumer<ZQLocaleModel>({
        .builder = [this](view::BuildContext&, ZQLocaleModel& model) {
          const auto entries = ZQLocaleModelBase::locales();
          std::vector<std::string> labels;
          int selected = -1;
          for (const auto& entry : entries) {
            if (entry.locale == model.locale()) selected = static_cast<int>(labels.size());
            labels.push_back(entry.title);
          }
          return tavrix::detail::pickerSelect(
              {.labels = std::move(labels),
               .selected = selected,
               .minWidth = ZQLocalePicker::kMinWidth,
               .onChanged = [&model, entries](int index) {
                 std::optional<ZQLocaleInfo> chosen;
                 if (index >= 0 && index < static_cast<int>(entries.size())) {
                   chosen = entries[static_cast<std::size_t>(index)];
                 }
                 ZQLocalePicker::choose(model, chosen);
               }},
              focus_, guard());
        },
    });
  }

 private:
  std::shared_ptr<view::FocusNode> focus_ = std::make_shared<view::FocusNode>();
};

}  // namespace

std::unique_ptr<view::StateBase> ZQLocalePicker::createState() const { return std::make_unique<ZQLocalePickerState>(); }

void ZQLocalePicker::choose(ZQLocaleModel& model, std::optional<ZQLocaleInfo> chosen) {
  if (!chosen) chosen = model.localeInfo();
  if (chosen) model.setLocaleInfo(*chosen);
}

}  // namespace tavrix::shell
