// Document files: formats by extension, opening each format, the lost list, the path a
// save writes and saving atomically without touching the target on failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "penmoro/doc/files.h"
#include "plattform/files.h"
#include "testsupport/as_user.h"
#include "testsupport/files.h"
#include "support.h"

namespace penmoro::doc {
namespace {

using testsupport::names_in;

namespace fs = std::filesystem;
using testing::doc_of;
using testing::texts;
using V = std::vector<std::string>;

using testsupport::slurp;
using testsupport::spit;

// A private folder under /tmp, removed afterwards even when a test took away its rights.
struct TempDir : testsupport::TempDir {
  TempDir() : testsupport::TempDir("penmoro-files-test") {}
};

// A stand-in for the Word package writer: the plain text, so tests can see what went out.
struct FakeDocx {
  FakeDocx() {
    test_hooks::set_docx_writer([](const Doc& d) -> plattform::Result<std::string> {
      return "DOCX:" + d.plain(0, 0, d.end().para, d.end().offset);
    });
  }
  ~FakeDocx() { test_hooks::set_docx_writer(nullptr); }
};

TEST(Format, ByExtension) {
  struct Case {
    const char* path;
    std::optional<Format> format;
  };
  const Case cases[] = {
      {"Brief.DOCX", Format::Docx},     {"a/b/Makro.docm", Format::Docx},
      {"Vorlage.dotx", Format::Docx},   {"Vorlage.DotM", Format::Docx},
      {"notes.Markdown", Format::Markdown}, {"archive.tar.md", Format::Markdown},
      {"page.HTM", Format::Html},       {"x.html", Format::Html},
      {"liste.txt", Format::Text},      {"liste.TEXT", Format::Text},
      {".md", std::nullopt},            {"README", std::nullopt},
      {"a/..", std::nullopt},           {"a/", std::nullopt},
      {"bild.png", std::nullopt},       {"x.\xC3\x28", std::nullopt},
      {"file.", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(format_from_path(c.path), c.format) << c.path;
}

TEST(Stem, WithoutLastExtension) {
  EXPECT_EQ(file_stem("Notizen.txt"), "Notizen");
  EXPECT_EQ(file_stem("a.tar.gz"), "a.tar");
  EXPECT_EQ(file_stem(".profile"), ".profile");
  EXPECT_EQ(file_stem("README"), "README");
}

TEST(Lost, LabelsAndCounts) {
  EXPECT_EQ(lost_label(Lost::Template), "the document template (Penmoro saves a normal document)");
  EXPECT_EQ(lost_label(Lost::Pictures), "pictures in formats Penmoro can't show (EMF, WMF, TIFF, SVG, BMP)");
  EXPECT_FALSE(lost_counted(Lost::Sections));
  EXPECT_FALSE(lost_counted(Lost::Macros));
  EXPECT_FALSE(lost_counted(Lost::Template));
  EXPECT_TRUE(lost_counted(Lost::Comments));
}

TEST(Lost, ByNameOnceAndSorted) {
  Doc d;
  d.lost = {{Lost::Pictures, 2}, {Lost::Template, 1}, {Lost::Comments, 4}};
  note_lost_by_name(d, "Vorlage.DOTM");
  const std::vector<std::pair<Lost, std::uint32_t>> want = {
      {Lost::Comments, 4}, {Lost::Macros, 1}, {Lost::Template, 1}, {Lost::Pictures, 2}};
  EXPECT_EQ(d.lost, want);
  note_lost_by_name(d, "Vorlage.dotm");
  EXPECT_EQ(d.lost, want);
  Doc plain;
  note_lost_by_name(plain, "x.docx");
  EXPECT_TRUE(plain.lost.empty());
}

TEST(Open, TextFileTakesStemAsTitle) {
  TempDir t;
  spit(t.path / "Notizen.txt", "eins\r\nzwei\n\ndrei\xFF");
  auto d = open(t.path / "Notizen.txt");
  ASSERT_TRUE(d) << d.error().message;
  EXPECT_EQ(d->title, "Notizen");
  EXPECT_EQ(texts(*d), (V{"eins", "zwei", "", "drei\xEF\xBF\xBD"}));
}

TEST(Open, MarkdownAndHtml) {
  TempDir t;
  spit(t.path / "a.md", "# Titel\n\n- Punkt\n");
  auto md = open(t.path / "a.md");
  ASSERT_TRUE(md);
  EXPECT_EQ(md->body[0].style, Style::Heading1);
  EXPECT_TRUE(md->body[1].list);
  spit(t.path / "b.HTML",
       "<html><head><title>T</title></head><body><p>Eins</p><p>A &amp;lt; B</p><!-- x --><p>&#8364; &auml;</p></body></html>");
  auto html = open(t.path / "b.HTML");
  ASSERT_TRUE(html);
  EXPECT_EQ(texts(*html), (V{"Eins", "A &lt; B", "\xE2\x82\xAC \xC3\xA4"}));
  EXPECT_EQ(html->title, "b");
}

TEST(Open, UnknownExtensionByContent) {
  TempDir t;
  spit(t.path / "daten", "Zeile");
  auto text = open(t.path / "daten");
  ASSERT_TRUE(text);
  EXPECT_EQ(texts(*text), (V{"Zeile"}));
  // Bytes that start like a ZIP go to the Word reader, whose error comes back unchanged.
  spit(t.path / "paket", "PK\x03\x04 not really");
  auto pk = open(t.path / "paket");
  ASSERT_FALSE(pk);
  EXPECT_FALSE(pk.error().message.empty());
}

// Worded for the user by its kind and the file's name, not as the system's English line with the
// whole path, so that the catalogue can word it in the language of the moment.
TEST(Open, AMissingFileIsToldByItsNameInTheUsersWords) {
  TempDir t;
  auto d = open(t.path / "fehlt.txt");
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error().kind, plattform::ErrorKind::NotFound);
  EXPECT_EQ(d.error().key, "The file “{}” does not exist (any more).");
  EXPECT_EQ(d.error().args, std::vector<std::string>{"fehlt.txt"});
  EXPECT_EQ(d.error().message.find(t.path.string()), std::string::npos) << d.error().message;
  EXPECT_EQ(d.error().message.find("No such file"), std::string::npos) << d.error().message;
}

TEST(SavePath, TemplatesAndMacrosGetNewDocxName) {
  TempDir t;
  EXPECT_EQ(save_path(t.path / "Vorlage.dotx"), t.path / "Vorlage.docx");
  spit(t.path / "Vorlage.docx", "x");
  EXPECT_EQ(save_path(t.path / "Vorlage.dotx"), t.path / "Vorlage (2).docx");
  spit(t.path / "Vorlage (2).docx", "x");
  EXPECT_EQ(save_path(t.path / "Vorlage.dotx"), t.path / "Vorlage (3).docx");
  EXPECT_EQ(save_path(t.path / "Makro.DOCM"), t.path / "Makro.docx");
  EXPECT_EQ(save_path(t.path / "Bericht.docx"), t.path / "Bericht.docx");
  EXPECT_EQ(save_path(t.path / "x.rtf"), t.path / "x.rtf");
}

TEST(Save, VorlageSavesAsDocxThenNumbered) {
  TempDir t;
  FakeDocx fake;
  spit(t.path / "Vorlage.dotx", "original template");
  const Doc d = doc_of({"Inhalt"});
  auto first = save(d, t.path / "Vorlage.dotx");
  ASSERT_TRUE(first) << first.error().message;
  EXPECT_EQ(*first, t.path / "Vorlage.docx");
  auto second = save(d, t.path / "Vorlage.dotx");
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, t.path / "Vorlage (2).docx");
  EXPECT_EQ(slurp(t.path / "Vorlage.dotx"), "original template");
  EXPECT_EQ(slurp(t.path / "Vorlage (2).docx"), "DOCX:Inhalt");
  EXPECT_EQ(names_in(t.path), (V{"Vorlage (2).docx", "Vorlage.docx", "Vorlage.dotx"}));
}

TEST(Save, FormatsByTargetExtension) {
  TempDir t;
  FakeDocx fake;
  Doc d = doc_of({"# eins", "zwei"});
  d.insert_image(1, 0, Image::create(testing::png_bytes(), 1, 1));
  ASSERT_TRUE(save(d, t.path / "a.txt"));
  EXPECT_EQ(slurp(t.path / "a.txt"), "# eins\nzwei");
  ASSERT_TRUE(save(d, t.path / "a.rtf"));
  EXPECT_EQ(slurp(t.path / "a.rtf"), "DOCX:# eins\nzwei");  // any other extension: a Word package
  ASSERT_TRUE(save(d, t.path / "a.md"));
  EXPECT_EQ(slurp(t.path / "a.md"), "# eins\n\nzwei\n\n");
  ASSERT_TRUE(save(d, t.path / "a.html"));
  EXPECT_EQ(slurp(t.path / "a.html").rfind("<!doctype html>\n", 0), 0u);
  ASSERT_TRUE(save(Doc{}, t.path / "leer.txt"));
  EXPECT_EQ(slurp(t.path / "leer.txt"), "");
  EXPECT_EQ(names_in(t.path), (V{"a.html", "a.md", "a.rtf", "a.txt", "leer.txt"}));
}

TEST(Save, WriterFailureWritesNothing) {
  TempDir t;
  test_hooks::set_docx_writer([](const Doc&) -> plattform::Result<std::string> {
    return plattform::fail(plattform::ErrorKind::Failed, "Das Paket lässt sich nicht bauen.");
  });
  spit(t.path / "a.docx", "old");
  auto r = save(Doc{}, t.path / "a.docx");
  test_hooks::set_docx_writer(nullptr);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "Das Paket lässt sich nicht bauen.");
  EXPECT_EQ(slurp(t.path / "a.docx"), "old");
}

TEST(Save, KeepsModeOfTarget) {
  TempDir t;
  const fs::path target = t.path / "a.txt";
  spit(target, "old");
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(save(doc_of({"neu"}), target));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(slurp(target), "neu");
}

TEST(Save, ALinkStaysALinkAndItsFileReceivesTheContent) {
  TempDir t;
  const fs::path real = t.path / "echt.txt";
  const fs::path link = t.path / "Verweis.txt";
  spit(real, "alt");
  fs::create_symlink(real, link);
  auto r = save(doc_of({"neu"}), link);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(*r, link);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(slurp(real), "neu");
}

TEST(Save, ALinkThatLeadsNowhereIsRefusedAndStays) {
  TempDir t;
  const fs::path link = t.path / "Verweis.txt";
  fs::create_symlink(t.path / "fehlt" / "x.txt", link);
  EXPECT_FALSE(save(doc_of({"neu"}), link));
  EXPECT_TRUE(fs::is_symlink(link));
}

TEST(Save, FailedWriteLeavesTargetAndNoTemporaryFile) {
  TempDir t;
  const fs::path target = t.path / "Bericht.md";
  spit(target, "original");
  plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  auto r = save(doc_of({"neu"}), target);
  plattform::test_hooks::set_write_fault(nullptr);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().message.find("No space left"), std::string::npos) << r.error().message;
  EXPECT_EQ(slurp(target), "original");
  EXPECT_EQ(names_in(t.path), (V{"Bericht.md"}));
}

TEST(Save, ReadOnlyFolderFailsWithSystemMessage) {
  TempDir t;
  const fs::path target = t.path / "Bericht.txt";
  spit(target, "original");
  // Root ignores folder modes: the attempt runs as an unprivileged user in a child.
  ASSERT_TRUE(testsupport::hand_over({t.path, target}));
  ::chmod(t.path.c_str(), 0555);
  const testsupport::Ended ended = testsupport::run_as_other_user([&] {
    auto r = save(doc_of({"neu"}), target);
    if (r) return 1;
    return r.error().message.find("Permission denied") != std::string::npos ? 0 : 2;
  });
  ::chmod(t.path.c_str(), 0755);
  ASSERT_EQ(ended.signal, 0);
  EXPECT_EQ(ended.code, 0);
  EXPECT_EQ(slurp(target), "original");
  EXPECT_EQ(names_in(t.path), (V{"Bericht.txt"}));
}

TEST(Save, OpenSaveOpenKeepsMarkdown) {
  TempDir t;
  spit(t.path / "in.md", "# Kopf\n\nText mit **fett** und *kursiv*\n\n1. eins\n2. zwei\n\n> Zitat\n\n");
  auto d = open(t.path / "in.md");
  ASSERT_TRUE(d);
  ASSERT_TRUE(save(*d, t.path / "out.md"));
  EXPECT_EQ(slurp(t.path / "out.md"), slurp(t.path / "in.md"));
}

}  // namespace
}  // namespace penmoro::doc
