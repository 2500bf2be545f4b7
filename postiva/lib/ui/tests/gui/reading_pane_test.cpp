// The reading pane in a real window under Xvfb on the demonstration office, saved as PNGs for a
// person to look at: a thread with its quoted history folded, a newsletter with its remote
// pictures blocked and then shown, an invitation with its answer buttons, attachment chips,
// and an attachment opened and saved through the scripted services.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define READING_PANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define READING_PANE_ASAN 1
#endif
#endif
#ifdef READING_PANE_ASAN
#include <sanitizer/allocator_interface.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "postiva/engine/demo.h"
#include "postiva/html/quote.h"
#include "look/items.h"
#include "mail_window.h"
#include "plattform/gui/inspect.h"
#include "plattform/gui/loop.h"
#include "plattform/text/draw.h"
#include "testsupport/eventually.h"
#include "testsupport/needs.h"
#include "testsupport/window.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/pictures/pictures.h"
#include "postiva/ui/reading/reading.h"
#include "postiva/ui/theme.h"

namespace reading_pane_test {
namespace {

namespace gui = plattform::gui;
namespace fs = std::filesystem;
namespace ui = postiva::ui;
namespace model = postiva::model;
namespace theme = postiva::ui::theme;

std::int64_t wall_ms() { return ui::harness::now(); }

std::vector<std::uint8_t> png_bytes(const gui::Image& img) {
  const fs::path p = fs::temp_directory_path() / ("postiva-pane-" + model::new_id() + ".png");
  EXPECT_TRUE(gui::write_png(img, p.string()));
  std::ifstream in(p, std::ios::binary);
  std::vector<std::uint8_t> out{std::istreambuf_iterator<char>(in), {}};
  fs::remove(p);
  return out;
}

// A banner in two colours, standing in for a newsletter's pictures.
gui::Image banner(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  gui::Image img = gui::Image::filled(w, h, r, g, b, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x / 24 + y / 24) % 2 == 0) {
        auto* p = const_cast<std::uint8_t*>(img.pixel(x, y));
        p[0] = static_cast<std::uint8_t>(r / 2 + 100);
        p[1] = static_cast<std::uint8_t>(g / 2 + 90);
      }
  return img;
}

// The middle of the link text's blue in a shot: the one text in the link colour.
std::optional<gui::Vec2> blue_text(const gui::Image& img) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1, y1 = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* p = img.pixel(x, y);
      if (std::abs(p[0] - theme::BLUE.r) + std::abs(p[1] - theme::BLUE.g) + std::abs(p[2] - theme::BLUE.b) > 24) continue;
      x0 = std::min(x0, static_cast<float>(x));
      y0 = std::min(y0, static_cast<float>(y));
      x1 = std::max(x1, static_cast<float>(x));
      y1 = std::max(y1, static_cast<float>(y));
    }
  if (x1 < 0) return std::nullopt;
  return gui::Vec2{(x0 + x1) / 2, (y0 + y1) / 2};
}

constexpr const char* NEWS_HTML =
    "<div style=\"font-family:Arial\"><h1>Handwerk aktuell</h1>"
    "<p><img src=\"cid:&lt;logo@hwk&gt;\" alt=\"Logo der Kammer\" width=\"96\" height=\"48\"></p>"
    "<p>Liebe Mitglieder, die Frühjahrsmesse öffnet am 14. März. "
    "<a href=\"https://tracking.example/r?id=1\">www.handwerkskammer.example</a></p>"
    "<p><img src=\"https://cdn.hwk.example/messe.png\" alt=\"Messehalle\" width=\"480\" height=\"160\"></p>"
    "<table><tr><td><img src=\"https://cdn.hwk.example/stand.png\" alt=\"Unser Stand\" width=\"220\" height=\"90\"></td>"
    "<td><p>Besuchen Sie uns in Halle 3.</p></td></tr></table>"
    "<p>Mit freundlichen Grüßen<br>Ihre Handwerkskammer</p></div>";

// `threads` conversations of three unread messages, each with a body of about 100 KB.
void add_long_threads(postiva::demo::State& state, int threads) {
  std::string text = "<table><tr><th>Position</th><th>Menge</th></tr><tr><td>Bewehrung</td><td>12 t</td></tr></table>";
  for (int k = 0; text.size() < 100'000; ++k)
    text += "<p>Absatz " + std::to_string(k) + ": Die Lieferung der Bewehrung verschiebt sich um zwei Tage; "
            "bitte stimmen Sie die Betonage mit der Bauleitung neu ab.</p>";
  for (int t = 0; t < threads; ++t)
    for (int k = 0; k < 3; ++k) {
      postiva::demo::Stored st;
      model::Message& m = st.message;
      m.id = "m-long-" + std::to_string(t) + "-" + std::to_string(k);
      m.mailbox_id = "p1";
      m.thread_id = "t-long-" + std::to_string(t);
      m.folder = "eingang";
      m.from = model::Person{"Bauleitung Nord", "bauleitung@nord.example"};
      m.subject = "Bauabschnitt " + std::to_string(t);
      m.preview = "Die Lieferung der Bewehrung verschiebt sich.";
      m.text = m.preview;
      m.has_html = true;
      m.date = ui::harness::now() - 86'400'000 + t * 60'000 + k * 1000;
      st.html = "<div>" + std::to_string(t) + "/" + std::to_string(k) + text + "</div>";
      state.messages.push_back(std::move(st));
    }
}

// The office with one more thread: a newsletter with remote pictures, a logo by content id and
// a PDF the sender flagged inline although the body does not show it; and `long_threads` more.
std::unique_ptr<postiva::demo::Demo> office(int long_threads = 0) {
  auto demo = postiva::demo::Demo::sample();
  auto held = demo->open();
  add_long_threads(held.state, long_threads);
  postiva::demo::Stored st;
  model::Message& m = st.message;
  m.id = "m-news";
  m.mailbox_id = "p1";
  m.thread_id = "t-news";
  m.folder = "eingang";
  m.from = model::Person{"Handwerkskammer Rheinland", "news@hwk-rheinland.example"};
  m.to = {model::Person{"Katrin Brandt", "k.brandt@brandt-bau.example"}};
  m.subject = "Rundschreiben März: Frühjahrsmesse";
  m.preview = "Liebe Mitglieder, die Frühjahrsmesse öffnet am 14. März.";
  m.text = m.preview;
  m.has_html = true;
  m.date = ui::harness::now() - 3'600'000;
  m.categories = {"Privat"};
  model::Attachment logo{"a1", "logo.png", "image/png", 0, true, "<logo@hwk>"};
  model::Attachment flyer{"a2", "Messeplan.pdf", "application/pdf", 0, true, "<plan@hwk>"};
  const auto logo_bytes = png_bytes(banner(96, 48, 170, 40, 40));
  const std::string pdf = "%PDF-1.4\n% Messeplan\n";
  logo.size = logo_bytes.size();
  flyer.size = 184'320;
  m.attachments = {logo, flyer};
  st.contents = {logo_bytes, postiva::backend::Bytes(pdf.begin(), pdf.end())};
  st.html = NEWS_HTML;
  held.state.messages.push_back(std::move(st));

  // A hostile body: deep nesting, a megabyte attribute and a million inline elements.
  postiva::demo::Stored bad;
  bad.message = held.state.messages.back().message;
  bad.message.id = "m-hostile";
  bad.message.thread_id = "t-hostile";
  bad.message.subject = "Rechnung";
  bad.message.attachments.clear();
  std::string html;
  for (int i = 0; i < 20000; ++i) html += "<div>";
  html += "<p title=\"" + std::string(1 << 20, 'A') + "\">Tief verschachtelt</p>";
  for (int i = 0; i < 1'000'000; ++i) html += "<b>x</b>";
  bad.html = std::move(html);
  bad.contents.clear();
  held.state.messages.push_back(std::move(bad));

  // A display name holding another address than the sender's.
  postiva::demo::Stored chef;
  chef.message = held.state.messages.front().message;
  chef.message.id = "m-chef";
  chef.message.thread_id = "t-chef";
  chef.message.folder = "eingang";
  chef.message.from = model::Person{"Chef <chef@brandt-bau.example>", "mallory@evil.example"};
  chef.message.subject = "Dringend: Überweisung";
  chef.message.attachments.clear();
  chef.message.has_html = false;
  chef.message.text = "Bitte überweisen Sie heute noch.";
  chef.html.reset();
  chef.contents.clear();
  held.state.messages.push_back(std::move(chef));
  return demo;
}

struct PaneApp : gui::App {
  std::unique_ptr<ui::MailApp> app;
  const theme::Fonts* fonts = nullptr;
  plattform::text::FontLibrary* library = nullptr;
  std::unique_ptr<plattform::text::TextPainter> painter;
  ui::reading::Hands hands;
  std::vector<std::pair<std::string, model::ReferenceKind>> replies;
  bool styled = false;
  bool dialogs = false;  // the program's dialogs drawn over the pane, as the window does

  void logic(gui::Context& ctx) override { app->logic(ui::Frame{wall_ms(), ctx.time()}); }
  void draw(gui::Context& ctx) override {
    if (!styled) {
      theme::apply(ImGui::GetStyle());
      styled = true;
    }
    if (!painter) painter = std::make_unique<plattform::text::TextPainter>(*library);
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, theme::BACKGROUND.to_im());
    ImGui::Begin("mail", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    const ui::reading::Ui pane{ctx, *painter, *fonts, hands};
    ui::reading::show(*app, pane);
    ImGui::End();
    if (dialogs) ui::dialogs::show(*app, ctx);
    painter->end_frame();
  }
  gui::Color clear_color() const override { return theme::BACKGROUND; }
};

class ReadingPane : public ui::mail_window::MailWindow {
 protected:
  void SetUp() override {
    TESTSUPPORT_NEEDS(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) << "needs a display (xvfb-run)";
    root_ = fs::temp_directory_path() / ("postiva-pane-" + model::new_id());
    fs::create_directories(root_);
  }
  void TearDown() override {
    MailWindow::TearDown();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void open_pane(float width = 900, float height = 1000) {
    open_window({width, height}, [this](gui::Context&) {
      auto a = std::make_unique<PaneApp>();
      ui::Services s;
      s.save_file = [this](const std::string& proposed) -> std::optional<fs::path> {
        proposals_.push_back(proposed);
        return root_ / "gesichert.pdf";
      };
      s.open_file = [this](const fs::path& p) {
        opened_.push_back(p);
        return opens_;
      };
      s.open_link = [this](const std::string& l) { links_.push_back(l); };
      a->app = ui::mail_window::on(office(long_threads_), std::move(s), ui::Prefs{}, wall_ms());
      a->app->opened_folder = root_ / "opened";
      a->fonts = &fonts_;
      a->library = &library_;
      a->hands.reply = [pane = a.get()](ui::MailApp&, const model::Message& m, model::ReferenceKind k) {
        pane->replies.emplace_back(m.id, k);
      };
      a->hands.check_link = [this](ui::MailApp&, ui::reading::LinkCheck c) { checks_.push_back(std::move(c)); };
      pane_ = a.get();
      return a;
    });
    run(4);
  }
  ui::MailApp& app() { return *pane_->app; }
  // Opens the thread and waits until its unfolded cards have their bodies.
  void open_thread(const std::string& thread) {
    app().open_thread("p1", thread, "eingang");
    settle();
  }
  void settle() {
    ASSERT_TRUE(testsupport::eventually([&] {
      run(2);
      if (app().worker.busy() != 0 || !app().opened || app().opened->loading) return false;
      for (const ui::Shown& s : app().opened->shown)
        if (s.expanded && !s.body && !s.body_error) return false;
      return true;
    }));
    run(20);  // the entrance and the scroll settle
  }
  // The id path of the item drawn in the latest frame whose path ends with `tail`.
  std::string path_of(std::string_view tail) {
    for (const std::string& p : look::items_under("reading"))
      if (p.ends_with(tail) && look::current_item(p)) return p;
    std::string all;
    for (const std::string& p : look::items_under("reading")) all += p + "\n";
    ADD_FAILURE() << "no item ending in " << tail << " among:\n" << all;
    return {};
  }
  ui::Shown* shown(const std::string& id) {
    for (ui::Shown& s : app().opened->shown)
      if (s.message.id == id) return &s;
    return nullptr;
  }

  PaneApp* pane_ = nullptr;
  fs::path root_;
  std::vector<std::string> proposals_;
  std::vector<fs::path> opened_;
  bool opens_ = true;  // whether a program opens the files handed to the system
  int long_threads_ = 0;
  std::vector<std::string> links_;
  std::vector<ui::reading::LinkCheck> checks_;
};

TEST_F(ReadingPane, AThreadShowsItsCardsWithTheQuotedHistoryFolded) {
  open_pane();
  shot("reading-empty");
  EXPECT_GT(testsupport::ink(last_shot_, testsupport::item(path_of("empty")), theme::BACKGROUND), 0.002);
  open_thread("t-lindner");
  shot("reading-thread-history-folded");
  const ui::Shown& last = app().opened->shown.back();
  ASSERT_TRUE(last.body);
  EXPECT_FALSE(last.history_shown);
  click_item(path_of("Frühere Nachrichten anzeigen"));
  EXPECT_TRUE(app().opened->shown.back().history_shown);
  run(10);
  shot("reading-thread-history-shown");
  EXPECT_FALSE(path_of("Frühere Nachrichten ausblenden").empty());
  click_item(path_of(last.message.id + "/Weiterleiten"));
  ASSERT_EQ(pane_->replies.size(), 1u);
  EXPECT_EQ(pane_->replies[0].second, model::ReferenceKind::Forward);
}

// The texts of the cards' headers and folded lines are written once and kept while the clock
// runs on within the day (the list beside the pane scrolls under a moving clock); the next day
// writes them again.
TEST_F(ReadingPane, TheCardsKeepTheirTextsWhileTheClockRunsOnWithinTheDay) {
  struct Clock {
    std::int64_t was = ui::harness::wall().load();
    ~Clock() { ui::harness::wall().store(was); }
  } clock;
  open_pane();
  open_thread("t-lindner");
  ASSERT_GE(app().opened->shown.size(), 2u);
  // A mark no drawing writes: it stays only while the texts are kept.
  for (ui::Shown& s : app().opened->shown) {
    EXPECT_TRUE(s.texts.made) << s.message.id;
    s.texts.time = "kept";
  }
  ui::harness::wall().store(clock.was + 60'000);
  run(2);
  for (const ui::Shown& s : app().opened->shown) EXPECT_EQ(s.texts.time, "kept") << s.message.id;
  ui::harness::wall().store(clock.was + 86'400'000);
  run(2);
  for (const ui::Shown& s : app().opened->shown) EXPECT_NE(s.texts.time, "kept") << "the next day: " << s.message.id;
}

// The question about a misleading link comes up in the frame of the click and stays, in the
// kit's dialog over the pane; nothing opens until the user says so.
TEST_F(ReadingPane, AClickOnAMisleadingLinkPutsUpTheQuestion) {
  open_pane();
  pane_->dialogs = true;
  pane_->hands.check_link = [](ui::MailApp& a, ui::reading::LinkCheck c) {
    ui::dialogs::confirm_link(a, std::move(c.url), std::move(c.body));
  };
  open_thread("t-news");
  shot("reading-link-before");
  const std::optional<gui::Vec2> link = blue_text(last_shot_);
  ASSERT_TRUE(link);
  click(*link);
  run(20);
  shot("reading-link-question");
  ASSERT_TRUE(app().dialog.has_value()) << "the question was closed by the click that asked it";
  EXPECT_TRUE(look::current_item("confirm/Trotzdem öffnen").has_value());
  const std::string said = testsupport::drawn_text({{0, 0}, {900, 1000}});
  EXPECT_NE(said.find("Link"), std::string::npos) << said;
  EXPECT_TRUE(links_.empty());
  click_item("confirm/Trotzdem öffnen");
  run(4);
  EXPECT_EQ(links_, std::vector<std::string>{"https://tracking.example/r?id=1"});
}

TEST_F(ReadingPane, ANameHoldingAnotherAddressShowsTheRealOneBesideIt) {
  open_pane();
  open_thread("t-chef");
  shot("reading-name-with-address");
  const std::string header = testsupport::drawn_text({{0, 80}, {900, 200}});
  EXPECT_NE(header.find("mallory@evil.example"), std::string::npos) << header;
}

TEST_F(ReadingPane, TheMessageMenuRowsFollowOneAnother30Apart) {
  open_pane();
  open_thread("t-lindner");
  const ui::Shown& last = app().opened->shown.back();
  click_item(path_of(last.message.id + "/Mehr"));
  run(4);
  shot("reading-message-menu");
  const gui::Rect unread = testsupport::item(path_of("menu/Als ungelesen markieren"));
  const gui::Rect flag = testsupport::item(path_of("menu/Markieren"));
  const gui::Rect save = testsupport::item(path_of("menu/Als Datei speichern (.eml)"));
  EXPECT_NEAR(flag.min.y - unread.min.y, 30, 0.5f);
  EXPECT_NEAR(save.min.y - flag.min.y, 30, 0.5f);
  const auto menu = gui::top_popup();
  ASSERT_TRUE(menu);
  EXPECT_GE(menu->width(), 230 - 0.5f) << "at least 230 wide";
  EXPECT_LE(menu->max.x, 900) << "the menu of the card's rightmost button stays inside the window";
}

TEST_F(ReadingPane, SubjectAndSenderAreSelectedAndCopied) {
  open_pane();
  open_thread("t-news");
  const ui::Shown* news = shown("m-news");
  ASSERT_NE(news, nullptr);
  const auto copied = [&](const std::string& tail) {
    ImGui::SetClipboardText("");
    click_item(path_of(tail));
    key(gui::Key::a, {.ctrl = true, .command = true});
    run(2);
    std::string name = "reading-selected" + tail;
    std::replace(name.begin(), name.end(), '/', '-');
    shot(name);
    key(gui::Key::c, {.ctrl = true, .command = true});
    run(2);
    const char* got = ImGui::GetClipboardText();
    key(gui::Key::escape);
    return std::string(got != nullptr ? got : "");
  };
  EXPECT_EQ(copied("head/subject"), "Rundschreiben März: Frühjahrsmesse");
  EXPECT_EQ(copied("/sender"), "Handwerkskammer Rheinland");
  EXPECT_EQ(copied("/address"), "<news@hwk-rheinland.example>");
}

TEST_F(ReadingPane, ANewslettersRemotePicturesWaitForTheUsersWord) {
  open_pane();
  open_thread("t-news");
  ui::Shown* news = shown("m-news");
  ASSERT_NE(news, nullptr);
  ASSERT_TRUE(news->body);
  // Nothing was asked of the internet: only the logo by its content id.
  for (const auto& [key, picture] : app().pictures.entries) EXPECT_EQ(key.find("https://"), std::string::npos) << key;
  ASSERT_TRUE(app().pictures.entries.count("m-news|cid:logo@hwk"));
  shot("reading-newsletter-blocked");
  const std::string show = path_of("pictures/notice/Anzeigen");
  const std::string always = path_of("pictures/notice/Immer von diesem Absender");
  ASSERT_FALSE(always.empty());
  // The sender's list stands at the band's right edge, "Show" to its left.
  EXPECT_LT(testsupport::item(show).max.x, testsupport::item(always).min.x);
  // The demonstration office loads nothing from the internet; the pictures it would fetch are
  // put into the cache, as their jobs would.
  postiva::ui::pictures::store(app().pictures, "m-news|https://cdn.hwk.example/messe.png", banner(480, 160, 200, 120, 40));
  postiva::ui::pictures::store(app().pictures, "m-news|https://cdn.hwk.example/stand.png", banner(220, 90, 60, 140, 90));
  click_item(show);
  EXPECT_TRUE(shown("m-news")->pictures_allowed);
  // "Show" shows this message's pictures only: the sender is not trusted from now on.
  EXPECT_EQ(std::count(app().prefs.image_senders.begin(), app().prefs.image_senders.end(), "news@hwk-rheinland.example"), 0);
  run(10);
  shot("reading-newsletter-allowed");
  for (const std::string& p : look::items_under("reading"))
    EXPECT_FALSE(p.ends_with("pictures/notice/Anzeigen") && look::current_item(p)) << p;
  // The link's text names another host than it opens: a click on it asks first, nothing opens.
  const std::optional<gui::Vec2> link = blue_text(last_shot_);
  ASSERT_TRUE(link);
  click(*link);
  ASSERT_EQ(checks_.size(), 1u);
  EXPECT_EQ(checks_[0].url, "https://tracking.example/r?id=1");
  EXPECT_EQ(checks_[0].title, "Link prüfen");
  EXPECT_TRUE(links_.empty());
  // The PDF flagged inline is not shown by the body and keeps its chip; the logo does not get one.
  EXPECT_FALSE(path_of("Anhang Messeplan.pdf").empty());
  for (const std::string& p : look::items_under("reading"))
    EXPECT_FALSE(p.ends_with("Anhang logo.png") && look::current_item(p)) << p;
}

TEST_F(ReadingPane, AnInvitationOffersItsAnswers) {
  open_pane();
  open_thread("t-einladung");
  shot("reading-invitation");
  for (const char* label : {"invite/Zusagen", "invite/Mit Vorbehalt", "invite/Absagen", "invite/Im Kalender zeigen"})
    EXPECT_FALSE(path_of(label).empty()) << label;
  click_item(path_of("invite/Zusagen"));
  ASSERT_TRUE(testsupport::eventually([&] {
    run(2);
    return !app().toasts.empty();
  }));
  EXPECT_EQ(app().toasts.back().text, "Zugesagt");
}

TEST_F(ReadingPane, AnAttachmentNoProgramOpensSaysSo) {
  opens_ = false;
  open_pane();
  open_thread("t-news");
  click_item(path_of("Anhang Messeplan.pdf"));
  ASSERT_TRUE(testsupport::eventually([&] {
    run(2);
    return !opened_.empty();
  }));
  run(2);
  ASSERT_FALSE(app().toasts.empty()) << "the user hears why nothing opened";
  EXPECT_EQ(app().toasts.back().text, "Kein Programm auf diesem Rechner öffnet diese Datei.");
}

TEST_F(ReadingPane, AttachmentChipsOpenAndSaveThroughTheServices) {
  open_pane();
  open_thread("t-lindner");
  const std::string first = app().opened->shown.front().message.id;
  ASSERT_FALSE(shown(first)->expanded);
  click_item(path_of(first + "/Nachricht öffnen: Petra Lindner"));
  settle();
  ASSERT_TRUE(shown(first)->expanded);
  run(10);
  shot("reading-attachment-chips");
  const std::string chip = path_of("Anhang Dachaufsicht_Ahornweg12.pdf");
  click_item(chip);
  ASSERT_TRUE(testsupport::eventually([&] {
    run(2);
    return !opened_.empty();
  }));
  EXPECT_EQ(opened_[0].filename(), "Dachaufsicht_Ahornweg12.pdf");
  EXPECT_EQ(opened_[0].parent_path().parent_path(), root_ / "opened");
  // The chip's menu saves under the name the dialog gives back.
  const gui::Vec2 at = testsupport::centre(testsupport::item(chip));
  move(at);
  send(gui::Event::button_event(gui::PointerButton::secondary, true, at, 1), 1);
  send(gui::Event::button_event(gui::PointerButton::secondary, false, at, 1), 3);
  shot("reading-attachment-menu");
  // The menu's rows are the kit's, 30 points high, one below the other without a gap.
  const auto open_row = testsupport::item(path_of("chip-menu/Öffnen"));
  const auto save_row = testsupport::item(path_of("chip-menu/Speichern unter …"));
  EXPECT_FLOAT_EQ(open_row.max.y - open_row.min.y, 30);
  EXPECT_FLOAT_EQ(save_row.min.y - open_row.min.y, 30);
  click_item(path_of("chip-menu/Speichern unter …"));
  ASSERT_TRUE(testsupport::eventually([&] {
    run(2);
    return fs::exists(root_ / "gesichert.pdf") && !app().toasts.empty();
  }));
  EXPECT_EQ(proposals_, std::vector<std::string>{"Dachaufsicht_Ahornweg12.pdf"});
  EXPECT_EQ(app().toasts.back().text, "Gespeichert: gesichert.pdf");
}

TEST_F(ReadingPane, AHostileBodyIsCutAndTheWindowGoesOnDrawing) {
  open_pane();
  open_thread("t-hostile");
  ui::Shown* bad = shown("m-hostile");
  ASSERT_NE(bad, nullptr);
  ASSERT_TRUE(bad->body);
  EXPECT_TRUE(bad->body->document.cut);
  shot("reading-hostile-body");
  // Further frames come and go: the pane answers a click on the thread's toolbar.
  EXPECT_GT(testsupport::ink(last_shot_, {{40, 120}, {860, 400}}, theme::PAPER), 0.01);
  click_item(path_of("head/Markieren"));
  run(4);
  EXPECT_FALSE(path_of("head/Markierung entfernen").empty());
}

}  // namespace
}  // namespace reading_pane_test

namespace reading_pane_test {
namespace {

// What the heap holds in use now: the sanitizer's count when it runs under one, else the C
// library's.
std::size_t held_bytes() {
#ifdef READING_PANE_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

// A conversation's bodies are split into text and quoted history once, when they come in: the
// frames that draw, scroll and fold them ask for the split again and again.
TEST_F(ReadingPane, FramesDoNotSplitTheBodiesAgain) {
  long_threads_ = 1;
  open_pane();
  open_thread("t-long-0");
  ASSERT_EQ(app().opened->shown.size(), 3u);
  const std::uint64_t before = postiva::html::quote::test_hooks::splits();
  move({450, 600});
  for (int step = 0; step < 8; ++step) send(gui::Event::wheel_event({0, step < 4 ? 37.0f : -37.0f}), 1);
  run(40);
  EXPECT_EQ(postiva::html::quote::test_hooks::splits(), before);
  // The history button of the thread with quoted history still comes and folds.
  open_thread("t-lindner");
  const std::uint64_t opened = postiva::html::quote::test_hooks::splits();
  click_item(path_of("Frühere Nachrichten anzeigen"));
  run(20);
  EXPECT_TRUE(app().opened->shown.back().history_shown);
  EXPECT_FALSE(path_of("Frühere Nachrichten ausblenden").empty());
  EXPECT_EQ(postiva::html::quote::test_hooks::splits(), opened);
}

// Sixty conversations of three long bodies opened one after the other and closed again: what
// the window keeps of them goes with them, and the heap comes back to its level before.
TEST_F(ReadingPane, SixtyOpenedConversationsLeaveNothingBehind) {
  long_threads_ = 62;
  open_pane();
  const auto open_and_close = [&](int t) {
    app().open_thread("p1", "t-long-" + std::to_string(t), "eingang");
    ASSERT_TRUE(testsupport::eventually([&] {
      run(1);
      return app().opened && app().opened->shown.size() == 3 &&
             std::all_of(app().opened->shown.begin(), app().opened->shown.end(), [](const ui::Shown& s) { return s.body.has_value(); });
    }));
    // A few wheel steps down and back: the body's table moves through the pane.
    move({450, 600});
    for (int step = 0; step < 4; ++step) send(gui::Event::wheel_event({0, step < 2 ? 37.0f : -37.0f}), 1);
    app().opened.reset();
    run(2);
  };
  // Two first, so that what any conversation needs once (glyphs, the pane's own state) is there.
  open_and_close(60);
  open_and_close(61);
  const std::size_t before = held_bytes();
  for (int t = 0; t < 60; ++t) open_and_close(t);
  const std::size_t after = held_bytes();
  RecordProperty("held_kb_before", static_cast<int>(before / 1024));
  RecordProperty("held_kb_after", static_cast<int>(after / 1024));
  EXPECT_LT(after, before + (2u << 20)) << "before " << before / 1024 << " KB, after " << after / 1024 << " KB";
}

}  // namespace
}  // namespace reading_pane_test
