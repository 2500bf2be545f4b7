// The dialogs module over scripted dialogs: what each dialog offers and how its answers are
// read, and the PDF export through the save dialog and into the private preview folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "files/files.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"
#include "recorders.h"

namespace files {
namespace {

namespace gui = plattform::gui;

using Dialogs = cellaro_test::RecordingDialogs;

// A launcher that fails like a missing xdg-open.
class BrokenLauncher : public gui::Launcher {
 public:
  tl::expected<void, gui::Error> open_url(const std::string&) override { return fail(); }
  tl::expected<void, gui::Error> open_file(const std::filesystem::path&) override { return fail(); }

 private:
  static tl::unexpected<gui::Error> fail() { return tl::unexpected(gui::Error{plattform::ErrorKind::Io, "xdg-open fehlt"}); }
};

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// qpdf's verdict on a file: its exit status (0 when the PDF is sound).
int qpdf_check(const fs::path& p) {
  std::string command = "qpdf --check '" + p.string() + "' > /dev/null 2>&1";
  return std::system(command.c_str());
}

class Files : public testing::Test {
 protected:
  void SetUp() override {
    app::apply_lang(cellaro::kern::Lang::De);
    dir_ = fs::path(testing::TempDir()) / ("files_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);
    dialogs_ = std::make_shared<Dialogs>();
    launcher_ = std::make_shared<gui::RecordingLauncher>();
    set_dialogs(dialogs_);
    set_launcher(launcher_);
    set_preview_root(dir_);
  }
  void TearDown() override {
    set_dialogs(nullptr);
    set_launcher(nullptr);
    set_preview_root(std::nullopt);
    set_alert_hook(nullptr);
    set_pick_save_hook(nullptr);
    app::apply_lang(cellaro::kern::Lang::De);
    fs::remove_all(dir_);
  }
  app::App budget() {
    cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
    EXPECT_TRUE(wb.rename_sheet(0, "Blatt 1"));
    const char* rows[][3] = {{"Posten", "Betrag", "Anteil"}, {"Miete", "1200", "=B2/B4"}, {"Strom", "300", "=B3/B4"},
                             {"Summe", "=SUMME(B2:B3)", ""}};
    for (std::uint32_t r = 0; r < 4; ++r)
      for (std::uint32_t c = 0; c < 3; ++c)
        if (auto in = cellaro::kern::input::parse(rows[r][c], 2026); in && *rows[r][c]) wb.sheets[0].set_input(r, c, in->input);
    return app::App::with_ctx(ctx_, cellaro::doc::Doc::new_(std::move(wb), dir_ / "Budget.xlsx"));
  }

  gui::Context ctx_{[] {}};
  fs::path dir_;
  std::shared_ptr<Dialogs> dialogs_;
  std::shared_ptr<gui::RecordingLauncher> launcher_;
};

TEST(FileNames, BaseNameAndSaveProposal) {
  app::apply_lang(cellaro::kern::Lang::De);
  struct Case {
    std::string name, ext, file, filter;
  };
  const Case cases[] = {
      {"Ohne Titel", "xlsx", "Ohne Titel.xlsx", "Excel-Arbeitsmappe"},
      {"Q3.backup.xlsx", "xlsx", "Q3.backup.xlsx", "Excel-Arbeitsmappe"},
      {"Daten.csv", "csv", "Daten.csv", "CSV"},
      {"/home/a/Budget.xlsx", "pdf", "Budget.pdf", "PDF"},
      {"", "xlsx", "Ohne Titel.xlsx", "Excel-Arbeitsmappe"},
      {"..", "xlsx", "Ohne Titel.xlsx", "Excel-Arbeitsmappe"},
      {"\xff\xfe.xlsx", "xlsx", "Ohne Titel.xlsx", "Excel-Arbeitsmappe"},
      {"Umsätze 2026", "csv", "Umsätze 2026.csv", "CSV"},
  };
  for (const Case& c : cases) {
    gui::FileDialogOptions o = save_options(c.name, c.ext);
    EXPECT_EQ(o.file_name, c.file) << c.name;
    ASSERT_EQ(o.filters.size(), 1u);
    EXPECT_EQ(o.filters[0].name, c.filter) << c.name;
    EXPECT_EQ(o.filters[0].patterns, std::vector<std::string>{"*." + c.ext});
  }
  app::apply_lang(cellaro::kern::Lang::En);
  EXPECT_EQ(save_options("", "xlsx").file_name, "Untitled.xlsx");
}

TEST(FileNames, OpenDialogOffersTheTableFiles) {
  app::apply_lang(cellaro::kern::Lang::De);
  gui::FileDialogOptions o = open_options();
  ASSERT_EQ(o.filters.size(), 1u);
  EXPECT_EQ(o.filters[0].name, "Tabellen");
  EXPECT_EQ(o.filters[0].patterns, (std::vector<std::string>{"*.xlsx", "*.csv", "*.tsv", "*.txt"}));
  EXPECT_FALSE(o.multiple);
}

TEST_F(Files, UnsavedChangesQuestionHasThreeAnswers) {
  struct Case {
    std::optional<size_t> answer;
    Answer want;
  };
  for (cellaro::kern::Lang lang : {cellaro::kern::Lang::De, cellaro::kern::Lang::En}) {
    app::apply_lang(lang);
    for (Case c : {Case{0, Answer::Save}, Case{1, Answer::DontSave}, Case{2, Answer::Cancel},
                   Case{std::nullopt, Answer::Cancel}}) {
      dialogs_->alert_answers = {c.answer};
      EXPECT_EQ(ask_save("Mappe.xlsx"), c.want);
    }
  }
  ASSERT_EQ(dialogs_->requests.size(), 8u);
  EXPECT_EQ(dialogs_->requests[0].options.title, "Möchten Sie die Änderungen an „Mappe.xlsx“ sichern?");
  EXPECT_EQ(dialogs_->requests[0].message, "Ihre Änderungen gehen verloren, wenn Sie sie nicht sichern.");
  EXPECT_EQ(dialogs_->buttons[0], (std::vector<std::string>{"Sichern", "Nicht sichern", "Abbrechen"}));
  EXPECT_NE(dialogs_->buttons[4][0], "Sichern");  // the English labels; the first still saves
  EXPECT_NE(dialogs_->requests[4].options.title.find("Mappe.xlsx"), std::string::npos);
}

TEST_F(Files, ConfirmIsYesOnlyForTheOkButton) {
  for (auto [answer, want] : {std::pair<std::optional<size_t>, bool>{0, true}, {1, false}, {std::nullopt, false}}) {
    dialogs_->alert_answers = {answer};
    EXPECT_EQ(confirm("Möchten Sie das Blatt „X“ löschen?", "Löschen"), want);
  }
  EXPECT_EQ(dialogs_->buttons.back(), (std::vector<std::string>{"Löschen", "Abbrechen"}));
  EXPECT_EQ(dialogs_->requests.back().message, "");
}

TEST_F(Files, AlertsAndPicksGoThroughTheDialogs) {
  app::alert("Die Datei lässt sich nicht öffnen.", "kaputt");
  ASSERT_EQ(dialogs_->requests.size(), 1u);
  EXPECT_EQ(dialogs_->requests[0].options.title, "Die Datei lässt sich nicht öffnen.");
  EXPECT_EQ(dialogs_->requests[0].message, "kaputt");
  EXPECT_EQ(dialogs_->buttons[0].size(), 1u);

  dialogs_->answers = {{dir_ / "a.xlsx"}, {}};
  EXPECT_EQ(pick_open(), dir_ / "a.xlsx");
  EXPECT_EQ(pick_open(), std::nullopt);
  dialogs_->answers = {{dir_ / "b.xlsx"}, {}};
  EXPECT_EQ(app::pick_save("Mappe.xlsx", "xlsx"), dir_ / "b.xlsx");
  EXPECT_EQ(dialogs_->requests.back().options.file_name, "Mappe.xlsx");
  EXPECT_EQ(pick_save("Mappe", "csv"), std::nullopt);
}

TEST_F(Files, PdfExportThroughTheSaveDialog) {
  app::App a = budget();
  fs::path target = dir_ / "export" / "Budget.pdf";
  fs::create_directories(target.parent_path());
  dialogs_->answers = {{target}};
  pdf(a.doc, false);
  ASSERT_FALSE(dialogs_->requests.empty());
  EXPECT_EQ(dialogs_->requests.back().kind, gui::ScriptedDialogs::Request::Kind::save);
  EXPECT_EQ(dialogs_->requests.back().options.file_name, "Budget.pdf");
  EXPECT_EQ(dialogs_->requests.back().options.filters[0].name, "PDF");
  ASSERT_TRUE(fs::exists(target));
  EXPECT_EQ(read(target).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(qpdf_check(target), 0);
  EXPECT_TRUE(launcher_->files.empty());

  // Cancelled: nothing written.
  fs::remove(target);
  pdf(a.doc, false);
  EXPECT_FALSE(fs::exists(target));

  // A folder that cannot be written: the alert with the system's reason.
  std::vector<std::string> alerts;
  set_alert_hook([&](std::string_view title, std::string_view text) {
    alerts.push_back(std::string(title) + " | " + std::string(text));
  });
  dialogs_->answers = {{dir_ / "fehlt" / "x.pdf"}};
  pdf(a.doc, false);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].rfind("Die PDF-Datei lässt sich nicht sichern. | ", 0), 0u) << alerts[0];
}

TEST_F(Files, PrintPreviewGoesIntoAPrivateFolderAndOpens) {
  app::App a = budget();
  pdf(a.doc, true);
  fs::path folder = dir_ / "cellaro-druckansicht";
  fs::path file = folder / "Budget (Blatt 1).pdf";
  ASSERT_TRUE(fs::exists(file));
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(qpdf_check(file), 0);
  ASSERT_EQ(launcher_->files.size(), 1u);
  EXPECT_EQ(launcher_->files[0], file);
  EXPECT_TRUE(dialogs_->requests.empty());  // no dialog on the way

  // A second preview overwrites the same file.
  a.doc.change([](cellaro::doc::Doc& d) { d.current().set_input(9, 0, cellaro::kern::Input{cellaro::kern::Value::number(77)}); });
  pdf(a.doc, true);
  EXPECT_EQ(launcher_->files.size(), 2u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  // The viewer cannot be started: an alert says so and where the preview lies.
  std::vector<std::string> alerts, texts;
  set_alert_hook([&](std::string_view title, std::string_view text) {
    alerts.emplace_back(title);
    texts.emplace_back(text);
  });
  set_launcher(std::make_shared<BrokenLauncher>());
  pdf(a.doc, true);
  EXPECT_EQ(alerts, std::vector<std::string>{"Die Druckansicht lässt sich nicht öffnen."});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find(file.string()), std::string::npos) << texts[0];
  // The launcher's own words as a sentence: "xdg-open fehlt" reads "Xdg-open fehlt.".
  EXPECT_NE(texts[0].find("\nXdg-open fehlt."), std::string::npos) << texts[0];
}

// The preview's folder and what is said about it are in the interface language.
TEST_F(Files, ThePreviewFolderIsNamedInTheInterfaceLanguage) {
  app::apply_lang(cellaro::kern::Lang::En);
  app::App a = budget();
  pdf(a.doc, true);
  EXPECT_TRUE(fs::exists(dir_ / "cellaro-print-preview" / "Budget (Sheet 1).pdf") ||
              fs::exists(dir_ / "cellaro-print-preview"));
  EXPECT_FALSE(fs::exists(dir_ / "cellaro-druckansicht"));
  std::vector<std::string> texts;
  set_alert_hook([&](std::string_view, std::string_view text) { texts.emplace_back(text); });
  fs::path open_root = dir_ / "open";
  fs::create_directories(open_root);
  fs::permissions(open_root, fs::perms::all, fs::perm_options::replace);
  set_preview_root(open_root);
  pdf(a.doc, true);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "The folder " + open_root.string() + " is not private.");
}

TEST_F(Files, PrintPreviewRefusesAFolderOthersCanReach) {
  std::vector<std::string> alerts;
  set_alert_hook([&](std::string_view title, std::string_view) { alerts.emplace_back(title); });
  fs::path open_root = dir_ / "offen";
  fs::create_directories(open_root);
  fs::permissions(open_root, fs::perms::all, fs::perm_options::replace);
  set_preview_root(open_root);
  app::App a = budget();
  pdf(a.doc, true);
  EXPECT_EQ(alerts.size(), 1u);
  EXPECT_FALSE(fs::exists(open_root / "cellaro-druckansicht"));
  EXPECT_TRUE(launcher_->files.empty());

  // A preview folder planted as a link to somewhere else is refused too.
  fs::path root = dir_ / "privat";
  fs::create_directories(root / "anderswo");
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::replace);
  fs::permissions(root / "anderswo", fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directory_symlink(root / "anderswo", root / "cellaro-druckansicht");
  set_preview_root(root);
  pdf(a.doc, true);
  EXPECT_EQ(alerts.size(), 2u);
  EXPECT_TRUE(fs::is_empty(root / "anderswo"));
}

TEST_F(Files, WithoutDialogsEverythingIsCancelled) {
  set_dialogs(nullptr);
  EXPECT_EQ(ask_save("Mappe"), Answer::Cancel);
  EXPECT_FALSE(confirm("Löschen?", "Löschen"));
  EXPECT_EQ(pick_open(), std::nullopt);
  EXPECT_EQ(pick_save("Mappe", "xlsx"), std::nullopt);
  alert("Text", "Titel");  // to standard error
  app::App a = budget();
  pdf(a.doc, false);
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST(PreviewName, KeepsThePreviewInsideItsFolder) {
  EXPECT_EQ(preview_name("Budget", "Blatt 1"), "Budget (Blatt 1).pdf");
  EXPECT_EQ(preview_name("a/b", "../x"), "a_b (.._x).pdf");
}

}  // namespace
}  // namespace files
