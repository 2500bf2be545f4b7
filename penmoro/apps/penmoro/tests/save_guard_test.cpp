// Saves that would lose someone's work: a document another Penmoro process saved since this
// window read it, a write-protected file and a folder that takes no new file. Each asks first
// and leaves the other's file whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app_support.h"
#include "penmoro/editor/typing.h"
#include "plattform/process.h"
#include "testsupport/as_user.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

namespace fs = std::filesystem;
using app::Launch;

constexpr const char* OTHER_ENV = "PENMORO_TEST_OTHER_PROCESS_FILE";

// The other process: a second Penmoro on the same file. The parent starts this executable
// again with only this test selected and the file in OTHER_ENV.
TEST(OtherPenmoro, OpensEditsAndSaves) {
  const char* file = std::getenv(OTHER_ENV);
  if (!file) GTEST_SKIP() << "runs only as the second process";
  AppFixture f;
  app::App b = f.make(Launch{Launch::File{file}});
  ASSERT_TRUE(b.editor.path);
  penmoro::editor::type_text(b.editor, "second ");
  ASSERT_TRUE(b.save_as(false));
}

class SaveGuard : public testing::Test, public AppFixture {
 protected:
  testsupport::LangGuard lang{plattform::Lang::En};
  fs::path file_ = dir.path / "Brief.txt";

  // This window on the file, with an unsaved edit.
  app::App first_window() {
    app::App a = make(Launch{Launch::File{file_.string()}});
    EXPECT_TRUE(a.editor.path);
    penmoro::editor::type_text(a.editor, "first ");
    return a;
  }

  void other_process_saves() {
    plattform::ProcessOptions o;
    o.env_set = {std::string(OTHER_ENV) + "=" + file_.string()};
    auto ran = plattform::run_process(
        {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=OtherPenmoro.OpensEditsAndSaves"}, o);
    ASSERT_TRUE(ran) << ran.error().message;
    ASSERT_TRUE(ran->ok()) << ran->out << ran->err;
    ASSERT_EQ(testsupport::slurp(file_), "second Text");
  }
};

TEST_F(SaveGuard, NobodyElseSavedSavesWithoutAsking) {
  testsupport::spit(file_, "Text");
  app::App a = first_window();
  ASSERT_TRUE(a.save_as(false));
  EXPECT_TRUE(dialogs->requests.empty());
  EXPECT_EQ(testsupport::slurp(file_), "first Text");
  // Our own save is no change by someone else.
  penmoro::editor::type_text(a.editor, "again ");
  ASSERT_TRUE(a.save_as(false));
  EXPECT_TRUE(dialogs->requests.empty());
}

TEST_F(SaveGuard, AfterAnotherProcessSavedItAsksAndKeepsBothEdits) {
  struct Case {
    std::optional<std::size_t> answer;  // 0 copy, 1 replace, 2 / none cancel
    bool saved;
    std::string file;  // the shared file afterwards
    bool copy;         // a copy holds our edit
  };
  const std::vector<Case> cases{
      {0, true, "second Text", true},
      {1, true, "first Text", false},
      {2, false, "second Text", false},
      {std::nullopt, false, "second Text", false},
  };
  const fs::path copy = dir.path / "Brief (Copy).txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? static_cast<int>(*c.answer) : -1);
    testsupport::spit(file_, "Text");
    fs::remove(copy);
    app::App a = first_window();
    other_process_saves();
    dialogs->alert_answers = {c.answer};
    if (c.copy) dialogs->answers.push_back({copy});
    EXPECT_EQ(a.save_as(false), c.saved);
    ASSERT_FALSE(dialogs->requests.empty());
    EXPECT_EQ(dialogs->requests[0].options.title, "“Brief.txt” was changed on disk since it was opened.");
    EXPECT_EQ(testsupport::slurp(file_), c.file);
    EXPECT_EQ(fs::exists(copy), c.copy);
    EXPECT_EQ(a.editor.modified, !c.saved);
    if (c.copy) {
      ASSERT_EQ(dialogs->requests.size(), 2u);
      EXPECT_EQ(dialogs->requests[1].options.file_name, "Brief (Copy).docx");
      EXPECT_EQ(testsupport::slurp(copy), "first Text");
      EXPECT_EQ(a.editor.path, copy);
    }
  }
}

// A write-protected file, or one whose folder takes no new file: opening says so for the
// protected file, a save offers Save As and never touches the file. Root ignores modes, so
// every case runs as an unprivileged user in a child.
TEST_F(SaveGuard, AProtectedFileOrFolderOffersSaveAs) {
  struct Case {
    mode_t file, folder;
    std::string title;                  // of the question
    std::optional<std::size_t> answer;  // 0 Save As, 1 / none cancel
    bool saved;
  };
  const std::vector<Case> cases{
      {0444, 0755, "“Brief.txt” is read-only.", 0, true},
      {0444, 0755, "“Brief.txt” is read-only.", 1, false},
      {0644, 0555, "“Brief.txt” can't be saved in its folder.", 0, true},
      {0644, 0555, "“Brief.txt” can't be saved in its folder.", std::nullopt, false},
  };
  testsupport::TempDir elsewhere{"penmoro-guard-elsewhere"};
  const fs::path copy = elsewhere.path / "Brief (Copy).txt";
  testsupport::spit(file_, "Text");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.file) + " " + std::to_string(c.folder));
    fs::remove(copy);
    fs::remove(settings_file());
    ASSERT_TRUE(testsupport::hand_over({dir.path, file_, elsewhere.path}));
    ASSERT_EQ(::chmod(file_.c_str(), c.file), 0);
    ASSERT_EQ(::chmod(dir.path.c_str(), c.folder), 0);
    const testsupport::Ended ended = testsupport::run_as_other_user([&] {
      app::App a = first_window();
      // A write-protected file says so as it opens.
      EXPECT_EQ(a.note == std::optional<std::string>("“Brief.txt” is read-only: saving asks for another name."),
                c.file == 0444);
      dialogs->alert_answers = {c.answer};
      dialogs->answers.push_back({copy});
      EXPECT_EQ(a.save_as(false), c.saved);
      EXPECT_FALSE(dialogs->requests.empty());
      if (!dialogs->requests.empty()) {
        EXPECT_EQ(dialogs->requests[0].options.title, c.title);
      }
      EXPECT_EQ(fs::exists(copy), c.saved);
      if (c.saved) {
        EXPECT_EQ(testsupport::slurp(copy), "first Text");
        EXPECT_EQ(a.editor.path, copy);
        EXPECT_EQ(a.note, "Saved as Brief (Copy).txt. The original is unchanged.");
      } else {
        // Cancelled: no save error (the user met none), and the document stays unsaved.
        EXPECT_FALSE(a.note && a.note->starts_with("Could not save")) << a.note.value_or("");
        EXPECT_TRUE(a.editor.modified);
        EXPECT_EQ(dialogs->requests.size(), 1u);  // no save dialog after Cancel
      }
      return testing::Test::HasFailure() ? 1 : 0;
    });
    ::chmod(dir.path.c_str(), 0755);
    ASSERT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.code, 0);
    EXPECT_EQ(testsupport::slurp(file_), "Text");
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.file);
  }
  ::chmod(file_.c_str(), 0644);
}

}  // namespace
