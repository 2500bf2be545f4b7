// Writing a workbook file: the one entry point of the saving side of the XLSX module.
#pragma once

#include <string>

#include "kern/eval.h"
#include "kern/model.h"
#include "kern/xlsx/messages.h"

namespace kern::xlsx {

// The bytes of an .xlsx package holding the workbook, with the values of `calc` (the
// recalculation of `book`) as the cached cell values, or the one-line message for the
// user. A pure function: the same inputs give the same bytes.
Res<std::string> write(const Workbook& book, const Calc& calc);

}  // namespace kern::xlsx
