// The whole-deck history and the document's names.
#include "slidora/doc/doc.h"
#include "slidora/doc/names.h"

#include <algorithm>

#include "plattform/utf8.h"

namespace slidora::doc {

double seconds_since_start(Instant now) {
  static const Instant base = std::chrono::steady_clock::now();
  if (now <= base) return 0;
  return std::chrono::duration<double>(now - base).count();
}

void Doc::mark_changed() {
  dirty = true;
  ++changes;
  changed_at = seconds_since_start(clock());
}

void Doc::snapshot() {
  // Copies share the media bytes, so a step costs the deck's structure only.
  if (undo.size() >= MAX_UNDO) undo.erase(undo.begin(), undo.begin() + static_cast<std::ptrdiff_t>(undo.size() - MAX_UNDO + 1));
  undo.push_back(deck);
  redo.clear();
  mark_changed();
}

void Doc::snapshot_typing(std::uint64_t key) {
  const Instant now = clock();
  // A clock that went backwards counts as no time passed.
  const bool same_run = typing && typing->first == key && (now <= typing->second || now - typing->second < MERGE_WINDOW);
  if (same_run)
    mark_changed();
  else
    snapshot();
  typing = std::pair{key, now};
}

bool Doc::undo_step() {
  typing.reset();
  if (undo.empty()) return false;
  slidora::model::Deck restored = std::move(undo.back());
  undo.pop_back();
  // A picture inserted after the restored state keeps its bytes, so that redo finds them.
  for (const auto& [name, bytes] : deck.media) restored.media.emplace(name, bytes);
  redo.push_back(std::exchange(deck, std::move(restored)));
  mark_changed();
  return true;
}

bool Doc::redo_step() {
  typing.reset();
  if (redo.empty()) return false;
  slidora::model::Deck next = std::move(redo.back());
  redo.pop_back();
  undo.push_back(std::exchange(deck, std::move(next)));
  mark_changed();
  return true;
}

void Doc::touch() { mark_changed(); }

std::string file_stem(const std::filesystem::path& path) {
  const std::string last = plattform::repair_utf8(path.filename().string());
  const std::size_t dot = last.rfind('.');
  if (dot == std::string::npos || dot == 0) return last;
  return last.substr(0, dot);
}

namespace {

bool normal_name(const std::filesystem::path& p) {
  const std::filesystem::path f = p.filename();
  return !f.empty() && f != "." && f != "..";
}


}  // namespace

std::string Doc::name(std::string_view untitled) const {
  if (cloud) {
    const std::filesystem::path p(cloud->name);
    return normal_name(p) ? file_stem(p) : cloud->name;
  }
  if (path && normal_name(*path)) return file_stem(*path);
  return std::string(untitled);
}

std::pair<std::filesystem::path, bool> local_target(const std::filesystem::path& path) {
  const std::string ext = extension_lower(path);
  if (ext == "pptx") return {path, true};
  if (ext == "potx" || ext == "ppsx") {
    std::filesystem::path p = path;
    p.replace_extension("pptx");
    return {p, true};
  }
  return {path, false};
}

}  // namespace slidora::doc
