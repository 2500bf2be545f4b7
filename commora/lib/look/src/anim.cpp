#include "look/anim.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "look/paint.h"
#include "plattform/gui/items.h"

namespace look {

namespace {

// A flag at rest (0) not drawn in the frame before is forgotten: drawn again, it starts at
// its target as a new one would. Any value not drawn for this many frames is forgotten too,
// so that what is kept follows what is shown (rows scrolled past), not what was ever drawn.
constexpr int FORGET_FRAMES = 60;
// Swept once the table has doubled since the last sweep, so a sweep costs about as much as the
// insertions before it.
constexpr std::size_t ANIMS_FIRST_SWEEP = 64;

struct Anim {
  float value = 0;  // a flag's linear value; a glide's progress from `from` to `target`
  float from = 0, target = 0;
  int frame = 0;  // drawn last
  bool resting = false;
};

// The animated values of one window (toolkit context).
struct Table {
  std::unordered_map<ImGuiID, Anim> anims;
  int frame = -1;
  std::size_t sweep_at = ANIMS_FIRST_SWEEP;
};

std::unordered_map<const void*, Table>& tables() {
  static auto* m = new std::unordered_map<const void*, Table>();
  return *m;
}

void sweep_anims(Table& t, int frame) {
  std::erase_if(t.anims, [&](const auto& a) {
    const int age = frame - a.second.frame;
    return (a.second.resting && age > 1) || age > FORGET_FRAMES;
  });
  t.sweep_at = std::max(ANIMS_FIRST_SWEEP, 2 * t.anims.size());
}

// The value of this identity in the window being drawn, noted as drawn in this frame; `fresh`
// when it is new.
Anim& anim(ImGuiID id, bool& fresh) {
  Table& t = tables()[ImGui::GetCurrentContext()];
  const int frame = ImGui::GetFrameCount();
  if (frame < t.frame) {
    // Frames counting from the start again: a new window where a closed one lived.
    t.anims.clear();
    t.sweep_at = ANIMS_FIRST_SWEEP;
  } else if (frame > t.frame && t.anims.size() >= t.sweep_at) {
    sweep_anims(t, frame);
  }
  t.frame = frame;
  const auto [it, added] = t.anims.try_emplace(id);
  fresh = added;
  it->second.frame = frame;
  return it->second;
}

}  // namespace

ImGuiID anim_id(ImGuiID widget, std::string_view suffix) {
  ImGui::PushID(static_cast<int>(widget));
  const ImGuiID id = ImGui::GetID(suffix.data(), suffix.data() + suffix.size());
  ImGui::PopID();
  return id;
}

float eased_flag(ImGuiID widget, std::string_view suffix, bool on, float seconds) {
  bool fresh = false;
  Anim& a = anim(anim_id(widget, suffix), fresh);
  const float target = on ? 1.0f : 0.0f;
  float t = fresh ? target : a.value;
  const float step = seconds > 0 ? ImGui::GetIO().DeltaTime / seconds : 1.0f;
  t = on ? std::min(1.0f, t + step) : std::max(0.0f, t - step);
  a.value = t;
  a.resting = t == 0;
  if (t != target) plattform::gui::keep_drawing();
  return ease_out(t);
}

float glide(ImGuiID widget, std::string_view suffix, float target, float seconds) {
  bool fresh = false;
  Anim& a = anim(anim_id(widget, suffix), fresh);
  if (fresh) {
    a.from = target;
    a.target = target;
    a.value = 1;
    return target;
  }
  float done = a.value;
  if (a.target != target) {
    // Where it is now becomes the start of the new way.
    a.from = a.from + (a.target - a.from) * done;
    a.target = target;
    done = 0;
  }
  const float step = seconds > 0 ? ImGui::GetIO().DeltaTime / seconds : 1.0f;
  done = std::min(1.0f, done + step);
  a.value = done;
  if (done < 1) plattform::gui::keep_drawing();
  return a.from + (target - a.from) * done;
}

std::size_t kept_animations() {
  const auto it = tables().find(ImGui::GetCurrentContext());
  return it == tables().end() ? 0 : it->second.anims.size();
}

}  // namespace look
