// The Animate page: with shapes selected, their animations of the chosen class (effect,
// direction, trigger, times, preview, removal) and the playing order of the slide; with
// nothing selected, the slide's transition (anim_transition.cpp).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "slidora/doc/anim_edit.h"
#include "slidora/i18n/i18n.h"
#include "inspector/anim_page.h"
#include "inspector/anim_rows.h"
#include "inspector/pages.h"
#include "look/items.h"
#include "look/widgets.h"

namespace inspector {

namespace {

using slidora::model::AnimClass;
using slidora::model::Dir;
using slidora::model::Effect;
using slidora::model::Start;
using Ids = std::vector<std::uint64_t>;

constexpr std::array<std::string_view, 3> ANIM_CLASS_KEYS{"Entrance", "Emphasis", "Exit"};
constexpr std::array<std::string_view, 4> ANIM_DIR_KEYS{"From Left", "From Right", "From Top", "From Bottom"};  // in `Dir` order
constexpr std::array<std::string_view, 3> ANIM_START_KEYS{"On Click", "With Previous", "After Previous"};

// The class as three joined segments; true when another was chosen.
bool class_segments(const look::Palette& l, AnimClass& kind) {
  if (const auto picked = segmented(l, ANIM_CLASS_KEYS, static_cast<std::size_t>(kind))) {
    kind = static_cast<AnimClass>(*picked);
    return true;
  }
  return false;
}

void effect_gallery(const View& view, const std::vector<slidora::doc::Matching>& matching, AnimClass kind, Requests& asked) {
  const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
  bool first = true;
  for (const Effect e : slidora::doc::offered_effects(kind)) {
    const std::string_view key = effect_key(e);
    const std::string_view shown = slidora::i18n::t(key);
    const float w = ImGui::CalcTextSize(std::string(shown).c_str()).x + 2 * ImGui::GetStyle().FramePadding.x;
    if (!first) {
      ImGui::SameLine(0, 4);
      if (ImGui::GetCursorScreenPos().x + w > right) ImGui::NewLine();
    }
    first = false;
    const bool on = std::ranges::any_of(matching, [&](const slidora::doc::Matching& m) { return m.anim.effect == e; });
    if (choice_button(key, shown, on)) {
      asked.push_back(ask::Edit{[ids = Ids(view.selection.begin(), view.selection.end()), kind, e](slidora::doc::Doc& d, std::size_t slide, const Ids&) {
        slidora::doc::apply_effect(d, slide, ids, kind, e);
      }});
    }
  }
}

// The setting rows on a copy of the edited animation; which of them changed it.
slidora::doc::AnimFields setting_rows(const look::Palette& l, slidora::model::Anim& copy) {
  slidora::doc::AnimFields changed;
  if (slidora::doc::has_direction(copy.effect)) {
    row_label(l, "Direction");
    const auto offered = slidora::doc::offered_dirs(copy.effect);
    std::vector<std::string_view> keys;
    std::size_t current = offered.size();
    for (std::size_t i = 0; i < offered.size(); ++i) {
      keys.push_back(ANIM_DIR_KEYS[static_cast<std::size_t>(offered[i])]);
      if (offered[i] == copy.dir) current = i;
    }
    if (const auto picked = drop_down("adir", keys, current, ImGui::GetContentRegionAvail().x, ANIM_DIR_KEYS[static_cast<std::size_t>(copy.dir) % ANIM_DIR_KEYS.size()])) {
      copy.dir = offered[*picked];
      changed.dir = true;
    }
  }
  row_label(l, "Start#animation");
  const auto start = static_cast<std::size_t>(copy.start);
  if (const auto picked = drop_down("astart", ANIM_START_KEYS, start, ImGui::GetContentRegionAvail().x, ANIM_START_KEYS[start % ANIM_START_KEYS.size()])) {
    copy.start = static_cast<Start>(*picked);
    changed.start = true;
  }
  row_label(l, "Duration");
  changed.duration = seconds_field("Duration", copy.duration, {.lo = 0.1f, .hi = 20, .speed = 0.05f, .one_decimal = true});
  row_label(l, "Delay");
  changed.delay = seconds_field("Delay", copy.delay, {.lo = 0, .hi = 60, .speed = 0.05f, .one_decimal = true});
  return changed;
}

// An arrow button of the order list; true when clicked.
bool order_arrow(std::string_view key, ImGuiDir dir) {
  const std::string id = "##" + std::string(key);
  const bool clicked = ImGui::ArrowButton(id.c_str(), dir);
  const look::Response r = look::last_response();
  look::note_item(key, r.rect);
  if (r.hovered) look::tooltip(slidora::i18n::t(key));
  return clicked;
}

void order_list(const View& view, const slidora::model::Slide& slide, Requests& asked) {
  const std::vector<slidora::model::Anim> list = slide.anims;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const slidora::model::Anim& a = list[i];
    ImGui::PushID(static_cast<int>(i));
    const look::ItemScope row(std::to_string(i + 1));
    const std::string text = std::to_string(i + 1) + "  " + std::string(slidora::i18n::t(effect_key(a.effect))) + "  " +
                             slidora::i18n::shape_name(slidora::doc::anim_shape_name(slide, a.shape));
    const bool on = std::ranges::find(view.selection, a.shape) != view.selection.end();
    // The two arrows keep their place at the right; a long name is cut.
    const float width = std::max(170.0f, ImGui::GetContentRegionAvail().x - 2 * ImGui::GetFrameHeight() - 6);
    if (choice_button("row", text, on, width, 22, width)) asked.push_back(ask::Select{{a.shape}});
    ImGui::SameLine(0, 4);
    if (order_arrow("Move Earlier", ImGuiDir_Up) && i > 0)
      asked.push_back(ask::Edit{[i](slidora::doc::Doc& d, std::size_t s, const Ids&) { slidora::doc::move_anim(d, s, i, true); }});
    ImGui::SameLine(0, 2);
    if (order_arrow("Move Later", ImGuiDir_Down) && i + 1 < list.size())
      asked.push_back(ask::Edit{[i](slidora::doc::Doc& d, std::size_t s, const Ids&) { slidora::doc::move_anim(d, s, i, false); }});
    ImGui::PopID();
  }
}

}  // namespace

std::string_view effect_key(Effect e) {
  constexpr std::array<std::string_view, 12> KEYS{"Appear", "Fade", "Fly In", "Float In",
                                                  "Wipe",    "Zoom",       "Grow/Shrink", "Spin",
                                                  "Pulse",  "Bounce", "Split",        "Teeter"};
  const auto i = static_cast<std::size_t>(e);
  return i < KEYS.size() ? KEYS[i] : std::string_view{};
}

Requests animate_page(plattform::gui::Context& ui, const View& view, AnimateState& state) {
  if (view.selection.empty()) return transition_face(ui, view, state);
  Requests asked;
  const look::Palette& l = view.look;
  const look::ItemScope scope("animate");
  const slidora::model::Slide& slide = view.doc.deck.slides[view.slide];
  if (!class_segments(l, state.kind)) ImGui::Dummy({1, 4});
  const AnimClass kind = state.kind;
  const std::vector<slidora::doc::Matching> matching = slidora::doc::matching_anims(slide, view.selection, kind);

  section(l, "Effect");
  effect_gallery(view, matching, kind, asked);

  if (!matching.empty()) {
    slidora::model::Anim copy = matching.front().anim;
    const slidora::doc::AnimFields changed = setting_rows(l, copy);
    if (changed.any()) {
      asked.push_back(ask::Edit{[ids = Ids(view.selection.begin(), view.selection.end()), kind, copy, changed](slidora::doc::Doc& d, std::size_t s, const Ids&) {
        slidora::doc::set_anim_fields(d, s, ids, kind, copy, changed);
      }});
    }
    if (text_button(l, "Preview"))
      state.preview = AnimPreview{view.slide, slidora::doc::preview_slide(slide, view.selection, kind), view.clock};
    ImGui::SameLine(0, 8);
    if (text_button(l, "Remove")) {
      asked.push_back(ask::Edit{[ids = Ids(view.selection.begin(), view.selection.end()), kind](slidora::doc::Doc& d, std::size_t s, const Ids&) {
        slidora::doc::remove_anims(d, s, ids, kind);
      }});
    }
  }

  if (!slide.anims.empty()) {
    section(l, "Order");
    order_list(view, slide, asked);
  }
  return asked;
}

}  // namespace inspector
