// What the engineering, date and finance families of the extended table share beyond
// more_common.h: the day-count routines and the sub-family tables the family files join.
#pragma once

#include <span>

#include "functions/more_common.h"

namespace kern::functions_more {

using Formula = Element;  // an element function of numbers with defaults

// ---- Day counts (more_dates.cpp) -------------------------------------------------------------

// Fraction of a year between two serials under basis 0 to 4; #NUM! for another basis or a
// negative date. The order of the dates does not matter.
Num yearfrac(double start, double end, double basis);
// Days from start to end under a basis the caller has checked; may be negative.
double day_count(int basis, double start, double end);
// The serial `months` months after `date`; a month's last day stays the last day.
double add_months(long long months, double date);

// ---- Sub-family tables ----------------------------------------------------------------------

std::span<const functions::Spec> convert_table();     // more_convert.cpp
std::span<const functions::Spec> bessel_table();      // more_bessel.cpp
std::span<const functions::Spec> complex_table();     // more_complex.cpp
std::span<const functions::Spec> securities_table();  // more_securities.cpp

}  // namespace kern::functions_more
