#include "look/items.h"

#include <map>

namespace look {

namespace {

std::vector<std::string>& scopes() {
  static std::vector<std::string> open;
  return open;
}

std::map<std::string, plattform::gui::Rect, std::less<>>& places() {
  static auto* m = new std::map<std::string, plattform::gui::Rect, std::less<>>();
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

void note_item(std::string_view key, plattform::gui::Rect where) { places().insert_or_assign(item_path(key), where); }

std::optional<plattform::gui::Rect> item(std::string_view path) {
  const auto it = places().find(path);
  if (it == places().end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> items_under(std::string_view prefix) {
  std::vector<std::string> found;
  for (auto it = places().lower_bound(prefix); it != places().end() && it->first.starts_with(prefix); ++it)
    found.push_back(it->first);
  return found;
}

void forget_items() { places().clear(); }

}  // namespace look
