// readJson: the text parsed and checked whole by simdjson, then told to the
// events from its parsed form, value by value. This is the only unit that
// includes simdjson's header, which is heavy.
//
// Whatever simdjson refuses (text that is no JSON, numbers beyond 64 bits or
// beyond a double, nesting beyond its own bound) is read once more by the
// token reader, before any event has been told, so that such text gives the
// events or the failure of the JSON library's parser, word for word.

#include <simdjson.h>

#include <cstdint>
#include <string>

#include "engine/rpc/json_reading.h"
#include "engine/rpc/json_token_reading.h"

namespace engine::rpc {

namespace {

namespace dom = simdjson::dom;

// Texts up to this size are parsed by a parser that each thread keeps, with
// its room; a larger one gets a parser of its own, freed after it.
constexpr std::size_t kKeptTextBytes = std::size_t{16} << 20;

// A parser that keeps its room, the copy of the text with simdjson's padding
// after it included, from one text to the next.
struct Parser {
  dom::parser parser;
  // The key or text being told, its room kept from one text to the next
  // (a stream tells one small text per message).
  std::string text;
  bool busy = false;  // a reader called from within its own events takes another
};

class Walk {
 public:
  Walk(JsonEvents& events, int levels, std::string& text) : events_(events), depth_(levels), text_(text) {}

  void value(dom::element element) {
    switch (element.type()) {
      case dom::element_type::ARRAY: {
        enter();
        events_.startArray();
        for (dom::element item : dom::array(element)) value(item);
        --depth_;
        events_.endArray();
        return;
      }
      case dom::element_type::OBJECT: {
        enter();
        events_.startObject();
        for (dom::key_value_pair member : dom::object(element)) {
          text_.assign(member.key);
          events_.key(text_);
          value(member.value);
        }
        --depth_;
        events_.endObject();
        return;
      }
      case dom::element_type::INT64: return events_.integer(element.get_int64().value_unsafe());
      // simdjson gives whole numbers as unsigned only beyond the range of int64.
      case dom::element_type::UINT64: return events_.bigUnsigned(element.get_uint64().value_unsafe());
      case dom::element_type::DOUBLE: return events_.real(element.get_double().value_unsafe());
      case dom::element_type::STRING:
        text_.assign(element.get_string().value_unsafe());
        return events_.string(text_);
      case dom::element_type::BOOL: return events_.boolean(element.get_bool().value_unsafe());
      case dom::element_type::NULL_VALUE: return events_.null();
    }
  }

 private:
  void enter() {
    if (++depth_ > kMaxJsonDepth) refuseNestedTooDeep();
  }

  JsonEvents& events_;
  int depth_;
  std::string& text_;  // the key or text being told, which the events may move from
};

void tell(Parser& parser, std::string_view text, JsonEvents& events, int levels) {
  dom::element root;
  if (parser.parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) {
    return readJsonTokens(text, events, levels);
  }
  Walk(events, levels, parser.text).value(root);
}

}  // namespace

void readJson(std::string_view text, JsonEvents& events, int levels) {
  thread_local Parser kept;
  if (text.size() > kKeptTextBytes || kept.busy) {
    Parser own;
    return tell(own, text, events, levels);
  }
  struct Hold {
    bool& busy;
    explicit Hold(bool& flag) : busy(flag) { busy = true; }
    ~Hold() { busy = false; }
  } hold(kept.busy);
  tell(kept, text, events, levels);
}

}  // namespace engine::rpc
