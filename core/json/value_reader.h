#pragma once

// Builds a Value from the events of a JSON reader (engine/rpc/json_reading.h)
// as they come, without a tree in between: objects become new plain maps (a
// key given twice keeps its first place and its last value), arrays new
// untyped lists, integers that fit 64 bits integers, all other numbers reals.
//
//   ValueReader reader;
//   engine::rpc::readJson(text, reader);
//   Value value = reader.take();
//
// A reader can also take the events of one value inside a larger text (a
// field of a record that a record reader hands over): complete() tells when
// that value has ended. Depth is bounded by readJson.

#include <string>
#include <vector>

#include "core/values/value.h"
#include "engine/rpc/json_reading.h"

namespace tavrix {

class ValueReader final : public engine::rpc::JsonEvents {
 public:
  // Whether a whole value has been read since the last take() or reset().
  bool complete() const { return complete_; }
  // The value read; the reader starts over.
  Value take();
  // Forgets what was read so far.
  void reset();

  void null() override { put(Value()); }
  void boolean(bool value) override { put(Value(value)); }
  void integer(std::int64_t value) override { put(Value(value)); }
  void bigUnsigned(std::uint64_t value) override { put(Value(static_cast<double>(value))); }
  void real(double value) override { put(Value(value)); }
  void string(std::string& text) override { put(Value(std::move(text))); }
  void key(std::string& key) override { stack_.back().key = std::move(key); }
  void startObject() override;
  void endObject() override { end(); }
  void startArray() override;
  void endArray() override { end(); }

 private:
  struct Frame {
    ValueMap* map = nullptr;    // the object being read, or
    ValueList* list = nullptr;  // the array being read
    std::string key;            // the key of the object's next value
  };

  void put(Value value);
  void end();

  std::vector<Frame> stack_;
  Value result_;
  bool complete_ = false;
};

// The Value of a scalar event (null, boolean, number or text; a text is moved
// from), as ValueReader makes it.
Value scalarValue(const engine::rpc::JsonEvent& event);

}  // namespace tavrix
