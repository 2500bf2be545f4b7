// Search hits as data.
#include "postiva/ui/list/hits.h"

#include <algorithm>

#include "postiva/ui/dates.h"
#include "postiva/ui/list/rows.h"
#include "postiva/ui/text.h"

namespace postiva::ui::list {

namespace {

// Byte offsets of every character start of valid or broken UTF-8, and the end.
std::vector<std::size_t> char_starts(std::string_view s) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
  out.push_back(s.size());
  return out;
}

}  // namespace

std::string hits_header(plattform::Lang l, std::size_t n) {
  if (n == 0) return std::string(text::t(l, "Nichts gefunden", "Nothing found"));
  if (n >= 60) return std::string(text::t(l, "Die 60 neuesten Treffer", "The 60 newest hits"));
  return text::count(l, n, "Treffer", "hits");
}

std::string hit_first_line(plattform::Lang l, const model::Hit& hit) {
  if (hit.outgoing) {
    if (hit.to.empty()) return {};
    return std::string(text::t(l, "An", "To")) + " " + std::string(display(hit.to.front()));
  }
  return hit.from ? std::string(display(*hit.from)) : std::string();
}

std::string folder_badge(plattform::Lang l, const std::optional<model::Start>& start, const model::Hit& hit) {
  if (!start) return {};
  for (const model::Mailbox& box : start->mailboxes) {
    if (box.id != hit.mailbox_id) continue;
    for (const model::Folder& f : box.folders)
      if (f.key == hit.folder) return text::folder(l, f);
    return {};
  }
  return {};
}

std::vector<Section> snippet_sections(std::string_view snippet,
                                      std::span<const std::pair<std::uint64_t, std::uint64_t>> marks) {
  std::string line(snippet);
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  const std::vector<std::size_t> at = char_starts(line);
  const std::uint64_t count = at.size() - 1;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> sorted(marks.begin(), marks.end());
  std::sort(sorted.begin(), sorted.end());
  std::vector<Section> out;
  const auto add = [&](std::uint64_t from, std::uint64_t to, bool marked) {
    if (to > from) out.push_back({line.substr(at[from], at[to] - at[from]), marked});
  };
  std::uint64_t p = 0;
  for (const auto& [start, length] : sorted) {
    if (start < p || start >= count) continue;
    const std::uint64_t end = length > count - start ? count : start + length;
    add(p, start, false);
    add(start, end, true);
    p = end;
  }
  add(p, count, false);
  return out;
}

}  // namespace postiva::ui::list
