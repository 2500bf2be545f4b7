// What the window tests of every program share: checks a person would make on a screenshot
// (ink, colours, text cut by its clip rectangle), and a test base that drives a real window
// under Xvfb with frames, scripted pointer, drags and keys and PNG screenshots. A program's fixture
// derives from GuiTest and opens its own windows.
#pragma once

#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plattform/gui/loop.h"
#include "plattform/utf8.h"
#include "testsupport/env.h"
#include "testsupport/items.h"
#include "testsupport/shots.h"

namespace testsupport {

// ---- What a person checks on a screenshot ----

// The share of the region's pixels that differ clearly from the background colour: 0 for a
// blank region.
inline double ink(const plattform::gui::Image& image, plattform::gui::Rect region, plattform::gui::Color background) {
  const int x0 = std::max(0, static_cast<int>(region.min.x)), y0 = std::max(0, static_cast<int>(region.min.y));
  const int x1 = std::min(image.width, static_cast<int>(region.max.x));
  const int y1 = std::min(image.height, static_cast<int>(region.max.y));
  if (x1 <= x0 || y1 <= y0) return 0;
  long inked = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      if (std::abs(p[0] - background.r) + std::abs(p[1] - background.g) + std::abs(p[2] - background.b) > 48) ++inked;
    }
  return static_cast<double>(inked) / (static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0));
}

// How many different colours the region shows (a plain fill has one or two, a chart many).
inline std::size_t colours(const plattform::gui::Image& image, plattform::gui::Rect region) {
  // 4,096 quantised colours: a flag each, as a set per pixel cost seconds under the sanitizers.
  std::vector<bool> seen(4096);
  std::size_t count = 0;
  for (int y = std::max(0, static_cast<int>(region.min.y)); y < std::min(image.height, static_cast<int>(region.max.y)); ++y)
    for (int x = std::max(0, static_cast<int>(region.min.x)); x < std::min(image.width, static_cast<int>(region.max.x)); ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      // Quantised, so that anti-aliasing alone does not count as colours.
      const unsigned c = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
      if (!seen[c]) {
        seen[c] = true;
        ++count;
      }
    }
  return count;
}

namespace detail {

// Every glyph of every font by the texture corner it starts and ends at, the first glyph of a
// corner winning: open-addressing tables, as the atlas holds tens of thousands of glyphs and a
// tree node (or a sort) per glyph made this the slowest part of a window test under the
// sanitizers.
struct GlyphCorners {
  struct Slot {
    std::uint64_t key = 0;
    const ImFontGlyph* glyph = nullptr;
  };
  struct Table {
    std::vector<Slot> slots;
    std::size_t mask = 0;
    static std::uint64_t key(float u, float v) {
      // +0.0 for -0.0, so that the corners compare as numbers do.
      return std::uint64_t{std::bit_cast<std::uint32_t>(u + 0.0f)} << 32 | std::bit_cast<std::uint32_t>(v + 0.0f);
    }
    std::size_t slot(std::uint64_t k) const {
      std::size_t i = static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> 32) & mask;
      while (slots[i].glyph != nullptr && slots[i].key != k) i = (i + 1) & mask;
      return i;
    }
    void add(float u, float v, const ImFontGlyph* g) {
      const std::size_t i = slot(key(u, v));
      if (slots[i].glyph == nullptr) slots[i] = {key(u, v), g};
    }
    const ImFontGlyph* find(float u, float v) const { return slots[slot(key(u, v))].glyph; }
  };
  Table by_start, by_end;

  GlyphCorners() {
    std::size_t glyphs = 0;
    for (const ImFont* font : ImGui::GetIO().Fonts->Fonts) glyphs += static_cast<std::size_t>(font->Glyphs.Size);
    std::size_t size = 16;
    while (size < 2 * glyphs) size *= 2;
    by_start = {std::vector<Slot>(size), size - 1};
    by_end = {std::vector<Slot>(size), size - 1};
    for (const ImFont* font : ImGui::GetIO().Fonts->Fonts)
      for (const ImFontGlyph& g : font->Glyphs)
        if (g.Visible) {
          by_start.add(g.U0, g.V0, &g);
          by_end.add(g.U1, g.V1, &g);
        }
  }
};

// Calls `f(cmd, a, c)` for every quad the last frame drew with the font texture: `a` its
// vertex at the texture's top left, `c` the one at its bottom right. A quad is two triangles,
// (v, v+1, v+2) and (v, v+2, v+3).
template <class F>
void for_each_font_quad(const ImDrawData* data, F&& f) {
  for (int l = 0; l < data->CmdListsCount; ++l) {
    const ImDrawList* list = data->CmdLists[l];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback != nullptr || cmd.TextureId != ImGui::GetIO().Fonts->TexID) continue;
      const unsigned end_index = cmd.IdxOffset + cmd.ElemCount;
      for (unsigned i = cmd.IdxOffset; i + 6 <= end_index; i += 3) {
        const ImDrawIdx* t = &list->IdxBuffer[static_cast<int>(i)];
        if (t[1] != t[0] + 1 || t[2] != t[0] + 2 || t[3] != t[0] || t[4] != t[0] + 2 || t[5] != t[0] + 3) continue;
        f(cmd, list->VtxBuffer[static_cast<int>(cmd.VtxOffset + t[0])], list->VtxBuffer[static_cast<int>(cmd.VtxOffset + t[2])]);
        i += 3;  // the quad's second triangle
      }
    }
  }
}

}  // namespace detail

// Text of the interface fonts in the last frame drawn that does not show whole inside the
// region: glyphs cut by the clip rectangle the text was drawn with (their texture shows only
// a part of the glyph) and glyphs reaching past the clip rectangle of their draw command.
// Each is named by the glyph's character and position, for the failure message.
inline std::vector<std::string> cut_glyphs(plattform::gui::Rect region) {
  std::vector<std::string> cut;
  if (ImGui::GetCurrentContext() == nullptr) return {"no toolkit context"};
  const ImDrawData* data = ImGui::GetDrawData();
  if (data == nullptr || !data->Valid) return {"no frame drawn"};
  const detail::GlyphCorners corners;
  const auto& by_start = corners.by_start;
  const auto& by_end = corners.by_end;
  auto name = [](const ImFontGlyph* g, ImVec2 at) {
    std::string c = g->Codepoint < 128 ? std::string(1, static_cast<char>(g->Codepoint))
                                       : "U+" + std::to_string(g->Codepoint);
    return "'" + c + "' at " + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
  };
  detail::for_each_font_quad(data, [&](const ImDrawCmd& cmd, const ImDrawVert& a, const ImDrawVert& c) {
    const ImVec2 lo{std::min(a.pos.x, c.pos.x), std::min(a.pos.y, c.pos.y)};
    const ImVec2 hi{std::max(a.pos.x, c.pos.x), std::max(a.pos.y, c.pos.y)};
    if (hi.x <= region.min.x || lo.x >= region.max.x || hi.y <= region.min.y || lo.y >= region.max.y) return;
    const ImFontGlyph* start = by_start.find(a.uv.x, a.uv.y);
    const ImFontGlyph* end = by_end.find(c.uv.x, c.uv.y);
    const bool starts = start != nullptr, ends = end != nullptr;
    if (!starts && !ends) return;  // no glyph: fills, lines, pictures
    const ImFontGlyph* g = starts ? start : end;
    // Points of the glyph not shown along an axis; half a point is anti-aliasing, no visible loss.
    float lost = 0;
    if (!starts || !ends || start != end) {
      const float shown_u = std::abs(c.uv.x - a.uv.x), shown_v = std::abs(c.uv.y - a.uv.y);
      if (shown_u > 0) lost = std::max(lost, (hi.x - lo.x) * ((g->U1 - g->U0) / shown_u - 1));
      if (shown_v > 0) lost = std::max(lost, (hi.y - lo.y) * ((g->V1 - g->V0) / shown_v - 1));
      if (lost > 0.5f) cut.push_back(name(g, lo) + " cut by its clip rectangle, " + std::to_string(lost) + " points lost");
    } else {
      lost = std::max({cmd.ClipRect.x - lo.x, cmd.ClipRect.y - lo.y, hi.x - cmd.ClipRect.z, hi.y - cmd.ClipRect.w});
      if (lost > 0.5f) cut.push_back(name(g, lo) + " reaches past its clip rectangle by " + std::to_string(lost) + " points");
    }
  });
  return cut;
}

// The characters of the interface fonts drawn whole in the region in the last frame, in the
// order they were drawn; blanks draw no glyph and so are not among them.
inline std::string drawn_text(plattform::gui::Rect region) {
  std::string text;
  if (ImGui::GetCurrentContext() == nullptr) return text;
  const ImDrawData* data = ImGui::GetDrawData();
  if (data == nullptr || !data->Valid) return text;
  const detail::GlyphCorners corners;
  detail::for_each_font_quad(data, [&](const ImDrawCmd&, const ImDrawVert& a, const ImDrawVert& c) {
    // A glyph cut by its clip rectangle keeps one of its corners.
    const ImFontGlyph* g = corners.by_start.find(a.uv.x, a.uv.y);
    if (g == nullptr) g = corners.by_end.find(c.uv.x, c.uv.y);
    if (g == nullptr) return;
    const float x = (a.pos.x + c.pos.x) / 2, y = (a.pos.y + c.pos.y) / 2;
    if (x < region.min.x || x >= region.max.x || y < region.min.y || y >= region.max.y) return;
    plattform::append_utf8(text, static_cast<char32_t>(g->Codepoint));
  });
  return text;
}

// Characters of the last frame drawn inside the region as the fonts' stand-in glyph ("�",
// or "?" where that is missing): text whose characters no baked font had. Named by position.
inline std::vector<std::string> missing_glyphs(plattform::gui::Rect region) {
  if (ImGui::GetCurrentContext() == nullptr) return {"no toolkit context"};
  const ImDrawData* data = ImGui::GetDrawData();
  if (data == nullptr || !data->Valid) return {"no frame drawn"};
  std::set<std::pair<float, float>> stand_ins;  // texture corners of every font's stand-in
  for (const ImFont* font : ImGui::GetIO().Fonts->Fonts)
    if (font->FallbackGlyph != nullptr) stand_ins.emplace(font->FallbackGlyph->U0, font->FallbackGlyph->V0);
  std::vector<std::string> missing;
  detail::for_each_font_quad(data, [&](const ImDrawCmd&, const ImDrawVert& a, const ImDrawVert&) {
    if (a.pos.x < region.min.x || a.pos.x >= region.max.x || a.pos.y < region.min.y || a.pos.y >= region.max.y) return;
    if (stand_ins.count({a.uv.x, a.uv.y}) != 0)
      missing.push_back("a stand-in glyph at " + std::to_string(static_cast<int>(a.pos.x)) + "," +
                        std::to_string(static_cast<int>(a.pos.y)));
  });
  return missing;
}

inline plattform::gui::Vec2 centre(const plattform::gui::Rect& r) {
  return {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
}

// A test that drives a window of its own: the loop, frames, input and screenshots.
class GuiTest : public testing::Test {
 protected:
  // No window a test opens asks the real service for updates; a test of the check lifts
  // this itself, against the local fake.
  GuiTest() { no_update_check_.set("TARVOLO_KEINE_UPDATES", "1"); }

  // Any application in the test's window; the loop is made ready by prepare() (fonts). A
  // window of an earlier open goes first: its end would quit the window system under a loop
  // opened before it.
  void open(plattform::gui::WindowOptions o, plattform::gui::AppFactory factory) {
    loop_.reset();
    look::forget_items();  // what an earlier window drew is no part of this one
    plattform::gui::LoopOptions options;
    options.scripted_input = true;
    options.present = false;
    options.frame_seconds = frame_seconds_;
    auto made = plattform::gui::Loop::create(std::move(o), std::move(factory), options);
    ASSERT_TRUE(made) << made.error().message;
    loop_ = std::move(*made);
    prepare(*loop_);
  }
  // What a new loop needs before its first frame (the program's fonts); nothing by default.
  virtual void prepare(plattform::gui::Loop&) {}
  // The folder screenshots go to.
  virtual std::filesystem::path shots() const { return shot_dir("TARVOLO_SHOT_DIR", "shots"); }
  // The picture of a window for shot(); a program whose frames may still change (fonts baked
  // on first use) takes it once it settled.
  virtual tl::expected<plattform::gui::Image, plattform::Error> screenshot(plattform::gui::ViewportId id) {
    return loop_->screenshot(id);
  }

  // Frames while the window is open. With repaint_frames_, every window repaints in each, as
  // if something had changed there: changes made from outside request no frame themselves.
  void run(int frames) {
    for (int i = 0; i < frames && loop_->running(); ++i) {
      if (repaint_frames_)
        for (plattform::gui::ViewportId v : loop_->context().viewports()) loop_->context().request_repaint(v);
      loop_->step(0.02);
    }
  }
  // State set from outside shows in the frames that follow.
  void repaint(int frames = 4) {
    loop_->context().request_repaint();
    run(frames);
  }

  // One input event, then frames for the toolkit to take it in.
  void send(plattform::gui::Event e, int frames = 3, plattform::gui::ViewportId id = plattform::gui::ViewportId::root()) {
    loop_->inject(id, std::move(e));
    run(frames);
  }
  void move(plattform::gui::Vec2 at, plattform::gui::ViewportId id = plattform::gui::ViewportId::root()) {
    send(plattform::gui::Event::moved(at), 4, id);
  }
  // The pointer moves there, then the primary button goes down and up `clicks` times.
  void click(plattform::gui::Vec2 at, int clicks = 1, plattform::gui::ViewportId id = plattform::gui::ViewportId::root()) {
    namespace gui = plattform::gui;
    move(at, id);
    for (int i = 1; i <= clicks; ++i) {
      send(gui::Event::button_event(gui::PointerButton::primary, true, at, i), 1, id);
      send(gui::Event::button_event(gui::PointerButton::primary, false, at, i), 1, id);
    }
    run(3);
  }
  // Primary button down at `from`, a few moves, up at `to`.
  void drag(plattform::gui::Vec2 from, plattform::gui::Vec2 to) {
    namespace gui = plattform::gui;
    move(from);
    send(gui::Event::button_event(gui::PointerButton::primary, true, from, 1), 2);
    for (int i = 1; i <= 4; ++i)
      move({from.x + (to.x - from.x) * static_cast<float>(i) / 4, from.y + (to.y - from.y) * static_cast<float>(i) / 4});
    send(gui::Event::button_event(gui::PointerButton::primary, false, to, 1), 3);
  }
  // A click on the middle of the item the kit drew at this id path.
  void click_item(std::string_view path, int clicks = 1) { click(centre(item(path)), clicks); }
  void type(const std::string& text) { send(plattform::gui::Event::text_event(text)); }
  void key(plattform::gui::Key k, plattform::gui::Mods mods = {},
           plattform::gui::ViewportId id = plattform::gui::ViewportId::root()) {
    send(plattform::gui::Event::key_event(k, true, mods), 1, id);
    send(plattform::gui::Event::key_event(k, false, mods), 3, id);
  }

  // A screenshot of the window saved as `<name>.png`, kept in last_shot_ and returned; empty
  // (and a failure) when none is taken.
  const plattform::gui::Image& shot(const std::string& name,
                                    plattform::gui::ViewportId id = plattform::gui::ViewportId::root()) {
    last_shot_ = {};
    take_shot(name, id);
    return last_shot_;
  }

 private:
  void take_shot(const std::string& name, plattform::gui::ViewportId id) {
    auto image = screenshot(id);
    ASSERT_TRUE(image) << image.error().message;
    last_shot_ = std::move(*image);
    save_shot(last_shot_, shots(), name);
  }

 protected:
  testsupport::EnvGuard no_update_check_;  // first: put back after the window is gone
  std::unique_ptr<plattform::gui::Loop> loop_;
  plattform::gui::Image last_shot_;
  bool repaint_frames_ = false;
  // The toolkit's clock (its fades, caret and hover delays) advances by this much a frame, so
  // that a frame shows the same whatever the machine's speed; 0: the real clock, for a test
  // of what a window does over time as the program runs it.
  float frame_seconds_ = 1.0f / 60;
};

}  // namespace testsupport
