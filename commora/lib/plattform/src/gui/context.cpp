// Context and its bookkeeping: which viewport runs a frame, what was sent to whom, which
// windows are due for a repaint.
#include "context_state.h"

#include <algorithm>
#include <cassert>

namespace plattform::gui {

// [SECTION] ViewportId and ViewportInfo

ViewportId ViewportId::derive(std::string_view salt, uint64_t n) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the text, then the number's bytes
  for (unsigned char c : salt) h = (h ^ c) * 1099511628211ull;
  for (int i = 0; i < 8; ++i) h = (h ^ ((n >> (8 * i)) & 0xff)) * 1099511628211ull;
  return {h == 0 ? 1 : h};
}

bool ViewportInfo::close_cancelled() const {
  return std::any_of(commands.begin(), commands.end(),
                     [](const ViewportCommand& c) { return c.kind == ViewportCommand::Kind::cancel_close; });
}

HitKind hit_test(const std::vector<HitRegion>& regions, Vec2 point) {
  for (auto it = regions.rbegin(); it != regions.rend(); ++it)
    if (it->rect.contains(point)) return it->kind;
  return HitKind::normal;
}

// [SECTION] Repaint requests

void ContextState::request_repaint_at(ViewportId id, Clock::time_point when) {
  {
    std::lock_guard lock(repaint_mutex_);
    auto [it, inserted] = repaint_at_.emplace(id, when);
    if (!inserted) {
      if (it->second <= when) return;  // an earlier request covers this one
      it->second = when;
    }
  }
  if (wake_) wake_();
}

std::vector<ViewportId> ContextState::take_due(Clock::time_point now) {
  std::vector<ViewportId> due;
  std::lock_guard lock(repaint_mutex_);
  for (auto it = repaint_at_.begin(); it != repaint_at_.end();) {
    if (it->second <= now) {
      due.push_back(it->first);
      it = repaint_at_.erase(it);
    } else {
      ++it;
    }
  }
  return due;
}

std::optional<Clock::time_point> ContextState::next_deadline() const {
  std::lock_guard lock(repaint_mutex_);
  std::optional<Clock::time_point> best;
  for (auto& [id, t] : repaint_at_)
    if (!best || t < *best) best = t;
  return best;
}

// [SECTION] Records

ViewportRecord& ContextState::add(ViewportId id, WindowOptions options) {
  assert(!find(id));
  records_.push_back(std::make_unique<ViewportRecord>());
  auto& r = *records_.back();
  r.id = id;
  r.options = std::move(options);
  return r;
}

void ContextState::remove(ViewportId id) {
  std::erase_if(records_, [&](const auto& r) { return r->id == id; });
  std::lock_guard lock(repaint_mutex_);
  repaint_at_.erase(id);
}

ViewportRecord* ContextState::find(ViewportId id) {
  for (auto& r : records_)
    if (r->id == id) return r.get();
  return nullptr;
}

const ViewportRecord* ContextState::find(ViewportId id) const {
  for (auto& r : records_)
    if (r->id == id) return r.get();
  return nullptr;
}

std::vector<ViewportId> ContextState::ids() const {
  std::vector<ViewportId> out;
  for (auto& r : records_) out.push_back(r->id);
  return out;
}

void ContextState::push_event(ViewportId id, Event event) {
  auto* r = find(id);
  if (!r) return;
  r->pending.push_back(std::move(event));
  request_repaint_at(id, Clock::time_point::min());
}

void ContextState::request_close(ViewportId id) {
  auto* r = find(id);
  if (!r) return;
  r->close_pending = true;
  request_repaint_at(id, Clock::time_point::min());
}

// [SECTION] Frame protocol

void ContextState::begin_frame(ViewportId id, ViewportInfo platform, double time, Rect screen, Mods mods,
                               std::optional<Vec2> pointer) {
  auto* r = find(id);
  assert(r && !r->in_frame);
  current_ = id;
  time_ = time;
  r->in_frame = true;
  r->frame_start = Clock::now();
  r->crosshair = false;
  platform.commands.clear();
  platform.close_requested = std::exchange(r->close_pending, false);
  r->info = std::move(platform);
  r->input = RawInput{};
  r->input.events = std::move(r->pending);
  r->pending.clear();
  r->input.time = time;
  r->input.screen_rect = screen;
  r->input.mods = mods;
  r->input.pointer = pointer;
}

std::optional<Clock::time_point> ContextState::frame_start(ViewportId id) const {
  const auto* r = find(id);
  return r ? r->frame_start : std::nullopt;
}

ViewportRecord& ContextState::current_record() {
  auto* r = find(current_);
  assert(r);
  return *r;
}

bool ContextState::end_frame() {
  auto& r = current_record();
  r.in_frame = false;
  return r.info.closes();
}

void ContextState::begin_registration() {
  registering_ = true;
  registering_owner_ = current_;
  newly_registered_.clear();
  for (auto& r : records_)
    if (!r->id.is_root() && r->owner == current_) r->registered = false;
}

void ContextState::register_viewport(ViewportId id, WindowOptions options, std::function<void(Context&)> draw) {
  if (id.is_root() || id == current_) return;
  auto* r = find(id);
  if (!r) {
    if (!registering_) return;
    r = &add(id, std::move(options));
    r->owner = registering_owner_;
    newly_registered_.push_back(id);
  } else if (!registering_ || r->owner != registering_owner_) {
    return;
  }
  r->registered = true;
  r->draw = std::move(draw);
}

ContextState::Registration ContextState::end_registration() {
  Registration out;
  out.added = std::move(newly_registered_);
  newly_registered_.clear();
  registering_ = false;
  for (auto& r : records_)
    if (!r->id.is_root() && r->owner == registering_owner_ && !r->registered) out.dropped.push_back(r->id);
  // A window that goes takes the windows it owns with it.
  for (std::size_t i = 0; i < out.dropped.size(); ++i)
    for (auto& r : records_)
      if (r->owner == out.dropped[i] && std::find(out.dropped.begin(), out.dropped.end(), r->id) == out.dropped.end())
        out.dropped.push_back(r->id);
  return out;
}

void ContextState::send(ViewportId id, ViewportCommand cmd) {
  if (auto* r = find(id)) r->info.commands.push_back(cmd);
  if (cmd.kind == ViewportCommand::Kind::close) {
    request_close(id);
    return;
  }
  if (cmd.kind == ViewportCommand::Kind::cancel_close) return;  // read back by the frame only
  outgoing_.emplace_back(id, std::move(cmd));
  if (auto* r = find(id); r && !r->in_frame) request_repaint_at(id, Clock::time_point::min());
}

std::vector<std::pair<ViewportId, ViewportCommand>> ContextState::take_commands() {
  return std::exchange(outgoing_, {});
}

// [SECTION] Context

Context::Context(std::function<void()> wake) : state_(std::make_unique<ContextState>(std::move(wake))) {}
Context::~Context() = default;

void Context::request_repaint(ViewportId id) { state_->request_repaint_at(id, Clock::time_point::min()); }

void Context::request_repaint_after(ViewportId id, std::chrono::duration<double> delay) {
  state_->request_repaint_at(id, Clock::now() + std::chrono::duration_cast<Clock::duration>(delay));
}

void Context::request_animation_frame(ViewportId id) {
  auto interval = std::chrono::duration_cast<Clock::duration>(state_->refresh());
  auto start = state_->frame_start(id);
  auto* r = state_->find(id);
  Clock::time_point from = start && r && r->in_frame ? *start : Clock::now();
  state_->request_repaint_at(id, from + interval);
}

ViewportId Context::current_viewport() const { return state_->current(); }
RawInput& Context::input() { return state_->current_record().input; }
const ViewportInfo& Context::info() const { return state_->find(state_->current())->info; }
double Context::time() const { return state_->time(); }
void Context::show_crosshair() { state_->current_record().crosshair = true; }
bool Context::crosshair(ViewportId id) const {
  const auto* r = state_->find(id);
  return r && r->crosshair;
}
std::vector<ViewportId> Context::viewports() const { return state_->ids(); }

std::optional<ViewportInfo> Context::viewport_info(ViewportId id) const {
  auto* r = state_->find(id);
  if (!r) return std::nullopt;
  if (r->in_frame || !state_->live_info) return r->info;
  auto live = state_->live_info(id);
  if (!live) return r->info;
  live->close_requested = r->info.close_requested;
  live->commands = r->info.commands;
  return live;
}

void Context::send(ViewportId id, ViewportCommand cmd) { state_->send(id, std::move(cmd)); }

void Context::show_viewport_deferred(ViewportId id, WindowOptions options, std::function<void(Context&)> draw) {
  state_->register_viewport(id, std::move(options), std::move(draw));
}

void Context::set_hit_regions(ViewportId id, std::vector<HitRegion> regions) {
  if (auto* r = state_->find(id)) r->hit_regions = std::move(regions);
}

void Context::copy_text(std::string text) { state_->set_clipboard(std::move(text)); }

}  // namespace plattform::gui
