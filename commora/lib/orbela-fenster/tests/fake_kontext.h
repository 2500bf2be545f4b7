// A scripted GUI context for the host's logic: frames run on demand, commands are recorded,
// and what the window system would report (focus, minimised, outer rectangle) is set by hand.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "plattform/gui/context.h"

namespace fenster::test {

using plattform::gui::RawInput;
using plattform::gui::ViewportCommand;
using plattform::gui::ViewportId;
using plattform::gui::ViewportInfo;
using plattform::gui::WindowOptions;

struct FakeCtx {
  struct Viewport {
    WindowOptions options;
    std::function<void(FakeCtx&)> draw;
    ViewportInfo report;  // what the window system reports
    ViewportInfo frame;   // of the current or last frame
    bool close_pending = false;
    bool registered = false;
    std::vector<plattform::gui::Event> events;  // input for its next frame
  };

  std::map<ViewportId, Viewport> viewports_;
  ViewportId current_ = ViewportId::root();
  std::vector<std::pair<ViewportId, ViewportCommand>> sent;
  std::vector<ViewportId> repaints;
  bool ended = false;  // the root window closed: the loop ends

  FakeCtx() { viewports_[ViewportId::root()]; }

  // The interface the host uses.
  ViewportId current_viewport() const { return current_; }
  const ViewportInfo& info() const { return viewports_.at(current_).frame; }
  std::optional<ViewportInfo> viewport_info(ViewportId id) const {
    auto it = viewports_.find(id);
    if (it == viewports_.end()) return std::nullopt;
    return it->second.report;
  }
  std::vector<ViewportId> viewports() const {
    std::vector<ViewportId> out;
    for (auto& [id, v] : viewports_) out.push_back(id);
    return out;
  }
  void send(ViewportId id, ViewportCommand cmd) {
    sent.emplace_back(id, cmd);
    auto it = viewports_.find(id);
    if (it == viewports_.end()) return;
    it->second.frame.commands.push_back(cmd);
    if (cmd.kind == ViewportCommand::Kind::close) it->second.close_pending = true;
    if (cmd.kind == ViewportCommand::Kind::hide) it->second.report.visible = false;
  }
  void show_viewport_deferred(ViewportId id, WindowOptions o, std::function<void(FakeCtx&)> draw) {
    auto [it, added] = viewports_.try_emplace(id);
    if (added) it->second.options = std::move(o);
    it->second.draw = std::move(draw);
    it->second.registered = true;
  }
  void request_repaint(ViewportId id = ViewportId::root()) { repaints.push_back(id); }

  // The user asks to close a window (its title bar's close button).
  void user_close(ViewportId id) { viewports_.at(id).close_pending = true; }
  Viewport& vp(ViewportId id) { return viewports_.at(id); }
  bool has(ViewportId id) const { return viewports_.count(id) != 0; }

  // One frame of a viewport, as the GUI loop runs it.
  template <class Host>
  void frame(Host& host, ViewportId id) {
    if (!has(id)) return;
    current_ = id;
    Viewport& v = viewports_.at(id);
    v.frame = v.report;
    v.frame.commands.clear();
    v.frame.close_requested = std::exchange(v.close_pending, false);
    RawInput raw;
    raw.events = std::exchange(v.events, {});
    host.raw_input(*this, id, raw);
    if (id.is_root()) {
      host.logic(*this);
      for (auto& [vid, vv] : viewports_) vv.registered = vid.is_root();
      host.draw(*this);
      std::erase_if(viewports_, [](auto& kv) { return !kv.second.registered; });
    } else {
      auto draw = v.draw;
      draw(*this);
    }
    if (!has(id)) return;
    if (viewports_.at(id).frame.closes()) {
      if (id.is_root()) ended = true;
      else viewports_.erase(id);
    }
    current_ = ViewportId::root();
  }

  // A root frame, then one frame of every further window.
  template <class Host>
  void round(Host& host) {
    frame(host, ViewportId::root());
    for (ViewportId id : viewports())
      if (!id.is_root()) frame(host, id);
  }

  std::vector<ViewportCommand::Kind> sent_to(ViewportId id) const {
    std::vector<ViewportCommand::Kind> out;
    for (auto& [to, c] : sent)
      if (to == id) out.push_back(c.kind);
    return out;
  }
};

}  // namespace fenster::test
