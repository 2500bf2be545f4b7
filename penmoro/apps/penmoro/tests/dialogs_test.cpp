// What the window's dialogs change: the document properties only when a text differs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app_support.h"
#include "penmoro/layout/page.h"
#include "dialogs/dialogs.h"
#include "penmoro/editor/objects.h"
#include "penmoro/editor/typing.h"
#include "i18n/i18n.h"
#include "appkit/keys.h"
#include "picture/picture.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

class Dialogs : public testing::Test, public AppFixture {};

TEST_F(Dialogs, PropertiesChangeTheDocumentOnlyWhenATextDiffers) {
  app::App a = make();
  a.run_command(ctx, "file.properties");
  ASSERT_TRUE(a.shown<dialogs::Properties>());
  const auto [title, author] = *a.shown<dialogs::Properties>();
  a.apply_properties(title, author);
  EXPECT_FALSE(a.editor.modified);
  a.apply_properties("Angebot", author);
  EXPECT_TRUE(a.editor.modified);
  EXPECT_EQ(a.editor.doc.title, "Angebot");
  EXPECT_EQ(a.editor.doc.author, author);
}

TEST_F(Dialogs, GalleryAnswers) {
  const std::string path = write("Alt.txt", "Alt\n");
  app::App a = make(app::Launch{app::Launch::Default{}});
  ASSERT_TRUE(a.gallery_open);
  // A template builds in the blank window, without a path and outside the recent list.
  a.gallery_answer(gallery::Template{3});
  EXPECT_FALSE(a.gallery_open);
  EXPECT_FALSE(a.editor.path);
  EXPECT_FALSE(a.editor.modified);
  EXPECT_GT(a.editor.doc.body.size(), 1u);
  EXPECT_TRUE(a.settings.recent.empty());
  // In a window with text it asks for a new window.
  a.gallery_open = true;
  a.gallery_answer(gallery::Template{3});
  EXPECT_EQ(rec->windows, (std::vector<std::vector<std::string>>{{"--vorlage", "3"}}));
  EXPECT_FALSE(a.gallery_open);
  // A recent file that opens elsewhere leaves the gallery shown; Close hides it.
  a.gallery_open = true;
  a.gallery_answer(gallery::Recent{path});
  EXPECT_TRUE(a.gallery_open);
  EXPECT_EQ(rec->windows.back(), (std::vector<std::string>{path}));
  a.gallery_answer(gallery::Open{});
  EXPECT_EQ(dialogs->requests.size(), 1u);
  EXPECT_TRUE(a.gallery_open);
  a.gallery_answer(gallery::Close{});
  EXPECT_FALSE(a.gallery_open);

  app::App blank = make(app::Launch{app::Launch::Default{}});
  blank.gallery_answer(gallery::Recent{path});
  EXPECT_FALSE(blank.gallery_open);
  EXPECT_EQ(blank.editor.path, std::filesystem::path(path));
}

}  // namespace

// [SECTION] Answers, the dialogs' logic and what the application does with them.
namespace {

namespace fs = std::filesystem;

std::string picture_bytes() { return testsupport::slurp(fs::path(TARVOLO_TEST_DIR) / "tests" / "data" / "bild.png"); }

penmoro::doc::Para text_para(std::string_view text, float indent = 0) {
  penmoro::doc::Para p = penmoro::doc::Para::with_text(text, {});
  p.indent_left = indent;
  return p;
}

TEST(DialogAnswers, ButtonRowsAndKeys) {
  struct Case {
    bool ok, cancel, enter, escape, enabled;
    std::optional<dialogs::Answer> want;
  };
  const Case cases[] = {
      {false, false, false, false, true, std::nullopt}, {true, false, false, false, true, dialogs::Answer::Ok},
      {false, false, true, false, true, dialogs::Answer::Ok}, {false, true, false, false, true, dialogs::Answer::Cancel},
      {false, false, false, true, true, dialogs::Answer::Cancel},
      // Cancel is evaluated last and wins.
      {false, false, true, true, true, dialogs::Answer::Cancel}, {true, true, false, false, true, dialogs::Answer::Cancel},
      // A disabled OK does nothing, by click or Enter.
      {true, false, true, false, false, std::nullopt}, {false, false, false, true, false, dialogs::Answer::Cancel},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dialogs::ok_cancel(c.ok, c.cancel, {c.enter, c.escape}, c.enabled), c.want)
        << c.ok << c.cancel << c.enter << c.escape << c.enabled;

  EXPECT_EQ(dialogs::unsaved(false, false, false, {}), std::nullopt);
  EXPECT_EQ(dialogs::unsaved(true, false, false, {}), dialogs::Unsaved::DontSave);
  EXPECT_EQ(dialogs::unsaved(false, false, false, {true, false}), dialogs::Unsaved::Save);
  EXPECT_EQ(dialogs::unsaved(false, false, false, {false, true}), dialogs::Unsaved::KeepOpen);
  EXPECT_EQ(dialogs::unsaved(false, false, true, {}), dialogs::Unsaved::KeepOpen);
  // Cancel and Save are answers, not "no answer yet".
  EXPECT_TRUE(dialogs::ok_cancel(false, true, {}).has_value());
  EXPECT_TRUE(dialogs::unsaved(false, true, false, {}).has_value());
}

TEST_F(Dialogs, UnsavedPromptWaitsKeepsOrCloses) {
  app::App a = make();
  penmoro::editor::type_text(a.editor, "Entwurf");
  a.run_command(ctx, "file.close");
  ASSERT_TRUE(a.shown<dialogs::SaveQuestion>());
  // A frame without an answer leaves the question up.
  a.answer_unsaved(ctx, std::nullopt);
  EXPECT_TRUE(a.shown<dialogs::SaveQuestion>());
  EXPECT_FALSE(a.close_confirmed);
  // Cancel withdraws the close request and keeps the text.
  a.answer_unsaved(ctx, dialogs::Unsaved::KeepOpen);
  EXPECT_FALSE(a.shown<dialogs::SaveQuestion>());
  EXPECT_FALSE(a.close_confirmed);
  EXPECT_EQ(a.editor.doc.body[0].text(), "Entwurf");
  // Save without a path asks for one; cancelled there, the window stays and asks again.
  a.run_command(ctx, "file.close");
  a.answer_unsaved(ctx, dialogs::Unsaved::Save);
  EXPECT_EQ(dialogs->requests.size(), 1u);
  EXPECT_FALSE(a.close_confirmed);
  EXPECT_TRUE(a.shown<dialogs::SaveQuestion>());
  // Don't Save closes.
  a.answer_unsaved(ctx, dialogs::Unsaved::DontSave);
  EXPECT_TRUE(a.close_confirmed);
}

TEST_F(Dialogs, UnsavedSaveWritesThenCloses) {
  app::App a = make();
  penmoro::editor::type_text(a.editor, "Brief");
  const fs::path target = dir.path / "Brief.docx";
  dialogs->answers.push_back({target});
  a.run_command(ctx, "file.close");
  a.answer_unsaved(ctx, dialogs::Unsaved::Save);
  EXPECT_TRUE(fs::exists(target));
  EXPECT_TRUE(a.close_confirmed);
}

TEST_F(Dialogs, LinkCompletesTheAddressOrRemovesTheLink) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"example.org", "https://example.org"}, {"mailto:eva@example.org", "mailto:eva@example.org"},
      {"#Kapitel.2", "#Kapitel.2"},           {"intranet", "intranet"},
      {"", ""},
  };
  for (const auto& [typed, stored] : cases) EXPECT_EQ(dialogs::link_address(std::string(typed)), stored) << typed;

  app::App a = make();
  a.run_command(ctx, "insert.link");
  ASSERT_TRUE(a.shown<dialogs::Link>());
  a.answer_link(std::nullopt, false);
  EXPECT_TRUE(a.shown<dialogs::Link>());
  *a.shown<dialogs::Link>() = {"Tarvolo", "tarvolo.example"};
  a.answer_link(dialogs::Answer::Ok, false);
  EXPECT_FALSE(a.shown<dialogs::Link>());
  EXPECT_EQ(a.editor.doc.body[0].text(), "Tarvolo");
  ASSERT_TRUE(penmoro::editor::link_here(a.editor));
  EXPECT_EQ(penmoro::editor::link_here(a.editor)->second, "https://tarvolo.example");
  // Remove Link takes the link away and does not apply the typed address.
  a.editor.sel = {{0, 0}, {0, 7}};
  a.run_command(ctx, "insert.link");
  a.shown<dialogs::Link>()->second = "other.example";
  a.answer_link(dialogs::Answer::Cancel, true);
  EXPECT_FALSE(a.shown<dialogs::Link>());
  EXPECT_FALSE(penmoro::editor::link_here(a.editor));
  EXPECT_EQ(a.editor.doc.body[0].text(), "Tarvolo");
}

TEST_F(Dialogs, WordCountCountsTheBody) {
  app::App a = make();
  a.editor.doc.body = {text_para("Hallo Welt!"), text_para("")};
  a.run_command(ctx, "tools.word_count");
  EXPECT_TRUE((a.shown<dialogs::WordCount>() != nullptr));
  const dialogs::Counts c = dialogs::count(a.editor, 0);
  EXPECT_EQ(c.pages, 1u);
  EXPECT_EQ(c.words, 2u);
  EXPECT_EQ(c.characters, 11u);
  EXPECT_EQ(c.characters_no_spaces, 10u);
  EXPECT_EQ(c.paragraphs, 1u);
}

TEST_F(Dialogs, WordCountInTheHeaderCountsItsWordsAndTheBodysParagraphs) {
  app::App a = make();
  a.editor.doc.body = {text_para("eins zwei drei"), text_para("vier")};
  a.editor.doc.header = {text_para("Kopf")};
  a.editor.enter_story(penmoro::doc::Story::Header, 0);
  const dialogs::Counts c = dialogs::count(a.editor, 0);
  EXPECT_EQ(c.words, 1u);
  EXPECT_EQ(c.characters, 4u);
  EXPECT_EQ(c.paragraphs, 2u);
  EXPECT_EQ(c.characters_no_spaces, 16u);
}

TEST_F(Dialogs, ParagraphAppliesOnlyTheChangedFieldToEverySelectedParagraph) {
  app::App a = make();
  a.editor.doc.body = {text_para("Eins", 10), text_para("Zwei", 20), text_para("Drei", 30)};
  a.editor.doc.body[2].space_after = 12;
  a.editor.sel = {{0, 0}, {2, 4}};
  a.run_command(ctx, "fmt.paragraph");
  ASSERT_TRUE((a.shown<dialogs::Paragraph>() != nullptr));
  const penmoro::doc::Para shown = a.editor.doc.body[2];
  // Drawing the dialog without touching it changes nothing and adds no step.
  const auto steps = a.editor.history.undo_count();
  a.edit_paragraph(shown, shown);
  EXPECT_EQ(a.editor.history.undo_count(), steps);
  EXPECT_FALSE(a.editor.modified);

  penmoro::doc::Para edited = shown;
  edited.align = penmoro::doc::Align::Center;
  a.edit_paragraph(shown, edited);
  EXPECT_EQ(a.editor.history.undo_count(), steps + 1);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(a.editor.doc.body[i].align, penmoro::doc::Align::Center) << i;
    // Each keeps its own indent and spacing.
    EXPECT_EQ(a.editor.doc.body[i].indent_left, 10.0f * static_cast<float>(i + 1)) << i;
  }
  EXPECT_FALSE(a.editor.doc.body[0].space_after);
  EXPECT_EQ(a.editor.doc.body[2].space_after, 12.0f);

  // A second field is a step of its own.
  edited = a.editor.doc.body[2];
  const penmoro::doc::Para before = edited;
  edited.indent_left = 1 * dialogs::POINTS_PER_CM;
  a.edit_paragraph(before, edited);
  EXPECT_EQ(a.editor.history.undo_count(), steps + 2);
  for (const penmoro::doc::Para& p : a.editor.doc.body) EXPECT_FLOAT_EQ(p.indent_left, 28.346457f);
}

// The dialog's "Left Indent" on a list item sets the level its text is drawn at, for every
// selected item.
TEST_F(Dialogs, ParagraphLeftIndentOnAListItemSetsItsLevel) {
  app::App a = make();
  a.editor.doc.body = {text_para("Eins", 0), text_para("Zwei", 0)};
  for (penmoro::doc::Para& p : a.editor.doc.body) p.list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 0};
  a.editor.sel = {{0, 0}, {1, 4}};
  a.run_command(ctx, "fmt.paragraph");
  const penmoro::doc::Para shown = a.editor.doc.body[1];
  penmoro::doc::Para edited = shown;
  penmoro::layout::set_drawn_left(edited, 2.54f * dialogs::POINTS_PER_CM, false);
  a.edit_paragraph(shown, edited);
  for (const penmoro::doc::Para& p : a.editor.doc.body) {
    EXPECT_EQ(p.list->level, 1);
    EXPECT_FLOAT_EQ(p.indent_left, 0);
    EXPECT_FLOAT_EQ(penmoro::layout::drawn_indents(p, false).left, 72);
  }
}

TEST(DialogLogic, SymbolsAreSixtyTwoCharactersInOrder) {
  const auto list = dialogs::symbol_list();
  ASSERT_EQ(list.size(), 62u);
  EXPECT_EQ(list[0], "€");
  EXPECT_EQ(list[10], "°");
  EXPECT_EQ(list[49], "ß");
  EXPECT_EQ(list[50], "ẞ");
  EXPECT_EQ(list[61], "œ");
}

TEST(DialogLogic, StyleSize) {
  EXPECT_EQ(dialogs::style_size(penmoro::doc::Style::Title, 11), 28.0f);  // 27.5, halves away from zero
  EXPECT_EQ(dialogs::style_size(penmoro::doc::Style::Heading1, 11), 18.0f);
  EXPECT_EQ(dialogs::style_size(penmoro::doc::Style::Code, 11), 10.0f);
  EXPECT_EQ(dialogs::style_size(penmoro::doc::Style::Normal, 12), 12.0f);
}

TEST(DialogLogic, StyleSpacing) {
  EXPECT_EQ(dialogs::style_spacing(penmoro::doc::Style::Normal).after, 8.0f);
  EXPECT_EQ(dialogs::style_spacing(penmoro::doc::Style::Normal).line, 1.15f);
  EXPECT_EQ(dialogs::style_spacing(penmoro::doc::Style::Heading1).before, 18.0f);
  EXPECT_EQ(dialogs::style_spacing(penmoro::doc::Style::Code).after, 0.0f);
  EXPECT_EQ(dialogs::style_spacing(penmoro::doc::Style::Toc3).after, 2.0f);
}

TEST_F(Dialogs, SpellingChangesOnlyAWordThatIsStillThere) {
  app::App a = make();
  a.settings.spell = false;
  a.editor.doc.body = {text_para("Grüße wrng.")};
  // The word's range counts characters: "Grüße " is 6 characters but 8 bytes.
  spelling::State s;
  s.word = "wrng";
  s.from = {0, 6};
  s.to = {0, 10};
  s.suggestions = {"wrong"};
  EXPECT_TRUE(dialogs::word_still_there(a.editor.doc, s));
  a.spelling_dialog = s;
  a.answer_spelling(dialogs::Spell::Change);
  EXPECT_EQ(a.editor.doc.body[0].text(), "Grüße wrong.");

  // Edited while the dialog stayed open: the word moved, nothing is overwritten.
  a.editor.doc.body = {text_para("Liebe Grüße wrng.")};
  EXPECT_FALSE(dialogs::word_still_there(a.editor.doc, s));
  a.spelling_dialog = s;
  a.answer_spelling(dialogs::Spell::Change);
  EXPECT_EQ(a.editor.doc.body[0].text(), "Liebe Grüße wrng.");
  // A paragraph that is gone or shorter is no match either.
  a.editor.doc.body = {text_para("Grüße")};
  EXPECT_FALSE(dialogs::word_still_there(a.editor.doc, s));
  s.from.para = s.to.para = 4;
  EXPECT_FALSE(dialogs::word_still_there(a.editor.doc, s));
}

TEST_F(Dialogs, FontDialogAppliesOnOkOnly) {
  app::App a = make();
  penmoro::editor::type_text(a.editor, "Text");
  a.editor.sel = {{0, 0}, {0, 4}};
  a.run_command(ctx, "fmt.font_dialog");
  ASSERT_TRUE(a.shown<dialogs::Font>());
  a.shown<dialogs::Font>()->bold = true;
  a.answer_font(dialogs::Answer::Cancel);
  EXPECT_FALSE(a.shown<dialogs::Font>());
  EXPECT_FALSE(a.editor.doc.body[0].fmt_at(1).bold);
  a.run_command(ctx, "fmt.font_dialog");
  a.shown<dialogs::Font>()->bold = true;
  a.answer_font(std::nullopt);
  EXPECT_TRUE(a.shown<dialogs::Font>());
  a.answer_font(dialogs::Answer::Ok);
  EXPECT_FALSE(a.shown<dialogs::Font>());
  EXPECT_TRUE(a.editor.doc.body[0].fmt_at(1).bold);
}

TEST_F(Dialogs, WatermarkTextAndValidity) {
  app::App a = make();
  a.run_command(ctx, "design.watermark_dialog");
  ASSERT_TRUE(a.shown<dialogs::WatermarkDialog>());
  a.shown<dialogs::WatermarkDialog>()->text = "   ";
  EXPECT_FALSE(dialogs::watermark_valid(*a.shown<dialogs::WatermarkDialog>()));
  a.answer_watermark(dialogs::Answer::Ok);
  EXPECT_FALSE(a.editor.doc.watermark_text);
  EXPECT_FALSE(a.editor.modified);
  a.run_command(ctx, "design.watermark_dialog");
  a.shown<dialogs::WatermarkDialog>()->text = "  Intern ";
  EXPECT_TRUE(dialogs::watermark_valid(*a.shown<dialogs::WatermarkDialog>()));
  a.answer_watermark(dialogs::Answer::Ok);
  EXPECT_EQ(a.editor.doc.watermark_text, "Intern");
  // Reopened, it shows the text; OK unchanged adds no step.
  a.run_command(ctx, "design.watermark_dialog");
  EXPECT_EQ(a.shown<dialogs::WatermarkDialog>()->text, "Intern");
  const auto steps = a.editor.history.undo_count();
  a.answer_watermark(dialogs::Answer::Ok);
  EXPECT_EQ(a.editor.history.undo_count(), steps);
  EXPECT_EQ(dialogs::scale_text(1.234f), "123 %");
  EXPECT_EQ(dialogs::scale_text(2.0f), "200 %");
}

TEST_F(Dialogs, WatermarkPictureOkComparesPictureScaleAndWashout) {
  app::App a = make();
  a.run_command(ctx, "design.watermark_picture");
  ASSERT_TRUE(a.shown<dialogs::WatermarkDialog>());
  EXPECT_FALSE(dialogs::watermark_valid(*a.shown<dialogs::WatermarkDialog>()));
  // The chosen file arrives through the picture queue.
  a.pictures->push({picture::For::Watermark, "logo.png", picture_bytes()});
  a.take_pictures();
  ASSERT_TRUE(a.shown<dialogs::WatermarkDialog>()->picture);
  EXPECT_EQ(a.shown<dialogs::WatermarkDialog>()->picture->name, "logo.png");
  a.shown<dialogs::WatermarkDialog>()->scale = 1.5f;
  a.answer_watermark(dialogs::Answer::Ok);
  ASSERT_TRUE(a.editor.doc.watermark_picture);
  const penmoro::doc::ImageRef first = a.editor.doc.watermark_picture->first;
  EXPECT_TRUE(a.editor.doc.watermark_picture->second);
  // Reopened on the current picture: its scale is found again, and OK alone changes nothing.
  a.run_command(ctx, "design.watermark_dialog");
  ASSERT_TRUE(a.shown<dialogs::WatermarkDialog>()->picture);
  EXPECT_TRUE(a.shown<dialogs::WatermarkDialog>()->use_picture);
  EXPECT_EQ(a.shown<dialogs::WatermarkDialog>()->scale, 1.5f);
  const auto steps = a.editor.history.undo_count();
  a.answer_watermark(dialogs::Answer::Ok);
  EXPECT_EQ(a.editor.history.undo_count(), steps);
  EXPECT_EQ(a.editor.doc.watermark_picture->first, first);
  // Only the washout changed: that is applied.
  a.run_command(ctx, "design.watermark_dialog");
  a.shown<dialogs::WatermarkDialog>()->washout = false;
  a.answer_watermark(dialogs::Answer::Ok);
  EXPECT_FALSE(a.editor.doc.watermark_picture->second);
  // Only the scale changed: the picture's size follows.
  a.run_command(ctx, "design.watermark_dialog");
  a.shown<dialogs::WatermarkDialog>()->scale = 2.0f;
  a.answer_watermark(dialogs::Answer::Ok);
  EXPECT_FLOAT_EQ(a.editor.doc.watermark_picture->first->width, first->width / 1.5f * 2.0f);
  // Cancel drops the state.
  a.run_command(ctx, "design.watermark_dialog");
  a.shown<dialogs::WatermarkDialog>()->washout = true;
  a.answer_watermark(dialogs::Answer::Cancel);
  EXPECT_FALSE(a.shown<dialogs::WatermarkDialog>());
  EXPECT_FALSE(a.editor.doc.watermark_picture->second);
}

TEST_F(Dialogs, AutoScaleFitsTheTextArea) {
  app::App a = make();
  dialogs::WatermarkDialog w = dialogs::WatermarkDialog::of(a.editor.doc, true, "x");
  ASSERT_TRUE(w.set_picture("logo.png", picture_bytes()));
  EXPECT_FALSE(w.set_picture("kaputt.png", "not a picture"));
  EXPECT_EQ(w.picture->name, "logo.png");
  const auto r = dialogs::watermark_result(w, a.editor.doc);
  const auto* p = std::get_if<dialogs::PictureWatermark>(&r);
  ASSERT_TRUE(p);
  const penmoro::doc::Doc& d = a.editor.doc;
  const float aw = d.page_width - d.margins[1] - d.margins[3], ah = d.page_height - d.margins[0] - d.margins[2];
  EXPECT_LE(p->image->width, aw + 0.01f);
  EXPECT_LE(p->image->height, ah + 0.01f);
  EXPECT_TRUE(std::fabs(p->image->width - aw) < 0.01f || std::fabs(p->image->height - ah) < 0.01f);
}

TEST_F(Dialogs, ShortcutsListAndFilter) {
  app::App a = make();
  a.run_command(ctx, "help.shortcuts");
  EXPECT_TRUE((a.shown<dialogs::Shortcuts>() != nullptr));
  const auto rows = a.shortcut_rows();
  ASSERT_FALSE(rows.empty());
  for (const auto& r : rows) EXPECT_FALSE(r.keys.empty()) << r.label;
  const auto bold = dialogs::filter_shortcuts(rows, "BOLD");
  ASSERT_FALSE(bold.empty());
  for (const auto& r : bold) EXPECT_NE(i18n::fold(r.label).find("bold"), std::string::npos);
  EXPECT_TRUE(dialogs::filter_shortcuts(rows, "zzzz").empty());
  EXPECT_EQ(dialogs::filter_shortcuts(rows, "").size(), rows.size());
}

// The dialog writes each shortcut the Linux way, in the interface language.
TEST_F(Dialogs, ShortcutRowsNameLinuxKeys) {
  app::App a = make();
  const struct {
    plattform::Lang lang;
    std::string_view label, keys;
  } cases[] = {
      {plattform::Lang::En, "Save As…", "Ctrl+Shift+S"},
      {plattform::Lang::De, "Speichern unter …", "Strg+Umschalt+S"},
      {plattform::Lang::Tr, "Farklı Kaydet…", "Ctrl+Shift+S"},
      {plattform::Lang::De, "Überschrift 1", "Strg+Alt+1"},
      {plattform::Lang::Pl, "Pisownia i gramatyka", "F7"},
  };
  for (const auto& c : cases) {
    LangGuard g(c.lang);
    const auto rows = a.shortcut_rows();
    for (const auto& r : rows) EXPECT_FALSE(appkit::keys::has_glyph(r.keys)) << r.label << " " << r.keys;
    const auto row = std::ranges::find(rows, c.label, &dialogs::ShortcutRow::label);
    ASSERT_NE(row, rows.end()) << c.label;
    EXPECT_EQ(row->keys, c.keys) << c.label;
  }
}

TEST_F(Dialogs, FindAndReplaceFollowsTheWindow) {
  LangGuard g(plattform::Lang::En);
  app::App a = make();
  a.editor.doc.body = {text_para("eins zwei eins")};
  a.run_command(ctx, "edit.replace");
  ASSERT_TRUE(a.find_open);
  a.editor.find_text = "eins";
  a.answer_find({.search = true});
  EXPECT_EQ(a.editor.find_matches.size(), 2u);
  a.editor.replace_text = "drei";
  a.answer_find({.replace_all = true});
  EXPECT_EQ(a.editor.doc.body[0].text(), "drei zwei drei");
  EXPECT_EQ(a.note, std::optional<std::string>("2 replacements"));  // Replace All says how many
  EXPECT_TRUE(a.editor.find_matches.empty());
  a.answer_find({.close = true});
  EXPECT_FALSE(a.find_open);
}

}  // namespace
