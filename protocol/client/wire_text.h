#pragma once

// Typed decoding straight from the text of the service's answers and stream
// elements, as the endpoint stubs decode them: one pass of the parser, no
// JSON tree in between.
//
// WireText<T>::decode(text) gives what Wire<T>::decode gives for the value
// that the text holds. An answer of records (a record, or a list of them) is
// read straight into the records (ModelReader); when that short cut does not
// take the text, and for every other type, the text is read into a Value
// first. A text that is no JSON fails with the parser's failure.
//
// streamElements<T>() reads a stream's envelopes {"className", "data"} as
// they arrive: the data of a record class straight into the record, anything
// else as a Value decoded by class name; the element is then taken as T
// (decodeStreamElement's result and failures).

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_text.h"
#include "core/json/value_reader.h"
#include "engine/rpc/rpc_client.h"
#include "protocol/client/wire_codec.h"
#include "protocol/records/model_reader.h"

namespace tavrix {

namespace wiretext {

// The records that an answer's text holds (an object, or with list an array
// of them) read as records of class desc, or none when the short cut does not
// take the text.
std::optional<std::vector<std::shared_ptr<DescribedModel>>> readRecords(std::string_view text, const ModelDesc& desc,
                                                                        bool list);

template <class M>
concept GeneratedModel = requires {
  { M::desc() } -> std::same_as<const ModelDesc&>;
};

}  // namespace wiretext

template <class T>
struct WireText {
  static typename Wire<T>::Result decode(std::string_view text) { return Wire<T>::decode(readJsonText(text)); }
};

// The objects of an answer's text are read once, and are the blobs
// themselves: they are new and nothing else holds them, so Wire<JsonBlob>'s
// copy of each one (written out as text and read again) is not needed.
template <>
struct WireText<std::shared_ptr<JsonBlob>> {
  static JsonBlobPtr decode(std::string_view text) {
    const Value value = readJsonText(text);
    if (value.isMap()) return JsonBlob::adopt(value.asMap());
    return Wire<std::shared_ptr<JsonBlob>>::decode(value);
  }
};

template <>
struct WireText<std::vector<std::shared_ptr<JsonBlob>>> {
  static std::vector<JsonBlobPtr> decode(std::string_view text) {
    const Value value = readJsonText(text);
    if (!value.isList()) return Wire<std::vector<std::shared_ptr<JsonBlob>>>::decode(value);
    std::vector<JsonBlobPtr> out;
    out.reserve(value.asList()->items.size());
    for (const Value& item : value.asList()->items) {
      out.push_back(item.isMap() ? JsonBlob::adopt(item.asMap()) : Wire<std::shared_ptr<JsonBlob>>::decode(item));
    }
    return out;
  }
};

template <wiretext::GeneratedModel M>
struct WireText<std::shared_ptr<M>> {
  static std::shared_ptr<M> decode(std::string_view text) {
    if (auto records = wiretext::readRecords(text, M::desc(), false)) {
      return std::static_pointer_cast<M>(records->front());
    }
    return Wire<std::shared_ptr<M>>::decode(readJsonText(text));
  }
};

template <wiretext::GeneratedModel M>
struct WireText<Nullable<M>> {
  static std::shared_ptr<M> decode(std::string_view text) {
    if (auto records = wiretext::readRecords(text, M::desc(), false)) {
      return std::static_pointer_cast<M>(records->front());
    }
    return Wire<Nullable<M>>::decode(readJsonText(text));
  }
};

template <wiretext::GeneratedModel M>
struct WireText<std::vector<std::shared_ptr<M>>> {
  static std::vector<std::shared_ptr<M>> decode(std::string_view text) {
    if (auto records = wiretext::readRecords(text, M::desc(), true)) {
      std::vector<std::shared_ptr<M>> out;
      out.reserve(records->size());
      for (auto& record : *records) out.push_back(std::static_pointer_cast<M>(std::move(record)));
      return out;
    }
    return Wire<std::vector<std::shared_ptr<M>>>::decode(readJsonText(text));
  }
};

// Reads one envelope {"className", "data"} from its events into the value it
// carries, decoded by class name (ServiceProtocol::deserializeByClassName):
// the data of a registered record class straight into the record. begin()
// gives the reader of the envelope's events; not carefully, it throws
// engine::rpc::ReadAgain for an envelope that its short cut does not take.
class EnvelopeReader final : public engine::rpc::EventReader {
 public:
  engine::rpc::JsonEvents& begin(bool carefully);
  void end();
  // The value carried; throws its decoding failure.
  Value take();

 private:
  enum class Step { start, envelope, className, data, done };
  void read(const engine::rpc::JsonEvent& event) override;
  // The data's record has ended.
  void passed(engine::rpc::JsonEvents* to) override;

  bool carefully_ = false;
  ValueReader envelope_;  // carefully: the whole envelope
  ModelReader data_;
  const ModelDesc* desc_ = nullptr;
  Step step_ = Step::start;
  bool sawData_ = false;
  // The class name read last and what it names (the elements of a stream
  // name one class, one after the other).
  std::string lastClassName_;
  const ModelDesc* lastDesc_ = nullptr;
};

template <class T>
class EnvelopeDecoder final : public engine::rpc::ElementDecoder<typename Wire<T>::Result> {
 public:
  engine::rpc::JsonEvents& begin(bool carefully) override { return reader_.begin(carefully); }
  void end() override { reader_.end(); }
  typename Wire<T>::Result take() override { return Decoded<T>::take(reader_.take()); }

 private:
  EnvelopeReader reader_;
};

// The decoder of a stream whose elements are taken as T.
template <class T>
std::shared_ptr<engine::rpc::ElementDecoder<typename Wire<T>::Result>> streamElements() {
  return std::make_shared<EnvelopeDecoder<T>>();
}

}  // namespace tavrix
