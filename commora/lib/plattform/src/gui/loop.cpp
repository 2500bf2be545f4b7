// The frame loop: SDL windows with shared GL contexts (or drawn by the processor) and one ImGui
// context each, events routed by window id, frames only when something asked for one, and a
// frame reaches the screen only when its picture differs from the one shown.
//
// Index: [SECTION] Wake-ups  [SECTION] Windows  [SECTION] Events  [SECTION] Frames  [SECTION] Loop
#include "plattform/gui/loop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <map>
#include <mutex>
#include <utility>

#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>

#include "context_state.h"
#include "damage.h"
#include "gl.h"
#include "plattform/dirs.h"
#include "plattform/files.h"
#include "plattform/gui/items.h"
#include "plattform/gui/glyphs.h"
#include "plattform/gui/texture.h"
#include "plattform/memory.h"
#include "renderer.h"
#include "services_internal.h"
#include "sdl_input.h"
#include "soft_present.h"
#include "soft_raster.h"
#include "x11_errors.h"
#include "x11_remap.h"

namespace plattform::gui {

// [SECTION] Wake-ups

namespace {

// How long the windows draw nothing before the loop lets go of what only drawing needs and
// of the allocator's free pages: long enough that a pause in typing keeps both.
constexpr int rest_after_ms = 3000;
// No event for this long after frames is the window going idle, not the pause between two
// wheel steps or keys.
constexpr int idle_after_ms = 300;

// Shared with every thread that may ask for a repaint; outlives the loop if need be.
struct Waker {
  std::mutex mutex;
  bool alive = false;
  uint32_t event_type = 0;
  std::atomic<bool> pending{false};

  void wake() {
    if (pending.exchange(true)) return;  // one wake-up in the queue is enough
    std::lock_guard lock(mutex);
    if (!alive) return;
    SDL_Event ev{};
    ev.type = event_type;
    SDL_PushEvent(&ev);
  }
};

struct Native {
  ViewportId id;
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  ImGuiContext* imgui = nullptr;
  Renderer renderer;    // OpenGL
  SoftRenderer soft;    // the processor
  std::unique_ptr<SoftPresenter> presenter;
  std::vector<Event> backlog;  // events ImGui has not been fed yet
  bool composing = false;
  uint64_t frames = 0;     // built
  uint64_t presented = 0;  // of those, drawn and shown
  uint64_t picture = 0;    // fingerprint of the picture on the screen
  bool stale = true;       // the screen lost or never had it: show the next frame whatever it is
  uint64_t last_counter = 0;
  std::vector<HitRegion> regions;
  int buttons_down = 0;
  // Frames still allowed after input while the picture keeps changing: a click can change
  // what an earlier part of the same frame drew.
  int settle = 3;
  int focus_frames = 0;  // frames run in a row for a focus request to land
  // The picture the renderer keeps, to redraw only what the next one changes; kept only
  // while size, scale, clear colour and textures stay as `kept_geometry` says.
  Scene kept;
  Scene next;  // the memory of the one before, for the next frame's
  std::optional<uint64_t> kept_geometry;
  std::vector<SeenScroll> scrolls;  // the toolkit's scroll areas as the kept picture shows them
  PixelRect last_moved;             // the box of the rows the last frame that moved rows moved
  std::vector<ListBytes> list_bytes;  // this frame's draw lists' bytes, hashed
};

// A fingerprint of what a frame shows: its draw lists, the texture pixels they sample, the
// framebuffer size and the clear colour. Equal fingerprints mean the same pixels.
// `bytes` are the lists' bytes as `list_bytes_of` hashed them.
uint64_t picture_of(const ImDrawData& data, const std::vector<ListBytes>& bytes, int fb_w, int fb_h, Color clear) {
  uint64_t h = 0x9e3779b97f4a7c15ull;
  auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  auto real = [&mix](float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    mix(u);
  };
  mix(static_cast<uint64_t>(fb_w) << 32 | static_cast<uint32_t>(fb_h));
  mix(static_cast<uint64_t>(clear.r) << 24 | static_cast<uint64_t>(clear.g) << 16 | static_cast<uint64_t>(clear.b) << 8 | clear.a);
  mix(texture_changes());
  for (float f : {data.DisplayPos.x, data.DisplayPos.y, data.DisplaySize.x, data.DisplaySize.y,
                  data.FramebufferScale.x, data.FramebufferScale.y})
    real(f);
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList* list = data.CmdLists[l];
    mix(bytes[static_cast<size_t>(l)].vertices);
    mix(bytes[static_cast<size_t>(l)].indices);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      for (float f : {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w}) real(f);
      mix(reinterpret_cast<uintptr_t>(cmd.TextureId));
      mix(static_cast<uint64_t>(cmd.VtxOffset) << 32 | cmd.IdxOffset);
      mix(cmd.ElemCount);
      mix(reinterpret_cast<uintptr_t>(cmd.UserCallback));
      mix(reinterpret_cast<uintptr_t>(cmd.UserCallbackData));
    }
  }
  return h;
}

// What a kept picture's pixels depend on besides its triangles.
uint64_t geometry_of(const ImDrawData& data, int fb_w, int fb_h, Color clear) {
  uint64_t h = 0x9e3779b97f4a7c15ull;
  auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<uint64_t>(fb_w) << 32 | static_cast<uint32_t>(fb_h));
  mix(static_cast<uint64_t>(clear.r) << 24 | static_cast<uint64_t>(clear.g) << 16 | static_cast<uint64_t>(clear.b) << 8 | clear.a);
  mix(texture_changes());
  for (float f : {data.DisplayPos.x, data.DisplayPos.y, data.DisplaySize.x, data.DisplaySize.y,
                  data.FramebufferScale.x, data.FramebufferScale.y}) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    mix(u);
  }
  return h;
}

// A keyboard focus asked for by code (a field focused when its dialog opens) lands a frame or
// two later.
constexpr int FOCUS_FRAMES = 4;  // at most, in a row

bool focus_moving() {
  const ImGuiContext& g = *GImGui;
  return g.NavMoveSubmitted || g.NavMoveForwardToNextFrame || g.NavNextActivateId != 0;
}

// ImGui hides a new window or popup for a frame or two while it measures its contents.
bool laying_out() {
  for (ImGuiWindow* w : GImGui->Windows)
    if (w->Active && (w->HiddenFramesCanSkipItems > 0 || w->HiddenFramesCannotSkipItems > 0)) return true;
  return false;
}

// A modal's backdrop darkens over a few frames; it must reach its strength without input.
bool backdrop_fading() { return ImGui::GetTopMostPopupModal() != nullptr && GImGui->DimBgRatio < 1.0f; }

// Escape closes the open pop-ups (lists, menus and their submenus) over the topmost dialog, which
// takes its own Escape, and is used up by them: the window under them has the focus again, so
// that the next click reaches what lies there instead of only closing a pop-up still open. True
// when the frame's events held one.
bool take_popup_escape(std::vector<Event>& events) {
  const ImGuiContext& g = *GImGui;
  if (g.OpenPopupStack.empty()) return false;
  const ImGuiWindow* top = g.OpenPopupStack.back().Window;
  if (top == nullptr || (top->Flags & ImGuiWindowFlags_Modal) != 0) return false;
  const auto escape = std::find_if(events.begin(), events.end(), [](const Event& e) {
    return e.kind == Event::Kind::key && e.key == Key::escape && e.pressed;
  });
  if (escape == events.end()) return false;
  events.erase(escape);
  return true;
}

// When the active text field's caret next appears or disappears; none without a blinking caret.
std::optional<std::chrono::duration<double>> caret_change_in(const ImGuiIO& io) {
  const ImGuiContext& g = *GImGui;
  if (!io.ConfigInputTextCursorBlink || g.ActiveId == 0 || g.InputTextState.ID != g.ActiveId) return std::nullopt;
  // The toolkit shows the caret while its animation clock, modulo 1.2 s, is at most 0.8 s.
  const float t = g.InputTextState.CursorAnim;
  if (t <= 0) return std::chrono::duration<double>(-t + 0.8 + 0.01);
  const double phase = std::fmod(static_cast<double>(t), 1.2);
  return std::chrono::duration<double>((phase <= 0.8 ? 0.8 : 1.2) - phase + 0.01);
}

SDL_HitTestResult hit_test_callback(SDL_Window*, const SDL_Point* p, void* data) {
  auto* n = static_cast<Native*>(data);
  switch (hit_test(n->regions, {static_cast<float>(p->x), static_cast<float>(p->y)})) {
    case HitKind::normal: return SDL_HITTEST_NORMAL;
    case HitKind::drag: return SDL_HITTEST_DRAGGABLE;
    case HitKind::resize_top_left: return SDL_HITTEST_RESIZE_TOPLEFT;
    case HitKind::resize_top: return SDL_HITTEST_RESIZE_TOP;
    case HitKind::resize_top_right: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HitKind::resize_right: return SDL_HITTEST_RESIZE_RIGHT;
    case HitKind::resize_bottom_right: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    case HitKind::resize_bottom: return SDL_HITTEST_RESIZE_BOTTOM;
    case HitKind::resize_bottom_left: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HitKind::resize_left: return SDL_HITTEST_RESIZE_LEFT;
  }
  return SDL_HITTEST_NORMAL;
}

const char* clipboard_get(void*) {
  static std::string text;
  char* t = SDL_GetClipboardText();
  text = t ? t : "";
  SDL_free(t);
  return text.c_str();
}

void clipboard_set(void*, const char* text) { SDL_SetClipboardText(text); }

void ime_position(int x, int y) {
  SDL_Rect r{x, y, 1, 20};
  SDL_SetTextInputRect(&r);
}

SDL_SystemCursor sdl_cursor(ImGuiMouseCursor c) {
  switch (c) {
    case ImGuiMouseCursor_TextInput: return SDL_SYSTEM_CURSOR_IBEAM;
    case ImGuiMouseCursor_ResizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case ImGuiMouseCursor_ResizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case ImGuiMouseCursor_ResizeEW: return SDL_SYSTEM_CURSOR_SIZEWE;
    case ImGuiMouseCursor_ResizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case ImGuiMouseCursor_ResizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case ImGuiMouseCursor_Hand: return SDL_SYSTEM_CURSOR_HAND;
    case ImGuiMouseCursor_NotAllowed: return SDL_SYSTEM_CURSOR_NO;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

ViewportInfo live_info_of(SDL_Window* w) {
  ViewportInfo info;
  uint32_t flags = SDL_GetWindowFlags(w);
  info.focused = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
  info.minimised = (flags & SDL_WINDOW_MINIMIZED) != 0;
  info.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  info.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  info.visible = (flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_HIDDEN) && !*info.minimised;
  int x = 0, y = 0, w_ = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowSize(w, &w_, &h);
  if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  auto f = [](int v) { return static_cast<float>(v); };
  info.inner_rect = Rect::from_size({f(x), f(y)}, {f(w_), f(h)});
  info.outer_rect = Rect::from_size({f(x - left), f(y - top)}, {f(w_ + left + right), f(h + top + bottom)});
  return info;
}

// Where every program of the suite keeps its linked shader program: the same sources.
std::filesystem::path program_file() { return cache_dir("tarvolo") / "gl-program"; }

bool has_render_node() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return false;
}

// A display server that is busy taking other clients can refuse a connection for a moment;
// without a display SDL would fall back to its offscreen driver and the program would run in
// a window nobody sees. So only a real display will do, asked for a few times.
tl::expected<void, Error> start_video() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");  // SDL_VIDEODRIVER still decides
  std::string why;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (attempt > 0) SDL_Delay(50u << attempt);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return {};
    why = SDL_GetError();
  }
  return plattform::fail_keyed(plattform::ErrorKind::WindowSystem, "no display to open a window on ({})", {why});
}

}  // namespace

RenderPath chosen_render_path(RenderPath asked, const char* setting, bool render_node) {
  if (asked != RenderPath::automatic) return asked;
  const std::string_view s = setting ? setting : "";
  if (s == "gl" || s == "opengl") return RenderPath::opengl;
  if (s == "software") return RenderPath::software;
  return render_node ? RenderPath::opengl : RenderPath::software;
}

RenderPath chosen_render_path(RenderPath asked) {
  if (asked != RenderPath::automatic) return asked;
  return chosen_render_path(asked, std::getenv("TARVOLO_RENDERER"), has_render_node());
}

struct Loop::Impl {
  std::shared_ptr<Waker> waker = std::make_shared<Waker>();
  std::shared_ptr<Context> ctx;
  std::unique_ptr<App> app;
  ImFontAtlas atlas;
  Texture font_texture;
  std::map<ViewportId, std::unique_ptr<Native>> natives;
  Native* root = nullptr;
  LoopOptions options;
  bool running = true;
  bool sdl_up = false;
  uint64_t start_counter = 0;
  std::optional<ViewportId> capture;
  Image captured;
  std::map<SDL_SystemCursor, SDL_Cursor*> cursors;
  std::unique_ptr<RemapWatch> remap;
  bool drop_next_text = false;  // the toolkit's own text of a press whose text came from `remap`
  bool rested = false;          // nothing was drawn since the last rest()
  bool software = false;        // drawn by the processor, without GL
  bool drew_since_trim = false;  // a frame was built since the heap's free pages last went back
  std::thread font_worker;       // LoopOptions::fonts, while the window opens

  // The program's fonts added and rasterised; joined before any toolkit context exists, as
  // the toolkit's allocations count into the current context.
  void join_fonts() {
    if (font_worker.joinable()) font_worker.join();
  }

  void make_current(Native& n) {
    if (!software) SDL_GL_MakeCurrent(n.window, n.gl);
  }
  void root_current() {
    if (root && !software) SDL_GL_MakeCurrent(root->window, root->gl);
  }

  ~Impl();
  ContextState& state() { return ctx->state(); }
  tl::expected<Native*, Error> open_window(ViewportId id, const WindowOptions& o);
  void close_window(ViewportId id);
  Native* native_of_sdl(uint32_t window_id);
  void handle(const SDL_Event& ev);
  void take_remapped_text(const SDL_Event& ev);
  void frame(ViewportId id);
  void apply(ViewportId id, const ViewportCommand& cmd);
  void ensure_fonts();
  void idle();
  void rest();
};

// [SECTION] Windows

tl::expected<Native*, Error> Loop::Impl::open_window(ViewportId id, const WindowOptions& o) {
  auto n = std::make_unique<Native>();
  n->id = id;
  uint32_t flags = (software ? 0u : static_cast<uint32_t>(SDL_WINDOW_OPENGL)) | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (!o.decorations) flags |= SDL_WINDOW_BORDERLESS;
  flags |= o.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  int x = o.position ? static_cast<int>(std::lround(o.position->x)) : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
  int y = o.position ? static_cast<int>(std::lround(o.position->y)) : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
  int w = std::max(1, static_cast<int>(std::lround(o.inner_size.x)));
  int h = std::max(1, static_cast<int>(std::lround(o.inner_size.y)));
  n->window = SDL_CreateWindow(o.title.c_str(), x, y, w, h, flags);
  if (!n->window) return plattform::fail_outside(plattform::ErrorKind::WindowSystem, SDL_GetError());  // SDL's own words
  if (o.min_size)
    SDL_SetWindowMinimumSize(n->window, static_cast<int>(o.min_size->x), static_cast<int>(o.min_size->y));
  if (o.icon && o.icon->width > 0 && o.icon->rgba.size() == static_cast<size_t>(o.icon->width) * o.icon->height * 4) {
    // SDL keeps a copy of the icon for the window's lifetime.
    const Image icon = halved_to(*o.icon, WINDOW_ICON_SIDE);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                                        icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s) {
      SDL_SetWindowIcon(n->window, s);
      SDL_FreeSurface(s);
    }
  }
  if (!o.decorations) SDL_SetWindowHitTest(n->window, hit_test_callback, n.get());
  if (remap) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(n->window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
      remap->watch(info.info.x11.window);
  }

  if (software) {
    set_graphics_available(true, true);
    n->soft.init(options.msaa_samples);
    n->presenter = std::make_unique<SoftPresenter>(n->window);
  } else {
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, root ? 1 : 0);
    root_current();
    n->gl = SDL_GL_CreateContext(n->window);
    if (!n->gl) {
      std::string msg = SDL_GetError();
      SDL_DestroyWindow(n->window);
      root_current();
      return plattform::fail_keyed(plattform::ErrorKind::Graphics, "OpenGL 3.3 context: {}", {msg});
    }
    SDL_GL_MakeCurrent(n->window, n->gl);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    set_graphics_available(true);
    if (auto r = n->renderer.init(options.msaa_samples, program_file()); !r) {
      SDL_GL_DeleteContext(n->gl);
      SDL_DestroyWindow(n->window);
      return tl::unexpected(r.error());
    }
  }

  join_fonts();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  n->imgui = ImGui::CreateContext(&atlas);
  ImGui::SetCurrentContext(n->imgui);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset | ImGuiBackendFlags_HasMouseCursors;
  io.BackendPlatformName = "plattform_sdl2";
  io.BackendRendererName = software ? "plattform_soft" : "plattform_gl33";
  io.GetClipboardTextFn = clipboard_get;
  io.SetClipboardTextFn = clipboard_set;
  io.ImeSetInputScreenPosFn = ime_position;
  setup_imgui_keymap(io);
  ImGui::SetCurrentContext(previous);

  n->last_counter = SDL_GetPerformanceCounter();
  Native* raw = n.get();
  natives[id] = std::move(n);
  if (!root) root = raw;
  state().request_repaint_at(id, Clock::time_point::min());
  return raw;
}

void Loop::Impl::close_window(ViewportId id) {
  auto it = natives.find(id);
  if (it == natives.end()) return;
  Native& n = *it->second;
  make_current(n);
  if (!software) n.renderer.shutdown();
  if (ImGui::GetCurrentContext() == n.imgui) ImGui::SetCurrentContext(nullptr);
  ImGui::DestroyContext(n.imgui);
  if (&n == root) {
    font_texture.release();
    set_graphics_available(false);
    root = nullptr;
  }
  if (n.gl) SDL_GL_DeleteContext(n.gl);
  n.presenter.reset();
  SDL_DestroyWindow(n.window);
  natives.erase(it);
  root_current();
}

Loop::Impl::~Impl() {
  join_fonts();
  std::vector<ViewportId> ids;
  for (auto& [id, n] : natives)
    if (!id.is_root()) ids.push_back(id);
  for (auto id : ids) close_window(id);
  close_window(ViewportId::root());
  app.reset();
  for (auto& [k, c] : cursors) SDL_FreeCursor(c);
  {
    std::lock_guard lock(waker->mutex);
    waker->alive = false;
  }
  if (sdl_up) SDL_Quit();
}

namespace {

// The stand-in font's file, mapped read-only once for the whole process: every loop's atlas
// bakes from it, also again when it is built anew, so the bytes must stay. Mapped, the kernel
// can drop its pages at rest and read them again; a heap copy would stay resident for good.
std::span<const uint8_t> stand_in_font_file() {
  static const std::span<const uint8_t> bytes = [] {
    auto mapped = map_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 64 << 20);
    if (!mapped) return std::span<const uint8_t>{};
    note_rereadable_mapping(mapped->data(), mapped->size());
    return *mapped;
  }();
  return bytes;
}

void rasterise(ImFontAtlas& atlas) {
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // The atlas is coverage only (no colour glyphs): one byte a pixel in the driver, not four,
  // and only as tall as its glyphs fill, not rounded up to a power of two.
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
  for (ImFont* font : atlas.Fonts) fit_glyph_index(*font);
}

}  // namespace

void Loop::Impl::ensure_fonts() {
  if (atlas.IsBuilt() && atlas.TexID != nullptr) return;
  if (atlas.Fonts.empty()) {
    // Arrows and technical signs for shortcut texts (⇧, ⌘, ↩); Greek, super- and subscript
    // digits and the check mark for the signs of buttons and menus (Ω, x₂, ✓); the capital
    // sharp s, letterlike and mathematical signs, the suits, stars, weather and warning signs and
    // the dingbats of the symbol grids (ẞ ™ ≠ ♥ ★ ⚠ ✉ ✗).
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0370, 0x03FF, 0x1E9E, 0x1E9E, 0x2000, 0x206F,
                                     0x2070, 0x209F, 0x20AC, 0x20AC, 0x2100, 0x214F, 0x2190, 0x21FF, 0x2200, 0x22FF,
                                     0x2300, 0x23FF, 0x2600, 0x26FF, 0x2700, 0x27BF, 0};
    const std::span<const uint8_t> file = stand_in_font_file();
    ImFontConfig cfg;
    cfg.FontData = const_cast<uint8_t*>(file.data());
    cfg.FontDataSize = static_cast<int>(file.size());
    cfg.SizePixels = 15.0f;
    cfg.GlyphRanges = ranges;
    ImFont* font = file.empty() ? nullptr : add_font_in_place(atlas, cfg);
    if (!font) atlas.AddFontDefault();
  }
  // Rasterised already when the fonts were added beside the window's opening.
  rasterise(atlas);
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
  auto tex = Texture::create_coverage(w, h, pixels);
  if (tex) {
    font_texture = std::move(*tex);
    atlas.SetTexID(font_texture.id());
    // The texture holds the pixels now; a rebuild rasterises again from the fonts.
    atlas.ClearTexData();
  }
  // Rasterising the glyphs left megabytes of the rasteriser's faces and bitmaps free in the
  // heap, which would stay there until the windows rest.
  give_back_free_memory();
}

// [SECTION] Events

Native* Loop::Impl::native_of_sdl(uint32_t window_id) {
  for (auto& [id, n] : natives)
    if (SDL_GetWindowID(n->window) == window_id) return n.get();
  return nullptr;
}

void Loop::Impl::handle(const SDL_Event& ev) {
  if (ev.type == waker->event_type) {
    waker->pending = false;
    return;
  }
  if (ev.type == SDL_QUIT) {
    state().request_close(ViewportId::root());
    return;
  }
  auto repaint = [&](Native* n) { state().request_repaint_at(n->id, Clock::time_point::min()); };
  if (ev.type == SDL_WINDOWEVENT) {
    Native* n = native_of_sdl(ev.window.windowID);
    if (!n) return;
    const bool input = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                       ev.window.event == SDL_WINDOWEVENT_ENTER || ev.window.event == SDL_WINDOWEVENT_LEAVE;
    if (input && options.scripted_input) return;
    switch (ev.window.event) {
      case SDL_WINDOWEVENT_CLOSE: state().request_close(n->id); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_FOCUS_LOST: {
        Event e;
        e.kind = Event::Kind::focus;
        e.pressed = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        state().push_event(n->id, e);
        break;
      }
      case SDL_WINDOWEVENT_LEAVE: {
        Event e;
        e.kind = Event::Kind::pointer_gone;
        state().push_event(n->id, e);
        break;
      }
      default:
        n->stale = true;  // shown, exposed, resized: the screen needs the picture again
        repaint(n);
        break;
    }
    return;
  }
  if (ev.type == SDL_SYSWMEVENT) {
    take_remapped_text(ev);
    return;
  }
  if (ev.type == SDL_TEXTINPUT && std::exchange(drop_next_text, false)) return;
  uint32_t wid = 0;
  switch (ev.type) {
    case SDL_KEYDOWN: case SDL_KEYUP: wid = ev.key.windowID; break;
    case SDL_TEXTINPUT: wid = ev.text.windowID; break;
    case SDL_TEXTEDITING: wid = ev.edit.windowID; break;
    case SDL_MOUSEMOTION: wid = ev.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: wid = ev.button.windowID; break;
    case SDL_MOUSEWHEEL: wid = ev.wheel.windowID; break;
    case SDL_DROPFILE: wid = ev.drop.windowID; break;
    default: return;
  }
  if (options.scripted_input && ev.type != SDL_DROPFILE) return;
  Native* n = native_of_sdl(wid);
  if (!n) {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    n = focus ? native_of_sdl(SDL_GetWindowID(focus)) : nullptr;
  }
  if (ev.type == SDL_DROPFILE && ev.drop.file) {
    if (n) {
      std::vector<Event> out;
      translate_sdl_event(ev, n->composing, {}, out);
      for (auto& e : out) state().push_event(n->id, std::move(e));
    }
    SDL_free(ev.drop.file);
    return;
  }
  if (!n) return;
  if (ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP) {
    // Keep receiving the pointer while a button is held outside the window.
    n->buttons_down = std::max(0, n->buttons_down + (ev.type == SDL_MOUSEBUTTONDOWN ? 1 : -1));
    SDL_CaptureMouse(n->buttons_down > 0 ? SDL_TRUE : SDL_FALSE);
  }
  std::vector<Event> out;
  translate_sdl_event(ev, n->composing, [] {
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    SDL_free(t);
    return s;
  }, out);
  for (auto& e : out) state().push_event(n->id, std::move(e));
}

// A press on a key remapped for a moment: the text the watcher read while the key still
// meant it replaces the toolkit's, which follows as the next text event if there is one.
void Loop::Impl::take_remapped_text(const SDL_Event& ev) {
  drop_next_text = false;
  const SDL_SysWMmsg* msg = ev.syswm.msg;
  if (!remap || options.scripted_input || msg == nullptr || msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = msg->msg.x11.event;
  if (x.type != KeyPress) return;
  auto text = remap->text_of(x.xkey.time, x.xkey.keycode);
  if (!text) return;
  SDL_Window* focus = SDL_GetKeyboardFocus();
  Native* n = focus ? native_of_sdl(SDL_GetWindowID(focus)) : nullptr;
  if (n == nullptr) return;
  state().push_event(n->id, Event::text_event(*text));
  drop_next_text = true;
}

// [SECTION] Frames

void Loop::Impl::apply(ViewportId id, const ViewportCommand& cmd) {
  auto it = natives.find(id);
  if (it == natives.end()) return;
  SDL_Window* w = it->second->window;
  using K = ViewportCommand::Kind;
  switch (cmd.kind) {
    case K::close: case K::cancel_close: break;
    case K::hide: SDL_HideWindow(w); break;
    case K::show: SDL_ShowWindow(w); break;
    case K::restore: SDL_RestoreWindow(w); break;
    case K::focus: SDL_RaiseWindow(w); break;
    case K::minimise: SDL_MinimizeWindow(w); break;
    case K::maximise: SDL_MaximizeWindow(w); break;
    case K::fullscreen: SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP); break;
    case K::leave_fullscreen: SDL_SetWindowFullscreen(w, 0); break;
    case K::title: SDL_SetWindowTitle(w, cmd.text.c_str()); break;
    case K::inner_size:
      SDL_SetWindowSize(w, std::max(1, static_cast<int>(cmd.size.x)), std::max(1, static_cast<int>(cmd.size.y)));
      break;
  }
}

void Loop::Impl::frame(ViewportId id) {
  rested = false;
  drew_since_trim = true;
  auto nit = natives.find(id);
  ViewportRecord* rec = state().find(id);
  if (nit == natives.end() || !rec) return;
  Native& n = *nit->second;
  make_current(n);
  ImGui::SetCurrentContext(n.imgui);
  ImGuiIO& io = ImGui::GetIO();

  int w = 0, h = 0, fbw = 0, fbh = 0;
  SDL_GetWindowSize(n.window, &w, &h);
  if (software)
    SDL_GetWindowSizeInPixels(n.window, &fbw, &fbh);
  else
    SDL_GL_GetDrawableSize(n.window, &fbw, &fbh);
  uint64_t counter = SDL_GetPerformanceCounter();
  double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  double time = static_cast<double>(counter - start_counter) / freq;
  std::optional<Vec2> pointer;
  if (!options.scripted_input && SDL_GetMouseFocus() == n.window) {
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    pointer = Vec2(static_cast<float>(mx), static_cast<float>(my));
  }
  state().begin_frame(id, live_info_of(n.window), time,
                      Rect::from_size({0, 0}, {static_cast<float>(w), static_cast<float>(h)}),
                      mods_from_sdl(static_cast<uint16_t>(SDL_GetModState())), pointer);

  // The program's code and the widgets see the same events in a frame; the rest waits. Keys
  // wait too while a focus asked for lands, so that they reach the field that gets it.
  size_t share = frame_share(rec->input.events);
  if (n.focus_frames > 0 && n.focus_frames < FOCUS_FRAMES)
    share = static_cast<size_t>(std::find_if(rec->input.events.begin(), rec->input.events.begin() + static_cast<std::ptrdiff_t>(share),
                                             [](const Event& e) { return e.kind == Event::Kind::key || e.kind == Event::Kind::text; }) -
                                rec->input.events.begin());
  if (share < rec->input.events.size()) {
    auto& events = rec->input.events;
    rec->pending.insert(rec->pending.begin(), std::make_move_iterator(events.begin() + static_cast<std::ptrdiff_t>(share)),
                        std::make_move_iterator(events.end()));
    events.resize(share);
  }
  const bool popup_escape = take_popup_escape(rec->input.events);
  app->raw_input(*ctx, id, rec->input);
  if (id.is_root()) app->logic(*ctx);

  n.backlog.insert(n.backlog.end(), rec->input.events.begin(), rec->input.events.end());
  const bool had_input = !n.backlog.empty();
  size_t fed = feed_imgui(io, n.backlog);
  const std::optional<int> press_clicks = primary_press_clicks({n.backlog.data(), fed});
  n.backlog.erase(n.backlog.begin(), n.backlog.begin() + static_cast<std::ptrdiff_t>(fed));

  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  if (w > 0 && h > 0)
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(fbw) / w, static_cast<float>(fbh) / h);
  io.DeltaTime = options.frame_seconds > 0
                     ? options.frame_seconds
                     : std::max(1e-4f, static_cast<float>(static_cast<double>(counter - n.last_counter) / freq));
  n.last_counter = counter;
  ensure_fonts();
  ImGui::NewFrame();
  if (popup_escape) {
    const ImGuiContext& g = *GImGui;
    int level = g.OpenPopupStack.Size;
    while (level > 0 && (g.OpenPopupStack[level - 1].Window == nullptr ||
                         (g.OpenPopupStack[level - 1].Window->Flags & ImGuiWindowFlags_Modal) == 0))
      --level;
    if (level < g.OpenPopupStack.Size) ImGui::ClosePopupToLevel(level, true);
  }
  // A double click is the system's count of the press, not the toolkit's clock: on a slow
  // frame the toolkit would see two single clicks.
  if (press_clicks && io.MouseClicked[0]) {
    const auto count = static_cast<ImU16>(std::clamp(*press_clicks, 1, 3));
    io.MouseClickedCount[0] = io.MouseClickedLastCount[0] = count;
    io.MouseDoubleClicked[0] = count == 2;
  }

  ContextState::Registration reg;
  if (id.is_root()) {
    state().begin_registration();
    app->draw(*ctx);
    reg = state().end_registration();
  } else if (rec->draw) {
    auto draw = rec->draw;
    state().begin_registration();
    draw(*ctx);
    reg = state().end_registration();
  }

  ImGuiMouseCursor cursor = ImGui::GetMouseCursor();
  if (SDL_GetMouseFocus() == n.window) {
    if ((cursor == ImGuiMouseCursor_None && !rec->crosshair) || io.MouseDrawCursor) {
      SDL_ShowCursor(SDL_FALSE);
    } else {
      SDL_SystemCursor sc = rec->crosshair ? SDL_SYSTEM_CURSOR_CROSSHAIR : sdl_cursor(cursor);
      auto& c = cursors[sc];
      if (!c) c = SDL_CreateSystemCursor(sc);
      if (c) SDL_SetCursor(c);
      SDL_ShowCursor(SDL_TRUE);
    }
  }
  if (auto blink = caret_change_in(io)) ctx->request_repaint_after(id, *blink);
  ImGui::Render();
  // Each list's bytes hashed once: the frame's fingerprint and its scene both take them.
  list_bytes_of(*ImGui::GetDrawData(), n.list_bytes);
  const uint64_t picture = picture_of(*ImGui::GetDrawData(), n.list_bytes, fbw, fbh, app->clear_color());
  const bool changed = picture != n.picture;
  const bool capturing = capture && *capture == id;
  if (changed || n.stale || capturing) {
    if (options.present || capturing) {
      const ImDrawData& data = *ImGui::GetDrawData();
      const uint64_t geometry = geometry_of(data, fbw, fbh, app->clear_color());
      Scene& scene = n.next;
      std::vector<SeenScroll> scrolls;
      scene_of(data, fbw, fbh, scene, &n.kept, &n.list_bytes);
      const bool keeps = software ? n.soft.keeps_picture(fbw, fbh) : n.renderer.keeps_picture(fbw, fbh);
      const bool comparable = n.kept_geometry == geometry && keeps;
      if (software) {
        std::optional<Damage> damaged;
        // A screenshot takes the whole picture from the samples.
        const std::vector<ShiftHint> hints = scroll_hints(*GImGui, data, fbh, n.scrolls, n.last_moved, scrolls);
        if (comparable && (!capturing || n.soft.holds_whole())) damaged = damage_of(n.kept, scene, fbw, fbh, hints);
        const std::vector<PixelRect> drawn = n.soft.render(data, fbw, fbh, app->clear_color(), damaged);
        if (const Shift& moved = n.soft.last_shift(); moved.dy != 0 && !moved.to.empty()) {
          n.last_moved = moved.to[0];
          for (const PixelRect& r : moved.to)
            n.last_moved = {std::min(n.last_moved.x0, r.x0), std::min(n.last_moved.y0, r.y0), std::max(n.last_moved.x1, r.x1),
                            std::max(n.last_moved.y1, r.y1)};
        }
        if (capturing) captured = n.soft.read_pixels();
        if (options.present) {
          // The samples' pages stay while frames follow (handed back, each frame would fault
          // in again what it draws); the window going idle hands them back.
          n.presenter->show(n.soft, drawn, n.stale);
        }
      } else {
        std::optional<PixelRect> only;
        if (comparable) only = damage(n.kept, scene, fbw, fbh);
        n.renderer.render(data, fbw, fbh, app->clear_color(), only);
        if (capturing) captured = n.renderer.read_pixels(fbw, fbh);
        SDL_GL_SwapWindow(n.window);
      }
      std::swap(n.kept, n.next);
      n.scrolls.swap(scrolls);
      n.kept_geometry = geometry;
      if (capturing) capture.reset();
    }
    if (!options.present && !capturing) n.kept_geometry.reset();  // the renderer kept an older picture
    ++n.presented;
    n.picture = picture;
    n.stale = false;
  }
  ++n.frames;

  // Frames that follow without being asked for: the rest of the input, one frame after input
  // (a click may change what an earlier part of its frame drew), and while the picture still
  // changes, within the settle budget, or a window is being laid out.
  const bool animating = take_keep_drawing();  // taken in every frame, so that no wish is left over
  const bool fading = animating || backdrop_fading();
  bool again = !n.backlog.empty() || !rec->pending.empty() || laying_out();
  // A few frames for the focus to land, not more: code asking for it in every frame does not
  // keep the window drawing.
  if (!focus_moving()) {
    n.focus_frames = 0;
  } else if (n.focus_frames < FOCUS_FRAMES) {
    ++n.focus_frames;
    again = true;
  }
  if (had_input) {
    n.settle = std::max(n.settle, 2);
    again = true;
  } else if (n.settle > 0 && changed) {
    again = true;
  } else {
    n.settle = 0;
  }
  if (again) {
    state().request_repaint_at(id, Clock::time_point::min());
    if (n.settle > 0) --n.settle;
  } else if (fading) {
    // An animation moves by the clock: a frame a refresh of the display shows as much of it as
    // frames drawn back to back, at a fraction of their cost. With a fixed frame time the
    // animation follows the frames, and they come at once.
    if (options.frame_seconds > 0) {
      state().request_repaint_at(id, Clock::time_point::min());
    } else {
      ctx->request_animation_frame(id);
    }
  }

  bool closes = state().end_frame();
  n.regions = rec->hit_regions;
  if (auto text = state().take_clipboard()) SDL_SetClipboardText(text->c_str());
  for (auto& [target, cmd] : state().take_commands()) apply(target, cmd);

  for (ViewportId added : reg.added) {
    ViewportRecord* r = state().find(added);
    if (!r) continue;
    if (!open_window(added, r->options)) state().remove(added);
  }
  for (ViewportId dropped : reg.dropped) {
    close_window(dropped);
    state().remove(dropped);
  }
  if (closes) {
    if (id.is_root()) {
      running = false;
    } else {
      close_window(id);
      state().remove(id);
      state().request_repaint_at(ViewportId::root(), Clock::time_point::min());
    }
  }
  root_current();
}

namespace {

// The toolkit's windows and scroll areas the last frame did not draw (a closed mail's) keep
// draw buffers as large as their busiest frame; the toolkit itself frees them only in a frame
// after a minute unseen. They take the same room again when they next show.
void let_go_of_hidden_windows(ImGuiContext* c) {
  if (c == nullptr) return;
  for (ImGuiWindow* w : c->Windows)
    if (!w->Active && !w->MemoryCompacted) ImGui::GcCompactTransientWindowBuffers(w);
}

// The kept scene's vectors may hold the room of a busier frame: swapped with the one before.
void fit(Scene& s) {
  s.triangles.shrink_to_fit();
  s.fans.shrink_to_fit();
  s.edges.shrink_to_fit();
  s.bands = SceneBands{};  // worked out again if a comparison needs them
}

}  // namespace

// Going idle after frames: what they built and let go (a closed conversation, a list's pages on
// their way) leaves free pages in the heap, the pages of the picture's samples they drew stay
// resident while the screen holds the picture, the scene before the kept one is only room for
// the next (as large as the busiest frame), the kept one may hold such room too, and windows
// no longer drawn keep their draw buffers; all of it goes back now, not only at rest. It costs
// about a tenth of a millisecond.
void Loop::Impl::idle() {
  for (auto& [id, n] : natives) {
    n->next = Scene{};
    fit(n->kept);
    let_go_of_hidden_windows(n->imgui);
    if (software && n->presenter && n->presenter->keeps_picture()) n->soft.let_go_of_samples();
    if (n->presenter) n->presenter->rest();
  }
  if (!keeps_freed_memory()) give_back_free_memory();
}

// Once the windows have drawn nothing for a while: what only a frame needs goes, and the
// allocator hands its free pages back, which it otherwise keeps for the next large edit.
void Loop::Impl::rest() {
  rested = true;
  for (auto& [id, n] : natives) {
    // The frame the picture was compared with goes with the picture.
    n->kept = Scene{};
    n->next = Scene{};
    n->kept_geometry.reset();
    let_go_of_hidden_windows(n->imgui);
    if (software) {
      n->soft.rest();
      if (n->presenter) n->presenter->rest();
      continue;
    }
    SDL_GL_MakeCurrent(n->window, n->gl);
    n->renderer.rest();
  }
  root_current();
  give_back_free_memory();
  // The font files' pages: read again on the next glyph or shaping that needs them.
  drop_rereadable_pages();
}

namespace {

// libX11 parses the compose table (half a megabyte, 10-15 ms) at every start unless it may keep
// the parsed form in a folder that exists (its own, ~/.compose-cache, seldom does). A user's
// own choice stays.
void keep_compose_table() {
  if (std::getenv("XCOMPOSECACHE") != nullptr) return;
  const std::filesystem::path dir = cache_dir("tarvolo") / "compose";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!ec) setenv("XCOMPOSECACHE", dir.c_str(), 0);
}

}  // namespace

void prepare_environment(std::string_view app_id) {
  prepare_dialog_environment();
  keep_compose_table();
  // Set again only when it differs: an equal value is left as it is.
  const char* wm_class = std::getenv("SDL_VIDEO_X11_WMCLASS");
  if (!app_id.empty() && (wm_class == nullptr || app_id != wm_class))
    setenv("SDL_VIDEO_X11_WMCLASS", std::string(app_id).c_str(), 1);
}

// [SECTION] Loop

Loop::Loop() : impl_(std::make_unique<Impl>()) {}
Loop::~Loop() = default;

tl::expected<std::unique_ptr<Loop>, Error> Loop::create(WindowOptions root, AppFactory factory, LoopOptions options) {
  std::unique_ptr<Loop> loop(new Loop());
  Impl& im = *loop->impl_;
  im.options = options;
  im.software = chosen_render_path(options.render_path) == RenderPath::software;
  // Before the font thread starts; the program's own threads may run already.
  prepare_environment(root.app_id);
  if (!root.app_id.empty()) SDL_SetHint(SDL_HINT_APP_NAME, root.app_id.c_str());
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL keeps the X error handler it finds and puts it back as it quits, while its second
  // connection may still report a wake-up sent to a window closed meanwhile: the filter must be
  // what it finds, not Xlib's handler that ends the program.
  filter_x_errors();
  if (options.fonts) {
    const auto bake = [&atlas = im.atlas, fonts = options.fonts] {
      if (fonts(atlas)) rasterise(atlas);
    };
    try {
      im.font_worker = std::thread(bake);
    } catch (const std::system_error&) {
      bake();  // no thread to be had: the fonts are baked before the window opens
    }
  }
  if (auto up = start_video(); !up) return tl::unexpected(up.error());
  im.sdl_up = true;
  im.waker->event_type = SDL_RegisterEvents(1);
  {
    std::lock_guard lock(im.waker->mutex);
    im.waker->alive = true;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  // Flat drawing without depth or stencil tests: the window needs neither buffer, and a
  // software driver would keep both at the window's size.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  const bool x11 = std::string_view(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "x11";
  if (x11) filter_x_errors();
  if (!options.scripted_input && x11) {
    im.remap = RemapWatch::start();
    if (im.remap) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }

  std::weak_ptr<Waker> weak = im.waker;
  im.ctx = std::make_shared<Context>([weak] {
    if (auto w = weak.lock()) w->wake();
  });
  im.state().live_info = [&im](ViewportId id) -> std::optional<ViewportInfo> {
    auto it = im.natives.find(id);
    if (it == im.natives.end()) return std::nullopt;
    return live_info_of(it->second->window);
  };
  im.state().add(ViewportId::root(), root);
  auto opened = im.open_window(ViewportId::root(), root);
  // No OpenGL 3.3 to be had (no library, or a driver without such a context): the processor
  // draws the windows instead.
  if (!opened && !im.software && options.render_path == RenderPath::automatic) {
    im.software = true;
    if (auto again = im.open_window(ViewportId::root(), root)) opened = again;
  }
  if (!opened) return tl::unexpected(opened.error());
  SDL_StartTextInput();
  if (SDL_DisplayMode mode{}; SDL_GetWindowDisplayMode(im.root->window, &mode) == 0 && mode.refresh_rate > 0)
    im.state().set_refresh(std::chrono::duration<double>(1.0 / mode.refresh_rate));
  im.start_counter = SDL_GetPerformanceCounter();
  im.app = factory(*im.ctx);
  if (!im.app) return plattform::fail_keyed(plattform::ErrorKind::Invalid, "the application factory built nothing");
  return loop;
}

bool Loop::step(double max_wait_seconds) {
  Impl& im = *impl_;
  if (!im.running) return false;
  auto now = Clock::now();
  auto deadline = im.state().next_deadline();
  SDL_Event ev;
  if (!deadline || *deadline > now) {
    double wait = max_wait_seconds;
    if (deadline) wait = std::min(wait, std::chrono::duration<double>(*deadline - now).count());
    int ms = wait >= INT_MAX / 1000.0 ? -1 : static_cast<int>(std::ceil(std::max(0.0, wait) * 1000.0));
    int got = 0;
    // Idle: no event for a moment after frames (not the pause between two wheel steps).
    if (im.drew_since_trim && (ms < 0 || ms > idle_after_ms)) {
      got = SDL_WaitEventTimeout(&ev, idle_after_ms);
      if (!got) {
        im.drew_since_trim = false;
        im.idle();
        if (ms > 0) ms -= idle_after_ms;
      }
    }
    if (!got && !im.rested && (ms < 0 || ms > rest_after_ms)) {
      got = SDL_WaitEventTimeout(&ev, rest_after_ms);
      if (!got) {
        im.rest();
        if (ms > 0) ms -= rest_after_ms;
      }
    }
    if (!got) got = ms < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, ms);
    if (got) im.handle(ev);
  }
  while (SDL_PollEvent(&ev)) im.handle(ev);

  auto due = im.state().take_due(Clock::now());
  std::sort(due.begin(), due.end(), [](ViewportId a, ViewportId b) { return a.is_root() > b.is_root(); });
  for (ViewportId id : due) {
    im.frame(id);
    if (!im.running) break;
  }
  return im.running;
}

void Loop::run() {
  while (step(1e9)) {
  }
}

bool Loop::running() const { return impl_->running; }
RenderPath Loop::render_path() const { return impl_->software ? RenderPath::software : RenderPath::opengl; }

bool Loop::idle() const {
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return false;
  auto next = impl_->ctx->state().next_deadline();
  return !next || *next > Clock::now();
}
std::optional<double> Loop::next_repaint_in() const {
  auto next = impl_->ctx->state().next_deadline();
  if (!next) return std::nullopt;
  const auto now = Clock::now();
  if (*next <= now) return 0.0;  // "due now" may be the clock's earliest time
  return std::chrono::duration<double>(*next - now).count();
}
void Loop::rest() { impl_->rest(); }
Context& Loop::context() { return *impl_->ctx; }
std::shared_ptr<Context> Loop::shared_context() { return impl_->ctx; }
App& Loop::app() { return *impl_->app; }
ImFontAtlas& Loop::fonts() { return impl_->atlas; }

void Loop::rebuild_fonts() {
  impl_->atlas.SetTexID(nullptr);
  impl_->atlas.ClearTexData();
  for (auto& [id, n] : impl_->natives) {
    n->stale = true;
    impl_->state().request_repaint_at(id, Clock::time_point::min());
  }
}

void Loop::inject(ViewportId id, Event event) { impl_->state().push_event(id, std::move(event)); }

tl::expected<Image, Error> Loop::screenshot(ViewportId id) {
  Impl& im = *impl_;
  if (!im.natives.count(id)) return plattform::fail_keyed(plattform::ErrorKind::Invalid, "no such viewport");
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) im.handle(ev);
  im.capture = id;
  im.captured = Image{};
  im.frame(id);
  if (im.captured.width == 0) return plattform::fail_keyed(plattform::ErrorKind::Graphics, "the frame produced no pixels");
  return std::move(im.captured);
}

uint64_t Loop::frames(ViewportId id) const {
  auto it = impl_->natives.find(id);
  return it == impl_->natives.end() ? 0 : it->second->frames;
}

uint64_t Loop::presented(ViewportId id) const {
  auto it = impl_->natives.find(id);
  return it == impl_->natives.end() ? 0 : it->second->presented;
}

std::optional<uint32_t> Loop::native_window_id(ViewportId id) const {
  auto it = impl_->natives.find(id);
  if (it == impl_->natives.end()) return std::nullopt;
  return SDL_GetWindowID(it->second->window);
}

tl::expected<void, Error> run(WindowOptions root, AppFactory factory, LoopOptions options) {
  auto loop = Loop::create(std::move(root), std::move(factory), options);
  if (!loop) return tl::unexpected(loop.error());
  (*loop)->run();
  return {};
}

}  // namespace plattform::gui
