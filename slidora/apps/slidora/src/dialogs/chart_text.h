// A chart's data as plain tabular text for editing: the categories in the first row, one row
// per series with its name first. Numbers in the notation of a language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "slidora/model/shape.h"
#include "plattform/lang.h"

namespace dialogs {

// A value as the text shows it: the shortest digits that read back as the same number, a
// comma for the point wherever the language writes one.
std::string chart_number(double v, plattform::Lang lang);

// One line per row, each ended by "\n"; cells separated by tabs, the top-left cell empty.
// Whole numbers plain, others as the shortest digits that read back as the same number.
std::string chart_text(const slidora::model::Chart& chart, plattform::Lang lang);

// The text's cells, line by line, as both readers take them: blank lines skipped, a line split
// at tabs (at semicolons when it has none), every cell trimmed of blanks.
std::vector<std::vector<std::string_view>> text_form_cells(std::string_view text);

// Replaces categories and series from edited text. Cells are separated by tabs, or by
// semicolons on a line without a tab; blank lines are skipped; an unreadable number is 0; a
// series keeps the colour of the old series at its position. Text without any non-blank
// line leaves the chart as it was.
void parse_chart_text(slidora::model::Chart& chart, std::string_view text, plattform::Lang lang);

}  // namespace dialogs
