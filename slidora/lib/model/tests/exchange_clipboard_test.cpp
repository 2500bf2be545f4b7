// The history of copies and the exchange document: text matching, the history's order and
// limit, the document's form and its refusals, and a copy made in one process pasted in another.
#include "slidora/model/exchange_clipboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "slidora/model/exchange.h"
#include "plattform/base64.h"
#include "testsupport/child.h"
#include "testsupport/env.h"
#include "testsupport/files.h"

namespace slidora::model::exchange {
namespace {

namespace fs = std::filesystem;

// A private runtime folder of the test's own and an empty history.
class Clipboard : public ::testing::Test {
 protected:
  Clipboard() : runtime_("slidora-exchange") {
    env_.set("XDG_RUNTIME_DIR", runtime_.path.c_str());
    clear_history();
  }
  ~Clipboard() override { clear_history(); }

  static void clear_history() {
    std::lock_guard lock(CLIPBOARD_HISTORY.mutex);
    CLIPBOARD_HISTORY.entries.clear();
  }
  static std::vector<ClipboardEntry> history() {
    std::lock_guard lock(CLIPBOARD_HISTORY.mutex);
    return CLIPBOARD_HISTORY.entries;
  }

  // Runs `body` in a child process; true when it ended with status 0.
  template <class Body>
  static bool in_child(Body&& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      testsupport::limit_child(std::chrono::seconds(30), std::chrono::seconds(120));
      ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  testsupport::TempDir runtime_;
  testsupport::EnvGuard env_;
};

Shape clip_text_shape(std::uint64_t id, const std::string& text) {
  Shape s = Shape::geom(id, "Textfeld " + std::to_string(id), {1, 2, 3, 4}, "rect");
  s.text = TextBody::plain_text(text, RunStyle{});
  return s;
}

// The copy of one text shape, with a picture when `with_media`.
Copy copy_of(std::uint64_t id, const std::string& text, bool with_media = false) {
  Deck deck;
  Slide slide;
  slide.shapes.push_back(clip_text_shape(id, text));
  if (with_media) {
    Shape pic = Shape::geom(id + 1, "Bild", {0, 0, 9, 9}, "rect");
    pic.kind.v = Kind::Picture{deck.add_media("PNG bytes", "png"), {}};
    slide.shapes.push_back(pic);
  }
  const std::vector<std::uint64_t> ids{id, id + 1};
  return *copy(deck, slide, ids, nullptr);
}

TEST(ExchangeText, SameClipboardText) {
  struct Case {
    std::string stored, current;
    bool same;
  };
  const Case cases[] = {
      {"Hallo", "Hallo", true},
      {"Hallo", "hallo", false},
      {"a\r\nb", "a\nb", true},
      {"a\rb", "ab", true},
      {"Hallo  \n\t", "Hallo", true},
      {"Hallo", "Hallo\xC2\xA0\xE2\x80\x83", true},  // no-break and em space trail too
      {" Hallo", "Hallo", false},
      {"Hallo", "\tHallo", false},
      {"", "", false},
      {" \r\n", " \r\n", false},
      {"\xC2\xA0", "", false},
      {"Hallo", "", false},
      {"a\tb", "a b", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(same_clipboard_text(c.stored, c.current), c.same) << '"' << c.stored << "\" / \"" << c.current << '"';
}

TEST_F(Clipboard, HistoryKeepsTheNewestOfATextAndEightInAll) {
  store_clipboard_shapes("Hallo", "p1");
  store_clipboard_shapes("Welt", "p2");
  store_clipboard_shapes("Hallo\r\n  ", "p3");
  EXPECT_EQ(history(), (std::vector<ClipboardEntry>{{"Welt", "p2"}, {"Hallo\r\n  ", "p3"}}));
  EXPECT_EQ(clipboard_shapes("Hallo"), "p3");
  EXPECT_EQ(clipboard_shapes(" Hallo"), std::nullopt);

  clear_history();
  for (int i = 1; i <= 9; ++i) store_clipboard_shapes("Text " + std::to_string(i), "p" + std::to_string(i));
  const auto h = history();
  ASSERT_EQ(h.size(), HISTORY_LIMIT);
  EXPECT_EQ(h.front().text, "Text 2");
  EXPECT_EQ(h.back().text, "Text 9");
  // The first copy is gone from the history and the document holds only the ninth.
  EXPECT_EQ(clipboard_shapes("Text 1"), std::nullopt);
  EXPECT_EQ(clipboard_shapes("Text 2"), "p2");
  const auto doc = read_document(document_path());
  ASSERT_TRUE(doc) << doc.error();
  EXPECT_EQ(*doc, (ClipboardEntry{"Text 9", "p9"}));
}

TEST_F(Clipboard, ABlankTextIsStoredButNeverFound) {
  store_clipboard_shapes(" ", "leer");
  EXPECT_EQ(history().size(), 1u);
  const auto doc = read_document(document_path());
  ASSERT_TRUE(doc) << doc.error();
  EXPECT_EQ(doc->payload, "leer");
  EXPECT_EQ(clipboard_shapes(" "), std::nullopt);
  EXPECT_EQ(clipboard_shapes(""), std::nullopt);
}

TEST_F(Clipboard, DocumentFormAndPlace) {
  EXPECT_EQ(document_path(), runtime_.path / "slidora-zwischenablage.json");
  const Copy c = copy_of(5, "Zitat \"x\"\\y");
  store_clipboard_shapes(c.text, c.payload);
  const std::string bytes = testsupport::slurp(document_path());
  std::string want = R"({"shapes":)";
  json::write_string(want, c.payload);
  want += R"(,"text":"Zitat \"x\"\\y"})";
  EXPECT_EQ(bytes, want);
  // Nothing but the document is left in the folder.
  EXPECT_EQ(testsupport::names_in(runtime_.path), std::vector<std::string>{"slidora-zwischenablage.json"});

  // Another program's text on the pasteboard finds nothing, even with a document there.
  clear_history();
  EXPECT_EQ(clipboard_shapes("Zitat \"x\"\\y"), c.payload);
  EXPECT_EQ(clipboard_shapes("etwas anderes"), std::nullopt);
}

TEST_F(Clipboard, PayloadForAPaste) {
  store_clipboard_shapes("Hallo", "aus dem Verlauf");
  EXPECT_EQ(payload_for("slidora-shapes:{\"shapes\":[]}"), "{\"shapes\":[]}");
  EXPECT_EQ(payload_for("slidora-shapes:"), "");
  EXPECT_EQ(payload_for("Hallo"), "aus dem Verlauf");
  EXPECT_EQ(payload_for(" slidora-shapes:{}"), std::nullopt);
}

TEST_F(Clipboard, DocumentsThatAreNotRead) {
  const fs::path path = document_path();
  const fs::path elsewhere = runtime_.path / "fremd.json";
  ASSERT_TRUE(write_document(elsewhere, "Hallo", "p"));
  ASSERT_TRUE(read_document(elsewhere));

  using plattform::ErrorKind;
  struct Case {
    std::string what;
    ErrorKind kind;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"missing", ErrorKind::NotFound, [] {}},
      {"a link to a good document", ErrorKind::Permission, [&] { fs::create_symlink(elsewhere, path); }},
      {"a folder", ErrorKind::Invalid, [&] { fs::create_directory(path); }},
      {"a pipe", ErrorKind::Invalid, [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"over the size cap", ErrorKind::TooLarge,
       [&] {
         fs::copy_file(elsewhere, path);
         fs::resize_file(path, MAX_DOCUMENT + 1);  // sparse: no disk is spent
       }},
      {"cut short", ErrorKind::Syntax, [&] { testsupport::spit(path, R"({"shapes":"p","te)"); }},
      {"not an object", ErrorKind::Shape, [&] { testsupport::spit(path, R"(["p","Hallo"])"); }},
      {"text that is no string", ErrorKind::MissingKey,
       [&] { testsupport::spit(path, R"({"shapes":"p","text":["Hallo"]})"); }},
      {"shapes that are no string", ErrorKind::MissingKey,
       [&] { testsupport::spit(path, R"({"shapes":{"shapes":[]},"text":"Hallo"})"); }},
      {"no shapes", ErrorKind::MissingKey, [&] { testsupport::spit(path, R"({"text":"Hallo"})"); }},
      {"many values", ErrorKind::TooLarge,
       [&] {
         std::string many = R"({"shapes":"p","text":"Hallo","x":[0)";
         for (int i = 0; i < 100; ++i) many += ",0";
         testsupport::spit(path, many + "]}");
       }},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Only root can give a file away.
  if (::geteuid() == 0)
    all.push_back({"another user's", ErrorKind::Permission, [&] {
                     fs::copy_file(elsewhere, path);
                     ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
                   }});
  for (const Case& c : all) {
    std::error_code ec;
    fs::remove_all(path, ec);
    c.make();
    const auto doc = read_document(path);
    EXPECT_FALSE(doc) << c.what;
    if (!doc) {
      EXPECT_EQ(doc.error().kind, c.kind) << c.what << ": " << doc.error();
    }
    EXPECT_EQ(clipboard_shapes("Hallo"), std::nullopt) << c.what;
  }
  // The good document itself is found.
  fs::remove_all(path);
  fs::copy_file(elsewhere, path);
  EXPECT_EQ(clipboard_shapes("Hallo"), "p");
}

TEST_F(Clipboard, WritingReplacesALinkInsteadOfFollowingIt) {
  const testsupport::TempDir other("slidora-exchange-other");
  const fs::path target = other.path / "ziel.txt";
  testsupport::spit(target, "bleibt");
  fs::create_symlink(target, document_path());
  store_clipboard_shapes("Hallo", "p");
  EXPECT_EQ(testsupport::slurp(target), "bleibt");
  EXPECT_FALSE(fs::is_symlink(document_path()));
  const auto doc = read_document(document_path());
  ASSERT_TRUE(doc) << doc.error();
  EXPECT_EQ(doc->payload, "p");
}

TEST_F(Clipboard, ADocumentThatCannotBeWrittenLeavesTheHistory) {
  // The runtime folder is a file: the document cannot be made, and nothing says so.
  const fs::path not_a_folder = runtime_.path / "datei";
  testsupport::spit(not_a_folder, "x");
  EXPECT_FALSE(write_document(not_a_folder / "slidora-zwischenablage.json", "Hallo", "p"));
  fs::remove(document_path());
  const fs::path blocked = document_path();
  fs::create_directory(blocked);  // a folder in the document's place cannot be replaced
  testsupport::spit(blocked / "inhalt", "x");
  store_clipboard_shapes("Hallo", "p");
  EXPECT_EQ(history().size(), 1u);
  EXPECT_EQ(clipboard_shapes("Hallo"), "p");
  EXPECT_TRUE(fs::is_directory(blocked));
}

TEST_F(Clipboard, CopyInOneProcessPasteInAnother) {
  const Copy mine = copy_of(10, "Eins", true);
  const Copy theirs = copy_of(20, "Zwei", true);
  store_clipboard_shapes(mine.text, mine.payload);
  ASSERT_TRUE(in_child([&] {
    store_clipboard_shapes(theirs.text, theirs.payload);
    return true;
  }));

  // The other process's text reads the document; this process's own text its history.
  const auto pasted = payload_for("Zwei");
  ASSERT_TRUE(pasted);
  EXPECT_EQ(*pasted, theirs.payload);
  const auto shapes = read_payload(*pasted);
  ASSERT_TRUE(shapes);
  ASSERT_EQ(shapes->shapes.size(), 2u);
  EXPECT_EQ(shapes->shapes[0].text->plain(), "Zwei");
  EXPECT_EQ(shapes->shapes[0].id, 20u);
  ASSERT_EQ(shapes->media.size(), 1u);
  EXPECT_EQ(plattform::base64::decode(shapes->media[0].second), "PNG bytes");
  EXPECT_EQ(payload_for("Eins"), mine.payload);
}

TEST_F(Clipboard, TheSameTextCopiedInTwoProcesses) {
  const Copy mine = copy_of(10, "Gleich");
  const Copy theirs = copy_of(30, "Gleich");
  ASSERT_NE(mine.payload, theirs.payload);
  store_clipboard_shapes(mine.text, mine.payload);
  ASSERT_TRUE(in_child([&] {
    store_clipboard_shapes(theirs.text, theirs.payload);
    return true;
  }));
  // This process finds its own copy first; a third one, with no history, the document's.
  EXPECT_EQ(clipboard_shapes("Gleich"), mine.payload);
  EXPECT_TRUE(in_child([&] {
    clear_history();
    return clipboard_shapes("Gleich") == theirs.payload;
  }));
}

}  // namespace
}  // namespace slidora::model::exchange
