// The settings pages' drawing helpers: fonts, cards with their soft shadow, a spinner, the
// hidden-characters field and the error line of a field that blocks saving.
#include "draw_internal.h"

#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "look/items.h"
#include "plattform/gui/glyphs.h"
#include "plattform/gui/painter.h"
#include "postiva/ui/text.h"

namespace postiva::ui::settings::draw {

void line(std::string_view text, theme::Cut cut, float size, Color colour, float wrap) {
  ImFont* f = theme::face(cut, size);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float w = wrap > 0 ? wrap : 0;
  const ImVec2 extent = f->CalcTextSizeA(size, FLT_MAX, w, text.data(), text.data() + text.size());
  plattform::gui::want_glyphs(text);
  ImGui::GetWindowDrawList()->AddText(f, size, at, im(colour), text.data(), text.data() + text.size(), w);
  ImGui::Dummy({std::max(1.0f, extent.x), extent.y});
  look::note_item(text, {{at.x, at.y}, {at.x + extent.x, at.y + extent.y}});
}

Card::Card(float width, const CardLook& look) : dl_(ImGui::GetWindowDrawList()), width_(width), look_(look) {
  origin_ = ImGui::GetCursorScreenPos();
  dl_->ChannelsSplit(2);
  dl_->ChannelsSetCurrent(1);
  ImGui::SetCursorScreenPos({origin_.x + look_.margin.x, origin_.y + look_.margin.y});
  ImGui::BeginGroup();
  ImGui::Dummy({width_, 0});
}

Card::~Card() {
  ImGui::EndGroup();
  const float bottom = ImGui::GetItemRectMax().y + look_.margin.y;
  const plattform::gui::Rect r{{origin_.x, origin_.y}, {origin_.x + width_ + 2 * look_.margin.x, bottom}};
  dl_->ChannelsSetCurrent(0);
  plattform::gui::Painter painter(dl_);
  if (look_.shadow) painter.shadow(r, look_.rounding, 10, Color::premultiplied(0, 0, 0, 18), {0, 1});
  painter.rect_filled(r, look_.fill, look_.rounding);
  painter.rect_stroke(r, look_.border, look_.rounding, 1);
  dl_->ChannelsMerge();
  ImGui::SetCursorScreenPos({origin_.x, r.max.y});
  ImGui::Dummy({r.width(), 0});
}

void spinner(float size) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({size, size});
  const ImVec2 c{at.x + size / 2, at.y + size / 2};
  const float start = static_cast<float>(std::fmod(ImGui::GetTime() * 5.0, 6.283185307179586));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->PathArcTo(c, size / 2 - 1.5f, start, start + 4.2f, 20);
  dl->PathStroke(im(theme::BLUE), 0, 2);
  look::note_item("spinner", {{at.x, at.y}, {at.x + size, at.y + size}});
}

std::string_view problem_text(plattform::Lang l, Problem::Field f) {
  switch (f) {
    case Problem::Field::AbsenceFrom:
    case Problem::Field::AbsenceUntil:
      return text::t(l, "Bitte Datum und Uhrzeit als TT.MM.JJJJ HH:MM angeben.",
                     "Please enter the date and time as DD.MM.YYYY HH:MM.");
    case Problem::Field::ConditionText: return text::t(l, "Bitte einen Text angeben.", "Please enter a text.");
    case Problem::Field::ForwardAddress:
      return text::t(l, "Bitte eine gültige E-Mail-Adresse angeben.", "Please enter a valid e-mail address.");
    case Problem::Field::MoveTarget: return text::t(l, "Bitte einen Ordner wählen.", "Please choose a folder.");
  }
  return {};
}

void problem_line(plattform::Lang l, Problem::Field f) {
  const look::ItemScope scope("problem");
  line(problem_text(l, f), theme::Cut::regular, 12.5f, theme::DANGER);
}

bool has(const State& s, Problem::Field f, std::size_t rule, std::size_t entry) {
  return std::any_of(s.problems.begin(), s.problems.end(),
                     [&](const Problem& p) { return p.field == f && p.rule == rule && p.entry == entry; });
}

}  // namespace postiva::ui::settings::draw
