// Button measures and colours, and the brand mark's measures.
#include <gtest/gtest.h>

#include <array>

#include "konto_ui/draw.h"
#include "konto_ui/fenster.h"
#include "konto_ui/seite.h"

namespace konto_ui {
namespace {

using plattform::gui::Color;

// Corners as numbers, for comparing rectangles.
std::array<float, 4> corners(plattform::gui::Rect r) { return {r.min.x, r.min.y, r.max.x, r.max.y}; }

TEST(Buttons, ADoubleClickOnTheBandTurnsTheMaximisedStateOver) {
  using K = plattform::gui::ViewportCommand::Kind;
  EXPECT_EQ(konto_ui::fenster::maximise_toggle(false).kind, K::maximise);
  EXPECT_EQ(konto_ui::fenster::maximise_toggle(true).kind, K::restore);
}

TEST(Buttons, Size) {
  EXPECT_EQ(draw::button_size(0).x, 96);
  EXPECT_EQ(draw::button_size(52).x, 96);
  EXPECT_EQ(draw::button_size(53).x, 97);
  EXPECT_EQ(draw::button_size(100).x, 144);
  EXPECT_EQ(draw::button_size(100).y, 30);
}

TEST(Buttons, HoverDarkensEveryByteAlphaToo) {
  EXPECT_EQ(draw::darken(Color::premultiplied(0, 100, 200, 255)), Color::premultiplied(0, 88, 176, 224));
  EXPECT_EQ(draw::darken(Color::premultiplied(1, 2, 3, 4)), Color::premultiplied(1, 2, 3, 4));  // 3.52 → 4
}

TEST(Logo, Measures) {
  EXPECT_FLOAT_EQ(logo_metrics(100).radius, 14);
  EXPECT_FLOAT_EQ(logo_metrics(100).outline, 5);
  EXPECT_FLOAT_EQ(logo_metrics(10).radius, 1);
  EXPECT_FLOAT_EQ(logo_metrics(10).outline, 1);
  EXPECT_FLOAT_EQ(logo_metrics(2000).radius, 255);
  EXPECT_FLOAT_EQ(logo_metrics(32).radius, 4);
  EXPECT_FLOAT_EQ(logo_metrics(32).outline, 1.6f);
  EXPECT_FLOAT_EQ(logo_metrics(52).radius, 7);
  EXPECT_FLOAT_EQ(logo_metrics(52).outline, 2.6f);
  EXPECT_FLOAT_EQ(logo_metrics(25).radius, 4);  // 3.5 rounds away from zero
}

TEST(WindowButtons, Labels) {
  using fenster::Knopf;
  using text::Lang;
  EXPECT_EQ(fenster::label(Knopf::Maximize, false, Lang::Tr), "Ekranı Kapla");
  EXPECT_EQ(fenster::label(Knopf::Maximize, true, Lang::De), "Verkleinern");
  EXPECT_EQ(fenster::label(Knopf::Maximize, true, Lang::En), "Restore Down");
  EXPECT_EQ(fenster::label(Knopf::Close, false, Lang::Pl), "Zamknij");
  EXPECT_EQ(fenster::label(Knopf::Minimize, false, Lang::Tr), "Simge Durumuna Küçült");
}

TEST(WindowButtons, SwitchReadsThePreset) {
  EXPECT_FALSE(fenster::eigene_leiste());
  fenster::VORGABE = 2;
  EXPECT_FALSE(fenster::eigene_leiste());
  fenster::VORGABE = 1;
  EXPECT_TRUE(fenster::eigene_leiste());
  fenster::VORGABE = 0;
}

TEST(WindowEdges, CornersWinOverEdges) {
  auto areas = fenster::edge_areas({{0, 0}, {800, 600}});
  using H = plattform::gui::HitKind;
  EXPECT_EQ(corners(areas[0].rect), (std::array<float, 4>{0, 0, 12, 12}));
  EXPECT_EQ(areas[3].kind, H::resize_bottom_right);
  EXPECT_EQ(corners(areas[4].rect), (std::array<float, 4>{12, 0, 788, 5}));
  EXPECT_EQ(corners(areas[7].rect), (std::array<float, 4>{795, 12, 800, 588}));
  std::vector<plattform::gui::HitRegion> regions;
  for (auto& a : areas) regions.push_back({a.rect, a.kind});
  EXPECT_EQ(plattform::gui::hit_test(regions, {2, 2}), H::resize_top_left);
  EXPECT_EQ(plattform::gui::hit_test(regions, {400, 2}), H::resize_top);
  EXPECT_EQ(plattform::gui::hit_test(regions, {2, 300}), H::resize_left);
  EXPECT_EQ(plattform::gui::hit_test(regions, {400, 300}), H::normal);
}

TEST(WindowEdges, NoneWhileMaximizedOrFullscreenAndTheProgramsRegionsKept) {
  using H = plattform::gui::HitKind;
  plattform::gui::Rect w{{0, 0}, {800, 600}};
  std::vector<plattform::gui::HitRegion> band{{{{0, 0}, {800, 32}}, H::drag}, {{{662, 0}, {800, 32}}, H::normal}};
  plattform::gui::ViewportInfo info;  // unknown states: not maximized
  auto all = fenster::edge_regions(info, w, band);
  ASSERT_EQ(all.size(), 10u);
  EXPECT_EQ(plattform::gui::hit_test(all, {400, 2}), H::resize_top);  // the edge wins over the band
  EXPECT_EQ(plattform::gui::hit_test(all, {400, 20}), H::drag);
  EXPECT_EQ(plattform::gui::hit_test(all, {700, 20}), H::normal);
  info.maximised = true;
  EXPECT_EQ(fenster::edge_regions(info, w, band).size(), 2u);
  info.maximised = false;
  info.fullscreen = true;
  EXPECT_EQ(fenster::edge_regions(info, w, band).size(), 2u);
}

TEST(WindowButtons, PixelCentre) {
  EXPECT_FLOAT_EQ(fenster::pixel_centre(10, 1), 10.5f);
  EXPECT_FLOAT_EQ(fenster::pixel_centre(10.2f, 2), 10.25f);
}

}  // namespace
}  // namespace konto_ui
