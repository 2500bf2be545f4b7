#include "installer/desktop.h"

namespace installer {

std::string_view mime_types(std::string_view exec) noexcept {
  if (exec == "cellaro") return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;text/csv;";
  if (exec == "penmoro") return "application/vnd.openxmlformats-officedocument.wordprocessingml.document;";
  if (exec == "slidora")
    return "application/vnd.openxmlformats-officedocument.presentationml.presentation;application/vnd.zelmar.slidora+zip;";
  return {};
}

std::string desktop_entry(const EntryText& e) {
  // Categories come as words; the entry separates and ends them with ';'.
  std::string categories(e.categories);
  for (char& c : categories)
    if (c == ' ') c = ';';
  categories += ';';
  const std::string_view types = mime_types(e.exec);
  std::string out = "[Desktop Entry]\nType=Application\nName=" + std::string(e.name) + "\nGenericName=" +
                    std::string(e.generic) + "\nGenericName[de]=" + std::string(e.generic_de) + "\nExec=" +
                    std::string(e.exec) + (types.empty() ? "" : " %F") + "\nIcon=" + std::string(e.id) +
                    "\nTerminal=false\nCategories=" + categories + "\n";
  if (!types.empty()) out += "MimeType=" + std::string(types) + "\n";
  out += "StartupWMClass=" + std::string(e.id) + "\n";
  return out;
}

}  // namespace installer
