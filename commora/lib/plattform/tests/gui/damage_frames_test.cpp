// Sequences of frames drawn by the processor over its kept picture, redrawing only what each
// frame changes (and moving what scrolled), against the same frames drawn whole: every pixel
// the same. And what a step costs, counted in pixels drawn and moved (headless).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "damage.h"
#include "soft_atlas.h"
#include "soft_raster.h"
#include "testsupport/imgui.h"

namespace plattform::gui {
namespace {

constexpr int FW = 640, FH = 480;

// A mailbox's window: a heading over a framed scroll area of 200 rows drawn by `row`, then
// whatever `after` adds to the window.
void mailbox_window(const std::function<void(int)>& row, const std::function<void()>& after = {}) {
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({FW, FH});
  ImGui::Begin("Post", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
  ImGui::Text("Posteingang");
  ImGui::BeginChild("rows", {0, 0}, true);
  for (int i = 0; i < 200; ++i) row(i);
  ImGui::EndChild();
  if (after) after();
  ImGui::End();
}

// A mail list: a sidebar, a header with a search field, rows scrolled under a clip rectangle,
// its scroll bar; the row under the pointer lit.
struct ListFrame {
  float scroll = 0;
  float pointer_y = 200;  // over the list
  bool caret = false;
  float spinner = -1;      // its angle; below 0 none
  bool popup = false;      // a menu over the list
  bool hover = true;
  bool shade = false;  // a gradient behind the rows, from top to bottom
  bool inner_bar = false;  // the scroll bar inside the list's clip, at its right side
  float scale = 1;
  bool alike = false;  // every row the same (rows still loading): no triangle tells its row
};

constexpr float ROW_H = 37, LIST_TOP = 40, LIST_LEFT = 160, LIST_RIGHT = 620;

void paint_list(ImDrawList& l, const ListFrame& f) {
  const float w = FW / f.scale, h = FH / f.scale;
  l.AddRectFilled({0, 0}, {w, h}, IM_COL32(246, 246, 248, 255));
  l.AddRectFilled({0, 0}, {LIST_LEFT, h}, IM_COL32(232, 234, 240, 255));
  // A rounded panel behind the list and the reading pane, ending above the list's last rows.
  l.AddRectFilled({LIST_LEFT, 4}, {w - 4, h - 30}, IM_COL32(252, 251, 248, 255), 12);
  // And one without a soft edge, its bottom across the list.
  l.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  l.AddRectFilled({LIST_LEFT, 20}, {w - 20, h - 70.5f}, IM_COL32(250, 248, 244, 255), 10);
  l.Flags |= ImDrawListFlags_AntiAliasedFill;
  // The sidebar's border, its fringe reaching into the list's first column.
  l.AddLine({LIST_LEFT + 0.5f, 0}, {LIST_LEFT + 0.5f, h}, IM_COL32(200, 200, 210, 255));
  if (f.shade) {
    const ImU32 top = IM_COL32(255, 255, 255, 255), bottom = IM_COL32(200, 210, 230, 255);
    l.AddRectFilledMultiColor({LIST_LEFT, LIST_TOP}, {LIST_RIGHT, h}, top, top, bottom, bottom);
  }
  for (int i = 0; i < 8; ++i) {
    const std::string folder = "Ordner " + std::to_string(i);
    l.AddText({16, 60.0f + 28 * i}, IM_COL32(40, 40, 60, 255), folder.c_str());
  }
  l.AddRectFilled({LIST_LEFT + 10, 8}, {LIST_RIGHT - 10, 32}, IM_COL32(255, 255, 255, 255), 6);
  l.AddText({LIST_LEFT + 20, 13}, IM_COL32(120, 120, 120, 255), "Suchen");
  if (f.caret) l.AddLine({LIST_LEFT + 72, 12}, {LIST_LEFT + 72, 28}, IM_COL32(0, 0, 0, 255), 1.5f);
  if (f.spinner >= 0) {
    l.PathArcTo({LIST_RIGHT - 26, 20}, 8, f.spinner, f.spinner + 4.4f, 24);
    l.PathStroke(IM_COL32(40, 90, 220, 255), 0, 2.5f);
  }

  l.PushClipRect({LIST_LEFT, LIST_TOP}, {LIST_RIGHT, h}, true);
  const int first = static_cast<int>(std::floor(f.scroll / ROW_H));
  for (int i = first; i < first + 14; ++i) {
    const float top = LIST_TOP + ROW_H * static_cast<float>(i) - f.scroll;
    const bool lit = f.hover && f.pointer_y >= top && f.pointer_y < top + ROW_H;
    if (lit) l.AddRectFilled({LIST_LEFT + 8, top + 1}, {LIST_RIGHT - 8, top + ROW_H - 1}, IM_COL32(225, 235, 255, 255), 9);
    if (i % 3 == 0 && !f.alike) l.AddCircleFilled({LIST_LEFT + 18, top + 18}, 3.5f, IM_COL32(40, 90, 220, 255), 16);
    const std::string who = f.alike ? "Absender" : "Absender " + std::to_string(i);
    const std::string what = f.alike ? "Betreff" : "Betreff der Nachricht " + std::to_string(i * 7);
    l.AddText({LIST_LEFT + 30, top + 4}, IM_COL32(20, 20, 30, 255), who.c_str());
    l.AddText({LIST_LEFT + 30, top + 19}, IM_COL32(90, 90, 100, 255), what.c_str());
    l.AddLine({LIST_LEFT + 30, top + ROW_H - 0.5f}, {LIST_RIGHT - 18, top + ROW_H - 0.5f}, IM_COL32(220, 220, 226, 255));
  }
  if (f.inner_bar) {
    // Its thumb moves otherwise than the rows, beside a border left in place.
    const float thumb = LIST_TOP + 4 + f.scroll * 0.1f;
    l.AddRectFilled({LIST_RIGHT - 9, thumb}, {LIST_RIGHT - 4, thumb + 160}, IM_COL32(170, 170, 180, 255), 2.5f);
    l.AddLine({LIST_RIGHT - 1.5f, LIST_TOP}, {LIST_RIGHT - 1.5f, h}, IM_COL32(200, 200, 210, 255), 2);
  }
  l.PopClipRect();
  const float grab = LIST_TOP + f.scroll * 0.1f;
  l.AddRectFilled({LIST_RIGHT + 6, grab}, {LIST_RIGHT + 14, grab + 60}, IM_COL32(180, 180, 190, 255), 4);

  if (f.popup) {
    l.AddRectFilled({300, 150}, {480, 260}, IM_COL32(0, 0, 0, 40), 8);
    l.AddRectFilled({296, 146}, {476, 256}, IM_COL32(255, 255, 255, 255), 8);
    l.AddText({310, 160}, IM_COL32(20, 20, 30, 255), "Als gelesen markieren");
    l.AddText({310, 190}, IM_COL32(20, 20, 30, 255), "Verschieben");
  }
}

class DamageFramesTest : public testing::Test {
 protected:
  void SetUp() override {
    use_soft_font_atlas();
    tracked_.init(4);
    whole_.init(4);
  }
  void TearDown() override { soft_textures_clear(); }

  const ImDrawData& frame(const std::function<void()>& build, float scale, const std::function<void(ImGuiIO&)>& input) {
    ImGuiIO& io = ImGui::GetIO();
    if (input) input(io);
    io.DisplaySize = {FW / scale, FH / scale};
    io.DisplayFramebufferScale = {scale, scale};
    io.DeltaTime = 1 / 60.0f;
    ImGui::NewFrame();
    build();
    ImGui::Render();
    return *ImGui::GetDrawData();
  }

  // Draws one frame both ways; the work the tracked one did.
  SoftRenderer::Work step(const std::function<void()>& build, const std::string& what, float scale = 1,
                          const std::function<void(ImGuiIO&)>& input = {}) {
    const ImDrawData& data = frame(build, scale, input);
    Scene scene;
    // As the window does: the lists that did not change taken from the kept scene.
    scene_of(data, FW, FH, scene, reuse_ ? &kept_ : nullptr);
    std::vector<ShiftHint> hints = hints_;
    if (toolkit_hints_) {
      std::vector<SeenScroll> now;
      hints = scroll_hints(*ImGui::GetCurrentContext(), data, FH, seen_, last_moved_, now);
      seen_ = now;
      given_.insert(given_.end(), hints.begin(), hints.end());
    }
    std::optional<Damage> d;
    if (tracked_.keeps_picture(FW, FH)) d = damage_of(kept_, scene, FW, FH, hints);
    tracked_.render(data, FW, FH, Color::rgb(255, 255, 255), d);
    if (const Shift& s = tracked_.last_shift(); s.dy != 0 && !s.to.empty()) {
      last_moved_ = s.to[0];
      for (const PixelRect& r : s.to)
        last_moved_ = {std::min(last_moved_.x0, r.x0), std::min(last_moved_.y0, r.y0), std::max(last_moved_.x1, r.x1),
                       std::max(last_moved_.y1, r.y1)};
    }
    kept_ = std::move(scene);
    whole_.render(data, FW, FH, Color::rgb(255, 255, 255), std::optional<Damage>{});
    const Image a = tracked_.read_pixels(), b = whole_.read_pixels();
    EXPECT_EQ(a.width, b.width);
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
      if (a.rgba[i] != b.rgba[i]) {
        ADD_FAILURE() << what << ": pixel " << (i / 4) % FW << "," << (i / 4) / FW << " differs from the whole frame's";
        break;
      }
    return tracked_.last_work();
  }

  SoftRenderer::Work list_step(const ListFrame& f, const std::string& what) {
    return step([&] { paint_list(*ImGui::GetBackgroundDrawList(), f); }, what, f.scale);
  }

  testsupport::HeadlessImGui imgui_{{.display = {FW, FH}}};
  SoftRenderer tracked_, whole_;
  Scene kept_;
  std::vector<ShiftHint> hints_;  // given to the frame comparison
  bool toolkit_hints_ = false;    // instead, the toolkit's scroll areas that moved
  std::vector<SeenScroll> seen_;
  PixelRect last_moved_;
  std::vector<ShiftHint> given_;  // the hints the toolkit's areas gave
  bool reuse_ = false;            // scenes built from the kept one
};

TEST_F(DamageFramesTest, ListFramesDrawnInPartsShowWhatWholeFramesShow) {
  struct Case {
    const char* what;
    ListFrame f;
  };
  const Case cases[] = {
      {"first", {}},
      {"scrolled a wheel step", {.scroll = 40}},
      {"another", {.scroll = 80}},
      {"back up", {.scroll = 40}},
      {"by a fraction", {.scroll = 52.5f}},
      {"by whole rows from a fraction", {.scroll = 92.5f}},
      {"a long way", {.scroll = 600}},
      {"the pointer moves", {.scroll = 600, .pointer_y = 330}},
      {"the pointer leaves", {.scroll = 600, .pointer_y = 330, .hover = false}},
      {"the caret shows", {.scroll = 600, .caret = true, .hover = false}},
      {"the caret hides", {.scroll = 600, .hover = false}},
      {"a spinner turns", {.scroll = 600, .spinner = 0.5f}},
      {"and turns", {.scroll = 640, .spinner = 1.5f}},
      {"a menu opens", {.scroll = 640, .popup = true}},
      {"the list scrolls under it", {.scroll = 680, .popup = true}},
      {"and further", {.scroll = 720, .pointer_y = 160, .popup = true}},
      {"the menu closes", {.scroll = 720, .pointer_y = 160}},
      {"scrolled while the caret blinks", {.scroll = 760, .caret = true}},
      {"a step of one pixel", {.scroll = 761}},
      {"a step of a window", {.scroll = 1200}},
      {"a shade behind the rows", {.scroll = 1200, .shade = true}},
      {"scrolled over the shade", {.scroll = 1240, .shade = true}},
      {"and back", {.scroll = 1200, .shade = true}},
      {"to the top", {}},
  };
  long moved = 0;
  for (const Case& c : cases) moved += list_step(c.f, c.what).moved;
  EXPECT_GT(moved, 0) << "no frame moved its rows";
}

TEST_F(DamageFramesTest, AHighDensityListScrolledInPartsShowsWhatWholeFramesShow) {
  long moved = 0;
  for (float scroll : {0.0f, 20.0f, 40.0f, 40.25f, 60.25f, 10.0f})
    moved += list_step({.scroll = scroll, .scale = 2}, "scrolled to " + std::to_string(scroll)).moved;
  EXPECT_GT(moved, 0) << "no frame moved its rows";
}

// The toolkit's own windows: a child list scrolled by the wheel, the pointer lighting rows, a
// menu opened over it.
TEST_F(DamageFramesTest, ToolkitListFramesDrawnInPartsShowWhatWholeFramesShow) {
  struct Input {
    const char* what;
    float wheel;
    ImVec2 pointer;
    bool menu;
  };
  const Input inputs[] = {
      {"first", 0, {300, 200}, false},  {"settled", 0, {300, 200}, false}, {"wheel down", -1, {300, 200}, false},
      {"again", -1, {300, 200}, false}, {"pointer moves", 0, {300, 260}, false}, {"menu", 0, {300, 260}, true},
      {"under the menu", -1, {300, 260}, true}, {"menu closed", 0, {300, 260}, false}, {"wheel up", 1, {300, 260}, false},
      {"twice", 2, {300, 260}, false},
  };
  long moved = 0;
  for (const Input& in : inputs) {
    for (int settle = 0; settle < 2; ++settle) {
      moved += step([&] {
        mailbox_window(
            [](int i) {
              const std::string label = "Nachricht " + std::to_string(i) + " von Absender " + std::to_string(i % 17);
              ImGui::Selectable(label.c_str(), i % 11 == 0);
            },
            [&] {
              if (in.menu) ImGui::OpenPopup("menu");
              if (ImGui::BeginPopup("menu")) {
                ImGui::Text("Als gelesen markieren");
                ImGui::Text("Verschieben");
                if (!in.menu) ImGui::CloseCurrentPopup();
                ImGui::EndPopup();
              }
            });
      }, std::string(in.what) + (settle ? " (settled)" : ""), 1, [&](ImGuiIO& io) {
        io.MousePos = in.pointer;
        io.MouseWheel = settle == 0 ? in.wheel : 0;
      }).moved;
    }
  }
  EXPECT_GT(moved, 0) << "no frame moved its rows";
}

// Panes of their own draw lists that keep their bytes from frame to frame, over the list and
// beside it, while the list under them scrolls and a list before them grows: their triangles
// taken from the kept scene still cover the rows that changed under them, and the frames show
// what whole frames show.
TEST_F(DamageFramesTest, UnchangedPanesOverAScrolledListShowWhatWholeFramesShow) {
  reuse_ = true;
  struct Case {
    const char* what;
    ListFrame f;
    bool note = true;      // a pane over the list's rows, translucent
    bool sidebar = true;   // a pane over the sidebar, beside the list
    bool badge = true;     // a mark in the foreground list, over the rows
    bool before = false;   // a pane drawn before the others, over the header
  };
  const Case cases[] = {
      {"first", {.hover = false}},
      {"scrolled under the panes", {.scroll = 40, .hover = false}},
      {"again", {.scroll = 80, .hover = false}},
      {"the caret shows before them", {.scroll = 80, .caret = true, .hover = false}},
      {"scrolled with the caret", {.scroll = 120, .caret = true, .hover = false}},
      {"a pane opens before them", {.scroll = 160, .hover = false}, true, true, true, true},
      {"scrolled under all of them", {.scroll = 200, .hover = false}, true, true, true, true},
      {"it closes", {.scroll = 240, .hover = false}},
      {"the note goes", {.scroll = 280, .hover = false}, false},
      {"and comes back", {.scroll = 320, .hover = false}},
      {"the pointer lights a row under the note", {.scroll = 320, .pointer_y = 230}},
      {"scrolled under the pointer", {.scroll = 360, .pointer_y = 230}},
      {"the badge goes", {.scroll = 400, .pointer_y = 230}, true, true, false},
      {"scrolled back", {.scroll = 360, .pointer_y = 230}},
  };
  const auto pane = [](const char* name, ImVec2 at, ImVec2 size, float alpha, const char* text) {
    ImGui::SetNextWindowPos(at);
    ImGui::SetNextWindowSize(size);
    ImGui::SetNextWindowBgAlpha(alpha);
    ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs |
                                    ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::TextUnformatted(text);
    ImGui::TextUnformatted("Zweite Zeile");
    ImGui::End();
  };
  long moved = 0;
  for (const Case& c : cases) {
    moved += step([&] {
      paint_list(*ImGui::GetBackgroundDrawList(), c.f);
      if (c.before) pane("Kopf", {LIST_LEFT + 40, 6}, {200, 30}, 0.9f, "Neue Nachricht");
      if (c.sidebar) pane("Ordner", {4, 300}, {140, 120}, 1.0f, "Archiv");
      if (c.note) pane("Notiz", {LIST_LEFT + 60, 180}, {220, 90}, 0.5f, "Notiz zur Nachricht");
      if (c.badge) {
        ImDrawList& top = *ImGui::GetForegroundDrawList();
        top.AddRectFilled({LIST_RIGHT - 120, 330}, {LIST_RIGHT - 40, 360}, IM_COL32(200, 40, 40, 140), 6);
        top.AddText({LIST_RIGHT - 110, 337}, IM_COL32(255, 255, 255, 255), "3 neu");
      }
    }, c.what).moved;
  }
  EXPECT_GT(moved, 0) << "no frame moved its rows";
}

// Two panes that overlap trade places in the drawing order (a click brings the one behind to
// the front): each frame's lists are those of the frame before, at each other's places, and
// where the panes overlap the picture changes all the same.
TEST_F(DamageFramesTest, PanesThatTradePlacesInTheDrawingOrderShowWhatWholeFramesShow) {
  reuse_ = true;
  const auto pane = [](const char* name, ImVec2 at, bool front) {
    ImGui::SetNextWindowPos(at);
    ImGui::SetNextWindowSize({260, 220});
    if (front) ImGui::SetNextWindowFocus();
    ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs);
    for (int i = 0; i < 12; ++i) ImGui::Text("%s, Zeile %d der Nachricht", name, i);
    ImGui::End();
  };
  const bool fronts[] = {false, true, false, true, true};
  for (bool first_in_front : fronts) {
    step([&] {
      paint_list(*ImGui::GetBackgroundDrawList(), {.hover = false});
      pane("Eins", {180, 60}, first_in_front);
      pane("Zwei", {300, 160}, !first_in_front);
    }, first_in_front ? "the first pane in front" : "the second pane in front");
  }
}

// The point of the kept picture, counted: a wheel step moves the rows that stay in view and
// draws only the rows it brings in (and the scroll bar); a caret blink draws its own few rows.
TEST_F(DamageFramesTest, AWheelStepDrawsOnlyTheRowsItBringsIn) {
  list_step({.hover = false}, "first");
  const long list_area = static_cast<long>(LIST_RIGHT - LIST_LEFT) * (FH - LIST_TOP);
  const SoftRenderer::Work wheel = list_step({.scroll = 40, .hover = false}, "wheel");
  EXPECT_GT(wheel.moved, list_area / 2);
  // The 40 rows brought in, the scroll bar's column and the rows a panel's edge crosses, in
  // bands of a few rows.
  EXPECT_LE(wheel.drawn, (40 + 16) * (LIST_RIGHT - LIST_LEFT) + 40L * FH);

  // What the screen is given: the same pixels.
  std::vector<uint8_t> shown(static_cast<size_t>(FW) * FH * 4);
  tracked_.resolve_opaque({0, 0, FW, FH}, shown.data(), FW * 4);
  EXPECT_EQ(shown, tracked_.read_pixels().rgba);

  const SoftRenderer::Work blink = list_step({.scroll = 40, .caret = true, .hover = false}, "caret");
  EXPECT_EQ(blink.moved, 0);
  EXPECT_LE(blink.drawn, 24L * FW);

  // With the pointer over the list a step also lights another row.
  list_step({.scroll = 40}, "pointer");
  const SoftRenderer::Work lit = list_step({.scroll = 80}, "wheel under the pointer");
  EXPECT_GT(lit.moved, list_area / 2);
  EXPECT_LE(lit.drawn, (40 + 16 + 2 * 48) * (LIST_RIGHT - LIST_LEFT) + 40L * FH);
}

// A scroll bar drawn inside the list, its thumb moving by other rows than the list: the rows
// beside it still move, and only the bar's few columns are drawn again with the rows brought in.
TEST_F(DamageFramesTest, AThumbInsideTheListLeavesTheRowsBesideItMoving) {
  const long list_area = static_cast<long>(LIST_RIGHT - LIST_LEFT) * (FH - LIST_TOP);
  for (float scroll : {0.0f, 40.0f, 80.0f, 40.0f}) {
    SCOPED_TRACE(scroll);
    const SoftRenderer::Work w = list_step({.scroll = scroll, .hover = false, .inner_bar = true}, "scrolled with a bar inside");
    if (scroll == 0) continue;
    EXPECT_GT(w.moved, list_area / 2);
    EXPECT_LE(w.drawn, (40 + 16) * (LIST_RIGHT - LIST_LEFT) + 40L * FH);
  }
}

// A hint of where the rows went, as the scroll area knows it, is checked before it is used: a
// right one moves rows that no triangle of their own tells apart (every row alike), a wrong
// one costs a check and the search still finds what moved.
TEST_F(DamageFramesTest, AScrollHintIsCheckedBeforeItMovesRows) {
  const PixelRect list{static_cast<int>(LIST_LEFT), static_cast<int>(LIST_TOP), static_cast<int>(LIST_RIGHT), FH};
  const long list_area = static_cast<long>(LIST_RIGHT - LIST_LEFT) * (FH - LIST_TOP);
  struct Case {
    const char* what;
    bool alike;
    std::vector<ShiftHint> hints;
    bool moves;  // most of the list
    bool tight;  // and draws little more than the rows it brings in
  };
  // (Rows alike 37 pixels apart moved 40 also show what they show moved 3: not a wrong hint.)
  const Case cases[] = {
      {"rows alike, no hint", true, {}, false, false},
      {"rows alike, the hint", true, {{-40, list}}, true, true},
      {"rows alike, a hint over the whole window, whose sidebar stays", true, {{-40, {0, 0, FW, FH}}}, false, false},
      {"rows alike, the wrong way", true, {{40, list}}, false, false},
      {"rows alike, a few rows short", true, {{-5, list}}, false, false},
      {"rows alike, a wrong hint before the right one", true, {{40, list}, {-40, list}}, true, true},
      {"rows alike, the hint beside the list", true, {{-40, {0, 0, static_cast<int>(LIST_LEFT), FH}}}, false, false},
      {"rows alike, a hint of nothing", true, {{-40, {}}}, false, false},
      {"rows alike, further than the window", true, {{-4 * FH, list}}, false, false},
      {"the search finds it", false, {}, true, true},
      {"the hint agrees", false, {{-40, list}}, true, true},
      {"a wrong hint, the search finds it", false, {{40, list}}, true, true},
      {"a step too far, the search finds it", false, {{-41, list}}, true, true},
      {"a hint off the window, the search finds it", false, {{-40, {FW, FH, FW + 100, FH + 100}}}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hints_.clear();
    list_step({.hover = false, .alike = c.alike}, std::string(c.what) + " (first)");
    hints_ = c.hints;
    const SoftRenderer::Work w = list_step({.scroll = 40, .hover = false, .alike = c.alike}, c.what);
    if (c.moves) {
      EXPECT_GT(w.moved, list_area / 2);
      if (c.tight) {
        EXPECT_LE(w.drawn, (40 + 16) * (LIST_RIGHT - LIST_LEFT) + 40L * FH);
      }
    } else {
      EXPECT_LT(w.moved, list_area / 2);
    }
  }
}

// The toolkit's own scroll area gives the hint: its rows, all alike, move on each wheel step
// however it turns, and the frames show what whole frames show.
TEST_F(DamageFramesTest, TheToolkitsScrollAreaSaysWhereItsRowsWent) {
  toolkit_hints_ = true;
  const float wheels[] = {0, 0, -1, -1, 0, 2, -3, 0};
  long moved = 0;
  int turned = 0;
  for (float wheel : wheels) {
    const SoftRenderer::Work w = step([&] {
      mailbox_window([](int i) {
        ImGui::PushID(i);
        ImGui::Selectable("Nachricht wird geladen");
        ImGui::PopID();
      });
    }, "wheel " + std::to_string(wheel), 1, [&](ImGuiIO& io) {
      io.MousePos = {300, 200};
      io.MouseWheel = wheel;
    });
    if (wheel != 0 && turned++ > 0) {
      EXPECT_GT(w.moved, 0) << "wheel " << wheel;
    }
    moved += w.moved;
  }
  EXPECT_GT(moved, 0);
  ASSERT_FALSE(given_.empty());
  for (const ShiftHint& h : given_) {
    EXPECT_NE(h.dy, 0);
    EXPECT_GT(h.region.area(), 0);
    EXPECT_LT(h.region.area(), static_cast<long>(FW) * FH);  // the child's rectangle, not the window's
  }
}

}  // namespace
}  // namespace plattform::gui
