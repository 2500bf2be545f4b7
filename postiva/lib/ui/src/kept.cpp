// Kept drafts: the engine's all-or-nothing file, read draft by draft when it has a fault.
#include "postiva/ui/kept.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "postiva/engine/drafts.h"
#include "plattform/files.h"
#include "plattform/log.h"

namespace postiva::ui {

namespace {
constexpr std::uint64_t max_kept_file = 64ull << 20;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end of the value that starts at `at` (past its last character), or npos when the text
// ends inside it. Only strings and brackets count, so that a damaged value still ends at the
// comma or bracket that closes it at the list's own level.
std::size_t value_end(std::string_view text, std::size_t at) {
  std::size_t depth = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      if (i >= text.size()) return std::string_view::npos;
      continue;
    }
    if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (depth == 0) return i;  // the list's own closing bracket
      --depth;
    } else if (c == ',' && depth == 0) {
      return i;
    }
  }
  return depth == 0 ? text.size() : std::string_view::npos;
}

}  // namespace

KeptDrafts kept_from_text(std::string_view text) {
  // A file with nothing in it (as a write cut off before its first byte leaves it) holds no
  // drafts and is no damage.
  if (std::all_of(text.begin(), text.end(), blank)) return {};
  auto all = model::drafts_from_json(text);
  if (all) return KeptDrafts{std::move(*all), 0, false, {}};
  KeptDrafts r;
  r.damaged = true;
  std::size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  if (i >= text.size() || text[i] != '[') return r;
  ++i;
  while (true) {
    while (i < text.size() && blank(text[i])) ++i;
    if (i >= text.size()) return r;
    if (text[i] == ']') return r;
    const std::size_t end = value_end(text, i);
    if (end == std::string_view::npos) {
      ++r.unreadable;  // cut off inside this draft
      return r;
    }
    std::string one = "[";
    one.append(text.substr(i, end - i));
    one += ']';
    auto got = model::drafts_from_json(one);
    if (got && got->size() == 1) r.drafts.push_back(std::move(got->front()));
    else ++r.unreadable;
    if (end >= text.size() || text[end] == ']') return r;
    i = end + 1;
  }
}

KeptDrafts read_kept(std::string_view account) {
  auto path = model::drafts_path(account);
  if (!path) return {};
  auto text = plattform::read_file(*path, max_kept_file);
  if (!text) {
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec) && !ec) return {};
    // Too large or not readable: set aside all the same, so that no write replaces it unread.
    KeptDrafts r;
    r.damaged = true;
    auto aside = plattform::set_aside(*path);
    r.where = aside ? *aside : *path;
    plattform::log::warn("postiva", "{}: {}; kept as {}", path->string(), text.error().message, r.where.string());
    return r;
  }
  KeptDrafts r = kept_from_text(*text);
  if (!r.damaged) return r;
  auto aside = plattform::set_aside(*path);
  r.where = aside ? *aside : *path;
  plattform::log::warn("postiva", "{}: not every draft could be read; kept as {}", path->string(), r.where.string());
  return r;
}

plattform::Result<void> write_kept(std::string_view account, const std::vector<model::Draft>& drafts) {
  return model::keep_drafts(account, drafts);
}

}  // namespace postiva::ui
