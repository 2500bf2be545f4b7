// The .pptx writer and reader alone: the 100- and 1,000-slide versions of the PDF benchmark's
// deck (text in several scripts, a shape, a table on every fourth slide, one photo shared by
// the others) written to bytes, and those bytes read back. "bytes" is the package's size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "deck.h"
#include "slidora/pptx/reader.h"
#include "slidora/pptx/write.h"

namespace {

slidora::model::Deck sample(int slides) {
  slidora::model::Deck deck = bench_slidora::deck(slides, "photo.png");
  // A stand-in picture: the writer and reader pass its bytes through unread.
  deck.media["photo.png"] = std::make_shared<const std::string>(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(60000, 'p'));
  return deck;
}

void write_deck(benchmark::State& state) {
  const slidora::model::Deck deck = sample(static_cast<int>(state.range(0)));
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = slidora::pptx::write::write_package(deck);
    if (!bytes) {
      state.SkipWithError("write failed");
      return;
    }
    size = bytes->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(write_deck)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A deck of `range(0)` distinct pictures of 20 KB, ten a slide: the time a picture takes must
// not grow with the pictures before it.
void write_pictures(benchmark::State& state) {
  const auto pictures = static_cast<std::size_t>(state.range(0));
  slidora::model::Deck deck = bench_slidora::deck(static_cast<int>(pictures / 10), "photo.png");
  deck.media["photo.png"] = std::make_shared<const std::string>(std::string(20000, 'p'));
  std::uint64_t id = 1u << 30;
  for (std::size_t k = 0; k < pictures; ++k) {
    const std::string name = "Bild " + std::to_string(k) + ".png";
    deck.media[name] = std::make_shared<const std::string>(std::string(20000, static_cast<char>('a' + k % 26)));
    slidora::model::Shape pic = slidora::model::Shape::geom(++id, "Bild", {10, 10, 100, 100}, "rect");
    pic.kind.v = slidora::model::Kind::Picture{name, {0, 0, 0, 0}};
    deck.slides[k / 10].shapes.push_back(pic);
  }
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = slidora::pptx::write::write_package(deck);
    if (!bytes) {
      state.SkipWithError("write failed");
      return;
    }
    size = bytes->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["pictures/s"] =
      benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(write_pictures)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void read_deck(benchmark::State& state) {
  const auto bytes = slidora::pptx::write::write_package(sample(static_cast<int>(state.range(0))));
  if (!bytes) {
    state.SkipWithError("write failed");
    return;
  }
  for (auto _ : state) {
    auto deck = slidora::pptx::read::read_package(*bytes);
    if (!deck) {
      state.SkipWithError("read failed");
      return;
    }
    benchmark::DoNotOptimize(deck);
  }
  state.counters["bytes"] = static_cast<double>(bytes->size());
}
BENCHMARK(read_deck)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
