// The message list's frame over a folder of 1,000 and 100,000 threads while it scrolls, and the
// first page of a search and of the inbox over 100,000 messages of the demonstration backend.
// The frame is the list's own work (placing and painting the rows in view, building the draw
// lists) in a toolkit context without a window; the heap the frames leave behind is reported
// beside it.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <imgui/imgui.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "postiva/engine/demo.h"
#include "postiva/html/plain.h"
#include "postiva/ui/list/list.h"
#include "postiva/ui/mail_app.h"
#include "testsupport/imgui.h"

// Its own namespace: the other view benchmarks of this program are built in one unit with it.
namespace list_view_bench {
namespace {

namespace model = postiva::model;
namespace demo = postiva::demo;
namespace ui = postiva::ui;

std::size_t heap() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

const char* const SUBJECTS[] = {"Angebot Dachsanierung Ahornweg", "Baubesprechung am Montag", "Rechnung 2026-0417",
                                "Lieferverzug Bewehrungsstahl", "Stundenzettel Oktober", "Nachforderung von Unterlagen"};
const char* const NAMES[] = {"Petra Lindner", "Jonas Weber", "Frank Hoffmann", "Sabine Roth", "Dr. Claudia Vogt"};

// The empty demonstration office with `n` conversations of one message each in the inbox.
std::unique_ptr<demo::Demo> office(std::size_t n, model::Time now) {
  auto d = demo::Demo::empty();
  auto s = d->open();
  const std::string box = s->mailboxes.front().id;
  s->messages.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    demo::Stored st;
    model::Message& m = st.message;
    m.id = "m" + std::to_string(i);
    m.mailbox_id = box;
    m.thread_id = "t" + std::to_string(i);
    m.folder = "eingang";
    m.subject = std::string(SUBJECTS[i % 6]) + " " + std::to_string(i);
    m.from = model::Person{NAMES[i % 5], "kontakt" + std::to_string(i % 97) + "@firma.example"};
    m.date = now - static_cast<model::Time>(i) * 600'000;
    m.preview = "Sehr geehrte Frau Brandt, anbei wie besprochen die Unterlagen zum Vorgang " + std::to_string(i) + ".";
    m.text = m.preview;
    m.read = i % 3 != 0;
    m.flagged = i % 7 == 0;
    m.pinned = i == 4;
    if (i % 5 == 0) m.categories = {"Kunde"};
    if (i % 11 == 0) m.categories = {"Baustelle", "Dringend"};
    s->messages.push_back(std::move(st));
  }
  return d;
}

// The list rows of the office's conversations, newest first, as a full load holds them.
std::vector<model::Thread> rows(demo::Demo& d) {
  auto s = d.open();
  std::vector<model::Thread> out;
  out.reserve(s->messages.size());
  const std::vector<std::string> own = s->own_addresses(s->mailboxes.front().id);
  for (const demo::Stored& st : s->messages) {
    out.push_back(demo::State::thread_row(st.message.thread_id, {&st}, own));
    out.back().date = st.message.date;
  }
  return out;
}

void frame(ui::MailApp& app, float wheel) {
  ImGuiIO& io = ImGui::GetIO();
  io.DeltaTime = 1.0f / 60;
  io.MousePos = {260, 500};
  io.MouseWheel = wheel;
  ImGui::NewFrame();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("list", nullptr, ImGuiWindowFlags_NoDecoration);
  ui::list::show(app, {});
  ImGui::End();
  ImGui::Render();
  benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
}

// One frame of the list scrolling by one wheel step, in the middle of the folder.
void BM_ListFrame(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const model::Time now = model::now();
  auto big = office(n, now);
  std::vector<model::Thread> held = rows(*big);
  postiva::worker::Options o;
  o.wait_seconds = 1;
  // The state's own worker serves an empty office; its answers are never taken, so the rows
  // stay those set here.
  auto app = ui::MailApp::make(demo::Demo::empty(), ui::Services{}, ui::Prefs{}, [] {}, now, o);
  app->mailbox = "m";
  app->now = now;
  app->threads = std::move(held);
  app->next_before = now - 10'000'000'000;
  const testsupport::HeadlessImGui h({.display = {520, 900}, .default_font = true, .large_meshes = true});
  frame(*app, 0);
  // To the middle: a wheel step moves the list by at most five lines of the font.
  frame(*app, -static_cast<float>(n) * 80 / 2 / (5 * ImGui::GetFontSize()));
  const std::size_t before = heap();
  float direction = -1;
  for (auto _ : state) {
    frame(*app, direction);
    direction = -direction;
  }
  state.counters["heap_kb"] = static_cast<double>(heap() - before) / 1024;
  state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
}
BENCHMARK(BM_ListFrame)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The first page of hits for a word of every sixth subject, over the whole office.
void BM_SearchFirstPage(benchmark::State& state) {
  auto big = office(static_cast<std::size_t>(state.range(0)), model::now());
  std::size_t found = 0;
  for (auto _ : state) {
    auto hits = big->search("Angebot", std::nullopt);
    if (!hits) {
      state.SkipWithError(hits.error().message.c_str());
      return;
    }
    found = hits->size();
  }
  state.counters["hits"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchFirstPage)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The first page of the inbox, newest first, over the whole office: what a load of the list
// asks of the demonstration backend.
void BM_ThreadsFirstPage(benchmark::State& state) {
  auto big = office(static_cast<std::size_t>(state.range(0)), model::now());
  std::size_t rows = 0;
  for (auto _ : state) {
    auto page = big->threads("p1", "eingang", {});
    if (!page) {
      state.SkipWithError(page.error().message.c_str());
      return;
    }
    rows = page->threads.size();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ThreadsFirstPage)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Opening the largest thread, as far as the first body can show: its 12 messages and the newest
// one's body of 20 KB of plain text with its display blocks, asked in one job (the reading
// pane's frame is not in it). The office's first 12 messages form the thread, as in the
// Maildir of bench/peers/postiva.
void BM_ThreadOpen(benchmark::State& state) {
  auto big = office(static_cast<std::size_t>(state.range(0)), model::now());
  {
    auto s = big->open();
    std::string line = "Sehr geehrte Frau Brandt, die Lieferung der Bewehrung verschiebt sich um zwei Tage.\n";
    std::string text;
    while (text.size() < 20'000) text += line;
    for (std::size_t i = 0; i < 12; ++i) {
      model::Message& m = s->messages[i].message;
      m.thread_id = "t-largest";
      m.subject = i + 1 < 12 ? "Re: Bauabschnitt Nord: Abstimmung" : "Bauabschnitt Nord: Abstimmung";
      m.text = text;
    }
  }
  const std::string box = big->open()->mailboxes.front().id;
  std::size_t blocks = 0;
  for (auto _ : state) {
    auto messages = big->thread(box, "t-largest", "eingang");
    if (!messages || messages->empty()) {
      state.SkipWithError("no thread");
      return;
    }
    auto body = big->body(messages->back().id);
    if (!body) {
      state.SkipWithError(body.error().message.c_str());
      return;
    }
    blocks = postiva::html::plain::from_plain(body->text).blocks.size();
  }
  state.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BM_ThreadOpen)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace list_view_bench
