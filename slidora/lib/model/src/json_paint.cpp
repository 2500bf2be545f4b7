// The paint values as JSON: colours with their theme slots, fills with gradients and pictures,
// outlines with dashes and arrows, and shadows.
#include <array>
#include <string>
#include <utility>

#include "json_codecs.h"
#include "json_instances.h"
#include "slidora/model/json_records.h"

namespace slidora::model::json {

using ThemeColor = color_kinds::Theme;

template <>
struct Record<ThemeColor> {
  static constexpr std::string_view name = "Theme";
  static constexpr std::array fields{field<&ThemeColor::slot>("slot"), field<&ThemeColor::bright>("bright"),
                                     field<&ThemeColor::alpha>("alpha")};
};
template <>
struct Record<Gradient> {
  static constexpr std::string_view name = "Gradient";
  static constexpr std::array fields{field<&Gradient::stops>("stops"), field<&Gradient::angle>("angle"),
                                     field<&Gradient::radial>("radial")};
};
template <>
struct Record<Fill::Picture> {
  static constexpr std::string_view name = "Picture";
  static constexpr std::array fields{field<&Fill::Picture::media>("media"), field<&Fill::Picture::tile>("tile")};
};
template <>
struct Record<Line> {
  static constexpr std::string_view name = "Line";
  static constexpr std::array fields{field<&Line::color>("color"), field<&Line::width>("width"),
                                     field<&Line::dash>("dash"), field<&Line::head>("head"),
                                     field<&Line::tail>("tail")};
};
template <>
struct Record<Shadow> {
  static constexpr std::string_view name = "Shadow";
  static constexpr std::array fields{field<&Shadow::color>("color"), field<&Shadow::blur>("blur"),
                                     field<&Shadow::distance>("distance"), field<&Shadow::angle>("angle")};
};

// A struct variant's content: an object, never the array form.
template <class R>
Status read_struct_variant(Value&& content, R& out) {
  if (content.kind != Value::Kind::Object) return wrong_type(content, "struct variant");
  return read_record_object(std::move(content), out);
}

// [SECTION] Color
namespace {
constexpr VariantInfo COLOR_VARIANTS[] = {{"Rgb", VariantShape::Newtype}, {"Theme", VariantShape::Struct}};
}

void Codec<Color>::write(std::string& out, const Color& c) {
  if (const auto* rgb = std::get_if<Color::Rgb>(&c.v)) {
    write_tag(out, "Rgb", true);
    Codec<std::array<std::uint8_t, 4>>::write(out, {rgb->r, rgb->g, rgb->b, rgb->a});
  } else {
    write_tag(out, "Theme", true);
    write_record(out, std::get<ThemeColor>(c.v));
  }
  out += '}';
}

Status Codec<Color>::read(Value&& v, Color& out) {
  auto tag = read_tag(std::move(v), COLOR_VARIANTS);
  if (!tag) return tl::unexpected(tag.error());
  if (tag->index == 0) {
    std::array<std::uint8_t, 4> rgba{};
    if (auto r = Codec<std::array<std::uint8_t, 4>>::read(std::move(tag->content), rgba); !r) return r;
    out = Color::Rgb{rgba[0], rgba[1], rgba[2], rgba[3]};
    return {};
  }
  ThemeColor theme;
  if (auto r = read_struct_variant(std::move(tag->content), theme); !r) return r;
  out = theme;
  return {};
}

// [SECTION] Fill
namespace {
constexpr VariantInfo FILL_VARIANTS[] = {{"None", VariantShape::Unit},
                                         {"Solid", VariantShape::Newtype},
                                         {"Gradient", VariantShape::Newtype},
                                         {"Picture", VariantShape::Struct}};
}

void Codec<Fill>::write(std::string& out, const Fill& f) {
  std::visit(
      [&](const auto& kind) {
        using K = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<K, Fill::None>) {
          write_tag(out, "None", false);
          return;
        } else if constexpr (std::is_same_v<K, Fill::Solid>) {
          write_tag(out, "Solid", true);
          Codec<Color>::write(out, kind.color);
        } else if constexpr (std::is_same_v<K, Gradient>) {
          write_tag(out, "Gradient", true);
          write_record(out, kind);
        } else {
          write_tag(out, "Picture", true);
          write_record(out, kind);
        }
        out += '}';
      },
      f.v);
}

Status Codec<Fill>::read(Value&& v, Fill& out) {
  auto tag = read_tag(std::move(v), FILL_VARIANTS);
  if (!tag) return tl::unexpected(tag.error());
  switch (tag->index) {
    case 0: out.v = Fill::None{}; return {};
    case 1: {
      Fill::Solid solid;
      if (auto r = Codec<Color>::read(std::move(tag->content), solid.color); !r) return r;
      out.v = solid;
      return {};
    }
    case 2: {
      Gradient g;
      if (auto r = read_record(std::move(tag->content), g); !r) return r;
      out.v = std::move(g);
      return {};
    }
    default: {
      Fill::Picture p;
      if (auto r = read_struct_variant(std::move(tag->content), p); !r) return r;
      out.v = std::move(p);
      return {};
    }
  }
}

// [SECTION] Records
void Codec<Gradient>::write(std::string& out, const Gradient& g) { write_record(out, g); }
Status Codec<Gradient>::read(Value&& v, Gradient& out) { return read_record(std::move(v), out); }
void Codec<Line>::write(std::string& out, const Line& l) { write_record(out, l); }
Status Codec<Line>::read(Value&& v, Line& out) { return read_record(std::move(v), out); }
void Codec<Shadow>::write(std::string& out, const Shadow& s) { write_record(out, s); }
Status Codec<Shadow>::read(Value&& v, Shadow& out) { return read_record(std::move(v), out); }

MODEL_JSON_INSTANCES(Slot)
MODEL_JSON_INSTANCES(Color)
MODEL_JSON_INSTANCES(Fill)
MODEL_JSON_INSTANCES(Gradient)
MODEL_JSON_INSTANCES(Line)
MODEL_JSON_INSTANCES(Dash)
MODEL_JSON_INSTANCES(Arrow)
MODEL_JSON_INSTANCES(Shadow)

}  // namespace slidora::model::json
