// The part of the screen a frame changes, found from two frames' draw lists (headless).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <imgui/imgui.h>

#include "damage.h"

namespace plattform::gui {
namespace {

constexpr int W = 800, H = 600;

// One frame drawn by `paint` into the background list of a headless toolkit.
Scene frame(const std::function<void(ImDrawList&)>& paint, float scale = 1) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {W / scale, H / scale};
  io.DisplayFramebufferScale = {scale, scale};
  io.DeltaTime = 1 / 60.0f;
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  list.AddRectFilled({0, 0}, {W / scale, H / scale}, IM_COL32(230, 230, 230, 255));
  for (int i = 0; i < 40; ++i)  // a page of "text" lines
    list.AddRectFilled({40, 40.0f + 12 * i}, {700, 48.0f + 12 * i}, IM_COL32(20, 20, 20, 255));
  paint(list);
  list.AddRectFilled({0, 580}, {W / scale, 600}, IM_COL32(200, 200, 255, 255));  // a status bar after it
  ImGui::Render();
  return scene_of(*ImGui::GetDrawData(), W, H);
}

void caret_at(ImDrawList& l, float x, float y) { l.AddLine({x, y}, {x, y + 16}, IM_COL32(0, 0, 0, 255), 1.5f); }

bool inside(const PixelRect& outer, const PixelRect& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

class DamageTest : public testing::Test {
 protected:
  void SetUp() override {
    ctx_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  }
  void TearDown() override { ImGui::DestroyContext(ctx_); }
  ImGuiContext* ctx_ = nullptr;
};

TEST_F(DamageTest, OnlyThePixelsAFrameChangesAreRedrawn) {
  const auto none = [](ImDrawList&) {};
  const Scene plain = frame(none);
  const Scene caret = frame([](ImDrawList& l) { caret_at(l, 300, 100); });
  const Scene moved = frame([](ImDrawList& l) { caret_at(l, 500, 300); });
  const Scene dark = frame([](ImDrawList& l) { l.AddRectFilled({0, 0}, {W, H}, IM_COL32(30, 30, 30, 255)); });
  const Scene twice = frame([](ImDrawList& l) { caret_at(l, 300, 100); caret_at(l, 300, 100); });

  struct Case {
    const char* what;
    const Scene& before;
    const Scene& after;
    std::optional<PixelRect> least;  // what must be redrawn; none: the whole frame
    int most_area;
  };
  const PixelRect caret_box{299, 100, 302, 116};
  const Case cases[] = {
      {"the same frame", plain, plain, PixelRect{}, 0},
      {"the caret appears", plain, caret, caret_box, 8 * 24},
      {"the caret disappears", caret, plain, caret_box, 8 * 24},
      {"the caret moves", caret, moved, PixelRect{299, 100, 502, 316}, 210 * 222},
      {"drawn over twice", caret, twice, caret_box, 8 * 24},
      {"everything changes", plain, dark, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const std::optional<PixelRect> r = damage(c.before, c.after, W, H);
    if (!c.least) {
      EXPECT_FALSE(r) << c.what;
      continue;
    }
    ASSERT_TRUE(r) << c.what;
    if (c.least->empty()) {
      EXPECT_TRUE(r->empty()) << c.what;
      continue;
    }
    EXPECT_TRUE(inside(*r, *c.least)) << c.what << ": " << r->x0 << "," << r->y0 << " " << r->x1 << "," << r->y1;
    EXPECT_LE((r->x1 - r->x0) * (r->y1 - r->y0), c.most_area) << c.what;
  }
}

// A frame of three windows: a list whose rows (rounded, each a fan) start `first` rows down
// and number `rows`, then two panes that stay as they are.
const ImDrawData& panes(int first, int rows) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {W, H};
  io.DisplayFramebufferScale = {1, 1};
  io.DeltaTime = 1 / 60.0f;
  ImGui::NewFrame();
  auto window = [](const char* name, ImVec2 at, ImVec2 size) {
    ImGui::SetNextWindowPos(at);
    ImGui::SetNextWindowSize(size);
    ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    return ImGui::GetWindowDrawList();
  };
  ImDrawList* list = window("list", {0, 0}, {300, H});
  for (int i = 0; i < rows; ++i) {
    const float y = 10.0f + 40 * static_cast<float>(first + i);
    list->AddRectFilled({10, y}, {290, y + 34}, IM_COL32(200, 220, 255, 255), 8);
    list->AddRectFilled({20, y + 8}, {200, y + 16}, IM_COL32(20, 20, 20, 255));
  }
  ImGui::End();
  ImDrawList* pane = window("pane", {300, 0}, {500, 400});
  pane->AddRectFilled({320, 20}, {780, 380}, IM_COL32(255, 255, 255, 255), 12);
  pane->AddCircleFilled({400, 100}, 30, IM_COL32(90, 140, 190, 255));
  for (int i = 0; i < 20; ++i) pane->AddRectFilled({340, 150.0f + 10 * i}, {760, 156.0f + 10 * i}, IM_COL32(40, 40, 40, 255));
  ImGui::End();
  ImDrawList* bar = window("bar", {300, 400}, {500, 200});
  bar->AddRectFilled({320, 420}, {500, 460}, IM_COL32(0, 120, 60, 255), 6);
  ImGui::End();
  ImGui::Render();
  return *ImGui::GetDrawData();
}

// The panes a frame leaves as they were take the last scene's triangles: the same scene as one
// worked out afresh, their fans counted anew after a list whose fans changed in number.
TEST_F(DamageTest, UnchangedDrawListsTakeTheLastScenesTriangles) {
  struct Case {
    int first, rows;
  };
  const Case cases[] = {{0, 5}, {1, 5}, {1, 9}, {0, 2}, {0, 2}, {3, 0}};
  Scene last = scene_of(panes(0, 4), W, H);
  for (const Case& c : cases) {
    const Scene fresh = scene_of(panes(c.first, c.rows), W, H);
    Scene reused;
    scene_of(panes(c.first, c.rows), W, H, reused, &last);
    ASSERT_EQ(reused.triangles.size(), fresh.triangles.size()) << c.first << " " << c.rows;
    ASSERT_FALSE(fresh.fans.empty());
    for (size_t i = 0; i < fresh.triangles.size(); ++i) {
      const SceneTriangle &a = reused.triangles[i], &b = fresh.triangles[i];
      ASSERT_TRUE(a.mark == b.mark && a.key == b.key && a.top == b.top && a.rect == b.rect && a.clip == b.clip &&
                  a.solid_y0 == b.solid_y0 && a.solid_y1 == b.solid_y1 && a.fan == b.fan)
          << "triangle " << i << " of rows " << c.first << " " << c.rows;
    }
    ASSERT_EQ(reused.fans.size(), fresh.fans.size());
    for (size_t i = 0; i < fresh.fans.size(); ++i) {
      EXPECT_EQ(reused.fans[i].mark, fresh.fans[i].mark);
      const auto sides = [](const Scene& s, const SceneFan& f) {
        return std::vector<double>(s.edges.begin() + f.first, s.edges.begin() + f.first + f.count);
      };
      EXPECT_FALSE(sides(fresh, fresh.fans[i]).empty());
      EXPECT_EQ(sides(reused, reused.fans[i]), sides(fresh, fresh.fans[i]));
    }
    last = std::move(reused);
  }
}

// A frame of a backdrop that stays, a sidebar of `side` rows (each a fan), a list of `rows`
// rows starting `first` rows down, and a pane that stays.
const ImDrawData& sidebar_and_list(int side, int first, int rows) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {W, H};
  io.DisplayFramebufferScale = {1, 1};
  io.DeltaTime = 1 / 60.0f;
  ImGui::NewFrame();
  ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {W, H}, IM_COL32(240, 240, 244, 255), 10);
  auto window = [](const char* name, ImVec2 at, ImVec2 size) {
    ImGui::SetNextWindowPos(at);
    ImGui::SetNextWindowSize(size);
    ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    return ImGui::GetWindowDrawList();
  };
  ImDrawList* bar = window("side", {0, 0}, {150, H});
  for (int i = 0; i < side; ++i) bar->AddRectFilled({10, 10.0f + 30 * i}, {140, 34.0f + 30 * i}, IM_COL32(210, 220, 240, 255), 6);
  ImGui::End();
  ImDrawList* list = window("list", {150, 0}, {300, H});
  for (int i = 0; i < rows; ++i) {
    const float y = 10.0f + 40 * static_cast<float>(first + i);
    list->AddRectFilled({160, y}, {440, y + 34}, IM_COL32(200, 220, 255, 255), 8);
  }
  ImGui::End();
  ImDrawList* pane = window("pane", {450, 0}, {350, H});
  pane->AddRectFilled({460, 20}, {780, 380}, IM_COL32(255, 255, 255, 255), 12);
  pane->AddCircleFilled({600, 450}, 30, IM_COL32(90, 140, 190, 255));
  ImGui::End();
  ImGui::Render();
  return *ImGui::GetDrawData();
}

// As the window builds them: each scene over the memory of the one before the last, the lists
// at its start that did not change since then left in place. The same scenes as worked out
// afresh, whether the lists after them changed, grew or shrank.
TEST_F(DamageTest, AScenesPanesLeftInPlaceAreTheSameAsWorkedOutAfresh) {
  struct Case {
    int side, first, rows;
  };
  const Case cases[] = {{3, 0, 4}, {3, 1, 5}, {3, 0, 4}, {3, 2, 9}, {3, 0, 2}, {4, 0, 2}, {3, 3, 0},
                        {4, 0, 2}, {4, 0, 2}, {4, 1, 6}, {4, 1, 6}, {4, 1, 6}, {2, 1, 6}, {3, 0, 4}};
  Scene kept, next;
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.side) + " " + std::to_string(c.first) + " " + std::to_string(c.rows);
    const Scene fresh = scene_of(sidebar_and_list(c.side, c.first, c.rows), W, H);
    scene_of(sidebar_and_list(c.side, c.first, c.rows), W, H, next, &kept);
    ASSERT_EQ(next.lists.size(), fresh.lists.size()) << what;
    for (size_t l = 0; l < fresh.lists.size(); ++l) {
      EXPECT_EQ(next.lists[l].hash, fresh.lists[l].hash) << what;
      EXPECT_EQ(next.lists[l].first, fresh.lists[l].first) << what;
      EXPECT_EQ(next.lists[l].count, fresh.lists[l].count) << what;
      EXPECT_EQ(next.lists[l].first_fan, fresh.lists[l].first_fan) << what;
      EXPECT_EQ(next.lists[l].fan_count, fresh.lists[l].fan_count) << what;
    }
    ASSERT_EQ(next.triangles.size(), fresh.triangles.size()) << what;
    for (size_t i = 0; i < fresh.triangles.size(); ++i) {
      const SceneTriangle &a = next.triangles[i], &b = fresh.triangles[i];
      ASSERT_TRUE(a.mark == b.mark && a.key == b.key && a.top == b.top && a.rect == b.rect && a.clip == b.clip &&
                  a.solid_y0 == b.solid_y0 && a.solid_y1 == b.solid_y1 && a.fan == b.fan)
          << "triangle " << i << " of " << what;
    }
    ASSERT_EQ(next.fans.size(), fresh.fans.size()) << what;
    for (size_t i = 0; i < fresh.fans.size(); ++i) {
      EXPECT_EQ(next.fans[i].mark, fresh.fans[i].mark) << what;
      EXPECT_EQ(next.fans[i].count, fresh.fans[i].count) << what;
      EXPECT_EQ(next.fans[i].first, fresh.fans[i].first) << what;
    }
    EXPECT_EQ(next.edges, fresh.edges) << what;
    std::swap(kept, next);
  }
}

// The bands of rows a comparison works out for a scene take the runs of its unchanged lists
// from the frame before's bands: the same bands, list by list, as worked out afresh, the
// lists after one that changed in length included.
TEST_F(DamageTest, UnchangedDrawListsTakeTheLastScenesBands) {
  struct Case {
    int first, rows;
  };
  const Case cases[] = {{5, 5}, {0, 9}, {6, 6}, {0, 12}, {4, 3}, {0, 8}};
  ImGui::GetIO().DisplaySize = {W, H};
  ImGui::GetIO().DeltaTime = 1 / 60.0f;
  ImGui::NewFrame();
  ImGui::Render();
  const Scene blank = scene_of(*ImGui::GetDrawData(), W, H);
  Scene last = scene_of(panes(0, 4), W, H);
  (void)damage_of(blank, last, W, H);
  ASSERT_EQ(last.bands.fb_h, H);
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.first) + " " + std::to_string(c.rows);
    Scene reused;
    scene_of(panes(c.first, c.rows), W, H, reused, &last);
    (void)damage_of(last, reused, W, H);
    const Scene fresh = scene_of(panes(c.first, c.rows), W, H);
    (void)damage_of(blank, fresh, W, H);
    ASSERT_EQ(reused.bands.fb_h, H) << what;
    ASSERT_EQ(fresh.bands.fb_h, H) << what;
    const SceneBands &a = reused.bands, &b = fresh.bands;
    ASSERT_EQ(a.lists.size(), b.lists.size()) << what;
    EXPECT_TRUE(a.by_list && b.by_list) << what;
    EXPECT_EQ(a.first, b.first) << what;
    for (size_t l = 0; l < a.lists.size(); ++l) {
      const ListBands &x = *a.lists[l], &y = *b.lists[l];
      EXPECT_EQ(x.start, y.start) << what << " list " << l;
      EXPECT_EQ(x.items, y.items) << what << " list " << l;
      EXPECT_EQ(x.rects, y.rects) << what << " list " << l;
      EXPECT_EQ(x.marks, y.marks) << what << " list " << l;
      EXPECT_EQ(x.box, y.box) << what << " list " << l;
      // The panes that stayed share the last scene's runs instead of a copy.
      const bool kept = l < last.lists.size() && last.lists[l].hash == reused.lists[l].hash;
      EXPECT_EQ(kept, a.lists[l] == last.bands.lists[l]) << what << " list " << l;
    }
    last = std::move(reused);
  }
}

// The lists' bytes hashed once for the frame and handed to the scene: the same scene, list by
// list, as one that hashes them itself; lists are taken from the last scene just where their
// bytes are the same, and bytes of another frame's lists (a count that does not fit) are not used.
TEST_F(DamageTest, TheFramesHashedBytesMakeTheSameScene) {
  struct Case {
    int first, rows;
    bool reused_list;  // the first window's list is taken from the last scene
  };
  const Case cases[] = {{0, 4, true}, {1, 4, false}, {1, 9, false}, {1, 9, true}, {3, 0, false}};
  Scene last = scene_of(panes(0, 4), W, H), last_handed = scene_of(panes(0, 4), W, H);
  std::vector<ListBytes> bytes;
  for (const Case& c : cases) {
    Scene fresh;
    scene_of(panes(c.first, c.rows), W, H, fresh, &last);
    const ImDrawData& data = panes(c.first, c.rows);
    list_bytes_of(data, bytes);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(data.CmdListsCount));
    Scene handed;
    scene_of(data, W, H, handed, &last_handed, &bytes);
    const std::string what = std::to_string(c.first) + " " + std::to_string(c.rows);
    ASSERT_EQ(handed.lists.size(), fresh.lists.size()) << what;
    for (size_t l = 0; l < fresh.lists.size(); ++l) {
      EXPECT_EQ(handed.lists[l].hash, fresh.lists[l].hash) << what << ", list " << l;
      EXPECT_EQ(handed.lists[l].count, fresh.lists[l].count) << what << ", list " << l;
    }
    ASSERT_EQ(handed.triangles.size(), fresh.triangles.size()) << what;
    for (size_t i = 0; i < fresh.triangles.size(); ++i)
      ASSERT_TRUE(handed.triangles[i].mark == fresh.triangles[i].mark && handed.triangles[i].rect == fresh.triangles[i].rect)
          << what << ", triangle " << i;
    EXPECT_EQ(!last_handed.lists.empty() && last_handed.lists[0].hash == handed.lists[0].hash, c.reused_list) << what;
    // Bytes for more lists than the frame has are another frame's: worked out as without them.
    std::vector<ListBytes> other = bytes;
    other.push_back({});
    other[0] = {1, 2};
    Scene ignored;
    scene_of(data, W, H, ignored, &last_handed, &other);
    EXPECT_EQ(ignored.lists[0].hash, fresh.lists[0].hash) << what;
    last = std::move(fresh);
    last_handed = std::move(handed);
  }
}

TEST_F(DamageTest, AHighDensityScreenCountsInPixels) {
  const Scene plain = frame([](ImDrawList&) {}, 2);
  const Scene caret = frame([](ImDrawList& l) { caret_at(l, 150, 50); }, 2);
  const std::optional<PixelRect> r = damage(plain, caret, W, H);
  ASSERT_TRUE(r);
  EXPECT_TRUE(inside(*r, {299, 100, 302, 132})) << r->x0 << "," << r->y0 << " " << r->x1 << "," << r->y1;
  EXPECT_LE(r->x1 - r->x0, 8);
}

// A list's vertex and index bytes, hashed a run of thirty-two, eight, four and one bytes at a
// time: any one byte changed, wherever it lies in those runs, gives another hash; two bytes
// swapped or a zero byte more do too, and the same bytes in another list give the same hash.
TEST_F(DamageTest, EveryByteOfAListCountsInItsHash) {
  const std::pair<int, int> sizes[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 7}, {8, 16}, {1, 17}, {2, 33}};
  std::vector<ListBytes> got;
  for (const auto& [vertices, indices] : sizes) {
    ImDrawList list(ImGui::GetDrawListSharedData()), copy(ImGui::GetDrawListSharedData());
    const size_t vn = static_cast<size_t>(vertices) * sizeof(ImDrawVert), in = static_cast<size_t>(indices) * sizeof(ImDrawIdx);
    for (ImDrawList* l : {&list, &copy}) {
      l->VtxBuffer.resize(vertices);
      l->IdxBuffer.resize(indices);
      auto* v = reinterpret_cast<unsigned char*>(l->VtxBuffer.Data);
      auto* i = reinterpret_cast<unsigned char*>(l->IdxBuffer.Data);
      for (size_t k = 0; k < vn; ++k) v[k] = static_cast<unsigned char>(k * 7 + 1);
      for (size_t k = 0; k < in; ++k) i[k] = static_cast<unsigned char>(k * 5 + 3);
    }
    auto* vb = reinterpret_cast<unsigned char*>(list.VtxBuffer.Data);
    auto* ib = reinterpret_cast<unsigned char*>(list.IdxBuffer.Data);
    ImDrawList* both[] = {&list, &copy};
    ImDrawData data;
    data.CmdLists = both;
    data.CmdListsCount = 2;
    list_bytes_of(data, got);
    ASSERT_EQ(got.size(), 2u);
    const ListBytes base = got[0];
    const std::string what = std::to_string(vertices) + " vertices, " + std::to_string(indices) + " indices";
    EXPECT_EQ(got[1], base) << what;
    for (size_t k = 0; k < vn; ++k)
      for (unsigned char flip : {0x01, 0x80}) {
        vb[k] ^= flip;
        list_bytes_of(data, got);
        vb[k] ^= flip;
        EXPECT_NE(got[0].vertices, base.vertices) << what << ": vertex byte " << k << " changed by " << int(flip);
        EXPECT_EQ(got[0].indices, base.indices) << what;
      }
    for (size_t k = 0; k < in; ++k)
      for (unsigned char flip : {0x01, 0x80}) {
        ib[k] ^= flip;
        list_bytes_of(data, got);
        ib[k] ^= flip;
        EXPECT_NE(got[0].indices, base.indices) << what << ": index byte " << k << " changed by " << int(flip);
      }
    if (vn >= 2) {
      std::swap(vb[0], vb[vn - 1]);
      list_bytes_of(data, got);
      std::swap(vb[0], vb[vn - 1]);
      EXPECT_NE(got[0].vertices, base.vertices) << what << ": first and last bytes swapped";
    }
    list.IdxBuffer.push_back(0);
    list_bytes_of(data, got);
    EXPECT_NE(got[0].indices, base.indices) << what << ": an index more";
  }
}

TEST_F(DamageTest, DrawingByCallbackIsAlwaysRedrawnWhole) {
  const Scene plain = frame([](ImDrawList&) {});
  const Scene called = frame([](ImDrawList& l) { l.AddCallback([](const ImDrawList*, const ImDrawCmd*) {}, nullptr); });
  EXPECT_FALSE(damage(plain, called, W, H));
  EXPECT_FALSE(damage(called, called, W, H));
}

}  // namespace
}  // namespace plattform::gui
