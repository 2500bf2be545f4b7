// Display documents drawn in a real window under Xvfb: every fixture of the HTML library
// saved as a PNG for a person to look at (POSTIVA_SHOT_DIR names the folder), and a link
// clicked by scripted input.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>

#include "../../src/view_internal.h"
#include "postiva/html/dom.h"
#include "postiva/html/plain.h"
#include "postiva/html_view/view.h"
#include "plattform/gui/inspect.h"
#include "plattform/gui/loop.h"
#include "plattform/gui/services.h"
#include "plattform/gui/texture.h"
#include "plattform/text/draw.h"
#include "testsupport/display.h"
#include "testsupport/shots.h"
#include "testsupport/needs.h"

namespace postiva::html_view {
namespace {

namespace gui = plattform::gui;

#define REQUIRE_DISPLAY()                                           \
  do {                                                              \
    TESTSUPPORT_NEEDS(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) \
        << "needs a display (run under xvfb-run)";                              \
  } while (0)

constexpr float kPad = 16;

struct PaneApp : gui::App {
  plattform::text::FontLibrary fonts;
  std::unique_ptr<plattform::text::TextPainter> painter;
  html::Document doc;
  Heights heights;
  gui::Texture sample;  // stands in for every decoded inline picture
  std::vector<std::pair<std::string, std::string>> clicked;

  void draw(gui::Context& ctx) override {
    if (!painter) painter = std::make_unique<plattform::text::TextPainter>(fonts);
    if (!sample.valid()) {
      std::vector<std::uint8_t> rgba(64 * 32 * 4);
      for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const std::size_t x = (i / 4) % 64;
        rgba[i] = static_cast<std::uint8_t>(40 + x * 3);
        rgba[i + 1] = 120;
        rgba[i + 2] = 90;
        rgba[i + 3] = 255;
      }
      if (auto t = gui::Texture::create(64, 32, rgba.data())) sample = std::move(*t);
    }
    Callbacks cb;
    cb.picture = [&](const html::ImageSrc& src) {
      if (std::holds_alternative<html::ImageSrc::Data>(src.value))
        return Picture{PictureState::Ready, sample.id(), 64, 32};
      if (std::holds_alternative<html::ImageSrc::Cid>(src.value)) return Picture{PictureState::Loading};
      return Picture{PictureState::Unavailable};
    };
    cb.link = [&](const std::string& target, const std::string& text) { clicked.emplace_back(target, text); };
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {kPad, kPad});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(255, 253, 249, 255));
    ImGui::Begin("pane", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    if (doc.cut) cut_notice(*painter, plattform::Lang::De);
    blocks(ctx, *painter, cb, doc.blocks, 14.5f, heights);
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    painter->end_frame();
  }
  gui::Color clear_color() const override { return gui::Color::rgb(255, 253, 249); }
};

struct Window {
  std::unique_ptr<gui::Loop> loop;
  PaneApp* app = nullptr;
};

Window open_window(gui::Vec2 size) {
  Window w;
  gui::WindowOptions o;
  o.title = "Postiva-Nachricht";
  o.inner_size = size;
  gui::LoopOptions lo;
  lo.scripted_input = true;
  auto loop = gui::Loop::create(
      o,
      [&](gui::Context&) {
        auto a = std::make_unique<PaneApp>();
        w.app = a.get();
        return a;
      },
      lo);
  EXPECT_TRUE(loop) << loop.error().message;
  if (loop) w.loop = std::move(*loop);
  return w;
}

void settle(gui::Loop& loop) {
  for (int i = 0; i < 50 && loop.running() && !loop.idle(); ++i) loop.step(0);
  for (int i = 0; i < 4 && loop.running(); ++i) loop.step(0);
}

gui::Image shoot(Window& w) {
  settle(*w.loop);
  auto img = w.loop->screenshot(gui::ViewportId::root());
  EXPECT_TRUE(img) << img.error().message;
  return img ? *img : gui::Image{};
}

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Pixels that are not the paper colour.
int inked(const gui::Image& img) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* q = img.pixel(x, y);
      if (std::abs(q[0] - 255) + std::abs(q[1] - 253) + std::abs(q[2] - 249) > 30) ++n;
    }
  return n;
}

TEST(ViewGui, FixturesDrawn) {
  REQUIRE_DISPLAY();
  Window w = open_window({720, 1000});
  ASSERT_TRUE(w.loop);
  const auto data = std::filesystem::path(TARVOLO_TEST_DIR) / "../tests/data";
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(data)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 5u);
  for (const auto& f : files) {
    const std::string body = read(f);
    w.app->doc = f.extension() == ".txt" ? html::plain::from_plain(body) : html::dom::parse_html(body);
    const gui::Image img = shoot(w);
    testsupport::save_shot(img, testsupport::shot_dir("POSTIVA_SHOT_DIR", "postiva-html-shots"),
                           f.stem().string());
    EXPECT_GT(inked(img), 2000) << f;
  }
}

TEST(ViewGui, ACutBodySaysSo) {
  REQUIRE_DISPLAY();
  Window w = open_window({720, 400});
  ASSERT_TRUE(w.loop);
  html::dom::ParseLimits limits;
  limits.elements = 40;
  std::string body;
  for (int i = 0; i < 100; ++i) body += "<p>Absatz " + std::to_string(i) + "</p>";
  w.app->doc = html::dom::parse_html(body, limits);
  ASSERT_TRUE(w.app->doc.cut);
  const gui::Image img = shoot(w);
  testsupport::save_shot(img, testsupport::shot_dir("POSTIVA_SHOT_DIR", "postiva-html-shots"), "cut");
  // The warning fill stands above the first paragraph.
  const std::uint8_t* q = img.pixel(static_cast<int>(kPad) + 4, static_cast<int>(kPad) + 3);
  EXPECT_EQ((std::array<int, 3>{q[0], q[1], q[2]}), (std::array<int, 3>{248, 239, 222}));
}

// Bodies of ten megabytes of plain text and of one word of 32 megabytes: each frame lays out
// only the text near the window, a bounded number of bytes, however long the body.
TEST(ViewGui, ALongBodyLaysOutOnlyWhatShows) {
  REQUIRE_DISPLAY();
  Window w = open_window({720, 600});
  ASSERT_TRUE(w.loop);
  std::string prose;
  const std::string line = "Die Lieferung kommt am Montag, bitte halten Sie die Einfahrt frei. ";
  for (int i = 0; prose.size() < (std::size_t{10} << 20); ++i) {
    prose += line;
    if (i % 8 == 7) prose += "\n\n";
  }
  const std::string word(std::size_t{32} << 20, 'x');
  for (const std::string* body : {static_cast<const std::string*>(&prose), &word}) {
    w.app->doc = html::plain::from_plain(*body);
    std::size_t held = 0;
    for (const html::Block& b : w.app->doc.blocks) {
      const std::size_t n = b.plain_text().size();
      EXPECT_LE(n, html::kBlockText);
      held += n;
    }
    EXPECT_GE(held, body->size() * 9 / 10) << "the body is held whole, in pieces";
    settle(*w.loop);
    const std::size_t before = text_laid_out();
    constexpr int frames = 10;
    for (int i = 0; i < frames; ++i) {
      // A pointer move over the text asks for each frame.
      w.loop->inject(gui::ViewportId::root(), gui::Event::moved({100.0f + static_cast<float>(i), 200.0f}));
      w.loop->step(0);
    }
    const std::size_t per_frame = (text_laid_out() - before) / frames;
    EXPECT_LE(per_frame, 8 * html::kBlockText) << "bytes laid out per frame";
    EXPECT_GT(per_frame, 0u);
  }
  w.app->doc = {};
  settle(*w.loop);
}

html::Block paragraph(std::vector<html::Run> runs) { return html::Block{html::Block::Paragraph{std::move(runs)}}; }

html::Run text_run(std::string text, std::optional<std::string> link = std::nullopt) {
  html::Run r;
  r.text = std::move(text);
  r.link = std::move(link);
  return r;
}

// A body whose paragraphs stay as they were is not laid out again every frame; one changed in
// place (the same number of blocks, the same kept heights) is, and draws its new text: the
// window looks as it does when nothing was kept.
TEST(ViewGui, AnUnchangedParagraphKeepsItsLayoutAndAChangedOneIsLaidOutAnew) {
  REQUIRE_DISPLAY();
  Window w = open_window({600, 400});
  ASSERT_TRUE(w.loop);
  auto start = [] {
    html::Document d;
    d.blocks.push_back(paragraph({text_run("Die Lieferung kommt am Montag, "), text_run("Lageplan", "https://a.example")}));
    d.blocks.push_back(html::Block{html::Block::Heading{{text_run("Termine im Mai")}}});
    d.blocks.push_back(html::Block{html::Block::ListItem{{text_run("Dachrinnen reinigen")}, true, 1}});
    d.blocks.push_back(html::Block{html::Block::Pre{"Zeile 1\nZeile 2"}});
    d.blocks.push_back(paragraph({text_run("Mit freundlichen Grüßen")}));
    return d;
  };
  struct Case {
    const char* name;
    std::function<void(html::Document&)> change;
    std::size_t laid_out;  // paragraphs laid out anew
  };
  const std::vector<Case> cases = {
      {"nothing", [](html::Document&) {}, 0},
      {"the same runs in a new document", [](html::Document& d) { d = html::Document{d}; }, 0},
      {"a paragraph's text",
       [](html::Document& d) { std::get<html::Block::Paragraph>(d.blocks[4].value).runs[0].text = "Viele Grüße"; }, 1},
      {"a run made bold",
       [](html::Document& d) { std::get<html::Block::Paragraph>(d.blocks[0].value).runs[0].bold = true; }, 1},
      {"a paragraph's alignment",
       [](html::Document& d) { std::get<html::Block::Paragraph>(d.blocks[4].value).align = html::TextAlign::Right; }, 1},
      {"a heading's level", [](html::Document& d) { std::get<html::Block::Heading>(d.blocks[1].value).level = 3; }, 1},
      {"a paragraph turned heading",
       [](html::Document& d) {
         d.blocks[4] = html::Block{html::Block::Heading{std::get<html::Block::Paragraph>(d.blocks[4].value).runs}};
       },
       1},
      {"a list item's text",
       [](html::Document& d) { std::get<html::Block::ListItem>(d.blocks[2].value).runs[0].text = "Fenster putzen"; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.app->doc = start();
    w.app->heights = {};
    w.loop->context().request_repaint();
    settle(*w.loop);
    const std::size_t before = paragraphs_built();
    for (int i = 0; i < 10; ++i) {
      // A pointer move over the text asks for each frame.
      w.loop->inject(gui::ViewportId::root(), gui::Event::moved({100.0f + static_cast<float>(i), 60.0f}));
      w.loop->step(0);
    }
    EXPECT_EQ(paragraphs_built(), before) << "an unchanged body laid out again";
    c.change(w.app->doc);
    w.loop->context().request_repaint();
    const gui::Image kept = shoot(w);
    EXPECT_EQ(paragraphs_built() - before, c.laid_out);
    w.app->heights = {};
    w.loop->context().request_repaint();
    const gui::Image fresh = shoot(w);
    ASSERT_EQ(kept.width, fresh.width);
    EXPECT_TRUE(kept.rgba == fresh.rgba) << "the kept layouts drew another picture";
  }
}

TEST(ViewGui, ClickOnALinkHandsOverItsTargetAndText) {
  REQUIRE_DISPLAY();
  Window w = open_window({600, 300});
  ASSERT_TRUE(w.loop);
  html::Run bold = text_run("Shop", "https://shop.example/a");
  bold.bold = true;
  w.app->doc.blocks = {paragraph({text_run("The ", "https://shop.example/a"), bold}),
                       paragraph({text_run("Plain words without any link here")})};
  settle(*w.loop);
  auto click = [&](gui::Vec2 at) {
    w.loop->inject(gui::ViewportId::root(), gui::Event::moved(at));
    settle(*w.loop);
    w.loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, true, at));
    settle(*w.loop);
    w.loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, false, at));
    settle(*w.loop);
  };
  // On the second, bold part of the first paragraph: the whole link comes back once.
  click({kPad + 45, kPad + 9});
  ASSERT_EQ(w.app->clicked.size(), 1u);
  EXPECT_EQ(w.app->clicked[0].first, "https://shop.example/a");
  EXPECT_EQ(w.app->clicked[0].second, "The Shop");
  // Plain text beside and below it calls nothing.
  click({kPad + 300, kPad + 9});
  click({kPad + 30, kPad + 40});
  EXPECT_EQ(w.app->clicked.size(), 1u);
}

// The pointer over a link names its target in the kit's tooltip, which keeps inside the window
// however long the address.
TEST(ViewGui, ALinkNamesItsTargetInTheKitsTooltip) {
  REQUIRE_DISPLAY();
  Window w = open_window({400, 200});
  ASSERT_TRUE(w.loop);
  const std::string target = "https://shop.example/" + std::string(200, 'a');
  w.app->doc.blocks = {paragraph({text_run("Der Laden", target)})};
  settle(*w.loop);
  w.loop->inject(gui::ViewportId::root(), gui::Event::moved({kPad + 20, kPad + 9}));
  std::optional<gui::WindowNow> tip;
  for (int i = 0; i < 50 && !(tip && tip->shown); ++i) {
    w.loop->step(0);
    tip = gui::window_in_frame("##Tooltip_00");
  }
  ASSERT_TRUE(tip && tip->shown);
  EXPECT_GE(tip->box.min.x, 0);
  EXPECT_LE(tip->box.max.x, 400);
  EXPECT_GT(tip->box.height(), 45) << "the address wraps";
}

TEST(ViewGui, AWideTableScrollsSideways) {
  REQUIRE_DISPLAY();
  Window w = open_window({600, 400});
  ASSERT_TRUE(w.loop);
  std::string html = "<p>Vor der Tabelle</p><table border=1><tr>";
  for (int i = 0; i < 40; ++i) html += "<th>S" + std::to_string(i) + "</th>";
  html += "</tr><tr>";
  for (int i = 0; i < 40; ++i) html += "<td>" + std::to_string(i * 7) + "</td>";
  html += "</tr></table><p>Nach der Tabelle</p>";
  w.app->doc = html::dom::parse_html(html);
  ASSERT_EQ(w.app->doc.blocks.size(), 3u);
  const gui::Image img = shoot(w);
  testsupport::save_shot(img, testsupport::shot_dir("POSTIVA_SHOT_DIR", "postiva-html-shots"), "wide-table");
  // The header fill reaches the pane's right edge: the 2400-point table is cut there, not
  // squeezed, and the paragraph after it still shows below.
  const int y = static_cast<int>(kPad) + 40;
  const std::uint8_t* right = img.pixel(600 - static_cast<int>(kPad) - 3, y + 10);
  EXPECT_EQ((std::array<int, 3>{right[0], right[1], right[2]}), (std::array<int, 3>{244, 241, 234}));
  int below = 0;
  for (int yy = 130; yy < 220; ++yy)
    for (int x = 0; x < 300; ++x) {
      const std::uint8_t* q = img.pixel(x, yy);
      if (q[0] < 100) ++below;
    }
  EXPECT_GT(below, 20);
}

TEST(ViewGui, DraggedTextIsSelectedAndCopied) {
  REQUIRE_DISPLAY();
  // The system clipboard is one per display: a test beside this one copying on the shared
  // display would answer in its place. The window closes before its display goes.
  auto own = testsupport::OwnDisplay::start();
  ASSERT_TRUE(own.has_value()) << "Xvfb did not start";
  Window w = open_window({600, 300});
  ASSERT_TRUE(w.loop);
  w.app->doc.blocks = {paragraph({text_run("Alpha beta gamma delta")}),
                       paragraph({text_run("Second paragraph")})};
  settle(*w.loop);
  const auto root = gui::ViewportId::root();
  const gui::Vec2 from{kPad + 1, kPad + 9}, to{kPad + 75, kPad + 9};
  w.loop->inject(root, gui::Event::moved(from));
  settle(*w.loop);
  w.loop->inject(root, gui::Event::button_event(gui::PointerButton::primary, true, from));
  settle(*w.loop);
  w.loop->inject(root, gui::Event::moved(to));
  settle(*w.loop);
  w.loop->inject(root, gui::Event::button_event(gui::PointerButton::primary, false, to));
  settle(*w.loop);
  const gui::Image img = shoot(w);
  testsupport::save_shot(img, testsupport::shot_dir("POSTIVA_SHOT_DIR", "postiva-html-shots"), "selection");
  // The selection colour lies behind the first words, not behind the second paragraph.
  auto selected = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < img.width; ++x) {
        const std::uint8_t* q = img.pixel(x, y);
        if (q[0] == 229 && q[1] == 234 && q[2] == 238) ++n;
      }
    return n;
  };
  EXPECT_GT(selected(static_cast<int>(kPad), static_cast<int>(kPad) + 18), 100);
  EXPECT_EQ(selected(static_cast<int>(kPad) + 30, 120), 0);

  gui::Event copy;
  copy.kind = gui::Event::Kind::copy;
  w.loop->inject(root, copy);
  settle(*w.loop);
  auto clip = gui::make_system_clipboard()->text();
  ASSERT_TRUE(clip) << clip.error().message;
  EXPECT_TRUE(std::string_view("Alpha beta gamma").starts_with(*clip) && clip->size() >= 8) << *clip;

  // A click elsewhere clears it.
  const gui::Vec2 away{500, 250};
  w.loop->inject(root, gui::Event::moved(away));
  settle(*w.loop);
  w.loop->inject(root, gui::Event::button_event(gui::PointerButton::primary, true, away));
  settle(*w.loop);
  w.loop->inject(root, gui::Event::button_event(gui::PointerButton::primary, false, away));
  const gui::Image cleared = shoot(w);
  int left = 0;
  for (int y = 0; y < cleared.height; ++y)
    for (int x = 0; x < cleared.width; ++x) {
      const std::uint8_t* q = cleared.pixel(x, y);
      if (q[0] == 229 && q[1] == 234 && q[2] == 238) ++left;
    }
  EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace postiva::html_view
