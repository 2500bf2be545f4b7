// The number-format codes the inspector builds, the decimal-place step behind the ribbon's
// two commands, and the colours of the six table styles.
#include <algorithm>

#include "inspector/inspector.h"
#include "cellaro/kern/numfmt.h"

namespace inspector {

std::optional<std::string> code_for(std::uint8_t kind, std::uint32_t decimals, bool thousands) {
  std::string f = decimals == 0 ? std::string() : "." + std::string(decimals, '0');
  switch (kind) {
    case 1: return (thousands ? "#,##0" : "0") + f;
    case 2: return "#,##0" + f + " €";
    case 3: return "0" + f + "%";
    case 4: return "DD.MM.YYYY";
    case 5: return "hh:mm";
    case 6: return "DD.MM.YYYY hh:mm";
    case 7: return "0" + f + "E+00";
    case 8: return "@";
    default: return std::nullopt;
  }
}

std::optional<std::string> with_decimals(std::optional<std::string_view> code, std::int64_t decimals,
                                         const cellaro::kern::Value& value) {
  auto kind = static_cast<std::uint8_t>(cellaro::kern::numfmt::kind(code));
  std::int64_t count = decimals;
  if (kind == 0 && value.is_number()) {
    // The places the general format shows now, one more or one fewer.
    std::string shown = cellaro::kern::value::general(value.num(), 10);
    std::size_t point = shown.find_first_of(",.");
    std::int64_t places = 0;
    if (point != std::string::npos) {
      std::size_t end = shown.find_first_of(",.", point + 1);
      if (end == std::string::npos) end = shown.size();
      places = static_cast<std::int64_t>(end - point - 1);
    }
    count = places + (decimals > 0 ? 1 : decimals < 0 ? -1 : 0);
    kind = 1;
  }
  if (kind == 1 || kind == 2 || kind == 3 || kind == 7) {
    auto places = static_cast<std::uint32_t>(std::clamp<std::int64_t>(count, 0, 10));
    bool thousands = code && code->find(',') != std::string_view::npos;
    return code_for(kind, places, thousands);
  }
  if (!code) return std::nullopt;
  return std::string(*code);
}

TableLook table_look(std::uint8_t style, bool dark) {
  using R = cellaro::kern::Rgb;
  struct Row {
    std::string_view name;
    std::optional<R> header[2], band[2];
    R line[2];
  };
  static const Row ROWS[6] = {
      {"Clear", {R{241, 241, 243}, R{46, 46, 49}}, {R{248, 248, 250}, R{36, 36, 38}}, {R{223, 223, 227}, R{60, 60, 64}}},
      {"Green", {R{47, 122, 79}, R{47, 122, 79}}, {R{238, 246, 241}, R{34, 45, 39}}, {R{213, 230, 220}, R{52, 69, 59}}},
      {"Blue", {R{42, 95, 158}, R{42, 95, 158}}, {R{238, 243, 250}, R{34, 40, 49}}, {R{212, 224, 240}, R{52, 62, 77}}},
      {"Amber", {R{196, 114, 26}, R{168, 98, 24}}, {R{251, 243, 234}, R{48, 41, 34}}, {R{240, 222, 200}, R{72, 60, 48}}},
      {"Graphite", {R{58, 58, 60}, R{74, 74, 77}}, {R{244, 244, 245}, R{38, 38, 40}}, {R{221, 221, 224}, R{60, 60, 64}}},
      {"Plain", {std::nullopt, std::nullopt}, {std::nullopt, std::nullopt}, {R{230, 230, 233}, R{56, 56, 59}}},
  };
  const Row& r = ROWS[style % 6];
  const int i = dark ? 1 : 0;
  return TableLook{r.name, r.header[i], r.band[i], r.line[i]};
}

}  // namespace inspector
