// Cell and header text: measured with the baked interface fonts, drawn with glyphs rasterised
// for the size they appear at (falling back to the baked fonts), cut to a rectangle.
#include "paint/text.h"

#include <imgui/imgui.h>

#include <array>
#include <limits>
#include <memory>

#include "plattform/gui/glyphs.h"
#include "plattform/text/draw.h"
#include "theme/fonts.h"

namespace paint {

namespace {

// The document text painter of the process: main thread only, shared by every window (their
// GL contexts share textures).
struct Document {
  std::string family;
  std::unique_ptr<plattform::text::TextPainter> painter;
  // Per face of theme::FACES: the em size per point of line height. A baked font's size is
  // its line height (ascent to descent), ours is the em, as in documents.
  std::array<float, std::size(theme::FACES)> em_per_height{};
};
Document& document() {
  static Document* d = new Document();  // drawn text may reach it until the process ends
  return *d;
}

}  // namespace

void use_document_text(plattform::text::FontLibrary* fonts, std::string family) {
  Document& d = document();
  d.painter = fonts != nullptr ? std::make_unique<plattform::text::TextPainter>(*fonts) : nullptr;
  d.family = std::move(family);
  for (std::size_t i = 0; i < d.em_per_height.size(); ++i) {
    d.em_per_height[i] = 1;
    if (fonts == nullptr) continue;
    const theme::Face& face = theme::FACES[i];
    const plattform::text::FontMetrics m =
        fonts->metrics(fonts->face(d.family, theme::static_weight(face.weight), face.italic), 100);
    if (m.ascent + m.descent > 1) d.em_per_height[i] = 100 / (m.ascent + m.descent);
  }
}

bool end_document_frame() {
  Document& d = document();
  return d.painter != nullptr && d.painter->end_frame();
}

ImFont* font_of(theme::FontId id) {
  if (ImGui::GetCurrentContext() == nullptr) return nullptr;
  if (ImFont* f = theme::interface_font(id.family, id.size)) return f;
  if (ImFontAtlas* atlas = ImGui::GetIO().Fonts)
    if (ImFont* f = theme::font_in_order(*atlas, id.family, id.size)) return f;
  return ImGui::GetIO().FontDefault != nullptr ? ImGui::GetIO().FontDefault : ImGui::GetFont();
}

plattform::gui::Vec2 measure(theme::FontId id, std::string_view text, float wrap) {
  ImFont* f = font_of(id);
  if (f == nullptr || !f->IsLoaded()) {
    return {0.55f * id.size * static_cast<float>(text.size()), id.size};
  }
  ImVec2 s = f->CalcTextSizeA(id.size, 1e30f, wrap > 0 ? wrap : 0.0f, text.data(), text.data() + text.size());
  return {s.x, s.y};
}

void draw_text(ImDrawList* list, theme::FontId id, plattform::gui::Vec2 pos, theme::Color color,
               std::string_view text, float wrap, plattform::gui::Rect clip) {
  if (text.empty() || clip.width() <= 0 || clip.height() <= 0) return;
  ImFont* f = font_of(id);
  if (f == nullptr) return;
  ImVec4 c{clip.min.x, clip.min.y, clip.max.x, clip.max.y};
  // The draw list's own clip limits the text too.
  const ImVec4& own = list->_ClipRectStack.Size > 0 ? list->_ClipRectStack.back() : c;
  c = {std::max(c.x, own.x), std::max(c.y, own.y), std::min(c.z, own.z), std::min(c.w, own.w)};
  if (c.x >= c.z || c.y >= c.w) return;
  // The baked fonts measure the text: they need its characters too.
  plattform::gui::want_glyphs(text);
  Document& d = document();
  if (d.painter == nullptr || !f->IsLoaded()) {
    list->AddText(f, id.size, pos, color.to_im(), text.data(), text.data() + text.size(), wrap > 0 ? wrap : 0.0f, &c);
    return;
  }
  // A baked font scaled up is soft and scaled down smears: these glyphs are rasterised for
  // this very size. The baseline stays where the baked font, which measured the text, has it.
  const auto index = static_cast<std::size_t>(id.family);
  const theme::Face& face = theme::FACES[index];
  const plattform::gui::Color straight = plattform::gui::Color::from_im(color.to_im());
  plattform::text::TextFormat format;
  format.family = d.family;
  format.size = id.size * d.em_per_height[index];
  format.weight = theme::static_weight(face.weight);
  format.italic = face.italic;
  format.color = {straight.r, straight.g, straight.b, straight.a};
  auto galley = d.painter->galley(plattform::text::LayoutJob::simple(
      text, format, wrap > 0 ? wrap : std::numeric_limits<float>::infinity()));
  if (galley->rows.empty()) return;
  const float baseline = pos.y + f->Ascent * id.size / f->FontSize;
  list->PushClipRect({c.x, c.y}, {c.z, c.w}, true);
  d.painter->draw(list, *galley, plattform::text::Placement{{pos.x, baseline - galley->rows.front().baseline}, 1, 0});
  list->PopClipRect();
}

}  // namespace paint
