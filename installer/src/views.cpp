#include "installer/views.h"

#include "installer/phrases.h"

namespace installer {

namespace {
std::string filled(std::string_view key, std::vector<std::string> args, plattform::Lang lang) {
  return catalogue().filled(key, args, two_forms(lang));
}
}  // namespace

Screen screen(const ViewInput& in, plattform::Lang lang) {
  Screen s;
  s.title = text("Install Tarvolo", lang);
  s.subtitle = filled("Puts {} into your application menu with one click.", {name_list(in.names, lang)}, lang);
  s.button = text("Install", lang);
  const bool installed = in.replaces || !in.installed.empty();
  if (installed && (in.view == View::Ready || in.view == View::Failed || in.view == View::RemoveFailed))
    s.secondary = text("Remove", lang);
  switch (in.view) {
    case View::Ready:
      if (in.downgrade) {
        s.message = filled("Version {} is installed, which is newer than {}. Press Install Older Version to replace it.",
                           {in.installed, in.version}, lang);
        s.button = text("Install Older Version", lang);
        break;
      }
      if (!in.version.empty())
        s.message = in.installed.empty() ? filled("Installs version {}.", {in.version}, lang)
                                         : filled("Installs version {} in place of version {}.", {in.version, in.installed}, lang);
      if (in.replaces) {
        if (!s.message.empty()) s.message += " ";
        s.message += text("Versions already installed are replaced. Your documents and settings stay as they are.", lang);
      }
      break;
    case View::MissingApps:
      s.message = text("This installer is missing its apps. Please download Tarvolo again.", lang);
      s.tone = Tone::Alarm;
      s.button_enabled = false;
      break;
    case View::ProgramsOpen: {
      const std::string names = name_list(in.open, lang);
      s.message = in.open.size() == 1
                      ? filled("{} is still open. Please quit {}, then click Try Again.", {names, names}, lang)
                      : filled("{} are still open. Please quit them, then click Try Again.", {names}, lang);
      s.tone = Tone::Alarm;
      s.button = text("Try Again", lang);
      break;
    }
    case View::Installing:
      s.message = text("Installing Tarvolo…", lang);
      s.button_enabled = false;
      s.progress = true;
      break;
    case View::Done:
      s.message = in.version.empty()
                      ? filled("Tarvolo is installed. You'll find {} in the application menu.", {name_list(in.names, lang)}, lang)
                      : filled("Tarvolo {} is installed. You'll find {} in the application menu.",
                               {in.version, name_list(in.names, lang)}, lang);
      s.tone = Tone::Plain;
      s.button = text("Done", lang);
      break;
    case View::Removing:
      s.message = text("Removing Tarvolo…", lang);
      s.button_enabled = false;
      s.progress = true;
      break;
    case View::Removed:
      s.message = text("Tarvolo is removed. Your documents and settings stay as they are.", lang);
      s.tone = Tone::Plain;
      s.button = text("Done", lang);
      break;
    case View::RemoveFailed:
      s.message = text("Tarvolo could not be removed: ", lang) + words(in.error, lang);
      s.tone = Tone::Alarm;
      break;
    case View::Failed:
      s.message = text("The installation didn't work: ", lang) + words(in.error, lang);
      s.tone = Tone::Alarm;
      s.button = text("Try Again", lang);
      break;
  }
  return s;
}

}  // namespace installer
