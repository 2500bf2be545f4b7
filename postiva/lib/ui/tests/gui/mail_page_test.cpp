// The mail page as the window lays it out (top bar, list, reading pane) over a backend whose
// office holds a newsletter with a picture by content id and remote pictures, and whose search
// marks the words it found: a typed search shows the marked snippets, the hit opens with the
// blocked-pictures notice, and "Anzeigen" shows the pictures. Rendered to PNGs a person looks at.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../scripted_backend.h"
#include "postiva/engine/demo.h"
#include "look/items.h"
#include "mail_window.h"
#include "plattform/gui/loop.h"
#include "plattform/text/draw.h"
#include "testsupport/eventually.h"
#include "testsupport/window.h"
#include "postiva/ui/answer.h"
#include "postiva/ui/list/list.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/pictures/pictures.h"
#include "postiva/ui/reading/reading.h"
#include "postiva/ui/theme.h"

namespace mail_page_test {
namespace {

namespace gui = plattform::gui;
namespace fs = std::filesystem;
namespace ui = postiva::ui;
namespace model = postiva::model;
namespace theme = postiva::ui::theme;

constexpr float WIDTH = 1300, HEIGHT = 860, LIST = 480, TOP = 56;
// The office's clock: Monday 2 March 2026, 08:00 UTC, whatever the time of day of the run.
constexpr model::Time NOW = 1'772'438'400'000;

std::vector<std::uint8_t> png_bytes(const gui::Image& img) {
  const fs::path p = fs::temp_directory_path() / ("postiva-page-" + model::new_id() + ".png");
  EXPECT_TRUE(gui::write_png(img, p.string()));
  std::ifstream in(p, std::ios::binary);
  std::vector<std::uint8_t> out{std::istreambuf_iterator<char>(in), {}};
  fs::remove(p);
  return out;
}

constexpr const char* HTML =
    "<div><h1>Messe-Rundschreiben</h1>"
    "<p><img src=\"cid:&lt;wappen@kammer&gt;\" alt=\"Wappen\" width=\"80\" height=\"40\"></p>"
    "<p>Die Frühjahrsmesse öffnet am 14. März in Halle 3.</p>"
    "<p><img src=\"https://bilder.kammer.example/halle.png\" alt=\"Halle 3\" width=\"360\" height=\"120\"></p>"
    "<p>Ihre Handwerkskammer</p></div>";

// The sample office with a newsletter: its coat of arms by content id, a hall by address.
std::unique_ptr<postiva::demo::Demo> office() {
  auto demo = postiva::demo::Demo::sample([] { return NOW; });
  auto held = demo->open();
  postiva::demo::Stored st;
  model::Message& m = st.message;
  m.id = "m-messe";
  m.mailbox_id = "p1";
  m.thread_id = "t-messe";
  m.folder = "eingang";
  m.from = model::Person{"Handwerkskammer Rheinland", "news@hwk-rheinland.example"};
  m.to = {model::Person{"Katrin Brandt", "k.brandt@brandt-bau.example"}};
  m.subject = "Messe-Rundschreiben Frühjahr";
  m.preview = "Die Frühjahrsmesse öffnet am 14. März in Halle 3.";
  m.text = m.preview;
  m.has_html = true;
  m.date = NOW - 600'000;
  const auto arms = png_bytes(gui::Image::filled(80, 40, 170, 40, 40, 255));
  model::Attachment logo{"a1", "wappen.png", "image/png", arms.size(), true, "<wappen@kammer>"};
  m.attachments = {logo};
  st.contents = {arms};
  st.html = HTML;
  held.state.messages.push_back(std::move(st));
  return demo;
}

// The top bar over the whole width, the list at the left, the reading pane beside it.
class Page final : public gui::App {
 public:
  Page(ui::MailApp& app, const theme::Fonts& fonts, plattform::text::FontLibrary& library)
      : app_(app), fonts_(fonts), library_(library) {}
  void logic(gui::Context& ctx) override { app_.logic({NOW, ctx.time()}); }
  void draw(gui::Context& ctx) override {
    theme::apply(ImGui::GetStyle());
    if (!painter_) painter_ = std::make_unique<plattform::text::TextPainter>(library_);
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->WorkPos);
    ImGui::SetNextWindowSize(vp->WorkSize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, theme::BACKGROUND.to_im());
    ImGui::Begin("##page", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ui::list::Hands hands;
    hands.window = &ctx;
    ui::list::top_bar(app_, hands);
    const ImVec2 below = ImGui::GetCursorScreenPos();
    ImGui::PushStyleColor(ImGuiCol_ChildBg, theme::PAPER.to_im());
    ImGui::BeginChild("list-panel", {LIST, 0}, false);
    ui::list::show(app_, hands);
    ImGui::EndChild();
    ImGui::PopStyleColor();
    ImGui::SetCursorScreenPos({below.x + LIST, below.y});
    ImGui::BeginChild("pane", {0, 0}, false, ImGuiWindowFlags_NoBackground);
    const ui::reading::Ui pane{ctx, *painter_, fonts_, reading_hands_};
    ui::reading::show(app_, pane);
    ImGui::EndChild();
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
    painter_->end_frame();
  }
  gui::Color clear_color() const override { return theme::BACKGROUND; }

 private:
  ui::MailApp& app_;
  const theme::Fonts& fonts_;
  plattform::text::FontLibrary& library_;
  std::unique_ptr<plattform::text::TextPainter> painter_;
  ui::reading::Hands reading_hands_;
};

class MailPage : public ui::mail_window::MailWindow {
 protected:
  void open_page() {
    auto script = std::make_shared<ui::scripted::Script>();
    script->open = true;
    // The service marks each word it found in a snippet of the message's text.
    script->mark_hits = [](std::vector<model::Hit>& hits) {
      for (model::Hit& h : hits) {
        if (h.id != "m-messe") continue;
        h.snippet = "Die Frühjahrsmesse öffnet am 14. März in Halle 3.";
        h.marks = {{4, 14}};  // "Frühjahrsmesse", counted in bytes
      }
    };
    app_ = ui::mail_window::on(std::make_unique<ui::scripted::Backend>(script, office()));
    open_window({WIDTH, HEIGHT}, [this](gui::Context&) { return std::make_unique<Page>(*app_, fonts_, library_); });
    ASSERT_TRUE(frames_until([&] { return app_->start && !app_->threads.empty(); }));
    run(10);
  }
  bool settle() {
    return frames_until([&] {
      if (app_->worker.busy() != 0 || !app_->opened || app_->opened->loading) return false;
      for (const ui::Shown& s : app_->opened->shown)
        if (s.expanded && !s.body && !s.body_error) return false;
      return true;
    });
  }
  std::string drawn_ending(std::string_view tail) {
    for (const std::string& p : look::items_under(""))
      if (p.ends_with(tail) && look::current_item(p)) return p;
    return {};
  }
};

TEST_F(MailPage, ASearchShowsMarkedSnippetsAndItsNewsletterWaitsForPictures) {
  open_page();
  // A search typed into the field, as the user does.
  click_item("mail-top/mail-search");
  type("Frühjahrsmesse");
  key(gui::Key::enter);
  ASSERT_TRUE(frames_until([&] { return app_->hits.has_value() && !app_->searching; }));
  run(10);
  ASSERT_FALSE(app_->hits->empty());
  std::size_t at = app_->hits->size();
  for (std::size_t i = 0; i < app_->hits->size(); ++i)
    if ((*app_->hits)[i].id == "m-messe") at = i;
  ASSERT_LT(at, app_->hits->size()) << "the newsletter is found";
  shot("postiva-page-search-marks");
  const gui::Rect hit = testsupport::item("hits/hit/" + std::to_string(at));
  const gui::Rect snippet{{hit.min.x, hit.min.y + 44}, {hit.max.x, hit.max.y - 4}};
  EXPECT_NE(testsupport::drawn_text(snippet).find("Frühjahrsmesse"), std::string::npos);
  // The marked word lies on the mark's warm fill.
  EXPECT_GT(testsupport::ink(last_shot_, snippet, theme::PAPER), 0.02);
  EXPECT_GT(testsupport::colours(last_shot_, snippet), 3u);

  click_item("hits/hit/" + std::to_string(at));
  ASSERT_TRUE(settle());
  run(20);
  ASSERT_TRUE(app_->opened && app_->opened->thread == "t-messe");
  ASSERT_TRUE(app_->pictures.entries.count("m-messe|cid:wappen@kammer")) << "the picture by content id is the message's own";
  for (const auto& [key, picture] : app_->pictures.entries) EXPECT_EQ(key.find("https://"), std::string::npos) << key;
  shot("postiva-page-pictures-blocked");
  const std::string show = drawn_ending("pictures/notice/Anzeigen");
  ASSERT_FALSE(show.empty()) << "the blocked-pictures notice offers to show them";
  // The service's answer to the pictures' addresses stands in the cache, as their jobs put it.
  ui::pictures::store(app_->pictures, "m-messe|https://bilder.kammer.example/halle.png",
                      gui::Image::filled(360, 120, 60, 140, 90, 255));
  click_item(show);
  run(20);
  ASSERT_NE(app_->opened, std::nullopt);
  bool allowed = false;
  for (const ui::Shown& s : app_->opened->shown)
    if (s.message.id == "m-messe") allowed = s.pictures_allowed;
  EXPECT_TRUE(allowed);
  EXPECT_TRUE(drawn_ending("pictures/notice/Anzeigen").empty()) << "the notice goes once they are shown";
  shot("postiva-page-pictures-shown");
}

// The list's failure keeps its error until it is drawn: raised in German, its notice speaks
// English in the frame after the switch.
TEST_F(MailPage, AFailureRaisedInGermanIsShownInTheLanguageOfTheMoment) {
  open_page();
  ASSERT_EQ(app_->prefs.lang, plattform::Lang::De);
  app_->take(ui::answer::List{postiva::backend::fail(postiva::backend::unavailable("Orbela hat nicht rechtzeitig geantwortet.")),
                              app_->list_generation, false});
  ASSERT_TRUE(app_->list_error);
  const gui::Rect list{{0, TOP}, {LIST, HEIGHT}};
  const auto shows = [](gui::Rect where, std::string words) {
    std::erase(words, ' ');
    return testsupport::drawn_text(where).find(words) != std::string::npos;
  };
  run(2);
  EXPECT_TRUE(shows(list, "Orbela hat nicht rechtzeitig geantwortet.")) << testsupport::drawn_text(list);
  app_->prefs.lang = plattform::Lang::En;
  run(1);
  EXPECT_TRUE(shows(list, "Orbela did not answer in time.")) << testsupport::drawn_text(list);
  EXPECT_FALSE(shows(list, "Orbela hat nicht rechtzeitig geantwortet."));
  shot("postiva-page-list-failure-in-english");
}

}  // namespace
}  // namespace mail_page_test
