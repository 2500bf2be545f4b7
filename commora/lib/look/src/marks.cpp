#include "look/marks.h"

#include <algorithm>
#include <cfloat>

#include "kit_internal.h"
#include "look/items.h"
#include "plattform/utf8.h"

namespace look {

namespace {


// The item just taken as a response, noted under `key`.
Response noted(std::string_view k) {
  Response r;
  r.rect = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
  note_item(k, r.rect);
  return r;
}

void paint_badge(ImDrawList* dl, const Palette& l, plattform::gui::Rect r, Color ink, std::optional<Color> fill, const Face& f,
                 float text_x, std::string_view text) {
  if (fill) {
    dl->AddRectFilled(r.min, r.max, fill->to_im(), 6);
  } else {
    dl->AddRect(r.min, r.max, l.border.to_im(), 6, 0, 1);
  }
  const float cy = (r.min.y + r.max.y) / 2;
  text_at(dl, f, {text_x, cy - text_size(f, text).y / 2}, ink.to_im(), text);
}

Response styled(const Palette& l, std::string_view label, ImFont* TypeFaces::*which, float size, Color ink) {
  const std::string_view text = label_text(label);
  const Face f = face(l.faces, which, size);
  ImFont* font = f.font != nullptr ? f.font : ImGui::GetFont();
  const float wrap = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, text.data(), text.data() + text.size());
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddText(font, size, at, ink.to_im(), text.data(), text.data() + text.size(), wrap);
  if (f.bold) dl->AddText(font, size, {at.x + size * 0.05f, at.y}, ink.to_im(), text.data(), text.data() + text.size(), wrap);
  ImGui::Dummy({std::max(extent.x, 1.0f), std::max(extent.y, 1.0f)});
  return noted(label_key(label));
}

}  // namespace

Response badge(const Palette& l, std::string_view label, Color ink, std::optional<Color> fill) {
  const std::string_view text = label_text(label);
  const Face f = face(l.faces, &TypeFaces::semibold, 11.5f);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({text_size(f, text).x + 16, 20});
  Response r = noted(label_key(label));
  if (ImGui::IsRectVisible(r.rect.min, r.rect.max)) paint_badge(ImGui::GetWindowDrawList(), l, r.rect, ink, fill, f, at.x + 8, text);
  return r;
}

float badge_at(ImDrawList* dl, const Palette& l, std::string_view text, Color ink, std::optional<Color> fill, float x,
               float centre_y) {
  const Face f = face(l.faces, &TypeFaces::semibold, 11);
  const float w = text_size(f, text).x + 14;
  paint_badge(dl, l, {{x, centre_y - 9}, {x + w, centre_y + 9}}, ink, fill, f, x + 7, text);
  return w;
}

std::size_t avatar_index(std::string_view address) {
  if (address.empty()) return 7;
  unsigned h = 7;
  for (const char c : address) h = (h * 31 + static_cast<unsigned char>(c)) % 256;
  return h % 8;
}

void circle_filled(ImDrawList* dl, ImVec2 centre, float radius, ImU32 colour, int segments, KeptCircle& kept) {
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  const bool same = kept.made && kept.centre.x == centre.x && kept.centre.y == centre.y && kept.radius == radius &&
                    kept.colour == colour && kept.segments == segments && kept.flags == dl->Flags &&
                    kept.white.x == white.x && kept.white.y == white.y;
  if (!same) {
    const int vtx_start = dl->VtxBuffer.Size, idx_start = dl->IdxBuffer.Size;
    dl->AddCircleFilled(centre, radius, colour, segments);
    const int vtx_count = dl->VtxBuffer.Size - vtx_start;
    const unsigned base = dl->_VtxCurrentIdx - static_cast<unsigned>(vtx_count);
    kept = {.made = true, .centre = centre, .radius = radius, .colour = colour, .segments = segments,
            .flags = dl->Flags, .white = white,
            .vertices = std::vector<ImDrawVert>(dl->VtxBuffer.Data + vtx_start, dl->VtxBuffer.Data + dl->VtxBuffer.Size),
            .indices = std::vector<ImDrawIdx>(dl->IdxBuffer.Data + idx_start, dl->IdxBuffer.Data + dl->IdxBuffer.Size)};
    for (ImDrawIdx& i : kept.indices) i = static_cast<ImDrawIdx>(i - base);
    return;
  }
  if (kept.vertices.empty()) return;
  const int vtx_count = static_cast<int>(kept.vertices.size()), idx_count = static_cast<int>(kept.indices.size());
  dl->PrimReserve(idx_count, vtx_count);
  const unsigned base = dl->_VtxCurrentIdx;
  std::copy(kept.vertices.begin(), kept.vertices.end(), dl->_VtxWritePtr);
  for (int i = 0; i < idx_count; ++i) dl->_IdxWritePtr[i] = static_cast<ImDrawIdx>(base + kept.indices[static_cast<std::size_t>(i)]);
  dl->_VtxWritePtr += vtx_count;
  dl->_IdxWritePtr += idx_count;
  dl->_VtxCurrentIdx += static_cast<unsigned>(vtx_count);
}

namespace {

plattform::gui::Rect initials_on(ImDrawList* dl, const Palette& l, const InkOnFill& c, std::string_view initials,
                                 ImVec2 centre, float diameter) {
  const Face f = face(l.faces, &TypeFaces::semibold, 0.38f * diameter);
  const ImVec2 e = text_size(f, initials);
  const ImVec2 at{centre.x - e.x / 2, centre.y - e.y / 2};
  text_at(dl, f, at, c.ink.to_im(), initials);
  return {at, {at.x + e.x, at.y + e.y}};
}

}  // namespace

plattform::gui::Rect avatar(ImDrawList* dl, const Palette& l, std::string_view initials, std::string_view address,
                            ImVec2 centre, float diameter) {
  const InkOnFill& c = l.avatars[avatar_index(address)];
  dl->AddCircleFilled(centre, diameter / 2, c.fill.to_im(), 48);
  return initials_on(dl, l, c, initials, centre, diameter);
}

plattform::gui::Rect avatar(ImDrawList* dl, const Palette& l, std::string_view initials, std::string_view address,
                            ImVec2 centre, float diameter, KeptCircle& kept) {
  const InkOnFill& c = l.avatars[avatar_index(address)];
  circle_filled(dl, centre, diameter / 2, c.fill.to_im(), 48, kept);
  return initials_on(dl, l, c, initials, centre, diameter);
}

std::string one_line(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '\n', ' ');
  std::replace(s.begin(), s.end(), '\r', ' ');
  return s;
}

std::string fit_line(const Face& f, std::string_view text, float max_width) {
  const std::string s = one_line(text);
  const float room = std::max(max_width, 8.0f);
  if (text_size(f, s).x <= room) return s;
  static constexpr std::string_view MARK = "…";
  const float mark = text_size(f, MARK).x;
  // Whole characters, as many as fit before the mark; the toolkit's text has no kerning, so
  // the widths of the characters add up.
  float used = f.bold ? f.size * 0.05f : 0.0f;
  const Face plain{f.font, f.size, false};
  std::size_t end = 0;
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t next = std::min(s.size(), at + std::max<std::size_t>(1, plattform::utf8_sequence(s, at)));
    used += text_size(plain, std::string_view(s).substr(at, next - at)).x;
    if (used + mark > room) break;
    end = at = next;
  }
  return s.substr(0, end) + std::string(MARK);
}

Response rule(const Palette& l) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float w = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  ImGui::Dummy({w, 1});
  ImGui::GetWindowDrawList()->AddRectFilled(at, {at.x + w, at.y + 1}, l.line.to_im());
  return noted("rule");
}

Response caption(const Palette& l, std::string_view text) { return styled(l, text, &TypeFaces::bold, 12.5f, l.muted); }
Response secondary(const Palette& l, std::string_view text) { return styled(l, text, &TypeFaces::regular, 13.5f, l.muted); }
Response heading(const Palette& l, std::string_view text) { return styled(l, text, &TypeFaces::extrabold, 17, l.text); }

}  // namespace look
