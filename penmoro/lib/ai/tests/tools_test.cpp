#include "../src/text_rows_internal.h"
#include "penmoro/ai/tools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "../../editor/tests/support.h"
#include "penmoro/ai/text_rows.h"
#include "penmoro/editor/commands.h"
#include "plattform/lang.h"

namespace {

using penmoro::editor::testing::caret;
using penmoro::editor::testing::editor_of;
using penmoro::editor::testing::texts;
using json = nlohmann::json;

// The listing names styles and the document in the interface language; the tests read them
// in English (the test main puts the language back before the next test).
void english() { plattform::set_interface_lang(plattform::Lang::En); }

std::string golden() {
  std::ifstream in(std::filesystem::path(TARVOLO_TEST_DIR) / "tests" / "data" / "catalogue.json", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string g = s.str();
  while (!g.empty() && g.back() == '\n') g.pop_back();
  return g;
}

TEST(Catalogue, EqualsTheGoldenFileByteForByte) {
  const json all(penmoro::ai::tools());
  EXPECT_EQ(all.dump(), golden());
  ASSERT_EQ(all.size(), 10u);
  for (const json& t : all) {
    std::vector<std::string> keys;
    for (auto it = t.begin(); it != t.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"description", "inputSchema", "name"}));
  }
  EXPECT_FALSE(all[5]["inputSchema"]["properties"]["wo"].contains("enum"));
  EXPECT_TRUE(all[1]["inputSchema"]["properties"]["wo"].contains("enum"));
}

// One call with its answer and the undo steps it leaves.
struct Call {
  std::string tool;
  json args;
  bool ok;
  std::string text;
  std::size_t steps;
};

void expect(penmoro::doc::Editor& e, const Call& c) {
  SCOPED_TRACE(c.tool + " " + c.args.dump());
  const std::size_t before = e.history.undo_count();
  const penmoro::ai::Outcome o = penmoro::ai::run(e, c.tool, c.args);
  EXPECT_EQ(o.ok, c.ok);
  EXPECT_EQ(o.text, c.text);
  EXPECT_EQ(e.history.undo_count() - before, c.steps);
}

std::string befehle() {
  std::string s;
  for (std::string_view id : penmoro::editor::fixed_ids())
    if (penmoro::ai::allowed(id)) s += (s.empty() ? "" : ", ") + std::string(id);
  return "\n\nbefehle: " + s;
}

TEST(Tools, ReadingNamesStylesInTheInterfaceLanguage) {
  penmoro::doc::Editor e = editor_of({"eins"});
  plattform::set_interface_lang(plattform::Lang::De);
  const std::string listing = penmoro::ai::run(e, "dokument_lesen", json::object()).text;
  EXPECT_EQ(listing.rfind("[0] (Standard) eins", 0), 0u) << listing;
  EXPECT_EQ(plattform::catalogue_faults(penmoro::ai::text_rows()), std::vector<std::string>{});
}

TEST(Tools, ReadingListsParagraphsAndAllowedCommands) {
  english();
  penmoro::doc::Editor e = editor_of({"eins", "zwei", "drei"});
  expect(e, {"dokument_lesen", json::object(), true, "[0] (Normal) eins\n[1] (Normal) zwei\n[2] (Normal) drei" + befehle(), 0});
  expect(e, {"dokument_lesen", {{"von", 7}}, true, "[2] (Normal) drei" + befehle(), 0});
  EXPECT_EQ(befehle().find("file."), std::string::npos);
  // A picture and table cells.
  penmoro::doc::Editor p = editor_of({"ab", ""});
  auto img = penmoro::doc::Image::create(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x02\0\0\0\x02\x08\x06\0\0\0", 24) + std::string(16, '\0'), 2, 2);
  ASSERT_TRUE(img);
  p.doc.insert_image(0, 1, img);
  p.sel = caret(1, 0);
  expect(p, {"tabelle_einfuegen", {{"zeilen", json::array({json::array({"A", "B"})})}}, true, "Tabelle mit 1 Zeilen und 2 Spalten eingefügt.", 1});
  const auto listing = penmoro::ai::run(p, "dokument_lesen", json::object()).text;
  EXPECT_NE(listing.find("[0] (Normal) a[Bild]b"), std::string::npos);
  EXPECT_NE(listing.find(", Tabelle 1 Zeile 1 Spalte 2) B"), std::string::npos) << listing;
}

TEST(Tools, LongListingsAreHalved) {
  english();
  std::vector<std::string> paras(300, std::string(100, 'x'));
  penmoro::doc::Editor e = editor_of(paras);
  const std::string t = penmoro::ai::run(e, "dokument_lesen", json::object()).text;
  const std::string hint = "\n… (gekürzt: mit von/bis weiterlesen)";
  ASSERT_NE(t.find(hint + "\n\nbefehle: "), std::string::npos);
  EXPECT_NE(t.find("[149] "), std::string::npos);
  EXPECT_EQ(t.find("[150] "), std::string::npos);
}

TEST(Tools, InsertingMarkdown) {
  english();
  penmoro::doc::Editor e = editor_of({"Text"});
  expect(e, {"text_einfuegen", {{"markdown", "# Neu\nmit `code`"}, {"wo", "ende"}}, true, "Eingefügt.", 1});
  EXPECT_EQ(texts(e), (std::vector<std::string>{"Text", "Neu", "mit code"}));
  EXPECT_EQ(e.doc.body[1].style, penmoro::doc::Style::Heading1);
  for (const penmoro::doc::Run& r : e.doc.body[2].runs) EXPECT_FALSE(r.format.font && *r.format.font == "Courier New");
  // An empty last paragraph takes the first new paragraph's style.
  penmoro::doc::Editor f = editor_of({"Text", ""});
  expect(f, {"text_einfuegen", {{"markdown", "# Kopf"}, {"wo", "ende"}}, true, "Eingefügt.", 1});
  EXPECT_EQ(texts(f), (std::vector<std::string>{"Text", "Kopf"}));
  EXPECT_EQ(f.doc.body[1].style, penmoro::doc::Style::Heading1);
  // A selection is replaced; one undo brings it back.
  penmoro::doc::Editor g = editor_of({"alt text"});
  g.sel = {{0, 0}, {0, 3}};
  expect(g, {"text_einfuegen", {{"markdown", "neu"}}, true, "Eingefügt.", 1});
  EXPECT_EQ(texts(g), std::vector<std::string>{"neu text"});
  ASSERT_TRUE(g.history.undo(g.doc, g.sel));
  EXPECT_EQ(texts(g), std::vector<std::string>{"alt text"});
  expect(g, {"text_einfuegen", json::object(), false, "markdown fehlt", 0});
}

TEST(Tools, ReplacingAndDeletingParagraphs) {
  english();
  penmoro::doc::Editor e = editor_of({"a", "b", "c"});
  expect(e, {"absatz_ersetzen", {{"absatz", 5}, {"markdown", "x"}}, false, "Absatz 5 gibt es nicht (0 bis 2).", 0});
  expect(e, {"absatz_ersetzen", {{"absatz", -1}, {"markdown", "x"}}, false, "absatz fehlt", 0});
  expect(e, {"absatz_ersetzen", {{"absatz", 1.0}, {"markdown", "x"}}, false, "absatz fehlt", 0});
  expect(e, {"absatz_ersetzen", {{"absatz", 1}}, false, "markdown fehlt", 0});
  expect(e, {"absatz_ersetzen", {{"absatz", 1}, {"markdown", "B"}}, true, "Absatz 1 ersetzt.", 1});
  EXPECT_EQ(texts(e), (std::vector<std::string>{"a", "B", "c"}));
  expect(e, {"absaetze_loeschen", {{"von", 1}, {"bis", 0}}, true, "Absätze 1 bis 1 gelöscht.", 1});
  EXPECT_EQ(texts(e), (std::vector<std::string>{"a", "c"}));
  expect(e, {"absaetze_loeschen", json::object(), false, "von fehlt", 0});
  penmoro::doc::Editor one = editor_of({"nur"});
  expect(one, {"absaetze_loeschen", {{"von", 0}}, true, "Absätze 0 bis 0 gelöscht.", 1});
  EXPECT_EQ(texts(one), std::vector<std::string>{""});
}

TEST(Tools, Formatting) {
  english();
  penmoro::doc::Editor e = editor_of({"Haus und haus und Haus", "Haus"});
  expect(e, {"formatieren", {{"absatz", 0}, {"text", "Haus"}, {"fett", true}}, true, "Formatiert.", 1});
  EXPECT_TRUE(e.doc.body[0].fmt_at(1).bold);
  EXPECT_FALSE(e.doc.body[0].fmt_at(11).bold);   // "haus"
  EXPECT_TRUE(e.doc.body[0].fmt_at(20).bold);
  EXPECT_FALSE(e.doc.body[1].fmt_at(1).bold);    // outside the paragraphs
  expect(e, {"formatieren", {{"absatz", 0}, {"text", "Maus"}}, false, "\"Maus\" steht nicht in Absatz 0 bis 0.", 1});
  expect(e, {"formatieren", {{"absatz", 1}, {"groesse", 12.5}}, true, "Formatiert.", 1});
  EXPECT_EQ(e.doc.body[1].fmt_at(1).size, 12.5f);
  expect(e, {"formatieren", {{"absatz", 1}, {"groesse", "12"}}, true, "Formatiert.", 1});
  EXPECT_EQ(e.doc.body[1].fmt_at(1).size, 12.5f);
  // Sizes stay in the font dialog's range.
  expect(e, {"formatieren", {{"absatz", 1}, {"groesse", 1e9}}, true, "Formatiert.", 1});
  EXPECT_EQ(e.doc.body[1].fmt_at(1).size, 1638.0f);
  expect(e, {"formatieren", {{"absatz", 1}, {"groesse", -4}}, true, "Formatiert.", 1});
  EXPECT_EQ(e.doc.body[1].fmt_at(1).size, 1.0f);
  expect(e, {"formatieren", {{"absatz", 1}, {"groesse", std::numeric_limits<double>::infinity()}}, true, "Formatiert.", 1});
  EXPECT_EQ(e.doc.body[1].fmt_at(1).size, 1.0f);
  struct Para {
    json args;
    penmoro::doc::Align align;
    penmoro::doc::Style style;
    bool list;
  };
  for (const Para& p : {Para{{{"ausrichtung", "links"}}, penmoro::doc::Align::Left, penmoro::doc::Style::Normal, false},
                        Para{{{"ausrichtung", "zentriert"}, {"liste", "aufzählung"}}, penmoro::doc::Align::Center, penmoro::doc::Style::Normal, true},
                        Para{{{"ausrichtung", "quer"}, {"liste", "keine"}}, penmoro::doc::Align::Left, penmoro::doc::Style::Normal, false},
                        Para{{{"vorlage", "HEADING 2"}}, penmoro::doc::Align::Left, penmoro::doc::Style::Heading2, false},
                        Para{{{"vorlage", "Überschrift 2"}}, penmoro::doc::Align::Left, penmoro::doc::Style::Heading2, false},
                        Para{{{"vorlage", "html preformatted"}}, penmoro::doc::Align::Left, penmoro::doc::Style::Code, false},
                        Para{{{"vorlage", "gibt es nicht"}}, penmoro::doc::Align::Left, penmoro::doc::Style::Code, false}}) {
    json a = p.args;
    a["absatz"] = 0;
    expect(e, {"formatieren", a, true, "Formatiert.", 1});
    EXPECT_EQ(e.doc.body[0].align, p.align);
    EXPECT_EQ(e.doc.body[0].style, p.style);
    EXPECT_EQ(e.doc.body[0].list.has_value(), p.list);
  }
}

TEST(Tools, Tables) {
  english();
  penmoro::doc::Editor e = editor_of({"vor", "nach"});
  e.sel = caret(0, 3);
  expect(e, {"tabelle_einfuegen", {{"zeilen", json::array({json::array({"A", "B"}), json::array({"C"})})}, {"wo", "nach_absatz"}, {"absatz", 0}}, true,
             "Tabelle mit 2 Zeilen und 2 Spalten eingefügt.", 1});
  std::vector<std::string> cells;
  for (const penmoro::doc::Para& p : e.doc.body)
    if (p.cell) cells.push_back(p.text());
  EXPECT_EQ(cells, (std::vector<std::string>{"A", "B", "C", ""}));
  const std::size_t first = e.sel.caret.para;
  EXPECT_TRUE(e.doc.body[first].fmt_at(1).bold);
  EXPECT_FALSE(e.doc.body[first + 2].fmt_at(1).bold);
  // With the caret in that table the next one follows it after one empty paragraph.
  expect(e, {"tabelle_einfuegen", {{"zeilen", json::array({json::array({"X"})})}}, true, "Tabelle mit 1 Zeilen und 1 Spalten eingefügt.", 1});
  const std::size_t x = e.sel.caret.para;
  EXPECT_EQ(e.doc.body[x].text(), "X");
  EXPECT_FALSE(e.doc.body[x - 1].cell);
  EXPECT_EQ(e.doc.body[x - 1].text(), "");
  EXPECT_TRUE(e.doc.body[x - 2].cell);
  expect(e, {"tabelle_einfuegen", {{"zeilen", json::array({json::array()})}}, false, "Die Tabelle ist leer.", 0});
  expect(e, {"tabelle_einfuegen", {{"zeilen", json::array({json::array({1, 2})})}}, false, "zeilen: Liste von Zeilen mit Texten", 0});
}

TEST(Tools, SearchCommandsHeaderAndNewDocument) {
  english();
  penmoro::doc::Editor e = editor_of({"Haus haus"});
  expect(e, {"suchen_ersetzen", {{"suchen", ""}, {"ersetzen", "x"}}, true, "0 Mal ersetzt.", 1});
  expect(e, {"suchen_ersetzen", {{"suchen", "Haus"}, {"ersetzen", "Boot"}, {"gross_klein", true}}, true, "1 Mal ersetzt.", 1});
  expect(e, {"suchen_ersetzen", {{"ersetzen", "Boot"}}, false, "suchen fehlt", 0});
  EXPECT_EQ(texts(e), std::vector<std::string>{"Boot haus"});

  for (const char* bad : {"file.save", "design.watermark_dialog", "spell.learn.Haus", "link.open", "ai.new_document {}",
                          "view.fullscreen", "edit.paste", "orbela.share"})
    expect(e, {"befehl", {{"id", bad}}, false, std::string("Den Befehl ") + bad + " kann Orbela AI nicht ausführen.", 0});
  const auto ok = penmoro::ai::run(e, "befehl", {{"id", "design.watermark.ENTWURF"}});
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.text, "Befehl design.watermark.ENTWURF ausgeführt.");
  EXPECT_EQ(ok.command, "design.watermark.ENTWURF");
  expect(e, {"befehl", json::object(), false, "id fehlt", 0});
  expect(e, {"unbekannt", json::object(), false, "Unbekanntes Werkzeug unbekannt.", 0});

  expect(e, {"kopfzeile_fusszeile", {{"wo", "fusszeile"}, {"ausrichtung", "mitte"}, {"text", "Seite {seite} von {seiten}"}}, true,
             "Fußzeile gesetzt.", 1});
  ASSERT_EQ(e.doc.footer.size(), 1u);
  const penmoro::doc::Para& f = e.doc.footer[0];
  EXPECT_EQ(f.align, penmoro::doc::Align::Center);
  ASSERT_GE(f.runs.size(), 4u);
  EXPECT_EQ(f.runs[0].text, "Seite ");
  EXPECT_EQ(f.runs[1].field, penmoro::doc::FieldKind::Page);
  EXPECT_EQ(f.runs[2].text, " von ");
  EXPECT_EQ(f.runs[3].field, penmoro::doc::FieldKind::NumPages);
  expect(e, {"kopfzeile_fusszeile", {{"wo", "fusszeile"}, {"text", "   "}}, true, "Fußzeile gesetzt.", 1});
  EXPECT_TRUE(e.doc.footer.empty());
  expect(e, {"kopfzeile_fusszeile", {{"wo", "oben"}, {"text", "Kopf"}}, true, "Kopfzeile gesetzt.", 1});
  EXPECT_EQ(e.doc.header.size(), 1u);

  const auto n = penmoro::ai::run(e, "neues_dokument", {{"vorlage", "brief"}});
  EXPECT_TRUE(n.ok);
  EXPECT_EQ(n.text, "Neues Dokument angelegt.");
  EXPECT_EQ(n.command, "ai.new_document {\"markdown\":\"\",\"titel\":\"\",\"vorlage\":1}");
}

TEST(Tools, CallsWorkOnTheBodyWhileAHeaderIsEdited) {
  english();
  penmoro::doc::Editor e = editor_of({"Körper"});
  e.doc.header.push_back(penmoro::doc::Para::with_text("Kopf", {}));
  e.enter_story(penmoro::doc::Story::Header, 0);
  const auto o = penmoro::ai::run(e, "dokument_lesen", json::object());
  EXPECT_EQ(o.text.substr(0, 18), "[0] (Normal) Körp");
  EXPECT_EQ(e.story, penmoro::doc::Story::Body);
}

TEST(Kontext, DescribesTheDocument) {
  english();
  penmoro::doc::Editor e = editor_of({""}, plattform::Lang::En);
  EXPECT_EQ(penmoro::ai::kontext(e, 1),
            "Programm: Penmoro (Textverarbeitung). Dokument: Document1. 1 Absätze, 1 Seiten, 0 Wörter. Einfügemarke in Absatz 0.");
  penmoro::doc::Editor h = editor_of({"Einleitung", "zwei Wörter"});
  h.doc.body[0].style = penmoro::doc::Style::Heading1;
  h.sel = {{1, 5}, {1, 0}};
  EXPECT_EQ(penmoro::ai::kontext(h, 3),
            "Programm: Penmoro (Textverarbeitung). Dokument: Document1. 2 Absätze, 3 Seiten, 3 Wörter. Einfügemarke in Absatz 1."
            " Markiert (Absatz 1 bis 1): \"zwei \". Überschriften: [0] Einleitung.");
}

}  // namespace
