// Counting the frames a window builds while nothing happens, by the repaints it asked for
// rather than by the wall clock, so that a loaded machine counts what a fast one counts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "plattform/gui/loop.h"

namespace testsupport {

// The frames each of `ids` builds in `seconds` while nothing happens. A step that builds
// frames takes `frame` seconds, or the wait for a repaint asked for later; a repaint due
// beyond `seconds` is not waited for, so a window at rest answers at once.
inline std::vector<std::uint64_t> frames_in(plattform::gui::Loop& loop, double seconds,
                                            const std::vector<plattform::gui::ViewportId>& ids, double frame) {
  auto all = [&] {
    std::uint64_t n = 0;
    for (const plattform::gui::ViewportId id : loop.context().viewports()) n += loop.frames(id);
    return n;
  };
  std::vector<std::uint64_t> before;
  for (const plattform::gui::ViewportId id : ids) before.push_back(loop.frames(id));
  double t = 0;
  // A step that builds nothing takes no time; the bound only ends a broken loop.
  for (int steps = 0; t < seconds && steps < 100000 && loop.running(); ++steps) {
    const std::optional<double> next = loop.next_repaint_in();
    if (!next || t + *next >= seconds) break;
    const std::uint64_t had = all();
    loop.step(*next + 0.05);
    if (all() != had) t += std::max(*next, frame);
  }
  std::vector<std::uint64_t> out;
  for (std::size_t i = 0; i < ids.size(); ++i) out.push_back(loop.frames(ids[i]) - before[i]);
  return out;
}

}  // namespace testsupport
