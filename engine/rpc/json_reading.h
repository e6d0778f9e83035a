#pragma once

// Reading JSON text that comes from outside the program. The parser itself
// keeps its own stack, but whatever walks a parsed tree afterwards (copies,
// writers, conversions into the program's values) recurses once per level, so
// every reader refuses text nested deeper than kMaxJsonDepth, the depth at
// which the writers stop too. Read outside text with readJson (straight into
// a form of the reader's own) or into a JSON tree with parseJson, never with
// the parser's own entry points (tavrix::jsonDecode, which reads text into
// values, keeps the same limit).
//
// readJson tells a JsonEvents what the text holds, value by value, as the
// parser reads it: no tree is built in between. A reader that takes a short
// cut (answers read straight into records) throws ReadAgain from any event
// when the text holds something its short cut does not take; its caller then
// reads the same text once more with a reader that takes anything.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace engine::rpc {

// Arrays and objects may nest this deep, and no deeper.
inline constexpr int kMaxJsonDepth = 512;

// What a reader of JSON text is told. Keys and texts may be moved from.
// Objects and arrays come as their start, their members (an object's as a
// key followed by its value) and their end.
class JsonEvents {
 public:
  virtual ~JsonEvents() = default;
  virtual void null() = 0;
  virtual void boolean(bool value) = 0;
  virtual void integer(std::int64_t value) = 0;
  // A whole number above the range of std::int64_t.
  virtual void bigUnsigned(std::uint64_t value) = 0;
  virtual void real(double value) = 0;
  virtual void string(std::string& text) = 0;
  virtual void key(std::string& key) = 0;
  virtual void startObject() = 0;
  virtual void endObject() = 0;
  virtual void startArray() = 0;
  virtual void endArray() = 0;
};

// One event of a reader, held as a value so that a reader can look at it
// and hand it on whole. A text (string, key) may be moved from.
struct JsonEvent {
  enum class Kind : std::uint8_t {
    null, boolean, integer, bigUnsigned, real, string, key, startObject, endObject, startArray, endArray
  };
  Kind kind;
  union {
    bool flag;                  // boolean
    std::int64_t integer;       // integer
    std::uint64_t bigUnsigned;  // bigUnsigned
    double real;                // real
    std::string* text;          // string, key
  };

  bool opens() const { return kind == Kind::startObject || kind == Kind::startArray; }
  bool closes() const { return kind == Kind::endObject || kind == Kind::endArray; }
  // Hands the event on to another reader.
  void to(JsonEvents& reader) const;
};

// The base of the readers that route events: each event reaches read() as
// one JsonEvent, and a value can be handed on whole. From read(), pass(to,
// event) gives the value that the event begins (a scalar, or an object or
// array with everything in it) to another reader, the event included; null
// passes the value over. Its events then go there without reaching read(),
// and passed(to) is called once it has ended (at once for a scalar).
//
//   void read(const JsonEvent& event) override {
//     if (event.opens() && !wanted) return pass(nullptr, event);  // skipped whole
//     ...
//   }
class EventReader : public JsonEvents {
 public:
  // While a value is passed on, its events go straight to the reader it
  // goes to, without being made a JsonEvent.
  void null() final {
    if (passLevels_ > 0) return passScalar([](JsonEvents& to) { to.null(); });
    read({JsonEvent::Kind::null, {}});
  }
  void boolean(bool value) final {
    if (passLevels_ > 0) return passScalar([value](JsonEvents& to) { to.boolean(value); });
    JsonEvent event{JsonEvent::Kind::boolean, {}};
    event.flag = value;
    read(event);
  }
  void integer(std::int64_t value) final {
    if (passLevels_ > 0) return passScalar([value](JsonEvents& to) { to.integer(value); });
    JsonEvent event{JsonEvent::Kind::integer, {}};
    event.integer = value;
    read(event);
  }
  void bigUnsigned(std::uint64_t value) final {
    if (passLevels_ > 0) return passScalar([value](JsonEvents& to) { to.bigUnsigned(value); });
    JsonEvent event{JsonEvent::Kind::bigUnsigned, {}};
    event.bigUnsigned = value;
    read(event);
  }
  void real(double value) final {
    if (passLevels_ > 0) return passScalar([value](JsonEvents& to) { to.real(value); });
    JsonEvent event{JsonEvent::Kind::real, {}};
    event.real = value;
    read(event);
  }
  void string(std::string& text) final {
    if (passLevels_ > 0) return passScalar([&text](JsonEvents& to) { to.string(text); });
    readText(JsonEvent::Kind::string, text);
  }
  void key(std::string& key) final {
    if (passLevels_ > 0) return passScalar([&key](JsonEvents& to) { to.key(key); });
    readText(JsonEvent::Kind::key, key);
  }
  void startObject() final {
    if (passLevels_ > 0) return passOpening([](JsonEvents& to) { to.startObject(); });
    read({JsonEvent::Kind::startObject, {}});
  }
  void endObject() final {
    if (passLevels_ > 0) return passClosing([](JsonEvents& to) { to.endObject(); });
    read({JsonEvent::Kind::endObject, {}});
  }
  void startArray() final {
    if (passLevels_ > 0) return passOpening([](JsonEvents& to) { to.startArray(); });
    read({JsonEvent::Kind::startArray, {}});
  }
  void endArray() final {
    if (passLevels_ > 0) return passClosing([](JsonEvents& to) { to.endArray(); });
    read({JsonEvent::Kind::endArray, {}});
  }

 protected:
  virtual void read(const JsonEvent& event) = 0;
  // See above; only from read(), with the event it was given.
  void pass(JsonEvents* to, const JsonEvent& first);
  virtual void passed(JsonEvents* to) {}
  // Forgets a value being passed on (a reader that starts over).
  void stopPassing() { passLevels_ = 0; }

 private:
  template <class Event>
  void passScalar(Event&& event) {
    if (passTo_) event(*passTo_);
  }
  template <class Event>
  void passOpening(Event&& event) {
    if (passTo_) event(*passTo_);
    ++passLevels_;
  }
  template <class Event>
  void passClosing(Event&& event) {
    if (passTo_) event(*passTo_);
    if (--passLevels_ == 0) passed(passTo_);
  }
  void readText(JsonEvent::Kind kind, std::string& text) {
    JsonEvent event{kind, {}};
    event.text = &text;
    read(event);
  }

  JsonEvents* passTo_ = nullptr;
  int passLevels_ = 0;
};

// Thrown by a reader of a short cut (see above): read the text again with a
// reader that takes anything.
struct ReadAgain {};

// Reads one JSON text into events. Text that is no JSON, or that nests deeper
// than kMaxJsonDepth, throws nlohmann::json::parse_error (a number beyond the
// range of a double nlohmann::json::out_of_range), as parseJson does; what the
// events throw goes through unchanged. A text that is a value inside `levels`
// open arrays and objects of a larger text may nest that much less.
void readJson(std::string_view text, JsonEvents& events, int levels = 0);

// Tells the events what a parsed tree holds, as readJson would tell them of
// its text.
void replayJson(const nlohmann::ordered_json& tree, JsonEvents& events);

// Builds a JSON tree from the events, where a tree is wanted after all.
class JsonTreeReader final : public JsonEvents {
 public:
  JsonTreeReader();
  ~JsonTreeReader() override;
  // Whether a whole value has been read since the last take().
  bool complete() const;
  // The tree read; the reader starts over.
  nlohmann::ordered_json take();

  void null() override;
  void boolean(bool value) override;
  void integer(std::int64_t value) override;
  void bigUnsigned(std::uint64_t value) override;
  void real(double value) override;
  void string(std::string& text) override;
  void key(std::string& key) override;
  void startObject() override;
  void endObject() override;
  void startArray() override;
  void endArray() override;

 private:
  struct State;
  void scalarDone();
  std::unique_ptr<State> state_;
};

// Parses one JSON text as Json (nlohmann::json or nlohmann::ordered_json).
// Text that is no JSON, or that nests deeper than kMaxJsonDepth, throws
// Json::parse_error; without exceptions it gives a discarded value
// (is_discarded()) instead.
template <class Json = nlohmann::ordered_json>
Json parseJson(std::string_view text, bool allowExceptions = true);

// Appends text as a JSON string, quotes included, exactly as the JSON
// library writes it (and, as it does, throws nlohmann::json::type_error on
// text that is no UTF-8): for messages written without building a tree.
void appendJsonString(std::string& out, std::string_view text);
// The same for text already known to be UTF-8, which is not checked: quotes,
// backslashes and control characters escaped, every other byte as it is.
void appendJsonEscaped(std::string& out, std::string_view text);

// Appends the tree's JSON text, itself as a JSON string: what
// appendJsonString(out, value.dump()) appends, in one pass (and throwing
// as it does on text that is no UTF-8).
void appendJsonTextAsString(std::string& out, const nlohmann::ordered_json& value);

// Whether a failure thrown by parseJson or readJson is its refusal of text
// nested deeper than kMaxJsonDepth (rather than of text that is no JSON).
bool isNestedTooDeep(const std::exception& error);

}  // namespace engine::rpc
