// Hostile input through the export: the first byte chooses whether the rest is a deck in the
// native JSON or the bytes of a picture shown by a fixed deck (as a shape, a fill and a
// poster). Every export must finish, and what it gives must be a PDF.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "slidora/fonts/fonts.h"
#include "slidora/model/json.h"
#include "slidora/model/json_records.h"
#include "slidora/pdf/pdf.h"

namespace {

const slidora::fonts::Fonts& registry() {
  static const slidora::fonts::Fonts f = [] {
    const std::vector<std::filesystem::path> dirs{"/usr/share/fonts/truetype/liberation2"};
    return slidora::fonts::Fonts::scan(dirs);
  }();
  return f;
}

void check(const std::optional<std::string>& bytes) {
  if (bytes && bytes->rfind("%PDF-", 0) != 0) __builtin_trap();
}

slidora::model::Deck picture_deck(std::string_view bytes) {
  slidora::model::Deck d;
  d.theme.body_font = "Liberation Sans";
  d.media["p"] = std::make_shared<const std::string>(bytes);
  slidora::model::Slide s;
  slidora::model::Shape pic = slidora::model::Shape::geom(1, "p", {10, 10, 300, 200}, "rect");
  pic.kind.v = slidora::model::Kind::Picture{"p", {0.1f, 0, 0.2f, 0.3f}};
  slidora::model::Shape filled = slidora::model::Shape::geom(2, "f", {320, 10, 300, 200}, "ellipse");
  filled.fill.v = slidora::model::Fill::Picture{"p", true};
  slidora::model::Shape media = slidora::model::Shape::geom(3, "m", {10, 300, 300, 200}, "rect");
  media.kind.v = slidora::model::Kind::Media{"clip", "video/mp4", std::string("p")};
  media.adjust.brightness = 0.3f;
  s.shapes = {pic, filled, media};
  d.slides.push_back(s);
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    auto doc = slidora::model::json::Doc::deserialize(rest);
    if (!doc) return 0;
    auto deck = slidora::model::json::deserialize<slidora::model::Deck>(std::move(doc->deck));
    if (!deck || deck->slides.size() > 20) return 0;
    check(slidora::pdf::write_pdf(*deck, registry(), {}, false));
    check(slidora::pdf::write_pdf(*deck, registry(), {std::nullopt, true, true}, true));
  } else {
    const slidora::model::Deck d = picture_deck(rest);
    check(slidora::pdf::write_pdf(d, registry(), {}, false));
    check(slidora::pdf::write_pdf(d, registry(), {}, true));
  }
  return 0;
}
