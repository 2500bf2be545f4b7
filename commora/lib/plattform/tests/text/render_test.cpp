// Real frames under Xvfb: one paragraph in four families at five sizes, bold and italic, with
// a selection and a caret, drawn at 100 % and 300 % and written as PNG files to look at.
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "plattform/gui/loop.h"
#include "plattform/text/draw.h"
#include "plattform/text/interface_fonts.h"

namespace plattform::text {
namespace {

constexpr float px_per_pt = 96.0f / 72.0f;
constexpr const char* families[] = {"Carlito", "Caladea", "Liberation Serif", "DejaVu Sans"};
constexpr float sizes[] = {9, 11, 14, 24, 48};

LayoutJob paragraph(const char* family, float size) {
  TextFormat base;
  base.family = family;
  base.size = size;
  TextFormat bold = base, italic = base, both = base, under = base, strike = base, mark = base;
  bold.weight = 700;
  italic.italic = true;
  both.weight = 700;
  both.italic = true;
  under.underline = true;
  strike.strikethrough = true;
  mark.background = {255, 236, 140, 255};
  under.color = {20, 80, 190, 255};
  LayoutJob job;
  job.append(std::string(family) + " " + std::to_string(static_cast<int>(size)) + " pt: ", bold);
  if (size >= 24) {
    job.append("Grüße, ", base);
    job.append("fett ", bold);
    job.append("kursiv ", italic);
    job.append("İğş Łódź", both);
  } else {
    job.append("Grüße aus Köln, ", base);
    job.append("İstanbul'da ılık ", italic);
    job.append("Zażółć gęślą jaźń ", bold);
    job.append("fett-kursiv", both);
    job.append(", ", base);
    job.append("unterstrichen", under);
    job.append(", ", base);
    job.append("durchgestrichen", strike);
    job.append(", ", base);
    job.append("markiert", mark);
    job.append(" ✓ → „Anführung“ 1½ €", base);
  }
  job.wrap_width = 262;  // points of the page
  job.align = size >= 24 ? Align::left : Align::justify;
  return job;
}

class Specimen : public gui::App {
 public:
  Specimen(FontLibrary& fonts, float zoom) : painter_(fonts), zoom_(zoom) {}
  gui::Color clear_color() const override { return gui::Color::rgb(255, 255, 255); }
  void draw(gui::Context&) override {
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    float scale = zoom_ * px_per_pt;
    float column = 0;
    for (const char* family : families) {
      float y = 8;
      for (float size : sizes) {
        auto g = painter_.galley(paragraph(family, size));
        Placement at{{8 + column * scale, y}, scale, 0};
        uint32_t sel_from = 6, sel_to = g->char_count / 3;
        draw_selection(list, *g, sel_from, sel_to, at, {170, 205, 255, 255});
        painter_.draw(list, *g, at);
        draw_caret(list, *g, Cursor{g->char_count * 2 / 3, false}, at, {200, 0, 0, 255}, 1.5f);
        y += g->height * scale + 10 * zoom_;
      }
      column += 272;
    }
    if (zoom_ == 1.0f) {
      painter_.text(list, {8, 1215}, "Hilfsfunktion: eine Zeichenkette in jeder Familie und Größe ✓",
                    TextFormat{.family = "Caladea", .size = 20, .italic = true}, 1);
    }
  }

 private:
  TextPainter painter_;
  float zoom_;
};

void render(float zoom, const char* file) {
  FontLibrary fonts;
  gui::WindowOptions opts;
  opts.title = "Textprobe";
  opts.inner_size = {1480, 1260};
  auto loop = gui::Loop::create(opts, [&](gui::Context&) { return std::make_unique<Specimen>(fonts, zoom); });
  ASSERT_TRUE(loop) << loop.error().message;
  auto shot = (*loop)->screenshot(gui::ViewportId::root());
  shot = (*loop)->screenshot(gui::ViewportId::root());  // the second frame has every glyph
  ASSERT_TRUE(shot) << shot.error().message;
  std::filesystem::path out = std::filesystem::current_path() / file;
  ASSERT_TRUE(gui::write_png(*shot, out.string()));
  std::printf("wrote %s\n", out.c_str());
  // Text is there: dark ink, red caret and blue selection pixels.
  int ink = 0, caret = 0, selection = 0;
  for (int y = 0; y < shot->height; ++y) {
    for (int x = 0; x < shot->width; ++x) {
      const uint8_t* p = shot->pixel(x, y);
      ink += p[0] < 60 && p[1] < 60 && p[2] < 60;
      caret += p[0] > 180 && p[1] < 40 && p[2] < 40;
      selection += p[0] == 170 && p[1] == 205 && p[2] == 255;
    }
  }
  EXPECT_GT(ink, 5000);
  EXPECT_GT(caret, 20);
  EXPECT_GT(selection, 1000);
}

// Measuring lays the text out as drawing does: the size of the galley, from the face the
// format asks for, so a real bold face measures wider than the regular one.
TEST(TextPainter, MeasureIsTheSizeOfTheFormatsOwnFace) {
  FontLibrary fonts;
  TextPainter painter(fonts);
  const TextFormat regular{.family = "DejaVu Sans", .size = 20};
  TextFormat bold = regular;
  bold.weight = 700;
  const ImVec2 r = painter.measure("Schriftprobe", regular);
  const ImVec2 b = painter.measure("Schriftprobe", bold);
  auto g = painter.galley(LayoutJob::simple("Schriftprobe", regular));
  EXPECT_FLOAT_EQ(r.x, g->width);
  EXPECT_FLOAT_EQ(r.y, g->height);
  EXPECT_GT(b.x, r.x + 5);
  EXPECT_FLOAT_EQ(painter.measure("Schriftprobe", regular, 2).x, 2 * r.x);
  EXPECT_EQ(painter.measure("", regular).x, 0);
}

TEST(TextRender, SpecimenAt100Percent) { render(1.0f, "text_specimen_100.png"); }
TEST(TextRender, SpecimenAt300Percent) { render(3.0f, "text_specimen_300.png"); }

class InterfaceSample : public gui::App {
 public:
  explicit InterfaceSample(const std::vector<ImFont*>& fonts) : fonts_(fonts) {}
  gui::Color clear_color() const override { return gui::Color::rgb(245, 245, 245); }
  void draw(gui::Context&) override {
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    float y = 10;
    EXPECT_FALSE(fonts_.empty());
    for (ImFont* f : fonts_) {
      list->AddText(f, f->FontSize * f->Scale, {10, y}, IM_COL32(0, 0, 0, 255),
                    "Schließen ✓ Öffnen → Ağaç ığdır İzmir · Łódź żółć · ⌘⇧⏎ ▼ ★ …");
      y += f->FontSize * f->Scale * 1.5f;
    }
  }

 private:
  const std::vector<ImFont*>& fonts_;  // filled once the loop has its font atlas
};

TEST(TextRender, InterfaceFonts) {
  FontLibrary fonts;
  std::vector<ImFont*> baked;
  gui::WindowOptions opts;
  opts.inner_size = {760, 200};
  auto loop = gui::Loop::create(opts, [&](gui::Context&) { return std::make_unique<InterfaceSample>(baked); });
  ASSERT_TRUE(loop) << loop.error().message;
  auto result = bake_interface_fonts((*loop)->fonts(), fonts,
                                     {{"DejaVu Sans", 400, false, 13}, {"Carlito", 700, false, 16},
                                      {"Liberation Serif", 400, true, 22}},
                                     1.0f);  // Xvfb has one pixel per point
  ASSERT_TRUE(result) << result.error().message;
  baked = *result;
  (*loop)->rebuild_fonts();
  auto shot = (*loop)->screenshot(gui::ViewportId::root());
  ASSERT_TRUE(shot);
  ASSERT_TRUE(gui::write_png(*shot, (std::filesystem::current_path() / "text_interface.png").string()));
}

}  // namespace
}  // namespace plattform::text
