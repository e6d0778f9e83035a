#pragma once

// ZQListFilterSimple: the search box of the toolbars. It filters nothing
// itself: one second after the last edit it hands its owner a filter (the
// owner puts it into a slot of its ZQListFilteringModel, or applies it when
// it builds its list). The filter reads the box's text when it runs, so a
// filter received earlier filters with the current text.
//
//   ZQListFilterSimple::make({.onFilter = [this](ZQListFilterSimpleFilter f) {
//                               filtering_->setListFilterImpl2(f.forModel<TavrixFile>());
//                             }})
//
// A record passes when the text, without diacritics and in lower case, lies
// in one text made of its metadata values, its label, its name ("--empty--"
// when it has none, which passes every search) and every scalar field of its
// wire form, followed by what the link viewers have shown for it since the
// user signed in (the session's text cache). Enter or the search icon hands
// the raw text to onSearch 300 ms later.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/lists/list_filter_object.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class IDatabaseObject;
class SimpleCaching;
class ZQLocaleModelBase;

// A label joined into a record's search text.
using ZQListFilterLabelProvider =
    std::function<std::string(engine::view::BuildContext&, const IDatabaseObject& record, const ZQLocaleModelBase* locale)>;

// The match test, without a view.
class ZQListFilterSimpleMatch {
 public:
  // Without diacritics, in lower case.
  static std::string normalise(std::string_view text);
  // The record's values, label (given lower-cased), name and scalar wire
  // fields, each once, joined with ",", without diacritics, in lower case.
  static std::string itemValuesAsString(const IDatabaseObject& record, const std::string& label);
  // Whether the record passes the normalised search text (empty: every one).
  static bool matches(const IDatabaseObject& record, const std::string& search, const std::string& label,
                      const SimpleCaching* cache);
  // An item that is no record: its text form.
  static bool matchesText(std::string_view text, const std::string& search);
};

// The filter a search box hands out; copies share the box's text.
class ZQListFilterSimpleFilter {
 public:
  struct Shared {
    std::string search;  // normalised
    std::shared_ptr<SimpleCaching> cache;
    // The box's label of a record, while the box is shown.
    std::function<std::string(const IDatabaseObject&)> label;
  };
  explicit ZQListFilterSimpleFilter(std::shared_ptr<const Shared> shared) : shared_(std::move(shared)) {}

  bool passes(const IDatabaseObject& record) const;
  // The items that pass, in order (all of them while the text is empty).
  template <class R>
  std::vector<std::shared_ptr<R>> operator()(const std::vector<std::shared_ptr<R>>& items) const {
    if (shared_->search.empty()) return items;
    std::vector<std::shared_ptr<R>> kept;
    for (const auto& item : items) {
      if (item && passes(*item)) kept.push_back(item);
    }
    return kept;
  }
  // The filter as a slot of ZQListFilteringModel<R>.
  template <class R>
  typename ZQListFilteringModel<R>::Filter forModel() const {
    return ZQListFilteringModel<R>::makeFilter([filter = *this](const std::vector<std::shared_ptr<R>>& items) {
      return filter(items);
    });
  }
  const std::string& search() const { return shared_->search; }

 private:
  std::shared_ptr<const Shared> shared_;
};

struct ZQListFilterSimpleParams {
  engine::view::KeyPtr key{};
  std::function<void(ZQListFilterSimpleFilter)> onFilter{};
  std::function<void(const std::string& text)> onSearch{};
  ZQListFilterLabelProvider labelProvider{};
  bool disabled = false;
  double width = 200;
};

class ZQListFilterSimple final
    : public engine::view::ParamsView<ZQListFilterSimple, ZQListFilterSimpleParams, engine::view::StatefulView> {
 public:
  static constexpr int kFilterDelay = 1000;
  static constexpr int kSearchDelay = 300;

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
