// The thread menus and the pending dialog in a real window on the demonstration mailbox: a
// right click on a row opens the context menu, its entries act through the command table, and
// each dialog is rendered to PNGs for a person to look at.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <algorithm>
#include <memory>
#include <string>

#include "look/framed.h"
#include "look/items.h"
#include "look/look.h"
#include "mail_window.h"
#include "plattform/gui/inspect.h"
#include "testsupport/window.h"
#include "../../src/dialogs/dialogs_internal.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/list/times.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::dialogs_window_test {
namespace {

namespace gui = plattform::gui;

using harness::epoch;
constexpr float WIDTH = 900, HEIGHT = 640, ROW = 44;

// The list's rows as a stand-in for the message list: each row a clickable area with its
// subject, and the thread menu on a right click, as the list calls it.
class Page final : public gui::App {
 public:
  explicit Page(MailApp& app) : app_(app) {}
  void logic(gui::Context&) override { app_.logic(Frame{epoch, 0}); }
  void draw(gui::Context& ctx) override {
    if (!styled_) {
      look::apply_style(ImGui::GetStyle(), theme::style());
      styled_ = true;
    }
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, theme::PAPER.to_im());
    ImGui::Begin("page", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PopStyleColor();
    {
      const look::ItemScope list("list");
      const std::size_t n = std::min<std::size_t>(app_.threads.size(), 9);
      for (std::size_t i = 0; i < n; ++i) {
        const model::Thread t = app_.threads[i];
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const look::Response r = look::hit_area("row " + std::to_string(i), {WIDTH - 40, ROW},
                                                ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
        ImDrawList* dl = ImGui::GetWindowDrawList();
        dl->AddLine({at.x, at.y + ROW - 0.5f}, {at.x + WIDTH - 40, at.y + ROW - 0.5f}, theme::CARD_LINE.to_im());
        const std::string line = (t.unread > 0 ? "● " : "") + t.subject + (t.flagged ? "  ⚑" : "");
        dl->AddText({at.x + 12, at.y + 13}, theme::INK.to_im(), line.c_str());
        dialogs::row_menu(app_, ctx, r, t.id);
      }
    }
    ImGui::End();
    dialogs::show(app_, ctx);
  }
  gui::Color clear_color() const override { return theme::BACKGROUND; }

 private:
  MailApp& app_;
  bool styled_ = false;
};

class DialogsWindow : public mail_window::MailWindow {
 protected:
  void SetUp() override {
    app_ = mail_window::on_sample({}, {}, epoch);
    open_window({WIDTH, HEIGHT}, [this](gui::Context&) { return std::make_unique<Page>(*app_); });
    ASSERT_TRUE(frames_until([&] { return app_->start && app_->threads.size() >= 4 && !app_->list_loading; }));
    run(4);
  }
  gui::Vec2 row_centre(int i) const { return testsupport::centre(testsupport::item("list/row " + std::to_string(i))); }
  void right_click(gui::Vec2 at) {
    move(at);
    send(gui::Event::button_event(gui::PointerButton::secondary, true, at, 1), 1);
    send(gui::Event::button_event(gui::PointerButton::secondary, false, at, 1), 3);
  }
  std::string menu_path(std::string_view label) const { return "list/thread-menu/" + std::string(label); }
  bool shown(const std::string& path) const { return look::current_item(path).has_value(); }
  const model::Thread* thread(const std::string& id) const {
    for (const model::Thread& t : app_->threads)
      if (t.id == id) return &t;
    return nullptr;
  }
};

TEST_F(DialogsWindow, ARightClickOpensTheThreadMenuAndItsEntriesAct) {
  const std::string first = app_->threads[0].id;
  app_->threads[0].unread = 1;
  run(2);
  right_click(row_centre(0));
  ASSERT_TRUE(shown(menu_path("Als gelesen markieren")));
  EXPECT_TRUE(shown(menu_path("Archivieren")));
  EXPECT_TRUE(shown(menu_path("Löschen")));
  EXPECT_FALSE(shown(menu_path("Endgültig löschen")));
  shot("postiva-thread-menu");
  EXPECT_TRUE(app_->selected.empty()) << "a right click selects nothing";

  click_item(menu_path("Als gelesen markieren"));
  EXPECT_EQ(thread(first)->unread, 0u);
  EXPECT_FALSE(shown(menu_path("Archivieren"))) << "a click closes the menu";

  // Sub-menus open beside the menu; a category set keeps the thread's others.
  right_click(row_centre(1));
  const std::string second = app_->threads[1].id;
  move(testsupport::centre(testsupport::item(menu_path("Kategorie"))));
  run(6);
  const std::string name = app_->start->categories[0].name;
  ASSERT_TRUE(shown(menu_path("category/" + name)));
  shot("postiva-category-menu");
  const std::vector<std::string> before = thread(second)->categories;
  const bool had = std::find(before.begin(), before.end(), name) != before.end();
  click_item(menu_path("category/" + name));
  const auto& after = thread(second)->categories;
  EXPECT_EQ(std::find(after.begin(), after.end(), name) != after.end(), !had);

  right_click(row_centre(2));
  move(testsupport::centre(testsupport::item(menu_path("Verschieben"))));
  run(6);
  ASSERT_TRUE(shown(menu_path("move/Archiv")));
  EXPECT_FALSE(shown(menu_path("move/Posteingang"))) << "not the folder shown";
  shot("postiva-move-menu");
  const std::string moved = app_->threads[2].id;
  click_item(menu_path("move/Archiv"));
  EXPECT_EQ(thread(moved), nullptr);

  right_click(row_centre(0));
  move(testsupport::centre(testsupport::item(menu_path("Zurückstellen"))));
  run(6);
  const auto times = list::snooze_times(*app_);
  ASSERT_TRUE(shown(menu_path("snooze/" + times.front().label)));
  shot("postiva-snooze-menu");
  click_item(menu_path("snooze/" + times.front().label));
  EXPECT_EQ(thread(first), nullptr);
}

TEST_F(DialogsWindow, DeleteForGoodAsksAndEnterCancels) {
  app_->folder = "papierkorb";
  const std::string id = app_->threads[0].id;
  run(2);
  right_click(row_centre(0));
  ASSERT_TRUE(shown(menu_path("Endgültig löschen")));
  click_item(menu_path("Endgültig löschen"));
  run(20);
  ASSERT_TRUE(app_->dialog.has_value());
  shot("postiva-confirm-purge");
  EXPECT_TRUE(shown("confirm/title"));
  key(gui::Key::enter);
  EXPECT_FALSE(app_->dialog.has_value()) << "Enter cancels";
  EXPECT_NE(thread(id), nullptr) << "nothing deleted";

  dialogs::confirm_purge(*app_, {id});
  run(20);
  click_item("confirm/Endgültig löschen");
  EXPECT_FALSE(app_->dialog.has_value());
  EXPECT_EQ(thread(id), nullptr);
}

TEST_F(DialogsWindow, TheFolderNameTakesTypingAndEnterOnceNamed) {
  dialogs::ask_folder_name(*app_, app_->mailbox);
  run(20);
  key(gui::Key::enter);
  ASSERT_TRUE(app_->dialog.has_value()) << "an empty name is not confirmed";
  type("  Projekte 2027 ");
  run(4);
  shot("postiva-folder-name");
  ASSERT_TRUE(app_->dialog.has_value());
  EXPECT_EQ(std::get<dialogs::FolderName>(*app_->dialog).name, "  Projekte 2027 ");
  key(gui::Key::enter);
  EXPECT_FALSE(app_->dialog.has_value());
  ASSERT_TRUE(frames_until([&] {
    const auto& fs = app_->start->mailboxes.front().folders;
    return std::any_of(fs.begin(), fs.end(), [](const model::Folder& f) { return f.name == "Projekte 2027"; });
  }));
}

TEST_F(DialogsWindow, TheOtherDialogsInTheirFrames) {
  dialogs::confirm_delete_folder(*app_, app_->mailbox, "o-projekte");
  run(20);
  shot("postiva-confirm-delete-folder");
  EXPECT_EQ(std::get<dialogs::Confirm>(*app_->dialog).title, "Ordner löschen „Projekte“?");
  EXPECT_TRUE(shown("confirm/Löschen"));
  click_item("confirm/Abbrechen");
  EXPECT_FALSE(app_->dialog.has_value());
  // A click on the backdrop closes it without any effect as well.
  dialogs::confirm_empty_folder(*app_, app_->mailbox, "papierkorb");
  run(20);
  ASSERT_TRUE(app_->dialog.has_value());
  click({12, HEIGHT - 12});
  EXPECT_FALSE(app_->dialog.has_value());
  EXPECT_EQ(app_->worker.busy(), 0u) << "nothing queued";

  model::Event e;
  e.id = "e1";
  e.title = "Baustellenrunde";
  dialogs::ask_series(*app_, e, true);
  run(20);
  shot("postiva-series");
  EXPECT_TRUE(shown("series/Nur diesen Termin"));
  run(10);
  ASSERT_TRUE(app_->dialog.has_value()) << "the question waits for a row";
  key(gui::Key::escape);
  EXPECT_FALSE(app_->dialog.has_value()) << "Escape closes it without a change";

  dialogs::confirm_link(*app_, "https://brandt-bau.example.net/login",
                        "Der angezeigte Text nennt eine andere Adresse als der Link. Öffnen Sie ihn nur, wenn Sie dem Absender vertrauen.");
  run(20);
  shot("postiva-confirm-link");
  EXPECT_TRUE(shown("confirm/Trotzdem öffnen"));
}

}  // namespace
}  // namespace postiva::ui::dialogs_window_test
