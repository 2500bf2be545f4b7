// The sample office of the demonstration mode: a small building company whose managing
// director is the user, with two mailboxes, 34 messages, a draft, three calendars and eleven
// events, every time placed relative to the moment of filling.
#include <string>

#include "demo_internal.h"
#include "postiva/engine/demo.h"

namespace postiva::sample {

namespace {

using demo::Stored;
using model::Person;
using model::Time;

constexpr Time minute = 60'000;
constexpr Time hour = 60 * minute;
constexpr Time day = 24 * hour;

Person owner() { return {std::string(demo::owner_name), std::string(demo::owner_address)}; }
Person owner_office() { return {std::string(demo::owner_name), "geschaeftsfuehrung@brandt-bau.example"}; }
Person company() { return {"Brandt Bau", "info@brandt-bau.example"}; }
Person client() { return {"Petra Lindner", "p.lindner@lindner-hausverwaltung.example"}; }
Person supplier() { return {"Frank Hoffmann", "f.hoffmann@stahlhandel-hoffmann.example"}; }
Person authority() { return {"Bauaufsichtsamt Lindenfeld", "bauaufsicht@lindenfeld.example"}; }
Person chamber() { return {"Handwerkskammer Rheinland", "rundschreiben@hwk-rheinland.example"}; }
Person adviser() { return {"Dr. Claudia Vogt", "vogt@steuerkanzlei-vogt.example"}; }
Person bank() { return {"Sparkasse Lindenfeld Kundenservice", "service@sparkasse-lindenfeld.example"}; }
Person prize() { return {"Gewinnbenachrichtigung", "gewinn@lotto-glueck24.example"}; }
Person crane() { return {"", "anfrage@kranverleih-nord.example"}; }
Person family() { return {"Familie Meier", "familie.meier@mailbox.example"}; }
Person applicant() { return {"Lukas Becker", "lukas.becker@mailbox.example"}; }

constexpr const char* site_a = "Ahornweg 12";
constexpr const char* site_b = "Birkenstraße";
constexpr const char* site_c = "Kastanienallee";

// Every sample message is made by one rule; the caller changes what differs.
Stored& add(demo::State& s, std::string_view mailbox_id, std::string thread, std::string_view folder,
            const Person& sender, std::string subject, std::string text, Time age) {
  Stored st;
  auto& m = st.message;
  m.id = s.id("m");
  const auto own = s.own_addresses(mailbox_id);
  m.own = std::find(own.begin(), own.end(), sender.address) != own.end();
  const model::Mailbox* box = s.mailbox(mailbox_id);
  if (!m.own && box != nullptr && !own.empty()) m.to = {Person{box->name, own.front()}};
  m.mailbox_id = std::string(mailbox_id);
  m.thread_id = std::move(thread);
  m.folder = std::string(folder);
  m.from = sender;
  m.subject = std::move(subject);
  m.preview = demo::preview(text);
  m.text = std::move(text);
  m.date = s.clock() - age;
  m.read = true;
  if (m.own) m.delivery = model::Delivery{};
  s.messages.push_back(std::move(st));
  return s.messages.back();
}

const std::string older_text =
    "Guten Tag,\n\nanbei wie besprochen die Unterlagen. Bitte geben Sie kurz Bescheid, ob alles vollständig "
    "ist.\n\nViele Grüße";

std::string html_offer() {
  return "<div style=\"font-family:Arial,sans-serif;font-size:14px\">"
         "<p>Sehr geehrte Frau Brandt,</p>"
         "<p>das Angebot passt. Wir nehmen <b>Variante B</b> mit der stärkeren Dämmung.</p>"
         "<p>Können wir den Beginn in der <span style=\"color:#a2442c\">Kalenderwoche 48</span> festhalten? "
         "Den Auftrag sende ich Ihnen morgen unterschrieben zurück.</p>"
         "<table border=\"1\" cellpadding=\"6\" style=\"border-collapse:collapse\">"
         "<tr><th>Position</th><th>Variante</th><th>Summe netto</th></tr>"
         "<tr><td>Dachdeckung</td><td>wie angeboten</td><td>38.400,00 €</td></tr>"
         "<tr><td>Dämmung</td><td>B, 200 mm</td><td>12.950,00 €</td></tr></table>"
         "<p>Mit freundlichen Grüßen<br>Petra Lindner<br>"
         "<a href=\"https://www.lindner-hausverwaltung.example\">www.lindner-hausverwaltung.example</a></p>"
         "<blockquote type=\"cite\"><p>Sehr geehrte Frau Lindner,</p>"
         "<p>anbei unser Angebot für die Dachsanierung. Die Dämmung haben wir in zwei Varianten "
         "gerechnet.</p></blockquote></div>";
}

std::string html_accounts() {
  return "<p>Sehr geehrte Frau Brandt,</p><p>für den Jahresabschluss benötigen wir noch:</p>"
         "<ul><li>die Inventurliste zum 31.12.2025</li><li>die Kontoauszüge Dezember</li>"
         "<li>die Leasingverträge der neuen Fahrzeuge</li></ul>"
         "<p>Mit freundlichen Grüßen<br><i>Dr. Claudia Vogt</i></p>";
}

void add_messages(demo::State& s, const std::vector<Person>& team, Time meeting) {
  const std::string offer = std::string("Angebot Dachsanierung ") + site_a;

  auto& m1 = add(s, "p1", "t-lindner", demo::inbox, client(), offer,
                 "Sehr geehrte Frau Brandt,\n\nnach unserem Ortstermin am Dienstag bitten wir um ein Angebot "
                 "für die Sanierung des Daches einschließlich der Dämmung. Die Pläne des Gebäudes finden Sie im "
                 "Anhang.\n\nMit freundlichen Grüßen\nPetra Lindner",
                 51 * hour);
  m1.message.answered = true;
  m1.message.categories = {"Kunde"};
  attach(m1, {pdf("Dachaufsicht_Ahornweg12.pdf", 842113), pdf("Schnitt_A-A.pdf", 311840)});

  auto& m2 = add(s, "p1", "t-lindner", demo::sent_folder, owner(), "AW: " + offer,
                 "Sehr geehrte Frau Lindner,\n\nanbei unser Angebot für die Dachsanierung. Die Dämmung haben wir "
                 "in zwei Varianten gerechnet.\n\nMit freundlichen Grüßen\nKatrin Brandt",
                 30 * hour);
  m2.message.to = {client()};
  m2.message.cc = {team[0]};
  m2.message.categories = {"Kunde", "Angebot"};
  attach(m2, {pdf("Angebot_2026-1187.pdf", 198400)});

  auto& m3 = add(s, "p1", "t-lindner", demo::inbox, client(), "AW: " + offer,
                 "Sehr geehrte Frau Brandt,\n\ndas Angebot passt. Wir nehmen Variante B mit der stärkeren "
                 "Dämmung. Können wir den Beginn in der Kalenderwoche 48 festhalten? Den unterschriebenen Auftrag "
                 "sende ich Ihnen morgen zurück.\n\nMit freundlichen Grüßen\nPetra Lindner",
                 42 * minute);
  m3.message.read = false;
  m3.message.importance = model::Importance::High;
  m3.message.categories = {"Kunde"};
  m3.message.has_html = true;
  m3.html = html_offer();

  const std::string meeting_title = std::string("Baubesprechung ") + site_a;
  auto& m4 = add(s, "p1", "t-einladung", demo::inbox, team[0], meeting_title,
                 "Hallo Katrin,\n\nich lade dich zur Baubesprechung ein. Bring bitte die Pläne von Frau Lindner "
                 "mit.\n\nGruß\nJonas",
                 2 * hour);
  m4.message.read = false;
  model::Invite invite;
  invite.kind = model::InviteKind::Request;
  invite.title = meeting_title;
  invite.location = "Besprechungsraum 1";
  invite.organizer = team[0];
  invite.event_id = "e-besprechung";
  invite.start = meeting;
  invite.end = meeting + 90 * minute;
  invite.response = model::Response::Open;
  m4.message.invite = invite;

  const auto today = demo::local_date(s.clock());
  auto& m5 = add(s, "p1", "t-stahl", demo::inbox, supplier(), "Lieferverzug Bewehrungsstahl, Lieferschein 55210",
                 "Sehr geehrte Frau Brandt,\n\nleider verschiebt sich die Lieferung des Bewehrungsstahls um drei "
                 "Werktage. Neuer Liefertermin ist Donnerstag.\n\nMit freundlichen Grüßen\nFrank Hoffmann",
                 5 * hour);
  m5.message.flagged = true;
  m5.message.follow_up = model::FollowUp{demo::day_at(today, 2, 0), false};
  m5.message.categories = {"Baustelle", "Dringend"};

  auto& m6 = add(s, "p1", "t-amt", demo::inbox, authority(),
                 "Baugenehmigung Az. 63-2026-04417: Nachforderung von Unterlagen",
                 "Sehr geehrte Damen und Herren,\n\nfür die Bearbeitung Ihres Bauantrags benötigen wir noch den "
                 "Standsicherheitsnachweis und den Entwässerungsplan.\n\nBitte reichen Sie die Unterlagen bis zum "
                 "28.11.2026 ein.\n\nMit freundlichen Grüßen\nIm Auftrag\nBauaufsichtsamt",
                 26 * hour);
  m6.message.pinned = true;
  attach(m6, {pdf("Nachforderung_63-2026-04417.pdf", 96300)});

  auto& m7 = add(s, "p1", "t-stunden", demo::inbox, team[1], "Stundenzettel Oktober",
                 "Hallo zusammen,\n\nvon zwei Kolonnen fehlen noch die Stundenzettel für Oktober. @katrin, "
                 "kannst du da bitte nachhaken?\n\nDanke\nMara",
                 72 * hour);
  m7.message.cc = {team[0]};
  auto& m8 = add(s, "p1", "t-stunden", demo::inbox, team[2], "AW: Stundenzettel Oktober",
                 "Meine Kolonne gibt sie heute Abend ab.\n\nTobias", 70 * hour);
  m8.message.cc = {team[0]};
  auto& m9 = add(s, "p1", "t-stunden", demo::inbox, team[3], "AW: Stundenzettel Oktober",
                 "Meine sind seit gestern im System.\n\nSabine", 68 * hour);
  m9.message.cc = {team[0]};

  auto& m10 = add(s, "p1", "t-steuer", demo::inbox, adviser(), "Unterlagen für den Jahresabschluss 2025",
                  "Sehr geehrte Frau Brandt,\n\nfür den Jahresabschluss benötigen wir noch:\n"
                  "- die Inventurliste zum 31.12.2025\n- die Kontoauszüge Dezember\n"
                  "- die Leasingverträge der neuen Fahrzeuge\n\nMit freundlichen Grüßen\nDr. Claudia Vogt",
                  96 * hour);
  m10.message.has_html = true;
  m10.html = html_accounts();
  m10.message.categories = {"Rechnung"};

  auto& m11 = add(s, "p1", "t-kammer", demo::inbox, chamber(),
                  "Rundschreiben November: Neue Regeln zur Arbeitszeiterfassung",
                  "Liebe Mitgliedsbetriebe,\n\nab Januar gelten neue Regeln zur Arbeitszeiterfassung. Außerdem "
                  "informieren wir über Zuschüsse für Ausbildungsbetriebe und die Termine der Meisterkurse im "
                  "Frühjahr.\n\nIhre Handwerkskammer",
                  144 * hour);
  m11.message.categories = {"Privat"};

  add(s, "p1", "t-bank", demo::inbox, bank(), "Ihr neuer Kontoauszug steht bereit",
      "Guten Tag,\n\nIhr Kontoauszug Nr. 10/2026 steht im Postfach des Online-Bankings bereit.\n\nIhre Sparkasse",
      216 * hour);

  const std::vector<Person> senders{client(), supplier(), team[1], team[2]};
  const std::vector<std::string> subjects{"Aufmaß Erdgeschoss",
                                          "Rechnung 2026-0931",
                                          "Urlaubsplanung Dezember",
                                          std::string("Gerüststellung ") + site_b,
                                          "Abnahmeprotokoll",
                                          "Rückfrage zur Schlussrechnung",
                                          "Materialliste Trockenbau"};
  for (int i = 0; i <= 13; ++i) {
    auto& old = add(s, "p1", "t-alt" + std::to_string(i), demo::inbox, senders[i % 4], subjects[i % 7], older_text,
                    12 * day + 3 * day * i);
    if (i % 3 == 0) attach(old, {pdf("Unterlagen.pdf", 150000 + 9000 * static_cast<model::Size>(i))});
  }

  auto& m27 = add(s, "p1", "t-gesendet1", demo::sent_folder, owner(), "Terminbestätigung Abnahme Rohbau",
                  "Sehr geehrter Herr Hoffmann,\n\nhiermit bestätige ich die Abnahme am Freitag um 10 Uhr auf der "
                  "Baustelle.\n\nMit freundlichen Grüßen\nKatrin Brandt",
                  76 * hour);
  m27.message.to = {supplier()};

  auto& m28 = add(s, "p1", "t-unzustellbar", demo::sent_folder, owner(), "Anfrage Kranverleih",
                  "Sehr geehrte Damen und Herren,\n\nwir benötigen in Kalenderwoche 49 einen 40-Tonnen-Mobilkran. "
                  "Bitte senden Sie uns ein Angebot.\n\nMit freundlichen Grüßen\nKatrin Brandt",
                  120 * hour);
  m28.message.to = {crane()};
  m28.message.delivery = model::Delivery{model::DeliveryStatus::Failed,
                                         {{crane().address, "550 5.1.1 Diese Adresse gibt es nicht."}}};

  add(s, "p1", "t-archiv1", demo::archive_folder, client(), std::string("Schlussrechnung Sanierung ") + site_c,
      "Sehr geehrte Frau Brandt,\n\ndie Schlussrechnung ist bezahlt. Vielen Dank für die gute "
      "Zusammenarbeit.\n\nPetra Lindner",
      40 * day);

  auto& m30 = add(s, "p1", "t-spam1", demo::junk, prize(), "Sie haben gewonnen! Jetzt Daten bestätigen",
                  "Herzlichen Glückwunsch! Bestätigen Sie jetzt Ihre Kontodaten, um den Gewinn zu erhalten.",
                  24 * hour);
  m30.message.read = false;
  m30.message.unverified = true;
  m30.message.spam = true;

  add(s, "p1", "t-papier1", demo::trash, bank(), "Wartungsarbeiten am Wochenende",
      "Guten Tag,\n\nam Wochenende ist das Online-Banking zeitweise nicht erreichbar.\n\nIhre Sparkasse", 8 * day);

  auto& m32 = add(s, "p1", "t-projekt1", "o-projekte", team[0],
                  std::string("Bauzeitenplan ") + site_b + ", Stand November",
                  "Hallo Katrin,\n\nim Anhang der aktualisierte Bauzeitenplan. Der Estrich verschiebt sich um eine "
                  "Woche.\n\nGruß\nJonas",
                  7 * day);
  attach(m32, {pdf("Bauzeitenplan_Stand_November.pdf", 420000)});

  auto& m33 = add(s, "p2", "t-info1", demo::inbox, family(), "Anfrage: Anbau eines Wintergartens",
                  "Guten Tag,\n\nwir möchten an unser Einfamilienhaus einen Wintergarten anbauen lassen. Können Sie "
                  "für eine Besichtigung vorbeikommen?\n\nFreundliche Grüße\nFamilie Meier",
                  3 * hour);
  m33.message.read = false;

  auto& m34 = add(s, "p2", "t-info2", demo::inbox, applicant(), "Bewerbung als Maurer",
                  "Sehr geehrte Damen und Herren,\n\nhiermit bewerbe ich mich auf die ausgeschriebene Stelle als "
                  "Maurer. Meine Unterlagen finden Sie im Anhang.\n\nMit freundlichen Grüßen\nLukas Becker",
                  29 * hour);
  attach(m34, {pdf("Bewerbung_Becker.pdf", 512000)});
}

model::Event event(std::string id, std::string calendar, std::string title, Time start, Time end) {
  model::Event e;
  e.id = std::move(id);
  e.calendar_id = std::move(calendar);
  e.title = std::move(title);
  e.start = start;
  e.end = end;
  e.reminder = 15;
  e.show_as = model::ShowAs::Busy;
  return e;
}

model::Recurrence weekly(std::vector<std::uint8_t> days) {
  model::Recurrence r;
  r.frequency = model::Frequency::Weekly;
  r.interval = 1;
  r.weekdays = std::move(days);
  return r;
}

void add_events(demo::State& s, const std::vector<Person>& team, date::year_month_day today, Time meeting) {
  const date::year_month_day monday{date::sys_days{today} -
                                    date::days{(date::weekday{date::sys_days{today}}.iso_encoding() - 1)}};
  auto at = [](date::year_month_day d, int days, int hours, int minutes = 0) {
    return demo::day_at(d, days, hours * 60 + minutes);
  };
  auto attendee = [](Person p, model::Response r, bool optional = false) {
    return model::Attendee{std::move(p), optional, r};
  };

  auto e1 = event("e-jourfixe", "k1", "Jour fixe Bauleitung", at(monday, -28, 8), 0);
  e1.end = e1.start + 45 * minute;
  e1.recurrence = weekly({0});
  e1.location = "Besprechungsraum 1";
  e1.organizer = owner();
  e1.attendees = {attendee(team[0], model::Response::Accepted), attendee(team[2], model::Response::Tentative),
                  attendee(team[1], model::Response::Open, true)};
  s.events.push_back(e1);

  auto e2 = event("e-besprechung", "k1", std::string("Baubesprechung ") + site_a, meeting, meeting + 90 * minute);
  e2.location = "Besprechungsraum 1";
  e2.organizer = team[0];
  e2.attendees = {attendee(owner(), model::Response::Open), attendee(team[2], model::Response::Accepted)};
  e2.show_as = model::ShowAs::Tentative;
  e2.response = model::Response::Open;
  s.events.push_back(e2);

  auto e3 = event("e-lindner", "k1", "Vor-Ort-Termin Frau Lindner", at(today, 0, 10), 0);
  e3.end = e3.start + hour;
  e3.location = site_a;
  e3.category = "Kunde";
  s.events.push_back(e3);

  auto e4 = event("e-abnahme", "k2", std::string("Abnahme Rohbau ") + site_b, at(monday, 4, 10), 0);
  e4.end = e4.start + 2 * hour;
  e4.category = "Baustelle";
  s.events.push_back(e4);

  auto e5 = event("e-frist", "k1", "Frist Bauaufsichtsamt", at(today, 3, 9), 0);
  e5.end = e5.start + 30 * minute;
  e5.notes = "Standsicherheitsnachweis und Entwässerungsplan";
  s.events.push_back(e5);

  auto e6 = event("e-mittag", "k1", "Mittag mit Dr. Vogt", at(today, 1, 12, 30), 0);
  e6.end = e6.start + hour;
  e6.show_as = model::ShowAs::Free;
  s.events.push_back(e6);

  auto e7 = event("e-messe", "k1", "Baumesse Hannover", at(monday, 8, 0), at(monday, 11, 0));
  e7.all_day = true;
  e7.show_as = model::ShowAs::Away;
  e7.reminder.reset();
  s.events.push_back(e7);

  auto e8 = event("e-geburtstag", "k1", "Geburtstag Mara", at(today, 0, 0), at(today, 1, 0));
  e8.all_day = true;
  e8.show_as = model::ShowAs::Free;
  e8.reminder.reset();
  e8.category = "Privat";
  s.events.push_back(e8);

  auto e9 = event("e-lieferung", "k2", "Lieferung Bewehrungsstahl", at(monday, 3, 7), 0);
  e9.end = e9.start + hour;
  s.events.push_back(e9);

  auto e10 = event("e-jonas1", "k3", std::string("Aufmaß ") + site_c, at(today, 0, 13), 0);
  e10.end = e10.start + 2 * hour;
  s.events.push_back(e10);

  auto e11 = event("e-sport", "k1", "Lauftreff", at(monday, -14, 18), 0);
  e11.end = e11.start + hour;
  e11.recurrence = weekly({1, 3});
  e11.private_ = true;
  e11.category = "Privat";
  e11.reminder.reset();
  s.events.push_back(e11);
}

}  // namespace

std::vector<model::Person> colleagues() {
  return {{"Jonas Weber", "jonas.weber@brandt-bau.example"},
          {"Mara Schulz", "mara.schulz@brandt-bau.example"},
          {"Tobias Keller", "tobias.keller@brandt-bau.example"},
          {"Sabine Roth", "sabine.roth@brandt-bau.example"}};
}

std::pair<model::Attachment, backend::Bytes> pdf(std::string name, model::Size size) {
  model::Attachment a;
  a.name = std::move(name);
  a.mime = "application/pdf";
  a.size = size;
  static constexpr std::string_view content = "%PDF-1.4\n% Beispiel\n";
  return {std::move(a), backend::Bytes(content.begin(), content.end())};
}

void attach(demo::Stored& stored, std::vector<std::pair<model::Attachment, backend::Bytes>> files) {
  std::size_t k = 0;
  for (auto& [a, bytes] : files) {
    a.id = "a" + std::to_string(++k);
    stored.message.attachments.push_back(std::move(a));
    stored.contents.push_back(std::move(bytes));
  }
}

void fill(demo::Store& store) {
  std::lock_guard hold(store.lock);
  demo::State& s = store.state;
  const auto team = colleagues();
  s.mailboxes.push_back(demo::mailbox("p2", company().address, company().name, true));

  model::Mailbox& personal = s.mailboxes.front();
  personal.signature = std::string(demo::owner_name) +
                       "\nGeschäftsführung\nBrandt Bau GmbH · Lindenallee 14 · 41460 Lindenfeld\n"
                       "Telefon 02131 555 0147";
  personal.senders.push_back(owner_office());
  personal.used_bytes = 1'405'091'840;
  personal.folders.push_back(model::Folder{"o-projekte", model::Role::Custom, "Projekte", 0, 0});
  personal.folders.push_back(model::Folder{"o-lieferanten", model::Role::Custom, "Lieferanten", 0, 0});
  model::Rule rule;
  rule.id = "r-newsletter";
  rule.name = "Rundschreiben der Kammer";
  rule.enabled = true;
  rule.conditions = {model::condition::From{"hwk-rheinland"}};
  rule.actions = {model::rule_action::Category{"Privat"}, model::rule_action::MarkRead{}};
  personal.rules.push_back(std::move(rule));

  const auto today = demo::local_date(s.clock());
  const Time meeting = demo::day_at(today, 1, 14 * 60);
  add_messages(s, team, meeting);

  model::Draft draft;
  draft.id = "entwurf-beispiel1";
  draft.mailbox_id = "p1";
  draft.from = std::string(demo::owner_address);
  draft.to = {authority()};
  draft.subject = "AW: Baugenehmigung Az. 63-2026-04417: Nachforderung von Unterlagen";
  draft.text = "Sehr geehrte Damen und Herren,\n\nanbei übersenden wir den Standsicherheitsnachweis. Der "
               "Entwässerungsplan folgt bis ";
  draft.changed = s.clock() - 20 * hour;
  s.drafts.push_back(std::move(draft));

  model::Calendar sites;
  sites.id = "k2";
  sites.name = "Baustellen";
  sites.own = sites.writable = true;
  sites.color = 3;
  s.calendars.push_back(std::move(sites));
  model::Calendar theirs;
  theirs.id = "k3";
  theirs.name = team[0].name;
  theirs.owner = team[0];
  theirs.color = 5;
  s.calendars.push_back(std::move(theirs));

  add_events(s, team, today, meeting);
  s.news.clear();
}

}  // namespace postiva::sample
