#include "penmoro/view/clipboard.h"

#include <algorithm>

#include "penmoro/doc/text.h"

namespace penmoro::view {
namespace {

std::string crlf_to_lf(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    out.push_back(s[i]);
  }
  return out;
}

void settle(penmoro::doc::Editor& e, penmoro::doc::Pos p) {
  const std::size_t last = e.doc.body.empty() ? 0 : e.doc.body.size() - 1;
  p.para = std::min(p.para, last);
  p.offset = e.doc.body.empty() ? 0 : std::min(p.offset, e.doc.body[p.para].len());
  e.sel = {p, p};
  e.goal_x.reset();
  e.edited();
}

}  // namespace

std::string clipboard_page(const penmoro::doc::Doc& fragment) {
  return "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"></head><body>" +
         penmoro::doc::text::write_html(fragment) + "</body></html>";
}

void copy(penmoro::doc::Editor& e, plattform::gui::Clipboard* clipboard) {
  if (e.sel.collapsed()) return;
  const penmoro::doc::Pos a = e.sel.start(), b = e.sel.end();
  penmoro::doc::Doc fragment = e.doc.fragment(a.para, a.offset, b.para, b.offset);
  std::string plain = e.doc.plain(a.para, a.offset, b.para, b.offset);
  // A failed write is dropped: the fragment is kept for pasting in this window all the same.
  if (clipboard != nullptr) (void)clipboard->set_html(clipboard_page(fragment), plain);
  e.clip = std::make_pair(std::move(plain), std::move(fragment));
}

void cut(penmoro::doc::Editor& e, plattform::gui::Clipboard* clipboard) {
  if (e.sel.collapsed()) return;
  copy(e, clipboard);
  e.record_other();
  e.history.clear_last_time();
  const penmoro::doc::Pos p = e.doc.delete_range(e.sel.start(), e.sel.end());
  e.sel = {p, p};
  e.edited();
}

void paste(penmoro::doc::Editor& e, std::string_view text) {
  e.record_other();
  e.history.clear_last_time();
  penmoro::doc::Pos p = e.doc.delete_range(e.sel.start(), e.sel.end());
  e.sel = {p, p};
  if (e.clip && crlf_to_lf(text) == crlf_to_lf(e.clip->first)) {
    p = e.doc.paste(p.para, p.offset, e.clip->second);
  } else {
    const penmoro::doc::CharFormat f = e.doc.body[p.para].fmt_at(p.offset);
    p = e.doc.insert_plain(p.para, p.offset, text, f);
  }
  settle(e, p);
}

std::optional<std::string> paste_text(const penmoro::doc::Editor& e, plattform::gui::Clipboard* clipboard) {
  if (clipboard == nullptr) return std::nullopt;
  auto t = clipboard->text();
  if (t && !t->empty()) return std::move(*t);
  // The system offers no empty text apart from no text at all; the page tells our copy from
  // another program's picture.
  if (!e.clip || !e.clip->first.empty()) return std::nullopt;
  auto page = clipboard->html();
  if (page && *page && **page == clipboard_page(e.clip->second)) return std::string();
  return std::nullopt;
}

}  // namespace penmoro::view
