#include "installer/desktop.h"

namespace installer {

std::string_view mime_types(std::string_view exec) noexcept {
  if (exec == "cellaro")
    return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;text/csv;text/tab-separated-values;";
  if (exec == "penmoro")
    return "application/vnd.openxmlformats-officedocument.wordprocessingml.document;"
           "application/vnd.ms-word.document.macroEnabled.12;"
           "application/vnd.openxmlformats-officedocument.wordprocessingml.template;"
           "application/vnd.ms-word.template.macroEnabled.12;text/markdown;text/html;text/plain;";
  if (exec == "slidora")
    return "application/vnd.openxmlformats-officedocument.presentationml.presentation;"
           "application/vnd.openxmlformats-officedocument.presentationml.template;"
           "application/vnd.openxmlformats-officedocument.presentationml.slideshow;"
           "application/vnd.ms-powerpoint.presentation.macroEnabled.12;application/vnd.zelmar.slidora+zip;";
  return {};
}

// Cellaro takes one file per start (a second start hands its file to the running one), so the
// desktop starts it once per file; the others take every file in one start.
std::string_view file_field(std::string_view exec) noexcept { return exec == "cellaro" ? " %f" : " %F"; }

std::string desktop_entry(const EntryText& e) {
  // Categories come as words; the entry separates and ends them with ';'.
  std::string categories(e.categories);
  for (char& c : categories)
    if (c == ' ') c = ';';
  categories += ';';
  const std::string_view types = mime_types(e.exec);
  std::string out = "[Desktop Entry]\nType=Application\nName=" + std::string(e.name) + "\nGenericName=" +
                    std::string(e.generic) + "\nGenericName[de]=" + std::string(e.generic_de) + "\nExec=" +
                    std::string(e.exec) + (types.empty() ? "" : std::string(file_field(e.exec))) + "\nIcon=" + std::string(e.id) +
                    "\nTerminal=false\nCategories=" + categories + "\n";
  if (!types.empty()) out += "MimeType=" + std::string(types) + "\n";
  out += "StartupWMClass=" + std::string(e.id) + "\n";
  return out;
}

}  // namespace installer
