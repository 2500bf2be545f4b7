// One file open in two Cellaro processes: a save over a file that the other process saved
// since it was read here asks first, and its "save as copy" keeps both sets of edits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/start.h"
#include "files/files.h"
#include "cellaro/kern/lang.h"
#include "plattform/gui/services.h"
#include "plattform/process.h"
#include "recorders.h"
#include "testsupport/as_user.h"
#include "testsupport/files.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* OTHER_ENV = "CELLARO_TEST_OTHER_PROCESS_FILE";

// The text in a cell of the first sheet, as the file on the disk holds it.
std::string on_disk(const fs::path& file, std::uint32_t row, std::uint32_t col) {
  auto d = cellaro::doc::Doc::open(file);
  if (!d) return "<" + d.error().message + ">";
  cellaro::kern::Value v = cellaro::kern::Calc::value(d->calc, d->book, 0, row, col);
  return v.is_text() ? v.str().str() : std::string();
}

void type_into(App& a, std::uint32_t row, std::uint32_t col, const std::string& text) {
  a.doc.sel = {{row, col}, {row, col}};
  a.start_edit(text, false);
  a.commit(0, 0);
}

// The other process: what a second Cellaro does with the same file. The parent starts this
// executable again with only this test selected and the file in OTHER_ENV.
TEST(OtherProcess, OpensEditsAndSaves) {
  const char* file = std::getenv(OTHER_ENV);
  if (!file) GTEST_SKIP() << "runs only as the second process";
  plattform::gui::Context ctx{[] {}};
  auto opened = cellaro::doc::Doc::open(file);
  ASSERT_TRUE(opened) << opened.error().message;
  App b = App::with_ctx(ctx, std::move(*opened));
  type_into(b, 0, 1, "second");
  ASSERT_TRUE(b.save(false));
}

class TwoProcesses : public testing::Test {
 protected:
  void SetUp() override {
    apply_lang(cellaro::kern::Lang::De);
    dir_ = fs::path(testing::TempDir()) / ("two_processes_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    cellaro_test::record_alerts(alerts_);
    dialogs_ = std::make_shared<plattform::gui::ScriptedDialogs>();
    files::set_dialogs(dialogs_);
    set_pick_save([this](std::string_view name, std::string_view) -> std::optional<fs::path> {
      picked_.emplace_back(name);
      return dir_ / std::string(name);
    });
    file_ = dir_ / "Budget.xlsx";
    cellaro::doc::Doc first = cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_());
    ASSERT_TRUE(first.save(file_));
  }
  void TearDown() override {
    set_alert(nullptr);
    files::set_dialogs(nullptr);
    set_pick_save(nullptr);
    fs::remove_all(dir_);
  }

  // This process's window on the file, with an unsaved edit in A1.
  App first_window() {
    auto opened = cellaro::doc::Doc::open(file_);
    EXPECT_TRUE(opened);
    App a = App::with_ctx(ctx_, std::move(*opened));
    type_into(a, 0, 0, "first");
    return a;
  }

  // A second process of this executable opens the file, edits B1 and saves.
  void other_process_saves() {
    plattform::ProcessOptions o;
    o.env_set = {std::string(OTHER_ENV) + "=" + file_.string()};
    auto ran = plattform::run_process(
        {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=OtherProcess.OpensEditsAndSaves"}, o);
    ASSERT_TRUE(ran) << ran.error().message;
    ASSERT_TRUE(ran->ok()) << ran->out << ran->err;
    ASSERT_EQ(on_disk(file_, 0, 1), "second");
  }

  plattform::gui::Context ctx_{[] {}};
  fs::path dir_, file_;
  std::vector<std::string> alerts_, picked_;
  std::shared_ptr<plattform::gui::ScriptedDialogs> dialogs_;
};

TEST_F(TwoProcesses, NobodyElseSavedSavesWithoutAsking) {
  App a = first_window();
  ASSERT_TRUE(a.save(false));
  EXPECT_TRUE(dialogs_->requests.empty());
  EXPECT_EQ(on_disk(file_, 0, 0), "first");
  // Our own save is no change by someone else.
  type_into(a, 2, 0, "again");
  ASSERT_TRUE(a.save(false));
  EXPECT_TRUE(dialogs_->requests.empty());
}

TEST_F(TwoProcesses, SaveAfterTheOtherProcessSavedAsksAndKeepsBothEdits) {
  struct Case {
    std::optional<std::size_t> answer;  // button: 0 copy, 1 replace, 2 / none cancel
    bool saved;
    std::string file_a1, file_b1;  // the shared file afterwards
    bool copy;                     // a copy holds our edit
  };
  const std::vector<Case> cases{
      {0, true, "", "second", true},
      {1, true, "first", "", false},
      {2, false, "", "second", false},
      {std::nullopt, false, "", "second", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? static_cast<int>(*c.answer) : -1);
    cellaro::doc::Doc blank = cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_());
    ASSERT_TRUE(blank.save(file_));
    fs::remove(dir_ / "Budget (Kopie).xlsx");
    dialogs_->requests.clear();
    dialogs_->alert_answers = {c.answer};
    picked_.clear();

    App a = first_window();
    other_process_saves();
    EXPECT_EQ(a.save(false), c.saved);
    ASSERT_EQ(dialogs_->requests.size(), 1u);
    EXPECT_NE(dialogs_->requests[0].options.title.find("Budget"), std::string::npos) << dialogs_->requests[0].options.title;
    EXPECT_EQ(on_disk(file_, 0, 0), c.file_a1);
    EXPECT_EQ(on_disk(file_, 0, 1), c.file_b1);
    EXPECT_EQ(fs::exists(dir_ / "Budget (Kopie).xlsx"), c.copy);
    if (c.copy) {
      EXPECT_EQ(picked_, std::vector<std::string>{"Budget (Kopie).xlsx"});
      EXPECT_EQ(on_disk(dir_ / "Budget (Kopie).xlsx", 0, 0), "first");
      ASSERT_TRUE(a.doc.path);
      EXPECT_EQ(*a.doc.path, dir_ / "Budget (Kopie).xlsx");
    }
  }
}

// A file the save may not replace, by its own mode or its folder's: the save offers Save As
// under the copy's name, or writes nothing. Root ignores modes, so every case runs as an
// unprivileged user in a child; the shared file is never touched.
TEST_F(TwoProcesses, AProtectedFileOrFolderOffersSaveAs) {
  struct Case {
    mode_t file, folder;
    std::string title;                       // of the question
    std::optional<std::size_t> answer;       // 0 Save As, 1 / none cancel
    bool saved;
  };
  const std::vector<Case> cases{
      {0444, 0755, "„Budget.xlsx“ ist schreibgeschützt.", 0, true},
      {0444, 0755, "„Budget.xlsx“ ist schreibgeschützt.", 1, false},
      {0644, 0555, "„Budget.xlsx“ lässt sich in seinem Ordner nicht sichern.", 0, true},
      {0644, 0555, "„Budget.xlsx“ lässt sich in seinem Ordner nicht sichern.", std::nullopt, false},
  };
  const fs::path elsewhere = dir_.parent_path() / ("elsewhere_" + std::to_string(::getpid()));
  fs::create_directories(elsewhere);
  set_pick_save([&](std::string_view name, std::string_view) -> std::optional<fs::path> {
    picked_.emplace_back(name);
    return elsewhere / std::string(name);
  });
  const std::string before = testsupport::slurp(file_);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.file) + " " + std::to_string(c.folder));
    fs::remove(elsewhere / "Budget (Kopie).xlsx");
    ASSERT_TRUE(testsupport::hand_over({dir_, file_, elsewhere}));
    ASSERT_EQ(::chmod(file_.c_str(), c.file), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), c.folder), 0);
    const testsupport::Ended ended = testsupport::run_as_other_user([&] {
      dialogs_->requests.clear();
      dialogs_->alert_answers = {c.answer};
      picked_.clear();
      App a = first_window();
      // A write-protected file says so as it opens.
      EXPECT_EQ(a.notice.has_value(), c.file == 0444);
      EXPECT_EQ(a.save(false), c.saved);
      EXPECT_EQ(dialogs_->requests.size(), 1u);
      if (!dialogs_->requests.empty()) {
        EXPECT_EQ(dialogs_->requests[0].options.title, c.title);
      }
      EXPECT_EQ(fs::exists(elsewhere / "Budget (Kopie).xlsx"), c.saved);
      if (c.saved) {
        EXPECT_EQ(picked_, std::vector<std::string>{"Budget (Kopie).xlsx"});
        EXPECT_EQ(on_disk(elsewhere / "Budget (Kopie).xlsx", 0, 0), "first");
      }
      EXPECT_TRUE(alerts_.empty());
      return testing::Test::HasFailure() ? 1 : 0;
    });
    ::chmod(dir_.c_str(), 0755);
    ASSERT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.code, 0);
    EXPECT_EQ(testsupport::slurp(file_), before);
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.file);
    EXPECT_EQ(testsupport::names_in(dir_), std::vector<std::string>{"Budget.xlsx"});
  }
  ::chmod(file_.c_str(), 0644);
  fs::remove_all(elsewhere);
}

}  // namespace
}  // namespace app
