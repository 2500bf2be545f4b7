// Entrances kept in ImGui's per-window store: the start time as two 32-bit halves of its bits
// and the last frame, under keys derived from the element's id.
#include "postiva/ui/motion.h"

#include <algorithm>
#include <bit>

#include <imgui/imgui.h>

namespace postiva::ui::motion {

namespace {

struct Keys {
  ImGuiID high, low, frame;
};

// The element's id seeds the three keys, through the toolkit's public id stack.
Keys keys_of(ImGuiID id) {
  ImGui::PushID(static_cast<int>(id));
  const Keys k{ImGui::GetID("appear"), ImGui::GetID("appear.low"), ImGui::GetID("appear.frame")};
  ImGui::PopID();
  return k;
}

// Frame numbers are stored plus one, so that 0 means no entry.
std::optional<Entrance> load(ImGuiStorage& store, const Keys& k) {
  const int frame = store.GetInt(k.frame, 0);
  if (frame == 0) return std::nullopt;
  const auto high = static_cast<std::uint64_t>(static_cast<std::uint32_t>(store.GetInt(k.high)));
  const auto low = static_cast<std::uint64_t>(static_cast<std::uint32_t>(store.GetInt(k.low)));
  return Entrance{std::bit_cast<double>(high << 32 | low), static_cast<std::uint64_t>(static_cast<std::uint32_t>(frame)) - 1};
}

void keep(ImGuiStorage& store, const Keys& k, const Entrance& e) {
  const auto bits = std::bit_cast<std::uint64_t>(e.start);
  store.SetInt(k.high, static_cast<int>(static_cast<std::uint32_t>(bits >> 32)));
  store.SetInt(k.low, static_cast<int>(static_cast<std::uint32_t>(bits)));
  store.SetInt(k.frame, static_cast<int>(static_cast<std::uint32_t>(e.frame + 1)));
}

}  // namespace

float ease_out(float p) noexcept {
  p = std::clamp(p, 0.0f, 1.0f);
  const float rest = 1 - p;
  return 1 - rest * rest * rest;
}

Step step(std::optional<Entrance> stored, double now, std::uint64_t frame, float duration,
          std::optional<double> since) noexcept {
  const bool goes_on = stored && stored->frame + 1 >= frame;
  const double begun = since && *since < now ? *since : now;
  const Entrance kept{goes_on ? stored->start : begun, frame};
  const double length = std::max(static_cast<double>(duration), 0.01);
  const float p = std::clamp(static_cast<float>((now - kept.start) / length), 0.0f, 1.0f);
  return {kept, ease_out(p), p < 1};
}

float appear_at(ImGuiID id, float duration, double now, std::uint64_t frame, bool& repaint,
                std::optional<double> since) {
  ImGuiStorage* store = ImGui::GetStateStorage();
  const Keys k = keys_of(id);
  const Step s = step(load(*store, k), now, frame, duration, since);
  keep(*store, k, s.kept);
  repaint = s.running;
  return s.factor;
}

float appear(plattform::gui::Context& ctx, ImGuiID id, float duration, std::optional<double> since) {
  bool repaint = false;
  // The toolkit's clock, which advances by a fixed step a frame in tests.
  const float f =
      appear_at(id, duration, ImGui::GetTime(), static_cast<std::uint64_t>(ImGui::GetFrameCount()), repaint, since);
  if (repaint) ctx.request_animation_frame(ctx.current_viewport());
  return f;
}

}  // namespace postiva::ui::motion
