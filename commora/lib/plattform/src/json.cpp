// Builds the document through the library's event interface, so that a repeated key or deep
// nesting stops the parse at once instead of after the whole text is in memory.
#include "plattform/json.h"

#include <exception>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace plattform {

namespace {

using json = nlohmann::json;

class StrictBuilder final : public json::json_sax_t {
 public:
  explicit StrictBuilder(std::size_t max_depth) : max_depth_(max_depth) {}

  json root;
  std::optional<Error> error;

  bool null() override { return place(nullptr); }
  bool boolean(bool v) override { return place(v); }
  bool number_integer(number_integer_t v) override { return place(v); }
  bool number_unsigned(number_unsigned_t v) override { return place(v); }
  bool number_float(number_float_t v, const string_t&) override { return place(v); }
  bool string(string_t& v) override { return place(std::move(v)); }
  bool binary(binary_t&) override { return stop(ErrorKind::Syntax, "binary value in JSON text"); }

  bool start_object(std::size_t) override { return open(json::object()); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    // The object so far holds every key given before this one.
    if (stack_.back()->contains(k)) return stop(ErrorKind::RepeatedKey, "repeated key \"{}\"", {k});
    key_ = std::move(k);
    return true;
  }

  bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception&) override {
    return stop(ErrorKind::Syntax, "malformed JSON at byte {}", {std::to_string(pos)});
  }

 private:
  bool stop(ErrorKind kind, std::string_view key, std::vector<std::string> args = {}) {
    if (!error) error = keyed_error(kind, key, std::move(args));
    return false;
  }

  json* put(json&& v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    json& slot = top[key_];
    slot = std::move(v);
    return &slot;
  }

  bool place(json&& v) {
    put(std::move(v));
    return true;
  }

  bool open(json&& container) {
    if (stack_.size() >= max_depth_) return stop(ErrorKind::TooLarge, "JSON nested too deeply");
    stack_.push_back(put(std::move(container)));
    return true;
  }

  bool close() {
    stack_.pop_back();
    return true;
  }

  std::size_t max_depth_;
  std::vector<json*> stack_;
  std::string key_;
};

}  // namespace

Result<nlohmann::json> parse_strict_json(std::string_view text, std::size_t max_depth) {
  StrictBuilder builder(max_depth);
  try {
    if (!json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true)) {
      return tl::unexpected(builder.error.value_or(keyed_error(ErrorKind::Syntax, "malformed JSON")));
    }
  } catch (const std::exception& e) {
    return fail_outside(ErrorKind::Syntax, e.what());  // the parser's own words
  }
  return std::move(builder.root);
}

std::string write_json(const OrderedJson& value, int indent) {
  return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace plattform
