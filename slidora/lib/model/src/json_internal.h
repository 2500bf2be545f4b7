// What the JSON reader and the record codecs share: the error texts, a codec per member type,
// and the descriptor tables from which every record is written and read in both forms.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "plattform/small_vector.h"
#include "slidora/model/boxed.h"

#include "slidora/model/json.h"

namespace slidora::model::json {

// [SECTION] Error texts
namespace msg {
inline constexpr std::string_view EOF_LIST = "EOF while parsing a list";
inline constexpr std::string_view EOF_OBJECT = "EOF while parsing an object";
inline constexpr std::string_view EOF_STRING = "EOF while parsing a string";
inline constexpr std::string_view EOF_VALUE = "EOF while parsing a value";
inline constexpr std::string_view EXPECTED_COLON = "expected `:`";
inline constexpr std::string_view EXPECTED_COMMA_BRACKET = "expected `,` or `]`";
inline constexpr std::string_view EXPECTED_COMMA_BRACE = "expected `,` or `}`";
inline constexpr std::string_view EXPECTED_IDENT = "expected ident";
inline constexpr std::string_view EXPECTED_VALUE = "expected value";
inline constexpr std::string_view INVALID_ESCAPE = "invalid escape";
inline constexpr std::string_view INVALID_NUMBER = "invalid number";
inline constexpr std::string_view OUT_OF_RANGE = "number out of range";
inline constexpr std::string_view INVALID_CODE_POINT = "invalid unicode code point";
inline constexpr std::string_view CONTROL_CHARACTER = "control character (\\u0000-\\u001F) found while parsing a string";
inline constexpr std::string_view KEY_STRING = "key must be a string";
inline constexpr std::string_view LONE_SURROGATE = "lone leading surrogate in hex escape";
inline constexpr std::string_view END_OF_HEX_ESCAPE = "unexpected end of hex escape";
inline constexpr std::string_view TRAILING_COMMA = "trailing comma";
inline constexpr std::string_view TRAILING_CHARACTERS = "trailing characters";
inline constexpr std::string_view RECURSION = "recursion limit exceeded";
}  // namespace msg

std::string invalid_type(std::string_view found, std::string_view expected);
std::string invalid_type(const Value& found, std::string_view expected);
std::string invalid_value(std::string_view found, std::string_view expected);
std::string invalid_value(const Value& found, std::string_view expected);
std::string invalid_length(std::size_t count, std::string_view expected);
std::string missing_field(std::string_view key);
std::string duplicate_field(std::string_view key);
// "one of `A`, `B`" is built from the names.
std::string unknown_variant(std::string_view name, std::span<const std::string_view> names);

// Errors of reading records from the generic value have no place.
using Status = plattform::Result<void>;
// The reader's diagnostic, a parser's own words (the detail of a damaged file), kept as it stands.
inline tl::unexpected<plattform::Error> failure(plattform::ErrorKind kind, std::string message) {
  return plattform::fail_outside(kind, std::move(message));
}
inline tl::unexpected<plattform::Error> wrong_type(const Value& v, std::string_view expected) {
  return failure(plattform::ErrorKind::Shape, invalid_type(v, expected));
}

inline bool is_number(const Value& v) {
  return v.kind == Value::Kind::UInt || v.kind == Value::Kind::Int || v.kind == Value::Kind::Float;
}
inline double number_of(const Value& v) {
  if (v.kind == Value::Kind::UInt) return static_cast<double>(v.uint);
  if (v.kind == Value::Kind::Int) return static_cast<double>(v.sint);
  return v.real;
}

// [SECTION] Codecs: one per member type, specialised for the records and enumerations.
template <class T>
struct Codec;

template <>
struct Codec<bool> {
  static void write(std::string& out, bool b) { out += b ? "true" : "false"; }
  static Status read(Value&& v, bool& out) {
    if (v.kind != Value::Kind::Bool) return wrong_type(v, "a boolean");
    out = v.boolean;
    return {};
  }
};

template <class I>
struct IntCodec {
  static void write(std::string& out, I i) {
    if constexpr (std::is_signed_v<I>) write_i64(out, i);
    else write_u64(out, i);
  }
  static Status read(Value&& v, I& out, std::string_view name) {
    using Limits = std::numeric_limits<I>;
    if (v.kind == Value::Kind::UInt) {
      if (v.uint > static_cast<std::uint64_t>(Limits::max()))
        return failure(plattform::ErrorKind::BadNumber, invalid_value(v, name));
      out = static_cast<I>(v.uint);
      return {};
    }
    if (v.kind == Value::Kind::Int) {
      if (!std::is_signed_v<I> || v.sint < static_cast<std::int64_t>(Limits::min()))
        return failure(plattform::ErrorKind::BadNumber, invalid_value(v, name));
      out = static_cast<I>(v.sint);
      return {};
    }
    return wrong_type(v, name);
  }
};

#define MODEL_JSON_INT_CODEC(type, name)                                              \
  template <>                                                                         \
  struct Codec<type> {                                                                \
    static void write(std::string& out, type i) { IntCodec<type>::write(out, i); }   \
    static Status read(Value&& v, type& out) {                                        \
      return IntCodec<type>::read(std::move(v), out, name);                           \
    }                                                                                 \
  };
MODEL_JSON_INT_CODEC(std::uint8_t, "u8")
MODEL_JSON_INT_CODEC(std::uint16_t, "u16")
MODEL_JSON_INT_CODEC(std::uint32_t, "u32")
MODEL_JSON_INT_CODEC(std::uint64_t, "u64")
MODEL_JSON_INT_CODEC(std::int16_t, "i16")
#undef MODEL_JSON_INT_CODEC

template <>
struct Codec<float> {
  static void write(std::string& out, float f) { write_f32(out, f); }
  static Status read(Value&& v, float& out) {
    if (!is_number(v)) return wrong_type(v, "f32");
    out = narrow(number_of(v));
    return {};
  }
};

template <>
struct Codec<double> {
  static void write(std::string& out, double d) { write_f64(out, d); }
  static Status read(Value&& v, double& out) {
    if (!is_number(v)) return wrong_type(v, "f64");
    out = number_of(v);
    return {};
  }
};

template <>
struct Codec<std::string> {
  static void write(std::string& out, const std::string& s) { write_string(out, s); }
  static Status read(Value&& v, std::string& out) {
    if (v.kind != Value::Kind::String) return wrong_type(v, "a string");
    out = std::move(v.text);
    return {};
  }
};

// Written and read as the text it holds.
template <>
struct Codec<BoxedText> {
  static void write(std::string& out, const BoxedText& s) { write_string(out, s.str()); }
  static Status read(Value&& v, BoxedText& out) {
    if (v.kind != Value::Kind::String) return wrong_type(v, "a string");
    out = BoxedText(std::move(v.text));
    return {};
  }
};

// A single character.
template <>
struct Codec<char32_t> {
  static void write(std::string& out, char32_t c);
  static Status read(Value&& v, char32_t& out);
};

template <class T>
struct Codec<std::optional<T>> {
  static void write(std::string& out, const std::optional<T>& o) {
    if (o) Codec<T>::write(out, *o);
    else out += "null";
  }
  static Status read(Value&& v, std::optional<T>& out) {
    if (v.kind == Value::Kind::Null) {
      out.reset();
      return {};
    }
    T inner{};
    if (auto r = Codec<T>::read(std::move(v), inner); !r) return r;
    out = std::move(inner);
    return {};
  }
};

template <class T>
struct Codec<Boxed<T>> {
  static void write(std::string& out, const Boxed<T>& o) {
    if (o) Codec<T>::write(out, *o);
    else out += "null";
  }
  static Status read(Value&& v, Boxed<T>& out) {
    std::optional<T> inner;
    if (auto r = Codec<std::optional<T>>::read(std::move(v), inner); !r) return r;
    out = std::move(inner);
    return {};
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static void write(std::string& out, const std::vector<T>& list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) out += ',';
      Codec<T>::write(out, list[i]);
    }
    out += ']';
  }
  static Status read(Value&& v, std::vector<T>& out) {
    if (v.kind != Value::Kind::Array) return wrong_type(v, "a sequence");
    out.clear();
    out.reserve(v.items.size());
    for (Value& item : v.items) {
      T element{};
      if (auto r = Codec<T>::read(std::move(item), element); !r) return r;
      out.push_back(std::move(element));
    }
    return {};
  }
};

template <class T>
struct Codec<BoxedList<T>> {
  static void write(std::string& out, const BoxedList<T>& list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) out += ',';
      Codec<T>::write(out, list[i]);
    }
    out += ']';
  }
  static Status read(Value&& v, BoxedList<T>& out) {
    std::vector<T> items;
    if (auto r = Codec<std::vector<T>>::read(std::move(v), items); !r) return r;
    out = BoxedList<T>(std::move(items));
    return {};
  }
};

template <class T, std::size_t N>
struct Codec<plattform::SmallVector<T, N>> {
  static void write(std::string& out, const plattform::SmallVector<T, N>& list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) out += ',';
      Codec<T>::write(out, list[i]);
    }
    out += ']';
  }
  static Status read(Value&& v, plattform::SmallVector<T, N>& out) {
    if (v.kind != Value::Kind::Array) return wrong_type(v, "a sequence");
    out.clear();
    out.reserve(v.items.size());
    for (Value& item : v.items) {
      T element{};
      if (auto r = Codec<T>::read(std::move(item), element); !r) return r;
      out.push_back(std::move(element));
    }
    return {};
  }
};

// Reads exactly `n` elements through `read_one(index, value)`; the elements are read in
// order first, so a wrong element is reported before a wrong count.
template <class ReadOne>
Status read_fixed(Value&& v, std::size_t n, std::string_view expected, ReadOne&& read_one) {
  if (v.kind != Value::Kind::Array) return wrong_type(v, expected);
  const std::size_t len = v.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i == len) return failure(plattform::ErrorKind::Shape, invalid_length(i, expected));
    if (auto r = read_one(i, std::move(v.items[i])); !r) return r;
  }
  if (len > n) return failure(plattform::ErrorKind::Shape, invalid_length(len, "fewer elements in array"));
  return {};
}

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
  static void write(std::string& out, const std::array<T, N>& a) {
    out += '[';
    for (std::size_t i = 0; i < N; ++i) {
      if (i) out += ',';
      Codec<T>::write(out, a[i]);
    }
    out += ']';
  }
  static Status read(Value&& v, std::array<T, N>& out) {
    const std::string expected = "an array of length " + std::to_string(N);
    return read_fixed(std::move(v), N, expected,
                      [&](std::size_t i, Value&& item) { return Codec<T>::read(std::move(item), out[i]); });
  }
};

template <class A, class B>
struct Codec<std::pair<A, B>> {
  static void write(std::string& out, const std::pair<A, B>& p) {
    out += '[';
    Codec<A>::write(out, p.first);
    out += ',';
    Codec<B>::write(out, p.second);
    out += ']';
  }
  static Status read(Value&& v, std::pair<A, B>& out) {
    return read_fixed(std::move(v), 2, "a tuple of size 2", [&](std::size_t i, Value&& item) {
      return i == 0 ? Codec<A>::read(std::move(item), out.first) : Codec<B>::read(std::move(item), out.second);
    });
  }
};

// [SECTION] Records: one descriptor table each.

// What a key that is absent on reading becomes.
enum class Absent : std::uint8_t {
  Required,  // the missing-key error (optional members become absent instead)
  Default,   // the member's neutral value
};

template <class R>
struct Field {
  std::string_view key;
  Absent absent;
  bool optional;  // an optional member: a missing key in the object form is absent
  void (*write)(std::string&, const R&);
  Status (*read)(Value&&, R&);
  void (*reset)(R&);
};

template <class T>
inline constexpr bool is_optional_v = false;
template <class T>
inline constexpr bool is_optional_v<std::optional<T>> = true;
template <class T>
inline constexpr bool is_optional_v<Boxed<T>> = true;

template <class T>
struct MemberOf;
template <class R, class M>
struct MemberOf<M R::*> {
  using Record = R;
  using Type = M;
};

// The descriptor of one member: `field<&R::m>("m")`.
template <auto Member>
constexpr Field<typename MemberOf<decltype(Member)>::Record> field(std::string_view key,
                                                                   Absent absent = Absent::Required) {
  using R = typename MemberOf<decltype(Member)>::Record;
  using M = typename MemberOf<decltype(Member)>::Type;
  return {key, absent, is_optional_v<M>, [](std::string& out, const R& r) { Codec<M>::write(out, r.*Member); },
          [](Value&& v, R& r) { return Codec<M>::read(std::move(v), r.*Member); },
          [](R& r) { r.*Member = M{}; }};
}

// Specialised per record: `static constexpr std::string_view name` and `fields`.
template <class R>
struct Record;

template <class R>
void write_record(std::string& out, const R& r) {
  out += '{';
  bool first = true;
  for (const Field<R>& f : Record<R>::fields) {
    if (!first) out += ',';
    first = false;
    write_string(out, f.key);
    out += ':';
    f.write(out, r);
  }
  out += '}';
}

// The object form only, as the content of a struct variant is read.
template <class R>
Status read_record_object(Value&& v, R& out) {
  const auto& fields = Record<R>::fields;
  std::array<bool, std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>> seen{};
  for (Member& m : v.members) {  // ascending key order
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].key != m.key) continue;
      seen[i] = true;
      if (auto r = fields[i].read(std::move(m.value), out); !r) return r;
      break;
    }
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (seen[i]) continue;
    if (fields[i].optional || fields[i].absent == Absent::Default) fields[i].reset(out);
    else return failure(plattform::ErrorKind::MissingKey, missing_field(fields[i].key));
  }
  return {};
}

template <class R>
Status read_record(Value&& v, R& out) {
  const auto& fields = Record<R>::fields;
  if (v.kind == Value::Kind::Object) return read_record_object(std::move(v), out);
  const std::string name = "struct " + std::string(Record<R>::name);
  if (v.kind != Value::Kind::Array) return wrong_type(v, name);
  const std::size_t len = v.items.size();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i < len) {
      if (auto r = fields[i].read(std::move(v.items[i]), out); !r) return r;
    } else if (fields[i].absent == Absent::Default) {
      fields[i].reset(out);
    } else {
      return failure(plattform::ErrorKind::Shape,
                     invalid_length(i, name + " with " + std::to_string(fields.size()) + " elements"));
    }
  }
  if (len > fields.size()) return failure(plattform::ErrorKind::Shape, invalid_length(len, "fewer elements in array"));
  return {};
}

// The codec of a record with a descriptor table.
template <class R>
struct RecordCodec {
  static void write(std::string& out, const R& r) { write_record(out, r); }
  static Status read(Value&& v, R& out) { return read_record(std::move(v), out); }
};

// [SECTION] Enumerations

enum class VariantShape : std::uint8_t { Unit, Newtype, Tuple, Struct };

struct VariantInfo {
  std::string_view name;
  VariantShape shape = VariantShape::Unit;
};

// Which variant a value names, and its content (null for a bare name).
struct Tagged {
  std::size_t index = 0;
  Value content;
};

plattform::Result<Tagged> read_tag(Value&& v, std::span<const VariantInfo> variants);

// "Name" for a unit variant, {"Name": for one with content (the caller writes it and "}").
void write_tag(std::string& out, std::string_view name, bool has_content);

// An enumeration of unit variants only, named in declaration order.
template <class E>
struct UnitNames;

template <class E>
struct UnitEnumCodec {
  static void write(std::string& out, E e) { write_string(out, UnitNames<E>::names[static_cast<std::size_t>(e)].name); }
  static Status read(Value&& v, E& out) {
    auto tag = read_tag(std::move(v), UnitNames<E>::names);
    if (!tag) return tl::unexpected(tag.error());
    out = static_cast<E>(tag->index);
    return {};
  }
};

}  // namespace slidora::model::json
