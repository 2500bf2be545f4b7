// Hostile native decks against slidora-dump, each under 2 GB of memory and 90 seconds: pictures
// that inflate to gigabytes (alone, two of them, behind a size header that lies, unused), many
// pictures over the read budget and many that fit, frames of ±1e38, rotations of 1e300 and a
// chart as large. Each gives the one-line error or the deck's text, none ends by a signal. The
// files are made here; a 2 GB entry is one deflated block repeated, a few megabytes on disk.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "slidora/model/bounds.h"
#include "slidora/model/json.h"
#include "slidora/model/json_records.h"
#include "slidora/model/layout.h"
#include "slidora/pptx/reader.h"
#include "testsupport/files.h"
#include "testsupport/limited.h"

namespace hostile_deck {

namespace fs = std::filesystem;

constexpr std::uint64_t kMemoryLimit = std::uint64_t{2} << 30;
constexpr int kTimeLimit = 90;
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// An entry's data as the archive holds it.
struct Packed {
  std::string bytes;
  std::uint32_t crc = 0;
  std::uint64_t size = 0;  // inflated
  std::uint16_t method = 8;
};

// `mib` MiB of zeros, raw-deflated. Each MiB is flushed whole, so every block after the first
// comes out the same and is repeated rather than compressed again.
Packed zeros(std::uint64_t mib) {
  const std::string block(kMiB, '\0');
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  auto feed = [&](const std::string& in, int flush) {
    std::string out;
    std::vector<unsigned char> buf(1 << 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    do {
      z.next_out = buf.data();
      z.avail_out = static_cast<uInt>(buf.size());
      deflate(&z, flush);
      out.append(reinterpret_cast<const char*>(buf.data()), buf.size() - z.avail_out);
    } while (z.avail_out == 0);
    return out;
  };
  Packed p;
  p.bytes = feed(block, Z_FULL_FLUSH);
  if (mib > 1) {
    const std::string second = feed(block, Z_FULL_FLUSH);
    EXPECT_EQ(feed(block, Z_FULL_FLUSH), second) << "a flushed block deflates the same each time";
    for (std::uint64_t i = 1; i < mib; ++i) p.bytes += second;
  }
  p.bytes += feed({}, Z_FINISH);
  deflateEnd(&z);
  const uLong one = crc32(0, reinterpret_cast<const Bytef*>(block.data()), static_cast<uInt>(block.size()));
  uLong crc = one;
  for (std::uint64_t i = 1; i < mib; ++i) crc = crc32_combine(crc, one, static_cast<z_off_t>(kMiB));
  p.crc = static_cast<std::uint32_t>(crc);
  p.size = mib * kMiB;
  return p;
}

Packed stored(const std::string& data) {
  return {data, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()))),
          data.size(), 0};
}

Packed deflated(const std::string& data) {
  uLongf bound = compressBound(static_cast<uLong>(data.size()));
  std::string out(bound, '\0');
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  Packed p = stored(data);
  p.bytes = std::move(out);
  p.method = 8;
  return p;
}

// A ZIP archive written entry by entry with the sizes given (a lie included), no data
// descriptors, sizes below 4 GB.
class Zip {
 public:
  void add(const std::string& name, const Packed& p, std::uint64_t declared_size) {
    entries_.push_back({name, out_.size(), p, declared_size});
    header(0x04034b50, entries_.back(), false);
    out_ += p.bytes;
  }
  void add(const std::string& name, const Packed& p) { add(name, p, p.size); }
  void write(const fs::path& path) {
    const std::uint64_t start = out_.size();
    for (const Entry& e : entries_) header(0x02014b50, e, true);
    const std::uint64_t size = out_.size() - start;
    u32(0x06054b50);
    u16(0), u16(0), u16(static_cast<std::uint16_t>(entries_.size())), u16(static_cast<std::uint16_t>(entries_.size()));
    u32(static_cast<std::uint32_t>(size)), u32(static_cast<std::uint32_t>(start)), u16(0);
    std::ofstream(path, std::ios::binary) << out_;
  }

 private:
  struct Entry {
    std::string name;
    std::uint64_t at;
    Packed data;
    std::uint64_t declared;
  };
  void u16(std::uint16_t v) { out_ += static_cast<char>(v & 0xff), out_ += static_cast<char>(v >> 8); }
  void u32(std::uint32_t v) { u16(static_cast<std::uint16_t>(v)), u16(static_cast<std::uint16_t>(v >> 16)); }
  void header(std::uint32_t sig, const Entry& e, bool central) {
    u32(sig);
    if (central) u16(20);
    u16(20), u16(0), u16(e.data.method), u16(0), u16(0x21);  // version, flags, method, time, date
    u32(e.data.crc), u32(static_cast<std::uint32_t>(e.data.bytes.size())), u32(static_cast<std::uint32_t>(e.declared));
    u16(static_cast<std::uint16_t>(e.name.size())), u16(0);
    if (central) u16(0), u16(0), u16(0), u32(0), u32(static_cast<std::uint32_t>(e.at));
    out_ += e.name;
  }
  std::string out_;
  std::vector<Entry> entries_;
};

std::string media_name(std::uint64_t n) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.png", static_cast<unsigned long long>(n));
  return name;
}

// A deck of one slide: a text box saying "innen", then a picture for each media name.
std::string deck_json(std::size_t pictures, const std::function<void(slidora::model::Deck&)>& more = {}) {
  slidora::model::Deck deck = slidora::model::templates::new_deck("", "", "2026-12-19");
  slidora::model::templates::add_slide(deck, deck.layouts.front().id, 0);
  std::vector<slidora::model::Shape>& shapes = deck.slides[0].shapes;
  shapes.push_back(slidora::model::templates::text_box(deck, slidora::model::Rect{10, 10, 200, 40}, "innen"));
  for (std::size_t i = 0; i < pictures; ++i) {
    slidora::model::Shape s = slidora::model::Shape::geom(++deck.next_id, "Bild", slidora::model::Rect{0, 0, 10, 10}, "rect");
    s.kind.v = slidora::model::Kind::Picture{media_name(i), {}};
    shapes.push_back(s);
  }
  if (more) more(deck);
  std::string out;
  slidora::model::json::Doc::serialize(out, [&](std::string& o) { slidora::model::json::serialize(o, deck); });
  return out;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

void deck_file(const fs::path& path, const std::string& json, const std::function<void(Zip&)>& media = {}) {
  Zip z;
  z.add("mimetype", stored("application/vnd.zelmar.slidora+zip"));
  z.add("deck.json", deflated(json));
  if (media) media(z);
  z.write(path);
}

// slidora-dump under the limits, its messages in English as the expected lines are.
testsupport::Ended run(const fs::path& file) {
  return testsupport::run_limited({SLIDORA_DUMP, "--time-limit", std::to_string(kTimeLimit), file.string()},
                                  {.memory = kMemoryLimit, .wall = std::chrono::seconds(kTimeLimit + 20)},
                                  {"ORBELA_SPRACHE=en"});
}

enum class Expect { Error, Document };

struct Case {
  std::string name;
  std::function<void(const fs::path&)> make;
  Expect expect;
  std::string text;  // in the one line, or in the deck's text
};

std::vector<Case> cases() {
  const std::string too_large = "too large to open";
  const auto geometry = [](const std::string& json) {
    std::string j = replaced(json, R"("rot":0.0)", R"("rot":1e300)");
    j = replaced(j, R"("frame":{"x":0.0,"y":0.0,"w":10.0,"h":10.0})", R"("frame":{"x":-1e38,"y":1e38,"w":1e38,"h":-1e38})");
    return replaced(j, R"("frame":{"x":5.0,"y":5.0,"w":50.0,"h":50.0})", R"("frame":{"x":0.0,"y":0.0,"w":1e300,"h":1e300})");
  };
  return {
      {"picture_inflating_to_2GB.slidora",
       [](const fs::path& p) { deck_file(p, deck_json(1), [](Zip& z) { z.add("media/" + media_name(0), zeros(2048)); }); },
       Expect::Error, too_large},
      {"two_pictures_of_2GB.slidora",
       [](const fs::path& p) {
         const Packed huge = zeros(2048);
         deck_file(p, deck_json(2), [&](Zip& z) {
           z.add("media/" + media_name(0), huge);
           z.add("media/" + media_name(1), huge);
         });
       },
       Expect::Error, too_large},
      // The header says 100 bytes: the reader stops after 101, the picture is left out.
      {"picture_whose_size_lies.slidora",
       [](const fs::path& p) {
         deck_file(p, deck_json(1), [](Zip& z) { z.add("media/" + media_name(0), zeros(2048), 100); });
       },
       Expect::Document, "innen"},
      // Each says 200 MB and holds more: what one inflates before it proves broken counts, so
      // they cannot take turns at the budget (forty of them inflated 8 GB).
      {"40_pictures_whose_size_lies.slidora",
       [](const fs::path& p) {
         const Packed more = zeros(256);
         deck_file(p, deck_json(40), [&](Zip& z) {
           for (std::uint64_t i = 0; i < 40; ++i) z.add("media/" + media_name(i), more, 200 * kMiB);
         });
       },
       Expect::Error, too_large},
      {"unused_picture_of_2GB.slidora",
       [](const fs::path& p) { deck_file(p, deck_json(0), [](Zip& z) { z.add("media/" + media_name(0), zeros(2048)); }); },
       Expect::Document, "innen"},
      {"600_pictures_of_1MB.slidora",
       [](const fs::path& p) {
         const Packed one = zeros(1);
         deck_file(p, deck_json(600), [&](Zip& z) {
           for (std::uint64_t i = 0; i < 600; ++i) z.add("media/" + media_name(i), one);
         });
       },
       Expect::Error, too_large},
      {"3000_small_pictures.slidora",
       [](const fs::path& p) {
         const Packed small = stored(std::string(100, 'p'));
         deck_file(p, deck_json(3000), [&](Zip& z) {
           for (std::uint64_t i = 0; i < 3000; ++i) z.add("media/" + media_name(i), small);
         });
       },
       Expect::Document, "innen"},
      {"frames_of_1e38_and_rotation_1e300.slidora",
       [geometry](const fs::path& p) {
         deck_file(p, geometry(deck_json(3, [](slidora::model::Deck& d) {
                     slidora::model::Shape chart = slidora::model::Shape::geom(++d.next_id, "Diagramm", slidora::model::Rect{5, 5, 50, 50}, "rect");
                     slidora::model::Chart c;
                     c.series = {slidora::model::Series{"Umsatz", {1, 2}, std::nullopt}};
                     c.legend = true;
                     chart.kind.v = c;
                     slidora::model::Shape group = slidora::model::Shape::geom(++d.next_id, "Gruppe", slidora::model::Rect{0, 0, 10, 10}, "rect");
                     group.kind.v = slidora::model::Kind::Group{{chart, d.slides[0].shapes.back()}};
                     d.slides[0].shapes.push_back(chart);
                     d.slides[0].shapes.push_back(group);
                   })),
                   [](Zip& z) {
                     for (std::uint64_t i = 0; i < 3; ++i) z.add("media/" + media_name(i), stored("PNG"));
                   });
       },
       Expect::Document, "innen"},
  };
}

// The .pptx of the crash, read in this process: a chart frame and a shape of 1e300 EMU, turned
// by 1e300. The import leaves every frame and rotation within the model's range.
TEST(HostilePptx, GeometryComesOutWithinRange) {
  const std::string ns =
      " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
      " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
      " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  const std::string huge = "<a:xfrm rot=\"1e300\"><a:off x=\"-1e300\" y=\"1e300\"/><a:ext cx=\"1e300\" cy=\"1e300\"/></a:xfrm>";
  const std::string slide =
      "<p:sld" + ns + "><p:cSld><p:spTree>"
      "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"b\"/></p:nvSpPr><p:spPr>" + huge +
      "<a:prstGeom prst=\"rect\"/><a:ln w=\"1e300\"/></p:spPr><p:txBody><a:p><a:r><a:t>innen</a:t></a:r></a:p></p:txBody></p:sp>"
      "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"3\" name=\"c\"/></p:nvGraphicFramePr>"
      "<p:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1e300\" cy=\"1e300\"/></p:xfrm></p:graphicFrame>"
      "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"4\" name=\"g\"/></p:nvGrpSpPr><p:grpSpPr>" + huge + "</p:grpSpPr>"
      "<p:sp><p:nvSpPr><p:cNvPr id=\"5\" name=\"m\"/></p:nvSpPr><p:spPr>" + huge +
      "<a:prstGeom prst=\"ellipse\"/></p:spPr></p:sp></p:grpSp>"
      "</p:spTree></p:cSld></p:sld>";
  Zip z;
  z.add("[Content_Types].xml", stored("<Types/>"));
  z.add("_rels/.rels", stored("<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
                              "officeDocument\" Target=\"ppt/presentation.xml\"/></Relationships>"));
  z.add("ppt/presentation.xml",
        stored("<p:presentation" + ns + "><p:sldIdLst><p:sldId id=\"256\" r:id=\"rId1\"/></p:sldIdLst></p:presentation>"));
  z.add("ppt/_rels/presentation.xml.rels", stored("<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
                                                  "slide\" Target=\"slides/s.xml\"/></Relationships>"));
  z.add("ppt/slides/s.xml", stored(slide));
  const testsupport::TempDir tmp("hostile-pptx");
  z.write(tmp.path / "huge.pptx");
  auto got = slidora::pptx::read::read_package(testsupport::slurp(tmp.path / "huge.pptx"));
  ASSERT_TRUE(got) << got.error().message;
  std::size_t seen = 0;
  std::function<void(const slidora::model::Shape&)> check = [&](const slidora::model::Shape& s) {
    ++seen;
    for (float v : {s.frame.x, s.frame.y, s.frame.w, s.frame.h})
      EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= slidora::model::MAX_COORDINATE) << s.name << ": " << v;
    EXPECT_TRUE(std::isfinite(s.rot) && std::fabs(s.rot) <= slidora::model::MAX_TURN) << s.name << ": " << s.rot;
    EXPECT_TRUE(std::isfinite(s.line.width) && s.line.width <= slidora::model::MAX_LINE_WIDTH) << s.name;
    if (const auto* g = s.group())
      for (const slidora::model::Shape& m : g->members) check(m);
  };
  ASSERT_EQ(got->deck.slides.size(), 1u);
  for (const slidora::model::Shape& s : got->deck.slides[0].shapes) check(s);
  EXPECT_GE(seen, 3u);
}

class HostileDecks : public ::testing::TestWithParam<int> {};

TEST_P(HostileDecks, OneLineErrorOrTheDeckWithinLimits) {
  const Case c = cases()[static_cast<std::size_t>(GetParam())];
  const testsupport::TempDir tmp("hostile-deck");
  const fs::path file = tmp.path / c.name;
  c.make(file);
  EXPECT_LT(fs::file_size(file), 16 * kMiB) << "the hostile file itself stays small";
  const testsupport::Ended o = run(file);
  SCOPED_TRACE(c.name + "\nstderr: " + o.err.substr(0, 2000));
  ASSERT_EQ(o.signal, 0) << "killed by a signal";
  if (c.expect == Expect::Error) {
    EXPECT_EQ(o.code, 1);
    ASSERT_FALSE(o.err.empty());
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "not one line";
    EXPECT_NE(o.err.find(c.text), std::string::npos);
    EXPECT_TRUE(o.out.empty());
  } else {
    EXPECT_EQ(o.code, 0);
    EXPECT_NE(o.out.find(c.text), std::string::npos) << o.out.substr(0, 500);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileDecks, ::testing::Range(0, static_cast<int>(cases().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                           std::string n = cases()[static_cast<std::size_t>(param.param)].name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace hostile_deck
