// Keeping a bounded number of a long list of events as it is read: those nearest to a span.
// A calendar answer may hold far more events than any view can show; this keeps memory and the
// views' work bounded whatever the service sends.
#pragma once

#include <cstddef>
#include <vector>

#include "postiva/engine/model.h"

namespace postiva::model {

// Keeps at most `limit` of the events offered: those meeting [from, to) first, then by their
// gap to it; at equal gaps the one offered first. What comes out keeps the order offered.
class Nearest {
 public:
  Nearest(Time from, Time to, std::size_t limit);
  void offer(Event event);
  // Whether an event was left out.
  bool cut() const noexcept { return cut_; }
  std::vector<Event> take() &&;

 private:
  struct Kept {
    Time gap = 0;
    std::size_t order = 0;
    Event event;
  };
  Time from_, to_;
  std::size_t limit_;
  std::size_t offered_ = 0;
  bool cut_ = false;
  std::vector<Kept> kept_;  // a heap with the farthest on top once full
};

}  // namespace postiva::model
