// The Animate page while nothing is selected: the current slide's transition.
#include <array>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "slidora/doc/transition_edit.h"
#include "slidora/i18n/i18n.h"
#include "inspector/anim_page.h"
#include "inspector/anim_rows.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/widgets.h"

namespace inspector {

namespace {

using slidora::model::Dir;
using slidora::model::TransitionKind;

constexpr std::array<std::string_view, 21> TRANSITION_KIND_KEYS{
    "None#effect",   "Fade",      "Push",        "Wipe",          "Cover", "Reveal", "Split",
    "Zoom",   "Dissolve",        "Flip", "Cut#transition",          "Flash", "Random Bars", "Blinds",
    "Checkerboard", "Comb",       "Circle",  "Diamond",            "Doors",    "Window",   "Gallery"};
// In `Dir` order.
constexpr std::array<std::string_view, 4> TRANSITION_SIDE_KEYS{"Right to Left", "Left to Right", "Bottom to Top",
                                                    "Top to Bottom"};

void kind_grid(const slidora::model::Transition& copy, Requests& asked) {
  for (std::size_t i = 0; i < TRANSITION_KIND_KEYS.size(); ++i) {
    if (i % 2 == 1) ImGui::SameLine(0, 6);
    const auto kind = static_cast<TransitionKind>(i);
    if (choice_button(TRANSITION_KIND_KEYS[i], slidora::i18n::t(TRANSITION_KIND_KEYS[i]), copy.kind == kind, 112, 26)) {
      asked.push_back(ask::Edit{[kind](slidora::doc::Doc& d, std::size_t s, const std::vector<std::uint64_t>&) {
        const std::size_t one[] = {s};
        slidora::doc::set_transition_kind(d, one, kind);
      }});
    }
  }
}

// The direction or orientation row of the copy's kind; true when the user changed it. An
// orientation kind is written across (`Left`) or along (`Up`) only.
bool direction_row(const look::Palette& l, slidora::model::Transition& copy) {
  switch (slidora::doc::pointing(copy.kind)) {
    case slidora::doc::Pointing::None: return false;
    case slidora::doc::Pointing::Orientation: {
      // The two choices do not fit beside the label in the panel's width.
      row_label(l, "Direction");
      ImGui::NewLine();
      bool vertical = copy.dir == Dir::Up;
      bool changed = false;
      if (look::radio(slidora::i18n::t("Horizontal"), !vertical).clicked && vertical) vertical = !(changed = true);
      ImGui::SameLine(0, 10);
      if (look::radio(slidora::i18n::t("Vertical"), vertical).clicked && !vertical) vertical = changed = true;
      copy.dir = vertical ? Dir::Up : Dir::Left;
      return changed;
    }
    case slidora::doc::Pointing::Sides: {
      row_label(l, "Direction");
      const auto current = static_cast<std::size_t>(copy.dir) % TRANSITION_SIDE_KEYS.size();
      if (const auto picked = drop_down("tdir", TRANSITION_SIDE_KEYS, current, 150, TRANSITION_SIDE_KEYS[current])) {
        copy.dir = static_cast<Dir>(*picked);
        return true;
      }
      return false;
    }
  }
  return false;
}

}  // namespace

std::string_view transition_key(TransitionKind k) {
  const auto i = static_cast<std::size_t>(k);
  return i < TRANSITION_KIND_KEYS.size() ? TRANSITION_KIND_KEYS[i] : std::string_view{};
}

Requests transition_face(plattform::gui::Context&, const View& view, AnimateState& state) {
  Requests asked;
  const look::Palette& l = view.look;
  const look::ItemScope scope("transition");
  heading(l, "Slide Transition");
  const slidora::model::Transition stored = view.doc.deck.slides[view.slide].transition;
  slidora::model::Transition copy = stored;
  kind_grid(copy, asked);
  if (copy.kind == TransitionKind::None) return asked;

  slidora::doc::TransitionFields changed;
  const bool pointed = direction_row(l, copy);
  row_label(l, "Duration");
  changed.duration = seconds_field("Duration", copy.duration, {.lo = 0.1f, .hi = 10, .speed = 0.05f, .one_decimal = true});
  section(l, "Advance Slide");
  changed.on_click = look::check(slidora::i18n::t("On Click"), copy.on_click).changed;
  bool timed = copy.after.has_value();
  if (look::check(slidora::i18n::t("Automatically After"), timed).changed) {
    // Ticking always starts at five seconds, whatever was there before.
    copy.after = timed ? std::optional<float>(5.0f) : std::nullopt;
    changed.after = true;
  }
  if (copy.after) {
    ImGui::SameLine(0, 6);
    changed.after |= seconds_field("Automatisch", *copy.after, {.lo = 0, .hi = 600, .speed = 0.1f, .one_decimal = false});
  }
  // A write also settles a direction the row showed other than stored (a vertical kind's Down).
  changed.dir = pointed || (copy.dir != stored.dir);
  if (pointed || changed.duration || changed.on_click || changed.after) {
    asked.push_back(ask::Edit{[copy, changed](slidora::doc::Doc& d, std::size_t s, const std::vector<std::uint64_t>&) {
      const std::size_t one[] = {s};
      slidora::doc::set_transition_fields(d, one, copy, changed);
    }});
  }

  ImGui::Dummy({1, 6});
  // The preview plays on the canvas, from the slide before.
  if (text_button(l, "Preview")) state.transition = TransitionPreview{view.slide, view.clock};
  ImGui::SameLine(0, 8);
  if (text_button(l, "Apply to All"))
    asked.push_back(ask::Edit{[](slidora::doc::Doc& d, std::size_t s, const std::vector<std::uint64_t>&) { slidora::doc::transition_to_all(d, s); }});
  return asked;
}

}  // namespace inspector
