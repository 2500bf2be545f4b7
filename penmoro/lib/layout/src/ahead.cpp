#include "ahead.h"

#include <hb.h>

#include <algorithm>
#include <cstring>

#include "penmoro/layout/page.h"
#include "plattform/text/font.h"

namespace penmoro::layout {

using plattform::text::FaceId;

namespace {

// Paragraphs a worker may be ahead of the flow: enough to keep the workers busy, few enough
// that the texts waiting stay small.
constexpr std::size_t kShapeAhead = 64;
constexpr FaceId kNoFace = ~FaceId{0};

// Characters the text engine gives the section's own face, whatever the face has.
bool takes_primary(char32_t c) { return c < 0x20 || c == 0x2028 || c == 0x2029; }

bool has_picture(const penmoro::doc::Para& p) {
  return std::any_of(p.runs.begin(), p.runs.end(), [](const penmoro::doc::Run& r) { return r.image != nullptr; });
}

}  // namespace

// What a face is, whichever library opened it: its description and its bytes.
struct FaceKey {
  plattform::text::FaceInfo info;
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

struct ShapeAhead::Worker {
  std::unique_ptr<plattform::text::FontLibrary> library;
  std::unique_ptr<FontContext> context;
  std::vector<std::shared_ptr<const FaceKey>> keys;  // by face of `library`; the worker's own
  std::vector<FaceId> mapped;  // by face of `library`: the flow's face found the same; the flow's own
};

struct ShapeAhead::Slot {
  enum class State : std::uint8_t { Open, Claimed, Ready, Gone };
  State state = State::Open;
  bool eligible = false;
  float available = 0, indent = 0;
  std::optional<Galley> galley;
  std::vector<FaceId> primaries;  // the worker's face of each section's family
  std::vector<std::pair<FaceId, std::shared_ptr<const FaceKey>>> faces;  // every worker face used
  Worker* by = nullptr;
};

unsigned default_shaping_threads() {
  // The flow and the PDF surface have a thread each; shaping takes what is left, a few at most.
  const unsigned cores = std::thread::hardware_concurrency();
  return cores < 4 ? 1 : std::min(cores - 2, 4u);
}

ShapeAhead::ShapeAhead(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d, float content, float scale,
                       unsigned workers)
    : fonts_(fonts), set_(set), d_(d), content_(content), scale_(scale), slots_(d.body.size()) {
  for (std::size_t i = 0; i < d.body.size(); ++i) {
    const penmoro::doc::Para& p = d.body[i];
    Slot& s = slots_[i];
    // Table cells are measured by their column, pictures fitted with the flow's library.
    s.eligible = !p.cell && !has_picture(p);
    const float indent = drawn_indents(p, false).left;
    s.available = content_ - indent * scale_;
    s.indent = indent * scale_;
  }
  // HarfBuzz makes the default language the first time a buffer asks for it; made here, the
  // workers and this thread only ever read it.
  (void)hb_language_get_default();
  for (unsigned k = 0; k < workers; ++k) workers_.push_back(std::make_unique<Worker>());
  for (auto& w : workers_) threads_.emplace_back([this, worker = w.get()] { work(*worker); });
}

ShapeAhead::~ShapeAhead() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  room_.notify_all();
  for (std::thread& t : threads_) t.join();
  for (auto& w : workers_) {
    w->context.reset();
    w->library.reset();
  }
}

void ShapeAhead::work(Worker& w) {
  w.library = std::make_unique<plattform::text::FontLibrary>();
  set_.install(*w.library);
  w.context = std::make_unique<FontContext>(*w.library);
  auto key_of = [&](FaceId face) {
    if (face >= w.keys.size()) w.keys.resize(face + 1);
    if (!w.keys[face]) {
      auto key = std::make_shared<FaceKey>();
      key->info = w.library->info(face);
      auto bytes = w.library->font_data(face);
      key->data = bytes.data();
      key->size = bytes.size();
      w.keys[face] = std::move(key);
    }
    return w.keys[face];
  };
  for (;;) {
    std::size_t i = 0;
    {
      std::unique_lock lock(mutex_);
      for (;;) {
        while (next_ < slots_.size() && (!slots_[next_].eligible || slots_[next_].state != Slot::State::Open)) ++next_;
        if (stop_ || next_ >= slots_.size()) return;
        if (next_ < reading_ + kShapeAhead) break;
        room_.wait(lock);
      }
      i = next_++;
      slots_[i].state = Slot::State::Claimed;
    }
    Slot& s = slots_[i];
    Galley g = galley(*w.context, set_, d_, d_.body[i], std::nullopt, s.available, s.indent, scale_);
    std::vector<FaceId> primaries;
    std::vector<std::pair<FaceId, std::shared_ptr<const FaceKey>>> faces;
    auto note = [&](FaceId face) {
      for (const auto& [id, key] : faces)
        if (id == face) return;
      faces.emplace_back(face, key_of(face));
    };
    for (const Section& sec : g.text->job.sections) {
      primaries.push_back(w.context->face(sec.format.family));
      note(primaries.back());
    }
    FaceId last = kNoFace;
    for (const Glyph& glyph : g.text->glyphs) {
      if (glyph.face != last) note(last = glyph.face);
    }
    {
      std::lock_guard lock(mutex_);
      s.galley = std::move(g);
      s.primaries = std::move(primaries);
      s.faces = std::move(faces);
      s.by = &w;
      s.state = Slot::State::Ready;
    }
    done_.notify_all();
  }
}

std::optional<Galley> ShapeAhead::take(const penmoro::doc::Para& p, float available, float indent) {
  if (d_.body.empty() || &p < d_.body.data() || &p >= d_.body.data() + d_.body.size()) return std::nullopt;
  const auto i = static_cast<std::size_t>(&p - d_.body.data());
  Slot& s = slots_[i];
  if (!s.eligible || s.available != available || s.indent != indent) return std::nullopt;
  std::unique_lock lock(mutex_);
  if (i > reading_) {
    reading_ = i;
    room_.notify_all();
  }
  if (s.state == Slot::State::Open) {
    s.state = Slot::State::Gone;  // the flow lays it out itself
    return std::nullopt;
  }
  done_.wait(lock, [&] { return s.state != Slot::State::Claimed; });
  if (s.state != Slot::State::Ready) return std::nullopt;
  s.state = Slot::State::Gone;
  Galley g = std::move(*s.galley);
  s.galley.reset();
  const std::vector<FaceId> primaries = std::move(s.primaries);
  const auto faces = std::move(s.faces);
  Worker& w = *s.by;
  lock.unlock();

  // Whether the worker's face is the flow's face `mine`: the same description and bytes.
  plattform::text::FontLibrary& lib = fonts_.fonts();
  auto same = [&](FaceId theirs, FaceId mine) {
    if (theirs < w.mapped.size() && w.mapped[theirs] == mine) return true;
    const FaceKey* key = nullptr;
    for (const auto& [id, k] : faces)
      if (id == theirs) key = k.get();
    if (!key) return false;
    const plattform::text::FaceInfo& a = key->info;
    const plattform::text::FaceInfo& b = lib.info(mine);
    if (a.family != b.family || a.style != b.style || a.path != b.path || a.index != b.index || a.weight != b.weight ||
        a.italic != b.italic || a.synthetic_slant != b.synthetic_slant || a.synthetic_bold != b.synthetic_bold ||
        a.variable != b.variable || a.units_per_em != b.units_per_em)
      return false;
    const auto bytes = lib.font_data(mine);
    if (bytes.size() != key->size) return false;
    if (bytes.data() != key->data && key->size != 0 && std::memcmp(bytes.data(), key->data, key->size) != 0) return false;
    if (theirs >= w.mapped.size()) w.mapped.resize(theirs + 1, kNoFace);
    w.mapped[theirs] = mine;
    return true;
  };
  auto text = std::const_pointer_cast<Text>(g.text);  // made for this paragraph alone
  const std::vector<Section>& sections = text->job.sections;
  if (primaries.size() != sections.size()) return std::nullopt;
  std::vector<FaceId> mine(sections.size());
  for (std::size_t k = 0; k < sections.size(); ++k) {
    mine[k] = fonts_.face(sections[k].format.family);
    if (!same(primaries[k], mine[k])) return std::nullopt;
  }
  // The faces the flow's own library picks, character by character, as the text engine asks.
  for (Glyph& glyph : text->glyphs) {
    if (glyph.section >= mine.size()) return std::nullopt;
    const FaceId primary = mine[glyph.section];
    const FaceId face = takes_primary(glyph.ch) ? primary : lib.fallback_for(primary, glyph.ch);
    if (!same(glyph.face, face)) return std::nullopt;
    glyph.face = face;
  }
  ++taken_;
  return g;
}

}  // namespace penmoro::layout
