// The window host: one process shows several document windows. The first is the GUI
// layer's root window, which owns the loop; every further window is a deferred viewport with
// its own window state. Each frame the host serves the registry's requests and the program's
// open-document events, routes input and drawing, keeps the active window current and ends
// the process when the last window is gone.
//
// The host is generic over the program's window type W, which provides
//   std::string title() const;                          title of a new window
//   void frame(Ctx&);                                   draws the whole window for one frame
//   void input(Ctx&, ViewportId, plattform::gui::RawInput&);   its share of the raw input
//   void oeffnen(Ctx&, const std::string& path);        a file that reached this window
// and over the GUI context Ctx (plattform::gui::Context; tests use a scripted double).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "fenster/register.h"
#include "plattform/gui/context.h"

namespace fenster::host {

using plattform::gui::RawInput;
using plattform::gui::ViewportCommand;
using plattform::gui::WindowOptions;

// An event of the program's event source.
struct Ereignis {
  struct Oeffnen {
    std::string pfad;
    bool operator==(const Oeffnen&) const = default;
  };
  struct Beenden {
    bool operator==(const Beenden&) const = default;
  };
  std::variant<Oeffnen, Beenden> was;
  bool operator==(const Ereignis&) const = default;
};

// The id of the n-th window opened through the factory (n from 1); never the root id.
inline ViewportId fenster_id(std::uint64_t n) { return ViewportId::derive("orbela-fenster", n); }

// [SECTION] KINDER: the extra windows' state, reachable by viewport id

struct KindBasis {
  virtual ~KindBasis() = default;
};

// The storage of one extra window.
template <class W>
struct Kind : KindBasis {
  explicit Kind(std::unique_ptr<W> w) : fenster(std::move(w)) {}
  std::unique_ptr<W> fenster;
  std::vector<std::string> pfade;  // files waiting to be opened in it
  bool closed = false;
};

// Main-thread map from viewport id to each extra window's record.
std::map<ViewportId, std::unique_ptr<KindBasis>>& kinder();

// Takes the record out of the map, runs f on it when it is a Kind<W>, and puts it back (over
// anything that appeared under the id meanwhile), so window code may open windows itself.
// Returns whether f ran.
template <class W, class F>
bool with_kind(ViewportId id, F&& f) {
  auto& map = kinder();
  auto it = map.find(id);
  if (it == map.end()) return false;
  std::unique_ptr<KindBasis> record = std::move(it->second);
  map.erase(it);
  auto* kind = dynamic_cast<Kind<W>*>(record.get());
  if (kind != nullptr) f(*kind);
  kinder()[id] = std::move(record);
  return kind != nullptr;
}

// A close was requested for the current viewport this frame and its frame did not cancel it.
template <class Ctx>
bool closes(const Ctx& ctx) {
  return ctx.info().closes();
}

// Callback of one extra window's frame.
template <class W, class Ctx>
void draw(Ctx& ctx, ViewportId id) {
  with_kind<W>(id, [&](Kind<W>& k) {
    if (k.closed) return;
    note_focus(ctx, id);
    for (std::string& p : std::exchange(k.pfade, {})) k.fenster->oeffnen(ctx, p);
    k.fenster->frame(ctx);
    if (closes(ctx)) {
      k.closed = true;
      ctx.send(id, ViewportCommand::of(ViewportCommand::Kind::hide));
      ctx.request_repaint(ViewportId::root());  // the next logic step prunes it
    }
  });
}

namespace detail {
void verbinde_menue();
}

// [SECTION] The host

// One extra window as the host sees it.
struct Platz {
  WindowOptions optionen;
  ViewportId id;
  std::uint64_t nummer = 0;  // 1 for the first window opened through the factory
  bool shown = false;
};

template <class W, class Ctx = plattform::gui::Context>
class Fenster {
 public:
  using Factory = std::function<std::unique_ptr<W>(Ctx&, std::vector<std::string>)>;
  using Quelle = std::function<std::vector<Ereignis>()>;

  // Records the context for wake-ups and makes the root window the active one.
  Fenster(Ctx& ctx, WindowOptions vorlage, std::unique_ptr<W> haupt, Factory factory)
      : vorlage_(std::move(vorlage)), haupt_(std::move(haupt)), factory_(std::move(factory)) {
    detail::verbinde_menue();
    auto wecker = std::make_shared<Wecker>([&ctx] { ctx.request_repaint(ViewportId::root()); });
    stand([&](Stand& s) {
      s.context = std::move(wecker);
      s.active = ViewportId::root();
    });
  }
  ~Fenster() {
    // Requests from other threads must not wake a loop that is gone.
    if (auto w = stand([](Stand& s) { return std::exchange(s.context, nullptr); })) w->trennen();
    for (const Platz& p : plaetze_) kinder().erase(p.id);
  }
  Fenster(const Fenster&) = delete;
  Fenster& operator=(const Fenster&) = delete;

  void set_quelle(Quelle q) { quelle_ = std::move(q); }

  // [SECTION] Logic step, once per root frame before drawing
  void logic(Ctx& ctx) {
    std::vector<Ereignis> events = quelle_ ? quelle_() : std::vector<Ereignis>{};
    for (Anfrage& a : nimm_anfragen()) {
      if (std::holds_alternative<Anfrage::Beenden>(a.was))
        events.push_back(Ereignis{Ereignis::Beenden{}});
      else
        open_window(ctx, std::move(std::get<Anfrage::Oeffnen>(a.was).argumente));
    }
    for (Ereignis& e : events) {
      if (std::holds_alternative<Ereignis::Beenden>(e.was))
        beenden(ctx);
      else
        oeffnen(ctx, std::move(std::get<Ereignis::Oeffnen>(e.was).pfad));
    }
    prune();
    if (!haupt_ && plaetze_.empty()) {
      ctx.send(ViewportId::root(), ViewportCommand::of(ViewportCommand::Kind::close));
      return;
    }
    nach_vorne(ctx);
    if (haupt_)
      for (std::string& p : std::exchange(pfade_, {})) haupt_->oeffnen(ctx, p);
  }

  // [SECTION] Drawing step of the root viewport
  void draw(Ctx& ctx) {
    const ViewportId root = ViewportId::root();
    if (haupt_) {
      note_focus(ctx, root);
      haupt_->frame(ctx);
      if (closes(ctx) && !plaetze_.empty()) {
        // The loop lives in the root window: keep it, invisible, while other windows remain.
        ctx.send(root, ViewportCommand::of(ViewportCommand::Kind::cancel_close));
        ctx.send(root, ViewportCommand::of(ViewportCommand::Kind::hide));
        haupt_.reset();
        pfade_.clear();
        if (aktiv_id() == root) set_aktiv(plaetze_.back().id);
      }
    }
    for (Platz& p : plaetze_) {
      ViewportId id = p.id;
      ctx.show_viewport_deferred(id, p.optionen, [id](Ctx& c) { host::draw<W>(c, id); });
      p.shown = true;
      ctx.request_repaint(id);
    }
    if (!haupt_ && plaetze_.empty())
      ctx.send(root, ViewportCommand::of(ViewportCommand::Kind::close));
  }

  // [SECTION] Raw input, per viewport and frame before its drawing
  // A file dropped on a window is opened by that window, as an open-document event would be.
  void raw_input(Ctx& ctx, ViewportId id, RawInput& raw) {
    std::vector<std::string> drops;
    std::erase_if(raw.events, [&](plattform::gui::Event& e) {
      if (e.kind != plattform::gui::Event::Kind::file_dropped) return false;
      drops.push_back(std::move(e.text));
      return true;
    });
    if (id.is_root()) {
      if (!haupt_) return;
      for (std::string& p : drops) pfade_.push_back(std::move(p));  // opened in this frame's logic step
      haupt_->input(ctx, id, raw);
      return;
    }
    with_kind<W>(id, [&](Kind<W>& k) {
      if (k.closed) return;
      for (std::string& p : drops) k.pfade.push_back(std::move(p));  // opened before its frame
      k.fenster->input(ctx, id, raw);
    });
  }

  plattform::gui::Color clear_color() const {
    return haupt_ ? plattform::gui::Color::premultiplied(8, 8, 8, 180) : plattform::gui::Color::transparent();
  }

  // Opens a window through the factory, placed 26 points right of and below the active one.
  void open_window(Ctx& ctx, std::vector<std::string> argumente) {
    std::unique_ptr<W> w = factory_(ctx, std::move(argumente));
    ++zaehler_;
    ViewportId id = fenster_id(zaehler_);
    WindowOptions o = vorlage_;
    o.title = w->title();
    if (auto active = aktiv_id()) {
      if (auto info = ctx.viewport_info(*active); info && info->outer_rect)
        o.position = plattform::gui::Vec2{info->outer_rect->min.x + 26, info->outer_rect->min.y + 26};
    }
    kinder()[id] = std::make_unique<Kind<W>>(std::move(w));
    plaetze_.push_back(Platz{std::move(o), id, zaehler_, false});
    set_aktiv(id);
    ctx.request_repaint(ViewportId::root());
  }

  // Read access for programs and tests.
  W* haupt() { return haupt_.get(); }
  const std::vector<Platz>& plaetze() const { return plaetze_; }  // test hook
  const std::vector<std::string>& haupt_pfade() const { return pfade_; }  // test hook
  std::uint64_t zaehler() const { return zaehler_; }

 private:
  // Every window is asked to close; each may cancel in its next frame.
  void beenden(Ctx& ctx) {
    std::vector<ViewportId> ids;
    if (haupt_) ids.push_back(ViewportId::root());
    for (const Platz& p : plaetze_) ids.push_back(p.id);
    for (ViewportId id : ids) {
      ctx.send(id, ViewportCommand::of(ViewportCommand::Kind::focus));
      ctx.send(id, ViewportCommand::of(ViewportCommand::Kind::close));
    }
  }

  // A file from outside goes to the active extra window, else the main window, else the
  // newest extra window; with no window at all it opens one. An empty path (a second start
  // without files) brings that window forward and opens nothing in it.
  void oeffnen(Ctx& ctx, std::string pfad) {
    std::optional<ViewportId> ziel;
    auto active = aktiv_id();
    for (const Platz& p : plaetze_)
      if (active && p.id == *active) ziel = p.id;
    if (pfad.empty()) {
      if (!ziel && !haupt_ && !plaetze_.empty()) ziel = plaetze_.back().id;
      if (!ziel && !haupt_) {
        open_window(ctx, {});
        return;
      }
      const ViewportId id = ziel ? *ziel : ViewportId::root();
      ctx.send(id, ViewportCommand::of(ViewportCommand::Kind::focus));
      ctx.request_repaint(id);
      return;
    }
    if (!ziel && haupt_) {
      pfade_.push_back(std::move(pfad));
      ctx.send(ViewportId::root(), ViewportCommand::of(ViewportCommand::Kind::focus));
      ctx.request_repaint(ViewportId::root());
      return;
    }
    if (!ziel && !plaetze_.empty()) ziel = plaetze_.back().id;
    if (!ziel) {
      open_window(ctx, {std::move(pfad)});
      return;
    }
    with_kind<W>(*ziel, [&](Kind<W>& k) { k.pfade.push_back(std::move(pfad)); });
    ctx.send(*ziel, ViewportCommand::of(ViewportCommand::Kind::focus));
    ctx.request_repaint(*ziel);
  }

  void prune() {
    std::vector<ViewportId> weg;
    std::erase_if(plaetze_, [&](const Platz& p) {
      bool offen = false;
      with_kind<W>(p.id, [&](Kind<W>& k) { offen = !k.closed; });
      if (!offen) weg.push_back(p.id);
      return !offen;
    });
    for (ViewportId id : weg) {
      kinder().erase(id);
      if (aktiv_id() != id) continue;
      if (!plaetze_.empty())
        set_aktiv(plaetze_.back().id);
      else if (haupt_)
        set_aktiv(ViewportId::root());
    }
  }

  // A window opened while every window is minimised or covered would never be drawn.
  void nach_vorne(Ctx& ctx) {
    bool neu = false;
    for (const Platz& p : plaetze_) neu = neu || !p.shown;
    if (!neu) return;
    for (ViewportId id : ctx.viewports()) {
      auto info = ctx.viewport_info(id);
      bool unsichtbar = info && (info->minimised.value_or(false) || !info->visible.value_or(true));
      if (!unsichtbar) return;
    }
    std::optional<ViewportId> ziel;
    if (haupt_) {
      ziel = ViewportId::root();
    } else {
      for (const Platz& p : plaetze_)
        if (p.shown) ziel = p.id;
    }
    if (!ziel) return;
    ctx.send(*ziel, ViewportCommand::of(ViewportCommand::Kind::restore));
    ctx.send(*ziel, ViewportCommand::of(ViewportCommand::Kind::focus));
  }

  WindowOptions vorlage_;
  std::unique_ptr<W> haupt_;
  std::vector<std::string> pfade_;  // waiting for the main window
  std::vector<Platz> plaetze_;      // extra windows in opening order
  Factory factory_;
  Quelle quelle_;
  std::uint64_t zaehler_ = 0;
};

// The host as the GUI loop's application.
template <class W>
class App : public plattform::gui::App {
 public:
  template <class... Args>
  explicit App(Args&&... args) : host_(std::forward<Args>(args)...) {}
  void raw_input(plattform::gui::Context& ctx, ViewportId id, RawInput& raw) override {
    host_.raw_input(ctx, id, raw);
  }
  void logic(plattform::gui::Context& ctx) override { host_.logic(ctx); }
  void draw(plattform::gui::Context& ctx) override { host_.draw(ctx); }
  plattform::gui::Color clear_color() const override { return host_.clear_color(); }
  Fenster<W>& host() { return host_; }

 private:
  Fenster<W> host_;
};

}  // namespace fenster::host
