// A long report for the benchmarks: headings, numbered and bulleted lists, justified prose with
// bold and italic words, a table every few pages, a header and a page-number footer.
#pragma once

#include <random>
#include <string>

#include "penmoro/doc/model.h"

namespace bench_penmoro {

inline std::string sentence(std::mt19937& rng, int words) {
  static const char* vocabulary[] = {"Umsatz", "Grüße", "für", "die", "Straße", "Köln", "Ağaç", "ığdır", "İzmir",
                                     "şeker", "Łódź", "zażółć", "gęślą", "jaźń", "Bericht", "Quartal", "Tabelle",
                                     "und", "mit", "Ölpreis", "über", "Äpfel", "Zeile", "Spalte", "the", "report",
                                     "quarterly", "results", "of", "a", "market", "growth", "ve", "bir", "ile"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(vocabulary) - 1);
  std::string s;
  for (int i = 0; i < words; ++i) {
    if (i) s += ' ';
    s += vocabulary[pick(rng)];
  }
  return s + ".";
}

// About `pages` A4 pages at 11 pt.
inline penmoro::doc::Doc report(int pages) {
  std::mt19937 rng(7);
  penmoro::doc::Doc d;
  d.body.clear();
  penmoro::doc::CharFormat plain, bold, italic;
  bold.bold = true;
  italic.italic = true;
  std::uint32_t table = 1;
  for (int page = 0; page < pages; ++page) {
    penmoro::doc::Para h = penmoro::doc::Para::with_text("Abschnitt " + std::to_string(page + 1), plain);
    h.style = page % 5 == 0 ? penmoro::doc::Style::Heading1 : penmoro::doc::Style::Heading2;
    d.body.push_back(h);
    for (int k = 0; k < 4; ++k) {
      penmoro::doc::Para p = penmoro::doc::Para::with_text(sentence(rng, 30), plain);
      p.runs.push_back(penmoro::doc::Run{" " + sentence(rng, 3), bold, nullptr, std::nullopt});
      p.runs.push_back(penmoro::doc::Run{" " + sentence(rng, 40), italic, nullptr, std::nullopt});
      p.align = k % 2 ? penmoro::doc::Align::Justify : penmoro::doc::Align::Left;
      d.body.push_back(p);
    }
    for (int k = 0; k < 3; ++k) {
      penmoro::doc::Para li = penmoro::doc::Para::with_text(sentence(rng, 8), plain);
      li.list = penmoro::doc::List{page % 2 ? penmoro::doc::ListKind::Numbered : penmoro::doc::ListKind::Bullet, static_cast<std::uint8_t>(k % 2)};
      d.body.push_back(li);
    }
    if (page % 4 == 3) {
      for (std::uint32_t row = 0; row < 3; ++row) {
        for (std::uint32_t col = 0; col < 3; ++col) {
          penmoro::doc::Para c = penmoro::doc::Para::with_text(sentence(rng, 3), plain);
          c.cell = penmoro::doc::CellRef{table, row, col};
          d.body.push_back(c);
        }
      }
      d.tables.push_back(penmoro::doc::Table{{150, 150, 150}, table++});
    }
  }
  d.header = {penmoro::doc::Para::with_text("Quartalsbericht", plain)};
  penmoro::doc::Para footer = penmoro::doc::Para::with_text("Seite ", plain);
  penmoro::doc::Run field;
  field.text = "1";
  field.field = penmoro::doc::FieldKind::Page;
  footer.runs.push_back(field);
  footer.align = penmoro::doc::Align::Center;
  d.footer = {footer};
  return d;
}

}  // namespace bench_penmoro
