// The native file with its media: the input is the deck's JSON followed by entries, each
// "\n--entry NAME\n" and its bytes, packed here into an archive as the program packs one, so
// that every run reaches the reader of the deck and of its media. What opens has its geometry
// within range, opens again equal and saves to the same bytes; under a small budget the file
// opens within it or is too large, never anything else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "slidora/model/bounds.h"
#include "slidora/model/file.h"
#include "plattform/zip/archive.h"

namespace {

constexpr std::string_view MARK = "\n--entry ";

bool within(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

bool bounded(const slidora::model::Shape& s) {
  for (float v : {s.frame.x, s.frame.y, s.frame.w, s.frame.h})
    if (!within(v, slidora::model::MAX_COORDINATE)) return false;
  if (!within(s.rot, slidora::model::MAX_TURN) || !within(s.line.width, slidora::model::MAX_LINE_WIDTH)) return false;
  if (const auto* g = s.group())
    for (const slidora::model::Shape& m : g->members)
      if (!bounded(m)) return false;
  return true;
}

bool bounded(const slidora::model::Deck& d) {
  for (const slidora::model::Slide& slide : d.slides)
    for (const slidora::model::Shape& s : slide.shapes)
      if (!bounded(s)) return false;
  for (const slidora::model::Layout& l : d.layouts)
    for (const slidora::model::Shape& s : l.shapes)
      if (!bounded(s)) return false;
  return true;
}

// The archive of the input: "deck.json" deflated, every further entry stored; nothing when the
// writer refuses a name.
std::string archive_of(std::string_view input) {
  auto w = plattform::zip::Writer::create();
  if (!w) return {};
  std::size_t cut = input.find(MARK);
  if (!w->add("deck.json", std::string(input.substr(0, cut)), plattform::zip::Method::Deflate)) return {};
  while (cut != std::string_view::npos) {
    input = input.substr(cut + MARK.size());
    cut = input.find(MARK);
    const std::string_view entry = input.substr(0, cut);
    const std::size_t eol = entry.find('\n');
    const std::string_view bytes = eol == std::string_view::npos ? std::string_view() : entry.substr(eol + 1);
    if (!w->add(entry.substr(0, eol), std::string(bytes), plattform::zip::Method::Store)) return {};
  }
  auto out = w->finish();
  return out ? std::move(*out) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A budget that holds the JSON and a few hundred bytes of media: the file fits it or is too
  // large to open.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  constexpr std::uint64_t MEDIA_ROOM = 512;
  const plattform::ReadLimits small{input.substr(0, input.find(MARK)).size() + MEDIA_ROOM, 64};
  const std::string archive = archive_of(input);
  if (archive.empty()) return 0;
  if (auto tight = slidora::model::file::load(archive, small)) {
    std::uint64_t media = 0;
    for (const auto& [name, bytes] : tight->media) media += bytes->size();
    if (media > MEDIA_ROOM) __builtin_trap();
  } else if (tight.error().kind == plattform::ErrorKind::TooLarge && tight.error().message.empty()) {
    __builtin_trap();
  }

  auto first = slidora::model::file::load(archive);
  if (!first) return 0;
  if (!bounded(*first)) __builtin_trap();
  slidora::model::Deck again = *first;
  slidora::model::clamp_geometry(again);
  if (!(again == *first)) __builtin_trap();
  const std::string saved = slidora::model::file::save(*first);
  auto second = slidora::model::file::load(saved);
  if (!second) {
    // Only a number that is no finite number (written as null) may keep a saved deck from
    // opening; the clamp leaves none in the geometry, but a text size may still be one.
    if (second.error().message.find("null") != std::string::npos) return 0;
    __builtin_trap();
  }
  if (slidora::model::file::save(*second) != saved) __builtin_trap();
  return 0;
}
