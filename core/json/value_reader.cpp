#include "core/json/value_reader.h"

#include <utility>

namespace tavrix {

Value ValueReader::take() {
  complete_ = false;
  return std::move(result_);
}

void ValueReader::reset() {
  stack_.clear();
  result_ = Value();
  complete_ = false;
}

void ValueReader::put(Value value) {
  if (stack_.empty()) {
    result_ = std::move(value);
    complete_ = true;
    return;
  }
  Frame& top = stack_.back();
  if (top.list) {
    top.list->items.push_back(std::move(value));
  } else if (Value* present = top.map->find(top.key)) {
    *present = std::move(value);
  } else {
    top.map->appendDistinct(std::move(top.key), std::move(value));
  }
}

void ValueReader::startObject() {
  auto map = std::make_shared<ValueMap>();
  ValueMap* raw = map.get();
  put(Value(std::move(map)));
  complete_ = false;
  stack_.emplace_back().map = raw;
}

void ValueReader::startArray() {
  auto list = ValueList::make();
  ValueList* raw = list.get();
  put(Value(std::move(list)));
  complete_ = false;
  stack_.emplace_back().list = raw;
}

void ValueReader::end() {
  stack_.pop_back();
  complete_ = stack_.empty();
}

}  // namespace tavrix
