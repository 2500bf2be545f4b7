#include <gtest/gtest.h>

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
  ViewInput failed{View::Failed, FOUR, {}, false, {plattform::ErrorKind::Damaged, "x", "{} is missing from the installer.", {"cellaro/bin/cellaro"}}};
  const Case cases[] = {
      {{View::Ready, FOUR, {}, false, {}}, Lang::De, "", "Installieren", Tone::Muted, true, false},
      {{View::Ready, FOUR, {}, true, {}}, Lang::En, "Versions already installed are replaced. Your documents and settings stay as they are.", "Install", Tone::Muted, true, false},
      {{View::MissingApps, {}, {}, false, {}}, Lang::De, "In diesem Installer fehlen die Apps. Bitte laden Sie Tarvolo neu herunter.", "Installieren", Tone::Alarm, false, false},
      {{View::ProgramsOpen, FOUR, {"Penmoro"}, false, {}}, Lang::En, "Penmoro is still open. Please quit Penmoro, then click Try Again.", "Try Again", Tone::Alarm, true, false},
      {{View::ProgramsOpen, FOUR, {"Cellaro", "Penmoro", "Slidora"}, false, {}}, Lang::En, "Cellaro, Penmoro and Slidora are still open. Please quit them, then click Try Again.", "Try Again", Tone::Alarm, true, false},
      {{View::ProgramsOpen, FOUR, {"A", "B"}, false, {}}, Lang::De, "A und B sind noch geöffnet. Bitte beenden Sie die Apps und klicken Sie dann auf „Wiederholen“.", "Wiederholen", Tone::Alarm, true, false},
      {{View::Installing, FOUR, {}, false, {}}, Lang::De, "Tarvolo wird installiert …", "Installieren", Tone::Muted, false, true},
      {{View::Done, FOUR, {}, false, {}}, Lang::En, "Tarvolo is installed. You'll find Cellaro, Penmoro, Slidora and Postiva in Applications and in Launchpad.", "Done", Tone::Plain, true, false},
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

TEST(Views, SubtitleAndTitleInBothForms) {
  EXPECT_EQ(installer::screen({View::Ready, FOUR, {}, false, {}}, Lang::De).subtitle,
            "Cellaro, Penmoro, Slidora und Postiva kommen mit einem Klick in den Ordner Programme.");
  EXPECT_EQ(installer::screen({View::Ready, {"A", "B"}, {}, false, {}}, Lang::Pl).subtitle,
            "Puts A and B into your Applications folder with one click.");
  // An empty list keeps its blanks.
  EXPECT_EQ(installer::screen({View::MissingApps, {}, {}, false, {}}, Lang::De).subtitle,
            " kommen mit einem Klick in den Ordner Programme.");
  EXPECT_EQ(installer::screen({View::MissingApps, {}, {}, false, {}}, Lang::En).subtitle,
            "Puts  into your Applications folder with one click.");
  EXPECT_EQ(installer::screen({}, Lang::De).title, "Tarvolo installieren");
  EXPECT_EQ(installer::screen({}, Lang::En).title, "Install Tarvolo");
}

}  // namespace
