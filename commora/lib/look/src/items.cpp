#include "look/items.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <map>

namespace look {

namespace {

// An item is kept while its window's latest frame is at most this many frames after the one
// that drew it last, so that what is kept follows what is shown, not everything ever drawn.
constexpr int KEPT_FRAMES = 2;
// The table is swept for old items once it has doubled since the last sweep: each sweep costs
// about as much as the insertions before it.
constexpr std::size_t ITEMS_FIRST_SWEEP = 64;

struct Place {
  plattform::gui::Rect where;
  const void* window = nullptr;  // the toolkit context that drew it
  int frame = 0;
};

struct Items {
  std::map<std::string, Place, std::less<>> places;
  std::map<const void*, int> latest;  // the latest frame each window drew an item in
  std::size_t sweep_at = ITEMS_FIRST_SWEEP;
};

std::vector<std::string>& scopes() {
  static std::vector<std::string> open;
  return open;
}

Items& items() {
  static auto* m = new Items();
  return *m;
}

void sweep_items(Items& all) {
  std::erase_if(all.places, [&](const auto& p) {
    const auto latest = all.latest.find(p.second.window);
    return latest == all.latest.end() || p.second.frame < latest->second - KEPT_FRAMES;
  });
  all.sweep_at = std::max(ITEMS_FIRST_SWEEP, 2 * all.places.size());
}

}  // namespace

ItemScope::ItemScope(std::string_view name) { scopes().emplace_back(name); }
ItemScope::~ItemScope() { scopes().pop_back(); }

std::string item_path(std::string_view key) {
  // Written into room taken once: every item of every frame names itself through here.
  std::size_t size = key.size();
  for (const std::string& s : scopes()) size += s.size() + 1;
  std::string path;
  path.reserve(size);
  for (const std::string& s : scopes()) {
    path += s;
    path += '/';
  }
  path += key;
  return path;
}

void note_item(std::string_view key, plattform::gui::Rect where) {
  Items& all = items();
  const void* window = ImGui::GetCurrentContext();
  const int frame = window != nullptr ? ImGui::GetFrameCount() : 0;
  const auto [at, first] = all.latest.try_emplace(window, frame);
  int& latest = at->second;
  if (frame < latest) {
    // Frames counting from the start again: a new window where a closed one lived; what the
    // closed one drew must not pass for the new one's.
    std::erase_if(all.places, [&](const auto& p) { return p.second.window == window; });
  }
  const bool new_frame = frame > latest;
  latest = frame;
  if (new_frame && all.places.size() >= all.sweep_at) sweep_items(all);
  all.places.insert_or_assign(item_path(key), Place{where, window, frame});
}

std::optional<plattform::gui::Rect> item(std::string_view path) {
  const auto& places = items().places;
  const auto it = places.find(path);
  if (it == places.end()) return std::nullopt;
  return it->second.where;
}

std::optional<plattform::gui::Rect> current_item(std::string_view path) {
  const Items& all = items();
  const auto it = all.places.find(path);
  if (it == all.places.end()) return std::nullopt;
  const auto latest = all.latest.find(it->second.window);
  if (latest == all.latest.end() || latest->second != it->second.frame) return std::nullopt;
  return it->second.where;
}

std::vector<std::string> items_under(std::string_view prefix) {
  const auto& places = items().places;
  std::vector<std::string> found;
  for (auto it = places.lower_bound(prefix); it != places.end() && it->first.starts_with(prefix); ++it)
    found.push_back(it->first);
  return found;
}

void forget_items() {
  Items& all = items();
  all.places.clear();
  all.latest.clear();
  all.sweep_at = ITEMS_FIRST_SWEEP;
}

}  // namespace look
