#include <gtest/gtest.h>

#include "installer/manifest.h"
#include "installer/views.h"

namespace {

using installer::Screen;
using installer::Tone;
using installer::View;
using installer::ViewInput;
using plattform::Lang;

const std::vector<std::string> FOUR = {"Cellaro", "Penmoro", "Slidora", "Postiva"};

TEST(Views, TextsButtonsAndTonesOfEachView) {
  struct Case {
    ViewInput in;
    Lang lang;
    std::string message, button;
    Tone tone;
    bool enabled, progress;
  };
  ViewInput failed{View::Failed, FOUR, {}, false, {plattform::ErrorKind::Damaged, "x", "{} is missing from the installer.", {"cellaro/bin/cellaro"}}, {}, {}, false};
  const Case cases[] = {
      {{View::Ready, FOUR, {}, false, {}, {}, {}, false}, Lang::De, "", "Installieren", Tone::Muted, true, false},
      {{View::Ready, FOUR, {}, true, {}, {}, {}, false}, Lang::En, "Versions already installed are replaced. Your documents and settings stay as they are.", "Install", Tone::Muted, true, false},
      {{View::MissingApps, {}, {}, false, {}, {}, {}, false}, Lang::De, "In diesem Installer fehlen die Apps. Bitte laden Sie Tarvolo neu herunter.", "Installieren", Tone::Alarm, false, false},
      {{View::ProgramsOpen, FOUR, {"Penmoro"}, false, {}, {}, {}, false}, Lang::En, "Penmoro is still open. Please quit Penmoro, then click Try Again.", "Try Again", Tone::Alarm, true, false},
      {{View::ProgramsOpen, FOUR, {"Cellaro", "Penmoro", "Slidora"}, false, {}, {}, {}, false}, Lang::En, "Cellaro, Penmoro and Slidora are still open. Please quit them, then click Try Again.", "Try Again", Tone::Alarm, true, false},
      {{View::ProgramsOpen, FOUR, {"A", "B"}, false, {}, {}, {}, false}, Lang::De, "A und B sind noch geöffnet. Bitte beenden Sie die Apps und klicken Sie dann auf „Wiederholen“.", "Wiederholen", Tone::Alarm, true, false},
      {{View::Installing, FOUR, {}, false, {}, {}, {}, false}, Lang::De, "Tarvolo wird installiert …", "Installieren", Tone::Muted, false, true},
      {{View::Done, FOUR, {}, false, {}, {}, {}, false}, Lang::En, "Tarvolo is installed. You'll find Cellaro, Penmoro, Slidora and Postiva in the application menu.", "Done", Tone::Plain, true, false},
      {{View::Done, FOUR, {}, false, {}, "1.0.1", {}, false}, Lang::En, "Tarvolo 1.0.1 is installed. You'll find Cellaro, Penmoro, Slidora and Postiva in the application menu.", "Done", Tone::Plain, true, false},
      {{View::Done, FOUR, {}, false, {}, "1.0.1", {}, false}, Lang::De, "Tarvolo 1.0.1 ist installiert. Cellaro, Penmoro, Slidora und Postiva finden Sie im Anwendungsmenü.", "Fertig", Tone::Plain, true, false},
      {failed, Lang::De, "Die Installation hat nicht geklappt: cellaro/bin/cellaro fehlt im Installer.", "Wiederholen", Tone::Alarm, true, false},
  };
  for (const Case& c : cases) {
    const Screen s = installer::screen(c.in, c.lang);
    EXPECT_EQ(s.message, c.message);
    EXPECT_EQ(s.button, c.button) << c.message;
    EXPECT_EQ(s.tone, c.tone) << c.message;
    EXPECT_EQ(s.button_enabled, c.enabled) << c.message;
    EXPECT_EQ(s.progress, c.progress) << c.message;
  }
}

// The versions: the one to install, the one installed, and a newer one installed asks first;
// an installed suite offers its removal.
TEST(Views, VersionsDowngradeAndRemoval) {
  ViewInput fresh{View::Ready, FOUR, {}, false, {}, "1.0.10", "", false};
  EXPECT_EQ(installer::screen(fresh, Lang::En).message, "Installs version 1.0.10.");
  EXPECT_EQ(installer::screen(fresh, Lang::En).secondary, "");
  ViewInput upgrade{View::Ready, FOUR, {}, false, {}, "1.0.10", "1.0.9", false};
  EXPECT_EQ(installer::screen(upgrade, Lang::De).message, "Installiert Version 1.0.10 anstelle von Version 1.0.9.");
  EXPECT_EQ(installer::screen(upgrade, Lang::De).secondary, "Entfernen");
  ViewInput downgrade{View::Ready, FOUR, {}, false, {}, "1.0.9", "1.0.10", true};
  const auto s = installer::screen(downgrade, Lang::En);
  EXPECT_EQ(s.message, "Version 1.0.10 is installed, which is newer than 1.0.9. Press Install Older Version to replace it.");
  EXPECT_EQ(s.button, "Install Older Version");
  ViewInput removed{View::Removed, FOUR, {}, false, {}, "1.0.9", "", false};
  EXPECT_EQ(installer::screen(removed, Lang::En).message, "Tarvolo is removed. Your documents and settings stay as they are.");
  EXPECT_EQ(installer::screen(removed, Lang::En).button, "Done");
  ViewInput not_removed{View::RemoveFailed, FOUR, {}, false, {plattform::ErrorKind::Unavailable, "x", "{} is still open. Please quit {}, then run it again.", {"Penmoro", "Penmoro"}}, "1.0.9", "1.0.9", false};
  EXPECT_EQ(installer::screen(not_removed, Lang::En).message,
            "Tarvolo could not be removed: Penmoro is still open. Please quit Penmoro, then run it again.");
  EXPECT_EQ(installer::screen(not_removed, Lang::En).secondary, "Remove");
  EXPECT_LT(installer::compare_versions("1.0.9", "1.0.10"), 0);
  EXPECT_GT(installer::compare_versions("1.10", "1.9.9"), 0);
  EXPECT_EQ(installer::compare_versions("1.0.01", "1.0.1"), 0);
  EXPECT_LT(installer::compare_versions("1.0", "1.0.1"), 0);
}

TEST(Views, SubtitleAndTitleInBothForms) {
  EXPECT_EQ(installer::screen({View::Ready, FOUR, {}, false, {}, {}, {}, false}, Lang::De).subtitle,
            "Cellaro, Penmoro, Slidora und Postiva kommen mit einem Klick in Ihr Anwendungsmenü.");
  EXPECT_EQ(installer::screen({View::Ready, {"A", "B"}, {}, false, {}, {}, {}, false}, Lang::Pl).subtitle,
            "Puts A and B into your application menu with one click.");
  // An empty list keeps its blanks.
  EXPECT_EQ(installer::screen({View::MissingApps, {}, {}, false, {}, {}, {}, false}, Lang::De).subtitle,
            " kommen mit einem Klick in Ihr Anwendungsmenü.");
  EXPECT_EQ(installer::screen({View::MissingApps, {}, {}, false, {}, {}, {}, false}, Lang::En).subtitle,
            "Puts  into your application menu with one click.");
  EXPECT_EQ(installer::screen(ViewInput{}, Lang::De).title, "Tarvolo installieren");
  EXPECT_EQ(installer::screen(ViewInput{}, Lang::En).title, "Install Tarvolo");
}

}  // namespace
