// The installer's texts, in German and English; Turkish and Polish users see the English form.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/catalogue.h"

namespace installer {

std::span<const plattform::TextRow> phrase_rows();
const plattform::Catalogue& catalogue();

// German for German, English for every other language of the kit.
bool german(plattform::Lang lang) noexcept;
// De for German, En for the rest: the column of a row the installer shows.
plattform::Lang two_forms(plattform::Lang lang) noexcept;

// A text of the catalogue in the two forms the installer has.
std::string text(std::string_view key, plattform::Lang lang);
std::string words(const plattform::Error& error, plattform::Lang lang);

// A file name as messages show it: on one line, control characters written as \n, \t or \xNN.
std::string shown_name(std::string_view name);

// "A, B und C" / "A, B and C": no comma before the last name.
std::string name_list(const std::vector<std::string>& names, plattform::Lang lang);

}  // namespace installer
