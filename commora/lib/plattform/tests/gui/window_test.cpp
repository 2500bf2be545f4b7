// Real windows under Xvfb: wake-ups from other threads, an idle loop's CPU use, two windows
// with their own input, scripted input reaching ImGui widgets, and the frames that input and
// animations lead to (only a changed picture reaches the screen).
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <optional>
#include <thread>
#include <vector>

#include <imgui/imgui.h>

#include "../../src/gui/services_internal.h"
#include "context_state.h"
#include "gl.h"

#include "harness.h"
#include "plattform/dirs.h"
#include "plattform/gui/inspect.h"
#include "plattform/gui/items.h"
#include "plattform/gui/services.h"
#include "plattform/gui/texture.h"
#include "soft_raster.h"
#include "testsupport/display.h"
#include "testsupport/env.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace plattform::gui {
namespace {

using namespace std::chrono_literals;
using testing::settle;

const ViewportId second = ViewportId::derive("test", 2);

// Tests of what the picture shows run on both ways of drawing it.
constexpr RenderPath both_paths[] = {RenderPath::opengl, RenderPath::software};
const char* name_of(RenderPath p) { return p == RenderPath::opengl ? "OpenGL" : "software"; }

struct CountingApp : App {
  int root_frames = 0, second_frames = 0;
  int root_presses = 0, second_presses = 0;
  bool show_second = false;
  bool second_closed = false;
  int button_clicks = 0;
  char field[64] = "";
  bool focus_field = false;
  int child_rects = 0;  // drawn in a scroll area of the root window

  void draw(Context& ctx) override {
    ++root_frames;
    for (auto& e : ctx.input().events)
      if (e.kind == Event::Kind::pointer_button && e.pressed) ++root_presses;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({300, 200});
    ImGui::Begin("root", nullptr, ImGuiWindowFlags_NoDecoration);
    if (ImGui::Button("Knopf", {120, 30})) ++button_clicks;
    if (focus_field) {
      ImGui::SetKeyboardFocusHere();
      focus_field = false;
    }
    ImGui::InputText("##feld", field, sizeof field);
    if (child_rects > 0) {
      ImGui::BeginChild("lang", {280, 60});
      ImDrawList* list = ImGui::GetWindowDrawList();
      const ImVec2 at = ImGui::GetCursorScreenPos();
      for (int i = 0; i < child_rects; ++i) {
        const float x = at.x + static_cast<float>(i % 40) * 7, y = at.y + static_cast<float>(i / 40 % 8) * 7;
        list->AddRectFilled({x, y}, {x + 5, y + 5}, IM_COL32(40 + i % 200, 90, 160, 255));
      }
      ImGui::EndChild();
    }
    ImGui::End();
    if (show_second && !second_closed) {
      WindowOptions o;
      o.title = "Zweites Fenster";
      o.inner_size = {320, 240};
      ctx.show_viewport_deferred(second, o, [this](Context& c) {
        ++second_frames;
        for (auto& e : c.input().events)
          if (e.kind == Event::Kind::pointer_button && e.pressed) ++second_presses;
        if (c.info().closes()) second_closed = true;
      });
    }
  }
  Color clear_color() const override { return Color::rgb(255, 255, 255); }
};

// A hidden window sees no exposures or focus changes from other tests' windows on the same
// display, so its frames are its own.
std::unique_ptr<Loop> open(CountingApp*& app, LoopOptions options = {}, bool visible = true) {
  WindowOptions o;
  o.visible = visible;
  o.title = "Test";
  o.inner_size = {400, 300};
  o.app_id = "plattform-test";
  auto loop = Loop::create(o, [&](Context&) {
    auto a = std::make_unique<CountingApp>();
    app = a.get();
    return a;
  }, options);
  EXPECT_TRUE(loop.has_value()) << (loop ? "" : loop.error().message);
  return loop ? std::move(*loop) : nullptr;
}

// How often the calling thread, where the loop runs, has given up the processor to wait:
// once per sleep in the kernel, so a loop that waits for its next event adds one, a loop
// that polls adds one per poll.
long waits_so_far() {
  std::ifstream status("/proc/thread-self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  return -1;
}

TEST(WindowTest, RepaintFromAWorkerThreadWakesAnIdleWindow) {
  REQUIRE_DISPLAY();
  CountingApp* app = nullptr;
  auto loop = open(app, {}, false);
  ASSERT_TRUE(loop);
  settle(*loop);
  ASSERT_TRUE(loop->idle());
  int before = app->root_frames;
  auto ctx = loop->shared_context();
  std::atomic<int64_t> asked_at{0};
  const pid_t looping = ::gettid();
  std::thread worker([&] {
    (void)testsupport::eventually([&] { return testsupport::blocked(looping); });  // the loop waits for events
    asked_at = std::chrono::steady_clock::now().time_since_epoch().count();
    ctx->request_repaint();
  });
  auto start = std::chrono::steady_clock::now();
  while (app->root_frames == before && std::chrono::steady_clock::now() - start < 3s) loop->step(5.0);
  auto woke = std::chrono::steady_clock::now();
  worker.join();
  ASSERT_GT(app->root_frames, before);
  auto latency = woke.time_since_epoch().count() - asked_at.load();
  double ms = static_cast<double>(latency) / 1e6;
  std::printf("wake-up latency after a worker's repaint request: %.2f ms\n", ms);
  EXPECT_LT(ms, 500.0);  // woken, not timed out (the wait allowed 5 s); typically a few ms
}

// Left idle, the loop sleeps through its whole wait instead of polling, and draws nothing:
// the repaint asked afterwards is the only frame.
TEST(WindowTest, AnIdleLoopSleepsAndDrawsNothing) {
  REQUIRE_DISPLAY();
  CountingApp* app = nullptr;
  auto loop = open(app, {}, false);
  ASSERT_TRUE(loop);
  settle(*loop);
  int frames = app->root_frames;
  long before = waits_so_far();
  ASSERT_GE(before, 0);
  loop->step(1.0);
  long waits = waits_so_far() - before;
  std::printf("idle: the loop slept %ld times during a one-second wait\n", waits);
  // A poll every 10 ms would be a hundred; other tests on the same display (keyboard remaps,
  // windows coming and going) wake it a few times more on a loaded run.
  EXPECT_LE(waits, 25);
  loop->context().request_repaint();
  ASSERT_TRUE(testsupport::eventually([&] {
    loop->step(0.05);
    return app->root_frames > frames;
  }));
  EXPECT_EQ(app->root_frames, frames + 1);
}

TEST(WindowTest, RepaintAfterADelayRunsOneFrameThenSleeps) {
  REQUIRE_DISPLAY();
  CountingApp* app = nullptr;
  auto loop = open(app, {}, false);
  ASSERT_TRUE(loop);
  settle(*loop);
  int before = app->root_frames;
  loop->context().request_repaint_after(ViewportId::root(), 300ms);
  loop->step(0.1);
  EXPECT_EQ(app->root_frames, before);
  auto start = std::chrono::steady_clock::now();
  while (app->root_frames == before && std::chrono::steady_clock::now() - start < 2s) loop->step(1.0);
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(app->root_frames, before);
  EXPECT_GT(waited, 0.1);
  EXPECT_LT(waited, 0.5);
}

void push_click(uint32_t window_id, int x, int y) {
  for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.windowID = window_id;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    ev.button.x = x;
    ev.button.y = y;
    SDL_PushEvent(&ev);
  }
}

TEST(WindowTest, TwoWindowsTakeInputIndependentlyAndClosingOneKeepsTheOther) {
  REQUIRE_DISPLAY();
  CountingApp* app = nullptr;
  auto loop = open(app);
  ASSERT_TRUE(loop);
  app->show_second = true;
  loop->context().request_repaint();
  settle(*loop);
  auto root_id = loop->native_window_id(ViewportId::root());
  auto second_id = loop->native_window_id(second);
  ASSERT_TRUE(root_id && second_id);
  EXPECT_NE(*root_id, *second_id);

  push_click(*second_id, 50, 50);
  push_click(*second_id, 60, 60);
  settle(*loop);
  EXPECT_EQ(app->second_presses, 2);
  EXPECT_EQ(app->root_presses, 0);
  push_click(*root_id, 250, 250);
  settle(*loop);
  EXPECT_EQ(app->root_presses, 1);
  EXPECT_EQ(app->second_presses, 2);

  // The user closes the second window: it goes, the first one stays and keeps working.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = *second_id;
  SDL_PushEvent(&close);
  settle(*loop);
  EXPECT_TRUE(app->second_closed);
  EXPECT_FALSE(loop->native_window_id(second));
  EXPECT_TRUE(loop->running());
  push_click(*root_id, 250, 250);
  settle(*loop);
  EXPECT_EQ(app->root_presses, 2);

  // Closing the root window ends the loop.
  close.window.windowID = *root_id;
  SDL_PushEvent(&close);
  settle(*loop);
  EXPECT_FALSE(loop->running());
}

// A scripted run hears only its script: a click from the window system reaches no frame, an
// injected one does. Frames nobody captures are compared and counted but not drawn; a
// screenshot still draws its frame.
TEST(WindowTest, AScriptedLoopTakesOnlyInjectedInputAndDrawsOnlyCapturedFrames) {
  REQUIRE_DISPLAY();
  CountingApp* app = nullptr;
  LoopOptions options;
  options.scripted_input = true;
  options.present = false;
  auto loop = open(app, options);
  ASSERT_TRUE(loop);
  settle(*loop);
  auto root_id = loop->native_window_id(ViewportId::root());
  ASSERT_TRUE(root_id);
  push_click(*root_id, 60, 15);
  settle(*loop);
  EXPECT_EQ(app->root_presses, 0);
  EXPECT_EQ(app->button_clicks, 0);
  loop->inject(ViewportId::root(), Event::moved({60, 15}));
  settle(*loop);
  const uint64_t presented = loop->presented(ViewportId::root());
  loop->inject(ViewportId::root(), Event::button_event(PointerButton::primary, true, {60, 15}));
  settle(*loop);
  loop->inject(ViewportId::root(), Event::button_event(PointerButton::primary, false, {60, 15}));
  settle(*loop);
  EXPECT_EQ(app->root_presses, 1);
  EXPECT_EQ(app->button_clicks, 1);
  EXPECT_GT(loop->presented(ViewportId::root()), presented);  // the pressed button looked different
  auto image = loop->screenshot(ViewportId::root());
  ASSERT_TRUE(image) << image.error().message;
  EXPECT_EQ(image->width, 400);
  // The button's face, not the clear colour: the captured frame was drawn.
  const std::uint8_t* p = image->pixel(60, 15);
  EXPECT_FALSE(p[0] == 255 && p[1] == 255 && p[2] == 255);
}

TEST(WindowTest, AClickWithinOneFrameStillReachesImGui) {
  REQUIRE_DISPLAY();
  CountingApp* app = nullptr;
  auto loop = open(app);
  ASSERT_TRUE(loop);
  settle(*loop);
  // Press and release arrive before the next frame; ImGui 1.86 would see neither.
  loop->inject(ViewportId::root(), Event::moved({40, 20}));
  loop->inject(ViewportId::root(), Event::button_event(PointerButton::primary, true, {40, 20}));
  loop->inject(ViewportId::root(), Event::button_event(PointerButton::primary, false, {40, 20}));
  loop->inject(ViewportId::root(), Event::button_event(PointerButton::primary, true, {40, 20}, 2));
  loop->inject(ViewportId::root(), Event::button_event(PointerButton::primary, false, {40, 20}, 2));
  settle(*loop);
  EXPECT_EQ(app->button_clicks, 2);
}

TEST(WindowTest, TypedTextReachesAFocusedField) {
  REQUIRE_DISPLAY();
  CountingApp* app = nullptr;
  auto loop = open(app);
  ASSERT_TRUE(loop);
  app->focus_field = true;
  loop->context().request_repaint();
  settle(*loop);
  loop->inject(ViewportId::root(), Event::text_event("Grüße "));
  loop->inject(ViewportId::root(), Event::text_event("ĞŁ"));
  loop->inject(ViewportId::root(), Event::key_event(Key::backspace, true));
  loop->inject(ViewportId::root(), Event::key_event(Key::backspace, false));
  settle(*loop);
  EXPECT_STREQ(app->field, "Grüße Ğ");
}

// The linked shader program comes from the file the first window wrote: the same pixels, and
// a file that no longer fits (another driver's bytes, or broken ones) is compiled over.
// A texture that outlives its loop: the next loop's context hands out the same names again,
// and releasing the old texture must not delete the new one that now bears its name.
TEST(WindowTest, ATextureOfAnEndedLoopLeavesTheNextLoopsTexturesAlone) {
  REQUIRE_DISPLAY();
  for (RenderPath path : both_paths) {
  SCOPED_TRACE(name_of(path));
  const std::uint8_t pixel[4] = {255, 0, 0, 255};
  CountingApp* app = nullptr;
  Texture old;
  {
    auto loop = open(app, LoopOptions{.render_path = path}, false);
    ASSERT_TRUE(loop);
    settle(*loop);
    auto t = Texture::create(1, 1, pixel);
    ASSERT_TRUE(t) << t.error().message;
    old = std::move(*t);
    ASSERT_TRUE(old.valid());
  }
  EXPECT_FALSE(old.valid());
  auto loop = open(app, LoopOptions{.render_path = path}, false);
  ASSERT_TRUE(loop);
  settle(*loop);
  const auto name = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(old.id()));
  std::vector<Texture> fresh;
  while (fresh.size() < 256 && (fresh.empty() || fresh.back().id() != old.id())) {
    auto t = Texture::create(1, 1, pixel);
    ASSERT_TRUE(t) << t.error().message;
    fresh.push_back(std::move(*t));
  }
  ASSERT_EQ(fresh.back().id(), old.id()) << "the new context did not hand out the old name again";
  EXPECT_FALSE(old.update(0, 0, 1, 1, pixel));
  old.release();
  if (path == RenderPath::opengl) {
    EXPECT_TRUE(glIsTexture(name));
  } else {
    EXPECT_NE(soft_texture(name), nullptr);
  }
  EXPECT_TRUE(fresh.back().valid());
  EXPECT_TRUE(fresh.back().update(0, 0, 1, 1, pixel));
  }
}

TEST(WindowTest, TheShaderProgramFromItsFileDrawsAsTheCompiledOne) {
  REQUIRE_DISPLAY();
  testsupport::TempDir dir;
  testsupport::EnvGuard env;
  env.set("XDG_CACHE_HOME", dir.path.c_str());
  const std::filesystem::path file = dir.path / "tarvolo" / "gl-program";
  auto shot = [] {
    CountingApp* app = nullptr;
    auto loop = open(app, LoopOptions{.render_path = RenderPath::opengl});
    if (!loop) return Image{};
    settle(*loop);
    auto img = loop->screenshot(ViewportId::root());
    return img ? *img : Image{};
  };
  const Image compiled = shot();
  ASSERT_GT(compiled.width, 0);
  const std::string written = testsupport::slurp(file);
  ASSERT_FALSE(written.empty());

  auto inode = [&file] {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  const ino_t first = inode();
  const Image loaded = shot();
  EXPECT_TRUE(loaded.rgba == compiled.rgba);
  EXPECT_EQ(inode(), first) << "read, not written again";

  // Same header, other bytes: the driver refuses them, the program is compiled and written anew.
  std::string broken = written;
  for (std::size_t i = broken.size() - 16; i < broken.size(); ++i) broken[i] = static_cast<char>(~broken[i]);
  testsupport::spit(file, broken);
  const Image recompiled = shot();
  EXPECT_TRUE(recompiled.rgba == compiled.rgba);
  EXPECT_EQ(testsupport::slurp(file), written);
}

// Without an OpenGL library the windows still open, drawn by the processor.
TEST(WindowTest, AWindowOpensWithoutOpenGl) {
  REQUIRE_DISPLAY();
  testsupport::EnvGuard env;
  env.set("TARVOLO_RENDERER", "gl");
  env.set("SDL_OPENGL_LIBRARY", "/nonexistent/libGL.so.1");
  CountingApp* app = nullptr;
  auto loop = open(app);
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->render_path(), RenderPath::software);
  settle(*loop);
  auto img = loop->screenshot(ViewportId::root());
  ASSERT_TRUE(img) << img.error().message;
  EXPECT_EQ(img->pixel(390, 290)[0], 255);
}

// Every variable the kit sets while the program runs is added as its window opens, before the
// program's workers start: setting it later replaces a value, where adding one would move the
// environment's array under a worker copying it for a process it starts. A user's own value stays.
TEST(WindowTest, TheVariablesSetLaterAreThereFromTheWindowsStart) {
  REQUIRE_DISPLAY();
  struct Case {
    const char* gdk_gl;
    const char* language;
    const char* gdk_gl_after;
    const char* language_after;
    const char* compose;  // the compose table's cache folder; the kit's own for nullptr
  };
  for (const Case& c : {Case{nullptr, nullptr, "disable", "", nullptr},
                        Case{"egl", "de:en", "egl", "de:en", "users-own-compose-folder"}}) {
    testsupport::EnvGuard env;
    env.set("GDK_GL", c.gdk_gl);
    env.set("LANGUAGE", c.language);
    env.set("XCOMPOSECACHE", c.compose);
    CountingApp* app = nullptr;
    auto loop = open(app, {}, false);
    ASSERT_TRUE(loop);
    ASSERT_NE(std::getenv("GDK_GL"), nullptr);
    EXPECT_STREQ(std::getenv("GDK_GL"), c.gdk_gl_after);
    ASSERT_NE(std::getenv("LANGUAGE"), nullptr);
    EXPECT_STREQ(std::getenv("LANGUAGE"), c.language_after);
    // libX11 keeps the parsed compose table only in a folder that exists.
    ASSERT_NE(std::getenv("XCOMPOSECACHE"), nullptr);
    if (c.compose) {
      EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), c.compose);
    } else {
      EXPECT_EQ(std::filesystem::path(std::getenv("XCOMPOSECACHE")), cache_dir("tarvolo") / "compose");
      EXPECT_TRUE(std::filesystem::is_directory(std::getenv("XCOMPOSECACHE")));
    }
    char** const before = environ;
    prepare_dialogs();
    ASSERT_TRUE(testsupport::eventually(dialogs_prepared, 60s));
    EXPECT_EQ(environ, before) << "the dialogs' start added a variable";
  }
}

// A program prepares the environment before its threads start (the single instance's listener,
// its workers, the fonts): the window's start then adds and moves nothing under their getenv.
TEST(WindowTest, AWindowStartedAfterThePreparedEnvironmentChangesNoVariable) {
  REQUIRE_DISPLAY();
  testsupport::EnvGuard env;
  for (const char* name : {"GDK_GL", "LANGUAGE", "XCOMPOSECACHE", "SDL_VIDEO_X11_WMCLASS"}) env.set(name, nullptr);
  prepare_environment("plattform-test");
  EXPECT_STREQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), "plattform-test");
  char** const before = environ;
  std::vector<const char*> entries;
  for (char** e = environ; *e != nullptr; ++e) entries.push_back(*e);
  CountingApp* app = nullptr;
  auto loop = open(app, {}, false);
  ASSERT_TRUE(loop);
  EXPECT_EQ(environ, before) << "the window's start added a variable";
  std::vector<const char*> after;
  for (char** e = environ; *e != nullptr; ++e) after.push_back(*e);
  EXPECT_EQ(after, entries) << "the window's start set a variable again";
}

// Without a display there is no window: SDL's offscreen driver would open one nobody sees.
TEST(WindowTest, NoDisplayIsAnErrorNotAWindowNobodySees) {
  testsupport::EnvGuard env;
  env.set("DISPLAY", ":1987");
  env.set("WAYLAND_DISPLAY", nullptr);
  CountingApp* app = nullptr;
  WindowOptions o;
  o.inner_size = {400, 300};
  auto loop = Loop::create(o, [&](Context&) {
    auto a = std::make_unique<CountingApp>();
    app = a.get();
    return a;
  });
  ASSERT_FALSE(loop);
  EXPECT_EQ(loop.error().kind, plattform::ErrorKind::WindowSystem);
  EXPECT_EQ(app, nullptr);
}

TEST(WindowTest, ScreenshotShowsTheClearColour) {
  REQUIRE_DISPLAY();
  CountingApp* app = nullptr;
  auto loop = open(app);
  ASSERT_TRUE(loop);
  settle(*loop);
  auto img = loop->screenshot(ViewportId::root());
  ASSERT_TRUE(img) << img.error().message;
  EXPECT_EQ(img->width, 400);
  EXPECT_EQ(img->height, 300);
  const uint8_t* px = img->pixel(390, 290);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 255);
  EXPECT_EQ(px[2], 255);
}

// The font atlas is kept as one byte of coverage a pixel: drawn, it is the white of that
// opacity its RGBA form was, also after a part of both was updated (a band of rows, as the
// glyph atlas sends new glyphs). The window asks for no depth or stencil buffer.
struct CoverageApp : App {
  Texture rgba, coverage;
  bool coverage_updates = false;
  bool gl = true;                  // drawn with OpenGL, whose window buffers are checked
  GLint depth = -1, stencil = -1;  // the kind of the window's depth and stencil buffers

  void draw(Context&) override {
    if (!coverage.valid()) {
      std::vector<uint8_t> alpha(16 * 16), white(16 * 16 * 4, 255);
      for (int i = 0; i < 16 * 16; ++i) white[4 * i + 3] = alpha[i] = static_cast<uint8_t>(i);
      rgba = Texture::create(16, 16, white.data(), TextureOptions{.linear = false}).value();
      coverage = Texture::create_coverage(16, 16, alpha.data(), TextureOptions{.linear = false}).value();
      // Rows 4 to 7 fade the other way, in both forms.
      std::vector<uint8_t> band(16 * 4), white_band(16 * 4 * 4, 255);
      for (int i = 0; i < 16 * 4; ++i) white_band[4 * i + 3] = band[i] = static_cast<uint8_t>(255 - 3 * i);
      coverage_updates = coverage.update(0, 4, 16, 4, band.data()).has_value() &&
                         rgba.update(0, 4, 16, 4, white_band.data()).has_value();
      GLint bound = 0;
      if (!gl) bound = depth = stencil = GL_NONE;
      if (gl) glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
      if (gl) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencil);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        while (glGetError() != GL_NO_ERROR) {
        }
      }
    }
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({300, 200});
    ImGui::Begin("coverage", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::SetCursorPos({20, 20});
    ImGui::Image(rgba.id(), {64, 64});
    ImGui::SetCursorPos({120, 20});
    ImGui::Image(coverage.id(), {64, 64});
    ImGui::End();
  }
  Color clear_color() const override { return Color::rgb(30, 60, 90); }
};

TEST(WindowTest, ACoverageTextureLooksLikeItsWhiteRgbaForm) {
  REQUIRE_DISPLAY();
  for (RenderPath path : both_paths) {
  SCOPED_TRACE(name_of(path));
  WindowOptions o;
  o.title = "Test";
  o.inner_size = {400, 300};
  CoverageApp* app = nullptr;
  auto loop = Loop::create(o, [&](Context&) {
    auto a = std::make_unique<CoverageApp>();
    a->gl = path == RenderPath::opengl;
    app = a.get();
    return a;
  }, LoopOptions{.render_path = path});
  ASSERT_TRUE(loop) << loop.error().message;
  settle(**loop);
  auto img = (*loop)->screenshot(ViewportId::root());
  ASSERT_TRUE(img) << img.error().message;
  int differing = 0, opaque = 0;
  for (int y = 20; y < 84; ++y)
    for (int x = 20; x < 84; ++x) {
      const uint8_t* a = img->pixel(x, y);
      const uint8_t* b = img->pixel(x + 100, y);
      differing += std::memcmp(a, b, 3) != 0;
      opaque += a[0] == 255 && a[1] == 255 && a[2] == 255;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(opaque, 0);  // the texture was drawn: its last pixels are white
  EXPECT_TRUE(app->coverage_updates);
  EXPECT_EQ(app->depth, GL_NONE);
  EXPECT_EQ(app->stencil, GL_NONE);
  }
}

// What a frame shows is decided late: a key press counts up after the label was drawn, and
// the key F2 opens a popup after the place where the popup is drawn.
struct LateApp : App {
  int count = 0, drawn = -1;
  bool popup_shown = false;
  int animate = 0;  // animation frames still to ask for

  void draw(Context& ctx) override {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({300, 200});
    ImGui::Begin("late", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::Text("Zähler %d", count);
    drawn = count;
    popup_shown = false;
    if (ImGui::BeginPopup("liste")) {
      ImGui::Text("Eintrag");
      popup_shown = current_window().value_or(WindowNow{}).shown;
      ImGui::EndPopup();
    }
    for (const Event& e : ctx.input().events) {
      if (e.kind != Event::Kind::key || !e.pressed) continue;
      if (e.key == Key::f2)
        ImGui::OpenPopup("liste");
      else
        ++count;
    }
    ImGui::End();
    if (animate > 0) {
      --animate;
      ctx.request_animation_frame(ctx.current_viewport());
    }
  }
  Color clear_color() const override { return Color::rgb(255, 255, 255); }
};

std::unique_ptr<Loop> open_late(LateApp*& app) {
  WindowOptions o;
  o.visible = false;
  o.title = "Spät";
  o.inner_size = {400, 300};
  auto loop = Loop::create(o, [&](Context&) {
    auto a = std::make_unique<LateApp>();
    app = a.get();
    return a;
  });
  EXPECT_TRUE(loop.has_value()) << (loop ? "" : loop.error().message);
  return loop ? std::move(*loop) : nullptr;
}

TEST(WindowTest, AKeyThatChangesNothingIsNotDrawnAgain) {
  REQUIRE_DISPLAY();
  CountingApp* app = nullptr;
  auto loop = open(app, {}, false);
  ASSERT_TRUE(loop);
  settle(*loop);
  const int built = app->root_frames;
  const uint64_t shown = loop->presented(ViewportId::root());
  loop->inject(ViewportId::root(), Event::key_event(Key::f5, true));
  settle(*loop);
  loop->inject(ViewportId::root(), Event::key_event(Key::f5, false));
  settle(*loop);
  // Each event gets its frame and one after it; none of them shows anything new.
  EXPECT_LE(app->root_frames - built, 4);
  EXPECT_EQ(loop->presented(ViewportId::root()), shown);
  // The window system asking for the picture again gets it, unchanged or not.
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = *loop->native_window_id(ViewportId::root());
  SDL_PushEvent(&exposed);
  loop->step(0.05);
  settle(*loop);
  EXPECT_EQ(loop->presented(ViewportId::root()), shown + 1);
}

TEST(WindowTest, WhatInputChangesLateInAFrameStillReachesTheScreen) {
  REQUIRE_DISPLAY();
  LateApp* app = nullptr;
  auto loop = open_late(app);
  ASSERT_TRUE(loop);
  settle(*loop);
  const uint64_t shown = loop->presented(ViewportId::root());
  loop->inject(ViewportId::root(), Event::key_event(Key::a, true));
  settle(*loop);
  EXPECT_EQ(app->count, 1);
  EXPECT_EQ(app->drawn, 1);  // a frame after the press drew the new count
  EXPECT_GT(loop->presented(ViewportId::root()), shown);

  // A popup opened after its place in the frame is measured, hidden, for a frame first.
  loop->inject(ViewportId::root(), Event::key_event(Key::a, false));
  settle(*loop);
  loop->inject(ViewportId::root(), Event::key_event(Key::f2, true));
  settle(*loop);
  EXPECT_TRUE(app->popup_shown);
}

TEST(WindowTest, AnimationFramesComeAtMostAtTheDisplaysRate) {
  REQUIRE_DISPLAY();
  LateApp* app = nullptr;
  auto loop = open_late(app);
  ASSERT_TRUE(loop);
  settle(*loop);
  app->animate = 1000;
  loop->context().request_repaint();
  const uint64_t built = loop->frames(ViewportId::root());
  auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < 500ms) loop->step(0.05);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double rate = 1.0 / loop->context().state().refresh().count();
  const auto frames = static_cast<double>(loop->frames(ViewportId::root()) - built);
  std::printf("%.0f animation frames in %.2f s at %.0f Hz\n", frames, seconds, rate);
  EXPECT_GT(frames, 0);
  EXPECT_LE(frames, seconds * rate + 3);
}

// A widget's animation (the kit's wish to go on drawing): one frame a refresh of the display,
// not frames back to back, unless the frame time is fixed; input still gets its frame at once.
struct FadingApp : App {
  bool fading = true;
  int frames = 0;
  void draw(Context&) override {
    ++frames;
    ImGui::GetBackgroundDrawList()->AddRectFilled({10, 10}, {10.0f + static_cast<float>(frames % 50), 30},
                                                  IM_COL32(40, 90, 200, 255));
    if (fading) keep_drawing();
  }
  Color clear_color() const override { return Color::rgb(255, 255, 255); }
};

TEST(WindowTest, AnAnimationAsksForItsNextFrameAtTheDisplaysNextRefresh) {
  REQUIRE_DISPLAY();
  for (const float frame_seconds : {0.0f, 1.0f / 60}) {
    SCOPED_TRACE(frame_seconds);
    FadingApp* app = nullptr;
    WindowOptions o;
    o.visible = false;
    o.title = "Blende";
    o.inner_size = {200, 100};
    auto loop = Loop::create(o, [&](Context&) {
      auto a = std::make_unique<FadingApp>();
      app = a.get();
      return a;
    }, LoopOptions{.frame_seconds = frame_seconds});
    ASSERT_TRUE(loop.has_value()) << loop.error().message;
    // A display refreshed every ten seconds: a frame built in less leaves the next one waiting.
    (*loop)->context().state().set_refresh(std::chrono::seconds(10));
    app->fading = false;
    settle(**loop);
    app->fading = true;
    (*loop)->context().request_repaint();
    const int before = app->frames;
    (*loop)->step(0);
    ASSERT_EQ(app->frames, before + 1);
    const std::optional<double> next = (*loop)->next_repaint_in();
    ASSERT_TRUE(next);
    if (frame_seconds > 0) {
      EXPECT_EQ(*next, 0) << "with a fixed frame time the animation's frames follow at once";
    } else {
      EXPECT_GT(*next, 1.0) << "the animation's next frame waits for the display";
      EXPECT_LE(*next, 10.0);
      // A key pressed meanwhile is drawn at once.
      (*loop)->inject(ViewportId::root(), Event::key_event(Key::a, true));
      (*loop)->step(0);
      EXPECT_EQ(app->frames, before + 2);
    }
  }
}

// A page of text with a box and a caret of their own that the test moves and blinks.
struct PageApp : App {
  Vec2 box{40, 40};
  bool caret = true;
  float scroll = 0;  // the lines moved up by this many pixels

  void draw(Context&) override {
    ImDrawList& l = *ImGui::GetBackgroundDrawList();
    for (int i = 0; i < 30; ++i) {
      const std::string line = "Zeile " + std::to_string(i + 1) + " mit Text, der gleich bleibt, Zeile um Zeile.";
      l.AddText({10, 8.0f + 14 * static_cast<float>(i) - scroll}, IM_COL32(30, 30, 30, 255), line.c_str());
    }
    l.AddRectFilled({box.x, box.y}, {box.x + 60, box.y + 40}, IM_COL32(40, 90, 200, 160), 6);
    if (caret) l.AddLine({200, 200}, {200, 218}, IM_COL32(0, 0, 0, 255), 1.5f);
    l.AddRectFilled({0, 280}, {400, 300}, IM_COL32(220, 220, 240, 255));
  }
  Color clear_color() const override { return Color::rgb(255, 255, 255); }
};

// A hidden 400 × 300 window drawing a PageApp, which `app` points to.
auto page_window(PageApp*& app, RenderPath path = RenderPath::automatic, bool visible = false) {
  WindowOptions o;
  o.visible = visible;
  o.title = "Seite";
  o.inner_size = {400, 300};
  return Loop::create(o, [&app](Context&) {
    auto a = std::make_unique<PageApp>();
    app = a.get();
    return a;
  }, LoopOptions{.render_path = path});
}

// What the window system shows of a window: its pixels read back from the X server.
Image on_screen(const Loop& loop) {
  Image out;
  auto id = loop.native_window_id(ViewportId::root());
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!id || SDL_GetWindowWMInfo(SDL_GetWindowFromID(*id), &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return out;
  Display* d = info.info.x11.display;
  XWindowAttributes a;
  XGetWindowAttributes(d, info.info.x11.window, &a);
  XImage* img = XGetImage(d, info.info.x11.window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                          AllPlanes, ZPixmap);
  if (img == nullptr) return out;
  out = Image::filled(a.width, a.height, 0, 0, 0, 255);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(img, x, y);
      uint8_t* o = &out.rgba[(static_cast<size_t>(y) * a.width + x) * 4];
      o[0] = static_cast<uint8_t>(p >> 16);
      o[1] = static_cast<uint8_t>(p >> 8);
      o[2] = static_cast<uint8_t>(p);
    }
  XDestroyImage(img);
  return out;
}

// The screen shows the picture the frame drew, also after frames that redraw a part of it and
// after a rest, for both ways of drawing. A display of its own: no other window covers it.
TEST(WindowTest, TheScreenShowsTheFramesPicture) {
  REQUIRE_DISPLAY();
  auto own = testsupport::OwnDisplay::start();
  ASSERT_TRUE(own.has_value()) << "Xvfb did not start";
  for (RenderPath path : both_paths) {
    SCOPED_TRACE(name_of(path));
    PageApp* app = nullptr;
    auto made = page_window(app, path, true);
    ASSERT_TRUE(made) << made.error().message;
    Loop& loop = **made;
    const std::function<void(PageApp&)> steps[] = {
        [](PageApp&) {},
        [](PageApp& a) { a.caret = false; },
        [](PageApp& a) { a.box = {150, 100}; },
        // Scrolled by whole lines: the screen's rows move as the picture's do.
        [](PageApp& a) { a.scroll = 28; },
        [](PageApp& a) { a.scroll = 14; },
        [&loop](PageApp& a) {
          loop.rest();
          a.caret = true;
        },
    };
    int n = 0;
    for (const auto& step : steps) {
      ++n;
      step(*app);
      loop.context().request_repaint();
      settle(loop);
      // The window system takes a moment to map the window and show what was sent: wait
      // until the screen shows it.
      long differing = -1;
      std::optional<Image> shot;
      testsupport::eventually([&] {
        SDL_PumpEvents();
        settle(loop);
        auto taken = loop.screenshot(ViewportId::root());
        if (!taken) return false;
        shot = std::move(*taken);
        const Image screen = on_screen(loop);
        if (screen.width != shot->width || screen.height != shot->height) return false;
        differing = 0;
        for (int y = 0; y < screen.height; ++y)
          for (int x = 0; x < screen.width; ++x)
            differing += std::memcmp(screen.pixel(x, y), shot->pixel(x, y), 3) != 0;
        return differing == 0;
      });
      ASSERT_TRUE(shot) << n;
      EXPECT_EQ(differing, 0) << "step " << n;
    }
  }
}

// Rows of a colour each down a large window, a box across some of them: every row of the
// picture is told apart from its neighbours.
struct StripesApp : App {
  int height = 0;
  void draw(Context&) override {
    ImDrawList& l = *ImGui::GetBackgroundDrawList();
    const float w = ImGui::GetIO().DisplaySize.x;
    for (int y = 0; y < height; ++y)
      l.AddRectFilled({0, static_cast<float>(y)}, {w, static_cast<float>(y + 1)},
                      IM_COL32(y % 251, (y * 7) % 253, 255 - y % 241, 255));
    l.AddRectFilled({100, 90}, {700, 650}, IM_COL32(250, 250, 250, 140), 12);
  }
  Color clear_color() const override { return Color::rgb(255, 255, 255); }
};

// A window as large as the programs' is handed to the screen in bands on several threads: the
// screen shows each of its rows where the frame drew it, at every size such bands come in.
TEST(WindowTest, ALargeWindowsScreenShowsTheFramesPicture) {
  REQUIRE_DISPLAY();
  auto own = testsupport::OwnDisplay::start();
  ASSERT_TRUE(own.has_value()) << "Xvfb did not start";
  const Vec2 sizes[] = {{1440, 900}, {1001, 777}, {1920, 301}};
  for (const Vec2 size : sizes) {
    SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
    StripesApp* app = nullptr;
    WindowOptions o;
    o.title = "Streifen";
    o.inner_size = size;
    auto made = Loop::create(o, [&app, &size](Context&) {
      auto a = std::make_unique<StripesApp>();
      a->height = static_cast<int>(size.y);
      app = a.get();
      return a;
    }, LoopOptions{.render_path = RenderPath::software});
    ASSERT_TRUE(made) << made.error().message;
    Loop& loop = **made;
    long differing = -1;
    testsupport::eventually([&] {
      SDL_PumpEvents();
      settle(loop);
      auto shot = loop.screenshot(ViewportId::root());
      if (!shot) return false;
      const Image screen = on_screen(loop);
      if (screen.width != shot->width || screen.height != shot->height) return false;
      differing = 0;
      for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) differing += std::memcmp(screen.pixel(x, y), shot->pixel(x, y), 3) != 0;
      return differing == 0;
    });
    EXPECT_EQ(differing, 0);
  }
}

// A frame that changes a few pixels redraws only their rectangle over the kept picture; what
// it shows is what drawing the whole frame shows.
TEST(WindowTest, APartlyRedrawnFrameShowsWhatAWholeFrameShows) {
  REQUIRE_DISPLAY();
  for (RenderPath path : both_paths) {
  SCOPED_TRACE(name_of(path));
  PageApp* app = nullptr;
  auto made = page_window(app, path);
  ASSERT_TRUE(made) << made.error().message;
  Loop& loop = **made;
  settle(loop);
  auto first = loop.screenshot(ViewportId::root());
  ASSERT_TRUE(first);
  struct Step {
    const char* what;
    std::function<void(PageApp&)> change;
  };
  const Step steps[] = {
      {"the caret goes", [](PageApp& a) { a.caret = false; }},
      {"the caret comes back", [](PageApp& a) { a.caret = true; }},
      {"the box moves over the text", [](PageApp& a) { a.box = {150, 100}; }},
      {"the box moves back", [](PageApp& a) { a.box = {40, 40}; }},
  };
  for (const Step& s : steps) {
    s.change(*app);
    loop.context().request_repaint();
    settle(loop);
    auto part = loop.screenshot(ViewportId::root());
    ASSERT_TRUE(part) << s.what;
    loop.rebuild_fonts();  // new textures: the next frame is drawn whole
    auto whole = loop.screenshot(ViewportId::root());
    ASSERT_TRUE(whole) << s.what;
    EXPECT_TRUE(part->rgba == whole->rgba) << s.what;
  }
  // Back where it started, it shows the first picture again.
  auto last = loop.screenshot(ViewportId::root());
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->rgba == first->rgba);
  }
}

// A window at rest lets go of its framebuffers; the frames after it, and the parts redrawn
// over what they drew, show what whole frames show.
TEST(WindowTest, AFrameAfterARestShowsWhatAWholeFrameShows) {
  REQUIRE_DISPLAY();
  for (RenderPath path : both_paths) {
  SCOPED_TRACE(name_of(path));
  PageApp* app = nullptr;
  auto made = page_window(app, path);
  ASSERT_TRUE(made) << made.error().message;
  Loop& loop = **made;
  settle(loop);
  auto first = loop.screenshot(ViewportId::root());
  ASSERT_TRUE(first);
  struct Step {
    const char* what;
    bool rest;  // the window rests before the change
    std::function<void(PageApp&)> change;
  };
  const Step steps[] = {
      {"the caret goes after a rest", true, [](PageApp& a) { a.caret = false; }},
      {"the box moves over what that frame drew", false, [](PageApp& a) { a.box = {150, 100}; }},
      {"the box moves back after a rest", true, [](PageApp& a) { a.box = {40, 40}; }},
      {"the caret comes back over that", false, [](PageApp& a) { a.caret = true; }},
  };
  for (const Step& s : steps) {
    if (s.rest) loop.rest();
    s.change(*app);
    loop.context().request_repaint();
    settle(loop);
    auto shown = loop.screenshot(ViewportId::root());
    ASSERT_TRUE(shown) << s.what;
    if (s.rest) continue;  // drawn after it, the next step's part lands on this picture
    loop.rebuild_fonts();  // new textures: the next frame is drawn whole
    auto whole = loop.screenshot(ViewportId::root());
    ASSERT_TRUE(whole) << s.what;
    EXPECT_TRUE(shown->rgba == whole->rgba) << s.what;
  }
  // Back where it started, also right after a rest, it shows the first picture again.
  loop.rest();
  auto last = loop.screenshot(ViewportId::root());
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->rgba == first->rgba);
  }
}

// The stand-in interface font is baked from bytes the atlas does not own (the file mapped, not
// copied into the heap for the whole run), and a rebuild after a rest, which may have dropped
// those pages, bakes the same glyphs again.
TEST(WindowTest, TheStandInFontIsNotCopiedAndBuildsAgainAfterARest) {
  REQUIRE_DISPLAY();
  TESTSUPPORT_NEEDS(std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) << "no DejaVu Sans";
  CountingApp* app = nullptr;
  auto loop = open(app);
  ASSERT_TRUE(loop);
  settle(*loop);
  auto first = loop->screenshot(ViewportId::root());
  ASSERT_TRUE(first) << first.error().message;
  ImFontAtlas& atlas = loop->fonts();
  ASSERT_FALSE(atlas.ConfigData.empty());
  for (const ImFontConfig& cfg : atlas.ConfigData) {
    EXPECT_FALSE(cfg.FontDataOwnedByAtlas) << cfg.Name;
    EXPECT_GT(cfg.FontDataSize, 100000) << cfg.Name;  // the file's font, not the built-in one
  }
  for (int round = 0; round < 2; ++round) {
    loop->rest();
    loop->rebuild_fonts();
    auto again = loop->screenshot(ViewportId::root());
    ASSERT_TRUE(again) << again.error().message;
    ASSERT_FALSE(atlas.Fonts.empty());
    EXPECT_NE(atlas.Fonts[0]->FindGlyphNoFallback(U'K'), nullptr) << round;
    EXPECT_TRUE(again->rgba == first->rgba) << round;
  }
}

// A scroll area the last frame did not draw keeps no draw buffers once the loop rests, the
// windows drawn keep theirs, and the area draws as before when it shows again.
TEST(WindowTest, AreasNoLongerDrawnLetGoOfTheirBuffers) {
  REQUIRE_DISPLAY();
  CountingApp* app = nullptr;
  auto loop = open(app);
  ASSERT_TRUE(loop);
  app->child_rects = 4000;
  loop->context().request_repaint();
  settle(*loop);
  auto shown = loop->screenshot(ViewportId::root());
  ASSERT_TRUE(shown) << shown.error().message;
  auto area = [] { return draw_buffers("/lang").value_or(DrawBuffers{-1, -1}); };
  auto root = [] { return draw_buffers("root").value_or(DrawBuffers{-1, -1}); };
  ASSERT_GE(area().vertices, 0) << "no scroll area";
  ASSERT_GE(root().vertices, 0) << "no root window";
  EXPECT_GE(area().vertices, 4 * 4000);
  app->child_rects = 0;
  loop->context().request_repaint();
  settle(*loop);
  EXPECT_GE(area().vertices, 4 * 4000);  // the toolkit keeps them a minute
  loop->rest();
  EXPECT_EQ(area().vertices, 0);
  EXPECT_EQ(area().indices, 0);
  EXPECT_GT(root().vertices, 0);
  app->child_rects = 4000;
  loop->context().request_repaint();
  settle(*loop);
  auto again = loop->screenshot(ViewportId::root());
  ASSERT_TRUE(again) << again.error().message;
  EXPECT_TRUE(again->rgba == shown->rgba);
}

// Fonts given to the loop are added and rasterised on a thread of their own while the window
// opens (the atlas is built when the loop is made), and the window draws with them exactly the
// picture it draws with the same fonts added after it opened.
TEST(WindowTest, FontsGivenToTheLoopAreBakedWhileTheWindowOpensAndDrawTheSame) {
  REQUIRE_DISPLAY();
  const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  TESTSUPPORT_NEEDS(std::filesystem::exists(file)) << "no DejaVu Sans";
  auto add = [file](ImFontAtlas& atlas) {
    ImFontConfig cfg;
    cfg.PixelSnapH = false;
    return atlas.AddFontFromFileTTF(file, 23.0f, &cfg) != nullptr && atlas.AddFontFromFileTTF(file, 11.5f) != nullptr;
  };
  std::optional<Image> expected;
  {
    CountingApp* app = nullptr;
    auto loop = open(app);
    ASSERT_TRUE(loop);
    loop->fonts().Clear();
    ASSERT_TRUE(add(loop->fonts()));
    loop->rebuild_fonts();
    settle(*loop);
    auto shot = loop->screenshot(ViewportId::root());
    ASSERT_TRUE(shot) << shot.error().message;
    expected = std::move(*shot);
  }
  std::optional<std::thread::id> added_on;
  LoopOptions given;
  given.fonts = [&](ImFontAtlas& atlas) {
    added_on = std::this_thread::get_id();
    return add(atlas);
  };
  CountingApp* app = nullptr;
  auto loop = open(app, given);
  ASSERT_TRUE(loop);
  ASSERT_TRUE(added_on.has_value());
  EXPECT_NE(*added_on, std::this_thread::get_id()) << "the fonts were added on the loop's own thread";
  EXPECT_TRUE(loop->fonts().IsBuilt()) << "the first frame was left to rasterise them";
  ASSERT_EQ(loop->fonts().Fonts.Size, 2);
  EXPECT_EQ(app->root_frames, 0);
  settle(*loop);
  auto shown = loop->screenshot(ViewportId::root());
  ASSERT_TRUE(shown) << shown.error().message;
  EXPECT_TRUE(shown->rgba == expected->rgba);
  std::printf("screenshot: %s\n", testing::save(*shown, "window-fonts-given.png").c_str());
}

// A focused text field's caret asks for a frame when it next appears or disappears, and the
// window draws nothing else while left alone.
TEST(WindowTest, AFieldsBlinkingCaretDrawsAFramePerBlink) {
  REQUIRE_DISPLAY();
  CountingApp* app = nullptr;
  auto loop = open(app, LoopOptions{.scripted_input = true}, false);
  ASSERT_TRUE(loop);
  settle(*loop);
  const int before = app->root_frames;
  auto idle = [&] {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < 2s) loop->step(0.25);
  };
  idle();
  EXPECT_EQ(app->root_frames, before);  // no caret: nothing
  app->focus_field = true;
  loop->context().request_repaint();
  settle(*loop);
  const int focused = app->root_frames;
  idle();
  // On for 0.8 s after the focus, then 0.4 s off and 0.8 s on: two changes in two seconds.
  const int blinks = app->root_frames - focused;
  std::printf("%d frames in two seconds with a blinking caret\n", blinks);
  EXPECT_GE(blinks, 1);
  EXPECT_LE(blinks, 3);
}

// The file dialogs' toolkit starts and builds a chooser on a thread of its own; a second
// call starts nothing more, and the toolkit answers afterwards.
TEST(ServicesWindowTest, DialogsArePreparedBesideTheWindow) {
  prepare_dialogs();
  prepare_dialogs();
  ASSERT_TRUE(testsupport::eventually(dialogs_prepared, 60s));
  auto board = make_system_clipboard();
  // The tests share one X server: another test's window may take the clipboard with a later
  // time stamp in between, and the server then turns this claim down once.
  EXPECT_TRUE(testsupport::eventually([&] { return board->set_html("<b>x</b>", "x").has_value(); }, 10s));
}

}  // namespace
}  // namespace plattform::gui
