// Writing a workbook file: the one entry point of the saving side of the XLSX module.
#pragma once

#include <string>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"
#include "cellaro/kern/xlsx/messages.h"

namespace cellaro::kern::xlsx {

// The bytes of an .xlsx package holding the workbook, with the values of `calc` (the
// recalculation of `book`) as the cached cell values, or the one-line message for the
// user. A pure function: the same inputs give the same bytes.
Res<std::string> write(const Workbook& book, const Calc& calc);

}  // namespace cellaro::kern::xlsx
