// The block text shared by the quoted-history split and the invisible-character rule of the
// converter and the plain-text reader.
#include "postiva/html/document.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <variant>

namespace postiva::html {

std::uint8_t Block::quote() const {
  return std::visit([](const auto& b) { return b.quote; }, value);
}

namespace {

std::string runs_text(const std::vector<Run>& runs) {
  std::string out;
  for (const Run& r : runs) out += r.text;
  return out;
}

}  // namespace

std::string Block::plain_text() const {
  if (const auto* p = std::get_if<Paragraph>(&value)) return runs_text(p->runs);
  if (const auto* h = std::get_if<Heading>(&value)) return runs_text(h->runs);
  if (const auto* l = std::get_if<ListItem>(&value)) return runs_text(l->runs);
  if (const auto* pre = std::get_if<Pre>(&value)) return pre->text;
  if (const auto* img = std::get_if<Image>(&value)) return img->alt;
  if (const auto* t = std::get_if<Table>(&value)) {
    std::string out;
    for (std::size_t r = 0; r < t->rows.size(); ++r) {
      if (r > 0) out += '\n';
      for (std::size_t c = 0; c < t->rows[r].size(); ++c) {
        if (c > 0) out += '\t';
        const auto& blocks = t->rows[r][c].blocks;
        for (std::size_t b = 0; b < blocks.size(); ++b) {
          if (b > 0) out += ' ';
          out += blocks[b].plain_text();
        }
      }
    }
    return out;
  }
  return {};  // a rule
}

namespace dom {

bool is_invisible(char32_t c) {
  if (c <= 0x20) return true;
  if (c >= 0x7F && c <= 0x9F) return true;
  switch (c) {
    case 0xA0: case 0xAD: case 0x34F: case 0x1680: case 0x180E: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000: case 0x200B: case 0x200C: case 0x200D:
    case 0x2060: case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

}  // namespace dom
namespace {

// Where to end a piece of `text` of at most `most` bytes: after the last blank or line break
// in its second half, else at a character boundary.
std::size_t piece_end(std::string_view text, std::size_t most) {
  if (text.size() <= most) return text.size();
  for (std::size_t i = most; i > most / 2; --i)
    if (text[i - 1] == ' ' || text[i - 1] == '\n') return i;
  std::size_t end = most;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
  return end;  // 0: not even one character fits
}

// The length of the character at the start of `s` (1 for a broken one).
std::size_t plattform_len(std::string_view s) {
  std::size_t n = 1;
  while (n < s.size() && n < 4 && (static_cast<unsigned char>(s[n]) & 0xc0) == 0x80) ++n;
  return n;
}

// The runs cut into groups of at most `most` text bytes, in order.
std::vector<std::vector<Run>> pieces_of(std::vector<Run> runs, std::size_t most) {
  std::vector<std::vector<Run>> out(1);
  std::size_t used = 0;
  for (Run& r : runs) {
    const std::string text = std::move(r.text);
    r.text.clear();
    std::string_view left = text;
    while (!left.empty()) {
      if (used == most) {
        out.emplace_back();
        used = 0;
      }
      std::size_t n = piece_end(left, most - used);
      if (n == 0 && used == 0) n = std::min(left.size(), std::max<std::size_t>(1, plattform_len(left)));
      if (n == 0) {
        used = most;
        continue;
      }
      Run part = r;  // its text was moved out: only the look is copied
      part.text.assign(left.substr(0, n));
      out.back().push_back(std::move(part));
      used += n;
      left.remove_prefix(n);
      if (!left.empty()) used = most;  // the rest of this run starts the next piece
    }
  }
  return out;
}

std::size_t runs_bytes(const std::vector<Run>& runs) {
  std::size_t n = 0;
  for (const Run& r : runs) n += r.text.size();
  return n;
}

}  // namespace

void split_long_blocks(Document& doc, std::size_t most) {
  if (most == 0) return;
  bool any = false;
  for (const Block& b : doc.blocks) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, Block::Pre>) any = any || v.text.size() > most;
          else if constexpr (requires { v.runs; }) any = any || runs_bytes(v.runs) > most;
        },
        b.value);
  }
  if (!any) return;
  std::vector<Block> out;
  out.reserve(doc.blocks.size());
  for (Block& b : doc.blocks) {
    if (auto* pre = std::get_if<Block::Pre>(&b.value); pre && pre->text.size() > most) {
      std::string_view left = pre->text;
      while (!left.empty()) {
        std::size_t n = piece_end(left, most);
        if (n == 0) n = std::min(left.size(), plattform_len(left));
        out.push_back(Block{Block::Pre{std::string(left.substr(0, n)), pre->quote}});
        left.remove_prefix(n);
      }
      continue;
    }
    std::vector<Run>* runs = nullptr;
    std::uint8_t quote = 0;
    std::visit(
        [&](auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (!std::is_same_v<T, Block::Pre> && requires { v.runs; }) {
            if (runs_bytes(v.runs) > most) {
              runs = &v.runs;
              quote = v.quote;
            }
          }
        },
        b.value);
    if (runs == nullptr) {
      out.push_back(std::move(b));
      continue;
    }
    std::vector<std::vector<Run>> pieces = pieces_of(std::move(*runs), most);
    *runs = std::move(pieces.front());
    // A heading's size and a paragraph's alignment go on in what follows; a list item's marker
    // belongs to its start only, its rest goes on as paragraphs.
    Block proto{Block::Paragraph{{}, html::TextAlign::Left, quote}};
    if (const auto* h = std::get_if<Block::Heading>(&b.value)) proto = Block{Block::Heading{{}, h->align, h->level, h->quote}};
    if (const auto* p = std::get_if<Block::Paragraph>(&b.value)) proto = Block{Block::Paragraph{{}, p->align, p->quote}};
    out.push_back(std::move(b));
    for (std::size_t i = 1; i < pieces.size(); ++i) {
      Block next = proto;
      std::visit(
          [&](auto& v) {
            if constexpr (requires { v.runs; }) v.runs = std::move(pieces[i]);
          },
          next.value);
      out.push_back(std::move(next));
    }
  }
  doc.blocks = std::move(out);
}

}  // namespace postiva::html
