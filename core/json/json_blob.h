#pragma once

// The field type of record fields that hold a free JSON object. On the wire it
// is a plain JSON object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/value.h"

namespace tavrix {

class JsonBlob {
 public:
  // A new empty map.
  JsonBlob();
  // The top-level entries of the map are copied in (values shared). Throws
  // TypeError when the value is not a map with text keys.
  explicit JsonBlob(const Value& map);

  static JsonBlobPtr create() { return std::make_shared<JsonBlob>(); }
  // A deep copy through JSON text: values without a JSON form are written
  // through their own toJson; anything else throws JsonUnsupportedObjectError.
  static JsonBlobPtr fromMap(const Value& map);
  // The decoded text must be a JSON object (TypeError otherwise); bad text
  // throws FormatException.
  static JsonBlobPtr fromString(std::string_view text);
  // The map itself as the blob's, not a copy: for a map that nothing else
  // holds, such as one just read from text.
  static JsonBlobPtr adopt(ValueMapPtr map);

  Value operator[](std::string_view key) const { return data_->get(key); }
  Value getField(std::string_view key, const Value& defaultValue = nullptr) const;
  std::string getString(std::string_view key, const std::string& defaultValue = "") const;
  // Absent or null gives false; any other value must be a boolean.
  bool getBoolean(std::string_view key) const;
  std::int64_t getInteger(std::string_view key, std::int64_t defaultValue = 0) const;
  // The list under the key (a text is decoded as JSON first), whose elements
  // must all be maps with text keys; a wrapper element gives its own map.
  std::vector<ValueMapPtr> getObjects(std::string_view key, std::vector<ValueMapPtr> defaultValue = {}) const;

  void set(std::string_view key, Value value) { data_->set(key, std::move(value)); }
  void setField(std::string_view key, Value value) { set(key, std::move(value)); }

  bool isEmpty() const { return data_->empty(); }
  bool isNotEmpty() const { return !data_->empty(); }
  // The blob's own map, not a copy.
  const ValueMapPtr& data() const { return data_; }
  const ValueMapPtr& toMap() const { return data_; }
  const ValueMapPtr& toJson() const { return data_; }

  // An independent deep copy.
  JsonBlobPtr copyWith() const { return fromMap(Value(data_)); }
  // The compact JSON text of the map.
  std::string toString() const;

  bool operator==(const JsonBlob& other) const;
  std::size_t hashCode() const;

 private:
  ValueMapPtr data_;
};

}  // namespace tavrix
