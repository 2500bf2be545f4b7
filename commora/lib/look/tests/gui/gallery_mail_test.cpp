// A gallery page of the kit's drawn widgets and notice bands in the mail program's warm paper
// palette (defined here from its colours), and its modal frame over them: rendered to PNGs for
// a person to look at, each widget leaving ink and no text cut.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "look/controls.h"
#include "look/dialog.h"
#include "look/icons.h"
#include "look/items.h"
#include "look/look.h"
#include "look/marks.h"
#include "look/notice.h"
#include "look/widgets.h"
#include "plattform/gui/inspect.h"
#include "plattform/text/font.h"
#include "plattform/text/interface_fonts.h"
#include "testsupport/window.h"

namespace gallery_mail_test {
namespace {

namespace gui = plattform::gui;
using look::ButtonKind;
using look::Color;

constexpr Color hex(std::uint32_t v) {
  return Color::rgb(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v));
}

// The mail program's colours until its own palette takes this page over.
look::Palette paper_palette() {
  look::Palette p = look::Palette::of(false, false);
  p.text = hex(0x152641);
  p.muted = hex(0x5C6B83);
  p.faint = hex(0x8B95A7);
  p.accent = hex(0x2A5F9E);
  p.on_accent = hex(0xFFFFFF);
  p.line = hex(0xE5DFD2);
  p.field = hex(0xFFFFFF);
  p.surface = hex(0xFFFFFF);
  p.panel = hex(0xF4F1EA);
  p.band = hex(0xFFFDF9);
  p.danger = hex(0xA2442C);
  p.paper = hex(0xFFFDF9);
  p.sand = hex(0xEEEAE0);
  p.border = hex(0xD5CDBB);
  p.pressed = hex(0xE5EAEE);
  const Color clear = Color::transparent(), white = hex(0xFFFFFF);
  p.buttons = {{
      {{hex(0x152641), clear, white}, {hex(0x223A5E), clear, white}},
      {{hex(0x2A5F9E), clear, white}, {hex(0x24518A), clear, white}},
      {{hex(0xC8861A), clear, white}, {hex(0xB57815), clear, white}},
      {{hex(0xFFFDF9), hex(0xD5CDBB), hex(0x152641)}, {white, hex(0x9EB6D3), hex(0x2A5F9E)}},
      {{hex(0xFFFDF9), hex(0xDCB7AC), hex(0xA2442C)}, {hex(0xA2442C), hex(0xA2442C), white}},
      {{clear, clear, hex(0x152641)}, {hex(0xF8F4EC), clear, hex(0x152641)}},
  }};
  p.notice_error = {hex(0xA2442C), hex(0xF6E9E4)};
  p.notice_hint = {hex(0x152641), hex(0xF8EFDE)};
  p.notice_muted = {hex(0x5C6B83), hex(0xF4F1EA)};
  return p;
}

look::Style paper_style() {
  look::Style s = look::Style::of(false);
  s.item_spacing = ImVec2{8, 6};
  s.frame_rounding = 8;
  s.measures.dialog_padding = {26, 22};
  s.measures.dialog_rounding = 14;
  s.measures.backdrop = hex(0x152641);
  s.measures.backdrop_alpha = 96;
  s.measures.dialog_shadow = look::Measures::Shadow{{0, 22}, 60, Color::premultiplied(7, 12, 20, 80)};
  s.measures.title_size = 19;
  return s;
}

constexpr float WIDTH = 1100, HEIGHT = 760;

class PaperApp : public gui::App {
 public:
  explicit PaperApp(bool dialog) : dialog_(dialog) {}
  void draw(gui::Context&) override {
    look::apply_style(ImGui::GetStyle(), style_);
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({WIDTH, HEIGHT});
    ImGui::Begin("paper", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled({0, 0}, {WIDTH, HEIGHT}, p_.band.to_im());
    const look::ItemScope scope("page");
    ImGui::SetCursorScreenPos({24, 20});
    ImGui::BeginGroup();
    look::heading(p_, "Buttons");
    const std::array<std::pair<ButtonKind, const char*>, 6> kinds{{{ButtonKind::primary, "Rename"},
                                                                   {ButtonKind::active, "OK"},
                                                                   {ButtonKind::highlight, "New mail"},
                                                                   {ButtonKind::secondary, "Send anyway"},
                                                                   {ButtonKind::danger, "Delete"},
                                                                   {ButtonKind::quiet, "Reply all"}}};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      if (i > 0) ImGui::SameLine();
      look::button(p_, kinds[i].first, kinds[i].second, nullptr, 32);
    }
    look::button(p_, ButtonKind::highlight, "New event##with icon", look::icons::add_slide, 32);
    ImGui::SameLine();
    look::button(p_, ButtonKind::secondary, "##icon only", look::icons::search, 32);
    ImGui::SameLine();
    ImGui::BeginDisabled();
    look::button(p_, ButtonKind::primary, "Connect##disabled", nullptr, 32);
    ImGui::EndDisabled();
    ImGui::SameLine();
    look::tool(p_, look::icons::comment, "Reply", p_.muted, 32);
    ImGui::SameLine();
    look::tool(p_, look::icons::close, "Close", p_.muted, 32);
    look::rule(p_);
    look::heading(p_, "Fields and choices");
    look::caption(p_, "Name");
    look::text_field("##name", name_, {.width = 320, .hint = "Folder name", .look = &p_});
    ImGui::Dummy({0, 4});
    look::search_field(p_, "##search", query_, "Search mail", 320, look::icons::search);
    look::check(p_, "Show pictures from the internet", on_);
    look::check(p_, "Send read receipts", off_);
    const std::array<std::string_view, 4> views{"Day", "Work week", "Week", "Month"};
    look::segmented(p_, "views", views, view_);
    look::secondary(p_, "Secondary text in the muted colour, wrapping at the edge of its column as labels do.");
    ImGui::EndGroup();

    ImGui::SetCursorScreenPos({560, 20});
    ImGui::BeginGroup();
    look::heading(p_, "Menu rows");
    ImGui::BeginChild("rows", {300, 150}, false, ImGuiWindowFlags_NoBackground);
    look::menu_row(p_, {.icon = look::icons::copy, .label = "Copy link"});
    look::menu_row(p_, {.icon = look::icons::eye, .label = "Mark as read", .checked = true});
    look::menu_row(p_, {.icon = look::icons::close, .label = "Delete conversation", .colour = p_.danger});
    ImGui::BeginDisabled();
    look::menu_row(p_, {.icon = nullptr, .label = "Move to a folder whose name is far too long for this menu"});
    ImGui::EndDisabled();
    ImGui::EndChild();
    look::heading(p_, "Badges and avatars");
    look::badge(p_, "12", p_.on_accent, p_.accent);
    ImGui::SameLine();
    look::badge(p_, "Projekt", p_.muted);
    ImGui::SameLine();
    look::badge(p_, "Wichtig", hex(0xA2442C), hex(0xF6E4DE));
    const ImVec2 row = ImGui::GetCursorScreenPos();
    ImGui::Dummy({300, 44});
    const char* people[][2] = {{"AL", "ada@example.org"}, {"ZK", "zeynep@example.com.tr"}, {"ŁW", "lukasz@example.pl"},
                               {"JM", "jonas@example.de"}, {"?", ""}};
    for (int i = 0; i < 5; ++i)
      look::avatar(dl, p_, people[i][0], people[i][1], {row.x + 20 + 44.0f * static_cast<float>(i), row.y + 20}, 36);
    float x = row.x + 230;
    x += look::badge_at(dl, p_, "3", p_.muted, std::nullopt, x, row.y + 20) + 6;
    look::badge_at(dl, p_, "Entwurf", p_.on_accent, p_.danger, x, row.y + 20);
    const look::Face f = look::face(p_.faces, &look::TypeFaces::regular, 14);
    const std::string cut = look::fit_line(f, "A subject much too long for its row\r\nwith a second line", 240);
    dl->AddText(ImGui::GetFont(), 14, ImGui::GetCursorScreenPos(), p_.text.to_im(), cut.c_str());
    ImGui::Dummy({240, 18});
    ImGui::EndGroup();

    ImGui::SetCursorScreenPos({24, 470});
    ImGui::BeginGroup();
    ImGui::PushItemWidth(WIDTH - 48);
    ImGui::Dummy({WIDTH - 48, 0});
    look::heading(p_, "Notice bands");
    {
      const look::ItemScope band("error");
      const look::NoticeAction again[] = {{ButtonKind::secondary, "Try again"}};
      look::notice(p_, p_.notice_error, look::icons::warning, "The list could not be loaded.", again);
    }
    {
      const look::ItemScope band("hint");
      look::notice(p_, p_.notice_hint, look::icons::warning, "This mail is scheduled and has not been sent yet.",
                   std::array<look::NoticeAction, 1>{{{ButtonKind::secondary, "Take back"}}});
    }
    {
      const look::ItemScope band("muted");
      const look::NoticeAction show[] = {{ButtonKind::quiet, "Always from this sender"}, {ButtonKind::secondary, "Show"}};
      look::notice(p_, p_.notice_muted, look::icons::eye, "Pictures from the internet were not loaded.", show);
    }
    {
      const look::ItemScope band("long");
      look::notice(p_, p_.notice_error, look::icons::warning,
                   "The sender could not be verified. Be careful with links and attachments. A text longer than the "
                   "band's width wraps onto further lines instead of widening the band, and the band still reaches "
                   "the right edge without any action.");
    }
    ImGui::PopItemWidth();
    ImGui::EndGroup();
    ImGui::End();

    if (dialog_) {
      look::DialogFrame frame{.width = 360, .colours = &p_, .measures = style_.measures, .box = p_.paper, .appear = 0.22f};
      look::modal(p_, "folder-name", "New folder", frame, dialog_, [&] {
        look::caption(p_, "Name");
        look::text_field("##folder", folder_, {.width = 360, .look = &p_});
        ImGui::Dummy({0, 10});
        look::button(p_, ButtonKind::secondary, "Cancel");
        ImGui::SameLine();
        look::button(p_, ButtonKind::primary, "Create");
      });
    }
  }
  gui::Color clear_color() const override { return p_.band; }

  look::Palette p_ = paper_palette();
  look::Style style_ = paper_style();
  bool dialog_;
  bool on_ = true, off_ = false;
  std::size_t view_ = 1;
  std::string name_ = "Projekte 2026", query_, folder_ = "Rechnungen";
};

class PaperGallery : public testsupport::GuiTest {
 protected:
  void prepare(gui::Loop& loop) override {
    auto baked = plattform::text::bake_interface_fonts(
        loop.fonts(), fonts_, {{"DejaVu Sans", 400, false, 14}, {"DejaVu Sans", 700, false, 14}}, 1.0f);
    ASSERT_TRUE(baked) << baked.error().message;
    loop.rebuild_fonts();
    faces_ = {(*baked)[0], (*baked)[1], (*baked)[1], (*baked)[1]};
  }
  std::filesystem::path shots() const override { return testsupport::shot_dir("TARVOLO_SHOT_DIR", "look_shots"); }
  void open_page(bool dialog) {
    gui::WindowOptions o;
    o.inner_size = {WIDTH, HEIGHT};
    open(o, [&](gui::Context&) {
      auto made = std::make_unique<PaperApp>(dialog);
      app_ = made.get();
      return made;
    });
    app_->p_.faces = faces_;
    repaint_frames_ = true;
    run(4);
  }

  plattform::text::FontLibrary fonts_;
  look::TypeFaces faces_;
  PaperApp* app_ = nullptr;
};

TEST_F(PaperGallery, EveryWidgetAndBandInThePaperPalette) {
  open_page(false);
  click_item("page/name");
  move(testsupport::centre(testsupport::item("page/Send anyway")));
  run(20);
  shot("look-gallery-paper");
  const gui::Color background = app_->p_.band;
  for (const std::string& path : look::items_under("page/")) {
    if (path.ends_with("/rule")) continue;  // one point high: too thin for the share of ink
    EXPECT_GT(testsupport::ink(last_shot_, testsupport::item(path), background), 0.005) << path;
  }
  // Bands span the width; buttons sit at their right edge, the first given rightmost.
  const gui::Rect band = testsupport::item("page/muted/notice");
  const float edge = WIDTH - ImGui::GetStyle().WindowPadding.x;  // of the page's layout
  EXPECT_NEAR(band.max.x, edge, 1);
  EXPECT_NEAR(testsupport::item("page/long/notice").max.x, edge, 1) << "a band without actions";
  EXPECT_GT(testsupport::item("page/long/notice").height(), 40) << "a long text wraps";
  EXPECT_NEAR(testsupport::item("page/muted/notice/Always from this sender").max.x, band.max.x - 12, 1);
  EXPECT_LT(testsupport::item("page/muted/notice/Show").max.x,
            testsupport::item("page/muted/notice/Always from this sender").min.x);
  EXPECT_NEAR(testsupport::item("page/Copy link").height(), 30, 0.01);
  EXPECT_GE(testsupport::item("page/Copy link").width(), 190);
  EXPECT_NEAR(testsupport::item("page/icon only").width(), 28 + 15, 0.01) << "an icon and no text";
  EXPECT_EQ(testsupport::cut_glyphs({{0, 0}, {WIDTH, HEIGHT}}), std::vector<std::string>{});
}

TEST_F(PaperGallery, TheModalFrameFadesInOverADimmedPage) {
  open_page(true);
  run(30);
  shot("look-gallery-paper-dialog");
  const auto box = gui::top_popup();
  ASSERT_TRUE(box);
  EXPECT_NEAR((box->min.x + box->max.x) / 2, WIDTH / 2, 1);
  // The page beneath shows through the navy backdrop, darker and bluer.
  const std::uint8_t* corner = last_shot_.pixel(4, 4);
  EXPECT_LT(corner[0], 0xFF - 30);
  EXPECT_GT(corner[2], corner[0]);
  // The box is the paper colour once faded in.
  const std::uint8_t* inside = last_shot_.pixel(static_cast<int>((box->min.x + box->max.x) / 2 + 120), static_cast<int>(box->max.y) - 10);
  EXPECT_NEAR(inside[0], 0xFF, 2);
  EXPECT_NEAR(inside[2], 0xF9, 2);
  EXPECT_TRUE(testsupport::drawn_now("page/title"));
}

}  // namespace
}  // namespace gallery_mail_test
