// Text bodies: flat positions over paragraphs and runs, and the edits done by flattening the
// body into styled characters, splicing them and rebuilding merged runs.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>

#include "slidora/model/text.h"
#include "plattform/chars.h"
#include "plattform/utf8.h"

namespace slidora::model {

namespace {

std::size_t char_count(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) plattform::next_char(s, i);
  return n;
}

// Only a damaged or foreign file brings a body without paragraphs; edits treat it as one
// empty default paragraph.
void ensure_para(Paras& paras) {
  if (paras.empty()) paras.emplace_back();
}

}  // namespace

// [SECTION] Styles and paragraphs

RunStyle RunStyle::over(const RunStyle& upper, const RunStyle& lower) {
  RunStyle out = lower;
  auto take = [](auto& field, const auto& from) {
    if (from) field = from;
  };
  take(out.font, upper.font);
  take(out.size, upper.size);
  take(out.bold, upper.bold);
  take(out.italic, upper.italic);
  take(out.underline, upper.underline);
  take(out.strike, upper.strike);
  take(out.color, upper.color);
  take(out.highlight, upper.highlight);
  take(out.baseline, upper.baseline);
  take(out.spacing, upper.spacing);
  take(out.caps, upper.caps);
  take(out.link, upper.link);
  return out;
}

std::size_t Para::len() const {
  std::size_t n = 0;
  for (const Run& r : runs) n += char_count(r.text);
  return n;
}

Para Para::props() const {
  Para p;
  p.format = format;
  p.end = end;
  return p;
}

void sync_para_ends(Paras& paras) {
  for (Para& p : paras)
    if (!p.runs.empty()) p.end = p.runs.back().style;
}

// [SECTION] Reading

TextBody TextBody::plain_text(std::string_view text, const RunStyle& style) {
  TextBody body;
  body.paras.clear();
  for (;;) {
    const std::size_t cut = text.find('\n');
    Para p;
    p.runs.push_back(Run{std::string(text.substr(0, cut)), style});
    p.end = style;
    body.paras.push_back(std::move(p));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  sync_para_ends(body.paras);
  return body;
}

std::string TextBody::plain() const {
  std::string out;
  for (std::size_t k = 0; k < paras.size(); ++k) {
    if (k > 0) out += '\n';
    for (const Run& r : paras[k].runs) out += r.text;
  }
  return out;
}

std::string TextBody::slice(std::size_t start, std::size_t end) const {
  const std::u32string chars = plattform::decode_utf8(plain());
  if (end <= start || start >= chars.size()) return {};
  return plattform::encode_utf8(std::u32string_view(chars).substr(start, end - start));
}

std::optional<Span> TextBody::find(std::string_view needle, std::size_t from) const {
  if (needle.empty()) return std::nullopt;
  const std::u32string hay = plattform::to_lower(plattform::decode_utf8(plain()));
  const std::u32string want = plattform::to_lower(plattform::decode_utf8(needle));
  const std::size_t at = hay.find(want, from);
  if (at == std::u32string::npos) return std::nullopt;
  return Span{at, at + want.size()};
}

std::pair<std::size_t, std::size_t> TextBody::locate(std::size_t p) const {
  for (std::size_t k = 0; k < paras.size(); ++k) {
    const std::size_t len = paras[k].len();
    if (len >= p) return {k, p};
    if (k + 1 == paras.size()) return {k, len};
    p -= len + 1;
  }
  return {0, 0};
}

std::size_t TextBody::para_start(std::size_t para) const {
  assert(para <= paras.size());
  std::size_t p = 0;
  for (std::size_t k = 0; k < para && k < paras.size(); ++k) p += paras[k].len() + 1;
  return p;
}

Span TextBody::para_range(std::size_t start, std::size_t end) const {
  if (paras.empty()) return {0, 1};
  return {locate(start).first, locate(end).first + 1};
}

RunStyle TextBody::style_at(std::size_t position) const {
  if (paras.empty()) return {};
  const auto [k, o] = locate(position);
  std::size_t h = 0;
  for (const Run& r : paras[k].runs) {
    const std::size_t l = char_count(r.text);
    if (l > 0 && o <= h + l && (o > h || h == 0)) return r.style;
    h += l;
  }
  return paras[k].end;
}

// [SECTION] Flattening and rebuilding

Flat TextBody::flatten() const {
  Flat flat;
  if (paras.empty()) return flat;
  std::size_t total = paras.size() - 1;
  for (const Para& p : paras) total += p.len();
  flat.list.reserve(total);
  for (std::size_t k = 0; k < paras.size(); ++k) {
    for (const Run& r : paras[k].runs)
      for (std::size_t i = 0; i < r.text.size();)
        flat.list.push_back(Ch{Ch::Char{plattform::next_char(r.text, i), r.style}});
    if (k + 1 < paras.size()) flat.list.push_back(Ch{Ch::ParaEnd{paras[k].props()}});
  }
  flat.trailing = paras.back().props();
  return flat;
}

void TextBody::rebuild(const std::vector<Ch>& list, const Para& trailing) {
  Paras out;
  Runs open;
  auto complete = [&](const Para& props) {
    Para p = props.props();
    p.runs = std::exchange(open, Runs{});
    out.push_back(std::move(p));
  };
  for (const Ch& ch : list) {
    if (const auto* c = std::get_if<Ch::Char>(&ch.v)) {
      if (open.empty() || !(open.back().style == c->style)) open.push_back(Run{{}, c->style});
      plattform::append_utf8(open.back().text, c->c);
    } else {
      complete(std::get<Ch::ParaEnd>(ch.v).props);
    }
  }
  complete(trailing);
  paras = std::move(out);
  sync_para_ends(paras);
}

// [SECTION] Editing

// `replace` works on the same flattened list as `flatten` and `rebuild`, but each element
// names its style or paragraph by number instead of carrying a copy: a body of a million
// characters then needs 8 MB for an edit rather than hundreds.
namespace {

constexpr char32_t PARA_END = 0xFFFFFFFF;  // no scalar value

struct Tagged {
  char32_t c;     // a character, or PARA_END
  std::uint32_t tag;  // the character's style, or the paragraph end's properties
};

}  // namespace

std::size_t TextBody::replace(std::size_t start, std::size_t end, std::string_view text, const RunStyle& style) {
  ensure_para(paras);
  // Every style and every paragraph stays where it is until the new paragraphs are complete.
  std::vector<Style> styles;
  std::vector<const Para*> props;
  std::vector<Tagged> list;
  for (std::size_t k = 0; k < paras.size(); ++k) {
    for (const Run& r : paras[k].runs) {
      const auto tag = static_cast<std::uint32_t>(styles.size());
      styles.push_back(r.style);
      for (std::size_t i = 0; i < r.text.size();) list.push_back({plattform::next_char(r.text, i), tag});
    }
    props.push_back(&paras[k]);
    if (k + 1 < paras.size()) list.push_back({PARA_END, static_cast<std::uint32_t>(k)});
  }
  const std::size_t n = list.size();
  const std::size_t s = std::min(start, n);
  const std::size_t e = std::min(std::max(end, s), n);
  const auto tmpl = static_cast<std::uint32_t>(locate(s).first);
  const auto own = static_cast<std::uint32_t>(styles.size());
  styles.emplace_back(style);

  std::vector<Tagged> inserted;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = plattform::next_char(text, i);
    if (c == U'\r') continue;
    inserted.push_back(c == U'\n' || c == 0x2029 ? Tagged{PARA_END, tmpl} : Tagged{c, own});
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(s), list.begin() + static_cast<std::ptrdiff_t>(e));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(s), inserted.begin(), inserted.end());

  // As `rebuild`: a character joins the open run when its style equals the run's field by
  // field (a style with a NaN equals not even itself).
  auto same = [&](std::uint32_t a, std::uint32_t b) { return styles[a] == styles[b]; };
  Paras out;
  Runs open;
  std::uint32_t open_tag = 0;
  auto complete = [&](const Para& from) {
    Para p = from.props();
    p.runs = std::exchange(open, Runs{});
    out.push_back(std::move(p));
  };
  for (const Tagged& t : list) {
    if (t.c == PARA_END) {
      complete(*props[t.tag]);
      continue;
    }
    if (open.empty() || !same(open_tag, t.tag)) {
      open.push_back(Run{{}, styles[t.tag]});
      open_tag = t.tag;
    }
    plattform::append_utf8(open.back().text, t.c);
  }
  complete(*props.back());
  paras = std::move(out);
  sync_para_ends(paras);
  return s + inserted.size();
}

void TextBody::set_plain(std::string_view text) {
  ensure_para(paras);
  const std::u32string old = plattform::decode_utf8(plain());
  const std::u32string now = plattform::decode_utf8(text);
  const std::size_t most = std::min(old.size(), now.size());
  std::size_t p = 0;
  while (p < most && old[p] == now[p]) ++p;
  std::size_t q = 0;
  while (p + q < most && old[old.size() - 1 - q] == now[now.size() - 1 - q]) ++q;
  const std::string middle = plattform::encode_utf8(std::u32string_view(now).substr(p, now.size() - q - p));
  replace(p, old.size() - q, middle, style_at(p));
}

}  // namespace slidora::model
