/*
 * Turns a comma-separated list of page sizes into a drop-down and keeps the paging model's page
 * size in step with it. The state finds the paging model and the application in the providers,
 * builds the select's model from them and starts it. start() sets a size before it waits for the
 * settings and another once they are there; select() stores a choice and applies it. Both end in
 * take(), which turns the text into a number and writes it to the paging model. The drop-down's
 * face listens to that same paging model, so it shows the size in force and not the last click.
 */
#include "lists/pager/zq_data_pager_limit_select.h"

#include <limits>

#include "core/extensions/string_extension.h"
#include "core/json/json_object_v2.h"
#include "core/models/lists/zq_paging_model.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_selector.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_label.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& limitLogger() { return engine::log::Logger::get("ZQDataPagerLimitSelect"); }

// The result has at least one part: empty text gives one empty string. "10,15" gives "10" and
// "15", and "10," gives "10" and an empty part. Spaces around a comma stay in the parts.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

// The bounds given to the parser keep the size at 1 or more and within int, so the cast loses
// nothing.
int ZQDataPagerLimitSelectModel::sizeOf(const std::string& text) {
  return static_cast<int>(parseIntStrict(text, 1, std::numeric_limits<int>::max()).value_or(10));
}

// The paging model is used without a null check and is kept alive by this object. The application
// is held by reference, so it must outlive the model.
ZQDataPagerLimitSelectModel::ZQDataPagerLimitSelectModel(const std::string& choices, const std::string& cookieSettingsName,
                                                         std::shared_ptr<ZQPagingModel> paging, IApplication& application)
    : choices_(split(choices)), paging_(std::move(paging)), application_(application) {
  settings_.cookieSettingsName = kPrefix + cookieSettingsName;
}

engine::async::Future<void> ZQDataPagerLimitSelectModel::start() {
  // Comes before the wait, so the list already has a page size while the settings are being read.
  take(choices_.empty() ? std::string() : choices_.front());
  // The null stands until the load puts something else there; ON_CookieSettings() reads it as a
  // wish to keep the current size.
  settings_.cookieSettings()->set("value", Value());
  auto loading = settings_.doLoadCookieSettings(application_);
  // dispose() may destroy the model while the read is under way; binding the wait to guard_ ties
  // what follows it to this object's lifetime.
  co_await guard_.bind(loading);
  ON_CookieSettings();
}

void ZQDataPagerLimitSelectModel::ON_CookieSettings() {
  const auto& settings = settings_.cookieSettings();
  std::string wanted;
  if (settings && settings->containsKey("value")) {
    const Value value = settings->getField("value");
    // A null keeps the paging model's present size, a string is used as it is, and a value of
    // another type goes through its text form.
    wanted = value.isNull() ? std::to_string(paging_->take()) : (value.isString() ? value.asString() : value.toString());
  } else {
    // The default seven choices give index 3, which is "25"; a single choice gives index 0.
    const std::size_t half = choices_.size() >= 2 ? choices_.size() / 2 : 0;
    wanted = half < choices_.size() ? choices_[half] : std::string();
  }
  take(wanted);
}

void ZQDataPagerLimitSelectModel::select(const std::string& choice) {
  ZQTracerMixin::trace(limitLogger(), choice);
  // The held settings are overwritten as a whole, not merged, so what is saved has "value" as its
  // one field.
  auto settings = JsonObjectV2::create();
  settings->set("value", Value(choice));
  *settings_.cookieSettings() = *settings;
  // The page size is set whatever the store makes of it.
  settings_.doSaveCookieSettings(application_);
  take(choice);
}

void ZQDataPagerLimitSelectModel::take(const std::string& size) {
  const int value = sizeOf(size);
  // start() comes here twice; an equal size the second time does not touch the paging model.
  if (value != paging_->take()) paging_->setTake(value);
}

bool ZQDataPagerLimitSelectModel::disabled() const {
  const int first = choices_.empty() ? 10 : sizeOf(choices_.front());
  // Counts the records that pass the filters, so a narrow filter can disable the select. With a
  // first choice of 10, nine records disable it and ten do not.
  return static_cast<int>(paging_->filteredIds().size()) < first;
}

// ---- The view ----

namespace {

class ZQDataPagerLimitSelectState final : public ev::State<ZQDataPagerLimitSelect> {
 public:
  void initState() override {
    auto& application = ReadContext::read<IApplication>(context());
    auto paging = ZQProvider<ZQPagingModel>::maybeOf(context());
    if (!paging) ZQProvider<ZQPagingModel>::of(context());
    model_ = std::make_unique<ZQDataPagerLimitSelectModel>(view().params.choices, view().params.cookieSettingsName,
                                                           paging, application);
    model_->start();
  }
  void dispose() override { model_.reset(); }

  ViewPtr build(ev::BuildContext&) override {
    // A plain pointer for the closures below; it is valid until dispose() resets model_.
    auto* model = model_.get();
    std::vector<material::ZQDropdownOption<std::string>> options;
    for (const auto& choice : model->choices()) {
      options.push_back({.label = [choice] { return choice; },
                         .value = choice,
                         .onSelected = [model](std::optional<std::string> chosen) {
                           if (chosen) model->select(*chosen);
                         },
                         .icon = material::ZQIcons::list});
    }
    const auto tooltip = view().params.tooltip;
    // The face depends on this pair alone: going from (false, 25) to (false, 50) redraws it, while
    // a notification that leaves both values as they were has nothing new to show.
    return ZQSelector<ZQPagingModel, std::pair<bool, int>>(
        {.selector = [model](ZQPagingModel& paging) { return std::pair(model->disabled(), paging.take()); },
         .builder = [options = std::move(options), tooltip](BuildContext&, ZQPagingModel&, const std::pair<bool, int>& shown) {
           const auto [disabled, take] = shown;
           ViewPtr face = ev::Row({.children = {material::ZQIcon::make({.icon = material::ZQIcons::dropDown, .size = 24}),
                                                material::ZQLabel::make({.text = [take] { return std::to_string(take); },
                                                                         .disabled = disabled,
                                                                         .softWrap = false})},
                                   .spacing = 2,
                                   .crossAlign = ev::CrossAlign::Center});
           return material::ZQDropdown<std::string>::make({.options = options,
                                                           .tooltip = tooltip,
                                                           .child = face,
                                                           .disabled = disabled,
                                                           .mode = material::ZQDropdownMode::icon});
         }});
  }

 private:
  std::unique_ptr<ZQDataPagerLimitSelectModel> model_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQDataPagerLimitSelect::createState() const {
  return std::make_unique<ZQDataPagerLimitSelectState>();
}

}  // namespace tavrix
