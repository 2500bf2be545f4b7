#include "postiva/ui/list/kept_rows.h"

#include <algorithm>

namespace postiva::ui::list {

RowTexts& KeptRows::of(const model::Thread& row, Lang lang, std::string_view folder, model::Time day, Faces faces) {
  auto it = std::find_if(rows.begin(), rows.end(), [&](const RowTexts& t) { return t.thread.id == row.id; });
  if (it == rows.end()) {
    rows.emplace_back();
    it = rows.end() - 1;
  } else if (it->thread == row && it->lang == lang && it->folder == folder && it->day == day &&
             it->faces == faces) {
    it->drawn = true;
    return *it;
  }
  RowTexts& t = *it;
  t.thread = row;
  t.lang = lang;
  t.folder = folder;
  t.day = day;
  t.faces = faces;
  t.time.clear();
  t.initials.clear();
  t.count.clear();
  t.names.made = t.subject.made = t.preview.made = false;
  t.time_width = 0;
  t.drawn = true;
  return t;
}

void KeptRows::sweep() {
  std::erase_if(rows, [](const RowTexts& t) { return !t.drawn; });
  for (RowTexts& t : rows) t.drawn = false;
}

void KeptRows::clear() {
  rows.clear();
  rows.shrink_to_fit();
  shown.clear();
  shown.shrink_to_fit();
}

}  // namespace postiva::ui::list
