// Every widget of the kit in each appearance and the four interface languages, rendered in a
// real window to PNGs for a person to look at: each widget leaves ink, no text is cut by its
// clip rectangle and every letter of the labels has a glyph in the interface font.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "look/items.h"
#include "look/look.h"
#include "look/widgets.h"
#include "plattform/text/font.h"
#include "plattform/text/interface_fonts.h"
#include "plattform/utf8.h"
#include "testsupport/window.h"

namespace {

namespace gui = plattform::gui;

// A square pictogram: the kit paints whatever icon a program hands it.
void square(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { p->AddRect(min, max, c, 2, 0, 1.3f); }

struct Labels {
  const char* code;
  std::string paste, cut, copy, bold, italic, change_case, upper, lower, apply, cancel;
};

const std::array<Labels, 4> LANGUAGES{{
    {"de", "Einfügen", "Ausschneiden", "Kopieren", "Fett", "Kursiv", "Groß-/Kleinschreibung", "Großbuchstaben",
     "Kleinbuchstaben", "Übernehmen", "Abbrechen"},
    {"en", "Paste", "Cut", "Copy", "Bold", "Italic", "Change Case", "UPPERCASE", "lowercase", "Apply", "Cancel"},
    {"tr", "Yapıştır", "Kes", "Kopyala", "Kalın", "İtalik", "Büyük/Küçük Harf", "BÜYÜK HARF", "küçük harf", "Uygula",
     "İptal"},
    {"pl", "Wklej", "Wytnij", "Kopiuj", "Pogrubienie", "Kursywa", "Wielkość liter", "WIELKIE LITERY", "małe litery",
     "Zastosuj", "Anuluj"},
}};

// Every widget of a column: the path of each below its language.
constexpr std::size_t WIDGETS = 10;

constexpr float COLUMN = 230, WIDTH = COLUMN * 4 + 40, HEIGHT = 330;

// One column per language: the widgets from top to bottom, each noted under "<lang>/<label>".
class GalleryApp : public gui::App {
 public:
  GalleryApp(const look::Palette& look, look::Style style) : look_(look), style_(std::move(style)) {}
  void draw(gui::Context&) override {
    look::apply_style(ImGui::GetStyle(), style_);
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({WIDTH, HEIGHT});
    ImGui::Begin("gallery", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
    ImGui::GetWindowDrawList()->AddRectFilled({0, 0}, {WIDTH, HEIGHT}, look_.panel.to_im());
    for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
      const Labels& l = LANGUAGES[i];
      ImGui::PushID(l.code);
      const look::ItemScope scope(l.code);
      const float x = 20 + COLUMN * static_cast<float>(i);
      ImGui::SetCursorScreenPos({x, 16});
      ImGui::BeginGroup();
      look::big(look_, square, l.paste, l.paste);
      look::tool(look_, square, l.cut, false);
      ImGui::SameLine(0, 4);
      look::tool(look_, square, l.copy, true);
      ImGui::SameLine(0, 4);
      look::letter(look_, {"B", 15, true}, l.bold, false);
      ImGui::SameLine(0, 4);
      look::letter(look_, {"I", 15, false, true}, l.italic, true);
      ImGui::SameLine(0, 4);
      look::tool_menu(look_, square, l.change_case, look::Color::rgb(230, 60, 40));
      look::button(look_, l.apply, true);
      look::button(look_, l.cancel, false);
      ImGui::BeginChild("rows", {COLUMN - 20, 56});
      look::menu_row(look_, l.upper, false);
      look::menu_row(look_, l.lower, true);
      ImGui::EndChild();
      ImGui::EndGroup();
      ImGui::PopID();
    }
    ImGui::End();
  }
  gui::Color clear_color() const override { return gui::Color::rgb(look_.panel.r, look_.panel.g, look_.panel.b); }

 private:
  look::Palette look_;
  look::Style style_;
};

class Gallery : public testsupport::GuiTest {
 protected:
  void prepare(gui::Loop& loop) override {
    auto baked = plattform::text::bake_interface_fonts(loop.fonts(), fonts_, {{"DejaVu Sans", 400, false, 15}}, 1.0f);
    ASSERT_TRUE(baked) << baked.error().message;
    loop.rebuild_fonts();
  }
  std::filesystem::path shots() const override { return testsupport::shot_dir("TARVOLO_SHOT_DIR", "look_shots"); }

  plattform::text::FontLibrary fonts_;
};

TEST_F(Gallery, EveryWidgetInEachAppearanceAndLanguage) {
  struct Appearance {
    const char* name;
    look::Palette look;
    look::Style style;
  } const appearances[] = {
      {"light", look::Palette::of(false, false), look::Style::of(false)},
      {"white", look::Palette::of(false, true), look::Style::of(false)},
      {"dark", look::Palette::of(true, false), look::Style::of(true)},
  };
  for (const Appearance& a : appearances) {
    look::forget_items();
    gui::WindowOptions o;
    o.inner_size = {WIDTH, HEIGHT};
    open(o, [&](gui::Context&) { return std::make_unique<GalleryApp>(a.look, a.style); });
    repaint_frames_ = true;
    run(3);
    // The pointer on the English tool button shows its tooltip in the picture.
    move(testsupport::centre(testsupport::item("en/Cut")));
    run(30);
    shot(std::string("look-gallery-") + a.name);
    const gui::Color background = gui::Color::rgb(a.look.panel.r, a.look.panel.g, a.look.panel.b);
    for (const Labels& l : LANGUAGES) {
      const std::vector<std::string> paths = look::items_under(std::string(l.code) + "/");
      EXPECT_EQ(paths.size(), WIDGETS) << a.name << " " << l.code;
      for (const std::string& path : paths)
        EXPECT_GT(testsupport::ink(last_shot_, testsupport::item(path), background), 0.01) << a.name << " " << path;
    }
    EXPECT_EQ(testsupport::cut_glyphs({{0, 0}, {WIDTH, HEIGHT}}), std::vector<std::string>{}) << a.name;
    loop_.reset();
  }
}

TEST_F(Gallery, TheInterfaceFontHasEveryLetterOfTheFourLanguages) {
  gui::WindowOptions o;
  o.inner_size = {200, 100};
  open(o, [](gui::Context&) { return std::make_unique<GalleryApp>(look::Palette::of(false, false), look::Style::of(false)); });
  run(2);
  const ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  for (const Labels& l : LANGUAGES)
    for (const std::string& text :
         {l.paste, l.cut, l.copy, l.bold, l.italic, l.change_case, l.upper, l.lower, l.apply, l.cancel})
      for (char32_t c : plattform::decode_utf8(text))
        EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr) << l.code << " " << text;
}

}  // namespace
