// Shapes as JSON: the frame, the placeholder role, the picture corrections and the seven kinds,
// groups holding shapes again. "hidden" and "adjust" are left out while they are neutral.
#include <array>
#include <string>
#include <utility>

#include "json_codecs.h"
#include "json_instances.h"
#include "slidora/model/json_records.h"

namespace slidora::model::json {

template <>
struct UnitNames<PhKind> {
  static constexpr VariantInfo names[] = {{"Title"}, {"CenterTitle"}, {"Subtitle"}, {"Body"},  {"Picture"},
                                          {"Date"},  {"Footer"},      {"Number"},   {"Other"}};
};
template <> struct Codec<PhKind> : UnitEnumCodec<PhKind> {};

template <>
struct Record<Rect> {
  static constexpr std::string_view name = "Rect";
  static constexpr std::array fields{field<&Rect::x>("x"), field<&Rect::y>("y"), field<&Rect::w>("w"),
                                     field<&Rect::h>("h")};
};
template <> struct Codec<Rect> : RecordCodec<Rect> {};

template <>
struct Record<Adjust> {
  static constexpr std::string_view name = "Adjust";
  static constexpr std::array fields{field<&Adjust::brightness>("brightness"), field<&Adjust::contrast>("contrast"),
                                     field<&Adjust::saturation>("saturation"), field<&Adjust::grayscale>("grayscale")};
};
template <> struct Codec<Adjust> : RecordCodec<Adjust> {};

template <>
struct Record<Placeholder> {
  static constexpr std::string_view name = "Placeholder";
  static constexpr std::array fields{field<&Placeholder::kind>("kind"), field<&Placeholder::idx>("idx")};
};
template <> struct Codec<Placeholder> : RecordCodec<Placeholder> {};

template <>
struct Record<Kind::Geom> {
  static constexpr std::string_view name = "Geom";
  static constexpr std::array fields{field<&Kind::Geom::preset>("preset"), field<&Kind::Geom::adj>("adj")};
};
template <>
struct Record<Kind::Path> {
  static constexpr std::string_view name = "Path";
  static constexpr std::array fields{field<&Kind::Path::paths>("paths")};
};
template <>
struct Record<Kind::Picture> {
  static constexpr std::string_view name = "Picture";
  static constexpr std::array fields{field<&Kind::Picture::media>("media"), field<&Kind::Picture::crop>("crop")};
};
template <>
struct Record<Kind::Media> {
  static constexpr std::string_view name = "Media";
  static constexpr std::array fields{field<&Kind::Media::media>("media"), field<&Kind::Media::mime>("mime"),
                                     field<&Kind::Media::poster>("poster")};
};

template <>
struct Record<Shape> {
  static constexpr std::string_view name = "Shape";
  static constexpr std::array fields{
      field<&Shape::id>("id"),         field<&Shape::name>("name"),
      field<&Shape::frame>("frame"),   field<&Shape::rot>("rot"),
      field<&Shape::flip_h>("flip_h"), field<&Shape::flip_v>("flip_v"),
      field<&Shape::kind>("kind"),     field<&Shape::fill>("fill"),
      field<&Shape::line>("line"),     field<&Shape::shadow>("shadow"),
      field<&Shape::opacity>("opacity"), field<&Shape::text>("text"),
      field<&Shape::placeholder>("placeholder"), field<&Shape::link>("link"),
      field<&Shape::alt>("alt"),       field<&Shape::locked>("locked"),
      field<&Shape::hidden>("hidden", Absent::Default), field<&Shape::adjust>("adjust", Absent::Default)};
};

// [SECTION] Shape
void Codec<Shape>::write(std::string& out, const Shape& s) {
  out += '{';
  bool first = true;
  for (const Field<Shape>& f : Record<Shape>::fields) {
    if (f.key == "hidden" && !s.hidden) continue;
    if (f.key == "adjust" && s.adjust.neutral()) continue;
    if (!first) out += ',';
    first = false;
    write_string(out, f.key);
    out += ':';
    f.write(out, s);
  }
  out += '}';
}
Status Codec<Shape>::read(Value&& v, Shape& out) { return read_record(std::move(v), out); }

// [SECTION] Kind
namespace {
constexpr VariantInfo KIND_VARIANTS[] = {{"Geom", VariantShape::Struct},     {"Path", VariantShape::Struct},
                                         {"Picture", VariantShape::Struct},  {"Table", VariantShape::Newtype},
                                         {"Chart", VariantShape::Newtype},   {"Group", VariantShape::Newtype},
                                         {"Media", VariantShape::Struct}};

template <class R>
Status read_struct_content(Value&& content, R& out) {
  if (content.kind != Value::Kind::Object) return wrong_type(content, "struct variant");
  return read_record_object(std::move(content), out);
}

template <class K>
Status read_kind(Value&& content, Kind& out) {
  K k{};
  Status r;
  if constexpr (std::is_same_v<K, Kind::Group>) r = Codec<std::vector<Shape>>::read(std::move(content), k.members);
  else if constexpr (std::is_same_v<K, Table> || std::is_same_v<K, Chart>) r = Codec<K>::read(std::move(content), k);
  else r = read_struct_content(std::move(content), k);
  if (!r) return r;
  out.v = std::move(k);
  return {};
}
}  // namespace

void Codec<Kind>::write(std::string& out, const Kind& k) {
  write_tag(out, KIND_VARIANTS[k.v.index()].name, true);
  std::visit(
      [&](const auto& content) {
        using K = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<K, Kind::Group>) Codec<std::vector<Shape>>::write(out, content.members);
        else if constexpr (std::is_same_v<K, Table> || std::is_same_v<K, Chart>) Codec<K>::write(out, content);
        else write_record(out, content);
      },
      k.v);
  out += '}';
}

Status Codec<Kind>::read(Value&& v, Kind& out) {
  auto tag = read_tag(std::move(v), KIND_VARIANTS);
  if (!tag) return tl::unexpected(tag.error());
  Value& c = tag->content;
  switch (tag->index) {
    case 0: return read_kind<Kind::Geom>(std::move(c), out);
    case 1: return read_kind<Kind::Path>(std::move(c), out);
    case 2: return read_kind<Kind::Picture>(std::move(c), out);
    case 3: return read_kind<Table>(std::move(c), out);
    case 4: return read_kind<Chart>(std::move(c), out);
    case 5: return read_kind<Kind::Group>(std::move(c), out);
    default: return read_kind<Kind::Media>(std::move(c), out);
  }
}

MODEL_JSON_INSTANCES(Shape)
MODEL_JSON_INSTANCES(Rect)
MODEL_JSON_INSTANCES(Adjust)
MODEL_JSON_INSTANCES(Placeholder)
MODEL_JSON_INSTANCES(PhKind)
MODEL_JSON_INSTANCES(Kind)

}  // namespace slidora::model::json
