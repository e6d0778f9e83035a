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

void EnvelopeReader::begin(bool carefully) {
  carefully_ = carefully;
  envelope_.reset();
  desc_ = nullptr;
  step_ = Step::start;
  sawData_ = false;
}

void EnvelopeReader::end() {
  if (carefully_) return;
  if (step_ != Step::done || !sawData_) throw ReadAgain{};
}

Value EnvelopeReader::take() {
  if (carefully_) return ServiceProtocol::deserializeByClassName(envelope_.take());
  return Value(data_.take().front());
}

void EnvelopeReader::toData() {
  if (step_ == Step::inData) return;
  if (step_ != Step::data) throw ReadAgain{};
  data_.start(*desc_, ModelReader::Shape::one);
  step_ = Step::inData;
}

void EnvelopeReader::afterDataEnd() {
  if (!data_.complete()) return;
  step_ = Step::envelope;
  sawData_ = true;
}

void EnvelopeReader::null() {
  if (carefully_) return envelope_.null();
  toData();
  data_.null();
}

void EnvelopeReader::boolean(bool value) {
  if (carefully_) return envelope_.boolean(value);
  toData();
  data_.boolean(value);
}

void EnvelopeReader::integer(std::int64_t value) {
  if (carefully_) return envelope_.integer(value);
  toData();
  data_.integer(value);
}

void EnvelopeReader::bigUnsigned(std::uint64_t value) {
  if (carefully_) return envelope_.bigUnsigned(value);
  toData();
  data_.bigUnsigned(value);
}

void EnvelopeReader::real(double value) {
  if (carefully_) return envelope_.real(value);
  toData();
  data_.real(value);
}

void EnvelopeReader::string(std::string& text) {
  if (carefully_) return envelope_.string(text);
  if (step_ == Step::className) {
    desc_ = ServiceProtocol::registeredModel(text);
    if (!desc_) throw ReadAgain{};
    step_ = Step::envelope;
    return;
  }
  toData();
  data_.string(text);
}

void EnvelopeReader::key(std::string& key) {
  if (carefully_) return envelope_.key(key);
  if (step_ == Step::inData) return data_.key(key);
  // The class name first, once, then the data, once; anything else is read
  // carefully.
  if (step_ != Step::envelope) throw ReadAgain{};
  if (key == "className" && !desc_) {
    step_ = Step::className;
  } else if (key == "data" && desc_ && !sawData_) {
    step_ = Step::data;
  } else {
    throw ReadAgain{};
  }
}

void EnvelopeReader::startObject() {
  if (carefully_) return envelope_.startObject();
  if (step_ == Step::start) {
    step_ = Step::envelope;
    return;
  }
  toData();
  data_.startObject();
}

void EnvelopeReader::endObject() {
  if (carefully_) return envelope_.endObject();
  if (step_ == Step::envelope) {
    step_ = Step::done;
    return;
  }
  toData();
  data_.endObject();
  afterDataEnd();
}

void EnvelopeReader::startArray() {
  if (carefully_) return envelope_.startArray();
  toData();
  data_.startArray();
}

void EnvelopeReader::endArray() {
  if (carefully_) return envelope_.endArray();
  toData();
  data_.endArray();
  afterDataEnd();
}

}  // namespace tavrix
