// The preferences file: its one written form, reading it back, and a bad key costing only itself.
#include <gtest/gtest.h>

#include "settings/stored_prefs.h"
#include "plattform/files.h"
#include "testsupport/files.h"

namespace {

using prefs::Prefs;

const char* const DEFAULTS =
    "{\n"
    "  \"appearance\": \"System\",\n"
    "  \"design\": \"Orbela\",\n"
    "  \"author\": \"\",\n"
    "  \"recent\": [],\n"
    "  \"notes\": false,\n"
    "  \"outline\": false,\n"
    "  \"navigator\": true,\n"
    "  \"inspector\": \"Format\",\n"
    "  \"presenter_view\": false,\n"
    "  \"guides\": true,\n"
    "  \"autosave\": true,\n"
    "  \"ribbon\": false,\n"
    "  \"asked_layout\": false,\n"
    "  \"grid\": false,\n"
    "  \"snap_grid\": false,\n"
    "  \"lang\": null\n"
    "}";

TEST(Prefs, TheDefaultsWrittenByteForByte) { EXPECT_EQ(prefs::write(Prefs{}), DEFAULTS); }

TEST(Prefs, EveryFieldRoundTrips) {
  Prefs p;
  p.appearance = prefs::Appearance::Dark;
  p.design = "Nacht";
  p.author = "Ümit \"Ü\" Yılmaz\\\n\t\x01";
  p.recent = {"/home/a/Vortrag.slidora", "/tmp/ß.pptx"};
  p.notes = p.outline = p.presenter_view = p.ribbon = p.asked_layout = p.grid = p.snap_grid = true;
  p.navigator = p.guides = p.autosave = false;
  p.inspector.reset();
  p.lang = "pl";
  const std::string text = prefs::write(p);
  EXPECT_EQ(prefs::read(text), p);
  EXPECT_EQ(prefs::write(prefs::read(text)), text);
  EXPECT_NE(text.find("  \"recent\": [\n    \"/home/a/Vortrag.slidora\",\n    \"/tmp/ß.pptx\"\n  ],\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\"author\": \"Ümit \\\"Ü\\\" Yılmaz\\\\\\n\\t\\u0001\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"inspector\": null,"), std::string::npos);
}

TEST(Prefs, ABadKeyFallsBackAloneTheOthersStay) {
  const struct {
    const char* what;
    const char* text;
    Prefs want;
  } cases[] = {
      {"only the ribbon", R"({"ribbon": true})", [] { Prefs p; p.ribbon = true; return p; }()},
      {"an unknown key is skipped", R"({"zoom": 3, "grid": true})", [] { Prefs p; p.grid = true; return p; }()},
      {"lower-case dark", R"({"appearance": "dark", "grid": true})", [] { Prefs p; p.grid = true; return p; }()},
      {"a number for a flag", R"({"notes": 1, "design": "Klar"})", [] { Prefs p; p.design = "Klar"; return p; }()},
      {"null inspector stays closed", R"({"inspector": null})", [] { Prefs p; p.inspector.reset(); return p; }()},
      {"the one-key form of a value", R"({"appearance": {"Light": null}})",
       [] { Prefs p; p.appearance = prefs::Appearance::Light; return p; }()},
      {"a French code is kept", R"({"lang": "fr"})", [] { Prefs p; p.lang = "fr"; return p; }()},
      {"a number for the language", R"({"lang": 2, "author": "Ada"})", [] { Prefs p; p.author = "Ada"; return p; }()},
      {"a list for the design", R"({"design": ["Nacht"], "guides": false})", [] { Prefs p; p.guides = false; return p; }()},
      {"a list read by position", R"(["Dark", "Papier"])",
       [] { Prefs p; p.appearance = prefs::Appearance::Dark; p.design = "Papier"; return p; }()},
      {"a trailing line feed", "{\"grid\": true}\n  ", [] { Prefs p; p.grid = true; return p; }()},
      {"text after the object", R"({"grid": true} x)", Prefs{}},
      {"nothing", "", Prefs{}},
      {"only blanks", " \n\t", Prefs{}},
      {"a bad entry of the list", R"({"recent": ["a", 4, "b"]})", [] { Prefs p; p.recent = {"a", "b"}; return p; }()},
  };
  for (const auto& c : cases) EXPECT_EQ(prefs::read(c.text), c.want) << c.what;
}

TEST(Prefs, SavedIntoAFolderItCreates) {
  testsupport::TempDir tmp("slidora-prefs");
  const auto folder = tmp.path / "a" / "Slidora";
  EXPECT_EQ(prefs::load(folder), Prefs{});
  Prefs p;
  p.design = "Klassisch";
  prefs::save(folder, p);
  auto text = plattform::read_file(folder / "einstellungen.json");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, prefs::write(p));
  EXPECT_EQ(prefs::load(folder), p);
  prefs::save(std::nullopt, p);  // no folder: nothing, and no failure
}

}  // namespace
