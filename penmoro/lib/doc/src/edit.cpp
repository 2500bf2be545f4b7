// Text editing of the body: inserting, splitting and joining paragraphs, deleting ranges
// across paragraphs and cells, and cutting out and pasting document fragments.
#include <algorithm>

#include "chars.h"
#include "penmoro/doc/model.h"

namespace penmoro::doc {

namespace {

using Diff = std::ptrdiff_t;

// Deletes the characters x..y inside one paragraph; an emptied paragraph keeps the format
// at the deletion point.
void delete_inside(Para& p, std::size_t x, std::size_t y) {
  if (y <= x) return;
  CharFormat format = p.fmt_at(x);
  const std::size_t a = p.cut(x);
  const std::size_t b = p.cut(y);
  p.runs.erase(p.runs.begin() + static_cast<Diff>(a), p.runs.begin() + static_cast<Diff>(b));
  if (p.runs.empty()) {
    Run r;
    r.format = std::move(format);
    p.runs.push_back(std::move(r));
  } else {
    p.normalize();
  }
}

bool has_text(const Para& p) {
  for (const Run& r : p.runs)
    if (!r.text.empty()) return true;
  return false;
}

std::size_t run_chars(const Runs& runs) {
  std::size_t n = 0;
  for (const Run& r : runs) n += chars::count(r.text);
  return n;
}

// The span of the table that paragraph i belongs to: its first paragraph with that id
// and the directly following ones.
std::pair<std::size_t, std::size_t> span_of(const std::vector<Para>& body, std::uint32_t id) {
  std::size_t first = 0;
  while (first < body.size() && !(body[first].cell && body[first].cell->table == id)) ++first;
  std::size_t end = first;
  while (end < body.size() && body[end].cell && body[end].cell->table == id) ++end;
  return {first, end};
}

}  // namespace

// [SECTION] Positions and insertion

Pos Doc::clamp(std::size_t para, std::size_t offset) const noexcept {
  const std::size_t p = std::min(para, body.size() - 1);
  return {p, std::min(offset, body[p].len())};
}

Pos Doc::end() const noexcept { return {body.size() - 1, body.back().len()}; }

Pos Doc::insert(std::size_t para, std::size_t offset, std::string_view text, const CharFormat& format) {
  Para& p = body[para];
  const std::size_t at = p.cut(offset);
  Run r;
  r.text = plattform::repair_utf8(text);
  r.format = format;
  const std::size_t n = chars::count(r.text);
  p.runs.insert(p.runs.begin() + static_cast<Diff>(at), std::move(r));
  p.normalize();
  return {para, offset + n};
}

Pos Doc::insert_plain(std::size_t para, std::size_t offset, std::string_view text,
                      const CharFormat& format) {
  Pos pos{para, offset};
  bool first = true;
  std::size_t from = 0;
  for (;;) {
    const std::size_t lf = text.find('\n', from);
    std::string_view piece = text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from);
    if (!first) pos = split(pos.para, pos.offset);
    first = false;
    while (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    if (!piece.empty()) pos = insert(pos.para, pos.offset, piece, format);
    if (lf == std::string_view::npos) break;
    from = lf + 1;
  }
  return pos;
}

Pos Doc::insert_image(std::size_t para, std::size_t offset, ImageRef image) {
  Para& p = body[para];
  Run r;
  r.format = p.fmt_at(offset);
  r.text = std::string(OBJECT_CHAR);
  r.image = std::move(image);
  const std::size_t at = p.cut(offset);
  p.runs.insert(p.runs.begin() + static_cast<Diff>(at), std::move(r));
  p.normalize();
  return {para, offset + 1};
}

// [SECTION] Splitting and joining

Pos Doc::split(std::size_t para, std::size_t offset) {
  Para& p = body[para];
  const bool before_end = !p.runs.empty() && offset < p.len();
  CharFormat format = p.fmt_at(offset);
  const std::size_t at = p.cut(offset);
  Para next = Para::shell(p);
  next.page_break_before = false;
  if (next.list) next.list->start.reset();  // the item after a restart counts on
  next.runs.assign(std::make_move_iterator(p.runs.begin() + static_cast<Diff>(at)),
                   std::make_move_iterator(p.runs.end()));
  p.runs.erase(p.runs.begin() + static_cast<Diff>(at), p.runs.end());
  auto empty_run = [&] {
    Run r;
    r.format = format;
    return r;
  };
  if (next.runs.empty()) next.runs.push_back(empty_run());
  if (p.runs.empty()) p.runs.push_back(empty_run());
  if (!before_end) {
    switch (p.style) {
      case Style::Title: case Style::Subtitle: case Style::Heading1: case Style::Heading2:
      case Style::Heading3: next.style = Style::Normal; break;
      default: break;
    }
  }
  p.normalize();
  next.normalize();
  body.insert(body.begin() + static_cast<Diff>(para) + 1, std::move(next));
  return {para + 1, 0};
}

Pos Doc::join_back(std::size_t para) {
  Para& p = body[para];
  if (p.list) {
    p.list.reset();
    return {para, 0};
  }
  if (p.indent_left > 0 || p.indent_first != 0) {
    p.indent_left = 0;
    p.indent_first = 0;
    return {para, 0};
  }
  if (para == 0) return {0, 0};
  if (!same_cell(body[para - 1].cell, p.cell)) return {para, 0};
  if (has_text(body[para - 1])) return delete_range({para - 1, body[para - 1].len()}, {para, 0});
  body.erase(body.begin() + static_cast<Diff>(para) - 1);
  return {para - 1, 0};
}

// [SECTION] Deleting

Pos Doc::delete_range(Pos a, Pos b) {
  Pos start = std::min(a, b);
  Pos end = std::max(a, b);
  if (start == end) return start;

  // Whole tables inside the range go first, with their records.
  for (std::size_t i = start.para + 1; i < end.para;) {
    if (!body[i].cell) {
      ++i;
      continue;
    }
    const std::uint32_t id = body[i].cell->table;
    auto [first, last] = span_of(body, id);
    if (first > start.para && last <= end.para) {
      body.erase(body.begin() + static_cast<Diff>(first), body.begin() + static_cast<Diff>(last));
      std::erase_if(tables, [&](const Table& t) { return t.id == id; });
      end.para -= last - first;
    } else {
      ++i;
    }
  }

  if (start.para == end.para) {
    delete_inside(body[start.para], start.offset, end.offset);
    return start;
  }

  bool one_context = true;
  for (std::size_t i = start.para + 1; i <= end.para; ++i)
    one_context = one_context && same_cell(body[i].cell, body[start.para].cell);
  if (one_context) {
    Para& last = body[end.para];
    const std::size_t from = last.cut(end.offset);
    std::vector<Run> taken(std::make_move_iterator(last.runs.begin() + static_cast<Diff>(from)),
                           std::make_move_iterator(last.runs.end()));
    Para& first = body[start.para];
    const std::size_t keep = first.cut(start.offset);
    first.runs.erase(first.runs.begin() + static_cast<Diff>(keep), first.runs.end());
    for (Run& r : taken) first.runs.push_back(std::move(r));
    first.normalize();
    body.erase(body.begin() + static_cast<Diff>(start.para) + 1,
               body.begin() + static_cast<Diff>(end.para) + 1);
    return start;
  }

  // The range crosses a cell border: only text goes, every paragraph stays.
  delete_inside(body[start.para], start.offset, body[start.para].len());
  for (std::size_t i = start.para + 1; i < end.para; ++i) delete_inside(body[i], 0, body[i].len());
  delete_inside(body[end.para], 0, end.offset);
  return start;
}

// [SECTION] Plain text, fragments and pasting

std::string Doc::plain(std::size_t p1, std::size_t o1, std::size_t p2, std::size_t o2) const {
  std::string out;
  if (p2 < p1) return out;
  for (std::size_t i = p1; i <= p2 && i < body.size(); ++i) {
    const std::string text = body[i].text();
    std::size_t from = i == p1 ? chars::byte_of(text, o1) : 0;
    std::size_t to = i == p2 ? chars::byte_of(text, o2) : text.size();
    if (to < from) to = from;
    std::string_view part = std::string_view(text).substr(from, to - from);
    if (i != p1) out += '\n';
    for (std::size_t k = 0; k < part.size();) {
      if (part.compare(k, OBJECT_CHAR.size(), OBJECT_CHAR) == 0) {
        k += OBJECT_CHAR.size();
      } else {
        out += part[k++];
      }
    }
  }
  return out;
}

Doc Doc::fragment(std::size_t p1, std::size_t o1, std::size_t p2, std::size_t o2) const {
  Doc f;
  f.body.assign(body.begin() + static_cast<Diff>(p1), body.begin() + static_cast<Diff>(p2) + 1);
  Para& last = f.body.back();
  const std::size_t tail = last.cut(o2);  // cutting may reallocate the run list
  last.runs.erase(last.runs.begin() + static_cast<Diff>(tail), last.runs.end());
  Para& first = f.body.front();
  const std::size_t head = first.cut(o1);
  first.runs.erase(first.runs.begin(), first.runs.begin() + static_cast<Diff>(head));

  // A table survives only when it lies wholly inside the copied paragraphs.
  std::vector<std::uint32_t> kept;
  for (std::size_t i = 0; i < f.body.size(); ++i) {
    Para& p = f.body[i];
    if (!p.cell) continue;
    const std::uint32_t id = p.cell->table;
    auto [s, e] = span_of(body, id);
    const bool whole = e <= p2 + 1 && (s > p1 || (s == p1 && o1 == 0));
    if (whole) {
      if (std::find(kept.begin(), kept.end(), id) == kept.end()) kept.push_back(id);
    } else {
      p.cell.reset();
    }
  }
  for (Para& p : f.body) p.normalize();
  for (const Table& t : tables)
    if (std::find(kept.begin(), kept.end(), t.id) != kept.end()) f.tables.push_back(t);
  f.margins = margins;
  f.page_width = page_width;
  f.page_height = page_height;
  f.font = font;
  f.font_size = font_size;
  return f;
}

Pos Doc::paste(std::size_t para, std::size_t offset, const Doc& fragment) {
  if (fragment.body.empty()) return {para, offset};
  std::vector<Para> paras = fragment.body;
  const std::optional<CellRef> target = body[para].cell;

  // Ids are matched against the fragment's own cells, so a renumbered table never
  // captures the paragraphs of another one.
  std::uint32_t next = next_table_id();
  std::vector<Table> new_tables;
  for (std::size_t i = 0; i < paras.size(); ++i) paras[i].cell.reset();
  for (const Table& t : fragment.tables) {
    for (std::size_t i = 0; i < paras.size(); ++i) {
      const auto& orig = fragment.body[i].cell;
      if (!orig || orig->table != t.id || target) continue;
      paras[i].cell = CellRef{next, orig->row, orig->col};
    }
    Table copy = t;
    copy.id = next++;
    new_tables.push_back(std::move(copy));
  }
  if (!target)
    for (Table& t : new_tables) tables.push_back(std::move(t));
  for (Para& p : paras)
    if (!p.cell) p.cell = target;

  if (paras.size() == 1 && same_cell(paras[0].cell, target)) {
    Para& p = body[para];
    const std::size_t at = p.cut(offset);
    const std::size_t n = run_chars(paras[0].runs);
    p.runs.insert(p.runs.begin() + static_cast<Diff>(at), std::make_move_iterator(paras[0].runs.begin()),
                  std::make_move_iterator(paras[0].runs.end()));
    p.normalize();
    return {para, offset + n};
  }

  split(para, offset);
  const std::size_t w = para + 1;
  std::size_t at = 0;
  std::size_t first_index = 0, last_index = paras.size();
  if (same_cell(paras.front().cell, target)) {
    Para& p = body[para];
    for (Run& r : paras.front().runs) p.runs.push_back(std::move(r));
    p.normalize();
    first_index = 1;
  }
  if (last_index > first_index && same_cell(paras.back().cell, target)) {
    Para& src = paras.back();
    Para merged = Para::shell(src);
    merged.runs = std::move(src.runs);
    at = run_chars(merged.runs);
    for (Run& r : body[w].runs) merged.runs.push_back(std::move(r));
    merged.normalize();
    body[w] = std::move(merged);
    last_index -= 1;
  }
  body.insert(body.begin() + static_cast<Diff>(w), std::make_move_iterator(paras.begin() + static_cast<Diff>(first_index)),
              std::make_move_iterator(paras.begin() + static_cast<Diff>(last_index)));
  return {w + (last_index - first_index), at};
}

}  // namespace penmoro::doc
