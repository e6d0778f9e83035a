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
  stopPassing();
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
      data_.start(*desc_, ModelReader::Shape::one);
      return pass(&data_, event);
    case Step::done: throw ReadAgain{};
  }
}

void EnvelopeReader::passed(engine::rpc::JsonEvents*) {
  if (!data_.complete()) throw ReadAgain{};
  step_ = Step::envelope;
  sawData_ = true;
}

}  // namespace tavrix
