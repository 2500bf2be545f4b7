// Attachments and originals on disk: the names files get, the types that are only saved, the
// private folder of opened attachments, and the save and open jobs through the scripted
// file dialog on the demonstration office.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "postiva/engine/demo.h"
#include "harness.h"
#include "testsupport/eventually.h"
#include "postiva/ui/files/files.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::files_test {
namespace {

using harness::quick;

namespace fs = std::filesystem;

struct NameCase {
  const char* given;
  const char* safe;
};

TEST(SafeName, CleansSeparatorsControlsAndEdgesAndCutsAt120Characters) {
  const std::string long_name(130, 'x');
  const std::string umlauts = std::string(119, 'a') + "\xc3\xa4\xc3\xa4";  // 121 characters, 123 bytes
  const std::vector<NameCase> cases = {
      {"invoice.PDF", "invoice.PDF"},
      {"a/b:c?.txt", "a_b_c_.txt"},
      {"..\\..\\etc\\passwd", "_.._etc_passwd"},
      {"../../.bashrc", "_.._.bashrc"},
      {".hidden", "hidden"},
      {"  .. name ..  ", " name "},
      {"...", "Datei"},
      {"   ", "Datei"},
      {"tab\there\x7f.txt", "tab_here_.txt"},
      {"c1\xc2\x85.txt", "c1_.txt"},  // U+0085 is a control character
      {"\"<|>*\".doc", "______.doc"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(files::safe_name(c.given), c.safe) << c.given;
  EXPECT_EQ(files::safe_name(long_name), std::string(120, 'x'));
  EXPECT_EQ(files::safe_name(umlauts), std::string(119, 'a') + "\xc3\xa4");
}

struct OpenCase {
  const char* given;
  std::optional<std::string> opened;
};

TEST(OpenName, OpensOnlyDocumentsPicturesTextAndPdfWhateverTheCase) {
  const std::string launcher = std::string(113, 'x') + ".desktop";
  const std::vector<OpenCase> cases = {
      {"invoice.PDF", "invoice.PDF"},
      {"a/b:c?.odt", "a_b_c_.odt"},
      {"Foto.JPG", "Foto.JPG"},
      {"Bericht", std::nullopt},
      {"Rechnung", std::nullopt},
      {"...", std::nullopt},
      {"setup.EXE", std::nullopt},
      {"setup.exe.", std::nullopt},
      {"run.sh ", std::nullopt},
      {"page.html", std::nullopt},
      {"logo.svg", std::nullopt},
      {"tool.AppImage", std::nullopt},
      {"rechnung.pdf.exe", std::nullopt},
      {"archive.tar.gz", std::nullopt},
      {"script.py3", std::nullopt},
      {"link.kdelnk", std::nullopt},
      {"report.pdf.", "report.pdf"},
      // 121 characters: the cut must not turn the launcher into an unknown ".deskto".
      {launcher.c_str(), std::nullopt},
  };
  for (const OpenCase& c : cases) EXPECT_EQ(files::open_name(c.given), c.opened) << c.given;
}

TEST(OpenName, ALongNameIsCutByBytesAndKeepsItsExtension) {
  std::string cjk;
  for (int i = 0; i < 100; ++i) cjk += "\xe8\xab\x8b";  // 100 times U+8ACB, 300 bytes
  const std::optional<std::string> opened = files::open_name(cjk + ".pdf");
  ASSERT_TRUE(opened.has_value());
  EXPECT_LT(opened->size(), 255u);
  EXPECT_TRUE(opened->ends_with("\xe8\xab\x8b.pdf"));
  EXPECT_EQ(opened->size() % 3, 1u);  // whole characters only, then ".pdf"
  const std::optional<std::string> latin = files::open_name(std::string(200, 'a') + ".docx");
  ASSERT_TRUE(latin.has_value());
  EXPECT_EQ(*latin, std::string(115, 'a') + ".docx");
  EXPECT_LT(files::safe_name(cjk).size(), 255u);
}

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(RunsAsProgram, KnowsProgramsAndScriptsByTheirFirstBytes) {
  EXPECT_TRUE(files::runs_as_program(bytes("\x7f" "ELF\x02\x01")));
  EXPECT_TRUE(files::runs_as_program(bytes("MZ\x90\x00")));
  EXPECT_TRUE(files::runs_as_program(bytes("#!/bin/sh\nrm -rf ~\n")));
  EXPECT_TRUE(files::runs_as_program(bytes("  <!DOCTYPE html><script>")));
  EXPECT_TRUE(files::runs_as_program(bytes("\xef\xbb\xbf<svg onload=x>")));
  EXPECT_TRUE(files::runs_as_program(bytes("\n<HTML><body onload=x>")));
  EXPECT_TRUE(files::runs_as_program(bytes("<iframe src=x>")));
  EXPECT_TRUE(files::runs_as_program(bytes("<p>Rechnung</p><script>")));
  EXPECT_TRUE(files::runs_as_program(bytes("[Desktop Entry]\nExec=sh")));
  EXPECT_FALSE(files::runs_as_program(bytes("<pre-formatted text")));
  EXPECT_FALSE(files::runs_as_program(bytes("%PDF-1.4\n")));
  EXPECT_FALSE(files::runs_as_program(bytes("PK\x03\x04")));
  EXPECT_FALSE(files::runs_as_program(bytes("")));
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("postiva-files-" + model::new_id());
    fs::create_directories(root_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  static unsigned mode(const fs::path& p) {
    struct stat st{};
    lstat(p.c_str(), &st);
    return st.st_mode & 0777;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path root_;
};

TEST_F(TempDir, WritePrivateMakesOwnerOnlyFoldersAndAFreshFileEachTime) {
  const fs::path folder = root_ / "postiva";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::all);  // a folder left too open is narrowed
  auto first = files::write_private(folder, "plan.pdf", bytes("eins"));
  auto second = files::write_private(folder, "plan.pdf", bytes("zwei"));
  ASSERT_TRUE(first) << first.error().message;
  ASSERT_TRUE(second) << second.error().message;
  EXPECT_NE(*first, *second);
  EXPECT_EQ(read(*first), "eins");
  EXPECT_EQ(read(*second), "zwei");
  EXPECT_EQ(mode(folder), 0700u);
  EXPECT_EQ(mode(first->parent_path()), 0700u);
  EXPECT_EQ(mode(*first), 0600u);
  files::clear_opened(folder);
  EXPECT_FALSE(fs::exists(folder));
  files::clear_opened(folder);  // a missing folder is no failure
}

TEST_F(TempDir, WritePrivateRefusesALinkOrAFileInThePlaceOfTheFolder) {
  fs::create_directories(root_ / "elsewhere");
  fs::create_directory_symlink(root_ / "elsewhere", root_ / "linked");
  auto linked = files::write_private(root_ / "linked", "a.pdf", bytes("x"));
  ASSERT_FALSE(linked);
  EXPECT_EQ(linked.error().key, "{} is not a folder");
  EXPECT_TRUE(fs::is_empty(root_ / "elsewhere"));
  std::ofstream(root_ / "plain") << "x";
  auto plain = files::write_private(root_ / "plain", "a.pdf", bytes("x"));
  ASSERT_FALSE(plain);
  EXPECT_FALSE(plain.error().message.empty());
}

// The state over the demonstration office with a scripted save dialog and a recording opener.
class OnDisk : public TempDir {
 protected:
  void SetUp() override {
    TempDir::SetUp();
    Services s;
    s.save_file = [this](const std::string& proposed) -> std::optional<fs::path> {
      proposals_.push_back(proposed);
      if (answers_.empty()) return std::nullopt;
      fs::path p = answers_.front();
      answers_.erase(answers_.begin());
      return p;
    };
    s.open_file = [this](const fs::path& p) {
      opened_.push_back(p);
      return true;
    };
    app_ = MailApp::make(demo::Demo::sample(), std::move(s), Prefs{}, [] {}, harness::epoch, quick());
    app_->opened_folder = root_ / "opened";
    ASSERT_TRUE(settle());
  }
  void TearDown() override {
    app_.reset();
    TempDir::TearDown();
  }
  bool settle() {
    return testsupport::eventually([&] { return harness::quiet_step(*app_, harness::at(1)); });
  }
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (const Toast& t : app_->toasts) out.push_back(t.text);
    return out;
  }
  // A message of the office with an attachment the demonstration store holds.
  const model::Message& with_attachment() {
    auto thread = demo::Demo::sample()->thread("p1", "t-lindner", "eingang");
    EXPECT_TRUE(thread && !thread->empty());
    message_ = thread->front();
    return message_;
  }
  std::unique_ptr<MailApp> app_;
  std::vector<std::string> proposals_;
  std::vector<fs::path> answers_;
  std::vector<fs::path> opened_;
  model::Message message_;
};

TEST_F(OnDisk, SavingWritesTheChosenPathOverAnOldFileAndSaysSo) {
  const model::Message& m = with_attachment();
  ASSERT_FALSE(m.attachments.empty());
  const fs::path target = root_ / "plan.pdf";
  std::ofstream(target) << "old content that is longer than the new one";
  answers_ = {target};
  app_->save_attachment(m.id, m.attachments[0], false);
  ASSERT_TRUE(settle());
  EXPECT_EQ(proposals_, std::vector<std::string>{m.attachments[0].name});
  EXPECT_EQ(read(target), "%PDF-1.4\n% Beispiel\n");
  EXPECT_EQ(toasts(), std::vector<std::string>{"Gespeichert: plan.pdf"});
  EXPECT_TRUE(opened_.empty());
}

TEST_F(OnDisk, OpeningWritesAPrivateCopyAndHandsItToTheOpener) {
  const model::Message& m = with_attachment();
  app_->save_attachment(m.id, m.attachments[0], true);
  app_->save_attachment(m.id, m.attachments[0], true);
  ASSERT_TRUE(settle());
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_NE(opened_[0], opened_[1]);
  for (const fs::path& p : opened_) {
    EXPECT_EQ(p.parent_path().parent_path(), root_ / "opened");
    EXPECT_EQ(p.filename(), m.attachments[0].name);
    EXPECT_EQ(mode(p), 0600u);
  }
  EXPECT_TRUE(proposals_.empty());
  EXPECT_TRUE(toasts().empty());
}

TEST_F(OnDisk, ARefusedTypeIsOnlyOfferedForSavingUnderACleanedName) {
  model::Attachment a = with_attachment().attachments[0];
  a.name = "../Rechnung.pdf.exe";
  app_->save_attachment(message_.id, a, true);
  ASSERT_TRUE(settle());
  EXPECT_EQ(toasts(), std::vector<std::string>{
                          "Diese Art von Anhang öffnet Postiva nicht direkt. Sie können ihn sichern."});
  EXPECT_EQ(proposals_, std::vector<std::string>{"_Rechnung.pdf.exe"});
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(fs::exists(root_ / "opened"));
}

TEST_F(OnDisk, ANameWithoutExtensionIsOnlySavedAndALongCjkNameOpens) {
  model::Attachment a = with_attachment().attachments[0];
  a.name = "Rechnung";
  app_->save_attachment(message_.id, a, true);
  ASSERT_TRUE(settle());
  EXPECT_EQ(proposals_, std::vector<std::string>{"Rechnung"});
  EXPECT_TRUE(opened_.empty());
  a.name.clear();
  for (int i = 0; i < 100; ++i) a.name += "\xe8\xab\x8b";
  a.name += ".pdf";
  app_->save_attachment(message_.id, a, true);
  ASSERT_TRUE(settle());
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(opened_[0]));
  EXPECT_EQ(opened_[0].extension(), ".pdf");
}

// The desktop's program may take long to start: the window's steps go on meanwhile and ask for
// the frame that looks again; a program that fails in the end is one alert.
TEST_F(OnDisk, AnOpeningProgramThatTakesLongLeavesTheWindowWorking) {
  struct Held {
    std::promise<bool> verdict;
    ~Held() {
      try {
        verdict.set_value(true);  // an ended test lets the opener go
      } catch (const std::future_error&) {
      }
    }
  } held;
  std::shared_future<bool> later = held.verdict.get_future().share();
  auto asked = std::make_shared<std::atomic<int>>(0);
  Services s;
  s.open_file = [asked, later](const fs::path&) {
    ++*asked;
    return later.get();
  };
  app_ = MailApp::make(demo::Demo::sample(), std::move(s), Prefs{}, [] {}, harness::epoch, quick());
  app_->opened_folder = root_ / "opened";
  ASSERT_TRUE(settle());
  work::WAIT = std::chrono::milliseconds(0);
  const model::Message& m = with_attachment();
  app_->save_attachment(m.id, m.attachments[0], true);
  ASSERT_TRUE(harness::steps_until(*app_, [&] { return asked->load() == 1; }, harness::at(1)));
  const Asked again = app_->logic(harness::at(1));
  EXPECT_TRUE(again.repaint_after);
  EXPECT_EQ(app_->launching.size(), 1u);
  EXPECT_TRUE(app_->toasts.empty());

  held.verdict.set_value(false);
  EXPECT_TRUE(harness::steps_until(*app_, [&] { return app_->launching.empty(); }, harness::at(1)));
  work::WAIT.reset();
  ASSERT_EQ(app_->toasts.size(), 1u);
  EXPECT_TRUE(app_->toasts[0].alert);
  EXPECT_EQ(asked->load(), 1);
}

TEST_F(OnDisk, AProgramUnderAHarmlessNameIsNotOpened) {
  // The store's bytes of this attachment are replaced by a script.
  const model::Message& m = with_attachment();
  Services s;
  s.open_file = [this](const fs::path& p) {
    opened_.push_back(p);
    return true;
  };
  auto sample = demo::Demo::sample();
  demo::Demo* raw = sample.get();
  {
    auto held = raw->open();
    for (demo::Stored& st : held.state.messages)
      if (st.message.id == m.id) st.contents[0] = backend::Bytes{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h'};
  }
  app_ = MailApp::make(std::move(sample), std::move(s), Prefs{}, [] {}, harness::epoch, quick());
  app_->opened_folder = root_ / "opened";
  app_->save_attachment(m.id, m.attachments[0], true);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(opened_.empty());
  ASSERT_EQ(app_->toasts.size(), 1u);
  EXPECT_TRUE(app_->toasts[0].alert);
  EXPECT_FALSE(fs::exists(root_ / "opened"));
}

TEST_F(OnDisk, TheOriginalIsProposedUnderItsSubjectAndWritten) {
  model::Message m = with_attachment();
  m.subject = "  ";
  app_->save_original(m);  // cancelled: nothing happens
  m.subject = std::string(130, 's');
  app_->save_original(m);
  const fs::path target = root_ / "mail.eml";
  answers_ = {target};
  m.subject = "Angebot: Dach/Keller";
  app_->save_original(m);
  ASSERT_TRUE(settle());
  EXPECT_EQ(proposals_, (std::vector<std::string>{"Nachricht.eml", std::string(120, 's'), "Angebot_ Dach_Keller.eml"}));
  EXPECT_NE(read(target).find("From: "), std::string::npos);
  EXPECT_EQ(toasts(), std::vector<std::string>{"Gespeichert: mail.eml"});
}

TEST_F(OnDisk, AFolderInTheWayIsAnAlertInTheInterfaceLanguage) {
  fs::create_directories(root_ / "elsewhere");
  fs::create_directory_symlink(root_ / "elsewhere", root_ / "opened");
  const model::Message& m = with_attachment();
  app_->save_attachment(m.id, m.attachments[0], true);
  ASSERT_TRUE(settle());
  ASSERT_EQ(app_->toasts.size(), 1u);
  EXPECT_TRUE(app_->toasts[0].alert);
  EXPECT_EQ(app_->toasts[0].text, (root_ / "opened").string() + " ist kein Ordner");
  EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace postiva::ui::files_test
