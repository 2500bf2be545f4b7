// The block text shared by the quoted-history split and the invisible-character rule of the
// converter and the plain-text reader.
#include "html/document.h"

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
}  // namespace postiva::html
