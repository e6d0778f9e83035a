#include "engine/rpc/json_reading.h"

#include <nlohmann/json.hpp>

namespace engine::rpc {

namespace {

const std::string& nestedTooDeepText() {
  static const std::string text = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  return text;
}

// The parser's own tree builder, with the depth counted on the way in.
template <class Json>
class BoundedTreeBuilder {
 public:
  using string_t = typename Json::string_t;

  BoundedTreeBuilder(Json& result, bool allowExceptions)
      : tree_(result, allowExceptions), allowExceptions_(allowExceptions) {}

  bool null() { return tree_.null(); }
  bool boolean(bool value) { return tree_.boolean(value); }
  bool number_integer(typename Json::number_integer_t value) { return tree_.number_integer(value); }
  bool number_unsigned(typename Json::number_unsigned_t value) { return tree_.number_unsigned(value); }
  bool number_float(typename Json::number_float_t value, const string_t& text) {
    return tree_.number_float(value, text);
  }
  bool string(string_t& value) { return tree_.string(value); }
  bool binary(typename Json::binary_t& value) { return tree_.binary(value); }
  bool key(string_t& value) { return tree_.key(value); }
  bool start_object(std::size_t size) { return enter() && tree_.start_object(size); }
  bool end_object() {
    --depth_;
    return tree_.end_object();
  }
  bool start_array(std::size_t size) { return enter() && tree_.start_array(size); }
  bool end_array() {
    --depth_;
    return tree_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    return tree_.parse_error(position, token, error);
  }

 private:
  bool enter() {
    if (++depth_ <= kMaxJsonDepth) return true;
    if (allowExceptions_) {
      throw Json::parse_error::create(101, 0, nestedTooDeepText(), nullptr);
    }
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> tree_;
  bool allowExceptions_;
  int depth_ = 0;
};

}  // namespace

template <class Json>
Json parseJson(std::string_view text, bool allowExceptions) {
  Json result;
  BoundedTreeBuilder<Json> builder(result, allowExceptions);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return Json(Json::value_t::discarded);
  return result;
}

bool isNestedTooDeep(const std::exception& error) {
  const std::string_view what = error.what();
  return what.ends_with(nestedTooDeepText()) && dynamic_cast<const nlohmann::json::parse_error*>(&error) != nullptr;
}

template nlohmann::json parseJson<nlohmann::json>(std::string_view, bool);
template nlohmann::ordered_json parseJson<nlohmann::ordered_json>(std::string_view, bool);

}  // namespace engine::rpc
