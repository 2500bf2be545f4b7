// Between document positions and page geometry: hit tests, carets, selection rectangles and
// the caret's moves one row up or down.
#include <algorithm>
#include <cmath>

#include "penmoro/layout/page.h"
#include "plattform/text/utf.h"

namespace penmoro::layout {
namespace {

// The piece of a box that shows a row; with a header or footer edited only the copy on the
// active page counts.
const Piece* piece_of(const Layout& l, const ParaBox& box, std::size_t row) {
  for (const Piece& p : box.pieces) {
    if (row >= p.first_row && row < p.end_row && (l.story == penmoro::doc::Story::Body || p.page == l.active_page)) return &p;
  }
  return nullptr;
}

float x_at(const Text& t, std::size_t row, std::size_t offset) {
  const TextLine& r = t.rows[row];
  if (offset >= r.start && offset < r.end()) return r.x + t.glyphs[offset].x;
  return r.x + r.width;
}

}  // namespace

penmoro::doc::Pos Layout::hit(std::uint64_t page, float x, float y) const {
  const std::pair<std::uint64_t, std::uint64_t>* best = nullptr;
  float best_score = INFINITY;
  if (page < pages.size()) {
    for (const auto& entry : pages[page]) {
      const ParaBox& box = boxes[entry.first];
      const Piece& pc = box.pieces[entry.second];
      const Text& t = *box.text;
      std::size_t first = pc.first_row, last = pc.end_row ? pc.end_row - 1 : 0;
      if (first >= t.rows.size() || last >= t.rows.size()) continue;
      float top = pc.y + t.rows[first].y;
      float bottom = pc.y + t.rows[last].y + t.rows[last].height;
      float dy = y < top ? top - y : y > bottom ? y - bottom : 0.0f;
      float dx = x < box.x0 ? box.x0 - x : x > box.x1 ? x - box.x1 : 0.0f;
      float score = 4 * dy + dx;
      if (score < best_score) {
        best_score = score;
        best = &entry;
      }
    }
  }
  if (!best) return boxes.empty() ? penmoro::doc::Pos{0, 0} : penmoro::doc::Pos{boxes.size() - 1, 0};
  const ParaBox& box = boxes[best->first];
  const Piece& pc = box.pieces[best->second];
  const TextRef text = shaped(box.text);
  const Text& t = *text;
  std::size_t first = pc.first_row, last = pc.end_row ? pc.end_row - 1 : 0;
  float ly = y - pc.y;
  ly = std::min(ly, t.rows[last].y + t.rows[last].height - 0.5f);
  ly = std::max(ly, t.rows[first].y + 0.5f);
  return penmoro::doc::Pos{best->first, t.cursor_at(x - pc.x, ly)};
}

std::optional<std::pair<std::uint64_t, Rect>> Layout::caret(std::size_t para, std::size_t offset) const {
  if (para >= boxes.size()) return std::nullopt;
  const ParaBox& box = boxes[para];
  const TextRef text = shaped(box.text);
  const Text& t = *text;
  offset = std::min(offset, t.char_count());
  Rect r = t.caret_rect(offset);
  std::size_t row = t.row_of(offset);
  if (offset > 0) {
    for (const auto& [at, drawn] : box.pictures) {
      if (at + 1 != offset || at >= t.char_count() || t.row_of(at) != row) continue;
      float x = t.rows[row].x + t.glyphs[at].x + drawn;
      r.x0 = r.x1 = x;
    }
  }
  const Piece* pc = piece_of(*this, box, row);
  if (!pc) {
    for (const Piece& p : box.pieces) {
      if (row >= p.first_row && row < p.end_row) {
        pc = &p;
        break;
      }
    }
  }
  if (!pc && !box.pieces.empty()) pc = &box.pieces.back();
  if (!pc) return std::nullopt;
  return std::pair<std::uint64_t, Rect>{pc->page, Rect{r.x0 + pc->x, r.y0 + pc->y, r.x1 + pc->x, r.y1 + pc->y}};
}

std::vector<PageRect> Layout::spans(const std::vector<penmoro::doc::Para>& paras, penmoro::doc::Pos start, penmoro::doc::Pos end,
                                    std::size_t from, std::size_t to) const {
  std::vector<PageRect> out;
  if (boxes.empty()) return out;
  const std::size_t last_para = std::min({end.para, boxes.size() - 1, to});
  for (std::size_t p = std::max(start.para, from); p <= last_para; ++p) {
    const ParaBox& box = boxes[p];
    const TextRef text = shaped(box.text);
    const Text& t = *text;
    std::size_t e = p == end.para ? end.offset : p < paras.size() ? paras[p].len() : 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      const TextLine& row = t.rows[r];
      std::size_t rs = row.start, re = row.end();
      std::size_t s = p == start.para ? std::max(start.offset, rs) : rs;
      std::size_t te = std::min(e, re);
      const bool last_row = r + 1 == t.rows.size();
      bool covered = s < te || (s == te && last_row && p < end.para && re <= e);
      if (!covered) continue;
      float xs = x_at(t, r, s), xt = x_at(t, r, te);
      if (last_row && p < end.para && e >= re) xt += 5 * scale;
      const Piece* pc = piece_of(*this, box, r);
      if (!pc) continue;
      out.push_back(PageRect{pc->page, pc->x + xs, pc->y + row.y, pc->x + xt, pc->y + row.y + row.height});
    }
  }
  return out;
}

std::optional<penmoro::doc::Pos> Layout::vertical(std::size_t para, std::size_t offset, bool down, float goal_x) const {
  auto c = caret(para, offset);
  if (!c) return std::nullopt;
  std::uint64_t page = c->first;
  const Rect& r = c->second;
  const float h = (r.y1 - r.y0) / 2 + 2;
  float y = 0;
  auto piece_rows = [&](const std::pair<std::uint64_t, std::uint64_t>& e, bool bottom) {
    const ParaBox& box = boxes[e.first];
    const Piece& pc = box.pieces[e.second];
    const Text& t = *box.text;
    std::size_t row = bottom ? (pc.end_row ? pc.end_row - 1 : 0) : pc.first_row;
    row = std::min(row, t.rows.size() - 1);
    return bottom ? pc.y + t.rows[row].y + t.rows[row].height : pc.y + t.rows[row].y;
  };
  if (down) {
    y = r.y1 + h;
    bool stay = false;
    if (y <= page_height && page < pages.size()) {
      for (const auto& e : pages[page]) {
        if (piece_rows(e, true) > y) stay = true;
      }
    }
    if (!stay && page + 1 < page_count) {
      page += 1;
      y = 0;
    }
  } else {
    y = r.y0 - h;
    bool above = false;
    if (page < pages.size()) {
      for (const auto& e : pages[page]) {
        if (piece_rows(e, false) < y) above = true;
      }
    }
    if ((y < 0 || !above) && page > 0) {
      page -= 1;
      y = page_height;
    }
  }
  penmoro::doc::Pos to = hit(page, goal_x, y);
  if (to == penmoro::doc::Pos{para, offset}) return std::nullopt;
  return to;
}

bool picture_before(const penmoro::doc::Runs& runs, std::size_t offset) {
  std::size_t at = 0;
  for (const penmoro::doc::Run& r : runs) {
    at += plattform::text::char_count(r.text);
    if (at == offset && r.image) return true;
  }
  return false;
}

}  // namespace penmoro::layout
