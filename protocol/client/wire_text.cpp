#include "protocol/client/wire_text.h"

#include <utility>

#include "protocol/client/service_protocol.h"

namespace tavrix {

using engine::rpc::ReadAgain;

namespace wiretext {

std::optional<std::vector<std::shared_ptr<DescribedModel>>> readRecords(std::string_view text, const ModelDesc& desc,
                                                                        bool list) {
  ModelReader reader;
  reader.start(desc, list ? ModelReader::Shape::list : ModelReader::Shape::one);
  try {
    engine::rpc::readJson(text, reader);
  } catch (const ReadAgain&) {
    return std::nullopt;
  }
  if (!reader.complete()) return std::nullopt;
  return reader.take();
}

}  // namespace wiretext

engine::rpc::JsonEvents& EnvelopeReader::begin(bool carefully) {
  carefully_ = carefully;
  envelope_.reset();
  desc_ = nullptr;
  step_ = Step::start;
  sawData_ = false;
  inData_ = false;
  levels_ = 0;
  if (carefully) return envelope_;
  return *this;
}

void EnvelopeReader::end() {
  if (carefully_) return;
  if (step_ != Step::done || !sawData_) throw ReadAgain{};
}

Value EnvelopeReader::take() {
  if (carefully_) return ServiceProtocol::deserializeByClassName(envelope_.take());
  return Value(data_.take().front());
}

void EnvelopeReader::null() {
  if (!inData_) return read({engine::rpc::JsonEvent::Kind::null, {}});
  data_.null();
  dataScalar();
}

void EnvelopeReader::boolean(bool value) {
  if (!inData_) {
    engine::rpc::JsonEvent event{engine::rpc::JsonEvent::Kind::boolean, {}};
    event.flag = value;
    return read(event);
  }
  data_.boolean(value);
  dataScalar();
}

void EnvelopeReader::integer(std::int64_t value) {
  if (!inData_) {
    engine::rpc::JsonEvent event{engine::rpc::JsonEvent::Kind::integer, {}};
    event.integer = value;
    return read(event);
  }
  data_.integer(value);
  dataScalar();
}

void EnvelopeReader::bigUnsigned(std::uint64_t value) {
  if (!inData_) {
    engine::rpc::JsonEvent event{engine::rpc::JsonEvent::Kind::bigUnsigned, {}};
    event.bigUnsigned = value;
    return read(event);
  }
  data_.bigUnsigned(value);
  dataScalar();
}

void EnvelopeReader::real(double value) {
  if (!inData_) {
    engine::rpc::JsonEvent event{engine::rpc::JsonEvent::Kind::real, {}};
    event.real = value;
    return read(event);
  }
  data_.real(value);
  dataScalar();
}

void EnvelopeReader::string(std::string& text) {
  if (!inData_) {
    engine::rpc::JsonEvent event{engine::rpc::JsonEvent::Kind::string, {}};
    event.text = &text;
    return read(event);
  }
  data_.string(text);
  dataScalar();
}

void EnvelopeReader::key(std::string& key) {
  if (!inData_) {
    engine::rpc::JsonEvent event{engine::rpc::JsonEvent::Kind::key, {}};
    event.text = &key;
    return read(event);
  }
  data_.key(key);
}

void EnvelopeReader::startObject() {
  if (!inData_) return read({engine::rpc::JsonEvent::Kind::startObject, {}});
  data_.startObject();
  ++levels_;
}

void EnvelopeReader::endObject() {
  if (!inData_) return read({engine::rpc::JsonEvent::Kind::endObject, {}});
  data_.endObject();
  dataClosed();
}

void EnvelopeReader::startArray() {
  if (!inData_) return read({engine::rpc::JsonEvent::Kind::startArray, {}});
  data_.startArray();
  ++levels_;
}

void EnvelopeReader::endArray() {
  if (!inData_) return read({engine::rpc::JsonEvent::Kind::endArray, {}});
  data_.endArray();
  dataClosed();
}

void EnvelopeReader::read(const engine::rpc::JsonEvent& event) {
  using Kind = engine::rpc::JsonEvent::Kind;
  switch (step_) {
    case Step::start:
      if (event.kind != Kind::startObject) throw ReadAgain{};
      step_ = Step::envelope;
      return;
    case Step::envelope:
      // The class name first, once, then the data, once; anything else is
      // read carefully.
      if (event.kind == Kind::endObject) {
        step_ = Step::done;
      } else if (event.kind == Kind::key && *event.text == "className" && !desc_) {
        step_ = Step::className;
      } else if (event.kind == Kind::key && *event.text == "data" && desc_ && !sawData_) {
        step_ = Step::data;
      } else {
        throw ReadAgain{};
      }
      return;
    case Step::className:
      if (event.kind != Kind::string) throw ReadAgain{};
      if (lastClassName_.empty() || *event.text != lastClassName_) {
        lastDesc_ = ServiceProtocol::registeredModel(*event.text);
        lastClassName_ = *event.text;
      }
      desc_ = lastDesc_;
      if (!desc_) throw ReadAgain{};
      step_ = Step::envelope;
      return;
    case Step::data:
      // The data's value, from this event to its end, goes to the record's
      // reader.
      data_.start(*desc_, ModelReader::Shape::one);
      inData_ = true;
      levels_ = event.opens() ? 1 : 0;
      event.to(data_);
      if (!event.opens()) dataEnded();
      return;
    case Step::done: throw ReadAgain{};
  }
}

void EnvelopeReader::dataEnded() {
  inData_ = false;
  if (!data_.complete()) throw ReadAgain{};
  step_ = Step::envelope;
  sawData_ = true;
}

}  // namespace tavrix
