// Builds the document through the library's event interface so that a repeated key and deep
// nesting stop the parse at once.
#include "strict_json.h"

#include <exception>
#include <set>
#include <string>
#include <vector>

namespace postiva::json_text {

namespace {

using json = nlohmann::json;

class StrictBuilder : public json::json_sax_t {
 public:
  explicit StrictBuilder(std::size_t max_depth) : max_depth_(max_depth) {}

  json result;
  plattform::ErrorKind fault = plattform::ErrorKind::Syntax;
  std::string detail;

  bool null() override { return put(json(nullptr)); }
  bool boolean(bool v) override { return put(json(v)); }
  bool number_integer(number_integer_t v) override { return put(json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return put(json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return put(json(v)); }
  bool string(string_t& v) override { return put(json(std::move(v))); }
  bool binary(binary_t&) override { return refuse(plattform::ErrorKind::Shape, "binary value"); }

  bool start_object(std::size_t) override { return open(json::object()); }
  bool key(string_t& k) override {
    if (!keys_.back().insert(k).second) return refuse(plattform::ErrorKind::RepeatedKey, "key \"" + k + "\" given twice");
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    return refuse(plattform::ErrorKind::Syntax, e.what());
  }

 private:
  bool refuse(plattform::ErrorKind kind, std::string why) {
    fault = kind;
    detail = std::move(why);
    return false;
  }

  bool open(json container) {
    if (stack_.size() >= max_depth_) return refuse(plattform::ErrorKind::TooLarge, "nested too deeply");
    put(std::move(container));
    keys_.emplace_back();
    return true;
  }

  bool close() {
    stack_.pop_back();
    keys_.pop_back();
    return true;
  }

  // Places a value at the current position; a container becomes the new position.
  bool put(json v) {
    const bool container = v.is_object() || v.is_array();
    json* slot = nullptr;
    if (stack_.empty()) {
      result = std::move(v);
      slot = &result;
    } else if (stack_.back()->is_array()) {
      stack_.back()->push_back(std::move(v));
      slot = &stack_.back()->back();
    } else {
      slot = &(*stack_.back())[key_];
      *slot = std::move(v);
    }
    if (container) stack_.push_back(slot);
    return true;
  }

  std::size_t max_depth_;
  std::vector<json*> stack_;
  std::vector<std::set<std::string>> keys_;
  std::string key_;
};

}  // namespace

plattform::Result<nlohmann::json> parse_strict(std::string_view text, std::size_t max_depth) {
  StrictBuilder builder(max_depth);
  bool ok = false;
  try {
    ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true);
  } catch (const std::exception& e) {
    return plattform::fail(plattform::ErrorKind::Syntax, e.what());
  }
  if (!ok) return plattform::fail(builder.fault, builder.detail.empty() ? "not JSON" : builder.detail);
  return std::move(builder.result);
}

}  // namespace postiva::json_text
