// Body paragraphs laid out ahead of the page flow on threads of their own, each thread with
// its own font library (FreeType faces belong to one thread), and handed to the flow in
// order. A text made on another thread is taken only when every face it used is the face the
// flow's own library picks for that character (same bytes, same settings), so that what the
// flow gets is what it would have made itself; anything else the flow lays out as before.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "penmoro/layout/fonts.h"
#include "penmoro/layout/paragraph.h"
#include "penmoro/layout/text.h"
#include "penmoro/doc/model.h"

namespace penmoro::layout {

class ShapeAhead {
 public:
  // `workers` threads lay out the body paragraphs of `d` that need no page, measured over the
  // content width `content` at `scale`.
  ShapeAhead(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d, float content, float scale,
             unsigned workers);
  ~ShapeAhead();
  ShapeAhead(const ShapeAhead&) = delete;
  ShapeAhead& operator=(const ShapeAhead&) = delete;

  // The galley of `p` as `galley(fonts, set, d, p, nullopt, available, indent, scale)` on the
  // flow's thread would make it, when one was made ahead; else nothing. Called in body order.
  std::optional<Galley> take(const penmoro::doc::Para& p, float available, float indent);

  // Galleys taken from the other threads so far.
  std::uint64_t taken() const { return taken_; }

  struct Worker;
  struct Slot;

 private:
  void work(Worker& w);
  bool accept(Worker& w, Galley& g, const std::vector<plattform::text::FaceId>& primaries);

  FontContext& fonts_;
  const FontSet& set_;
  const penmoro::doc::Doc& d_;
  const float content_, scale_;
  std::vector<Slot> slots_;  // per body paragraph
  std::mutex mutex_;
  std::condition_variable done_, room_;
  std::size_t next_ = 0;      // the next paragraph a worker may claim
  std::size_t reading_ = 0;   // the paragraph the flow asked for last
  bool stop_ = false;
  std::uint64_t taken_ = 0;
  std::vector<std::unique_ptr<Worker>> workers_;
  std::vector<std::thread> threads_;
};

// How many threads shape paragraphs by default (the flow's own included).
unsigned default_shaping_threads();

}  // namespace penmoro::layout
