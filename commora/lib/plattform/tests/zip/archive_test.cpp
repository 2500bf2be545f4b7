// ZIP reading and writing: round trip, identical bytes for identical input, caps against
// bombs and lying headers, encrypted entries, broken and truncated archives.
#include "plattform/zip/archive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "plattform/files.h"
#include "testsupport/files.h"

namespace plattform::zip {
namespace {

std::string build(const std::vector<std::pair<std::string, std::string>>& entries,
                  Method m = Method::Deflate) {
  auto w = Writer::create();
  EXPECT_TRUE(w) << w.error().message;
  for (const auto& [name, data] : entries) {
    auto r = w->add(name, data, m);
    EXPECT_TRUE(r) << r.error().message;
  }
  auto bytes = w->finish();
  EXPECT_TRUE(bytes) << bytes.error().message;
  return bytes ? *bytes : std::string();
}

// An empty archive libzip writes into memory, its source kept for take_bytes.
std::pair<zip_source_t*, ::zip*> libzip_in_memory() {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_source_keep(src);
  return {src, zip_open_from_source(src, ZIP_TRUNCATE, &err)};
}

// The bytes libzip wrote into a buffer source it was told to keep; the source is freed.
std::string take_bytes(zip_source_t* src) {
  zip_stat_t st;
  zip_source_stat(src, &st);
  std::string bytes(st.size, '\0');
  zip_source_open(src);
  zip_source_read(src, bytes.data(), st.size);
  zip_source_close(src);
  zip_source_free(src);
  return bytes;
}

std::uint32_t u32(const std::string& s, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}
std::uint16_t u16(const std::string& s, std::size_t at) {
  std::uint16_t v;
  std::memcpy(&v, s.data() + at, 2);
  return v;
}
void put32(std::string& s, std::size_t at, std::uint32_t v) { std::memcpy(s.data() + at, &v, 4); }

TEST(Zip, RoundTripKeepsOrderAndData) {
  std::string big(300000, 'x');
  for (std::size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
  std::string bytes = build({{"[Content_Types].xml", "<Types/>"},
                             {"xl/workbook.xml", "<workbook/>"},
                             {"xl/empty.bin", ""},
                             {"xl/big.txt", big},
                             {"docs/\xC3\xBC.txt", "umlaut"}});
  auto r = Reader::open(bytes);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(r->names(), (std::vector<std::string>{"[Content_Types].xml", "xl/workbook.xml",
                                                  "xl/empty.bin", "xl/big.txt",
                                                  "docs/\xC3\xBC.txt"}));
  EXPECT_EQ(*r->read(*r->find("xl/big.txt"), 1 << 20), big);
  EXPECT_EQ(*r->read(2, 10), "");
  EXPECT_EQ(*r->read(4, 10), "umlaut");
  EXPECT_EQ(r->total_read(), big.size() + 6);

  std::string stored = build({{"a.txt", "stored data"}}, Method::Store);
  auto s = Reader::open(stored);
  ASSERT_TRUE(s);
  EXPECT_EQ(*s->read(0, 100), "stored data");
  EXPECT_NE(stored.find("stored data"), std::string::npos);
}

TEST(Zip, SameInputGivesSameBytesWithFixedTimesAndNoZip64) {
  std::vector<std::pair<std::string, std::string>> in = {{"a.xml", "<a>1</a>"},
                                                        {"b/c.xml", std::string(5000, 'q')}};
  std::string one = build(in);
  sleep(2);  // a clock leaking into the bytes would show now
  std::string two = build(in);
  EXPECT_EQ(one, two);

  ASSERT_EQ(u32(one, 0), 0x04034b50u);
  EXPECT_EQ(u16(one, 10), 0);       // time 00:00:00
  EXPECT_EQ(u16(one, 12), 0x0021);  // date 1980-01-01
  EXPECT_EQ(u16(one, 8), 8);        // deflate
  EXPECT_EQ(u16(one, 28), 0);       // no extra field (ZIP64 or time stamps)
  EXPECT_EQ(one.find(std::string("PK\x06\x06", 4)), std::string::npos);
  std::size_t cd = one.find(std::string("PK\x01\x02", 4));
  ASSERT_NE(cd, std::string::npos);
  EXPECT_EQ(u16(one, cd + 12), 0);
  EXPECT_EQ(u16(one, cd + 14), 0x0021);
  EXPECT_EQ(u16(one, cd + 30), 0);  // no extra field in the directory either
}

TEST(Zip, MoreEntriesThanTheEndRecordCanCountReadBack) {
  // Past the end record's 16-bit count, as a workbook of very many sheets is.
  constexpr std::size_t kEntries = 70'000;
  auto w = Writer::create();
  ASSERT_TRUE(w);
  for (std::size_t i = 0; i < kEntries; ++i) ASSERT_TRUE(w->add("e" + std::to_string(i), std::to_string(i), Method::Store));
  auto bytes = w->finish();
  ASSERT_TRUE(bytes);
  EXPECT_NE(bytes->find(std::string("PK\x06\x06", 4)), std::string::npos);
  auto r = Reader::open(*bytes);
  ASSERT_TRUE(r) << r.error().message;
  ASSERT_EQ(r->names().size(), kEntries);
  for (std::size_t i : {std::size_t{0}, std::size_t{65'534}, std::size_t{65'535}, kEntries - 1}) {
    auto at = r->find_exact("e" + std::to_string(i));
    ASSERT_TRUE(at) << i;
    auto data = r->read(*at, 100);
    ASSERT_TRUE(data) << data.error().message;
    EXPECT_EQ(*data, std::to_string(i));
  }
}

TEST(Zip, NamesAreFoundExactlyFirstThenRegardlessOfAsciiCase) {
  std::string bytes = build({{"xl/Workbook.xml", "1"}, {"xl/workbook.XML", "2"},
                             {"xl/workbook.xml", "3"}, {"\xC3\x84.xml", "4"}});
  auto r = Reader::open(bytes);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->find("xl/workbook.xml"), 2u);
  EXPECT_EQ(r->find("XL/WORKBOOK.XML"), 0u);
  EXPECT_EQ(r->find_exact("XL/WORKBOOK.XML"), std::nullopt);
  EXPECT_EQ(r->find("\xC3\x84.xml"), 3u);
  EXPECT_EQ(r->find("\xC3\xA4.xml"), std::nullopt);  // only ASCII letters fold
  EXPECT_EQ(r->find("xl/workbook.xm"), std::nullopt);
}

// A name stored twice (the writer refuses it, so one entry is renamed in the bytes): the
// archive is refused rather than one copy given out to one reader and the other to another.
TEST(Zip, ANameStoredTwiceIsRefused) {
  std::string bytes = build({{"word/document.xml", "erste"}, {"word/documenX.xml", "zweite"}});
  for (std::size_t at = 0; (at = bytes.find("word/documenX.xml", at)) != std::string::npos;) bytes[at + 12] = 't';
  auto r = Reader::open(bytes);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, ErrorKind::Damaged);
  EXPECT_EQ(r.error().args, std::vector<std::string>{"word/document.xml"});
  EXPECT_NE(r.error().message.find("word/document.xml"), std::string::npos);
}

TEST(Zip, WindowsSeparatorsAreFound) {
  std::string bytes = build({{"[Content_Types].xml", "0"}, {"xl\\workbook.xml", "1"},
                             {"xl\\worksheets\\Sheet1.xml", "2"}, {"xl/styles.xml", "3"}});
  auto r = Reader::open(bytes);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->find("xl/workbook.xml"), 1u);
  EXPECT_EQ(r->find("xl/worksheets/sheet1.xml"), 2u);
  EXPECT_EQ(r->find("xl\\styles.xml"), 3u);
  EXPECT_EQ(r->find_exact("xl/workbook.xml"), std::nullopt);
  auto data = r->read(*r->find("xl/worksheets/sheet1.xml"), 10);
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, "2");
}

TEST(Zip, EncryptedEntriesAreRefused) {
  auto [src, z] = libzip_in_memory();
  ASSERT_NE(z, nullptr);
  const char secret[] = "secret data";
  const char plain[] = "plain";
  zip_file_add(z, "plain.txt", zip_source_buffer(z, plain, 5, 0), 0);
  zip_int64_t i = zip_file_add(z, "secret.txt", zip_source_buffer(z, secret, 11, 0), 0);
  zip_uint16_t method =
      zip_encryption_method_supported(ZIP_EM_AES_256, 1) ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
  ASSERT_EQ(zip_file_set_encryption(z, static_cast<zip_uint64_t>(i), method, "pw"), 0);
  ASSERT_EQ(zip_close(z), 0);
  const std::string bytes = take_bytes(src);

  auto r = Reader::open(bytes);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(*r->read(0, 100), "plain");
  auto s = r->read(1, 100);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().kind, ErrorKind::Permission);
}

// An archive another program wrote, with comments and extra fields in its directory records,
// reads back whole: names in order, every entry's data.
TEST(Zip, DirectoryRecordsWithCommentsAndExtraFieldsReadBack) {
  enum class Extra { None, Comments, ExtraFields, Both };
  for (Extra extra : {Extra::None, Extra::Comments, Extra::ExtraFields, Extra::Both}) {
    auto [src, z] = libzip_in_memory();
    ASSERT_NE(z, nullptr);
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 5; ++i) entries.emplace_back("part" + std::to_string(i) + ".xml", std::string(200 + i, 'a' + i));
    for (const auto& [name, data] : entries) {
      zip_int64_t at = zip_file_add(z, name.c_str(), zip_source_buffer(z, data.data(), data.size(), 0), 0);
      ASSERT_GE(at, 0);
      const auto i = static_cast<zip_uint64_t>(at);
      if (extra == Extra::Comments || extra == Extra::Both) {
        ASSERT_EQ(zip_file_set_comment(z, i, "a comment", 9, 0), 0);
      }
      if (extra == Extra::ExtraFields || extra == Extra::Both) {
        const zip_uint8_t field[] = {1, 2, 3, 4, 5, 6};
        ASSERT_EQ(zip_file_extra_field_set(z, i, 0x6666, ZIP_EXTRA_FIELD_NEW, field, sizeof field, ZIP_FL_CENTRAL), 0);
      }
    }
    ASSERT_EQ(zip_close(z), 0);
    const std::string bytes = take_bytes(src);

    auto r = Reader::open(bytes);
    ASSERT_TRUE(r) << r.error().message;
    ASSERT_EQ(r->names().size(), entries.size()) << static_cast<int>(extra);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(r->names()[i], entries[i].first) << static_cast<int>(extra);
      auto data = r->read(i, 1000);
      ASSERT_TRUE(data) << data.error().message;
      EXPECT_EQ(*data, entries[i].second) << static_cast<int>(extra);
    }
  }
}

TEST(Zip, BombStopsAtTheCapFromTheDeclaredSize) {
  std::string bytes = build({{"bomb.xml", std::string(64u << 20, '\0')}});
  EXPECT_LT(bytes.size(), 200000u);
  auto r = Reader::open(bytes);
  ASSERT_TRUE(r);
  auto d = r->read(0, (1u << 20) - 1);
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error().kind, ErrorKind::TooLarge);
  EXPECT_EQ(r->total_read(), 0u);
  // Exactly the cap is read; one byte over is refused.
  std::string edge = build({{"e", std::string(1000, 'a')}});
  auto e = Reader::open(edge);
  EXPECT_TRUE(e->read(0, 1000));
  EXPECT_EQ(e->read(0, 999).error().kind, ErrorKind::TooLarge);
}

TEST(Zip, BombWithLyingSizesStopsAfterTheDeclaredSize) {
  std::string bytes = build({{"bomb.xml", std::string(64u << 20, 'z')}});
  // Claim 1000 bytes in the local header and in the central directory.
  put32(bytes, 22, 1000);
  std::size_t cd = bytes.find(std::string("PK\x01\x02", 4));
  ASSERT_NE(cd, std::string::npos);
  put32(bytes, cd + 24, 1000);
  auto r = Reader::open(bytes);
  ASSERT_TRUE(r);
  auto d = r->read(0, 1u << 30);
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error().kind, ErrorKind::Invalid) << d.error().message;
  EXPECT_EQ(r->total_read(), 0u);
}

TEST(Zip, TotalCapCoversEverythingReadFromOneArchive) {
  std::string bytes = build({{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}});
  auto r = Reader::open(bytes, Limits{1000});
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->read(0, 1000));
  auto b = r->read(1, 1000);
  ASSERT_FALSE(b);
  EXPECT_EQ(b.error().kind, ErrorKind::TooLarge);
}

TEST(Zip, BrokenAndTruncatedArchivesGiveErrors) {
  std::string bytes = build({{"a.xml", std::string(10000, 'a') + "end"}, {"b.xml", "<b/>"}});
  const std::string broken[] = {
      "", "PK", "not a zip at all", bytes.substr(0, bytes.size() / 2),
      bytes.substr(0, bytes.size() - 1), bytes.substr(10)};
  for (const std::string& b : broken) {
    auto r = Reader::open(b);
    ASSERT_FALSE(r) << b.size();
    EXPECT_EQ(r.error().kind, ErrorKind::Invalid);
  }
  // Damaged compressed data: found when reading, not when opening.
  std::string flipped = bytes;
  for (std::size_t i = 40; i < 60; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
  auto r = Reader::open(flipped);
  ASSERT_TRUE(r);
  auto a = r->read(0, 1 << 20);
  ASSERT_FALSE(a);
  EXPECT_EQ(a.error().kind, ErrorKind::Invalid);
  EXPECT_EQ(*r->read(1, 100), "<b/>");
}

// A local header that disagrees with its directory record makes its entry damaged, however
// the entry is found and inflated; the entries beside it still read.
TEST(Zip, ALocalHeaderThatDisagreesWithItsRecordIsRefused) {
  const std::string data = std::string(3000, 'a') + "end";
  const std::string bytes = build({{"a.xml", data}, {"b.xml", "<b/>"}});
  ASSERT_EQ(u32(bytes, 0), 0x04034b50u);
  ASSERT_EQ(u16(bytes, 6) & 8u, 0u);  // sizes and checksum in the header, not after the data
  struct Case {
    const char* what;
    std::size_t at;
  };
  const Case cases[] = {{"signature", 1}, {"method", 8}, {"checksum", 14}, {"compressed size", 18},
                        {"size", 22},     {"name size", 26}};
  for (const Case& c : cases) {
    std::string damaged = bytes;
    damaged[c.at] = static_cast<char>(damaged[c.at] ^ 0x01);
    auto r = Reader::open(damaged);
    ASSERT_TRUE(r) << c.what;
    auto a = r->read(0, 1 << 20);
    ASSERT_FALSE(a) << c.what;
    EXPECT_EQ(a.error().kind, ErrorKind::Invalid) << c.what;
    EXPECT_EQ(r->total_read(), 0u) << c.what;
    EXPECT_EQ(*r->read(1, 100), "<b/>") << c.what;
  }
  auto r = Reader::open(bytes);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r->read(0, 1 << 20), data);
  EXPECT_EQ(r->total_read(), data.size());
}

// An entry compressed by a method other than storing or deflating is refused, not given
// out as it lies in the archive.
TEST(Zip, OtherCompressionMethodsAreRefused) {
  std::string bytes = build({{"a.xml", "<a>bzip2 would be here</a>"}, {"b.xml", "<b/>"}}, Method::Store);
  const std::size_t cd = bytes.find(std::string("PK\x01\x02", 4));
  ASSERT_NE(cd, std::string::npos);
  bytes[8] = 12;  // bzip2, in the local header and in the directory
  bytes[cd + 10] = 12;
  auto r = Reader::open(bytes);
  ASSERT_TRUE(r) << r.error().message;
  auto a = r->read(0, 100);
  ASSERT_FALSE(a) << *a;
  EXPECT_EQ(a.error().kind, ErrorKind::Invalid);
  EXPECT_FALSE(r->open_entry(0, 100));
  EXPECT_EQ(*r->read(1, 100), "<b/>");
}

// An archive of no entries is its end record alone, perhaps with a comment; an end record
// at the start that claims entries or a directory is no archive.
TEST(Zip, EndRecordAloneIsAnEmptyArchive) {
  const std::string empty("PK\x05\x06" + std::string(18, '\0'));
  std::string commented = empty;
  commented[20] = 3;
  commented += "abc";
  for (const std::string& b : {empty, commented}) {
    auto r = Reader::open(b);
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_TRUE(r->names().empty());
    EXPECT_EQ(r->find("a"), std::nullopt);
    EXPECT_EQ(r->read(0, 10).error().kind, ErrorKind::NotFound);
  }
  for (std::size_t field : {8u, 10u, 12u, 16u, 20u}) {
    std::string b = commented;
    b[field] = 9;
    auto r = Reader::open(b);
    ASSERT_FALSE(r) << field;
    EXPECT_EQ(r.error().kind, ErrorKind::Invalid);
  }
}

// A name longer than the 16-bit length field holds is refused, not cut short.
TEST(Zip, WriterRefusesNamesTheFormatCannotHold) {
  auto w = Writer::create();
  ASSERT_TRUE(w);
  for (const std::string& name : {std::string(70000, 'n'), std::string("a\0b", 3)}) {
    auto r = w->add(name, "x");
    ASSERT_FALSE(r) << name.size();
    EXPECT_EQ(r.error().kind, ErrorKind::Failed);
  }
  ASSERT_TRUE(w->add(std::string(65535, 'n'), "y"));
  auto bytes = w->finish();
  ASSERT_TRUE(bytes);
  auto r = Reader::open(*bytes);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(r->names(), std::vector<std::string>{std::string(65535, 'n')});
  EXPECT_EQ(*r->read(0, 10), "y");
}

// Everything an entry gives out in pieces of `piece` bytes, or its first failure.
Result<std::string> drain(Reader& r, std::size_t index, std::uint64_t cap, std::size_t piece) {
  auto e = r.open_entry(index, cap);
  if (!e) return tl::unexpected(e.error());
  std::string out, buf(piece, '\0');
  for (;;) {
    auto n = e->read(buf);
    if (!n) {
      auto again = e->read(buf);  // a failure stays
      EXPECT_FALSE(again);
      if (!again) {
        EXPECT_EQ(again.error().message, n.error().message);
      }
      return tl::unexpected(n.error());
    }
    if (*n == 0) return out;
    out.append(buf.data(), *n);
  }
}

TEST(Zip, EntriesInPiecesGiveWhatReadGives) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "<c r=\"A" + std::to_string(i) + "\"><v>" + std::to_string(i * 7) + "</v></c>";
  for (Method m : {Method::Deflate, Method::Store}) {
    std::string bytes = build({{"a.xml", text}, {"empty", ""}}, m);
    for (std::size_t piece : {1u, 7u, 4096u, 1u << 20}) {
      auto r = Reader::open(bytes);
      ASSERT_TRUE(r);
      auto got = drain(*r, 0, 1u << 30, piece);
      ASSERT_TRUE(got) << got.error().message;
      EXPECT_EQ(*got, text) << piece;
      EXPECT_EQ(r->total_read(), text.size());
      EXPECT_EQ(*drain(*r, 1, 10, piece), "");
    }
  }
}

TEST(Zip, EntriesInPiecesFailAsReadFails) {
  std::string bomb = build({{"bomb.xml", std::string(4u << 20, 'z')}});
  put32(bomb, 22, 1000);
  put32(bomb, bomb.find(std::string("PK\x01\x02", 4)) + 24, 1000);
  std::string plain = build({{"a.xml", std::string(10000, 'a') + "end"}, {"b.xml", "<b/>"}});
  std::string flipped = plain;
  for (std::size_t i = 40; i < 60; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
  // Sound deflate data under a checksum or a size that the data does not match.
  std::string wrong_crc = plain, longer = plain;
  const std::size_t cd = plain.find(std::string("PK\x01\x02", 4));
  put32(wrong_crc, 14, 12345);
  put32(wrong_crc, cd + 16, 12345);
  put32(longer, 22, 10010);
  put32(longer, cd + 24, 10010);
  struct Case {
    std::string bytes;
    std::uint64_t cap;
    ErrorKind kind;
  };
  const Case cases[] = {
      {bomb, 1u << 30, ErrorKind::Invalid},   // more data than declared
      {flipped, 1u << 20, ErrorKind::Invalid},  // broken deflate stream
      {plain, 9999, ErrorKind::TooLarge},       // over the cap, before inflating
      {wrong_crc, 1u << 20, ErrorKind::Invalid},
      {longer, 1u << 20, ErrorKind::Invalid},
  };
  for (const Case& c : cases)
    for (std::size_t piece : {1u, 7u, 4096u}) {
      auto r = Reader::open(c.bytes);
      ASSERT_TRUE(r);
      auto whole = r->read(0, c.cap);
      ASSERT_FALSE(whole);
      auto got = drain(*r, 0, c.cap, piece);
      ASSERT_FALSE(got);
      EXPECT_EQ(got.error().kind, c.kind);
      EXPECT_EQ(got.error().message, whole.error().message);
      EXPECT_EQ(r->total_read(), 0u);
    }
}

TEST(Zip, EntriesReadElsewhereCountAgainstTheTotal) {
  std::string bytes = build({{"a", std::string(600, 'a')}, {"b", std::string(300, 'b')}});
  auto other = Reader::open(bytes);
  auto r = Reader::open(bytes, Limits{1000});
  ASSERT_TRUE(other && r);
  EXPECT_EQ(r->declared_size(0), 600u);
  EXPECT_EQ(r->declared_size(2), std::nullopt);
  ASSERT_TRUE(other->read(0, 1000));
  ASSERT_TRUE(r->count(0));
  EXPECT_EQ(r->total_read(), 600u);
  ASSERT_TRUE(r->count(1));
  auto again = r->count(1);  // 1200 bytes in all
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().kind, ErrorKind::TooLarge);
  EXPECT_EQ(r->total_read(), 900u);
}

// The entry's bytes as libzip inflates them: a reader that is not ours.
std::string read_with_libzip(const std::string& archive, const char* name) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &err);
  ::zip* z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!z) {
    zip_source_free(src);
    return "(not opened)";
  }
  std::string out;
  if (zip_file_t* f = zip_fopen(z, name, 0)) {
    char buf[1 << 16];
    for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    if (zip_fclose(f) != 0) out = "(checksum or data differ)";
  }
  zip_close(z);
  return out;
}

TEST(Zip, LargeEntriesDeflatedInPiecesReadBackWhole) {
  // Sheet-like text that does not compress to nothing, around the sizes where the entry is
  // cut into pieces of 1 MiB: exactly four of them, one byte more, several and a rest.
  std::string text;
  std::uint32_t seed = 12345;
  while (text.size() < (7u << 20)) {
    seed = seed * 1103515245u + 12345u;
    text += "<c r=\"B" + std::to_string(seed % 100000) + "\"><v>" + std::to_string(seed >> 7) + "</v></c>";
  }
  for (std::size_t size : {std::size_t{4} << 20, (std::size_t{4} << 20) + 1, (std::size_t{6} << 20) + 123}) {
    const std::string data = text.substr(0, size);
    const std::string bytes = build({{"xl/worksheets/sheet1.xml", data}, {"after.xml", "<a/>"}});
    EXPECT_EQ(bytes, build({{"xl/worksheets/sheet1.xml", data}, {"after.xml", "<a/>"}})) << size;
    EXPECT_LT(bytes.size(), data.size() / 2) << size;
    auto r = Reader::open(bytes);
    ASSERT_TRUE(r) << r.error().message;
    auto got = r->read(0, size);
    ASSERT_TRUE(got) << size << ": " << got.error().message;
    EXPECT_TRUE(*got == data) << size;
    EXPECT_EQ(*r->read(1, 10), "<a/>");
    EXPECT_TRUE(read_with_libzip(bytes, "xl/worksheets/sheet1.xml") == data) << size;
  }
}

TEST(Zip, EntriesDeflatedAsTheyComeAreThoseOfTheWholeBytes) {
  std::string text;
  std::uint32_t seed = 4711;
  while (text.size() < (std::size_t{19} << 20)) {
    seed = seed * 1103515245u + 12345u;
    text += "<c r=\"C" + std::to_string(seed % 100000) + "\"><v>" + std::to_string(seed >> 7) + "</v></c>";
  }
  // Below the size of pieces, at it, one byte past a group of pieces, past two groups with a rest.
  for (std::size_t size : {std::size_t{300}, (std::size_t{4} << 20) - 1, std::size_t{4} << 20,
                           (std::size_t{8} << 20) + 1, std::size_t{8} << 20, (std::size_t{19} << 20) - 77}) {
    const std::string data = text.substr(0, size);
    const std::string whole = build({{"a.xml", "<a/>"}, {"xl/worksheets/sheet1.xml", data}, {"b.xml", "<b/>"}});
    for (std::size_t chunk : {std::size_t{1000}, std::size_t{256} << 10, std::size_t{3} << 20}) {
      auto w = Writer::create();
      ASSERT_TRUE(w);
      ASSERT_TRUE(w->add("a.xml", std::string("<a/>")));
      Packer packed;
      for (std::size_t at = 0; at < data.size(); at += chunk)
        ASSERT_TRUE(packed.write(std::string_view(data).substr(at, chunk)));
      EXPECT_EQ(packed.size(), data.size());
      ASSERT_TRUE(w->add("xl/worksheets/sheet1.xml", std::move(packed)));
      ASSERT_TRUE(w->add("b.xml", std::make_shared<const std::string>("<b/>")));
      auto bytes = w->finish();
      ASSERT_TRUE(bytes);
      EXPECT_TRUE(*bytes == whole) << size << " in pieces of " << chunk;
    }
  }
  auto w = Writer::create();
  ASSERT_TRUE(w->add("a.xml", std::string("<a/>")));
  EXPECT_EQ(w->add("a.xml", Packer()).error().kind, ErrorKind::Exists);
}

// Each entry's local header and data as they lie in `archive`, in archive order.
std::vector<std::pair<std::string, std::string>> local_entries(const std::string& archive) {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t at = 0; at + 30 <= archive.size() && u32(archive, at) == 0x04034b50u;) {
    const std::size_t name = u16(archive, at + 26), extra = u16(archive, at + 28);
    const std::size_t data = at + 30 + name + extra, size = u32(archive, at + 18);
    if (data + size > archive.size()) break;
    out.emplace_back(archive.substr(at + 30, name), archive.substr(at, data + size - at));
    at = data + size;
  }
  return out;
}

// Parts of a package: many small ones past the size at which they are compressed together
// on threads while the next ones gather, pictures stored between them, and one large part
// deflated in pieces in the middle.
std::vector<std::pair<std::string, std::string>> package_parts() {
  std::vector<std::pair<std::string, std::string>> parts;
  std::uint32_t seed = 7;
  auto text = [&](std::size_t size) {
    std::string t;
    while (t.size() < size) {
      seed = seed * 1103515245u + 12345u;
      t += "<a:r><a:t>Folie " + std::to_string(seed >> 9) + "</a:t></a:r>";
    }
    return t;
  };
  for (int i = 0; i < 5000; ++i) {
    parts.emplace_back("ppt/slides/slide" + std::to_string(i) + ".xml", text(1000 + i % 7 * 900));
    if (i % 500 == 0) parts.emplace_back("ppt/media/image" + std::to_string(i) + ".png", text(20000));
    if (i == 2500) parts.emplace_back("ppt/big.xml", text(std::size_t{5} << 20));
  }
  parts.emplace_back("ppt/empty.xml", "");
  return parts;
}

TEST(Zip, EntriesCompressedTogetherOnThreadsAreThoseOfOneEntryAlone) {
  const auto parts = package_parts();
  auto method = [](const std::string& name) { return name.starts_with("ppt/media/") ? Method::Store : Method::Deflate; };
  auto w = Writer::create();
  ASSERT_TRUE(w);
  for (const auto& [name, data] : parts) ASSERT_TRUE(w->add(name, data, method(name))) << name;
  // Moved while a batch is being compressed: the helpers keep working on it.
  Writer moved = std::move(*w);
  auto bytes = moved.finish();
  ASSERT_TRUE(bytes) << bytes.error().message;

  const auto entries = local_entries(*bytes);
  ASSERT_EQ(entries.size(), parts.size());
  auto r = Reader::open(*bytes);
  ASSERT_TRUE(r) << r.error().message;
  ASSERT_EQ(r->names().size(), parts.size());
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &err);
  ::zip* z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  ASSERT_NE(z, nullptr);
  // The entry as libzip inflates it, checksum checked: a reader that is not ours.
  auto libzip_read = [&](const std::string& name) {
    std::string out;
    zip_file_t* f = zip_fopen(z, name.c_str(), 0);
    if (!f) return std::string("(not found)");
    char buf[1 << 16];
    for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    if (zip_fclose(f) != 0) out = "(checksum or data differ)";
    return out;
  };
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto& [name, data] = parts[i];
    ASSERT_EQ(entries[i].first, name);
    if (i % 7 != 0 && i + 1 != parts.size() && !name.starts_with("ppt/media/") && name != "ppt/big.xml") continue;
    // The same entry written alone, on this thread: the same header and the same stream.
    if (data.size() < (std::size_t{4} << 20)) {
      auto alone = Writer::create();
      ASSERT_TRUE(alone->add(name, data, method(name)));
      auto one = alone->finish();
      ASSERT_TRUE(one);
      const auto single = local_entries(*one);
      ASSERT_EQ(single.size(), 1u);
      EXPECT_TRUE(single[0].second == entries[i].second) << name;
    }
    EXPECT_TRUE(libzip_read(name) == data) << name;
    auto got = r->read(i, data.size());
    ASSERT_TRUE(got) << name << ": " << got.error().message;
    EXPECT_TRUE(*got == data) << name;
  }
  zip_close(z);
  // And once more: the same bytes, however the threads ran this time.
  auto again = Writer::create();
  for (const auto& [name, data] : parts) ASSERT_TRUE(again->add(name, data, method(name)));
  auto second = again->finish();
  ASSERT_TRUE(second);
  EXPECT_TRUE(*second == *bytes);
}

// Parts deflated ahead on threads of the caller's own, mixed with parts the writer deflates:
// the archive is the one of adding every part's bytes.
TEST(Zip, EntriesPackedAheadOnOtherThreadsAreThoseOfTheirBytes) {
  const auto parts = package_parts();
  auto method = [](const std::string& name) { return name.starts_with("ppt/media/") ? Method::Store : Method::Deflate; };
  auto plain = Writer::create();
  ASSERT_TRUE(plain);
  for (const auto& [name, data] : parts) ASSERT_TRUE(plain->add(name, data, method(name)));
  auto expected = plain->finish();
  ASSERT_TRUE(expected);

  std::vector<std::optional<Packer>> ahead(parts.size());
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < 3; ++t)
    threads.emplace_back([&, t] {
      for (std::size_t i = t; i < parts.size(); i += 3)
        if (method(parts[i].first) == Method::Deflate && i % 5 != 0) ahead[i] = Packer::whole(parts[i].second);
    });
  for (std::thread& t : threads) t.join();
  auto w = Writer::create();
  ASSERT_TRUE(w);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto& [name, data] = parts[i];
    if (ahead[i]) {
      EXPECT_EQ(ahead[i]->size(), data.size());
      ASSERT_TRUE(w->add(name, std::move(*ahead[i]))) << name;
    } else {
      ASSERT_TRUE(w->add(name, data, method(name))) << name;
    }
  }
  auto bytes = w->finish();
  ASSERT_TRUE(bytes) << bytes.error().message;
  EXPECT_TRUE(*bytes == *expected);

  // A packed entry is complete: more bytes are refused, and so is adding it then.
  Packer done = Packer::whole("<a/>");
  EXPECT_FALSE(done.write("<b/>"));
  auto refuse = Writer::create();
  EXPECT_FALSE(refuse->add("a.xml", std::move(done)));
}

// A writer given up part way, a batch still being compressed, ends its helpers cleanly.
TEST(Zip, AWriterDroppedWhileCompressingEndsItsThreads) {
  const auto parts = package_parts();
  for (std::size_t stop : {std::size_t{3000}, std::size_t{4000}}) {
    auto w = Writer::create();
    ASSERT_TRUE(w);
    for (std::size_t i = 0; i < stop; ++i) ASSERT_TRUE(w->add(parts[i].first, parts[i].second));
  }
}

TEST(Zip, WriterRefusesRepeatedNamesAndWritesFiles) {
  auto w = Writer::create();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->add("a", "1"));
  auto again = w->add("a", "2");
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().kind, ErrorKind::Exists);
  auto bytes = w->finish();
  ASSERT_TRUE(bytes);
  auto r = Reader::open(*bytes);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->names(), std::vector<std::string>{"a"});

  auto empty = Writer::create();
  auto e = empty->finish();
  ASSERT_TRUE(e);
  auto er = Reader::open(*e);
  ASSERT_TRUE(er) << er.error().message;
  EXPECT_TRUE(er->names().empty());
}

// Bytes deflate cannot shrink, the same every run.
std::string noise(std::size_t n, std::uint32_t seed) {
  std::string out(n, '\0');
  for (char& c : out) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return out;
}

// What reading every entry of an archive gives: the names, then each entry's bytes or its
// failure (kind and words), then the total read; or the failure to open it.
std::vector<std::string> everything(Result<Reader> r, std::uint64_t cap) {
  if (!r) return {"open: " + std::to_string(static_cast<int>(r.error().kind)) + " " + r.error().message};
  std::vector<std::string> out = r->names();
  for (std::size_t i = 0; i < r->names().size(); ++i) {
    auto d = r->read(i, cap);
    out.push_back(d ? "data " + std::to_string(d->size()) + ": " + *d
                    : "fail " + std::to_string(static_cast<int>(d.error().kind)) + " " + d.error().message);
  }
  out.push_back("total " + std::to_string(r->total_read()));
  return out;
}

// An archive read from its file gives what it gives from memory, entry for entry, refusals
// and their words included: plain and hostile archives, small and large entries, stored and
// deflated ones, entries that lie past the file's read window and past what is inflated in
// one call.
TEST(Zip, AnArchiveReadFromItsFileGivesWhatItsBytesGive) {
  const std::string small = build({{"a.xml", std::string(10000, 'a') + "end"}, {"b.xml", "<b/>"}, {"c", ""}});
  std::vector<std::pair<std::string, std::string>> cases = {
      {"small", small},
      {"large", build({{"first.xml", "<a/>"},
                       {"noise.bin", noise(300000, 1)},
                       {"big.bin", noise(std::size_t{5} << 20, 2)},
                       {"last.xml", std::string(200000, 'z')}})},
      {"stored", build({{"s.bin", noise(200000, 3)}, {"t.xml", "<t/>"}}, Method::Store)},
      {"empty", std::string("PK\x05\x06" + std::string(18, '\0'))},
      {"not a zip", "not a zip at all"},
      {"half", small.substr(0, small.size() / 2)},
      {"cut", small.substr(0, small.size() - 1)},
      {"shifted", small.substr(10)},
  };
  for (std::size_t at : {std::size_t{1}, std::size_t{8}, std::size_t{14}, std::size_t{18}, std::size_t{22},
                         std::size_t{26}, std::size_t{45}}) {
    std::string damaged = small;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
    cases.emplace_back("local header byte " + std::to_string(at), damaged);
  }
  std::string lying = build({{"bomb.xml", std::string(8u << 20, 'z')}, {"b.xml", "<b/>"}});
  put32(lying, 22, 1000);
  put32(lying, lying.find(std::string("PK\x01\x02", 4)) + 24, 1000);
  cases.emplace_back("lying sizes", lying);
  {
    auto [src, z] = libzip_in_memory();
    ASSERT_NE(z, nullptr);
    const std::string data(3000, 'q');
    for (const char* name : {"x.xml", "y.xml"}) {
      const zip_int64_t i = zip_file_add(z, name, zip_source_buffer(z, data.data(), data.size(), 0), 0);
      ASSERT_GE(i, 0);
      const zip_uint8_t field[] = {1, 2, 3, 4};
      ASSERT_EQ(zip_file_extra_field_set(z, static_cast<zip_uint64_t>(i), 0x6666, ZIP_EXTRA_FIELD_NEW, field,
                                         sizeof field, ZIP_FL_CENTRAL | ZIP_FL_LOCAL),
                0);
      ASSERT_EQ(zip_file_set_comment(z, static_cast<zip_uint64_t>(i), "c", 1, 0), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
    cases.emplace_back("extra fields", take_bytes(src));
  }
  testsupport::TempDir dir;
  for (const auto& [what, bytes] : cases) {
    const std::filesystem::path file = dir.path / "archive.zip";
    testsupport::spit(file, bytes);
    auto f = FileReader::open(file);
    ASSERT_TRUE(f) << what;
    for (std::uint64_t cap : {std::uint64_t{1} << 30, std::uint64_t{5000}}) {
      const auto from_memory = everything(Reader::open(bytes, Limits{(std::uint64_t{6} << 20)}), cap);
      auto again = FileReader::open(file);
      ASSERT_TRUE(again);
      EXPECT_EQ(everything(Reader::open_file(std::move(*again), Limits{(std::uint64_t{6} << 20)}), cap), from_memory)
          << what << ", cap " << cap;
    }
    // Read in pieces, the same bytes.
    auto r = Reader::open_file(std::move(*f));
    if (!r) continue;
    for (std::size_t i = 0; i < r->names().size(); ++i) {
      auto m = Reader::open(bytes);
      ASSERT_TRUE(m);
      auto whole = m->read(i, 1u << 30);
      auto entry = r->open_entry(i, 1u << 30);
      if (!whole || !entry) continue;
      std::string got;
      char piece[4096];
      for (;;) {
        auto n = entry->read(piece);
        ASSERT_TRUE(n) << what << " " << i << ": " << n.error().message;
        if (*n == 0) break;
        got.append(piece, *n);
      }
      EXPECT_EQ(got, *whole) << what << " " << i;
    }
  }
}

// A file that is cut short or overwritten after the archive was opened fails the entries it
// spoils as damaged ones; nothing crashes, the entries it left alone still read.
TEST(Zip, AnArchiveFileThatChangesWhileItIsReadFailsCleanly) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < 6; ++i) entries.emplace_back("part" + std::to_string(i) + ".bin", noise(150000, 10 + i));
  entries.emplace_back("stored.bin", noise(150000, 20));
  const std::string deflated = build(entries);
  const std::string stored = build(entries, Method::Store);
  testsupport::TempDir dir;
  enum class Change { CutInHalf, CutToNothing, Overwritten };
  for (const std::string* bytes : {&deflated, &stored}) {
    for (Change change : {Change::CutInHalf, Change::CutToNothing, Change::Overwritten}) {
      const std::filesystem::path file = dir.path / "archive.zip";
      testsupport::spit(file, *bytes);
      auto f = FileReader::open(file);
      ASSERT_TRUE(f);
      auto r = Reader::open_file(std::move(*f));
      ASSERT_TRUE(r) << r.error().message;
      ASSERT_EQ(r->names().size(), entries.size());
      // The first entry is read before the change.
      EXPECT_EQ(*r->read(0, 1u << 30), entries[0].second);
      std::string now = *bytes;
      if (change == Change::CutInHalf) now.resize(now.size() / 2);
      if (change == Change::CutToNothing) now.clear();
      if (change == Change::Overwritten)
        for (std::size_t i = now.size() / 4; i < now.size() * 3 / 4; ++i) now[i] = static_cast<char>(now[i] ^ 0x33);
      // In place, as another program writing the same file would: the open file sees it.
      ASSERT_EQ(::truncate(file.c_str(), 0), 0);
      testsupport::spit(file, now);
      std::size_t failed = 0;
      for (std::size_t i = 1; i < entries.size(); ++i) {
        auto d = r->read(i, 1u << 30);
        if (d) {
          EXPECT_EQ(*d, entries[i].second) << i;
          continue;
        }
        ++failed;
        EXPECT_EQ(d.error().kind, ErrorKind::Invalid) << d.error().message;
        auto e = r->open_entry(i, 1u << 30);
        if (!e) continue;
        char piece[4096];
        Result<std::size_t> n = std::size_t{1};
        while (n && *n > 0) n = e->read(piece);
        EXPECT_FALSE(n) << i;
      }
      // Half of the file held the later half of the entries; the overwritten middle two thirds of them.
      EXPECT_GE(failed, change == Change::CutToNothing ? entries.size() - 1 : entries.size() / 3)
          << static_cast<int>(change);
    }
  }
}

}  // namespace
}  // namespace plattform::zip
