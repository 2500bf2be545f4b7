// The page view in a real window: screenshots at 100 % and 200 % for a person to look at, and
// the clipboard as other programs see it.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <cstdio>
#include <set>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "penmoro/doc/docx.h"
#include "penmoro/editor/find.h"
#include "penmoro/editor/objects.h"
#include "penmoro/editor/page_setup.h"
#include "penmoro/editor/typing.h"
#include "penmoro/layout/page.h"
#include "penmoro/layout/shapes.h"
#include "plattform/gui/loop.h"
#include "plattform/gui/services.h"
#include "plattform/text/atlas.h"
#include "plattform/text/font.h"
#include "plattform/zip/archive.h"
#include "testsupport/shots.h"
#include "penmoro/view/clipboard.h"
#include "penmoro/view/input.h"
#include "penmoro/view/paint.h"

namespace {

namespace gui = plattform::gui;

struct TextKit {
  plattform::text::FontLibrary library;
  penmoro::layout::FontSet set = penmoro::layout::FontSet::load();
  penmoro::layout::FontContext context{library};
  TextKit() { set.install(library); }
};

TextKit& kit() {
  static TextKit k;
  return k;
}

std::filesystem::path shot_dir() { return testsupport::shot_dir("PENMORO_SHOT_DIR", "penmoro_shots"); }

// A 120 × 80 PNG: a blue field with a yellow band.
penmoro::doc::ImageRef picture() {
  gui::Image img = gui::Image::filled(120, 80, 40, 90, 200, 255);
  for (int y = 30; y < 50; ++y)
    for (int x = 0; x < 120; ++x) {
      auto* p = &img.rgba[(static_cast<size_t>(y) * 120 + x) * 4];
      p[0] = 250, p[1] = 210, p[2] = 40;
    }
  const auto path = std::filesystem::path(testing::TempDir()) / "pview-picture.png";
  EXPECT_TRUE(gui::write_png(img, path.string()));
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return penmoro::doc::Image::create(s.str(), 120, 80);
}

struct PageApp : gui::App {
  explicit PageApp(penmoro::doc::Editor ed, float zoom, penmoro::spell::Speller* sp)
      : e(std::move(ed)), scale(zoom), speller(sp), atlas(kit().library) {}

  void draw(gui::Context& ctx) override {
    if (laid_revision != e.revision || !laid) {
      l = penmoro::layout::layout_with(kit().context, kit().set, e.doc, e.story, e.story_page, scale);
      laid_revision = e.revision;
      laid = true;
      if (keep_fixed) penmoro::layout::keep_near(l, kit().context, keep_fixed->first, keep_fixed->second);
    }
    // Slow frames under the sanitizers and a busy machine must not split a double click.
    ImGui::GetIO().MouseDoubleClickTime = 10;
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("penmoro", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    penmoro::view::Fonts f{kit().context, kit().set, atlas};
    caret_page = penmoro::view::pages(f, e, l, v, speller, gui::Color::rgb(64, 66, 70), ctx.time(), launcher);
    // As the window does: shaped text only around the painted pages.
    if (keep_shown && v.shown_pages) penmoro::layout::keep_near(l, kit().context, v.shown_pages->first, v.shown_pages->second);
    ImGui::End();
    ImGui::PopStyleVar();
    if (atlas.end_frame()) ctx.request_repaint();
  }

  penmoro::doc::Editor e;
  float scale;
  penmoro::spell::Speller* speller;
  plattform::text::GlyphAtlas atlas;
  penmoro::view::ViewState v;
  penmoro::layout::Layout l;
  std::uint64_t laid_revision = 0;
  bool laid = false;
  std::uint64_t caret_page = 0;
  gui::Launcher* launcher = nullptr;
  bool keep_shown = false;  // glyphs kept around the painted pages only
  std::optional<std::pair<std::uint64_t, std::uint64_t>> keep_fixed;  // ... around these pages whatever is painted
};

class PageView : public testing::Test {
 public:
  void open(penmoro::doc::Editor e, float zoom, penmoro::spell::Speller* sp, gui::Vec2 size) {
    gui::WindowOptions o;
    o.title = "Penmoro page view";
    o.inner_size = size;
    o.position = gui::Vec2{20, 20};
    // Input only from the test: the shared display's own pointer events (windows of tests
    // beside this one mapped under the pointer) would move a drag the test makes.
    auto made = gui::Loop::create(o, [&](gui::Context&) { return std::make_unique<PageApp>(std::move(e), zoom, sp); },
                                  {.scripted_input = true, .frame_seconds = 1.0f / 60});
    ASSERT_TRUE(made) << made.error().message;
    loop = std::move(*made);
  }
  PageApp& app() { return dynamic_cast<PageApp&>(loop->app()); }
  void run(int frames) {
    for (int i = 0; i < frames && loop->running(); ++i) {
      loop->context().request_repaint();
      loop->step(0.02);
    }
  }
  void shot(const std::string& name) {
    // The caret shows right after a move.
    app().v.blink_start = loop->context().time();
    auto img = loop->screenshot(gui::ViewportId::root());
    ASSERT_TRUE(img) << img.error().message;
    const auto png = shot_dir() / (name + ".png");
    ASSERT_TRUE(gui::write_png(*img, png.string()));
    std::printf("screenshot: %s\n", png.c_str());
    last = std::move(*img);
  }
  // Pixels of one colour within a rectangle of the last screenshot.
  int count(int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g, std::uint8_t b, int tol = 12) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(last.height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(last.width, x1); ++x) {
        const auto* p = last.pixel(x, y);
        if (std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol) ++n;
      }
    return n;
  }

  std::unique_ptr<gui::Loop> loop;
  gui::Image last;
};

penmoro::doc::Editor sample() {
  penmoro::doc::Doc d;
  d.body.clear();
  d.body.push_back(penmoro::doc::Para::with_text("Die Bäckerrei in Müncen öffnet früh, und der Bäcker backt Brötchen.", {}));
  d.body.push_back(penmoro::doc::Para::with_text("Ein Bild: ", {}));
  d.body.push_back(penmoro::doc::Para::with_text("Danach folgt eine Tabelle.", {}));
  d.watermark_text = "ENTWURF";
  d.header.push_back(penmoro::doc::Para::with_text("Kopfzeile des Berichts", {}));
  d.tidy();
  penmoro::doc::Editor e = penmoro::doc::Editor::make(std::move(d), std::nullopt, false, false, plattform::Lang::De);
  auto img = picture();
  EXPECT_TRUE(img);
  if (img) e.doc.insert_image(1, 10, img);
  e.sel = {{2, 26}, {2, 26}};
  penmoro::editor::insert_table(e, 2, 3);
  penmoro::editor::type_text(e, "Zelle");
  return e;
}

void shots(PageView& t, float zoom, const std::string& tag) {
  penmoro::spell::Speller sp;
  sp.lang = plattform::Lang::De;
  t.open(sample(), zoom, &sp, {1000, 900});
  if (!t.loop) return;
  t.app().v.focused = true;
  t.run(6);
  // A caret in the table.
  const penmoro::doc::Pos caret = t.app().e.sel.caret;
  ASSERT_TRUE(t.app().e.doc.body[caret.para].cell.has_value());
  t.shot("penmoro-table-caret-" + tag);
  EXPECT_EQ(t.app().caret_page, 0u);
  EXPECT_GT(t.count(0, 0, 1000, 900, 220, 40, 40, 30), 10 * static_cast<int>(zoom));  // spelling marks

  // The picture selected: frame and handles.
  t.app().e.sel = {{1, 10}, {1, 11}};
  t.app().e.scroll_to_caret = true;
  t.run(6);
  ASSERT_TRUE(t.app().v.picture_frame);
  t.shot("penmoro-picture-" + tag);
  const penmoro::view::Box b = t.app().v.picture_frame->rect;
  EXPECT_NEAR(b.x1 - b.x0, 120 * zoom, 1);
  EXPECT_GT(t.count(int(b.x0) - 6, int(b.y0) - 6, int(b.x0) + 6, int(b.y0) + 6, 66, 133, 244, 20), 8);

  // The header edited: the dashed tag line with its label, the body dimmed.
  t.app().e.enter_story(penmoro::doc::Story::Header, 0);
  t.app().e.edited();
  t.run(6);
  t.shot("penmoro-header-" + tag);
  EXPECT_GT(t.count(0, 0, 1000, 900, 42, 95, 158, 10), 40);
}

TEST_F(PageView, ScreenshotsAt100Percent) { shots(*this, 1, "100"); }

// Bytes that announce a PNG of the given size in their header and hold nothing after it.
std::string png_header(std::uint32_t w, std::uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  auto be = [&](std::uint32_t v) {
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  be(13);
  s += "IHDR";
  be(w);
  be(h);
  s += std::string("\x08\x06\x00\x00\x00", 5);
  be(0);  // the checksum, never looked at before decoding
  return s + std::string(4096, '\0');
}

penmoro::doc::ImageRef wide_picture(int w, int h) {
  const gui::Image img = gui::Image::filled(w, h, 40, 160, 90, 255);
  const auto path = std::filesystem::path(testing::TempDir()) / "pview-wide.png";
  EXPECT_TRUE(gui::write_png(img, path.string()));
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return penmoro::doc::Image::create(s.str(), 400, 20);
}

// A picture that cannot become a texture (far over the decoding cap, or broken) is drawn as a
// grey placeholder and not tried again; one wider than a texture may be is scaled down.
TEST_F(PageView, PicturesThatCannotBeShownArePlaceholdersTriedOnce) {
  penmoro::doc::Doc d;
  d.body.clear();
  d.body.push_back(penmoro::doc::Para::with_text("Riesig: ", {}));
  d.body.push_back(penmoro::doc::Para::with_text("Kaputt: ", {}));
  d.body.push_back(penmoro::doc::Para::with_text("Breit: ", {}));
  d.tidy();
  penmoro::doc::Editor e = penmoro::doc::Editor::make(std::move(d), std::nullopt, false, false, plattform::Lang::De);
  const auto huge = penmoro::doc::Image::create(png_header(20000, 20000), 200, 150);
  const auto broken = penmoro::doc::Image::create("\x89PNG\r\n\x1a\n" + std::string(64, 'x'), 120, 60);
  const auto wide = wide_picture(9000, 40);
  ASSERT_TRUE(huge && broken && wide);
  e.doc.insert_image(0, 8, huge);
  e.doc.insert_image(1, 8, broken);
  e.doc.insert_image(2, 7, wide);
  e.sel = {{2, 0}, {2, 0}};
  open(std::move(e), 1, nullptr, {1000, 900});
  if (!loop) return;
  run(4);
  penmoro::view::ViewState& v = app().v;
  EXPECT_EQ(v.failed_pictures, (std::set<std::uint64_t>{huge->hash, broken->hash}));
  EXPECT_FALSE(v.textures.count(huge->hash));
  ASSERT_TRUE(v.textures.count(wide->hash));
  EXPECT_EQ(v.textures.at(wide->hash).width(), 8192);
  EXPECT_LE(v.textures.at(wide->hash).height(), 40);
  // Later frames find them remembered: nothing is decoded again, nothing more is made.
  const std::size_t made = v.textures.size();
  run(4);
  EXPECT_EQ(v.textures.size(), made);
  EXPECT_EQ(v.failed_pictures.size(), 2u);
  shot("penmoro-picture-placeholders");
  EXPECT_GT(count(0, 0, 1000, 900, 232, 232, 232, 2), 150 * 100);  // the two grey boxes
}

TEST_F(PageView, PointerPlacesTheCaretAndSelectsWords) {
  open(sample(), 1, nullptr, {1000, 900});
  if (!loop) return;
  run(4);
  const gui::Vec2 at{300, 103};  // inside "Bäckerrei" of the first paragraph
  loop->inject(gui::ViewportId::root(), gui::Event::moved(at));
  run(2);
  loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, true, at));
  run(2);
  loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, false, at));
  run(2);
  EXPECT_TRUE(app().v.focused);
  // The caret blinks: the next frame comes when it goes, 0.55 s after the click.
  ASSERT_TRUE(app().v.repaint_in);
  EXPECT_GT(*app().v.repaint_in, 0.3);
  EXPECT_LE(*app().v.repaint_in, 0.56);
  EXPECT_EQ(app().e.sel.caret.para, 0u);
  EXPECT_TRUE(app().e.sel.collapsed());
  EXPECT_GT(app().e.sel.caret.offset, 3u);
  EXPECT_LT(app().e.sel.caret.offset, 14u);
  EXPECT_FALSE(app().v.drag_select);
  // A second press at once: the word.
  loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, true, at, 2));
  run(2);
  loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, false, at, 2));
  run(2);
  EXPECT_EQ(app().e.sel.start(), (penmoro::doc::Pos{0, 4}));
  EXPECT_EQ(app().e.sel.end(), (penmoro::doc::Pos{0, 13}));
  // Input-method text shows at the caret.
  app().e.sel = {{0, 4}, {0, 4}};
  app().e.preedit = "nǐhǎo";
  run(3);
  shot("penmoro-ime-100");
}
// Scrolled past many large pictures, the window holds the textures of those it draws and of
// the most recently drawn others up to the budget, not of every picture it ever showed.
TEST_F(PageView, PictureTexturesStayWithinTheirBudget) {
  constexpr int side = 1024, pictures = 24;  // 4 MiB a texture, 96 MiB in all
  penmoro::doc::Doc d;
  d.body.clear();
  std::vector<penmoro::doc::ImageRef> images;
  for (int i = 0; i < pictures; ++i) {
    gui::Image img = gui::Image::filled(side, side, static_cast<std::uint8_t>(10 * i), 90, 200, 255);
    const auto path = std::filesystem::path(testing::TempDir()) / ("pview-big-" + std::to_string(i) + ".png");
    ASSERT_TRUE(gui::write_png(img, path.string()));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    images.push_back(penmoro::doc::Image::create(bytes.str(), 200, 200));
    ASSERT_TRUE(images.back());
    penmoro::doc::Para p = penmoro::doc::Para::with_text("Bild " + std::to_string(i) + ": ", {});
    p.page_break_before = i > 0;
    d.body.push_back(p);
  }
  d.tidy();
  penmoro::doc::Editor e = penmoro::doc::Editor::make(std::move(d), std::nullopt, false, false, plattform::Lang::De);
  for (int i = 0; i < pictures; ++i) e.doc.insert_image(static_cast<std::size_t>(i), 8, images[static_cast<std::size_t>(i)]);
  open(std::move(e), 1, nullptr, {900, 700});
  if (!loop) return;
  penmoro::view::ViewState& v = app().v;
  auto held = [&] {
    std::uint64_t bytes = 0;
    for (const auto& [hash, t] : v.textures) bytes += std::uint64_t(t.width()) * std::uint64_t(t.height()) * 4;
    return bytes;
  };
  for (std::size_t i = 0; i < pictures; ++i) {
    app().e.sel = {{i, 9}, {i, 9}};
    app().e.scroll_to_caret = true;
    run(3);
    ASSERT_TRUE(v.textures.count(images[i]->hash)) << "picture " << i;  // the one in view is drawn
    EXPECT_LE(held(), penmoro::view::PICTURE_TEXTURE_BYTES) << "after picture " << i;
  }
  EXPECT_LT(v.textures.size(), std::size_t{pictures});
  EXPECT_TRUE(v.failed_pictures.empty());
  // The last ones drawn stay, the first ones went.
  EXPECT_TRUE(v.textures.count(images[pictures - 2]->hash));
  EXPECT_FALSE(v.textures.count(images[0]->hash));
  // Back at the first: made again and drawn.
  app().e.sel = {{0, 9}, {0, 9}};
  app().e.scroll_to_caret = true;
  run(3);
  EXPECT_TRUE(v.textures.count(images[0]->hash));
  shot("penmoro-picture-again");
  EXPECT_GT(count(0, 0, 900, 700, 0, 90, 200, 6), 150 * 150);  // the first picture, blue
}

// A long document drawn from outlines shaped again looks exactly as from the whole layout: far
// from the first pages, with a selection, find matches, a list and a header with page numbers.
TEST_F(PageView, PagesFarFromTheKeptOnesAreDrawnAsFromTheWholeLayout) {
  penmoro::doc::Doc d;
  d.body.clear();
  for (int i = 0; i < 400; ++i) {
    std::string text = "Absatz " + std::to_string(i) + ":";
    for (int w = 0; w < 20 + i % 40; ++w) text += " Wort" + std::to_string(w);
    penmoro::doc::Para p = penmoro::doc::Para::with_text(text, {});
    if (i % 7 == 3) p.align = penmoro::doc::Align::Justify;
    if (i % 11 == 5) p.list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, 0};
    d.body.push_back(p);
  }
  penmoro::doc::Para head = penmoro::doc::Para::with_text("Seite ", {});
  head.runs.push_back(penmoro::doc::Run{"1", {}, nullptr, penmoro::doc::FieldKind::Page});
  d.header.push_back(head);
  d.tidy();
  penmoro::doc::Editor ed = penmoro::doc::Editor::make(std::move(d), std::nullopt, false, false, plattform::Lang::De);
  open(std::move(ed), 1, nullptr, {900, 1000});
  if (!loop) return;
  PageApp& a = app();
  a.v.focused = true;
  a.e.find_text = "Wort7";
  penmoro::editor::search(a.e);
  ASSERT_GT(a.e.find_matches.size(), 300u);
  a.e.sel = {{300, 4}, {302, 9}};
  a.e.scroll_to_caret = true;
  run(6);
  ASSERT_GT(a.l.page_count, 30u);
  ASSERT_TRUE(a.v.shown_pages);
  ASSERT_GT(a.v.shown_pages->first, 20u);
  shot("penmoro-far-whole");
  const gui::Image whole = last;

  // Only the first pages keep their glyphs: everything painted is shaped again.
  a.keep_fixed = {0, 0};
  a.laid = false;
  run(3);
  ASSERT_TRUE(a.l.shapes);
  EXPECT_GT(a.l.shapes->misses, 0u);
  EXPECT_TRUE(a.l.boxes[300].text->outlined);
  shot("penmoro-far-outlines");
  EXPECT_EQ(last.rgba, whole.rgba);

  // The window's way: the painted pages keep theirs, the rest only outlines.
  a.keep_fixed.reset();
  a.keep_shown = true;
  a.laid = false;
  run(3);
  EXPECT_FALSE(a.l.boxes[300].text->outlined);
  EXPECT_TRUE(a.l.boxes[0].text->outlined);
  shot("penmoro-far-kept");
  EXPECT_EQ(last.rgba, whole.rgba);
  std::size_t held = 0, all = 0;
  for (const penmoro::layout::ParaBox& b : a.l.boxes) {
    held += b.text->glyphs.size();
    all += a.e.doc.body[&b - a.l.boxes.data()].len();
  }
  EXPECT_LT(held * 5, all);  // two pages painted and one on each side, of 38
}

// A link opened with the command key: a web address goes to the launcher, one of another
// scheme is refused there and kept for the window to say so.
TEST_F(PageView, ALinkOfAnUnsafeSchemeIsRefusedAndNoted) {
  struct Case {
    std::string target;
    bool opened;
  };
  for (const Case& c : {Case{"file:///etc/passwd", false}, Case{"https://example.org/", true}}) {
    penmoro::doc::Doc d;
    d.body.clear();
    penmoro::doc::CharFormat linked;
    linked.link = penmoro::doc::share(c.target);
    d.body.push_back(penmoro::doc::Para::with_text("Ein Verweis auf eine ganz andere Stelle im Netz", linked));
    d.tidy();
    gui::RecordingLauncher launcher;
    open(penmoro::doc::Editor::make(std::move(d), std::nullopt, false, false, plattform::Lang::De), 1, nullptr, {1000, 900});
    if (!loop) return;
    app().launcher = &launcher;
    run(4);
    const gui::Vec2 at{300, 103};
    gui::Mods ctrl;
    ctrl.ctrl = true;
    loop->inject(gui::ViewportId::root(), gui::Event::moved(at));
    run(2);
    loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, true, at, 1, ctrl));
    run(2);
    loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, false, at, 1, ctrl));
    run(2);
    SCOPED_TRACE(c.target);
    if (c.opened) {
      EXPECT_EQ(launcher.urls, std::vector<std::string>{c.target});
      EXPECT_FALSE(app().v.refused_link);
    } else {
      EXPECT_TRUE(launcher.urls.empty());
      EXPECT_EQ(app().v.refused_link, c.target);
    }
    loop.reset();
  }
}

TEST_F(PageView, SecondaryClickOnAMisspelledWordOffersSuggestions) {
  penmoro::spell::Speller sp;
  sp.lang = plattform::Lang::De;
  open(sample(), 1, &sp, {1000, 900});
  if (!loop) return;
  run(4);
  const gui::Vec2 at{372, 103};  // inside "Müncen"
  loop->inject(gui::ViewportId::root(), gui::Event::moved(at));
  run(2);
  loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::secondary, true, at));
  run(2);
  loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::secondary, false, at));
  run(3);
  ASSERT_TRUE(app().v.spelling);
  EXPECT_EQ(app().v.spelling->word, "Müncen");
  EXPECT_EQ(app().v.spelling->start, (penmoro::doc::Pos{0, 17}));
  EXPECT_FALSE(app().v.spelling->suggestions.empty());
  EXPECT_TRUE(app().e.sel.collapsed());
  shot("penmoro-context-100");
}

TEST_F(PageView, DraggingAHandleResizesThePicture) {
  open(sample(), 1, nullptr, {1000, 900});
  if (!loop) return;
  app().e.sel = {{1, 10}, {1, 11}};
  run(5);
  ASSERT_TRUE(app().v.picture_frame);
  // On a loaded machine the page can still move in the first frames: wait until the frame
  // stays where it is for three frames.
  penmoro::view::Box b = app().v.picture_frame->rect;
  for (int i = 0, same = 0; i < 120 && same < 3; ++i) {
    run(1);
    ASSERT_TRUE(app().v.picture_frame);
    same = app().v.picture_frame->rect == b ? same + 1 : 0;
    b = app().v.picture_frame->rect;
  }
  const gui::Vec2 from{b.x1, b.y1}, to{b.x1 + 60, b.y1 + 10};
  const auto root = gui::ViewportId::root();
  loop->inject(root, gui::Event::moved(from));
  run(2);
  loop->inject(root, gui::Event::button_event(gui::PointerButton::primary, true, from));
  run(2);
  for (int i = 1; i <= 4; ++i) {
    loop->inject(root, gui::Event::moved({from.x + 15 * i, from.y + 2.5f * i}));
    run(2);
  }
  ASSERT_TRUE(app().v.resize);
  EXPECT_EQ(app().v.resize->corner, 3u);
  // Pointer positions arrive in whole pixels.
  EXPECT_NEAR(app().v.resize->width, 180, 1);
  const float width = app().v.resize->width;
  shot("penmoro-resize-100");
  loop->inject(root, gui::Event::button_event(gui::PointerButton::primary, false, to));
  run(3);
  EXPECT_FALSE(app().v.resize);
  const auto pic = penmoro::editor::selected_picture(app().e);
  ASSERT_TRUE(pic);
  EXPECT_FLOAT_EQ(pic->image->width, width);
  EXPECT_FLOAT_EQ(pic->image->height, width * 80 / 120);
  EXPECT_EQ(app().e.history.undo_count(), 3u);  // the table, the typing and the resize
}

// A table in a banded style: the header row shaded, white and bold, every other body row banded.
TEST_F(PageView, TableStylesAreDrawn) {
  penmoro::doc::Doc d;
  d.body.clear();
  d.body.push_back(penmoro::doc::Para::with_text("Umsatz nach Region", {}));
  const char* rows[][3] = {{"Region", "2025", "2026"}, {"Nord", "12", "14"}, {"Süd", "9", "11"}, {"West", "7", "8"}};
  for (std::uint32_t r = 0; r < 4; ++r)
    for (std::uint32_t c = 0; c < 3; ++c) {
      penmoro::doc::Para p = penmoro::doc::Para::with_text(rows[r][c], {});
      p.cell = penmoro::doc::CellRef{1, r, c};
      d.body.push_back(p);
    }
  d.body.push_back(penmoro::doc::Para::with_text("Danach.", {}));
  d.tables.push_back(penmoro::doc::Table{{150, 150, 150}, 1});
  d.tables[0].style = penmoro::doc::TableStyle{"MediumShading1-Accent1", "Medium Shading 1 Accent 1", penmoro::doc::Rgb{0x4F, 0x81, 0xBD},
                                      penmoro::doc::Rgb{255, 255, 255}, penmoro::doc::Rgb{0xD3, 0xDF, 0xEE}, true, true, true};
  open(penmoro::doc::Editor::make(std::move(d), std::nullopt, false, false, plattform::Lang::De), 1, nullptr, {900, 500});
  if (!loop) return;
  run(6);
  shot("penmoro-table-style");
  EXPECT_GT(count(0, 0, 900, 500, 0x4F, 0x81, 0xBD, 4), 450 * 15);  // the header row
  EXPECT_GT(count(0, 0, 900, 500, 0xD3, 0xDF, 0xEE, 4), 2 * 450 * 15);  // two banded rows
}

// A table style's grid in its own colour, as other programs draw it.
TEST_F(PageView, TableStyleGridsAreDrawnInTheirColour) {
  penmoro::doc::Doc d;
  d.body.clear();
  for (std::uint32_t r = 0; r < 4; ++r)
    for (std::uint32_t c = 0; c < 3; ++c) {
      penmoro::doc::Para p = penmoro::doc::Para::with_text("Zelle", {});
      p.cell = penmoro::doc::CellRef{1, r, c};
      d.body.push_back(p);
    }
  d.body.push_back(penmoro::doc::Para::with_text("Danach.", {}));
  d.tables.push_back(penmoro::doc::Table{{150, 150, 150}, 1});
  penmoro::doc::TableStyle grid;
  grid.id = grid.name = "LightGrid-Accent1";
  grid.border = penmoro::doc::Rgb{0x4F, 0x81, 0xBD};
  grid.border_width = 1;
  d.tables[0].style = grid;
  open(penmoro::doc::Editor::make(std::move(d), std::nullopt, false, false, plattform::Lang::De), 1, nullptr, {900, 500});
  if (!loop) return;
  run(6);
  shot("penmoro-table-grid");
  EXPECT_GT(count(0, 0, 900, 500, 0x4F, 0x81, 0xBD, 24), 2 * 450);  // the grey grid has none
}

TEST_F(PageView, ScreenshotsAt200Percent) { shots(*this, 2, "200"); }

// A Word table whose header cells are dark with white text and whose middle cell of the
// second row sits in a content control: every cell in its column, the header readable.
TEST_F(PageView, WordCellShadingAndCellsInContentControlsAreDrawn) {
  auto cell = [](const std::string& text, bool header) {
    const std::string shade = header ? "<w:tcPr><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"1F3A5F\"/></w:tcPr>" : "";
    const std::string look = header ? "<w:rPr><w:b/><w:color w:val=\"FFFFFF\"/><w:sz w:val=\"32\"/></w:rPr>" : "";
    return "<w:tc>" + shade + "<w:p><w:r>" + look + "<w:t>" + text + "</w:t></w:r></w:p></w:tc>";
  };
  const std::string body =
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"2880\"/><w:gridCol w:w=\"2880\"/><w:gridCol w:w=\"2880\"/></w:tblGrid><w:tr>" +
      cell("Name", true) + cell("Wert", true) + cell("Notiz", true) + "</w:tr><w:tr>" + cell("a", false) +
      "<w:sdt><w:sdtPr/><w:sdtContent>" + cell("b", false) + "</w:sdtContent></w:sdt>" + cell("c", false) +
      "</w:tr></w:tbl><w:p/>";
  auto zip = plattform::zip::Writer::create();
  ASSERT_TRUE(zip);
  ASSERT_TRUE(zip->add("word/document.xml",
                       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
                           body + "</w:body></w:document>"));
  auto bytes = zip->finish();
  ASSERT_TRUE(bytes);
  auto d = penmoro::doc::docx::read(*bytes);
  ASSERT_TRUE(d) << d.error().message;
  ASSERT_EQ(d->body[4].text(), "b");
  EXPECT_EQ(d->body[4].cell->col, 1u);
  open(penmoro::doc::Editor::make(std::move(*d), std::nullopt, false, false, plattform::Lang::De), 1, nullptr, {900, 400});
  if (!loop) return;
  run(6);
  shot("penmoro-word-cells");
  // The three shaded cells, and white letters inside their band.
  int x0 = last.width, y0 = last.height, x1 = 0, y1 = 0;
  for (int y = 0; y < last.height; ++y)
    for (int x = 0; x < last.width; ++x)
      if (count(x, y, x + 1, y + 1, 0x1F, 0x3A, 0x5F, 4) == 1) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  EXPECT_GT(count(0, 0, 900, 400, 0x1F, 0x3A, 0x5F, 4), 3 * 130 * 15);
  EXPECT_GT(count(x0, y0, x1, y1, 255, 255, 255, 40), 3 * 30) << x0 << "," << y0 << " " << x1 << "," << y1;
}

// A table as wide as the text, then Layout → Margins → Wide: it ends at the new right margin.
TEST_F(PageView, TablesStayInsideWideMargins) {
  penmoro::doc::Doc d;
  d.body.clear();
  d.body.push_back(penmoro::doc::Para{});
  d.tidy();
  penmoro::doc::Editor e = penmoro::doc::Editor::make(std::move(d), std::nullopt, false, false, plattform::Lang::De);
  penmoro::editor::insert_table(e, 3, 4);
  penmoro::editor::set_margins(e, penmoro::editor::Margins::Wide);
  open(std::move(e), 1, nullptr, {1000, 600});
  if (!loop) return;
  run(6);
  shot("penmoro-table-wide-margins");
  // The page is the white band across the middle row; the grid is the only ink on it.
  const int mid = 300;
  int page0 = -1, page1 = -1;
  for (int x = 0; x < last.width; ++x)
    if (count(x, mid, x + 1, mid + 1, 255, 255, 255, 2) == 1) {
      if (page0 < 0) page0 = x;
      page1 = x;
    }
  ASSERT_GT(page1 - page0, 300);
  // The page's top and bottom rows, as the window's frame lies beyond them.
  int top = 0, bottom = last.height - 1;
  while (top < mid && count(page0 + 5, top, page0 + 6, top + 1, 255, 255, 255, 2) == 0) ++top;
  while (bottom > mid && count(page0 + 5, bottom, page0 + 6, bottom + 1, 255, 255, 255, 2) == 0) --bottom;
  int grid1 = -1;
  for (int y = top; y <= bottom; ++y)
    for (int x = page0 + 3; x <= page1 - 3; ++x) {  // not the page's own edge
      const auto* p = last.pixel(x, y);
      if (p[0] < 160 && p[1] < 160 && p[2] < 160) grid1 = std::max(grid1, x);
    }
  ASSERT_GT(grid1, page0);
  // Wide margins leave 144 of the page's 595 points on the right.
  const float share = float(grid1 - page0) / float(page1 - page0 + 1);
  EXPECT_NEAR(share, (595.2756f - 144) / 595.2756f, 0.01f) << page0 << " " << grid1 << " " << page1;
}

std::string command_output(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

TEST_F(PageView, CopyOffersOurHtmlToOtherProgramsAndPasteKeepsFormats) {
  penmoro::doc::Doc d;
  d.body.clear();
  penmoro::doc::CharFormat bold;
  bold.bold = true;
  bold.link = penmoro::doc::share("https://example.org/");
  d.body.push_back(penmoro::doc::Para::with_text("fett", bold));
  d.body.push_back(penmoro::doc::Para::with_text("x", {}));
  open(penmoro::doc::Editor::make(std::move(d), std::nullopt, false, false, plattform::Lang::De), 1, nullptr, {600, 400});
  if (!loop) return;
  run(3);
  auto board = gui::make_system_clipboard();
  penmoro::doc::Editor& e = app().e;
  e.sel = {{0, 0}, {0, 4}};
  const std::string page = penmoro::view::clipboard_page(e.doc.fragment(0, 0, 0, 4));
  // The clipboard is the display's: a test beside this one on the shared display may copy
  // between our copy and the reads, so a copy whose reads all disagree is tried again.
  std::string html, plain;
  std::optional<std::string> text;
  for (int attempt = 0; attempt < 5; ++attempt) {
    penmoro::view::copy(e, board.get());
    run(3);
    html = command_output("timeout 10 xclip -o -selection clipboard -t text/html 2>&1");
    plain = command_output("timeout 10 xclip -o -selection clipboard 2>&1");
    text = penmoro::view::paste_text(e, board.get());
    if (html == page && plain == "fett" && text) break;
  }
  EXPECT_EQ(html, page);
  EXPECT_NE(html.find("https://example.org/"), std::string::npos);
  EXPECT_EQ(plain, "fett");
  // Pasting the same text in this window brings back the bold, linked word.
  ASSERT_TRUE(text);
  e.sel = {{1, 1}, {1, 1}};
  penmoro::view::paste(e, *text);
  EXPECT_EQ(e.doc.body[1].text(), "xfett");
  EXPECT_TRUE(e.doc.body[1].fmt_at(2).bold);
  EXPECT_EQ(penmoro::view::link_at(e.doc.body, 1, 2), "https://example.org/");
  // Text from elsewhere comes in plain.
  penmoro::view::paste(e, "fett!");
  EXPECT_EQ(e.doc.body[1].text(), "xfettfett!");
  EXPECT_EQ(penmoro::view::link_at(e.doc.body, 1, 6), std::nullopt);
}

// A picture alone goes on the display's clipboard with an empty text; the window still
// knows its own copy there and pastes the picture.
TEST_F(PageView, APictureCopiedAloneComesBackFromTheSystemClipboard) {
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x01", 24);
  png += std::string(5, '\0');
  penmoro::doc::Doc d;
  d.body.clear();
  d.body.push_back(penmoro::doc::Para::with_text("ab", {}));
  d.insert_image(0, 1, penmoro::doc::Image::create(png, 20, 10));
  open(penmoro::doc::Editor::make(std::move(d), std::nullopt, false, false, plattform::Lang::De), 1, nullptr, {600, 400});
  if (!loop) return;
  run(3);
  auto board = gui::make_system_clipboard();
  penmoro::doc::Editor& e = app().e;
  std::optional<std::string> text;
  // Another test on the shared display may copy in between: the copy is tried again then.
  for (int attempt = 0; attempt < 5 && text != std::string(); ++attempt) {
    e.sel = {{0, 1}, {0, 2}};
    penmoro::view::copy(e, board.get());
    run(3);
    text = penmoro::view::paste_text(e, board.get());
  }
  ASSERT_EQ(text, std::string());
  e.sel = {{0, 3}, {0, 3}};
  gui::Mods ctrl;
  ctrl.command = true;
  penmoro::view::keyboard(e, app().l, {gui::Event::key_event(gui::Key::v, true, ctrl, false)}, board.get());
  std::size_t pictures = 0;
  for (const penmoro::doc::Run& r : e.doc.body[0].runs) pictures += r.image != nullptr;
  EXPECT_EQ(pictures, 2u);
}

}  // namespace
