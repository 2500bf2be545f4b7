// The settings file is written to the bytes earlier versions wrote for the same values; the
// expected text lives in tests/golden.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "penmoro/layout/settings.h"
#include "plattform/files.h"

namespace penmoro::settings {
namespace {

std::vector<Settings> cases() {
  std::vector<Settings> out;
  Settings plain;
  plain.author = "jana";
  out.push_back(plain);

  Settings odd = plain;
  odd.author = std::string("Ren\xC3\xA9 \"R\" \\ \x01\x1f\x7f \b\f\n\r\t \xE2\x82\xAC \xF0\x9F\x98\x80 bad:\xff\xC3 end");
  odd.language = "tr";
  odd.appearance = Appearance::Dark;
  odd.recent = {"/a \"b\"\\c.docx", "/home/j/\xC3\xBC.md", std::string("/bad\xfe.docx"), "/d.md"};
  odd.zoom = 1.1f;
  odd.ruler = false;
  odd.nav = true;
  odd.gallery = false;
  odd.smart_quotes = false;
  odd.autoformat = false;
  odd.spell = false;
  odd.autosave = false;
  odd.font = "Noto Sans \xE4\xB8\xAD";
  odd.size = 10.5f;
  odd.update_feed = "https://example.org/feed?a=1&b=\"2\"";
  out.push_back(odd);

  const float numbers[][2] = {{0.25f, 8.0f},       {0.3f, 72.0f},     {5.0f, 1638.0f}, {0.123456789f, 12.345f},
                              {2.0f / 3.0f, 99999.0f}, {0.001f, 0.01f}, {NAN, INFINITY}, {-0.0f, 0.0f}};
  for (const auto& [zoom, size] : numbers) {
    Settings n = plain;
    n.zoom = zoom;
    n.size = size;
    out.push_back(n);
  }
  return out;
}

TEST(SettingsBytes, WrittenAsBefore) {
  const std::string want =
      plattform::read_file(std::filesystem::path(TARVOLO_TEST_DIR) / "tests/golden/settings.txt").value_or("<missing>");
  std::string got;
  for (const Settings& s : cases()) got += to_json(s) + "\n---\n";
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace penmoro::settings
