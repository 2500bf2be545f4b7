#include "faces/faces.h"

#include <string>

#include "icons/icons.h"

namespace faces {

namespace {

struct Faces {
  plattform::text::TextPainter* painter = nullptr;
  const penmoro::layout::FontSet* set = nullptr;
};
Faces& faces() {
  static Faces f;  // main thread only, as the toolkit
  return f;
}

}  // namespace

void use_faces(plattform::text::TextPainter* painter, const penmoro::layout::FontSet* set) { faces() = Faces{painter, set}; }

plattform::text::TextFormat face_format(const penmoro::layout::FontSet& set, std::string_view family, bool bold, bool italic,
                                        float size, ImU32 colour) {
  const penmoro::layout::FamilyChoice choice = set.family(family, bold, italic);
  plattform::text::TextFormat f;
  // The face name stands for exactly one file: its weight and slant are that file's.
  f.family = choice.family;
  f.italic = choice.synthesize_italic;
  f.size = size;
  const ImVec4 c = ImGui::ColorConvertU32ToFloat4(colour);
  f.color = {static_cast<std::uint8_t>(c.x * 255 + 0.5f), static_cast<std::uint8_t>(c.y * 255 + 0.5f),
             static_cast<std::uint8_t>(c.z * 255 + 0.5f), static_cast<std::uint8_t>(c.w * 255 + 0.5f)};
  return f;
}

ImVec2 face_size(const FaceText& t) {
  const Faces& f = faces();
  if (f.painter == nullptr || f.set == nullptr) {
    const ImVec2 s = ImGui::GetFont()->CalcTextSizeA(t.size, FLT_MAX, 0, t.text.data(), t.text.data() + t.text.size());
    return {icons::text_width(t.text, t.size, t.bold), s.y};
  }
  return f.painter->measure(t.text, face_format(*f.set, t.family, t.bold, t.italic, t.size, t.colour));
}

void face_text(ImDrawList* dl, ImVec2 pos, const FaceText& t) {
  const Faces& f = faces();
  if (f.painter == nullptr || f.set == nullptr) {
    const ImVec2 s = face_size(t);
    icons::text(dl, t.text, {pos.x + s.x / 2, pos.y + s.y / 2}, t.size, t.colour, t.bold, t.italic);
    return;
  }
  f.painter->text(dl, pos, t.text, face_format(*f.set, t.family, t.bold, t.italic, t.size, t.colour));
}

void mono_text(std::string_view text, float size, ImU32 colour) {
  const FaceText t{text, "monospace", false, false, size, colour};
  const ImVec2 extent = face_size(t);
  face_text(ImGui::GetWindowDrawList(), ImGui::GetCursorScreenPos(), t);
  ImGui::Dummy(extent);
}

bool letters_are_symbols(std::string_view family) {
  const Faces& f = faces();
  if (f.painter == nullptr || f.set == nullptr) return false;
  const penmoro::layout::FamilyChoice choice = f.set->family(family, false, false);
  plattform::text::FontLibrary& fonts = f.painter->fonts();
  return fonts.letters_are_symbols(fonts.face(choice.family));
}

bool font_row(std::string_view family, bool selected) {
  constexpr float HEIGHT = 24, SIZE = 15;
  const std::string id = "##" + std::string(family);
  const bool clicked = ImGui::Selectable(id.c_str(), selected, 0, {0, HEIGHT});
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
  const float x = min.x + ImGui::GetStyle().FramePadding.x;
  // A symbol font's name in its own glyphs would be a row of symbols: it reads in the
  // interface font.
  if (letters_are_symbols(family)) {
    ImFont* font = ImGui::GetFont();
    const float size = ImGui::GetFontSize();
    const std::string name(family);
    ImGui::GetWindowDrawList()->AddText(font, size, {x, min.y + (HEIGHT - size) / 2}, colour, name.c_str());
    return clicked;
  }
  const FaceText t{family, family, false, false, SIZE, colour};
  const ImVec2 s = face_size(t);
  face_text(ImGui::GetWindowDrawList(), {x, min.y + (HEIGHT - s.y) / 2}, t);
  return clicked;
}

}  // namespace faces
