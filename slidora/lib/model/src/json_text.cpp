// Text bodies as JSON: bodies, paragraphs, runs and the run style overlay with its twelve
// optional keys, and the list markers; also the free-form path records.
#include <array>
#include <string>
#include <utility>

#include "json_codecs.h"
#include "json_instances.h"
#include "slidora/model/json_records.h"

namespace slidora::model::json {

// A body as its JSON form lists it: the paragraphs, then the format's fields.
struct BodyFields {
  Paras paras;
  Anchor anchor = Anchor::Top;
  std::array<float, 4> inset{7.2f, 3.6f, 7.2f, 3.6f};
  bool wrap = true;
  Autofit autofit = Autofit::None;
  float scale = 1;
  bool vertical = false;
  std::uint8_t columns = 1;
};
template <>
struct Record<BodyFields> {
  static constexpr std::string_view name = "TextBody";
  static constexpr std::array fields{
      field<&BodyFields::paras>("paras"),       field<&BodyFields::anchor>("anchor"),
      field<&BodyFields::inset>("inset"),       field<&BodyFields::wrap>("wrap"),
      field<&BodyFields::autofit>("autofit"),   field<&BodyFields::scale>("scale"),
      field<&BodyFields::vertical>("vertical"), field<&BodyFields::columns>("columns")};
};
// A paragraph as its JSON form lists it: the format's fields between the runs and the end
// style; read through this record, then held as a paragraph with its format shared.
struct ParaFields {
  Runs runs;
  Align align = Align::Left;
  std::uint8_t level = 0;
  Bullet bullet;
  float margin = 0;
  float indent = 0;
  float space_before = 0;
  float space_after = 0;
  float line_spacing = 1;
  Style end;
};
template <>
struct Record<ParaFields> {
  static constexpr std::string_view name = "Para";
  static constexpr std::array fields{
      field<&ParaFields::runs>("runs"),         field<&ParaFields::align>("align"),
      field<&ParaFields::level>("level"),       field<&ParaFields::bullet>("bullet"),
      field<&ParaFields::margin>("margin"),     field<&ParaFields::indent>("indent"),
      field<&ParaFields::space_before>("space_before"), field<&ParaFields::space_after>("space_after"),
      field<&ParaFields::line_spacing>("line_spacing"), field<&ParaFields::end>("end")};
};
template <>
struct Record<Run> {
  static constexpr std::string_view name = "Run";
  static constexpr std::array fields{field<&Run::text>("text"), field<&Run::style>("style")};
};
template <>
struct Record<RunStyle> {
  static constexpr std::string_view name = "RunStyle";
  static constexpr std::array fields{
      field<&RunStyle::font>("font"),         field<&RunStyle::size>("size"),
      field<&RunStyle::bold>("bold"),         field<&RunStyle::italic>("italic"),
      field<&RunStyle::underline>("underline"), field<&RunStyle::strike>("strike"),
      field<&RunStyle::color>("color"),       field<&RunStyle::highlight>("highlight"),
      field<&RunStyle::baseline>("baseline"), field<&RunStyle::spacing>("spacing"),
      field<&RunStyle::caps>("caps"),         field<&RunStyle::link>("link")};
};
template <>
struct Record<Path> {
  static constexpr std::string_view name = "Path";
  static constexpr std::array fields{field<&Path::segs>("segs"), field<&Path::fill>("fill"),
                                     field<&Path::stroke>("stroke")};
};

// As write_record would write a BodyFields, without copying the paragraphs into one.
void Codec<TextBody>::write(std::string& out, const TextBody& b) {
  const BodyFormat& f = *b.format;
  auto key = [&](std::string_view k) {
    if (k != "paras") out += ',';
    write_string(out, k);
    out += ':';
  };
  out += '{';
  key("paras"), Codec<Paras>::write(out, b.paras);
  key("anchor"), Codec<Anchor>::write(out, f.anchor);
  key("inset"), Codec<std::array<float, 4>>::write(out, f.inset);
  key("wrap"), Codec<bool>::write(out, f.wrap);
  key("autofit"), Codec<Autofit>::write(out, f.autofit);
  key("scale"), Codec<float>::write(out, f.scale);
  key("vertical"), Codec<bool>::write(out, f.vertical);
  key("columns"), Codec<std::uint8_t>::write(out, f.columns);
  out += '}';
}
Status Codec<TextBody>::read(Value&& v, TextBody& out) {
  BodyFields f;
  if (auto r = read_record(std::move(v), f); !r) return r;
  out.paras = std::move(f.paras);
  out.format = BodyFormat{f.anchor, f.inset, f.wrap, f.autofit, f.scale, f.vertical, f.columns};
  return {};
}
// As write_record would write a ParaFields, without copying the runs into one.
void Codec<Para>::write(std::string& out, const Para& p) {
  const ParaFormat& f = *p.format;
  auto key = [&](std::string_view k) {
    if (k != "runs") out += ',';
    write_string(out, k);
    out += ':';
  };
  out += '{';
  key("runs"), Codec<Runs>::write(out, p.runs);
  key("align"), Codec<Align>::write(out, f.align);
  key("level"), Codec<std::uint8_t>::write(out, f.level);
  key("bullet"), Codec<Bullet>::write(out, f.bullet);
  key("margin"), Codec<float>::write(out, f.margin);
  key("indent"), Codec<float>::write(out, f.indent);
  key("space_before"), Codec<float>::write(out, f.space_before);
  key("space_after"), Codec<float>::write(out, f.space_after);
  key("line_spacing"), Codec<float>::write(out, f.line_spacing);
  key("end"), Codec<Style>::write(out, p.end);
  out += '}';
}
Status Codec<Para>::read(Value&& v, Para& out) {
  ParaFields f;
  if (auto r = read_record(std::move(v), f); !r) return r;
  out.runs = std::move(f.runs);
  out.format = ParaFormat{f.align, f.level, std::move(f.bullet), f.margin, f.indent, f.space_before, f.space_after,
                          f.line_spacing};
  out.end = std::move(f.end);
  return {};
}
void Codec<Run>::write(std::string& out, const Run& r) { write_record(out, r); }
Status Codec<Run>::read(Value&& v, Run& out) { return read_record(std::move(v), out); }
void Codec<RunStyle>::write(std::string& out, const RunStyle& s) { write_record(out, s); }
Status Codec<RunStyle>::read(Value&& v, RunStyle& out) { return read_record(std::move(v), out); }
void Codec<Path>::write(std::string& out, const Path& p) { write_record(out, p); }
Status Codec<Path>::read(Value&& v, Path& out) { return read_record(std::move(v), out); }

// [SECTION] Bullet
namespace {
constexpr VariantInfo BULLET_VARIANTS[] = {
    {"None", VariantShape::Unit}, {"Char", VariantShape::Newtype}, {"Number", VariantShape::Newtype}};
}

void Codec<Bullet>::write(std::string& out, const Bullet& b) {
  if (const auto* c = std::get_if<Bullet::Char>(&b.v)) {
    write_tag(out, "Char", true);
    Codec<char32_t>::write(out, c->c);
    out += '}';
  } else if (const auto* n = std::get_if<Bullet::Number>(&b.v)) {
    write_tag(out, "Number", true);
    write_string(out, n->scheme);
    out += '}';
  } else {
    write_tag(out, "None", false);
  }
}

Status Codec<Bullet>::read(Value&& v, Bullet& out) {
  auto tag = read_tag(std::move(v), BULLET_VARIANTS);
  if (!tag) return tl::unexpected(tag.error());
  if (tag->index == 1) {
    Bullet::Char c;
    if (auto r = Codec<char32_t>::read(std::move(tag->content), c.c); !r) return r;
    out.v = c;
  } else if (tag->index == 2) {
    std::string scheme;
    if (auto r = Codec<std::string>::read(std::move(tag->content), scheme); !r) return r;
    out.v = Bullet::Number{std::move(scheme)};
  } else {
    out.v = Bullet::None{};
  }
  return {};
}

// [SECTION] Seg: tuple variants of plain numbers.
namespace {
constexpr VariantInfo SEG_VARIANTS[] = {{"Move", VariantShape::Tuple},
                                        {"Line", VariantShape::Tuple},
                                        {"Cubic", VariantShape::Tuple},
                                        {"Close", VariantShape::Unit}};

template <std::size_t N>
void write_numbers(std::string& out, std::string_view name, const std::array<float, N>& xs) {
  write_tag(out, name, true);
  Codec<std::array<float, N>>::write(out, xs);
  out += '}';
}

template <std::size_t N>
Status read_numbers(Value&& content, std::string_view name, std::array<float, N>& xs) {
  const std::string expected = "tuple variant Seg::" + std::string(name);
  if (content.kind != Value::Kind::Array) return wrong_type(content, "tuple variant");
  if (content.items.empty()) return failure(plattform::ErrorKind::Shape, invalid_type("unit value", expected));
  return read_fixed(std::move(content), N, expected + " with " + std::to_string(N) + " elements",
                    [&](std::size_t i, Value&& item) { return Codec<float>::read(std::move(item), xs[i]); });
}
}  // namespace

void Codec<Seg>::write(std::string& out, const Seg& s) {
  if (const auto* m = std::get_if<Seg::Move>(&s.v)) {
    write_numbers<2>(out, "Move", {m->x, m->y});
  } else if (const auto* l = std::get_if<Seg::Line>(&s.v)) {
    write_numbers<2>(out, "Line", {l->x, l->y});
  } else if (const auto* c = std::get_if<Seg::Cubic>(&s.v)) {
    write_numbers<6>(out, "Cubic", {c->x1, c->y1, c->x2, c->y2, c->x, c->y});
  } else {
    write_tag(out, "Close", false);
  }
}

Status Codec<Seg>::read(Value&& v, Seg& out) {
  auto tag = read_tag(std::move(v), SEG_VARIANTS);
  if (!tag) return tl::unexpected(tag.error());
  const std::string_view name = SEG_VARIANTS[tag->index].name;
  switch (tag->index) {
    case 0:
    case 1: {
      std::array<float, 2> xy{};
      if (auto r = read_numbers(std::move(tag->content), name, xy); !r) return r;
      if (tag->index == 0) out.v = Seg::Move{xy[0], xy[1]};
      else out.v = Seg::Line{xy[0], xy[1]};
      return {};
    }
    case 2: {
      std::array<float, 6> xs{};
      if (auto r = read_numbers(std::move(tag->content), name, xs); !r) return r;
      out.v = Seg::Cubic{xs[0], xs[1], xs[2], xs[3], xs[4], xs[5]};
      return {};
    }
    default:
      out.v = Seg::Close{};
      return {};
  }
}

MODEL_JSON_INSTANCES(TextBody)
MODEL_JSON_INSTANCES(Para)
MODEL_JSON_INSTANCES(Run)
MODEL_JSON_INSTANCES(RunStyle)
MODEL_JSON_INSTANCES(Align)
MODEL_JSON_INSTANCES(Anchor)
MODEL_JSON_INSTANCES(Autofit)
MODEL_JSON_INSTANCES(Bullet)
MODEL_JSON_INSTANCES(Path)
MODEL_JSON_INSTANCES(Seg)

}  // namespace slidora::model::json
