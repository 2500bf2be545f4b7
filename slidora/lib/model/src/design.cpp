// The design table, themes made from it, and applying a design to a deck: new theme, new
// layouts, and every slide's placeholders re-styled after the models of its new layout.
#include <charconv>
#include <string>

#include "slidora/model/design.h"
#include "slidora/model/layout.h"

namespace slidora::model::templates {

namespace {

constexpr Design DESIGNS[] = {
    {"Orbela",
     {"1F2933", "FFFFFF", "24364B", "F3F5F7", "D9822B", "3B6E9C", "2E7D5B", "8E5BA8", "C24A4A", "6B7C8F", "3B6E9C",
      "8E5BA8"},
     "Helvetica Neue", "Helvetica Neue", 0},
    {"Klar",
     {"111827", "FFFFFF", "1E3A8A", "EFF4FF", "2563EB", "0EA5E9", "10B981", "F59E0B", "EF4444", "8B5CF6", "2563EB",
      "7C3AED"},
     "Arial", "Arial", 0},
    {"Klassisch",
     {"1C1C1C", "FFFFFF", "1B2A41", "F4EFE6", "B08D57", "1B2A41", "6A7F5A", "8C3B3B", "4A6B8A", "7A6F5D", "1B2A41",
      "6A4C93"},
     "Georgia", "Georgia", 1},
    {"Nacht",
     {"0E1117", "FFFFFF", "161B26", "C9D1E0", "F2A93B", "58A6FF", "3FB950", "DB61A2", "F85149", "A371F7", "58A6FF",
      "A371F7"},
     "Helvetica Neue", "Helvetica Neue", 2},
    {"Papier",
     {"3A2E25", "FFFDF8", "5C4033", "F6EEE3", "C8553D", "588B8B", "F28F3B", "8D6A9F", "2D5D7B", "A39171", "2D5D7B",
      "8D6A9F"},
     "Georgia", "Verdana", 3},
    {"Wald",
     {"1D2B22", "FFFFFF", "23412F", "EEF3EE", "2F7D4F", "88A85C", "D4A537", "4F7CAC", "B5523B", "6C7A70", "2F7D4F",
      "4F7CAC"},
     "Trebuchet MS", "Trebuchet MS", 1},
    {"Schiefer",
     {"101418", "F5F7FA", "2A323C", "AAB4C0", "4FB3BF", "E3B505", "95C623", "E55934", "FA7921", "9BC1BC", "4FB3BF",
      "E3B505"},
     "Avenir Next", "Avenir Next", 2},
    {"Bernstein",
     {"2B2118", "FFFFFF", "6B3E10", "FFF4E5", "E08A1E", "B85C38", "5B8E7D", "3D5A80", "9C6644", "7F7F7F", "3D5A80",
      "9C6644"},
     "Gill Sans", "Gill Sans", 3},
};

// RRGGBB as a number; anything that does not read whole as one gives black.
std::array<std::uint8_t, 3> rgb_of(std::string_view hex) {
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (ec != std::errc{} || end != hex.data() + hex.size()) value = 0;
  return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

// The model of a placeholder among the new layout's shapes.
const Shape* model_for(const Placeholder& ph, const Layout& layout) {
  for (const Shape& s : layout.shapes) {
    if (!s.placeholder) continue;
    const bool same_kind = s.placeholder->kind == ph.kind;
    if (ph.idx != 0 ? same_kind || s.placeholder->idx == ph.idx : same_kind) return &s;
  }
  return nullptr;
}

void restyle(Shape& shape, const Shape& model) {
  shape.frame = model.frame;
  if (!shape.text || !model.text) return;
  const RunStyle& from = model.text->paras.front().end;
  for (Para& p : shape.text->paras) {
    auto take = [&](RunStyle& s) {
      s.font = from.font;
      s.color = from.color;
    };
    for (Run& r : p.runs) r.style.change(take);
    p.end.change(take);
  }
  shape.text->set_anchor(model.text->anchor());
}

}  // namespace

std::span<const Design> designs() { return DESIGNS; }

const Design& design(std::string_view name) {
  for (const Design& d : DESIGNS)
    if (d.name == name) return d;
  return DESIGNS[0];
}

Theme theme(const Design& design) {
  Theme t;
  t.name = std::string(design.name);
  t.heading_font = std::string(design.heading_font);
  t.body_font = std::string(design.body_font);
  for (std::size_t i = 0; i < SLOT_COUNT; ++i) t.colors[i] = rgb_of(design.colors[i]);
  return t;
}

RunStyle body_style(Color color, float size) {
  RunStyle s;
  s.font = "+mn-lt";
  s.size = size;
  s.color = color;
  return s;
}

void apply_design(Deck& deck, std::string_view name) {
  const Design& d = design(name);
  deck.theme = theme(d);
  std::vector<Layout> fresh = layouts(d, deck.next_id, deck.width, deck.height);
  // One id is skipped after the layouts, as a new deck skips one.
  deck.next_id += 1;
  for (Slide& slide : deck.slides) {
    std::string_view old_name;
    for (const Layout& l : deck.layouts)
      if (l.id == slide.layout) {
        old_name = l.name;
        break;
      }
    const Layout* target = &fresh[1];
    for (const Layout& l : fresh)
      if (l.name == old_name) {
        target = &l;
        break;
      }
    slide.layout = target->id;
    for (Shape& shape : slide.shapes) {
      if (!shape.placeholder) continue;
      if (const Shape* model = model_for(*shape.placeholder, *target)) restyle(shape, *model);
    }
  }
  deck.layouts = std::move(fresh);
}

}  // namespace slidora::model::templates
