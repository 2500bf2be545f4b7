#include "ribbon/groups.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <imgui/imgui.h>

#include "command/ids.h"
#include "doc/inspect.h"
#include "doc/inspect_page.h"
#include "doc/transition_edit.h"
#include "gallery/pickers.h"
#include "gallery/transitions.h"
#include "i18n/i18n.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/paint.h"
#include "plattform/gui/items.h"

namespace ribbon {

namespace {

using inspector::ask::Edit;

// The current slide's index, held within the deck; none for a deck without slides.
std::optional<std::size_t> current_slide(const Live& live) {
  if (live.doc == nullptr || live.doc->deck.slides.empty()) return std::nullopt;
  return std::min(live.slide, live.doc->deck.slides.size() - 1);
}

void label(const look::Palette& l, std::string_view german) {
  const std::string text(i18n::t(german));
  const float w = look::text_width(text, 11, false);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float h = ImGui::GetFrameHeight();
  ImGui::Dummy({w, h});
  look::text(ImGui::GetWindowDrawList(), text, {at.x + w / 2, at.y + h / 2}, 11, l.text.to_im(), false);
  ImGui::SameLine(0, 4);
}

void edit(Frame& f, decltype(Edit::run) run) { f.state.asked.push_back(Edit{std::move(run)}); }

}  // namespace

std::string number_text(float value, std::optional<std::uint16_t> decimals, std::string_view unit) {
  const plattform::Lang lang = i18n::lang();
  std::string text;
  if (decimals) {
    text = i18n::decimal_in(lang, *decimals, value);
  } else {
    // As many decimals as the value needs, up to three.
    std::uint16_t d = 0;
    while (d < 3 && std::isfinite(value) && std::fabs(value * std::pow(10.0f, d) - std::round(value * std::pow(10.0f, d))) > 1e-3f) ++d;
    text = i18n::decimal_in(lang, d, value);
  }
  if (!unit.empty()) text += unit;
  return text;
}

bool number_field(State& state, std::string_view id, float& value, const Number& n, bool& goes_on) {
  const std::string key = "##" + std::string(id);
  // The shown text is the format itself: without a placeholder the field shows the language's
  // decimal sign, not the toolkit's point; a comma typed in reaches it as a point.
  std::string format;
  for (const char c : number_text(value, n.decimals, n.unit)) {
    if (c == '%') format += '%';
    format += c;
  }
  ImGui::SetNextItemWidth(n.width);
  const float before = value;
  bool changed = ImGui::DragFloat(key.c_str(), &value, n.speed, n.lo, n.hi, format.c_str(), ImGuiSliderFlags_AlwaysClamp);
  value = std::clamp(std::isfinite(value) ? value : before, n.lo, n.hi);
  changed = changed && value != before;
  look::note_item(id, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  const ImGuiID item = plattform::gui::last_item_id();
  goes_on = changed && state.held == item;
  if (changed) state.held = item;
  else if (state.held == item && !look::last_response().active) state.held = 0;
  return changed;
}

void transition_gallery_group(Frame& f) {
  const auto slide = current_slide(f.live());
  if (!slide) return;
  const model::TransitionKind now = f.live().doc->deck.slides[*slide].transition.kind;
  if (const auto kind = gallery::transition_grid(f.look, now)) {
    edit(f, [kind = *kind](doc::Doc& d, std::size_t s, const std::vector<std::uint64_t>&) {
      const std::size_t one[] = {s};
      doc::set_transition_kind(d, one, kind);
    });
  }
  ImGui::SameLine();
}

void timing_group(Frame& f) {
  const auto slide = current_slide(f.live());
  if (!slide) return;
  const look::Palette& l = f.look;
  model::Transition copy = f.live().doc->deck.slides[*slide].transition;
  doc::TransitionFields changed;
  bool goes_on = false;
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {3, 2});
  label(l, "Dauer");
  changed.duration = number_field(f.state, "Dauer", copy.duration, {.lo = 0.1f, .hi = 10, .speed = 0.05f, .decimals = 2}, goes_on);
  changed.on_click = look::check(i18n::t("Bei Mausklick"), copy.on_click).changed;
  bool timed = copy.after.has_value();
  if (look::check(i18n::t("Nach"), timed).changed) {
    // Ticking always starts at five seconds, whatever was there before.
    copy.after = timed ? std::optional<float>(5.0f) : std::nullopt;
    changed.after = true;
  }
  if (copy.after) {
    ImGui::SameLine(0, 4);
    changed.after |= number_field(f.state, "Nach-Sekunden", *copy.after, {.lo = 0, .hi = 600, .speed = 0.1f}, goes_on);
  }
  ImGui::PopStyleVar();
  ImGui::EndGroup();
  // Keyed under the transition's own key: the edits of one drag share an undo step.
  if (changed.any())
    edit(f, [copy, changed](doc::Doc& d, std::size_t s, const std::vector<std::uint64_t>&) {
      const std::size_t one[] = {s};
      doc::set_transition_fields(d, one, copy, changed);
    });
  ImGui::SameLine();
  if (button(l, {"Auf alle anwenden", "Apply To All", command::EDIT_COPY, true}))
    edit(f, [](doc::Doc& d, std::size_t s, const std::vector<std::uint64_t>&) { doc::transition_to_all(d, s); });
}

void font_group(Frame& f) {
  const auto slide = current_slide(f.live());
  if (!slide) return;
  const doc::Doc& d = *f.live().doc;
  static const std::optional<doc::TextEdit> no_edit;
  const std::optional<doc::TextEdit>& editing = f.live().edit != nullptr ? *f.live().edit : no_edit;
  const doc::Selection selection(f.live().selection.begin(), f.live().selection.end());
  const model::RunStyle style = doc::shown_style(d.deck.slides[*slide], editing, selection);
  ImGui::BeginGroup();
  if (const auto font = gallery::font_picker("rb-font", style, d.deck.theme, f.live().fonts, 150))
    f.state.asked.push_back(inspector::ask::Runs{[font = *font](model::RunStyle& s) { s.font = font; }});
  float size = style.size.value_or(18);
  bool goes_on = false;
  if (number_field(f.state, "Schriftgrad", size, {.lo = 1, .hi = 400, .speed = 0.2f, .width = 150}, goes_on))
    f.state.asked.push_back(inspector::ask::Runs{doc::set_size(size), doc::live_key(doc::LiveField::TextSize), goes_on});
  ImGui::EndGroup();
  ImGui::SameLine();
}

void size_group(Frame& f) {
  const auto slide = current_slide(f.live());
  if (!slide) return;
  const model::Slide& s = f.live().doc->deck.slides[*slide];
  const model::Shape* first = nullptr;
  for (const std::uint64_t id : f.live().selection)
    if ((first = s.shape(id)) != nullptr) break;
  if (first == nullptr) return;
  const bool lock = f.live().aspect_lock.value_or(std::holds_alternative<model::Kind::Picture>(first->kind.v));
  float h = first->frame.h, w = first->frame.w;
  bool h_goes_on = false, w_goes_on = false;
  ImGui::BeginGroup();
  const Number field{.lo = 0, .hi = doc::MAX_SIZE, .speed = 0.5f, .decimals = 1, .unit = " pt", .width = 84};
  label(f.look, "Höhe");
  const bool h_changed = number_field(f.state, "Höhe", h, field, h_goes_on);
  label(f.look, "Breite");
  const bool w_changed = number_field(f.state, "Breite", w, field, w_goes_on);
  ImGui::EndGroup();
  ImGui::SameLine();
  // Only the field that changed reaches the shapes; the lock derives each one's other extent.
  if (h_changed || w_changed)
    f.state.asked.push_back(inspector::ask::Shapes{
        doc::set_size_fields(w_changed ? std::optional(w) : std::nullopt, h_changed ? std::optional(h) : std::nullopt, lock),
        doc::live_key(doc::LiveField::Size), h_goes_on || w_goes_on});
}

}  // namespace ribbon
