#pragma once

// Reads records straight from the events of a JSON reader
// (engine/rpc/json_reading.h), in one pass: the record's fields are filled as
// their values arrive, and no map of the record is built on the way. The
// records are the ones that readModel makes of the same object (and
// ServiceProtocol::deserializeModel of an object that names the record's own
// class or none), field for field.
//
// It is a short cut, and takes only what the service sends: each key at
// most once, values of the field's kind, "__className__" naming the record's
// own class. Keys that the class does not declare are kept as readModel keeps
// them (KeptEntries). For anything else (a value that would fail, an object that names
// another class) it throws engine::rpc::ReadAgain, and the caller reads the
// text again the general way, which gives the general result or failure.
//
//   ModelReader reader;
//   reader.start(TavrixFile::desc(), ModelReader::Shape::list);
//   engine::rpc::readJson(text, reader);      // may throw ReadAgain
//   auto files = reader.take();
//
// Within a larger text (the "data" of an envelope) it takes the events of one
// value; complete() tells when that has ended.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/value_reader.h"
#include "engine/rpc/json_reading.h"
#include "protocol/records/model_desc.h"

namespace tavrix {

class ModelReader final : public engine::rpc::EventReader {
 public:
  // What the value holds: one record (an object), or a list of them.
  enum class Shape { one, list };

  // Starts reading a value of that shape, of records of class desc.
  void start(const ModelDesc& desc, Shape shape);
  // Whether the value has ended.
  bool complete() const { return complete_; }
  // The records read, in order.
  std::vector<std::shared_ptr<DescribedModel>> take();

 private:
  // What comes next in a record frame.
  static constexpr int kNoField = -1;    // a key
  static constexpr int kUnknown = -2;    // the value of a key that is no field
  static constexpr int kClassName = -3;  // the value of "__className__"

  struct Frame {
    enum class Kind : std::uint8_t { record, records, ints, texts };
    Kind kind = Kind::record;
    const ModelDesc* desc = nullptr;         // record, records: the class
    const std::string_view* names = nullptr; // record: its fields' names
    std::shared_ptr<DescribedModel> model;   // record
    int field = kNoField;                    // record: the field whose value comes next
    int next = 0;                            // record: where the next key is looked for first
    int last = -1;                           // record: the last field whose key came
    std::vector<bool> seen;                  // record: the fields read
    std::string unknownKey;                  // record: the key that is no field, whose value comes next
    std::vector<KeptEntries::Unknown> unknown;  // record: the keys that are no field, kept
    void* slot = nullptr;                    // records, ints, texts: the field filled (records: null at the top)
    const FieldDesc* fieldDesc = nullptr;    // ints, texts: that field
    std::vector<std::int64_t> ints;
    std::vector<std::string> texts;
  };

  using Event = engine::rpc::JsonEvent;

  void read(const Event& event) override;
  void passed(engine::rpc::JsonEvents* to) override;
  Frame& push(Frame::Kind kind);
  void startRecord(const ModelDesc& desc);
  // A scalar arrived: for the record's field, for a list, or for the top.
  void scalar(const Event& event);
  // An object or array begins.
  void open(const Event& event);
  // The names of the class's fields, measured once per reader.
  const std::string_view* namesOf(const ModelDesc& desc);
  // The record frame's field: its index, or kUnknown / kClassName.
  int fieldOf(Frame& frame, const std::string& key) const;
  // Reads the current record's field from a value as readModel does.
  void readField(Frame& frame, const Value& value);
  // A record ended: it goes into the list, the field or the result above.
  void finishRecord();
  // A list ended: into its field, or the end of the top list.
  void finishList();

  std::vector<Frame> stack_;
  std::size_t depth_ = 0;  // of the frames in use (frames above stay for reuse)
  Shape shape_ = Shape::one;
  const ModelDesc* desc_ = nullptr;
  std::vector<std::shared_ptr<DescribedModel>> result_;
  bool started_ = false;
  bool complete_ = false;
  // A field's value read as a Value first (blobs, maps, rarer lists); a
  // key's value that the reader does not keep is passed over.
  ValueReader subValue_;
  // The value of a key that is no field, read to be kept.
  ValueReader unknownValue_;
  struct Names {
    const ModelDesc* desc;
    std::unique_ptr<std::string_view[]> names;
  };
  std::vector<Names> names_;
};

}  // namespace tavrix
