// The sample workbook ("--beispiel"): two small sheets that show typed currency values,
// sums, a share with absolute references, formats, widths, tables and charts; its words in
// the language asked for.
#pragma once

#include "cellaro/kern/model.h"
#include "plattform/lang.h"

namespace sample {

// Built through the ordinary workbook edits as if typed; the caller runs it with the engine
// language set to German and recalculates when it wraps the workbook into a document.
cellaro::kern::Workbook workbook(plattform::Lang lang);
cellaro::kern::Workbook german();

}  // namespace sample
