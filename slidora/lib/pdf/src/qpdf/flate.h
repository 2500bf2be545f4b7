// Deflating stream data for the document as small as zlib makes it, losslessly: plain data at
// the highest level, picture samples row by row behind PNG predictors first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace slidora::pdf::flate {

// The data deflated at the highest level (zlib format, as FlateDecode reads it).
std::optional<std::string> deflated(const std::string& data);

// 8-bit samples, `colors` to a pixel, `columns` pixels to a row: each row behind the PNG
// predictor (none, sub, up, average, Paeth) that suits it best, then deflated. Nothing when
// the data is not whole rows.
std::optional<std::string> predicted(const std::string& samples, std::size_t columns, std::size_t colors);

}  // namespace slidora::pdf::flate
