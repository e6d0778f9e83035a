#include "protocol/records/model_reader.h"

#include <iterator>
#include <optional>
#include <utility>

#include "core/values/date_time.h"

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
  stopPassing();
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
  frame.names = nullptr;
  frame.model.reset();
  frame.field = kNoField;
  frame.next = 0;
  frame.last = -1;
  frame.seen.clear();
  frame.unknown.clear();
  frame.slot = nullptr;
  frame.fieldDesc = nullptr;
  frame.ints.clear();
  frame.texts.clear();
  return frame;
}

void ModelReader::startRecord(const ModelDesc& desc) {
  Frame& frame = push(Frame::Kind::record);
  frame.desc = &desc;
  frame.names = namesOf(desc);
  frame.model = desc.blank();
  frame.seen.assign(static_cast<std::size_t>(desc.fieldCount), false);
}

const std::string_view* ModelReader::namesOf(const ModelDesc& desc) {
  for (const Names& known : names_) {
    if (known.desc == &desc) return known.names.get();
  }
  Names& made = names_.emplace_back(Names{&desc, std::make_unique<std::string_view[]>(desc.fieldCount)});
  for (int i = 0; i < desc.fieldCount; ++i) made.names[i] = desc.fields[i].name;
  return made.names.get();
}

int ModelReader::fieldOf(Frame& frame, const std::string& key) const {
  const std::string_view name = key;
  if (name == "__className__") return kClassName;
  const int count = frame.desc->fieldCount;
  // The service writes the fields in their order: the next one is usually it.
  for (int n = 0, i = frame.next; n < count; ++n, i = i + 1 == count ? 0 : i + 1) {
    if (name != frame.names[i]) continue;
    if (frame.seen[static_cast<std::size_t>(i)]) throw ReadAgain{};  // a key given twice
    frame.seen[static_cast<std::size_t>(i)] = true;
    frame.next = i + 1 == count ? 0 : i + 1;
    frame.last = i;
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

void ModelReader::read(const Event& event) {
  switch (event.kind) {
    case Event::Kind::key: {
      Frame& top = stack_[depth_ - 1];
      top.field = fieldOf(top, *event.text);
      if (top.field == kUnknown) top.unknownKey = *event.text;
      return;
    }
    case Event::Kind::startObject:
    case Event::Kind::startArray: return open(event);
    case Event::Kind::endObject: return finishRecord();
    case Event::Kind::endArray: return finishList();
    default: return scalar(event);
  }
}

void ModelReader::scalar(const Event& event) {
  if (depth_ == 0) throw ReadAgain{};  // neither a record nor a list
  Frame& top = stack_[depth_ - 1];
  switch (top.kind) {
    case Frame::Kind::ints:
      if (event.kind != Event::Kind::integer) throw ReadAgain{};
      top.ints.push_back(event.integer);
      return;
    case Frame::Kind::texts:
      if (event.kind != Event::Kind::string) throw ReadAgain{};
      top.texts.push_back(*event.text);
      return;
    case Frame::Kind::records: throw ReadAgain{};  // an element that is no record
    case Frame::Kind::record: break;
  }
  if (top.field == kUnknown) {
    top.field = kNoField;
    top.unknown.push_back({std::move(top.unknownKey), scalarValue(event), top.last});
    return;
  }
  if (top.field == kClassName) {
    const bool own = event.kind == Event::Kind::null ||
                     (event.kind == Event::Kind::string && *event.text == top.desc->wireName);
    if (!own) throw ReadAgain{};
    top.field = kNoField;
    return;
  }
  const FieldDesc& field = top.desc->fields[top.field];
  // The kinds that most fields have, read as readModelField reads them.
  void* slot = top.model->fieldAddress(top.field);
  if (event.kind == Event::Kind::string && field.kind == FieldKind::Text) {
    // Copied, not moved: the copy takes the text's own size, where the
    // reader's text has the room it grew to (which it keeps for the next).
    assignSlot<std::string>(slot, field.nullable, *event.text);
  } else if (event.kind == Event::Kind::integer && field.kind == FieldKind::Int) {
    assignSlot<std::int64_t>(slot, field.nullable, event.integer);
  } else if (event.kind == Event::Kind::boolean && field.kind == FieldKind::Flag) {
    assignSlot<bool>(slot, field.nullable, event.flag);
  } else if (event.kind == Event::Kind::string && field.kind == FieldKind::DateTime) {
    std::optional<DateTime> time = DateTime::tryParse(*event.text);
    if (!time) throw ReadAgain{};
    assignSlot<DateTime>(slot, field.nullable, *time);
  } else {
    return readField(top, scalarValue(event));
  }
  top.field = kNoField;
}

void ModelReader::open(const Event& event) {
  const bool object = event.kind == Event::Kind::startObject;
  if (depth_ == 0) {
    if (started_ || shape_ != (object ? Shape::one : Shape::list)) throw ReadAgain{};
    started_ = true;
    if (object) {
      startRecord(*desc_);
    } else {
      push(Frame::Kind::records).desc = desc_;
    }
    return;
  }
  Frame& top = stack_[depth_ - 1];
  if (object && top.kind == Frame::Kind::records) return startRecord(*top.desc);
  if (top.kind != Frame::Kind::record || top.field == kClassName) throw ReadAgain{};
  if (top.field == kUnknown) {
    top.field = kNoField;
    unknownValue_.reset();
    return pass(&unknownValue_, event);
  }
  const FieldDesc& field = top.desc->fields[top.field];
  void* slot = top.model->fieldAddress(top.field);
  // The frame below keeps its field until the value of the frame above ends.
  if (object && field.kind == FieldKind::Model) return startRecord(field.model->desc());
  if (!object && (field.kind == FieldKind::IntList || field.kind == FieldKind::TextList)) {
    Frame& frame = push(field.kind == FieldKind::IntList ? Frame::Kind::ints : Frame::Kind::texts);
    frame.slot = slot;
    frame.fieldDesc = &field;
    return;
  }
  if (!object && field.kind == FieldKind::ModelList) {
    field.model->ops->setNull(slot);
    field.model->ops->makeEmpty(slot);
    Frame& frame = push(Frame::Kind::records);
    frame.desc = &field.model->desc();
    frame.slot = slot;
    frame.fieldDesc = &field;
    return;
  }
  subValue_.reset();
  pass(&subValue_, event);
}

void ModelReader::passed(engine::rpc::JsonEvents* to) {
  if (to == &subValue_) return readField(stack_[depth_ - 1], subValue_.take());
  if (to == &unknownValue_) {
    Frame& top = stack_[depth_ - 1];
    top.unknown.push_back({std::move(top.unknownKey), unknownValue_.take(), top.last});
  }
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
  if (!frame.unknown.empty()) {
    KeptEntries kept;
    kept.unknown = std::move(frame.unknown);
    setKeptEntries(*model, std::move(kept));
  }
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

void ModelReader::finishList() {
  Frame& frame = stack_[depth_ - 1];
  switch (frame.kind) {
    // The list goes into the record at its size; the frame keeps its room for the next.
    case Frame::Kind::ints:
      assignSlot(frame.slot, frame.fieldDesc->nullable, std::vector<std::int64_t>(frame.ints.begin(), frame.ints.end()));
      break;
    case Frame::Kind::texts:
      assignSlot(frame.slot, frame.fieldDesc->nullable,
                 std::vector<std::string>(std::make_move_iterator(frame.texts.begin()),
                                          std::make_move_iterator(frame.texts.end())));
      break;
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
