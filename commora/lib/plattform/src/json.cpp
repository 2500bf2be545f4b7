// Builds the document through the library's event interface, so that a repeated key or deep
// nesting stops the parse at once instead of after the whole text is in memory.
#include "plattform/json.h"

#include "plattform/utf8.h"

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

  // Hands the items of the root object's member `key` to `each` instead of keeping them.
  void stream(std::string_view key, const std::function<void(json&&)>* each) {
    stream_key_ = key;
    each_ = each;
  }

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
    if (&top == streamed_) {
      item_ = std::move(v);
      return &item_;
    }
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
    if (!stack_.empty() && stack_.back() == streamed_) hand_on();
    return true;
  }

  bool open(json&& container) {
    if (stack_.size() >= max_depth_) return stop(ErrorKind::TooLarge, "JSON nested too deeply");
    const bool streams = each_ && !streamed_ && stack_.size() == 1 && stack_.back()->is_object() &&
                         container.is_array() && key_ == stream_key_;
    stack_.push_back(put(std::move(container)));
    if (streams) streamed_ = stack_.back();
    return true;
  }

  bool close() {
    stack_.pop_back();
    if (!stack_.empty() && stack_.back() == streamed_) hand_on();
    return true;
  }

  void hand_on() {
    (*each_)(std::move(item_));
    item_ = nullptr;
  }

  std::size_t max_depth_;
  std::vector<json*> stack_;
  std::string key_;
  std::string stream_key_;
  const std::function<void(json&&)>* each_ = nullptr;
  json* streamed_ = nullptr;  // the streamed array, once open
  json item_;                 // its item being read
};

Result<nlohmann::json> run(StrictBuilder& builder, std::string_view text) {
  try {
    if (!json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true)) {
      return tl::unexpected(builder.error.value_or(keyed_error(ErrorKind::Syntax, "malformed JSON")));
    }
  } catch (const std::exception& e) {
    return fail_outside(ErrorKind::Syntax, e.what());  // the parser's own words
  }
  return std::move(builder.root);
}

// The value of four hexadecimal digits at text[i], or -1.
long hex4(std::string_view text, std::size_t i) {
  if (text.size() - i < 4) return -1;
  long v = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const char c = text[i + k];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

bool high_half(long v) { return v >= 0xD800 && v <= 0xDBFF; }
bool low_half(long v) { return v >= 0xDC00 && v <= 0xDFFF; }

// The offsets of the \u escapes of lone surrogate halves. A backslash stands only inside a
// string in JSON text, so the escapes are found without following the strings.
std::vector<std::size_t> lone_halves(std::string_view text) {
  std::vector<std::size_t> out;
  for (std::size_t i = text.find('\\'); i != std::string_view::npos && i + 1 < text.size(); i = text.find('\\', i)) {
    if (text[i + 1] != 'u') {
      i += 2;  // any other escape, "\\" included
      continue;
    }
    const long v = hex4(text, i + 2);
    if (high_half(v)) {
      const bool paired = text.size() - i >= 12 && text[i + 6] == '\\' && text[i + 7] == 'u' && low_half(hex4(text, i + 8));
      if (paired) {
        i += 12;
        continue;
      }
      out.push_back(i);
    } else if (low_half(v)) {
      out.push_back(i);
    }
    i += 2;
  }
  return out;
}

}  // namespace

std::optional<std::string> mend_json_text(std::string_view text) {
  const std::vector<std::size_t> lone = lone_halves(text);
  const bool bytes_ok = valid_utf8(text);
  if (lone.empty() && bytes_ok) return std::nullopt;
  std::string out = bytes_ok ? std::string(text) : repair_utf8(text);
  // Repairing bytes moves what follows: the escapes are found again in the repaired text.
  for (std::size_t at : bytes_ok ? lone : lone_halves(out)) out.replace(at, 6, "\\ufffd");
  return out;
}

Result<nlohmann::json> parse_strict_json(std::string_view text, std::size_t max_depth) {
  StrictBuilder builder(max_depth);
  return run(builder, text);
}

Result<nlohmann::json> parse_strict_json_items(std::string_view text, std::string_view key,
                                               const std::function<void(nlohmann::json&&)>& each,
                                               std::size_t max_depth) {
  StrictBuilder builder(max_depth);
  builder.stream(key, &each);
  return run(builder, text);
}

std::string write_json(const OrderedJson& value, int indent) {
  return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace plattform
