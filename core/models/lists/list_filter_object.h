#pragma once

// One row of a user's condition filter (a field, a condition and a value),
// the twelve condition names, the four filter slots of an application and
// the mix-in that applies them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/values/value.h"

namespace tavrix {

class IUuidFactory;
class IDatabaseObject;

class ListFilterConditions {
 public:
  // "contains", "endsWith", "equals", "greaterThan", "isEmpty", "lessThan",
  // "notContains", "notEmpty", "notEndsWith", "notEquals", "notStartsWith",
  // "startsWith".
  static std::vector<std::string> toList();
};

class ListFilterObject {
 public:
  ListFilterObject(std::optional<std::string> field, std::string condition, Value value, std::string id)
      : field(std::move(field)), condition(std::move(condition)), value(std::move(value)), id(std::move(id)) {}
  // The field "name", "contains", the empty text and a new UUID.
  static ListFilterObject create(const IUuidFactory& uuids);
  // "field", "condition" and "id" as text (a missing key gives "null"),
  // "value" unchanged.
  static ListFilterObject fromMap(const Value& map);
  static ListFilterObject from(const ListFilterObject& other) { return other; }

  bool isEmpty() const;
  bool isValid() const;
  // {"field", "condition", "value", "id"} in this order.
  JsonObjectPtr toJson() const;
  std::string toString() const;
  bool operator==(const ListFilterObject& other) const;

  // Whether the record passes this row (the condition applied to the lower
  // case texts of the record's field and of the value); a row whose
  // condition is unknown passes every record.
  bool passes(const IDatabaseObject& record) const;
  bool passesText(const std::string& fieldText) const;

  std::optional<std::string> field;
  std::string condition;
  Value value;  // null when absent
  std::string id;
};

// A record passes when it passes every valid row; no rows pass everything.
bool passesListFilter(const std::vector<ListFilterObject>& rows, const IDatabaseObject& record);

// Four filter slots that an application fills and a list applies in order.
template <class R>
class ZQListFilteringModel : public ZQChangeNotifier {
 public:
  using Records = std::vector<std::shared_ptr<R>>;
  using Filter = std::shared_ptr<const std::function<Records(const Records&)>>;

  const Filter& listFilterImpl1() const { return slots_[0]; }
  const Filter& listFilterImpl2() const { return slots_[1]; }
  const Filter& listFilterImpl3() const { return slots_[2]; }
  const Filter& listFilterImpl4() const { return slots_[3]; }
  void setListFilterImpl1(Filter f) { setSlot(0, std::move(f)); }
  void setListFilterImpl2(Filter f) { setSlot(1, std::move(f)); }
  void setListFilterImpl3(Filter f) { setSlot(2, std::move(f)); }
  void setListFilterImpl4(Filter f) { setSlot(3, std::move(f)); }
  std::vector<Filter> asList() const { return {slots_[0], slots_[1], slots_[2], slots_[3]}; }

  static Filter makeFilter(std::function<Records(const Records&)> fn) {
    return std::make_shared<const std::function<Records(const Records&)>>(std::move(fn));
  }

 private:
  void setSlot(int i, Filter f) {
    if (slots_[i] == f) return;
    slots_[i] = std::move(f);
    notifyListeners();
  }
  Filter slots_[4];
};

class ZQListFilteringMixin {
 public:
  // Applies each present filter in order to the result of the previous one.
  template <class R>
  static std::vector<std::shared_ptr<R>> listFilter(const std::vector<typename ZQListFilteringModel<R>::Filter>& filters,
                                                    std::vector<std::shared_ptr<R>> records) {
    for (const auto& f : filters) {
      if (f) records = (*f)(records);
    }
    return records;
  }
};

}  // namespace tavrix
