// The value form of the shape tree, made from the native writers: their text, with 32-bit
// floats widened, parsed into the generic value, which keeps object keys in byte order. The
// readers are the native readers, and the media list adds its check of names.
#include <string>
#include <utility>
#include <vector>

#include "json_codecs.h"
#include "slidora/model/exchange.h"
#include "slidora/model/json.h"
#include "slidora/model/json_records.h"

namespace slidora::model::exchange {

namespace {

// The native writer and reader of a type: the public ones, and the list codec for shape lists.
template <class T>
void write_native(std::string& out, const T& value) {
  json::serialize(out, value);
}
void write_native(std::string& out, const std::vector<Shape>& shapes) {
  json::Codec<std::vector<Shape>>::write(out, shapes);
}

template <class T>
plattform::Result<T> read_native(json::Value&& value) {
  return json::deserialize<T>(std::move(value));
}
template <class T>
plattform::Result<T> read_list(json::Value&& value) {
  T out{};
  if (auto r = json::Codec<T>::read(std::move(value), out); !r) return tl::unexpected(r.error());
  return out;
}
template <>
plattform::Result<std::vector<Shape>> read_native(json::Value&& value) {
  return read_list<std::vector<Shape>>(std::move(value));
}

template <class T>
json::Value value_of(const T& value) {
  std::string text;
  {
    json::WideFloats wide;
    write_native(text, value);
  }
  auto parsed = json::parse(text);
  // Only a group tree nested beyond the reader's limit gets here; such a copy cannot paste.
  if (!parsed) return {};
  return std::move(*parsed);
}

json::Value string_value(std::string text) {
  json::Value v;
  v.kind = json::Value::Kind::String;
  v.text = std::move(text);
  return v;
}

void render_into(std::string& out, const json::Value& v) {
  using Kind = json::Value::Kind;
  switch (v.kind) {
    case Kind::Null: out += "null"; return;
    case Kind::Bool: out += v.boolean ? "true" : "false"; return;
    case Kind::UInt: json::write_u64(out, v.uint); return;
    case Kind::Int: json::write_i64(out, v.sint); return;
    case Kind::Float: json::write_f64(out, v.real); return;
    case Kind::String: json::write_string(out, v.text); return;
    case Kind::Array:
      out += '[';
      for (std::size_t i = 0; i < v.items.size(); ++i) {
        if (i) out += ',';
        render_into(out, v.items[i]);
      }
      out += ']';
      return;
    case Kind::Object:
      out += '{';
      for (std::size_t i = 0; i < v.members.size(); ++i) {
        if (i) out += ',';
        json::write_string(out, v.members[i].key);
        out += ':';
        render_into(out, v.members[i].value);
      }
      out += '}';
      return;
  }
}

}  // namespace

template <class T>
json::Value json_value(const T& value) {
  return value_of(value);
}

template <>
json::Value json_value(const std::vector<MediaPair>& media) {
  // Built directly: the base64 texts are the bulk of a payload and need no second pass.
  json::Value list;
  list.kind = json::Value::Kind::Array;
  list.items.reserve(media.size());
  for (const auto& [name, data] : media) {
    json::Value pair;
    pair.kind = json::Value::Kind::Array;
    pair.items.push_back(string_value(name));
    pair.items.push_back(string_value(data));
    list.items.push_back(std::move(pair));
  }
  return list;
}

template <class T>
plattform::Result<T> from_json_value(json::Value&& value) {
  return read_native<T>(std::move(value));
}

template <>
plattform::Result<std::vector<MediaPair>> from_json_value(json::Value&& value) {
  auto media = read_list<std::vector<MediaPair>>(std::move(value));
  if (!media) return media;
  for (const auto& [name, data] : *media) {
    if (!safe_media_name(name)) {
      std::string shown;
      json::write_string(shown, name.substr(0, 64));
      return plattform::fail_keyed(plattform::ErrorKind::Invalid, "media name {} is not a plain file name", {shown});
    }
  }
  return media;
}

std::string render(const json::Value& value) {
  std::string out;
  render_into(out, value);
  return out;
}

bool safe_media_name(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

#define MODEL_EXCHANGE_VALUE(T)                                          \
  template json::Value json_value<T>(const T& value);                   \
  template plattform::Result<T> from_json_value<T>(json::Value && value);

MODEL_EXCHANGE_VALUE(Shape)
MODEL_EXCHANGE_VALUE(Rect)
MODEL_EXCHANGE_VALUE(Line)
MODEL_EXCHANGE_VALUE(Shadow)
MODEL_EXCHANGE_VALUE(Adjust)
MODEL_EXCHANGE_VALUE(Placeholder)
MODEL_EXCHANGE_VALUE(Gradient)
MODEL_EXCHANGE_VALUE(Table)
MODEL_EXCHANGE_VALUE(Row)
MODEL_EXCHANGE_VALUE(Cell)
MODEL_EXCHANGE_VALUE(Series)
MODEL_EXCHANGE_VALUE(Chart)
MODEL_EXCHANGE_VALUE(TextBody)
MODEL_EXCHANGE_VALUE(Para)
MODEL_EXCHANGE_VALUE(Run)
MODEL_EXCHANGE_VALUE(RunStyle)
MODEL_EXCHANGE_VALUE(Style)
MODEL_EXCHANGE_VALUE(Path)
MODEL_EXCHANGE_VALUE(Color)
MODEL_EXCHANGE_VALUE(Fill)
MODEL_EXCHANGE_VALUE(Kind)
MODEL_EXCHANGE_VALUE(Bullet)
MODEL_EXCHANGE_VALUE(Seg)
MODEL_EXCHANGE_VALUE(Slot)
MODEL_EXCHANGE_VALUE(Dash)
MODEL_EXCHANGE_VALUE(Arrow)
MODEL_EXCHANGE_VALUE(PhKind)
MODEL_EXCHANGE_VALUE(ChartKind)
MODEL_EXCHANGE_VALUE(Align)
MODEL_EXCHANGE_VALUE(Anchor)
MODEL_EXCHANGE_VALUE(Autofit)
MODEL_EXCHANGE_VALUE(std::vector<Shape>)
#undef MODEL_EXCHANGE_VALUE

}  // namespace slidora::model::exchange
