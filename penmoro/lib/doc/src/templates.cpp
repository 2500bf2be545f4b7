// Built-in templates as styled paragraphs; the minutes hold a 3 x 2 table whose first
// column is bold.
#include "penmoro/doc/templates.h"

#include "penmoro/doc/text_rows.h"
#include "plattform/catalogue.h"
#include "plattform/format.h"

#include <cstdio>

namespace penmoro::doc::templates {

std::string date_text(const Date& d) { return plattform::date_text(d, plattform::DateForm::Dotted); }

namespace {

Para line(std::string_view text, Style style = Style::Normal) {
  Para p = Para::with_text(text, {});
  p.style = style;
  return p;
}

Para item(std::string_view text, ListKind kind) {
  Para p = Para::with_text(text, {});
  p.list = List{kind, 0};
  return p;
}

void letter(Doc& d, std::string_view author, const std::string& date) {
  CharFormat small;
  small.size = 8.0f;
  // Without a name the line starts at the street, not at a separator.
  const std::string street = "Stra\xC3\x9F" "e 1 \xC2\xB7 12345 Ort";
  Para sender = Para::with_text(author.empty() ? street : std::string(author) + " \xC2\xB7 " + street, small);
  sender.space_after = 6.0f;
  d.body.push_back(std::move(sender));
  for (const char* text : {"Firma", "Vorname Nachname", "Stra\xC3\x9F" "e Hausnummer"}) {
    Para p = line(text);
    p.space_after = 0.0f;
    d.body.push_back(std::move(p));
  }
  Para place = line("PLZ Ort");
  place.space_after = 36.0f;
  d.body.push_back(std::move(place));
  Para when = line(date);
  when.align = Align::Right;
  d.body.push_back(std::move(when));
  CharFormat bold;
  bold.bold = true;
  Para subject = Para::with_text("Betreff", bold);
  subject.space_before = 18.0f;
  subject.space_after = 18.0f;
  d.body.push_back(std::move(subject));
  d.body.push_back(line("Sehr geehrte Damen und Herren,"));
  d.body.push_back(line("Text des Briefes."));
  d.body.push_back(line("Mit freundlichen Gr\xC3\xBC\xC3\x9F" "en"));
  Para name = line(author);
  name.space_before = 30.0f;
  d.body.push_back(std::move(name));
}

void report(Doc& d, plattform::Lang lang, const std::string& date) {
  auto t = [lang](std::string_view key) { return std::string(text_of(key, lang)); };
  d.body.push_back(line(t("Report"), Style::Title));
  d.body.push_back(line(date, Style::Subtitle));
  d.body.push_back(line(t("Introduction"), Style::Heading1));
  d.body.push_back(line(t("What this report is about.")));
  d.body.push_back(line(t("Results"), Style::Heading1));
  d.body.push_back(item(t("First result"), ListKind::Bullet));
  d.body.push_back(item(t("Second result"), ListKind::Bullet));
  d.body.push_back(item(t("Third result"), ListKind::Bullet));
  d.body.push_back(line(t("Next Steps"), Style::Heading1));
  d.body.push_back(line(""));
}

void minutes(Doc& d, plattform::Lang lang, const std::string& date) {
  auto t = [lang](std::string_view key) { return std::string(text_of(key, lang)); };
  d.body.push_back(line(t("Minutes"), Style::Title));
  d.body.push_back(line(""));
  d.insert_table(1, 0, 3, 2);
  CharFormat bold;
  bold.bold = true;
  const std::string rows[3][2] = {{t("Date"), date}, {t("Place"), ""}, {t("Participants"), ""}};
  const std::uint32_t id = d.tables.back().id;
  for (std::uint32_t r = 0; r < 3; ++r) {
    for (std::uint32_t c = 0; c < 2; ++c) {
      for (std::size_t i = 0; i < d.body.size(); ++i) {
        if (d.body[i].cell == CellRef{id, r, c}) {
          if (!rows[r][c].empty()) d.insert(i, 0, rows[r][c], c == 0 ? bold : CharFormat{});
          break;
        }
      }
    }
  }
  const Para& last = d.body.back();
  bool all_empty = true;
  for (const Run& r : last.runs) all_empty = all_empty && r.text.empty();
  if (!last.cell && all_empty) d.body.pop_back();
  d.body.push_back(line(t("Agenda"), Style::Heading1));
  d.body.push_back(item(t("Opening"), ListKind::Numbered));
  d.body.push_back(item(t("Topics"), ListKind::Numbered));
  d.body.push_back(item(t("Other business"), ListKind::Numbered));
  d.body.push_back(line(t("Decisions"), Style::Heading1));
  d.body.push_back(line(""));
}

}  // namespace

Doc build(std::uint32_t number, std::string_view font, std::string_view author, float size,
          plattform::Lang lang, const Date& date) {
  Doc d;
  d.font = share(font);
  d.font_size = size;
  d.author = std::string(author);
  const std::string when = date_text(date);
  switch (number) {
    case LETTER: d.body.clear(); letter(d, author, when); break;
    case REPORT: d.body.clear(); report(d, lang, when); break;
    case MINUTES: d.body.clear(); minutes(d, lang, when); break;
    default: break;
  }
  d.tidy();
  return d;
}

}  // namespace penmoro::doc::templates
