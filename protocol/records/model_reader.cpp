#include "protocol/records/model_reader.h"

#include <optional>
#include <utility>

namespace tavrix {

using engine::rpc::ReadAgain;

namespace {

template <class T>
void assignSlot(void* slot, bool nullable, T value) {
  if (nullable) {
    *static_cast<std::optional<T>*>(slot) = std::move(value);
  } else {
    *static_cast<T*>(slot) = std::move(value);
  }
}

}  // namespace

void ModelReader::start(const ModelDesc& desc, Shape shape) {
  desc_ = &desc;
  shape_ = shape;
  depth_ = 0;
  result_.clear();
  started_ = false;
  complete_ = false;
  skipping_ = 0;
  inSubValue_ = false;
  subValue_.reset();
}

std::vector<std::shared_ptr<DescribedModel>> ModelReader::take() {
  complete_ = false;
  return std::move(result_);
}

ModelReader::Frame& ModelReader::push(Frame::Kind kind) {
  if (depth_ == stack_.size()) stack_.emplace_back();
  Frame& frame = stack_[depth_++];
  frame.kind = kind;
  frame.desc = nullptr;
  frame.model.reset();
  frame.field = kNoField;
  frame.next = 0;
  frame.seen.clear();
  frame.slot = nullptr;
  frame.fieldDesc = nullptr;
  frame.ints.clear();
  frame.texts.clear();
  return frame;
}

void ModelReader::startRecord(const ModelDesc& desc) {
  Frame& frame = push(Frame::Kind::record);
  frame.desc = &desc;
  frame.model = desc.blank();
  frame.seen.assign(static_cast<std::size_t>(desc.fieldCount), false);
}

int ModelReader::fieldOf(Frame& frame, const std::string& key) const {
  if (key == "__className__") return kClassName;
  const int count = frame.desc->fieldCount;
  // The service writes the fields in their order: the next one is usually it.
  for (int n = 0, i = frame.next; n < count; ++n, i = i + 1 == count ? 0 : i + 1) {
    if (key != frame.desc->fields[i].name) continue;
    if (frame.seen[static_cast<std::size_t>(i)]) throw ReadAgain{};  // a key given twice
    frame.seen[static_cast<std::size_t>(i)] = true;
    frame.next = i + 1 == count ? 0 : i + 1;
    return i;
  }
  return kUnknown;
}

void ModelReader::readField(Frame& frame, const Value& value) {
  try {
    readModelField(*frame.model, frame.field, value);
  } catch (...) {
    throw ReadAgain{};
  }
  frame.field = kNoField;
}

void ModelReader::scalar(const Value& value) {
  if (depth_ == 0) throw ReadAgain{};  // neither a record nor a list
  Frame& top = stack_[depth_ - 1];
  switch (top.kind) {
    case Frame::Kind::record:
      if (top.field == kUnknown) {
        top.field = kNoField;
      } else if (top.field == kClassName) {
        if (!value.isNull() && !(value.isString() && value.asString() == top.desc->wireName)) throw ReadAgain{};
        top.field = kNoField;
      } else {
        readField(top, value);
      }
      return;
    case Frame::Kind::ints:
      if (!value.isInt()) throw ReadAgain{};
      top.ints.push_back(value.asInt());
      return;
    case Frame::Kind::texts:
      if (!value.isString()) throw ReadAgain{};
      top.texts.push_back(value.asString());
      return;
    case Frame::Kind::records: throw ReadAgain{};  // an element that is no record
  }
}

void ModelReader::null() {
  if (skipping_) return;
  if (inSubValue_) return subValue_.null();
  scalar(Value());
}

void ModelReader::boolean(bool value) {
  if (skipping_) return;
  if (inSubValue_) return subValue_.boolean(value);
  scalar(Value(value));
}

void ModelReader::integer(std::int64_t value) {
  if (skipping_) return;
  if (inSubValue_) return subValue_.integer(value);
  if (depth_ > 0 && stack_[depth_ - 1].kind == Frame::Kind::ints) {
    stack_[depth_ - 1].ints.push_back(value);
    return;
  }
  scalar(Value(value));
}

void ModelReader::bigUnsigned(std::uint64_t value) {
  if (skipping_) return;
  if (inSubValue_) return subValue_.bigUnsigned(value);
  scalar(Value(static_cast<double>(value)));
}

void ModelReader::real(double value) {
  if (skipping_) return;
  if (inSubValue_) return subValue_.real(value);
  scalar(Value(value));
}

void ModelReader::string(std::string& text) {
  if (skipping_) return;
  if (inSubValue_) return subValue_.string(text);
  if (depth_ > 0) {
    Frame& top = stack_[depth_ - 1];
    if (top.kind == Frame::Kind::texts) {
      top.texts.push_back(std::move(text));
      return;
    }
    if (top.kind == Frame::Kind::record && top.field >= 0) {
      const FieldDesc& field = top.desc->fields[top.field];
      if (field.kind == FieldKind::Text) {
        assignSlot<std::string>(top.model->fieldAddress(top.field), field.nullable, std::move(text));
        top.field = kNoField;
        return;
      }
    }
  }
  scalar(Value(std::move(text)));
}

void ModelReader::key(std::string& key) {
  if (skipping_) return;
  if (inSubValue_) return subValue_.key(key);
  Frame& top = stack_[depth_ - 1];
  top.field = fieldOf(top, key);
}

void ModelReader::startObject() {
  if (skipping_) {
    ++skipping_;
    return;
  }
  if (inSubValue_) return subValue_.startObject();
  if (depth_ == 0) {
    if (started_ || shape_ != Shape::one) throw ReadAgain{};
    started_ = true;
    startRecord(*desc_);
    return;
  }
  Frame& top = stack_[depth_ - 1];
  if (top.kind == Frame::Kind::records) {
    const ModelDesc& desc = *top.desc;
    startRecord(desc);
    return;
  }
  if (top.kind != Frame::Kind::record || top.field == kClassName) throw ReadAgain{};
  if (top.field == kUnknown) {
    top.field = kNoField;
    skipping_ = 1;
    return;
  }
  const FieldDesc& field = top.desc->fields[top.field];
  if (field.kind == FieldKind::Model) {
    startRecord(field.model->desc());  // the frame below keeps the field until the record ends
    return;
  }
  inSubValue_ = true;
  subValue_.reset();
  subValue_.startObject();
}

void ModelReader::startArray() {
  if (skipping_) {
    ++skipping_;
    return;
  }
  if (inSubValue_) return subValue_.startArray();
  if (depth_ == 0) {
    if (started_ || shape_ != Shape::list) throw ReadAgain{};
    started_ = true;
    Frame& frame = push(Frame::Kind::records);
    frame.desc = desc_;
    return;
  }
  Frame& top = stack_[depth_ - 1];
  if (top.kind != Frame::Kind::record || top.field == kClassName) throw ReadAgain{};
  if (top.field == kUnknown) {
    top.field = kNoField;
    skipping_ = 1;
    return;
  }
  const FieldDesc& field = top.desc->fields[top.field];
  void* slot = top.model->fieldAddress(top.field);
  switch (field.kind) {
    case FieldKind::IntList: {
      Frame& frame = push(Frame::Kind::ints);
      frame.slot = slot;
      frame.fieldDesc = &field;
      return;
    }
    case FieldKind::TextList: {
      Frame& frame = push(Frame::Kind::texts);
      frame.slot = slot;
      frame.fieldDesc = &field;
      return;
    }
    case FieldKind::ModelList: {
      field.model->ops->setNull(slot);
      field.model->ops->makeEmpty(slot);
      Frame& frame = push(Frame::Kind::records);
      frame.desc = &field.model->desc();
      frame.slot = slot;
      frame.fieldDesc = &field;
      return;
    }
    default:
      inSubValue_ = true;
      subValue_.reset();
      subValue_.startArray();
      return;
  }
}

void ModelReader::finishSubValue() {
  inSubValue_ = false;
  readField(stack_[depth_ - 1], subValue_.take());
}

void ModelReader::finishRecord() {
  Frame& frame = stack_[depth_ - 1];
  // A field that the object lacks reads as readModel reads it: null, its
  // default, or the failure of a missing required field.
  for (int i = 0; i < frame.desc->fieldCount; ++i) {
    if (frame.seen[static_cast<std::size_t>(i)]) continue;
    try {
      readModelField(*frame.model, i, Value());
    } catch (...) {
      throw ReadAgain{};
    }
  }
  std::shared_ptr<DescribedModel> model = std::move(frame.model);
  --depth_;
  if (depth_ == 0) {
    result_.push_back(std::move(model));
    complete_ = true;
    return;
  }
  Frame& parent = stack_[depth_ - 1];
  if (parent.kind == Frame::Kind::records) {
    if (!parent.slot) {
      result_.push_back(std::move(model));
    } else if (!parent.fieldDesc->model->ops->put(parent.slot, std::move(model))) {
      throw ReadAgain{};
    }
    return;
  }
  const FieldDesc& field = parent.desc->fields[parent.field];
  if (!field.model->ops->put(parent.model->fieldAddress(parent.field), std::move(model))) throw ReadAgain{};
  parent.field = kNoField;
}

void ModelReader::endObject() {
  if (skipping_) {
    --skipping_;
    return;
  }
  if (inSubValue_) {
    subValue_.endObject();
    if (subValue_.complete()) finishSubValue();
    return;
  }
  finishRecord();
}

void ModelReader::endArray() {
  if (skipping_) {
    --skipping_;
    return;
  }
  if (inSubValue_) {
    subValue_.endArray();
    if (subValue_.complete()) finishSubValue();
    return;
  }
  Frame& frame = stack_[depth_ - 1];
  switch (frame.kind) {
    case Frame::Kind::ints: assignSlot(frame.slot, frame.fieldDesc->nullable, std::move(frame.ints)); break;
    case Frame::Kind::texts: assignSlot(frame.slot, frame.fieldDesc->nullable, std::move(frame.texts)); break;
    case Frame::Kind::records:
      if (!frame.slot) {
        --depth_;
        complete_ = true;
        return;
      }
      break;
    case Frame::Kind::record: throw ReadAgain{};
  }
  --depth_;
  stack_[depth_ - 1].field = kNoField;
}

}  // namespace tavrix
