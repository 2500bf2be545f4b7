// The message list, its top bar and the search hits on the demonstration mailbox, rendered in a
// real window to PNGs for a person to look at: unread, flagged, pinned, attachment and category
// marks, the filter chips, a click that selects and opens, and the hits of a search.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <functional>
#include <memory>
#include <string>

#include "look/items.h"
#include "mail_window.h"
#include "testsupport/eventually.h"
#include "testsupport/window.h"
#include "plattform/gui/inspect.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/list/list.h"
#include "postiva/ui/list/times.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/theme.h"

namespace list_view_test {
namespace {

namespace gui = plattform::gui;
namespace ui = postiva::ui;
namespace list = postiva::ui::list;
namespace theme = postiva::ui::theme;

constexpr float WIDTH = 1000, HEIGHT = 760, LIST = 520;

// The top bar across the window and the list below it, at the list's width.
class ListApp final : public gui::App {
 public:
  ListApp(ui::MailApp& app, list::Hands hands) : app_(app), hands_(std::move(hands)) {}
  void logic(gui::Context&) override { app_.logic({ui::harness::now(), ImGui::GetTime()}); }
  void draw(gui::Context& ctx) override {
    theme::apply(ImGui::GetStyle());
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->WorkPos);
    ImGui::SetNextWindowSize(vp->WorkSize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, theme::BACKGROUND.to_im());
    ImGui::Begin("##page", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    hands_.window = &ctx;
    list::top_bar(app_, hands_);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, theme::PAPER.to_im());
    ImGui::BeginChild("list-panel", {LIST, 0}, false);
    list::show(app_, hands_);
    ImGui::EndChild();
    ImGui::PopStyleColor();
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
  }

 private:
  ui::MailApp& app_;
  list::Hands hands_;
};

gui::Context* drawn_in = nullptr;  // the window's context, for the menus the hands draw

class ListView : public ui::mail_window::MailWindow {
 protected:
  // With the program's own menus behind the bar's buttons.
  void open_list_with_menus() {
    app_ = ui::mail_window::on_sample();
    list::Hands hands;
    hands.thread_menu = [](ui::MailApp& a, const list::Ids& ids, bool from_list) {
      ui::dialogs::thread_menu(a, *drawn_in, ids, from_list);
    };
    hands.snooze_menu = [](ui::MailApp& a, const list::Ids& ids) { ui::dialogs::snooze_menu(a, *drawn_in, ids); };
    hands.category_menu = [](ui::MailApp& a, const list::Ids& ids) { ui::dialogs::category_menu(a, *drawn_in, ids); };
    hands.move_menu = [](ui::MailApp& a, const list::Ids& ids) { ui::dialogs::move_menu(a, *drawn_in, ids); };
    open_window({WIDTH, HEIGHT}, [this, hands](gui::Context& ctx) {
      drawn_in = &ctx;
      return std::make_unique<ListApp>(*app_, hands);
    });
    ASSERT_TRUE(frames_until([&] { return app_->start && !app_->threads.empty(); }));
    run(20);
  }
  void open_list() {
    app_ = ui::mail_window::on_sample();
    list::Hands hands;
    hands.thread_menu = [this](ui::MailApp&, const list::Ids& ids, bool from_list) {
      menus_.push_back(std::to_string(ids.size()) + (from_list ? " from the list" : " from the bar"));
      ImGui::TextUnformatted("menu");
    };
    hands.confirm_purge = [this](ui::MailApp&, list::Ids ids) { purged_ = ids; };
    hands.drop_untouched_editor = [this](ui::MailApp&) { ++editor_drops_; };
    open_window({WIDTH, HEIGHT}, [this, hands](gui::Context&) { return std::make_unique<ListApp>(*app_, hands); });
    ASSERT_TRUE(frames_until([&] { return app_->start && !app_->threads.empty(); }));
    run(20);
  }
  std::string shown(gui::Rect r) const { return testsupport::drawn_text(r); }

  std::vector<std::string> menus_;
  std::optional<list::Ids> purged_;
  int editor_drops_ = 0;
};

TEST_F(ListView, FolderRowsWithTheirMarksAndTheFilterChips) {
  open_list();
  shot("postiva-list-inbox");
  const std::string top = shown({{0, 0}, {WIDTH, 56}});
  EXPECT_NE(top.find("Posteingang"), std::string::npos) << top;
  const std::string chips = shown({{0, 56}, {LIST, 110}});
  for (const char* chip : {"Alle", "Ungelesen", "Markiert", "MitAnhang", "Anmich"})
    EXPECT_NE(chips.find(chip), std::string::npos) << chip << " in " << chips;
  const std::string rows = shown({{0, 110}, {LIST, HEIGHT}});
  EXPECT_NE(rows.find("Angeheftet"), std::string::npos) << rows;
  bool pinned = false, flagged = false, attachment = false, categories = false, unread = false;
  for (const auto& t : app_->threads) {
    pinned |= t.pinned;
    flagged |= t.flagged;
    attachment |= t.attachment;
    categories |= !t.categories.empty();
    unread |= t.unread > 0;
  }
  EXPECT_TRUE(pinned && flagged && attachment && categories && unread) << "the sample shows every mark";
  EXPECT_EQ(testsupport::cut_glyphs({{0, 0}, {WIDTH, HEIGHT}}), std::vector<std::string>{});
}

// The list's scroll bar floats over the rows: scrolled or not, every row takes the whole
// width of the list.
TEST_F(ListView, TheScrollBarTakesNoWidthFromTheRows) {
  open_list();
  ASSERT_GT(static_cast<float>(app_->threads.size()) * 72, HEIGHT) << "the sample list scrolls";
  std::optional<gui::Rect> first;
  for (const std::string& p : look::items_under("list/rows/row/"))
    if (auto r = look::current_item(p); r && p.find('/', std::string("list/rows/row/").size()) == std::string::npos) {
      first = r;
      break;
    }
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->min.x, 0);
  EXPECT_FLOAT_EQ(first->max.x, LIST);
}

// A subject in Chinese arrives: its characters are baked before the next frame, from the
// installed CJK face merged under the interface fonts, and the row shows them.
TEST_F(ListView, ACjkSubjectIsDrawnWithTheFallbackFace) {
  open_list();
  postiva::backend::Page page;
  page.threads = app_->threads;
  page.threads.front().subject = "\xe8\xab\x8b\xe6\xb1\x82\xe6\x9b\xb8 2026";  // 請求書
  app_->take(ui::Answer{ui::answer::List{page, app_->list_generation, false}});
  ASSERT_TRUE(theme::take_new_glyphs(loop_->fonts()));
  loop_->rebuild_fonts();
  run(10);
  shot("postiva-list-cjk");
  for (ImFont* f : {theme::face(theme::Cut::regular, 14), theme::face(theme::Cut::bold, 14)})
    EXPECT_NE(f->FindGlyphNoFallback(0x8acb), nullptr) << "the CJK face is merged under the interface fonts";
  EXPECT_FALSE(theme::take_new_glyphs(loop_->fonts())) << "nothing new the second time";
}

// The texts a row keeps between frames follow the row: a new subject, time or count is drawn
// in the next frame, and a list that goes empty lets go of them.
TEST_F(ListView, ARowThatChangesIsDrawnWithItsNewTexts) {
  open_list();
  const std::string id = app_->threads.front().id;
  const auto row = [&] { return look::current_item("list/rows/row/" + id); };
  ASSERT_TRUE(row().has_value());
  EXPECT_FALSE(app_->list_rows.rows.empty());
  const std::string before = shown(*row());
  postiva::backend::Page page;
  page.threads = app_->threads;
  page.threads.front().subject = "Neue Zeile im Betreff";
  page.threads.front().count = 7;
  app_->take(ui::Answer{ui::answer::List{page, app_->list_generation, false}});
  run(4);
  ASSERT_TRUE(row().has_value());
  const std::string drawn = shown(*row());
  // The drawn text comes without its spaces.
  EXPECT_NE(drawn.find("NeueZeileimBetreff"), std::string::npos) << drawn;
  const std::string name = app_->threads.front().from->name;
  std::string name_run;
  for (const char c : name)
    if (c != ' ') name_run += c;
  EXPECT_EQ(before.find(name_run + "7"), std::string::npos) << before;
  EXPECT_NE(drawn.find(name_run + "7"), std::string::npos) << "the count after the names: " << drawn;
  page.threads.clear();
  app_->take(ui::Answer{ui::answer::List{page, app_->list_generation, false}});
  run(2);
  EXPECT_TRUE(app_->list_rows.rows.empty());
}

TEST_F(ListView, AClickSelectsAndOpensAndCtrlAddsToTheSelection) {
  open_list();
  const std::string first = app_->threads.at(0).id, second = app_->threads.at(1).id;
  click_item("list/rows/row/" + first);
  ASSERT_TRUE(frames_until([&] { return app_->opened.has_value(); }));
  EXPECT_EQ(app_->opened->thread, first);
  EXPECT_EQ(app_->selected, (std::set<std::string>{first}));
  EXPECT_EQ(editor_drops_, 1) << "a plain click closes an untouched editor first";
  const gui::Vec2 at = testsupport::centre(testsupport::item("list/rows/row/" + second));
  move(at);
  gui::Mods ctrl;
  ctrl.ctrl = true;
  send(gui::Event::button_event(gui::PointerButton::primary, true, at, 1, ctrl), 1);
  send(gui::Event::button_event(gui::PointerButton::primary, false, at, 1, ctrl), 3);
  EXPECT_EQ(app_->selected, (std::set<std::string>{first, second}));
  EXPECT_EQ(app_->opened->thread, first) << "a Ctrl click opens nothing";
  EXPECT_EQ(editor_drops_, 1);
  run(20);
  shot("postiva-list-selected");
  // The selection bar acts on both; the row's quick actions on the row alone.
  move(testsupport::centre(testsupport::item("list/rows/row/" + second)));
  run(10);
  shot("postiva-list-hover");
  EXPECT_TRUE(look::item("list/rows/row/" + second + "/Archive").has_value());
}

// A row's press asks for its conversation, so that the release opens it with the messages and
// the first body already there; a press that ends elsewhere, or with Ctrl, keeps nothing.
TEST_F(ListView, APressAsksForTheConversationThatItsReleaseOpens) {
  open_list();
  const std::string first = app_->threads.at(0).id, second = app_->threads.at(1).id;
  const gui::Vec2 at = testsupport::centre(testsupport::item("list/rows/row/" + first));
  move(at);
  send(gui::Event::button_event(gui::PointerButton::primary, true, at, 1, {}), 1);
  ASSERT_TRUE(app_->early.has_value());
  EXPECT_EQ(app_->early->thread, first);
  EXPECT_FALSE(app_->opened.has_value()) << "a press alone opens nothing";
  ASSERT_TRUE(frames_until([&] { return app_->early && app_->early->got; }));
  send(gui::Event::button_event(gui::PointerButton::primary, false, at, 1, {}), 1);
  ASSERT_TRUE(app_->opened.has_value());
  EXPECT_EQ(app_->opened->thread, first);
  EXPECT_FALSE(app_->opened->loading) << "the release found the answer of its press";
  ASSERT_FALSE(app_->opened->shown.empty());
  EXPECT_TRUE(app_->opened->shown.back().body.has_value());
  EXPECT_FALSE(app_->early.has_value());

  // Pressed, then released outside the list: nothing opens and nothing is kept.
  const gui::Vec2 other = testsupport::centre(testsupport::item("list/rows/row/" + second));
  move(other);
  send(gui::Event::button_event(gui::PointerButton::primary, true, other, 1, {}), 1);
  ASSERT_TRUE(app_->early.has_value());
  const gui::Vec2 away{WIDTH - 4, HEIGHT - 4};
  move(away);
  send(gui::Event::button_event(gui::PointerButton::primary, false, away, 1, {}), 3);
  EXPECT_FALSE(app_->early.has_value());
  EXPECT_EQ(app_->opened->thread, first);

  // With Ctrl the click only selects: its press asks for nothing.
  move(other);
  gui::Mods ctrl;
  ctrl.ctrl = true;
  send(gui::Event::button_event(gui::PointerButton::primary, true, other, 1, ctrl), 1);
  EXPECT_FALSE(app_->early.has_value());
  send(gui::Event::button_event(gui::PointerButton::primary, false, other, 1, ctrl), 3);
  EXPECT_EQ(app_->opened->thread, first);
}

// The list keeps its headings between frames; a pin changes a row in place, and the very next
// frame already shows the pinned heading above it, before the service has answered.
TEST_F(ListView, APinInPlaceBringsThePinnedHeadingInTheNextFrame) {
  open_list();
  std::size_t k = 1;
  while (k < app_->threads.size() && (app_->threads[k].pinned || app_->threads[k - 1].pinned)) ++k;
  ASSERT_LT(k, app_->threads.size());
  const std::string id = app_->threads[k].id;
  const auto band = [&] {
    const gui::Rect row = testsupport::item("list/rows/row/" + id);
    return shown({{0, row.min.y - 30}, {LIST, row.min.y}});
  };
  EXPECT_EQ(band().find("Angeheftet"), std::string::npos) << band();
  app_->act({id}, postiva::model::verb::Pin{});
  run(1);
  EXPECT_NE(band().find("Angeheftet"), std::string::npos) << band();
  shot("postiva-list-pinned-in-place");
}

TEST_F(ListView, DeleteInTheTrashOnlyThroughTheConfirmation) {
  open_list();
  const std::string first = app_->threads.at(0).id, second = app_->threads.at(1).id;
  app_->folder = "papierkorb";
  app_->selected = {first};
  run(4);
  click_item("mail-top/Trash");
  ASSERT_TRUE(purged_.has_value()) << "the confirmation is asked for";
  EXPECT_EQ(*purged_, (list::Ids{first}));
  EXPECT_EQ(app_->threads.at(0).id, first) << "nothing is deleted before it is confirmed";
  app_->folder = "eingang";
  app_->selected = {second};
  purged_.reset();
  run(4);
  click_item("mail-top/Trash");
  EXPECT_FALSE(purged_.has_value());
  for (const auto& t : app_->threads) EXPECT_NE(t.id, second) << "deleted at once outside the trash";
}

TEST_F(ListView, FilterChipsLoadOnlyOnAChange) {
  open_list();
  const auto generation = app_->list_generation;
  click_item("list/filters/Alle");
  EXPECT_EQ(app_->list_generation, generation) << "the chosen chip starts no load";
  click_item("list/filters/Ungelesen");
  EXPECT_EQ(app_->query.filter, postiva::model::Filter::UnreadOnly);
  EXPECT_EQ(app_->list_generation, generation + 1);
  ASSERT_TRUE(frames_until([&] { return !app_->list_loading; }));
  run(10);
  shot("postiva-list-unread");
  for (const auto& t : app_->threads) EXPECT_GT(t.unread, 0u) << t.subject;
}

TEST_F(ListView, SortMenuLoadsAlsoForTheCurrentOrder) {
  open_list();
  const auto generation = app_->list_generation;
  click_item("list/filters/List");
  run(4);
  shot("postiva-list-sort-menu");
  ASSERT_TRUE(testsupport::drawn_now("list/filters/Neueste zuerst"));
  click_item("list/filters/Neueste zuerst");
  EXPECT_EQ(app_->query.sort, postiva::backend::Sort::Newest);
  EXPECT_EQ(app_->list_generation, generation + 1) << "choosing the current order loads again";
  EXPECT_FALSE(testsupport::drawn_now("list/filters/Neueste zuerst")) << "a choice closes the menu";
  click_item("list/filters/List");
  click_item("list/filters/Älteste zuerst");
  EXPECT_EQ(app_->query.sort, postiva::backend::Sort::Oldest);
  ASSERT_TRUE(frames_until([&] { return !app_->list_loading; }));
  run(6);
  const std::string rows = shown({{0, 110}, {LIST, HEIGHT}});
  EXPECT_EQ(rows.find("Angeheftet"), std::string::npos) << "no headings unless newest first: " << rows;
}

TEST_F(ListView, EnterSearchesAndABlankTextReturnsToTheFolder) {
  open_list();
  click_item("mail-top/mail-search");
  type("Angebot");
  EXPECT_FALSE(app_->searching) << "typing alone does not search";
  key(gui::Key::enter);
  ASSERT_TRUE(frames_until([&] { return app_->hits.has_value() && !app_->searching; }));
  // Emptying the field shows the folder again at once; the text stays as typed.
  click_item("mail-top/mail-search");
  for (int i = 0; i < 7; ++i) key(gui::Key::backspace);
  EXPECT_TRUE(app_->search.empty());
  EXPECT_FALSE(app_->hits.has_value());
  type("  ");
  EXPECT_FALSE(app_->hits.has_value());
  EXPECT_TRUE(look::current_item("mail-top/Close").has_value()) << "a field of blanks keeps its close button";
}

TEST_F(ListView, TheSelectionBarsMenusStayInsideTheWindowWithTheirRowsWhole) {
  open_list_with_menus();
  click_item("list/rows/row/" + app_->threads.front().id);
  ASSERT_EQ(app_->selected.size(), 1u);
  run(4);
  struct Menu {
    const char* button;
    std::vector<std::string> rows;  // drawn whole, spaces left out as the drawn text has them
  };
  std::vector<std::string> snoozes;
  for (const auto& c : list::snooze_times(*app_)) {
    std::string whole;
    for (char ch : c.label)
      if (ch != ' ') whole += ch;
    snoozes.push_back(whole);
  }
  for (const Menu& m : {Menu{"Clock", snoozes}, Menu{"Tag", {"Kategorienverwalten…"}},
                        Menu{"Folder", {"NeuerOrdner…"}}, Menu{"More", {"RegelfürdiesenAbsender…"}}}) {
    const std::string button = std::string("mail-top/") + m.button;
    if (!look::current_item(button)) {
      std::string all;
      for (const std::string& p : look::items_under("mail-top/")) all += p + (look::current_item(p) ? " (now)\n" : "\n");
      FAIL() << "no " << button << " among\n" << all;
    }
    click_item(button);
    run(4);
    const auto box = gui::top_popup();
    ASSERT_TRUE(box) << m.button;
    shot(std::string("postiva-bar-menu-") + m.button);
    EXPECT_GE(box->min.x, 0) << m.button;
    EXPECT_LE(box->max.x, WIDTH) << m.button << " runs out of the window";
    EXPECT_EQ(testsupport::cut_glyphs(*box), std::vector<std::string>{}) << m.button;
    const std::string drawn = shown(*box);
    for (const std::string& row : m.rows) EXPECT_NE(drawn.find(row), std::string::npos) << row << " in " << drawn;
    key(gui::Key::escape);
    run(3);
    if (gui::top_popup()) {
      click({12, HEIGHT - 12});
      run(3);
    }
  }
}

TEST_F(ListView, TheCategoryBadgeStandsClearOfTheFilterChips) {
  open_list();
  // A long name (one the start data need not know), whose badge reaches far to the left.
  app_->query.category = "Ausschreibungen Rheinland und Umgebung";
  run(10);
  shot("postiva-list-category-badge");
  const gui::Rect badge = testsupport::item("list/filters/category");
  for (const std::string& p : look::items_under("list/filters/")) {
    if (p == "list/filters/category" || !look::current_item(p)) continue;
    const gui::Rect r = testsupport::item(p);
    if (r.max.y <= badge.min.y || r.min.y >= badge.max.y || p.ends_with("/List") || p.ends_with("/sort")) continue;
    EXPECT_TRUE(r.max.x <= badge.min.x || r.min.x >= badge.max.x) << p << " lies under the badge";
  }
}

TEST_F(ListView, SearchHitsWithTheirHeaderAndMarkedSnippets) {
  open_list();
  app_->search = "Angebot";
  app_->run_search();
  ASSERT_TRUE(frames_until([&] { return app_->hits.has_value() && !app_->searching; }));
  // The sample's search gives previews only; one hit with a snippet shows the marks.
  ASSERT_FALSE(app_->hits->empty());
  app_->hits->front().snippet = "Sehr geehrte Frau Brandt,\ndas Angebot passt. Wir nehmen Variante B mit dem Angebotspreis.";
  app_->hits->front().marks = {{30, 7}, {75, 7}, {32, 2}};
  run(20);
  shot("postiva-list-hits");
  const gui::Rect first = testsupport::item("hits/hit/0");
  const std::string snippet = shown({{first.min.x, first.min.y + 45}, first.max});
  EXPECT_NE(snippet.find("dasAngebotpasst"), std::string::npos) << snippet;
  const std::string top = shown({{0, 0}, {WIDTH, 56}});
  EXPECT_NE(top.find("Suche"), std::string::npos) << top;
  const std::string header = shown({{0, 56}, {LIST, 90}});
  EXPECT_NE(header.find("Treffer"), std::string::npos) << header;
  ASSERT_FALSE(app_->hits->empty());
  click_item("hits/hit/0");
  ASSERT_TRUE(frames_until([&] { return app_->opened.has_value(); }));
  EXPECT_EQ(app_->opened->thread, app_->hits->front().thread_id);
  EXPECT_TRUE(app_->selected.empty());
  EXPECT_EQ(editor_drops_, 1);
  // The close button ends search mode; the folder's rows are back at once.
  click_item("mail-top/Close");
  EXPECT_FALSE(app_->hits.has_value());
  EXPECT_TRUE(app_->search.empty());
}

}  // namespace
}  // namespace list_view_test

namespace list_view_test {
namespace {

// The clock moves every frame, a row's time only with the day: the texts it keeps are not made
// again while the clock runs on within the day, and are on the next day.
TEST_F(ListView, ARowKeepsItsTextsWhileTheClockRunsOnWithinTheDay) {
  open_list();
  struct Clock {
    std::int64_t was = ui::harness::wall().load();
    ~Clock() { ui::harness::wall().store(was); }
  } clock;
  const std::int64_t was = clock.was;
  ASSERT_FALSE(app_->list_rows.rows.empty());
  // A mark no drawing writes: it stays only while the row's texts are kept.
  for (list::RowTexts& t : app_->list_rows.rows) t.time = "kept";
  ui::harness::wall().store(was + 60'000);
  run(2);
  ASSERT_FALSE(app_->list_rows.rows.empty());
  for (const list::RowTexts& t : app_->list_rows.rows) EXPECT_EQ(t.time, "kept") << t.thread.id;
  ui::harness::wall().store(was + 86'400'000);
  run(2);
  for (const list::RowTexts& t : app_->list_rows.rows) EXPECT_NE(t.time, "kept") << "the next day: " << t.thread.id;
}

// A wheel step over a list of 100,000 conversations places and paints the rows in view alone,
// and the rows' layout is not built again for it.
TEST_F(ListView, AWheelStepLaysOutOnlyTheRowsInView) {
  open_list();
  std::vector<postiva::model::Thread> rows;
  rows.reserve(100'000);
  for (int i = 0; i < 100'000; ++i) {
    postiva::model::Thread t = app_->threads[static_cast<std::size_t>(i) % app_->threads.size()];
    t.id = "x" + std::to_string(i);
    t.pinned = false;
    t.date = ui::harness::now() - static_cast<postiva::model::Time>(i) * 60'000;
    rows.push_back(std::move(t));
  }
  app_->threads = std::move(rows);
  ++app_->threads_changed;
  app_->next_before.reset();
  run(4);
  const std::uint64_t builds = app_->list_layout.builds;
  const auto most = static_cast<std::size_t>(HEIGHT / list::ROW_HEIGHT) + 2;
  EXPECT_LE(app_->list_layout.placed, most);
  move({LIST / 2, HEIGHT / 2});
  for (int step = 0; step < 12; ++step) {
    send(gui::Event::wheel_event({0, -120}), 1);
    EXPECT_GT(app_->list_layout.placed, 0u);
    EXPECT_LE(app_->list_layout.placed, most) << "step " << step;
    EXPECT_LE(app_->list_rows.rows.size(), app_->list_layout.placed) << "only the texts of the rows in view are kept";
  }
  run(2);
  EXPECT_EQ(app_->list_layout.builds, builds);
  EXPECT_FALSE(look::current_item("list/rows/row/x0").has_value()) << "the list moved";
}

}  // namespace
}  // namespace list_view_test
