#include "window/window.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "installer/admin.h"
#include "installer/install.h"
#include "installer/phrases.h"
#include "installer/views.h"
#include "look/dialog.h"
#include "look/palette.h"
#include "look/widgets.h"
#include "plattform/channel.h"
#include "plattform/gui/loop.h"
#include "plattform/gui/texture.h"
#include "plattform/picture_decode.h"
#include "plattform/text/font.h"
#include "plattform/text/interface_fonts.h"

namespace installer::window {

namespace fs = std::filesystem;
namespace gui = plattform::gui;

namespace {

constexpr float WIDTH = 560, HEIGHT = 360, PAD_X = 32, PAD_TOP = 28, COLUMN = 496;
constexpr std::uint64_t ICON_BYTES = 8u << 20;

struct Fonts {
  ImFont* body = nullptr;
  ImFont* title = nullptr;
  ImFont* tile = nullptr;
};

// What the window starts from: the archive, its programs and where they go.
struct Setup {
  plattform::Lang lang = plattform::Lang::De;
  fs::path self;
  std::optional<fs::path> archive;
  Manifest manifest;
  plattform::Result<Layout> layout = Layout{};
  ViewInput view;
};

Setup prepare(const fs::path& self, plattform::Lang lang) {
  Setup s;
  s.lang = lang;
  s.self = self;
  s.archive = find_archive(self);
  std::optional<plattform::Error> refused;
  if (s.archive) {
    if (auto m = read_manifest(*s.archive)) s.manifest = std::move(*m);
    else refused = m.error();  // a signature or file that is not ours: said why, not "missing"
  }
  s.layout = layout_from_env();
  for (const Program& p : s.manifest.programs) s.view.names.push_back(p.name);
  s.view.view = s.manifest.programs.empty() ? View::MissingApps : View::Ready;
  if (refused) {
    s.view.view = View::Failed;
    s.view.error = *refused;
  }
  s.view.version = s.manifest.version;
  if (s.layout) {
    if (auto record = read_record(s.layout->target)) {
      s.view.installed = record->version;
      s.view.downgrade = !s.manifest.version.empty() && compare_versions(s.manifest.version, record->version) < 0;
      s.view.replaces = !s.view.downgrade;
    }
  }
  return s;
}

plattform::Result<Manifest> install_now(const Setup& s) {
  if (!s.layout) return tl::unexpected(s.layout.error());
  if (!s.archive)
    return plattform::fail(plattform::ErrorKind::NotFound, "No suite archive was found beside the installer.",
                           "No suite archive was found beside the installer.");
  InstallOptions options;
  // The window asked before an older version replaces a newer one: its button says so.
  options.allow_downgrade = s.view.downgrade;
  return install_or_ask(*s.archive, *s.layout, s.self.parent_path() / HELPER_NAME, s.lang, options);
}

plattform::Result<Manifest> remove_now(const Setup& s) {
  if (!s.layout) return tl::unexpected(s.layout.error());
  if (auto done = remove_or_ask(*s.layout, s.self.parent_path() / HELPER_NAME, s.lang); !done)
    return tl::unexpected(done.error());
  return Manifest{};
}

class Window : public gui::App {
 public:
  Window(Setup& setup, const Fonts& fonts) : s_(setup), fonts_(fonts) {
    if (s_.archive) {
      for (const Program& p : s_.manifest.programs) {
        std::optional<gui::Texture> icon;
        if (!p.icon.empty()) {
          if (auto bytes = read_entry(*s_.archive, s_.manifest, p.folder + "/" + p.icon, ICON_BYTES)) {
            if (auto picture = plattform::decode_picture(*bytes)) {
              if (auto made = gui::Texture::create(picture->width, picture->height, picture->rgba.data())) {
                icon = std::move(*made);
              }
            }
          }
        }
        tiles_.push_back({p.name, std::move(icon)});
      }
    }
  }
  ~Window() override {
    if (worker_.joinable()) worker_.join();
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Return presses the button; Ctrl+Q quits, as the menu item of other desktops does.
  void raw_input(gui::Context&, gui::ViewportId, gui::RawInput& input) override {
    keys_ = {};
    quit_ = false;
    for (const gui::Event& e : input.events) {
      if (e.kind != gui::Event::Kind::key || !e.pressed) continue;
      if (e.key == gui::Key::enter) keys_.enter = true;
      if (e.key == gui::Key::q && (e.mods.ctrl || e.mods.command)) quit_ = true;
    }
  }

  void logic(gui::Context& ctx) override {
    if (s_.view.view != View::Installing && s_.view.view != View::Removing) return;
    if (auto got = answers_.try_recv()) finish(*got.value);
    else ctx.request_animation_frame(gui::ViewportId::root());
  }

  void draw(gui::Context& ctx) override {
    const look::Palette& pal = look::Palette::of(false, false);
    const Screen screen = installer::screen(s_.view, s_.lang);
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({WIDTH, HEIGHT});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, pal.paper.to_im());
    ImGui::Begin("##installer", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Fonts not baked (a test's window) fall back to the toolkit's own.
    const Fonts f{fonts_.body ? fonts_.body : ImGui::GetFont(), fonts_.title ? fonts_.title : ImGui::GetFont(),
                  fonts_.tile ? fonts_.tile : ImGui::GetFont()};

    // Header: the installer's own picture, the name and what it does.
    const ImVec2 mark{PAD_X, PAD_TOP};
    dl->AddRectFilled(mark, {mark.x + 64, mark.y + 64}, pal.accent.to_im(), 14);
    ImGui::PushFont(f.title);
    const float big = ImGui::GetFontSize() * 1.9f;
    const ImVec2 t_size = f.title->CalcTextSizeA(big, FLT_MAX, 0, "T");
    dl->AddText(f.title, big, {mark.x + 32 - t_size.x / 2, mark.y + 32 - t_size.y / 2}, pal.on_accent.to_im(), "T");
    const float text_x = PAD_X + 64 + 16;
    ImGui::PushFont(f.body);
    const float sub_h = ImGui::CalcTextSize(screen.subtitle.c_str(), nullptr, false, 410).y;
    ImGui::PopFont();
    const float title_h = ImGui::GetTextLineHeight();
    float y = PAD_TOP + 32 - (title_h + 4 + sub_h) / 2;
    ImGui::SetCursorPos({text_x, y});
    ImGui::TextColored(ImColor(pal.text.to_im()), "Tarvolo");
    ImGui::PopFont();
    ImGui::PushFont(f.body);
    ImGui::SetCursorPos({text_x, y + title_h + 4});
    ImGui::PushTextWrapPos(text_x + 410);
    ImGui::TextColored(ImColor(pal.muted.to_im()), "%s", screen.subtitle.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopFont();

    // One tile per program.
    y = PAD_TOP + 64 + 24;
    if (!tiles_.empty()) {
      const float cell = COLUMN / static_cast<float>(tiles_.size());
      ImGui::PushFont(f.tile);
      for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const float cx = PAD_X + cell * (static_cast<float>(i) + 0.5f);
        const ImVec2 a{cx - 36, y}, b{cx + 36, y + 72};
        if (tiles_[i].icon) dl->AddImage(tiles_[i].icon->id(), a, b);
        else dl->AddRectFilled(a, b, pal.sand.to_im(), 16);
        const ImVec2 n = ImGui::CalcTextSize(tiles_[i].name.c_str());
        dl->AddText({cx - n.x / 2, y + 72 + 6}, pal.text.to_im(), tiles_[i].name.c_str());
      }
      ImGui::PopFont();
      y += 72 + 6 + ImGui::GetTextLineHeight() + 24;
    }

    // The message line, then the progress bar and the button.
    ImGui::PushFont(f.body);
    const gui::Color tone = screen.tone == Tone::Alarm ? pal.danger : screen.tone == Tone::Plain ? pal.text : pal.muted;
    ImGui::SetCursorPos({PAD_X, y});
    ImGui::PushTextWrapPos(PAD_X + COLUMN);
    ImGui::TextColored(ImColor(tone.to_im()), "%s", screen.message.c_str());
    ImGui::PopTextWrapPos();
    const float bottom = HEIGHT - 24 - 32;
    if (screen.progress) {
      const ImVec2 a{PAD_X, bottom + 13}, b{PAD_X + 200, bottom + 19};
      dl->AddRectFilled(a, b, pal.sand.to_im(), 3);
      const float phase = std::fmod(static_cast<float>(ctx.time()) * 0.8f, 1.0f);
      const float from = a.x + (200 - 60) * phase;
      dl->AddRectFilled({from, a.y}, {from + 60, b.y}, pal.accent.to_im(), 3);
    }
    const float bw = look::button_width(pal, look::ButtonKind::primary, screen.button, false);
    ImGui::SetCursorPos({PAD_X + COLUMN - bw, bottom});
    ImGui::BeginDisabled(!screen.button_enabled);
    const bool pressed = look::button(pal, look::ButtonKind::primary, screen.button, nullptr, 32).clicked ||
                         (screen.button_enabled && keys_.enter);
    ImGui::EndDisabled();
    bool remove = false;
    if (!screen.secondary.empty()) {
      const float sw = look::button_width(pal, look::ButtonKind::secondary, screen.secondary, false);
      ImGui::SetCursorPos({PAD_X + COLUMN - bw - 12 - sw, bottom});
      remove = look::button(pal, look::ButtonKind::secondary, screen.secondary, nullptr, 32).clicked;
    }
    ImGui::PopFont();
    ImGui::End();
    ImGui::PopStyleColor();

    if (quit_) ctx.send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
    if (pressed) primary(ctx);
    else if (remove) removal(ctx);
  }

  // The secondary button while the suite is installed: removes it on the worker.
  void removal(gui::Context& ctx) {
    s_.view.view = View::Removing;
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([setup = s_, out = sender_, &ctx] {
      out.send(remove_now(setup));
      ctx.request_repaint(gui::ViewportId::root());
    });
  }

  gui::Color clear_color() const override { return look::Palette::of(false, false).paper; }

 private:
  struct Tile {
    std::string name;
    std::optional<gui::Texture> icon;
  };

  void primary(gui::Context& ctx) {
    if (s_.view.view == View::Done || s_.view.view == View::Removed) {
      ctx.send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
      return;
    }
    if (s_.layout) {
      s_.view.open = running_programs(s_.manifest, s_.layout->target);
      if (!s_.view.open.empty()) {
        s_.view.view = View::ProgramsOpen;
        return;
      }
    }
    s_.view.view = View::Installing;
    if (worker_.joinable()) worker_.join();
    // The worker owns a copy of what it reads and answers over the channel.
    worker_ = std::thread([setup = s_, out = sender_, &ctx] {
      out.send(install_now(setup));
      ctx.request_repaint(gui::ViewportId::root());
    });
  }

  void finish(const plattform::Result<Manifest>& done) {
    if (done) {
      s_.view.view = s_.view.view == View::Removing ? View::Removed : View::Done;
    } else {
      s_.view.view = s_.view.view == View::Removing ? View::RemoveFailed : View::Failed;
      s_.view.error = done.error();
    }
  }

  Setup& s_;
  const Fonts& fonts_;
  look::DialogKeys keys_;
  bool quit_ = false;
  std::vector<Tile> tiles_;
  std::thread worker_;
  std::pair<plattform::Sender<plattform::Result<Manifest>>, plattform::Receiver<plattform::Result<Manifest>>> channel_ =
      plattform::channel<plattform::Result<Manifest>>();
  plattform::Sender<plattform::Result<Manifest>>& sender_ = channel_.first;
  plattform::Receiver<plattform::Result<Manifest>>& answers_ = channel_.second;
};

}  // namespace

struct Session {
  Setup setup;
  Fonts fonts;
};

std::shared_ptr<Session> prepare_session(const fs::path& self, plattform::Lang lang) {
  return std::make_shared<Session>(Session{prepare(self, lang), {}});
}

gui::AppFactory window_factory(std::shared_ptr<Session> session) {
  return [session](gui::Context&) { return std::make_unique<Window>(session->setup, session->fonts); };
}

View shown_view(const Session& session) { return session.setup.view.view; }

int run(const fs::path& self, plattform::Lang lang) {
  // Before any thread runs.
  gui::prepare_environment(gui::program_app_id("Tarvolo Installer"));
  Setup setup = prepare(self, lang);
  const char* snapshot = std::getenv("TARVOLO_SNAPSHOT");
  if (snapshot) {
    const char* state = std::getenv("TARVOLO_SNAPSHOT_STATE");
    const std::string_view want = state ? state : "";
    if (want == "fertig") {
      setup.view.view = View::Done;
    } else if (want == "installieren") {
      auto done = install_now(setup);
      if (done) {
        setup.view.view = View::Done;
        std::cout << "installiert\n";
      } else {
        setup.view.view = View::Failed;
        setup.view.error = done.error();
        std::cout << "FEHLER: " << screen(setup.view, lang).message << "\n";
      }
    } else if (want == "offen") {
      setup.view.view = View::ProgramsOpen;
      setup.view.open = {"Penmoro"};
    }
  }

  gui::WindowOptions o;
  o.title = screen(setup.view, lang).title;
  o.inner_size = {WIDTH, HEIGHT};
  o.resizable = false;
  o.app_id = gui::program_app_id("Tarvolo Installer");
  gui::LoopOptions lo;
  if (snapshot) {
    lo.scripted_input = true;
    lo.frame_seconds = 1.0f / 60;
  }
  Fonts fonts;
  auto loop = gui::Loop::create(o, [&](gui::Context&) { return std::make_unique<Window>(setup, fonts); }, lo);
  if (!loop) {
    std::cerr << "tarvolo-installer: " << loop.error().message << "\n";
    return 1;
  }
  plattform::text::FontLibrary library;
  auto baked = plattform::text::bake_interface_fonts(
      (*loop)->fonts(), library, {{"DejaVu Sans", 400, false, 13}, {"DejaVu Sans", 700, false, 22}, {"DejaVu Sans", 500, false, 12}},
      1);
  if (baked && baked->size() == 3) {
    fonts = {(*baked)[0], (*baked)[1], (*baked)[2]};
    (*loop)->rebuild_fonts();
  } else {
    ImFont* fallback = (*loop)->fonts().Fonts.empty() ? nullptr : (*loop)->fonts().Fonts[0];
    fonts = {fallback, fallback, fallback};
  }
  if (!snapshot) {
    (*loop)->run();
    return 0;
  }
  for (int i = 0; i < 3; ++i) (*loop)->step(0);
  auto picture = (*loop)->screenshot(gui::ViewportId::root());
  if (picture) (void)gui::write_png(*picture, snapshot);
  return 0;
}

}  // namespace installer::window
