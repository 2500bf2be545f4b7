// The start request of a window from its arguments, for every start form; and the program
// itself answering the command-table switch.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/start.h"
#include "plattform/utf8.h"
#include "testsupport/files.h"

namespace {

using app::Launch;
using app::Shared;
using V = std::vector<std::string>;

Launch cloud(std::string path, std::string id, std::uint64_t version, std::optional<Shared> shared = std::nullopt) {
  return Launch{Launch::Cloud{std::move(path), std::move(id), std::move(shared), version}};
}
Launch file(std::string path) { return Launch{Launch::File{std::move(path)}}; }
Launch templ(std::uint64_t n) { return Launch{Launch::Template{n}}; }

struct ArgsCase {
  V args;
  Launch want;
};

TEST(ParseArgs, EveryStartForm) {
  const ArgsCase cases[] = {
      {{}, Launch{}},
      {{"--leer"}, Launch{Launch::Blank{}}},
      {{"Brief.docx"}, file("Brief.docx")},
      {{"--vorlage", "3"}, templ(3)},
      {{"--vorlage", "+3"}, templ(3)},
      {{"--vorlage"}, templ(0)},
      {{"--vorlage", "-3"}, templ(0)},
      {{"--vorlage", "x"}, templ(0)},
      {{"--vorlage", "+"}, templ(0)},
      {{"--vorlage", ""}, templ(0)},
      {{"--vorlage", "99999999999999999999"}, templ(0)},
      {{"--vorlage", "18446744073709551615"}, templ(18446744073709551615ull)},
      // The value is taken even when it looks like a switch.
      {{"--vorlage", "--leer"}, templ(0)},
      {{"a.docx", "--orbela", "abc:7"}, cloud("a.docx", "abc", 7)},
      {{"a.docx", "--orbela", "a:b:x"}, cloud("a.docx", "a:b", 1)},
      {{"a.docx", "--orbela", "abc:0"}, cloud("a.docx", "abc", 1)},
      {{"a.docx", "--orbela", "abc"}, file("a.docx")},
      {{"a.docx", "--orbela"}, file("a.docx")},
      {{"--orbela", "abc:7"}, Launch{}},
      {{"--orbela", "abc:7", "b.docx"}, file("b.docx")},
      {{"a.docx", "--orbela", "abc:7", "b.docx"}, file("b.docx")},
      {{"a.docx", "--orbela", "abc:7", "--geteilt", "ansehen:Eva"}, cloud("a.docx", "abc", 7, Shared{false, "Eva"})},
      {{"a.docx", "--orbela", "abc:7", "--geteilt", "bearbeiten:Eva: Kim"}, cloud("a.docx", "abc", 7, Shared{true, "Eva: Kim"})},
      {{"a.docx", "--orbela", "abc:7", "--geteilt", "bearbeiten:"}, cloud("a.docx", "abc", 7, Shared{true, ""})},
      {{"a.docx", "--orbela", "abc:7", "--geteilt", "lesen:Eva"}, cloud("a.docx", "abc", 7)},
      {{"a.docx", "--orbela", "abc:7", "--geteilt", "ansehen:Eva", "--geteilt", "Eva"}, cloud("a.docx", "abc", 7)},
      {{"a.docx", "--orbela", "abc:7", "--geteilt"}, cloud("a.docx", "abc", 7)},
      {{"a.docx", "--geteilt", "ansehen:Eva", "--orbela", "abc:7"}, cloud("a.docx", "abc", 7)},
      {{"a.docx", "b.docx"}, file("b.docx")},
      {{"--leer", "a.docx"}, file("a.docx")},
      {{"a.docx", "--leer"}, Launch{Launch::Blank{}}},
      {{"-x", "a.docx"}, file("a.docx")},
      {{"a.docx", "--unbekannt"}, file("a.docx")},
  };
  for (const ArgsCase& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "]";
    EXPECT_EQ(app::parse_args(c.args), c.want) << shown;
  }
}

TEST(ParseArgs, SharedModeWords) {
  EXPECT_EQ(Shared::from_arg("ansehen:Eva"), (Shared{false, "Eva"}));
  EXPECT_EQ(Shared::from_arg("bearbeiten:a:b"), (Shared{true, "a:b"}));
  EXPECT_EQ(Shared::from_arg("Eva"), std::nullopt);
  EXPECT_EQ(Shared::from_arg("Ansehen:Eva"), std::nullopt);
  EXPECT_EQ(Shared::from_arg(":Eva"), std::nullopt);
}

// A window that asks for a store document writes what the parser reads back.
TEST(ParseArgs, CloudRequestsReadBack) {
  const std::optional<Shared> shares[] = {std::nullopt, Shared{false, "Eva"}, Shared{true, "Kim: Büro"}};
  for (const auto& s : shares) {
    const V args = app::cloud_args("/tmp/x/Bericht.docx", "f:1", 42, s);
    EXPECT_EQ(app::parse_args(args), cloud("/tmp/x/Bericht.docx", "f:1", 42, s));
  }
  EXPECT_EQ(app::cloud_args("p", "abc", 7, std::nullopt), (V{"p", "--orbela", "abc:7"}));
  EXPECT_EQ(app::cloud_args("p", "abc", 7, Shared{true, "Eva"}), (V{"p", "--orbela", "abc:7", "--geteilt", "bearbeiten:Eva"}));
}

TEST(ParseOsArgs, ReplacesInvalidSequences) {
  const V raw = {std::string("Bericht\xFF\xC3.docx")};
  EXPECT_EQ(app::parse_os_args(raw), file("Bericht\uFFFD\uFFFD.docx"));
  EXPECT_EQ(app::parse_os_args({"Grüße.docx"}), file("Grüße.docx"));
  EXPECT_EQ(plattform::repair_utf8("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");  // a surrogate is no text
}

std::filesystem::path program() {
  return std::filesystem::canonical("/proc/self/exe").parent_path() / "penmoro";
}

// The switch wins wherever it stands, prints the German table and opens no window.
TEST(Program, PrintsTheCommandTableAndExits) {
  testsupport::TempDir dir("penmoro-json");
  const auto out = dir.path / "out.json";
  const std::filesystem::path golden = std::filesystem::path(TARVOLO_TEST_DIR) / "tests/golden/befehle.json";
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY '" + program().string() + "' Brief.docx --befehle-json > '" +
                          out.string() + "'";
  ASSERT_EQ(testsupport::run(cmd), 0);
  EXPECT_EQ(testsupport::slurp(out), testsupport::slurp(golden));
}

}  // namespace
