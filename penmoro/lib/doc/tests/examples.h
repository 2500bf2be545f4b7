// Example documents for the exchange formats: every kind of block and character format the
// HTML and Markdown writers know, built through the editing operations.
#pragma once

#include "penmoro/doc/model.h"
#include "support.h"

namespace penmoro::doc::testing {

inline Para styled(std::string_view text, Style style, CharFormat f = {}) {
  Para p = Para::with_text(text, f);
  p.style = style;
  return p;
}

inline Para listed(std::string_view text, ListKind kind, std::uint8_t level) {
  Para p = Para::with_text(text, {});
  p.list = List{kind, level};
  return p;
}

// Headings, lists and a table: what pandoc must read back the same.
inline Doc structure_document() {
  Doc d;
  d.title = "Beispiel";
  d.body = {
      styled("Überschrift eins", Style::Heading1),
      Para::with_text("Ein Absatz mit Text.", {}),
      styled("Zweite Ebene", Style::Heading2),
      listed("Apfel", ListKind::Bullet, 0),
      listed("Birne", ListKind::Bullet, 1),
      listed("Kirsche", ListKind::Bullet, 0),
      styled("Dritte Ebene", Style::Heading3),
      listed("Erstens", ListKind::Numbered, 0),
      listed("Zweitens", ListKind::Numbered, 0),
      listed("Drittens", ListKind::Numbered, 0),
      Para::with_text("Zwischentext", {}),
      listed("Wieder eins", ListKind::Numbered, 0),
      listed("Wieder zwei", ListKind::Numbered, 0),
      Para::with_text("Vor der Tabelle", {}),
  };
  d.insert_table(13, 15, 2, 3);
  const char* cells[] = {"Name", "Menge", "Preis", "Äpfel", "3", "1,20"};
  for (std::size_t i = 0; i < 6; ++i) d.insert(14 + i, 0, cells[i], {});
  d.insert(20, 0, "Nach der Tabelle", {});
  d.tidy();
  return d;
}

// Character formats, alignment, pictures, empty paragraphs and awkward text.
inline Doc format_document() {
  Doc d;
  d.title = "Formate & <Tests>";
  d.font = share("Source Sans");
  d.font_size = 10.5f;
  d.body.clear();
  d.body.push_back(styled("Titel", Style::Title));
  d.body.push_back(styled("Untertitel", Style::Subtitle));
  d.body.push_back(styled("Ein Zitat", Style::Quote));
  d.body.push_back(styled("int x = 1;", Style::Code));
  Para centred = Para::with_text("Mitte", {});
  centred.align = Align::Center;
  d.body.push_back(centred);
  Para right = Para::with_text("Rechts", {});
  right.align = Align::Right;
  d.body.push_back(right);
  Para justified = Para::with_text("Block", {});
  justified.align = Align::Justify;
  d.body.push_back(justified);
  d.body.push_back(Para::with_text("", {}));
  d.body.push_back(Para::with_text("", {}));
  d.body.push_back(Para::with_text("", {}));

  CharFormat all;
  all.bold = all.italic = all.underline = all.strike = true;
  all.vertical = 1;
  all.color = Rgb{0x1A, 0x2B, 0x3C};
  all.highlight = Rgb{255, 255, 0};
  all.size = 10.5f;
  all.font = share("Times New Roman");
  all.link = share("https://example.org/?a=1&b=\"2\"");
  d.insert(7, 0, "alles", all);
  CharFormat sub;
  sub.vertical = 2;
  d.insert(7, 5, "2", sub);
  CharFormat bi;
  bi.bold = bi.italic = true;
  bi.color = Rgb{255, 0, 0};
  d.insert(7, 6, " fett kursiv ", bi);
  CharFormat evil;
  evil.font = share("Evil'; background:url(x) \\");
  d.insert(7, 19, "Schrift", evil);

  d.insert(8, 0, "a < b & \"c\" 'd'\nzweite Zeile\tTab", {});
  d.insert_image(9, 0, Image::create(png_bytes("abc"), 150, 75));
  CharFormat spaces;
  spaces.bold = true;
  d.insert(9, 1, "   ", spaces);
  d.body.push_back(Para::with_text("", {}));
  d.tidy();
  return d;
}

}  // namespace penmoro::doc::testing
