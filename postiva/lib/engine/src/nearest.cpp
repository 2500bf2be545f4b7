#include "postiva/engine/nearest.h"

#include <algorithm>
#include <utility>

namespace postiva::model {

namespace {

// Farther first; at equal gaps the later offered one.
bool farther(Time gap_a, std::size_t order_a, Time gap_b, std::size_t order_b) {
  return gap_a != gap_b ? gap_a > gap_b : order_a > order_b;
}

}  // namespace

Nearest::Nearest(Time from, Time to, std::size_t limit) : from_(from), to_(std::max(to, from + 1)), limit_(limit) {}

void Nearest::offer(Event event) {
  // An event of no length counts as one millisecond long, as the views draw it.
  const Time end = std::max(event.end, event.start + 1);
  const Time gap = end <= from_ ? from_ - end + 1 : event.start >= to_ ? event.start - to_ + 1 : 0;
  const std::size_t order = offered_++;
  auto less = [](const Kept& a, const Kept& b) { return farther(b.gap, b.order, a.gap, a.order); };
  if (kept_.size() < limit_) {
    kept_.push_back({gap, order, std::move(event)});
    std::push_heap(kept_.begin(), kept_.end(), less);
    return;
  }
  cut_ = true;
  if (kept_.empty() || !farther(kept_.front().gap, kept_.front().order, gap, order)) return;
  std::pop_heap(kept_.begin(), kept_.end(), less);
  kept_.back() = {gap, order, std::move(event)};
  std::push_heap(kept_.begin(), kept_.end(), less);
}

std::vector<Event> Nearest::take() && {
  std::sort(kept_.begin(), kept_.end(), [](const Kept& a, const Kept& b) { return a.order < b.order; });
  std::vector<Event> out;
  out.reserve(kept_.size());
  for (Kept& k : kept_) out.push_back(std::move(k.event));
  kept_.clear();
  return out;
}

}  // namespace postiva::model
