// Headless logic: key and modifier translation, ImGui feeding, paths, meshes, services.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <tuple>
#include <fstream>

#include <imgui/imgui.h>

#include "plattform/chars.h"
#include "plattform/gui/painter.h"
#include "plattform/gui/viewport.h"
#include "plattform/gui/services.h"
#include "renderer.h"
#include "sdl_input.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/imgui.h"

namespace plattform::gui {
namespace {

SDL_Event key(SDL_Keycode k, uint16_t mod) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.sym = k;
  ev.key.keysym.mod = mod;
  return ev;
}

TEST(InputTest, AltGrIsNeitherAltNorCtrl) {
  Mods altgr = mods_from_sdl(KMOD_RALT);
  EXPECT_TRUE(altgr.altgr);
  EXPECT_FALSE(altgr.alt);
  EXPECT_FALSE(altgr.ctrl);
  Mods windows_style = mods_from_sdl(KMOD_RALT | KMOD_LCTRL);  // AltGr reported as Ctrl+Alt
  EXPECT_FALSE(windows_style.ctrl);
  EXPECT_FALSE(windows_style.command);
  Mods ctrl_alt = mods_from_sdl(KMOD_LCTRL | KMOD_LALT);
  EXPECT_TRUE(ctrl_alt.ctrl && ctrl_alt.alt && ctrl_alt.command);
}

TEST(InputTest, ClipboardShortcutsBecomeEvents) {
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    std::optional<Event::Kind> extra;
  } cases[] = {
      {SDLK_c, KMOD_LCTRL, Event::Kind::copy},     {SDLK_x, KMOD_LCTRL, Event::Kind::cut},
      {SDLK_v, KMOD_LCTRL, Event::Kind::paste},    {SDLK_INSERT, KMOD_LCTRL, Event::Kind::copy},
      {SDLK_DELETE, KMOD_LSHIFT, Event::Kind::cut}, {SDLK_INSERT, KMOD_LSHIFT, Event::Kind::paste},
      {SDLK_c, KMOD_RALT, std::nullopt},           {SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, std::nullopt},
      {SDLK_c, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    std::vector<Event> out;
    bool composing = false;
    translate_sdl_event(key(c.key, c.mod), composing, [] { return std::string("eingefügt"); }, out);
    ASSERT_GE(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Event::Kind::key);
    if (c.extra) {
      ASSERT_EQ(out.size(), 2u) << c.key;
      EXPECT_EQ(out[1].kind, *c.extra);
      if (*c.extra == Event::Kind::paste) {
        EXPECT_EQ(out[1].text, "eingefügt");
      }
    } else {
      EXPECT_EQ(out.size(), 1u) << c.key;
    }
  }
}

TEST(InputTest, TextEndingACompositionIsACommit) {
  bool composing = false;
  std::vector<Event> out;
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  strcpy(edit.edit.text, "ni");
  translate_sdl_event(edit, composing, {}, out);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  strcpy(text.text.text, "に");
  translate_sdl_event(text, composing, {}, out);
  translate_sdl_event(text, composing, {}, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, Event::Kind::ime_preedit);
  EXPECT_EQ(out[1].kind, Event::Kind::ime_commit);
  EXPECT_EQ(out[2].kind, Event::Kind::text);
}

// A horizontal wheel or touchpad (X11 buttons 6 and 7) moves the content the way the
// fingers go; Shift turns a vertical wheel sideways in the same sense.
TEST(InputTest, HorizontalWheelMovesTheContentLikeTheVerticalOne) {
  auto wheel = [](float x, float y) {
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.x = static_cast<Sint32>(x);
    w.wheel.y = static_cast<Sint32>(y);
    w.wheel.preciseX = x;
    w.wheel.preciseY = y;
    bool composing = false;
    std::vector<Event> out;
    translate_sdl_event(w, composing, {}, out);
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? Vec2{} : out[0].delta;
  };
  // Button 7 (toward the right of the document): the content moves left, as button 5 moves
  // it up.
  EXPECT_EQ(wheel(1, 0).x, -50.0f);
  EXPECT_EQ(wheel(-1, 0).x, 50.0f);
  EXPECT_EQ(wheel(0, -1).y, -50.0f);
  testsupport::HeadlessImGui imgui({.build_atlas = false});
  ImGuiIO& io = ImGui::GetIO();
  std::vector<Event> events = {Event::wheel_event({-50, 0})};
  feed_imgui(io, events);
  EXPECT_EQ(io.MouseWheelH, -1.0f);  // the toolkit's own sign: negative goes right
}

TEST(InputTest, FeedingImGuiStopsWhereAnEarlierChangeWouldBeLost) {
  testsupport::HeadlessImGui imgui({.build_atlas = false});
  ImGuiIO& io = ImGui::GetIO();
  std::vector<Event> events = {
      Event::moved({10, 10}),
      Event::button_event(PointerButton::primary, true, {10, 10}),
      Event::button_event(PointerButton::primary, false, {10, 10}),
  };
  EXPECT_EQ(feed_imgui(io, events), 2u);
  EXPECT_TRUE(io.MouseDown[0]);
  std::vector<Event> keys = {Event::key_event(Key::backspace, true), Event::key_event(Key::backspace, true, {}, true),
                             Event::key_event(Key::delete_, true), Event::key_event(Key::backspace, false)};
  EXPECT_EQ(feed_imgui(io, keys), 3u);
  std::vector<Event> move_after_click = {Event::button_event(PointerButton::secondary, true, {5, 5}),
                                         Event::moved({50, 50})};
  EXPECT_EQ(feed_imgui(io, move_after_click), 1u);
  // Programs that read the events first cut them by the same rule.
  EXPECT_EQ(frame_share(events), 2u);
  EXPECT_EQ(frame_share(keys), 3u);
  EXPECT_EQ(frame_share(move_after_click), 1u);
}

// The widgets read the modifiers as a frame's last event left them: a change of them after a
// key the widgets watch waits for the next frame, so Control+Enter never reads as Enter.
TEST(InputTest, FeedingImGuiKeepsTheModifiersAWatchedKeyWentDownWith) {
  Mods ctrl;
  ctrl.ctrl = true;
  struct Case {
    const char* what;
    std::vector<Event> events;
    std::size_t fed;
    bool ctrl_after;
  };
  const Case cases[] = {
      {"Control+Enter with Control let go in the same batch",
       {Event::key_event(Key::unknown, true, ctrl), Event::key_event(Key::enter, true, ctrl),
        Event::key_event(Key::unknown, false), Event::key_event(Key::enter, false)},
       2, true},
      {"Control+A, then a letter without Control",
       {Event::key_event(Key::a, true, ctrl), Event::key_event(Key::x, true), Event::text_event("x")}, 1, true},
      {"Control held over Enter and A",
       {Event::key_event(Key::unknown, true, ctrl), Event::key_event(Key::enter, true, ctrl),
        Event::key_event(Key::a, true, ctrl)},
       3, true},
      {"Control let go before any watched key", {Event::key_event(Key::unknown, true, ctrl), Event::key_event(Key::unknown, false)},
       2, false},
  };
  for (const Case& c : cases) {
    testsupport::HeadlessImGui imgui({.build_atlas = false});
    ImGuiIO& io = ImGui::GetIO();
    EXPECT_EQ(feed_imgui(io, c.events), c.fed) << c.what;
    EXPECT_EQ(io.KeyCtrl, c.ctrl_after) << c.what;
    // The program's own share is not cut by the modifiers: it reads each event's own.
    EXPECT_GE(frame_share(c.events), c.fed) << c.what;
  }
}

// Typing at any speed: every character queued in a frame goes in that frame, while keys the
// widgets watch (with a modifier, or editing keys) still change once per frame, and text
// after such a key waits for it.
TEST(InputTest, AFrameTakesEveryTypedCharacterAndKeepsTheOrderOfKeys) {
  auto typed = [](const std::string& text, Mods mods = {}) {
    std::vector<Event> out;
    for (char c : text) {
      const Key k = c == ' ' ? Key::space : static_cast<Key>(static_cast<int>(Key::a) + (c - 'a'));
      out.push_back(Event::key_event(k, true, mods));
      if (!mods.ctrl) out.push_back(Event::text_event(std::string(1, c)));
      out.push_back(Event::key_event(k, false, mods));
    }
    return out;
  };
  auto pressed = [](Key k, Mods mods = {}) {
    return std::vector<Event>{Event::key_event(k, true, mods), Event::key_event(k, false, mods)};
  };
  auto join = [](std::vector<std::vector<Event>> parts) {
    std::vector<Event> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  Mods ctrl;
  ctrl.ctrl = true;
  struct Case {
    const char* what;
    std::vector<Event> events;
    std::size_t share;
  };
  const Case cases[] = {
      {"the same letters again and again", typed("aaaa bbbb abab"), 42},
      {"letters, then an editing key", join({typed("abc"), pressed(Key::backspace)}), 10},
      {"an editing key, then letters", join({pressed(Key::left), typed("ab")}), 1},
      {"Control+A twice", join({pressed(Key::a, ctrl), pressed(Key::a, ctrl)}), 1},
      {"Control+A, then a letter", join({{Event::key_event(Key::a, true, ctrl)}, typed("x")}), 2},
      {"Return, then letters", join({pressed(Key::enter), typed("xyz")}), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(frame_share(c.events), c.share) << c.what;
  // Text after a key's press waits for the frame after it; its release does not hold text back.
  const std::vector<Event> after_return = join({{Event::key_event(Key::enter, false)}, typed("xyz")});
  EXPECT_EQ(frame_share(after_return), after_return.size());
}

TEST(PathTest, FlatteningStaysWithinTolerance) {
  for (float tol : {1.0f, 0.25f, 0.05f}) {
    Path p;
    p.ellipse({0, 0}, {100, 100});
    auto lines = p.flatten(tol);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].closed);
    const auto& pts = lines[0].points;
    for (size_t i = 0; i < pts.size(); ++i) {
      Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
      Vec2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
      // Cubic quarter circles deviate by ~0.027 % of the radius on their own.
      EXPECT_NEAR(std::hypot(mid.x, mid.y), 100.0, tol + 0.03) << tol;
    }
  }
}

TEST(PathTest, NonZeroAndEvenOddDifferOnOverlaps) {
  Path p;
  p.rect({{0, 0}, {10, 10}}).rect({{5, 0}, {15, 10}});
  auto area = [](const Triangles& t) {
    double a = 0;
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3)
      a += std::abs(signed_area({t.vertices[t.indices[i]], t.vertices[t.indices[i + 1]], t.vertices[t.indices[i + 2]]}));
    return a;
  };
  EXPECT_NEAR(area(*tessellate(p.flatten(0.1f), FillRule::non_zero)), 150, 1e-3);
  EXPECT_NEAR(area(*tessellate(p.flatten(0.1f), FillRule::even_odd)), 100, 1e-3);
}

// Single contours, convex or not, cover their area and no more: the area of the triangles
// and the share of sample points inside them match the polygon's, under both fill rules.
TEST(PathTest, SingleContoursCoverTheirAreaUnderBothRules) {
  auto regular = [](int n, int step, float r, bool clockwise) {
    Polyline l{{}, true};
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * (i * step % n) / n * (clockwise ? -1 : 1);
      l.points.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
    }
    return l;
  };
  struct Case {
    const char* what;
    Polyline line;
    double non_zero, even_odd;  // areas; < 0: the polygon's own
  };
  // The pentagram turns left at every point, but goes round twice: its middle is covered twice.
  const Polyline star = regular(5, 2, 100, false);
  const Case cases[] = {
      {"triangle", {{{0, 0}, {10, 0}, {0, 10}}, true}, 50, 50},
      {"rectangle, clockwise", {{{0, 0}, {0, 10}, {20, 10}, {20, 0}}, true}, 200, 200},
      {"circle", regular(64, 1, 50, false), -1, -1},
      {"circle, clockwise", regular(64, 1, 50, true), -1, -1},
      {"U shape", {{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}, true}, 700, 700},
      {"arrowhead", {{{0, 0}, {10, 5}, {0, 10}, {3, 5}}, true}, 35, 35},
      {"bow tie", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true}, 50, 50},
      {"a point repeated", {{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, true}, 100, 100},
  };
  auto covered = [](const Triangles& t, Vec2 at) {
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
      const Vec2 a = t.vertices[t.indices[i]], b = t.vertices[t.indices[i + 1]], c = t.vertices[t.indices[i + 2]];
      const float d1 = (b.x - a.x) * (at.y - a.y) - (b.y - a.y) * (at.x - a.x);
      const float d2 = (c.x - b.x) * (at.y - b.y) - (c.y - b.y) * (at.x - b.x);
      const float d3 = (a.x - c.x) * (at.y - c.y) - (a.y - c.y) * (at.x - c.x);
      if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0)) return true;
    }
    return false;
  };
  auto area = [](const Triangles& t) {
    double a = 0;
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3)
      a += std::abs(signed_area({t.vertices[t.indices[i]], t.vertices[t.indices[i + 1]], t.vertices[t.indices[i + 2]]}));
    return a;
  };
  for (const Case& c : cases)
    for (FillRule rule : {FillRule::non_zero, FillRule::even_odd}) {
      const double given = rule == FillRule::non_zero ? c.non_zero : c.even_odd;
      const double want = given < 0 ? std::abs(signed_area(c.line.points)) : given;
      auto t = tessellate({c.line}, rule);
      ASSERT_TRUE(t) << c.what;
      EXPECT_NEAR(area(*t), want, 1e-3 * want) << c.what;
    }
  // The star: its middle pentagon is filled under non-zero and empty under even-odd.
  auto nz = tessellate({star}, FillRule::non_zero);
  auto eo = tessellate({star}, FillRule::even_odd);
  ASSERT_TRUE(nz && eo);
  EXPECT_TRUE(covered(*nz, {0.5f, 0.5f}));
  EXPECT_FALSE(covered(*eo, {0.5f, 0.5f}));
  EXPECT_TRUE(covered(*eo, {90, 0.5f}));  // a point of the star
  EXPECT_NEAR(area(*nz) - area(*eo), std::abs(signed_area(regular(5, 1, 100 * std::cos(2 * M_PI / 5) / std::cos(M_PI / 5), false).points)),
              1e-2);
}

TEST(PathTest, DashesFollowThePatternAndOffset) {
  Polyline l{{{0, 0}, {100, 0}}, false};
  auto d = dash(l, {10, 5}, 0);
  ASSERT_EQ(d.size(), 7u);  // 0-10, 15-25, ... 90-100
  EXPECT_FLOAT_EQ(d[1].points.front().x, 15);
  EXPECT_FLOAT_EQ(d.back().points.back().x, 100);
  auto shifted = dash(l, {10, 5}, 12);  // starts in a gap
  EXPECT_FLOAT_EQ(shifted[0].points.front().x, 3);
  EXPECT_EQ(dash(l, {0, 0}, 0).size(), 1u);   // degenerate pattern: solid
  EXPECT_EQ(dash(l, {-1, 5}, 0).size(), 1u);  // negative lengths: solid
  Polyline square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true};
  auto around = dash(square, {30, 5}, 0);
  ASSERT_EQ(around.size(), 1u);  // 35-40 runs on through the start into 0-30: one dash
  EXPECT_FLOAT_EQ(around[0].points.front().x, 0);
  EXPECT_FLOAT_EQ(around[0].points.front().y, 5);
}

// Pieces come one at a time; a closed line that starts on a dash hands its first piece last,
// joined to the last piece when that runs on into it, and the list keeps the line's order.
TEST(PathTest, DashPiecesOneAtATimeAndInTheLinesOrder) {
  struct Case {
    const char* what;
    Polyline line;
    std::vector<float> pattern;
    float offset;
    std::vector<std::vector<Vec2>> pieces;  // in the order dash() lists them
    bool first_last;
  };
  const Polyline square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true};
  const Case cases[] = {
      {"open", {{{0, 0}, {20, 0}}, false}, {4, 6}, 0, {{{0, 0}, {4, 0}}, {{10, 0}, {14, 0}}}, false},
      {"odd pattern repeats", {{{0, 0}, {20, 0}}, false}, {4}, 0, {{{0, 0}, {4, 0}}, {{8, 0}, {12, 0}}, {{16, 0}, {20, 0}}}, false},
      {"closed, ends in a gap", square, {25, 15}, 0, {{{0, 0}, {10, 0}, {10, 10}, {5, 10}}}, true},
      {"closed, runs on through the start", square, {28, 5}, 0, {{{0, 7}, {0, 0}, {10, 0}, {10, 10}, {2, 10}}}, false},
      {"closed, two pieces", square, {15, 5}, 0, {{{0, 0}, {10, 0}, {10, 5}}, {{10, 10}, {0, 10}, {0, 5}}}, true},
      {"closed, starts in a gap", square, {10, 10}, 12, {{{8, 0}, {10, 0}, {10, 8}}, {{2, 10}, {0, 10}, {0, 2}}}, false},
      {"no pattern", {{{0, 0}, {20, 0}}, false}, {}, 0, {{{0, 0}, {20, 0}}}, false},
  };
  // The points to a thousandth, as text: a failure shows both lists.
  auto points = [](const std::vector<Polyline>& pieces) {
    std::string out;
    for (const Polyline& p : pieces) {
      for (const Vec2& v : p.points) out += " " + std::to_string(std::lround(v.x * 1000)) + "," + std::to_string(std::lround(v.y * 1000));
      out += " |";
    }
    return out;
  };
  for (const Case& c : cases) {
    std::vector<Polyline> want;
    for (const auto& p : c.pieces) want.push_back({p, false});
    EXPECT_EQ(points(dash(c.line, c.pattern, c.offset)), points(want)) << c.what;
    std::vector<Polyline> handed;
    const bool first_last = dash_each(c.line, c.pattern, c.offset, [&](const Polyline& p) { handed.push_back(p); });
    EXPECT_EQ(first_last, c.first_last) << c.what;
    if (c.first_last) std::rotate(want.begin(), want.begin() + 1, want.end());
    EXPECT_EQ(points(handed), points(want)) << c.what;
  }
}

// A straight butt-ended piece goes into the draw list as its quad; every line draws exactly
// the vertices and triangles its stroke triangles would.
TEST(PainterTest, StraightPiecesDrawTheirStrokeTriangles) {
  testsupport::HeadlessImGui imgui({.display = {800, 600}});
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  Painter p(list);
  struct Case {
    const char* what;
    Polyline line;
    LineCap cap;
    std::vector<float> dashes;
    bool quad;
  };
  const Case cases[] = {
      {"rightwards", {{{10, 10}, {60, 10}}, false}, LineCap::butt, {}, true},
      {"leftwards", {{{60, 20}, {10, 20}}, false}, LineCap::butt, {}, true},
      {"downwards", {{{30, 5}, {30, 90}}, false}, LineCap::butt, {}, true},
      {"upwards", {{{40, 90.5f}, {40, 5.25f}}, false}, LineCap::butt, {}, true},
      {"slanted", {{{12.3f, 7.7f}, {88.1f, 51.9f}}, false}, LineCap::butt, {}, true},
      {"closed two points", {{{10, 30}, {70, 30}}, true}, LineCap::butt, {}, true},
      {"square ends", {{{10, 40}, {60, 40}}, false}, LineCap::square, {}, false},
      {"round ends", {{{10, 50}, {60, 50}}, false}, LineCap::round, {}, false},
      {"dashed", {{{10, 60}, {60, 60}}, false}, LineCap::butt, {5, 5}, false},
      {"a corner", {{{10, 70}, {60, 70}, {60, 99}}, false}, LineCap::butt, {}, false},
      {"no length", {{{10, 80}, {10, 80}}, false}, LineCap::butt, {}, false},
  };
  const Color grey = Color::premultiplied(128, 128, 128, 204);
  auto drawn = [&](const std::function<void()>& draw) {
    const int vertices_before = list->VtxBuffer.Size, indices_before = list->IdxBuffer.Size;
    const auto base = static_cast<uint32_t>(list->_VtxCurrentIdx);
    draw();
    std::vector<std::tuple<float, float, ImU32>> vertices;
    for (int v = vertices_before; v < list->VtxBuffer.Size; ++v)
      vertices.emplace_back(list->VtxBuffer[v].pos.x, list->VtxBuffer[v].pos.y, list->VtxBuffer[v].col);
    std::vector<uint32_t> indices;
    for (int i = indices_before; i < list->IdxBuffer.Size; ++i) indices.push_back(list->IdxBuffer[i] - base);
    return std::pair(vertices, indices);
  };
  for (const Case& c : cases) {
    Stroke s;
    s.width = 0.8f;
    s.cap = c.cap;
    s.dashes = c.dashes;
    EXPECT_EQ(straight_quad(c.line, s).has_value(), c.quad) << c.what;
    const auto through_quad = drawn([&] { p.polyline(c.line, grey, s); });
    const auto through_triangles = drawn([&] {
      if (auto t = stroke_triangles(c.line, s)) p.fill_triangles(*t, grey);
    });
    EXPECT_EQ(through_quad, through_triangles) << c.what;
    if (c.quad) {
      EXPECT_EQ(through_quad.second, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3})) << c.what;
    }
  }
  ImGui::EndFrame();
}

TEST(PathTest, StrokeOutlinesCoverTheExpectedArea) {
  auto stroke = [](float width, LineCap cap, LineJoin join = LineJoin::miter, std::vector<float> dashes = {}) {
    Stroke s;
    s.width = width;
    s.cap = cap;
    s.join = join;
    s.dashes = std::move(dashes);
    return s;
  };
  auto area = [](const Polyline& l, const Stroke& s) {
    auto t = stroke_triangles(l, s);
    double a = 0;
    for (size_t i = 0; i + 2 < t->indices.size(); i += 3)
      a += std::abs(signed_area({t->vertices[t->indices[i]], t->vertices[t->indices[i + 1]], t->vertices[t->indices[i + 2]]}));
    return a;
  };
  Polyline straight{{{0, 0}, {100, 0}}, false};
  EXPECT_NEAR(area(straight, stroke(10, LineCap::butt)), 1000, 1);
  EXPECT_NEAR(area(straight, stroke(10, LineCap::square)), 1100, 1);
  EXPECT_NEAR(area(straight, stroke(10, LineCap::round)), 1000 + M_PI * 25, 0.25 * 2 * M_PI * 5);  // chords within the tolerance
  Polyline corner{{{0, 0}, {100, 0}, {100, 100}}, false};
  double bevel = area(corner, stroke(10, LineCap::butt, LineJoin::bevel));
  double miter = area(corner, stroke(10, LineCap::butt, LineJoin::miter));
  EXPECT_NEAR(miter - bevel, 12.5, 0.5);  // the miter adds the corner triangle of 5 x 5 / 2
  EXPECT_NEAR(area(straight, stroke(10, LineCap::butt, LineJoin::miter, {10, 10})), 500, 1);
}

TEST(PainterTest, LargeMeshesAreSplitAndOpacityMultiplies) {
  testsupport::HeadlessImGui imgui({.display = {800, 600}});
  ImGuiIO& io = ImGui::GetIO();
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  Painter p(list);
  Mesh m;
  for (int i = 0; i < 100'000; ++i)
    m.vertices.push_back({{static_cast<float>(i % 800), static_cast<float>(i / 800)}, {0, 0}, IM_COL32_WHITE});
  for (uint32_t i = 0; i + 2 < 100'000; i += 3) m.indices.insert(m.indices.end(), {i, i + 1, i + 2});
  int before = list->VtxBuffer.Size;
  p.push_opacity(0.5f);
  p.mesh(m, list->_CmdHeader.TextureId);
  p.pop_opacity();
  EXPECT_EQ(list->VtxBuffer.Size - before, 99'999);
  int with_offset = 0;
  for (auto& cmd : list->CmdBuffer) with_offset += cmd.VtxOffset > 0;
  EXPECT_GE(with_offset, 1);
  EXPECT_EQ(list->VtxBuffer.back().col >> 24, 128u);
  ImGui::EndFrame();
}

// Small meshes and fills go into the draw list as given: every vertex in order, indices that
// name no vertex left out, the rest cut to whole triangles; fewer than three draw nothing.
TEST(PainterTest, SmallMeshesAndFillsKeepTheirVerticesAndValidIndices) {
  testsupport::HeadlessImGui imgui({.display = {800, 600}});
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  Painter p(list);
  struct Case {
    const char* what;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> drawn;  // empty: nothing at all, not even the vertices
  };
  const Case cases[] = {
      {"two triangles", {0, 1, 2, 0, 2, 3}, {0, 1, 2, 0, 2, 3}},
      {"an index past the vertices", {0, 1, 9, 2, 0, 2, 3}, {0, 1, 2, 0, 2, 3}},
      {"a triangle and a half", {0, 1, 2, 3, 0}, {0, 1, 2}},
      {"two indices", {0, 1}, {}},
  };
  const std::vector<Vec2> corners = {{10, 10}, {50, 10}, {50, 40}, {10, 40}};
  const Color red = Color::premultiplied(200, 0, 0, 255);
  for (const Case& c : cases)
    for (bool as_fill : {false, true}) {
      const int vertices_before = list->VtxBuffer.Size, indices_before = list->IdxBuffer.Size;
      const auto base = static_cast<uint32_t>(list->_VtxCurrentIdx);
      if (as_fill) {
        p.fill_triangles(Triangles{corners, c.indices}, red);
      } else {
        Mesh m;
        for (const Vec2& v : corners) m.vertices.push_back({v, {0, 0}, red.to_im()});
        m.indices = c.indices;
        p.mesh(m, list->_CmdHeader.TextureId);
      }
      const std::string what = std::string(c.what) + (as_fill ? ", filled" : ", as a mesh");
      ASSERT_EQ(list->VtxBuffer.Size - vertices_before, c.drawn.empty() ? 0 : 4) << what;
      for (int v = 0; v < list->VtxBuffer.Size - vertices_before; ++v) {
        const ImDrawVert& d = list->VtxBuffer[vertices_before + v];
        EXPECT_EQ(d.pos.x, corners[static_cast<size_t>(v)].x) << what;
        EXPECT_EQ(d.pos.y, corners[static_cast<size_t>(v)].y) << what;
        EXPECT_EQ(d.col, red.to_im()) << what;
      }
      std::vector<uint32_t> drawn;
      for (int i = indices_before; i < list->IdxBuffer.Size; ++i) drawn.push_back(list->IdxBuffer[i] - base);
      EXPECT_EQ(drawn, c.drawn) << what;
    }
  ImGui::EndFrame();
}

// Triangles drawn moved by an offset put into the draw list exactly what a moved copy of them
// puts there (vertex for vertex, index for index), small shapes and ones split into pieces.
TEST(PainterTest, TrianglesDrawnMovedEqualAMovedCopyOfThem) {
  testsupport::HeadlessImGui imgui({.display = {800, 600}});
  struct Case {
    const char* what;
    Triangles tris;
    Vec2 offset;
  };
  Triangles big;  // more vertices than one draw takes
  for (uint32_t i = 0; i < 70000; ++i) {
    big.vertices.push_back({static_cast<float>(i % 300) * 0.37f, static_cast<float>(i / 300) * 0.61f});
    if (i >= 2) big.indices.insert(big.indices.end(), {i - 2, i - 1, i});
  }
  const Case cases[] = {
      {"a quad", {{{10, 10}, {50, 10}, {50, 40}, {10, 40}}, {0, 1, 2, 0, 2, 3}}, {120.5f, 33.25f}},
      {"fractions and a negative zero", {{{-0.0f, 0.1f}, {7.3f, -0.0f}, {3.3f, 9.7f}}, {0, 1, 2}}, {0.3f, -0.0f}},
      {"an index past the vertices", {{{0, 0}, {5, 0}, {5, 5}}, {0, 1, 2, 0, 2, 7}}, {-40.75f, 1e4f}},
      {"two indices", {{{0, 0}, {5, 0}}, {0, 1}}, {3, 3}},
      {"a shape split into pieces", big, {211.125f, -17.5f}},
  };
  const Color blue = Color::premultiplied(0, 40, 200, 255);
  for (const Case& c : cases) {
    std::vector<ImDrawVert> vertices[2];
    std::vector<ImDrawIdx> indices[2];
    for (int moved = 0; moved < 2; ++moved) {
      ImGui::NewFrame();
      ImDrawList* list = ImGui::GetBackgroundDrawList();
      Painter p(list);
      if (moved == 1) {
        p.fill_triangles(c.tris, blue, c.offset);
      } else {
        Triangles copy = c.tris;
        for (Vec2& v : copy.vertices) v = {c.offset.x + v.x, c.offset.y + v.y};
        p.fill_triangles(copy, blue);
      }
      vertices[moved].assign(list->VtxBuffer.begin(), list->VtxBuffer.end());
      indices[moved].assign(list->IdxBuffer.begin(), list->IdxBuffer.end());
      ImGui::EndFrame();
    }
    ASSERT_EQ(vertices[0].size(), vertices[1].size()) << c.what;
    EXPECT_TRUE(vertices[0].empty() ||
                std::memcmp(vertices[0].data(), vertices[1].data(), vertices[0].size() * sizeof(ImDrawVert)) == 0)
        << c.what;
    EXPECT_EQ(indices[0], indices[1]) << c.what;
    if (c.tris.indices.size() < 3)
      EXPECT_TRUE(vertices[0].empty()) << c.what;
    else
      EXPECT_GE(vertices[0].size(), 3u) << c.what;
  }
}

TEST(ColorTest, PremultipliedRoundTrip) {
  Color c = Color::unmultiplied(200, 100, 50, 128);
  EXPECT_EQ(c, Color::premultiplied(100, 50, 25, 128));
  EXPECT_EQ(c.to_im(), IM_COL32(199, 100, 50, 128));
  EXPECT_EQ(Color::transparent().to_im(), 0u);
  EXPECT_EQ(c.multiply(0.5f), Color::premultiplied(50, 25, 13, 64));
}

TEST(ShadowTest, CornerFadesFromOutsideToInside) {
  ShadowCorner c = shadow_corner(20, 8);
  ASSERT_GT(c.size, 0);
  EXPECT_LT(c.alpha[0], 3);                                        // far outside
  EXPECT_GT(c.alpha[static_cast<size_t>(c.size) * c.size - 1], 250);  // inside
  for (int x = 1; x < c.size; ++x) EXPECT_GE(c.alpha[(c.size - 1) * c.size + x], c.alpha[(c.size - 1) * c.size + x - 1]);
}

TEST(ServicesTest, UrlsAreCheckedByScheme) {
  std::vector<std::string> web = {"http", "https", "mailto"};
  for (const char* ok : {"https://example.org/a?b#c", "HTTP://example.org", "mailto:a@example.org"})
    EXPECT_TRUE(check_url(ok, web)) << ok;
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:example.org",
                          "-https://x", "https://exa mple.org", "https://x\n", "", "mailto:", "smb://host/share"})
    EXPECT_FALSE(check_url(bad, web)) << bad;
  EXPECT_TRUE(check_url("smb://host/share", {"smb"}));
}

TEST(ServicesTest, MailtoKeepsOnlyHarmlessFields) {
  struct Case {
    const char* url;
    const char* kept;
  } cases[] = {
      {"mailto:a@b.example?attach=/home/user/.ssh/id_rsa", "mailto:a@b.example"},
      {"mailto:a@b.example?subject=Hi&attach=/etc/passwd&body=x%20y&CC=c@d.example",
       "mailto:a@b.example?subject=Hi&body=x%20y&CC=c@d.example"},
      {"mailto:a@b.example?%61ttach=/etc/passwd&bcc=e@f.example&attachment=x",
       "mailto:a@b.example?bcc=e@f.example"},
      {"MAILTO:a@b.example?Subject=Hi#attach=x", "MAILTO:a@b.example?Subject=Hi"},
      {"mailto:a@b.example", "mailto:a@b.example"},
      {"https://example.org/?attach=x", "https://example.org/?attach=x"},
  };
  for (const Case& c : cases) EXPECT_EQ(mailto_kept(c.url), c.kept) << c.url;
  RecordingLauncher l;
  ASSERT_TRUE(l.open_url("mailto:a@b.example?attach=/home/user/.ssh/id_rsa"));
  EXPECT_EQ(l.urls.back(), "mailto:a@b.example");
}

// xdg-open that finds no program for a file ends at once with a failure: the launcher says
// so instead of reporting the file as opened.
TEST(ServicesTest, OpeningAFileReportsAnXdgOpenThatFails) {
  namespace fs = std::filesystem;
  const testsupport::TempDir tmp("xdg-fake");
  const fs::path& dir = tmp.path;
  const fs::path file = dir / "preview.pdf";
  { std::ofstream(file) << "%PDF-1.4"; }
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  testsupport::EnvGuard env;
  env.set("PATH", (dir.string() + ":" + old_path).c_str());
  auto fake = [&](const char* body) {
    { std::ofstream(dir / "xdg-open") << "#!/bin/sh\n" << body << "\n"; }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  };
  auto fake_mime = [&](const char* body) {
    { std::ofstream(dir / "xdg-mime") << "#!/bin/sh\n" << body << "\n"; }
    fs::permissions(dir / "xdg-mime", fs::perms::owner_all);
  };
  fake_mime("echo viewer.desktop");
  auto launcher = make_xdg_launcher();
  fake("exit 3");
  EXPECT_FALSE(launcher->open_file(file));
  fake("exit 0");
  EXPECT_TRUE(launcher->open_file(file));
  fake("sleep 5");  // a viewer that stays open counts as opened
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(launcher->open_file(file));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  // No program for PDF files on this desktop: said at once, however slow xdg-open would be
  // to give up. An xdg-mime that cannot answer leaves the decision to xdg-open.
  fake_mime("exit 0");
  EXPECT_FALSE(launcher->open_file(file));
  fake_mime("exit 5");
  EXPECT_TRUE(launcher->open_file(file));
}

TEST(ServicesTest, MarkupIsEscapedAndDoublesRecord) {
  EXPECT_EQ(escape_markup("<b>A & B</b> \"x\" 'y'"), "&lt;b&gt;A &amp; B&lt;/b&gt; &quot;x&quot; &#39;y&#39;");
  RecordingNotifier n;
  ASSERT_TRUE(n.notify("Neue Mail", "<i>Hallo</i>"));
  EXPECT_EQ(n.notes[0].body, "&lt;i&gt;Hallo&lt;/i&gt;");
  RecordingLauncher l;
  EXPECT_FALSE(l.open_url("file:///etc/passwd"));
  EXPECT_TRUE(l.open_url("https://example.org"));
  EXPECT_EQ(l.urls.size(), 1u);
  ScriptedDialogs d;
  d.answers.push_back({"/tmp/a.xlsx", "/tmp/b.xlsx"});
  FileDialogOptions single;
  auto one = d.open(single);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->size(), 1u);
  EXPECT_FALSE(*d.save({}));  // no answer left: cancelled
  EXPECT_EQ(d.requests.size(), 2u);
}

TEST(Services, PickingASaveFilterChangesTheExtension) {
  const std::vector<FileFilter> f = {
      {"Word", {"*.docx"}}, {"Text", {"*.txt"}}, {"Markdown", {"*.md", "*.markdown"}}, {"All", {"*"}}};
  struct Case {
    std::string name;
    size_t picked;
    std::string want;
  };
  const Case cases[] = {
      {"Bericht.docx", 2, "Bericht.md"},      {"Bericht.DOCX", 1, "Bericht.txt"},
      {"Bericht", 2, "Bericht.md"},           {"Bericht.markdown", 2, "Bericht.markdown"},
      {"Bericht.v2", 0, "Bericht.v2"},        {"Bericht.md", 3, "Bericht.md"},
      {"a.b.txt", 0, "a.b.docx"},             {".docx", 2, ".docx.md"},
      {"Bericht.docx", 9, "Bericht.docx"},    {"", 2, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(name_for_filter(c.name, f, c.picked), c.want) << c.name << " " << c.picked;
}

// What the dialog gives back: a name typed without an extension gets the picked type's; an
// extension the user typed wins over the picked type.
TEST(Services, AcceptedSaveNameTakesThePickedTypeWhenItHasNone) {
  const std::vector<FileFilter> f = {{"Word", {"*.docx"}}, {"Markdown", {"*.md"}}, {"All", {"*"}}};
  struct Case {
    std::string name;
    size_t picked;
    std::string want;
  };
  const Case cases[] = {
      {"Bericht", 1, "Bericht.md"},         {"Bericht", 0, "Bericht.docx"},      {"Bericht.txt", 1, "Bericht.txt"},
      {"Bericht.docx", 1, "Bericht.docx"},  {"v1.2/Bericht", 1, "v1.2/Bericht.md"}, {"Bericht", 2, "Bericht"},
      {"Bericht", 7, "Bericht"},            {"", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(accepted_name(c.name, f, c.picked), c.want) << c.name << " " << c.picked;
}

// A number typed into a dragged field with the decimal comma of German, Turkish or Polish
// keeps its fraction ("1,5" is one and a half, not 15).
TEST(InputTest, ACommaTypedIntoANumberFieldIsItsDecimalPoint) {
  testsupport::HeadlessImGui imgui;
  ImGuiIO& io = ImGui::GetIO();
  setup_imgui_keymap(io);
  io.DisplaySize = {400, 300};
  float value = 0.6f;
  auto frame = [&](std::vector<Event> events) {
    while (!events.empty()) {
      const std::size_t fed = feed_imgui(io, events);
      events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(fed));
      io.DeltaTime = 1.0f / 60;
      ImGui::NewFrame();
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({400, 300});
      ImGui::Begin("w");
      ImGui::SetCursorScreenPos({20, 20});
      ImGui::SetNextItemWidth(120);
      ImGui::DragFloat("##v", &value, 0.05f, 0, 20, "%.1f s", ImGuiSliderFlags_AlwaysClamp);
      ImGui::End();
      ImGui::Render();
    }
  };
  frame({Event::moved({60, 28})});
  Mods ctrl{.ctrl = true, .command = true};
  frame({Event::button_event(PointerButton::primary, true, {60, 28}, 1, ctrl),
         Event::button_event(PointerButton::primary, false, {60, 28}, 1, ctrl)});
  frame({Event::key_event(Key::a, true, ctrl), Event::key_event(Key::a, false)});
  frame({Event::text_event("1,5")});
  frame({Event::key_event(Key::enter, true), Event::key_event(Key::enter, false)});
  frame({});
  EXPECT_FLOAT_EQ(value, 1.5f);
}

TEST(InputTest, TheDoubleClickIsTheSystemsCountOfTheLastPrimaryPress) {
  const Vec2 at{5, 5};
  const std::vector<Event> none = {Event::moved(at), Event::button_event(PointerButton::secondary, true, at, 2)};
  EXPECT_FALSE(primary_press_clicks(none));
  const std::vector<Event> twice = {Event::button_event(PointerButton::primary, true, at, 1),
                                    Event::button_event(PointerButton::primary, false, at, 1),
                                    Event::button_event(PointerButton::primary, true, at, 2),
                                    Event::button_event(PointerButton::primary, false, at, 2)};
  EXPECT_EQ(primary_press_clicks(twice), 2);
  EXPECT_EQ(primary_press_clicks(std::span(twice).first(2)), 1);
}

// A rectangle painted into an image is opaque, ends before its far corner and is cut at the
// image's edges.
TEST(ImageTest, FillPaintsARectangleInsideTheImage) {
  Image img = Image::filled(4, 3, 0, 0, 0, 0);
  img.fill(1, 1, 3, 2, 10, 20, 30);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool inside = x >= 1 && x < 3 && y == 1;
      EXPECT_EQ(img.pixel(x, y)[3], inside ? 255 : 0) << x << "," << y;
      EXPECT_EQ(img.pixel(x, y)[0], inside ? 10 : 0) << x << "," << y;
    }
  img.fill(-5, -5, 100, 100, 1, 2, 3);
  EXPECT_EQ(img.rgba.size(), 4u * 3 * 4);
  EXPECT_EQ(img.pixel(3, 2)[2], 3);
  EXPECT_EQ(img.pixel(0, 0)[0], 1);
}

// Window icons are halved down to the size handed over; the mean weighs by opacity, so an
// opaque pixel beside transparent ones keeps its colour.
TEST(ImageTest, HalvedToTheLargestSideAllowed) {
  struct Case {
    int w, h, max, out_w, out_h;
  };
  for (const Case& c : {Case{512, 512, 128, 128, 128}, Case{256, 64, 128, 128, 32}, Case{100, 60, 128, 100, 60},
                        Case{300, 300, 128, 75, 75}, Case{129, 258, 128, 129, 258}, Case{128, 128, 128, 128, 128}, Case{4, 4, 1, 1, 1}}) {
    const Image out = halved_to(Image::filled(c.w, c.h, 10, 200, 30, 255), c.max);
    EXPECT_EQ(out.width, c.out_w) << c.w << "x" << c.h;
    EXPECT_EQ(out.height, c.out_h) << c.w << "x" << c.h;
    ASSERT_EQ(out.rgba.size(), static_cast<size_t>(c.out_w) * c.out_h * 4);
    const uint8_t* p = out.pixel(c.out_w - 1, c.out_h - 1);
    EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{10, 200, 30, 255}));
  }
  Image edge = Image::filled(2, 2, 0, 0, 0, 0);
  edge.rgba[0] = 250, edge.rgba[3] = 255;  // one opaque red pixel, three transparent black ones
  edge.rgba[4 + 1] = 250, edge.rgba[4 + 3] = 51;  // a faint green one
  const Image half = halved_to(edge, 1);
  ASSERT_EQ(half.width, 1);
  EXPECT_EQ((std::array<int, 4>{half.rgba[0], half.rgba[1], half.rgba[2], half.rgba[3]}),
            (std::array<int, 4>{208, 42, 0, 77}));
}

// A program file reads back only whole and under its own key.
TEST(ProgramBinaryTest, ReadsBackOnlyWholeAndUnderItsKey) {
  const ProgramBinary binary{0x8740, std::string("\x00\x01linked\xff", 9)};
  const std::string file = pack_program_binary("0123abcd", binary);
  const auto back = unpack_program_binary(file, "0123abcd");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->format, 0x8740u);
  EXPECT_EQ(back->bytes, binary.bytes);
  struct Case {
    const char* what;
    std::string file;
    std::string key;
  };
  std::string longer = file;
  longer += 'x';
  std::string wrong_size = file;
  wrong_size[file.size() - binary.bytes.size() - 4] = 100;
  for (const Case& c : {Case{"other key", file, "0123abce"}, Case{"key prefix", file, "0123abc"},
                        Case{"empty", "", "0123abcd"}, Case{"cut short", file.substr(0, file.size() - 1), "0123abcd"},
                        Case{"header only", file.substr(0, file.size() - binary.bytes.size()), "0123abcd"},
                        Case{"trailing byte", longer, "0123abcd"}, Case{"size too large", wrong_size, "0123abcd"},
                        Case{"other magic", "x" + file.substr(1), "0123abcd"}})
    EXPECT_FALSE(unpack_program_binary(c.file, c.key)) << c.what;
  EXPECT_FALSE(unpack_program_binary(pack_program_binary("k", ProgramBinary{1, ""}), "k")) << "no bytes";
}

// Every program's windows carry an id of one scheme, the name of its desktop entry.
TEST(ProgramAppId, OneReverseDnsSchemeForEveryProgram) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Cellaro", "de.zelmar.Cellaro"}, {"Penmoro", "de.zelmar.Penmoro"}, {"Slidora", "de.zelmar.Slidora"},
      {"Postiva", "de.zelmar.Postiva"}, {"Ex tra/../x", "de.zelmar.Extrax"}, {"", "de.zelmar."}};
  for (auto [program, want] : cases) EXPECT_EQ(program_app_id(program), want) << program;
}

}  // namespace
}  // namespace plattform::gui
