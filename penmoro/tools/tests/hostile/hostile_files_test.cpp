// Hostile files against both dump tools, each under a fixed memory limit and a time limit:
// every one gives the one-line error or a sane document, none aborts. The files are made
// here, streaming, never kept in the repository.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <memory>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/files.h"
#include "testsupport/limited.h"

namespace {

namespace fs = std::filesystem;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOSTILE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HOSTILE_ASAN 1
#endif

constexpr std::uint64_t kMemoryLimit = std::uint64_t{2} << 30;
// Seconds a reader is given; the harness kills it later. Sanitized readers take several times
// as long to reach their budget (four million elements), more so on a busy machine.
#ifdef HOSTILE_ASAN
constexpr int kTimeLimit = 40;
#else
constexpr int kTimeLimit = 10;
#endif
// A large document that opens is read and written out whole, in the sanitized build too.
constexpr int kLargeTimeLimit = 120;

// Writes a ZIP archive entry by entry, each entry's data made piece by piece and deflated as
// it comes, so that a part of hundreds of megabytes never lies in memory.
class ZipStream {
 public:
  explicit ZipStream(const fs::path& path) : out_(path, std::ios::binary) {}

  // `next` fills its string with the next piece and answers false once there is none.
  void add(const std::string& name, const std::function<bool(std::string&)>& next) {
    Entry e{name, offset_, 0, 0, crc32(0, nullptr, 0)};
    header(0x04034b50, e, /*central=*/false);
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string piece;
    std::vector<unsigned char> buf(1 << 16);
    bool more = true;
    while (more) {
      piece.clear();
      more = next(piece);
      e.crc = crc32(e.crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
      e.size += piece.size();
      z.next_in = reinterpret_cast<Bytef*>(piece.data());
      z.avail_in = static_cast<uInt>(piece.size());
      const int flush = more ? Z_NO_FLUSH : Z_FINISH;
      do {
        z.next_out = buf.data();
        z.avail_out = static_cast<uInt>(buf.size());
        deflate(&z, flush);
        const std::size_t n = buf.size() - z.avail_out;
        write(buf.data(), n);
        e.packed += n;
      } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    }
    deflateEnd(&z);
    u32(0x08074b50);
    u32(e.crc);
    u32(static_cast<std::uint32_t>(e.packed));
    u32(static_cast<std::uint32_t>(e.size));
    entries_.push_back(e);
  }
  void add(const std::string& name, const std::string& data) {
    bool given = false;
    add(name, [&](std::string& piece) {
      if (!given) piece = data;
      given = true;
      return false;
    });
  }
  void finish() {
    const std::uint64_t start = offset_;
    for (const Entry& e : entries_) header(0x02014b50, e, /*central=*/true);
    const std::uint64_t size = offset_ - start;
    u32(0x06054b50);
    u16(0), u16(0), u16(static_cast<std::uint16_t>(entries_.size())), u16(static_cast<std::uint16_t>(entries_.size()));
    u32(static_cast<std::uint32_t>(size)), u32(static_cast<std::uint32_t>(start)), u16(0);
    out_.close();
  }

 private:
  struct Entry {
    std::string name;
    std::uint64_t at, size, packed;
    uLong crc;
  };
  void write(const void* p, std::size_t n) {
    out_.write(static_cast<const char*>(p), static_cast<std::streamsize>(n));
    offset_ += n;
  }
  void u16(std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    write(b, 2);
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  void header(std::uint32_t sig, const Entry& e, bool central) {
    u32(sig);
    if (central) u16(20);
    u16(20), u16(0x08), u16(8), u16(0), u16(0x21);  // version, data descriptor, deflate, time, date
    u32(central ? static_cast<std::uint32_t>(e.crc) : 0);
    u32(central ? static_cast<std::uint32_t>(e.packed) : 0);
    u32(central ? static_cast<std::uint32_t>(e.size) : 0);
    u16(static_cast<std::uint16_t>(e.name.size())), u16(0);
    if (central) u16(0), u16(0), u16(0), u32(0), u32(static_cast<std::uint32_t>(e.at));
    write(e.name.data(), e.name.size());
  }
  std::ofstream out_;
  std::uint64_t offset_ = 0;
  std::vector<Entry> entries_;
};

// `count` copies of `unit`, about 256 KB at a time.
std::function<bool(std::string&)> repeat(std::string unit, std::uint64_t count) {
  auto left = std::make_shared<std::uint64_t>(count);
  const std::uint64_t per = std::max<std::uint64_t>(1, (std::uint64_t{256} << 10) / std::max<std::size_t>(unit.size(), 1));
  // The piece's units put together once: appended whole, not unit by unit.
  std::string block;
  const std::uint64_t units = std::min(per, count);  // no piece holds more
  block.reserve(unit.size() * units);
  for (std::uint64_t i = 0; i < units; ++i) block += unit;
  return [block = std::move(block), size = unit.size(), left, per](std::string& piece) {
    const std::uint64_t n = std::min(*left, per);
    piece.append(block, 0, n * size);
    *left -= n;
    return *left > 0;
  };
}

// Pieces in order: each a producer; the next starts when the one before is used up.
std::function<bool(std::string&)> chain(std::vector<std::function<bool(std::string&)>> parts) {
  auto at = std::make_shared<std::size_t>(0);
  auto list = std::make_shared<std::vector<std::function<bool(std::string&)>>>(std::move(parts));
  return [at, list](std::string& piece) {
    while (*at < list->size()) {
      if ((*list)[*at](piece)) return true;
      ++*at;
      if (*at < list->size()) return true;
    }
    return false;
  };
}

std::function<bool(std::string&)> once(std::string text) {
  return [text = std::move(text)](std::string& piece) {
    piece += text;
    return false;
  };
}

const char* kDocStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>";
const char* kDocEnd = "</w:body></w:document>";

using Parts = std::vector<std::pair<std::string, std::function<bool(std::string&)>>>;

void docx(const fs::path& path, const std::function<bool(std::string&)>& body,
          const std::vector<std::pair<std::string, std::uint64_t>>& media = {}, const Parts& parts = {}) {
  ZipStream z(path);
  z.add("[Content_Types].xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
  z.add("_rels/.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>");
  z.add("word/document.xml", chain({once(kDocStart), body, once(kDocEnd)}));
  for (const auto& [name, size] : media) z.add(name, repeat(std::string(1 << 12, '\0'), size >> 12));
  for (const auto& [name, next] : parts) z.add(name, next);
  z.finish();
}

// A style sheet of `count` paragraph styles, each of its own name.
std::function<bool(std::string&)> styles(std::uint64_t count) {
  auto made = std::make_shared<std::uint64_t>(0);
  auto started = std::make_shared<bool>(false);
  return [count, made, started](std::string& piece) {
    if (!*started) {
      piece += "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:styles "
               "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
      *started = true;
    }
    for (int i = 0; i < 4096 && *made < count; ++i, ++*made) {
      const std::string id = std::to_string(*made);
      piece += "<w:style w:type=\"paragraph\" w:styleId=\"S";
      piece += id;
      piece += "\"><w:name w:val=\"S";
      piece += id;
      piece += "\"/><w:basedOn w:val=\"Normal\"/><w:rPr><w:b/></w:rPr></w:style>";
    }
    if (*made < count) return true;
    piece += "</w:styles>";
    return false;
  };
}

void xlsx(const fs::path& path, const std::string& sheet_data, const std::string& workbook_tail = "") {
  ZipStream z(path);
  z.add("[Content_Types].xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>");
  z.add("_rels/.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>");
  z.add("xl/workbook.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>" +
            workbook_tail + "</workbook>");
  z.add("xl/_rels/workbook.xml.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/></Relationships>");
  z.add("xl/worksheets/sheet1.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
            sheet_data + "</sheetData></worksheet>");
  z.finish();
}

// A workbook of n defined names L1 = 1 (or Ln+1 for a cycle), Lk = L(k-1)+1, and A1 = Ln.
void name_chain(const fs::path& path, int n, bool cycle) {
  auto name = [](int k) { return "Link_" + std::to_string(k); };
  std::string names = "<definedNames><definedName name=\"" + name(1) + "\">" + (cycle ? name(n) + "+1" : "1") + "</definedName>";
  for (int k = 2; k <= n; ++k) names += "<definedName name=\"" + name(k) + "\">" + name(k - 1) + "+1</definedName>";
  names += "</definedNames>";
  xlsx(path, "<row r=\"1\"><c r=\"A1\"><f>" + name(n) + "</f></c></row>", names);
}

void text_file(const fs::path& path, const std::function<bool(std::string&)>& next) {
  std::ofstream out(path, std::ios::binary);
  std::string piece;
  for (bool more = true; more;) {
    piece.clear();
    more = next(piece);
    out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  }
}

// Runs a tool under the memory limit, killed some time after its own time limit; the expected
// lines are English whatever the machine's language.
testsupport::Ended run(const std::string& tool, const fs::path& file, int seconds) {
  return testsupport::run_limited({tool, "--time-limit", std::to_string(seconds), file.string()},
                                  {.memory = kMemoryLimit, .wall = std::chrono::seconds(seconds + 20)},
                                  {"ORBELA_SPRACHE=en"});
}

enum class Expect { Error, Document };

struct Case {
  std::string name;
  std::string tool;
  std::function<void(const fs::path&)> make;
  Expect expect;
  std::string error;  // what the one line says
  int seconds = kTimeLimit;
};

class HostileFiles : public ::testing::TestWithParam<int> {};

std::vector<Case> cases() {
  const std::string penmoro = PENMORO_DUMP, cellaro = CELLARO_DUMP;
  // Both tools write their messages in English.
  const std::string too_large = "too large to open";
  return {
      {"table_10000x1000_empty_cells.docx", penmoro,
       [](const fs::path& p) {
         std::string row = "<w:tr>";
         for (int c = 0; c < 1000; ++c) row += "<w:tc><w:p/></w:tc>";
         row += "</w:tr>";
         docx(p, chain({once("<w:tbl>"), repeat(row, 10'000), once("</w:tbl>")}));
       },
       Expect::Error, too_large},
      {"paragraphs_10M_empty.docx", penmoro, [](const fs::path& p) { docx(p, repeat("<w:p/>", 10'000'000)); },
       Expect::Error, too_large},
      // A tenth of those is a large document, not an attack: it opens.
      {"table_100000x10_empty_cells.docx", penmoro,
       [](const fs::path& p) {
         std::string row = "<w:tr>";
         for (int c = 0; c < 10; ++c) row += "<w:tc><w:p/></w:tc>";
         row += "</w:tr>";
         docx(p, chain({once("<w:tbl>"), repeat(row, 100'000), once("</w:tbl>")}));
       },
       Expect::Document, "cell(99999,9)\t999999\t", kLargeTimeLimit},
      {"paragraphs_1M_empty.docx", penmoro, [](const fs::path& p) { docx(p, repeat("<w:p/>", 1'000'000)); },
       Expect::Document, "body\t999999\t", kLargeTimeLimit},
      {"newlines_10MB.txt", penmoro, [](const fs::path& p) { text_file(p, repeat(std::string(1 << 20, '\n'), 10)); },
       Expect::Error, too_large},
      {"newlines_25MB.txt", penmoro, [](const fs::path& p) { text_file(p, repeat(std::string(1 << 20, '\n'), 25)); },
       Expect::Error, too_large},
      {"backtick_runs_18MB.md", penmoro,
       [](const fs::path& p) { text_file(p, repeat(std::string(1 << 20, '`'), 18)); }, Expect::Error, too_large},
      {"one_run_200MB.docx", penmoro,
       [](const fs::path& p) {
         docx(p, chain({once("<w:p><w:r><w:t>"), repeat(std::string(1 << 20, 'a'), 200), once("</w:t></w:r></w:p>")}));
       },
       Expect::Error, too_large},
      // A million styles in a few megabytes: refused at once by the reading budget, as the
      // other readers refuse the like.
      {"styles_1M.docx", penmoro,
       [](const fs::path& p) { docx(p, once("<w:p><w:r><w:t>x</w:t></w:r></w:p>"), {}, {{"word/styles.xml", styles(1'000'000)}}); },
       Expect::Error, too_large},
      // A part past the archive's per-part limit is named as damage, in the reader's words.
      {"document_part_over_entry_limit.docx", penmoro,
       [](const fs::path& p) { docx(p, repeat(std::string(1 << 20, ' '), 260)); }, Expect::Error,
       "The document is damaged: the part word/document.xml is too large."},
      {"unused_media_4x250MB.docx", penmoro,
       [](const fs::path& p) {
         docx(p, once("<w:p><w:r><w:t>small</w:t></w:r></w:p>"),
              {{"word/media/a.png", 250u << 20}, {"word/media/b.png", 250u << 20},
               {"word/media/c.png", 250u << 20}, {"word/media/d.png", 250u << 20}});
       },
       Expect::Document, "small"},
      // The file had 990 MB; anything above the reading cap takes the same path, so
      // a file just over it keeps the disk and the run time of the test small.
      {"one_line_over_cap.csv", cellaro,
       [](const fs::path& p) { text_file(p, repeat(std::string(1 << 20, ','), (512 + 4))); }, Expect::Error,
       too_large},
      {"recalculation_without_end.xlsx", cellaro,
       [](const fs::path& p) {
         std::string rows;
         for (int r = 1; r <= 5000; ++r)
           rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) +
                   "\"><f>SUM(_xlfn.SEQUENCE(2000,2000))+" + std::to_string(r) + "</f></c></row>";
         xlsx(p, rows);
       },
       // Reading may already spend the limit on a slow machine: either way the tool stops.
       Expect::Error, "stopped after the time limit", 3},
      // 12,000 names, each the one before plus 1, read by one cell; closed to a cycle or not.
      {"names_chain_12000.xlsx", cellaro, [](const fs::path& p) { name_chain(p, 12'000, false); }, Expect::Document,
       "Sheet1\tA1\t=Link_12000\terror\t#CALC!"},
      {"names_cycle_12000.xlsx", cellaro, [](const fs::path& p) { name_chain(p, 12'000, true); }, Expect::Document,
       "Sheet1\tA1\t=Link_12000\terror\t#CALC!"},
  };
}

TEST_P(HostileFiles, OneLineErrorOrSaneDocumentWithinLimits) {
  const Case c = cases()[static_cast<std::size_t>(GetParam())];
  const testsupport::TempDir tmp("hostile");
  const fs::path& dir = tmp.path;
  const fs::path file = dir / c.name;
  c.make(file);
  const testsupport::Ended o = run(c.tool, file, c.seconds);
  SCOPED_TRACE(c.name + "\nstderr: " + o.err.substr(0, 2000));
  ASSERT_EQ(o.signal, 0) << "killed by a signal";
  if (c.expect == Expect::Error) {
    EXPECT_EQ(o.code, 1);
    ASSERT_FALSE(o.err.empty());
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "not one line";
    EXPECT_NE(o.err.find(c.error), std::string::npos);
  } else {
    EXPECT_EQ(o.code, 0);
    EXPECT_NE(o.out.find(c.error), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, ::testing::Range(0, static_cast<int>(cases().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                           std::string n = cases()[static_cast<std::size_t>(param.param)].name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
