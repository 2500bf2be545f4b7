// Saves that would lose someone's work: a deck another Slidora process saved since this window
// read it, a write-protected deck and a folder that takes no new file. Each asks first and
// leaves the other's file whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/app.h"
#include "app/dialogs.h"
#include "slidora/model/file.h"
#include "slidora/model/layout.h"
#include "plattform/files.h"
#include "plattform/process.h"
#include "testsupport/as_user.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

namespace fs = std::filesystem;
using app::App;
using plattform::gui::ScriptedDialogs;

constexpr const char* OTHER_ENV = "SLIDORA_TEST_OTHER_PROCESS_FILE";

// The deck's title as the file on the disk holds it.
std::string title_on_disk(const fs::path& file) {
  auto bytes = plattform::read_file(file);
  if (!bytes) return "<" + bytes.error().message + ">";
  auto deck = slidora::model::file::load(*bytes);
  return deck ? deck->props.title : std::string("<unreadable>");
}

App window() {
  App a = App::with_args({}, fs::path(testing::TempDir()) / ("slidora-guard-" + std::to_string(::getpid())));
  a.start.reset();
  return a;
}

// An edit of this window: the deck's title, one undo step.
void retitle(App& a, const std::string& title) {
  a.doc.snapshot();
  a.doc.deck.props.title = title;
}

// The other process: a second Slidora on the same file. The parent starts this executable
// again with only this test selected and the file in OTHER_ENV.
TEST(OtherSlidora, OpensEditsAndSaves) {
  const char* file = std::getenv(OTHER_ENV);
  if (!file) GTEST_SKIP() << "runs only as the second process";
  App b = window();
  b.open_file(file);
  ASSERT_TRUE(b.doc.path);
  retitle(b, "second");
  ASSERT_TRUE(b.save(false));
}

class SaveGuard : public testing::Test {
 protected:
  SaveGuard() { env_.set("ORBELA_SPRACHE", "de"); }
  void SetUp() override {
    ASSERT_TRUE(slidora::model::file::save_to(file_, slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00")));
  }

  // This window on the file, with an unsaved edit.
  App first_window() {
    App a = window();
    auto d = std::make_unique<ScriptedDialogs>();
    dialogs_ = d.get();
    a.dialogs = std::move(d);
    a.open_file(file_.string());
    EXPECT_TRUE(a.doc.path);
    retitle(a, "first");
    return a;
  }

  void other_process_saves() {
    plattform::ProcessOptions o;
    o.env_set = {std::string(OTHER_ENV) + "=" + file_.string()};
    auto ran = plattform::run_process(
        {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=OtherSlidora.OpensEditsAndSaves"}, o);
    ASSERT_TRUE(ran) << ran.error().message;
    ASSERT_TRUE(ran->ok()) << ran->out << ran->err;
    ASSERT_EQ(title_on_disk(file_), "second");
  }

  std::string message_title(const App& a) const {
    if (a.dialog)
      if (const auto* m = std::get_if<dialogs::Message>(&*a.dialog)) return dialogs::message_title(*m);
    return "(none)";
  }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-guard"};
  fs::path file_ = tmp_.path / "Vortrag.slidora";
  fs::path copy_ = tmp_.path / "Vortrag Kopie.slidora";
  ScriptedDialogs* dialogs_ = nullptr;
};

TEST_F(SaveGuard, NobodyElseSavedSavesWithoutAsking) {
  App a = first_window();
  ASSERT_TRUE(a.save(false));
  EXPECT_TRUE(dialogs_->requests.empty());
  EXPECT_EQ(title_on_disk(file_), "first");
  // Our own save is no change by someone else.
  retitle(a, "again");
  ASSERT_TRUE(a.save(false));
  EXPECT_TRUE(dialogs_->requests.empty());
  EXPECT_EQ(title_on_disk(file_), "again");
}

TEST_F(SaveGuard, AfterAnotherProcessSavedItAsksAndKeepsBothEdits) {
  struct Case {
    std::optional<std::size_t> answer;  // 0 copy, 1 replace, 2 / none cancel
    bool saved;
    std::string file_title;  // the shared file afterwards
    bool copy;               // a copy holds our edit
  };
  const std::vector<Case> cases{
      {0, true, "second", true},
      {1, true, "first", false},
      {2, false, "second", false},
      {std::nullopt, false, "second", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? static_cast<int>(*c.answer) : -1);
    SetUp();
    fs::remove(copy_);
    App a = first_window();
    other_process_saves();
    dialogs_->alert_answers = {c.answer};
    if (c.copy) dialogs_->answers.push_back({copy_});
    EXPECT_EQ(a.save(false), c.saved);
    ASSERT_FALSE(dialogs_->requests.empty());
    EXPECT_EQ(dialogs_->requests[0].options.title, "„Vortrag“ wurde seit dem Öffnen auf der Festplatte geändert.");
    EXPECT_EQ(title_on_disk(file_), c.file_title);
    EXPECT_EQ(fs::exists(copy_), c.copy);
    EXPECT_EQ(a.doc.dirty, !c.saved);
    if (c.copy) {
      EXPECT_EQ(title_on_disk(copy_), "first");
      EXPECT_EQ(a.doc.path, copy_);
    }
  }
}

// A write-protected deck, or one whose folder takes no new file: opening says so for the
// protected deck, a save offers Save As and never touches the file. Root ignores modes, so
// every case runs as an unprivileged user in a child.
TEST_F(SaveGuard, AProtectedFileOrFolderOffersSaveAs) {
  struct Case {
    mode_t file, folder;
    std::string title;                  // of the question
    std::optional<std::size_t> answer;  // 0 Save As, 1 / none cancel
    bool saved;
  };
  const std::vector<Case> cases{
      {0444, 0755, "„Vortrag“ ist schreibgeschützt.", 0, true},
      {0444, 0755, "„Vortrag“ ist schreibgeschützt.", 1, false},
      {0644, 0555, "„Vortrag“ lässt sich in seinem Ordner nicht sichern.", 0, true},
      {0644, 0555, "„Vortrag“ lässt sich in seinem Ordner nicht sichern.", std::nullopt, false},
  };
  testsupport::TempDir elsewhere{"slidora-guard-elsewhere"};
  const fs::path copy = elsewhere.path / "Vortrag Kopie.slidora";
  const std::string before = testsupport::slurp(file_);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.file) + " " + std::to_string(c.folder));
    fs::remove(copy);
    ASSERT_TRUE(testsupport::hand_over({tmp_.path, file_, elsewhere.path}));
    ASSERT_EQ(::chmod(file_.c_str(), c.file), 0);
    ASSERT_EQ(::chmod(tmp_.path.c_str(), c.folder), 0);
    const testsupport::Ended ended = testsupport::run_as_other_user([&] {
      App a = first_window();
      // A write-protected deck says so as it opens.
      EXPECT_EQ(a.notice && a.notice->text.find("schreibgeschützt") != std::string::npos, c.file == 0444);
      dialogs_->alert_answers = {c.answer};
      dialogs_->answers.push_back({copy});
      EXPECT_EQ(a.save(false), c.saved);
      EXPECT_FALSE(dialogs_->requests.empty());
      if (!dialogs_->requests.empty()) {
        EXPECT_EQ(dialogs_->requests[0].options.title, c.title);
      }
      EXPECT_EQ(fs::exists(copy), c.saved);
      if (c.saved) {
        EXPECT_EQ(title_on_disk(copy), "first");
        EXPECT_EQ(a.doc.path, copy);
      } else {
        // Cancelled: no save error (the user met none), and the document stays unsaved.
        EXPECT_EQ(message_title(a), "(none)");
        EXPECT_TRUE(a.doc.dirty);
        EXPECT_EQ(dialogs_->requests.size(), 1u);  // no save dialog after Cancel
      }
      return testing::Test::HasFailure() ? 1 : 0;
    });
    ::chmod(tmp_.path.c_str(), 0755);
    ASSERT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.code, 0);
    EXPECT_EQ(testsupport::slurp(file_), before);
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.file);
    EXPECT_EQ(testsupport::names_in(tmp_.path), std::vector<std::string>{"Vortrag.slidora"});
  }
  ::chmod(file_.c_str(), 0644);
}

}  // namespace
