// The presentation archive: entry order and methods as zipinfo sees them, the media written,
// equal bytes for equal input and after a round trip, and each reason a file does not open.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "slidora/model/container.h"
#include "plattform/zip/archive.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace slidora::model::file {
namespace {

constexpr std::string_view JSON = R"({"format":"slidora","version":2,"deck":{}})";

Shape picture(std::uint64_t id, const std::string& media) {
  Shape s = Shape::geom(id, "Bild", Rect{0, 0, 10, 10}, "rect");
  s.kind.v = Kind::Picture{media, {}};
  return s;
}

MediaBytes bytes_of(std::string s) { return std::make_shared<const std::string>(std::move(s)); }

// Two slides share "b.png", "a.jpg" is used once, "z.gif" is held but unused and "gone.png"
// is used but not held.
Deck deck_with_media() {
  Deck deck;
  Slide one, two;
  one.shapes = {picture(1, "b.png"), picture(2, "a.jpg")};
  two.shapes = {picture(3, "b.png"), picture(4, "gone.png")};
  deck.slides = {one, two};
  deck.media["a.jpg"] = bytes_of(std::string("\xff\xd8jpeg", 6));
  deck.media["b.png"] = bytes_of("\x89PNG bytes");
  deck.media["z.gif"] = bytes_of("GIF89a");
  return deck;
}

std::string archive_of(const std::vector<std::pair<std::string, std::string>>& entries,
                       plattform::zip::Method method = plattform::zip::Method::Deflate) {
  auto w = plattform::zip::Writer::create();
  EXPECT_TRUE(w);
  for (const auto& [name, data] : entries) EXPECT_TRUE(w->add(name, data, method));
  auto out = w->finish();
  EXPECT_TRUE(out);
  return *out;
}

std::vector<std::string> names_of(const std::string& archive) {
  auto r = plattform::zip::Reader::open(archive);
  EXPECT_TRUE(r);
  return r ? r->names() : std::vector<std::string>{};
}

// zipinfo's short listing, one line per entry.
std::vector<std::string> zipinfo(const std::string& archive) {
  testsupport::TempDir dir;
  const auto path = dir.path / "deck.slidora";
  testsupport::spit(path, archive);
  const auto listing = dir.path / "listing.txt";
  EXPECT_EQ(testsupport::run("zipinfo '" + path.string() + "' > '" + listing.string() + "'"), 0);
  std::istringstream in(testsupport::slurp(listing));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && (line[0] == '-' || line[0] == 'd')) lines.push_back(line);
  return lines;
}

TEST(Container, ZipinfoShowsMimetypeStoredFirst) {
  TESTSUPPORT_NEEDS(testsupport::have("zipinfo")) << "zipinfo is not installed";
  const std::vector<std::string> lines = zipinfo(pack(JSON, deck_with_media()));
  ASSERT_EQ(lines.size(), 4u);
  const auto ends_with = [](const std::string& s, std::string_view tail) { return s.ends_with(tail); };
  EXPECT_TRUE(ends_with(lines[0], " mimetype")) << lines[0];
  EXPECT_NE(lines[0].find(" stor "), std::string::npos) << lines[0];
  EXPECT_TRUE(ends_with(lines[1], " deck.json")) << lines[1];
  EXPECT_NE(lines[1].find(" def"), std::string::npos) << lines[1];
  EXPECT_TRUE(ends_with(lines[2], " media/a.jpg")) << lines[2];
  EXPECT_NE(lines[2].find(" stor "), std::string::npos) << lines[2];
  EXPECT_TRUE(ends_with(lines[3], " media/b.png")) << lines[3];
  for (const std::string& l : lines) EXPECT_NE(l.find("80-Jan-01 00:00"), std::string::npos) << l;
}

TEST(Container, EntriesAndContent) {
  // Without media: exactly the two entries, the MIME type uncompressed at the very start.
  const std::string bare = pack(JSON, Deck{});
  EXPECT_EQ(names_of(bare), (std::vector<std::string>{"mimetype", "deck.json"}));
  ASSERT_GT(bare.size(), 38u + MIME_TYPE.size());
  EXPECT_EQ(bare.substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_EQ(bare.substr(8, 2), std::string("\0\0", 2));  // method: stored
  EXPECT_EQ(bare.substr(30, 8), "mimetype");
  EXPECT_EQ(bare.substr(38, MIME_TYPE.size()), MIME_TYPE);

  // Used media once each, in name order; unused and missing ones left out.
  const Deck deck = deck_with_media();
  const std::string full = pack(JSON, deck);
  EXPECT_EQ(names_of(full), (std::vector<std::string>{"mimetype", "deck.json", "media/a.jpg", "media/b.png"}));
  auto r = plattform::zip::Reader::open(full);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r->read(*r->find_exact("deck.json"), 1 << 20), JSON);
  EXPECT_EQ(*r->read(*r->find_exact("media/b.png"), 1 << 20), "\x89PNG bytes");
  EXPECT_EQ(*r->read(*r->find_exact("mimetype"), 1 << 20), MIME_TYPE);
}

TEST(Container, SameInputSameBytes) {
  const Deck deck = deck_with_media();
  const std::string first = pack(JSON, deck);
  EXPECT_EQ(pack(JSON, deck), first);

  // Save → load → save.
  const auto json = unpack(first);
  ASSERT_TRUE(json);
  EXPECT_EQ(*json, JSON);
  Deck loaded = deck;
  loaded.media.clear();
  unpack_media(first, loaded);
  EXPECT_EQ(loaded.media.size(), 2u);  // the unused picture was not saved, the missing one is still missing
  EXPECT_FALSE(loaded.media.contains("z.gif"));
  EXPECT_FALSE(loaded.media.contains("gone.png"));
  EXPECT_EQ(*loaded.media.at("a.jpg"), *deck.media.at("a.jpg"));
  EXPECT_EQ(pack(*json, loaded), first);
}

TEST(Container, MediaEntriesReplaceAndSkip) {
  Deck deck = deck_with_media();
  deck.media["b.png"] = bytes_of("old");
  const std::string archive = archive_of({{"mimetype", std::string(MIME_TYPE)},
                                          {"deck.json", std::string(JSON)},
                                          {"media/b.png", "new"},
                                          {"media/z.gif", "unused"}});
  unpack_media(archive, deck);
  EXPECT_EQ(*deck.media.at("b.png"), "new");
  EXPECT_EQ(*deck.media.at("z.gif"), "GIF89a");  // entries the deck does not use are ignored
  EXPECT_FALSE(deck.media.contains("gone.png"));
  unpack_media("no archive", deck);  // nothing to take, nothing lost
  EXPECT_EQ(deck.media.size(), 3u);
}

// A stored entry whose bytes no longer match its checksum cannot be read.
std::string with_broken_entry(std::vector<std::pair<std::string, std::string>> entries) {
  std::string archive = archive_of(entries, plattform::zip::Method::Store);
  const std::string marker = "BROKEN-ENTRY-CONTENT";
  const std::size_t at = archive.find(marker);
  EXPECT_NE(at, std::string::npos);
  archive[at] = 'X';
  return archive;
}

TEST(Container, LoadErrors) {
  const std::string json(JSON);
  struct Case {
    std::string what;
    std::string archive;
    std::optional<std::string_view> error;  // nothing: loads
  };
  const std::vector<Case> cases = {
      {"no bytes", "", NOT_PRESENTATION},
      {"no archive", "hello, world", NOT_PRESENTATION},
      {"truncated", pack(JSON, Deck{}).substr(0, 60), NOT_PRESENTATION},
      {"neither entry", archive_of({{"mimetype", "x"}, {"content.json", json}}), NOT_PRESENTATION},
      {"old generation", archive_of({{"presentation.json", "{}"}}), OLD_VERSION},
      {"both", archive_of({{"presentation.json", "{}"}, {"deck.json", json}}), std::nullopt},
      {"without mimetype", archive_of({{"deck.json", json}}), std::nullopt},
      {"other case", archive_of({{"Deck.json", json}}), NOT_PRESENTATION},
      {"broken deck.json, old entry readable",
       with_broken_entry({{"deck.json", "BROKEN-ENTRY-CONTENT"}, {"presentation.json", "{}"}}), OLD_VERSION},
      {"broken deck.json alone", with_broken_entry({{"deck.json", "BROKEN-ENTRY-CONTENT"}}), NOT_PRESENTATION},
      {"broken old entry", with_broken_entry({{"presentation.json", "BROKEN-ENTRY-CONTENT"}}), NOT_PRESENTATION},
  };
  for (const Case& c : cases) {
    const auto got = unpack(c.archive);
    if (!c.error) {
      ASSERT_TRUE(got) << c.what;
      EXPECT_EQ(*got, json) << c.what;
    } else {
      ASSERT_FALSE(got) << c.what;
      EXPECT_EQ(got.error().key, *c.error) << c.what;
      EXPECT_EQ(got.error().kind, *c.error == OLD_VERSION ? plattform::ErrorKind::OldFormat : plattform::ErrorKind::Invalid)
          << c.what;
    }
  }
}

TEST(Container, VersionRule) {
  for (std::uint32_t v : {0u, 1u, 2u}) EXPECT_FALSE(check_version(v)) << v;
  EXPECT_EQ(check_version(3), load_failure(plattform::ErrorKind::Invalid, TOO_NEW, {"3"}));
  EXPECT_EQ(check_version(UINT32_MAX)->args, std::vector<std::string>{"4294967295"});
}

// A failure is worded in the interface language when it is made, and keeps its key and
// arguments for the words of another language later.
TEST(Container, Messages) {
  using K = plattform::ErrorKind;
  struct Case {
    std::string_view key;
    std::vector<std::string> args;
    plattform::Lang lang;
    std::string text;
  };
  const std::vector<Case> cases = {
      {NOT_PRESENTATION, {}, plattform::Lang::De, "Die Datei ist keine Slidora-Präsentation."},
      {OLD_VERSION, {}, plattform::Lang::De,
       "Die Datei stammt aus der vorigen Slidora-Version. Sichern Sie sie dort als PowerPoint-Datei (.pptx) und "
       "öffnen Sie diese hier."},
      {TOO_NEW, {"3"}, plattform::Lang::De, "Die Datei wurde mit einer neueren Slidora-Version gesichert (Format 3)."},
      {DAMAGED, {"line 1, column 5: expected a value"}, plattform::Lang::De,
       "Die Datei ist beschädigt: line 1, column 5: expected a value"},
      {TOO_NEW, {"3"}, plattform::Lang::En, "The file was saved with a newer Slidora version (format 3)."},
      {DAMAGED, {"x"}, plattform::Lang::Pl, "Plik jest uszkodzony: x"},
  };
  const plattform::Lang before = plattform::interface_lang();
  for (const Case& c : cases) {
    plattform::set_interface_lang(c.lang);
    const plattform::Error e = load_failure(K::Damaged, c.key, c.args);
    EXPECT_EQ(e.message, c.text);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.args, c.args);
  }
  plattform::set_interface_lang(before);
  EXPECT_EQ(plattform::catalogue_faults(load_texts()), std::vector<std::string>{});
}

}  // namespace
}  // namespace slidora::model::file
