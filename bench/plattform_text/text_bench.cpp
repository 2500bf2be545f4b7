// 20,000 different paragraphs of 200 characters in Carlito 11 pt with bold and italic words,
// wrapped at 450 pt: laid out cold (nothing cached), warm (unchanged, from the galley cache),
// and by Pango with the same fonts, attributes and width. Prints our speed against Pango's.
#include <benchmark/benchmark.h>
#include <pango/pangoft2.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "plattform/text/layout.h"
#include "plattform/text/utf.h"

namespace {

using namespace plattform::text;

constexpr int paragraph_count = 20000;
constexpr size_t paragraph_chars = 200;
constexpr float wrap_points = 450;

struct Paragraph {
  LayoutJob job;
  std::vector<std::tuple<int, int, int>> spans;  // kind (1 bold, 2 italic), byte start, byte end
};

const std::vector<Paragraph>& paragraphs() {
  static const std::vector<Paragraph> all = [] {
    // A vocabulary of a few thousand words, used with Zipf-like frequencies as in real prose:
    // the international words of the suite's languages plus words built from syllables.
    std::vector<std::string> words = {"Umsatz", "Grüße", "für", "die", "Straße", "Köln", "Ağaç",
                                      "ığdır", "İzmir", "şeker", "Łódź", "zażółć", "gęślą", "jaźń",
                                      "Bericht", "Quartal", "Tabelle", "und", "mit", "Ölpreis",
                                      "über", "Äpfel", "Zeile", "Spalte", "Formel", "Ergebnis"};
    const char* syllables[] = {"ge", "ver", "an", "ber", "schaft", "lung", "kei", "ten", "ra", "mo",
                               "dü", "ğa", "ły", "że", "ös", "ta", "ni", "ka", "pf", "sch"};
    std::mt19937 rng(42);
    std::uniform_int_distribution<size_t> syl(0, std::size(syllables) - 1);
    std::uniform_int_distribution<int> syl_count(1, 4);
    while (words.size() < 3000) {
      std::string w;
      for (int k = syl_count(rng); k > 0; --k) w += syllables[syl(rng)];
      if (rng() % 3 == 0) w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
      words.push_back(w);
    }
    std::vector<double> weights(words.size());
    for (size_t i = 0; i < weights.size(); ++i) weights[i] = 1.0 / static_cast<double>(i + 1);
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    TextFormat regular{.family = "Carlito", .size = 11};
    TextFormat bold = regular, italic = regular;
    bold.weight = 700;
    italic.italic = true;
    std::vector<Paragraph> out(paragraph_count);
    for (int p = 0; p < paragraph_count; ++p) {
      Paragraph& para = out[p];
      para.job.wrap_width = wrap_points;
      size_t chars = 0;
      std::string text;
      for (int w = 0; chars < paragraph_chars; ++w) {
        std::string word = words[pick(rng)];
        word += (w + p) % 13 == 0 ? ", " : " ";
        std::u32string cs = decode_utf8(word);
        if (chars + cs.size() > paragraph_chars) cs.resize(paragraph_chars - chars);
        word = encode_utf8(cs);
        int kind = w % 7 == 3 ? 1 : w % 11 == 5 ? 2 : 0;
        int start = static_cast<int>(text.size());
        text += word;
        if (kind) para.spans.emplace_back(kind, start, static_cast<int>(text.size()));
        para.job.append(word, kind == 1 ? bold : kind == 2 ? italic : regular);
        chars += cs.size();
      }
    }
    return out;
  }();
  return all;
}

FontLibrary& fonts() {
  static FontLibrary lib;
  return lib;
}

void warm_up_fonts() {
  // Opening the faces once is not part of any paragraph's cost; one untimed pass also lets the
  // heap grow to its working size, so that the first benchmark does not pay for page faults
  // the others do not see.
  static bool done = [] {
    LayoutCache cache(fonts());
    for (const Paragraph& p : paragraphs()) cache.get(p.job);
    return true;
  }();
  (void)done;
}

void BM_Ours_Cold(benchmark::State& state) {
  warm_up_fonts();
  for (auto _ : state) {
    LayoutCache cache(fonts());
    for (const Paragraph& p : paragraphs()) benchmark::DoNotOptimize(cache.get(p.job));
    state.PauseTiming();
    cache.clear();
    state.ResumeTiming();
  }
  state.counters["per_paragraph"] =
      benchmark::Counter(paragraph_count, benchmark::Counter::kIsIterationInvariantRate |
                                              benchmark::Counter::kInvert);
}

// No word shaped before: the word cache is emptied before every paragraph.
void BM_Ours_Cold_NoWordCache(benchmark::State& state) {
  warm_up_fonts();
  for (auto _ : state) {
    LayoutCache cache(fonts());
    for (const Paragraph& p : paragraphs()) {
      fonts().clear_shaping_cache();
      benchmark::DoNotOptimize(cache.get(p.job));
    }
    state.PauseTiming();
    cache.clear();
    state.ResumeTiming();
  }
  state.counters["per_paragraph"] =
      benchmark::Counter(paragraph_count, benchmark::Counter::kIsIterationInvariantRate |
                                              benchmark::Counter::kInvert);
}

void BM_Ours_Warm(benchmark::State& state) {
  warm_up_fonts();
  LayoutCache cache(fonts());
  for (const Paragraph& p : paragraphs()) cache.get(p.job);
  for (auto _ : state) {
    for (const Paragraph& p : paragraphs()) benchmark::DoNotOptimize(cache.get(p.job));
  }
  state.counters["per_paragraph"] =
      benchmark::Counter(paragraph_count, benchmark::Counter::kIsIterationInvariantRate |
                                              benchmark::Counter::kInvert);
}

PangoContext* pango_context() {
  static PangoContext* ctx = [] {
    PangoFontMap* map = pango_ft2_font_map_new();
    // 72 dpi: one Pango point is one unit, as in our layout.
    pango_ft2_font_map_set_resolution(PANGO_FT2_FONT_MAP(map), 72, 72);
    return pango_font_map_create_context(map);
  }();
  return ctx;
}

PangoLayout* pango_layout_of(const Paragraph& p) {
  PangoLayout* layout = pango_layout_new(pango_context());
  PangoFontDescription* desc = pango_font_description_from_string("Carlito 11");
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_width(layout, static_cast<int>(wrap_points * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_text(layout, p.job.text.data(), static_cast<int>(p.job.text.size()));
  PangoAttrList* attrs = pango_attr_list_new();
  for (auto [kind, start, end] : p.spans) {
    PangoAttribute* a = kind == 1 ? pango_attr_weight_new(PANGO_WEIGHT_BOLD)
                                  : pango_attr_style_new(PANGO_STYLE_ITALIC);
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    pango_attr_list_insert(attrs, a);
  }
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
  return layout;
}

void BM_Pango_Cold(benchmark::State& state) {
  for (int i = 0; i < 10; ++i) {
    PangoLayout* l = pango_layout_of(paragraphs()[i]);
    pango_layout_get_line_count(l);
    g_object_unref(l);
  }
  std::vector<PangoLayout*> kept;
  kept.reserve(paragraph_count);
  for (auto _ : state) {
    for (const Paragraph& p : paragraphs()) {
      PangoLayout* l = pango_layout_of(p);
      PangoRectangle ink, logical;
      pango_layout_get_extents(l, &ink, &logical);  // forces the layout
      benchmark::DoNotOptimize(logical);
      kept.push_back(l);
    }
    state.PauseTiming();
    for (PangoLayout* l : kept) g_object_unref(l);
    kept.clear();
    state.ResumeTiming();
  }
  state.counters["per_paragraph"] =
      benchmark::Counter(paragraph_count, benchmark::Counter::kIsIterationInvariantRate |
                                              benchmark::Counter::kInvert);
}

BENCHMARK(BM_Ours_Cold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ours_Cold_NoWordCache)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ours_Warm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Pango_Cold)->Unit(benchmark::kMillisecond)->Iterations(3);

// Collects the times per paragraph so that the ratio can be printed at the end.
class Reporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> per_paragraph_us;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("per_paragraph");
      if (it != r.counters.end()) per_paragraph_us[r.benchmark_name()] = it->second.value * 1e6;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.per_paragraph_us;
  auto get = [&](const char* prefix) {
    for (auto& [name, us] : t) {
      if (name.rfind(prefix, 0) == 0) return us;
    }
    return 0.0;
  };
  double cold = get("BM_Ours_Cold/"), fresh = get("BM_Ours_Cold_NoWordCache"), warm = get("BM_Ours_Warm"), pango = get("BM_Pango_Cold");
  std::printf("\n%d paragraphs of %zu characters\n", paragraph_count, paragraph_chars);
  if (cold > 0) std::printf("  ours cold  %8.2f us/paragraph (goal < 40; faces open, words seen before)\n", cold);
  if (fresh > 0) std::printf("  ours cold, no word shaped before %8.2f us/paragraph\n", fresh);
  if (warm > 0) std::printf("  ours warm  %8.3f us/paragraph (goal < 2)\n", warm);
  if (pango > 0) std::printf("  Pango      %8.2f us/paragraph\n", pango);
  if (cold > 0 && pango > 0) std::printf("  Pango / ours (cold) = %.2f\n", pango / cold);
  if (fresh > 0 && pango > 0) std::printf("  Pango / ours (no word cache) = %.2f\n", pango / fresh);
  benchmark::Shutdown();
  return 0;
}
