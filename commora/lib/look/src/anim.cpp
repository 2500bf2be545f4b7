#include "look/anim.h"

#include <algorithm>
#include <cmath>

#include "look/paint.h"
#include "plattform/gui/items.h"

namespace look {

namespace {

// Three slots per animated value: the value, whether it was seen, and (gliding) where it started.
struct Slots {
  ImGuiID value, seen, from, target;
};
Slots slots(ImGuiID id) { return {id, id + 1, id + 2, id + 3}; }

}  // namespace

ImGuiID anim_id(ImGuiID widget, std::string_view suffix) {
  ImGui::PushID(static_cast<int>(widget));
  const ImGuiID id = ImGui::GetID(suffix.data(), suffix.data() + suffix.size());
  ImGui::PopID();
  return id;
}

float eased_flag(ImGuiID widget, std::string_view suffix, bool on, float seconds) {
  ImGuiStorage* s = ImGui::GetStateStorage();
  const Slots k = slots(anim_id(widget, suffix));
  const float target = on ? 1.0f : 0.0f;
  float t = s->GetBool(k.seen) ? s->GetFloat(k.value) : target;
  s->SetBool(k.seen, true);
  const float step = seconds > 0 ? ImGui::GetIO().DeltaTime / seconds : 1.0f;
  t = on ? std::min(1.0f, t + step) : std::max(0.0f, t - step);
  s->SetFloat(k.value, t);
  if (t != target) plattform::gui::keep_drawing();
  return ease_out(t);
}

float glide(ImGuiID widget, std::string_view suffix, float target, float seconds) {
  ImGuiStorage* s = ImGui::GetStateStorage();
  const Slots k = slots(anim_id(widget, suffix));
  if (!s->GetBool(k.seen)) {
    s->SetBool(k.seen, true);
    s->SetFloat(k.from, target);
    s->SetFloat(k.target, target);
    s->SetFloat(k.value, 1);
    return target;
  }
  float done = s->GetFloat(k.value);
  const float from = s->GetFloat(k.from), to = s->GetFloat(k.target);
  if (to != target) {
    // Where it is now becomes the start of the new way.
    s->SetFloat(k.from, from + (to - from) * done);
    s->SetFloat(k.target, target);
    done = 0;
  }
  const float step = seconds > 0 ? ImGui::GetIO().DeltaTime / seconds : 1.0f;
  done = std::min(1.0f, done + step);
  s->SetFloat(k.value, done);
  if (done < 1) plattform::gui::keep_drawing();
  const float start = s->GetFloat(k.from);
  return start + (target - start) * done;
}

}  // namespace look
