// JSON forms of tables, charts and text boxes: the records of the program's own layout
// part in its workbook files. Writers give compact objects; readers are strict.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "cellaro/kern/addr.h"
#include "cellaro/kern/model.h"

namespace cellaro::kern::model {

// Keys in field order, no blanks; floats in their shortest form, non-finite ones as null.
std::string to_json(const Table& t);
std::string to_json(const Chart& c);
std::string to_json(const TextBox& t);

// Parses JSON text refusing a repeated key in any object. Nesting is limited.
tl::expected<nlohmann::json, plattform::Error> parse_strict(std::string_view text);

// Readers of one record from a value parsed by parse_strict. Keys come in any order,
// unknown keys are skipped; the array form of the values in field order is accepted too.
// Areas are put in corner order and, like anchors, kept on the sheet.
tl::expected<Table, plattform::Error> table_from_value(const nlohmann::json& j);
tl::expected<Chart, plattform::Error> chart_from_value(const nlohmann::json& j);
tl::expected<TextBox, plattform::Error> text_box_from_value(const nlohmann::json& j);

// "Column", "StackedColumn", "Bar", "Line", "Area", "Pie", "Donut", "Scatter".
std::string_view chart_kind_name(ChartKind k) noexcept;
std::optional<ChartKind> chart_kind_from(std::string_view name) noexcept;  // exact case

}  // namespace cellaro::kern::model
