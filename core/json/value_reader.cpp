/*
 * Assembles a Value from parser events, with a stack holding one frame for each object or array
 * still open. Each finished value goes through put into the innermost container, or becomes the
 * result when none is open.
 */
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
  // The container is handed to its parent before its frame is pushed. The parent or result_ then
  // owns it, which keeps the frame's raw pointer valid.
  put(Value(std::move(map)));
  // put marks an outermost container as complete, but its contents are still to come.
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

Value scalarValue(const engine::rpc::JsonEvent& event) {
  using Kind = engine::rpc::JsonEvent::Kind;
  switch (event.kind) {
    case Kind::boolean: return Value(event.flag);
    case Kind::integer: return Value(event.integer);
    // Numbers above the signed 64-bit range become doubles and may lose their last digits.
    case Kind::bigUnsigned: return Value(static_cast<double>(event.bigUnsigned));
    case Kind::real: return Value(event.real);
    case Kind::string: return Value(std::move(*event.text));
    default: return Value();
  }
}

}  // namespace tavrix
