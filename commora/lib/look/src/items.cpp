#include "look/items.h"

#include <imgui/imgui.h>

#include <map>

namespace look {

namespace {

struct Place {
  plattform::gui::Rect where;
  const void* window = nullptr;  // the toolkit context that drew it
  int frame = 0;
};

std::vector<std::string>& scopes() {
  static std::vector<std::string> open;
  return open;
}

std::map<std::string, Place, std::less<>>& places() {
  static auto* m = new std::map<std::string, Place, std::less<>>();
  return *m;
}

// The latest frame each window drew an item in.
std::map<const void*, int>& latest_frames() {
  static auto* m = new std::map<const void*, int>();
  return *m;
}

}  // namespace

ItemScope::ItemScope(std::string_view name) { scopes().emplace_back(name); }
ItemScope::~ItemScope() { scopes().pop_back(); }

std::string item_path(std::string_view key) {
  std::string path;
  for (const std::string& s : scopes()) path += s + "/";
  return path + std::string(key);
}

void note_item(std::string_view key, plattform::gui::Rect where) {
  const void* window = ImGui::GetCurrentContext();
  const int frame = window != nullptr ? ImGui::GetFrameCount() : 0;
  int& latest = latest_frames()[window];
  if (frame < latest) {
    // Frames counting from the start again: a new window where a closed one lived; what the
    // closed one drew must not pass for the new one's.
    std::erase_if(places(), [&](const auto& p) { return p.second.window == window; });
  }
  latest = frame;
  places().insert_or_assign(item_path(key), Place{where, window, frame});
}

std::optional<plattform::gui::Rect> item(std::string_view path) {
  const auto it = places().find(path);
  if (it == places().end()) return std::nullopt;
  return it->second.where;
}

std::optional<plattform::gui::Rect> current_item(std::string_view path) {
  const auto it = places().find(path);
  if (it == places().end()) return std::nullopt;
  const auto latest = latest_frames().find(it->second.window);
  if (latest == latest_frames().end() || latest->second != it->second.frame) return std::nullopt;
  return it->second.where;
}

std::vector<std::string> items_under(std::string_view prefix) {
  std::vector<std::string> found;
  for (auto it = places().lower_bound(prefix); it != places().end() && it->first.starts_with(prefix); ++it)
    found.push_back(it->first);
  return found;
}

void forget_items() {
  places().clear();
  latest_frames().clear();
}

}  // namespace look
