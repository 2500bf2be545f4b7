// The entries of the small menus (context menus, the start screen's recent files): a click
// queues the entry's command into the caller's list and closes the menu it stands in.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace menu {

// One command: the label translated, greyed and inert when not enabled.
void menu_entry(std::vector<std::string>& out, std::string_view label, std::string id, bool enabled = true);

// A command of a slide's menu: first makes that slide the current one, then the command.
void menu_entry_on_slide(std::vector<std::string>& out, std::size_t slide, std::string_view label, std::string id);

// One entry per recent file, by its name, the whole path as the tooltip; a click opens it.
void recent_files_list(std::vector<std::string>& out, std::span<const std::string> recent);

// The label of a recent file: its last component, else the whole path; bad UTF-8 replaced.
std::string recent_label(const std::string& path);

}  // namespace menu
