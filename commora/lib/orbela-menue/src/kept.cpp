// The kept bar: built when its sources change, its items' states refreshed each frame.
#include "menue/kept.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace menue {
namespace {

// Unique in the process, so that two kept bars never share a revision.
std::uint64_t next_revision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

void live_of(std::vector<Entry>& entries, std::vector<Item*>& out) {
  for (Entry& e : entries) {
    if (auto* it = std::get_if<Item>(&e.v)) {
      if (it->follows != Follows::None) out.push_back(it);
    } else if (auto* sub = std::get_if<Submenu>(&e.v)) {
      live_of(sub->entries, out);
    }
  }
}

}  // namespace

bool KeptBar::same(const Sources& now) const {
  return kept_ && now.lang == lang_ && std::equal(now.texts.begin(), now.texts.end(), texts_.begin(), texts_.end());
}

void KeptBar::keep(Bar bar, const Sources& now) {
  bar_ = std::move(bar);
  kept_ = true;
  lang_ = now.lang;
  texts_.assign(now.texts.begin(), now.texts.end());
  live_.clear();
  for (Menu& m : bar_.menus) live_of(m.entries, live_);
  live_of(bar_.help, live_);
  bar_.revision = next_revision();
  ++builds_;
}

const Bar& KeptBar::get(const Sources& now, const std::function<Bar()>& build, const States& states) {
  if (!same(now)) keep(build(), now);
  bool changed = false;
  for (Item* it : live_) {
    const appkit::Status s = states(it->id);
    if (it->follows != Follows::Checked && it->enabled != s.enabled) {
      it->enabled = s.enabled;
      changed = true;
    }
    if (it->follows != Follows::Enabled && it->checked != s.checked) {
      it->checked = s.checked;
      changed = true;
    }
  }
  if (changed) bar_.revision = next_revision();
  return bar_;
}

}  // namespace menue
