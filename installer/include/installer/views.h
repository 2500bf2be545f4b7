// What the window shows in each of its views, as plain values the window draws and tests read.
#pragma once

#include <string>
#include <vector>

#include "plattform/lang.h"
#include "plattform/result.h"

namespace installer {

enum class View { Ready, MissingApps, ProgramsOpen, Installing, Done, Failed, Removing, Removed, RemoveFailed };

enum class Tone { Muted, Plain, Alarm };

struct Screen {
  std::string title;      // the window's
  std::string subtitle;   // under "Tarvolo"
  std::string message;
  Tone tone = Tone::Muted;
  std::string button;
  bool button_enabled = true;
  std::string secondary;  // a second button (Remove) when not empty
  bool progress = false;
};

struct ViewInput {
  View view = View::Ready;
  std::vector<std::string> names;        // every program, in manifest order
  std::vector<std::string> open;         // ProgramsOpen: the running ones
  bool replaces = false;                 // Ready: a version is installed already
  plattform::Error error{};              // Failed
  std::string version;                   // the archive's
  std::string installed;                 // the installed one, empty when none
  bool downgrade = false;                // Ready: the installed version is newer; the button replaces it
};

Screen screen(const ViewInput& in, plattform::Lang lang);

}  // namespace installer
