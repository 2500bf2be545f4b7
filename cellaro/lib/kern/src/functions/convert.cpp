// CONVERT: measurements between units of one category, with decimal and binary prefixes
// and squared or cubed lengths.
#include <cmath>
#include <optional>
#include <string_view>

#include "functions/common.h"

namespace cellaro::kern::functions_more {

namespace {

enum UnitCategory : int {
  MASS, LENGTH, TIME, PRESSURE, FORCE, ENERGY, POWER, MAGNETISM, TEMPERATURE, VOLUME, AREA,
  INFORMATION, SPEED
};

struct UnitRow {
  std::string_view name;
  double factor;  // base units in one unit
  UnitCategory category;
  bool prefixable;
};

constexpr bool P = true, N = false;

constexpr UnitRow UNITS[] = {
    {"g", 1, MASS, P}, {"sg", 14593.902937206363, MASS, N}, {"lbm", 453.59237, MASS, N},
    {"u", 1.6605390666e-24, MASS, P}, {"ozm", 28.349523125, MASS, N},
    {"grain", 0.06479891, MASS, N}, {"cwt", 45359.237, MASS, N},
    {"shweight", 45359.237, MASS, N}, {"uk_cwt", 50802.34544, MASS, N},
    {"lcwt", 50802.34544, MASS, N}, {"hweight", 50802.34544, MASS, N},
    {"stone", 6350.29318, MASS, N}, {"ton", 907184.74, MASS, N},
    {"uk_ton", 1016046.9088, MASS, N}, {"LTON", 1016046.9088, MASS, N},
    {"brton", 1016046.9088, MASS, N},

    {"m", 1, LENGTH, P}, {"mi", 1609.344, LENGTH, N}, {"Nmi", 1852, LENGTH, N},
    {"in", 0.0254, LENGTH, N}, {"ft", 0.3048, LENGTH, N}, {"yd", 0.9144, LENGTH, N},
    {"ang", 1e-10, LENGTH, P}, {"ell", 1.143, LENGTH, N},
    {"ly", 9460730472580800, LENGTH, P}, {"parsec", 3.085677581491367e16, LENGTH, P},
    {"pc", 3.085677581491367e16, LENGTH, P}, {"Pica", 0.00035277777777777776, LENGTH, N},
    {"Picapt", 0.00035277777777777776, LENGTH, N}, {"pica", 0.004233333333333333, LENGTH, N},
    {"survey_mi", 1609.3472186944373, LENGTH, N},

    {"yr", 31557600, TIME, N}, {"day", 86400, TIME, N}, {"d", 86400, TIME, N},
    {"hr", 3600, TIME, N}, {"mn", 60, TIME, N}, {"min", 60, TIME, N}, {"sec", 1, TIME, P},
    {"s", 1, TIME, P},

    {"Pa", 1, PRESSURE, P}, {"p", 1, PRESSURE, P}, {"atm", 101325, PRESSURE, P},
    {"at", 101325, PRESSURE, P}, {"mmHg", 133.322, PRESSURE, P},
    {"psi", 6894.757293168361, PRESSURE, N}, {"Torr", 133.32236842105263, PRESSURE, N},

    {"N", 1, FORCE, P}, {"dyn", 1e-05, FORCE, P}, {"dy", 1e-05, FORCE, P},
    {"lbf", 4.4482216152605, FORCE, N}, {"pond", 0.00980665, FORCE, P},

    {"J", 1, ENERGY, P}, {"e", 1e-07, ENERGY, P}, {"c", 4.184, ENERGY, P},
    {"cal", 4.1868, ENERGY, P}, {"eV", 1.602176634e-19, ENERGY, P},
    {"ev", 1.602176634e-19, ENERGY, P}, {"HPh", 2684519.537696173, ENERGY, N},
    {"hh", 2684519.537696173, ENERGY, N}, {"Wh", 3600, ENERGY, P}, {"wh", 3600, ENERGY, P},
    {"flb", 1.3558179483314003, ENERGY, N}, {"BTU", 1055.05585262, ENERGY, N},
    {"btu", 1055.05585262, ENERGY, N},

    {"HP", 745.6998715822702, POWER, N}, {"h", 745.6998715822702, POWER, N},
    {"PS", 735.49875, POWER, N}, {"W", 1, POWER, P}, {"w", 1, POWER, P},

    {"T", 1, MAGNETISM, P}, {"ga", 0.0001, MAGNETISM, P},

    {"C", 1, TEMPERATURE, N}, {"cel", 1, TEMPERATURE, N},
    {"F", 0.5555555555555556, TEMPERATURE, N}, {"fah", 0.5555555555555556, TEMPERATURE, N},
    {"K", 1, TEMPERATURE, P}, {"kel", 1, TEMPERATURE, P},
    {"Rank", 0.5555555555555556, TEMPERATURE, N}, {"Reau", 1.25, TEMPERATURE, N},

    {"tsp", 4.92892159375e-06, VOLUME, N}, {"tspm", 5e-06, VOLUME, N},
    {"tbs", 1.478676478125e-05, VOLUME, N}, {"oz", 2.95735295625e-05, VOLUME, N},
    {"cup", 0.0002365882365, VOLUME, N}, {"pt", 0.000473176473, VOLUME, N},
    {"us_pt", 0.000473176473, VOLUME, N}, {"uk_pt", 0.00056826125, VOLUME, N},
    {"qt", 0.000946352946, VOLUME, N}, {"uk_qt", 0.0011365225, VOLUME, N},
    {"gal", 0.003785411784, VOLUME, N}, {"uk_gal", 0.00454609, VOLUME, N},
    {"l", 0.001, VOLUME, P}, {"L", 0.001, VOLUME, P}, {"lt", 0.001, VOLUME, P},
    {"barrel", 0.158987294928, VOLUME, N}, {"bushel", 0.03523907016688, VOLUME, N},
    {"GRT", 2.8316846592, VOLUME, N}, {"regton", 2.8316846592, VOLUME, N},
    {"MTON", 1.13267386368, VOLUME, N},

    {"uk_acre", 4046.8564224, AREA, N}, {"us_acre", 4046.872609874252, AREA, N},
    {"ar", 100, AREA, P}, {"ha", 10000, AREA, N}, {"Morgen", 2500, AREA, N},

    {"bit", 1, INFORMATION, P}, {"byte", 8, INFORMATION, P},

    {"admkn", 0.5147733333333333, SPEED, N}, {"kn", 0.5144444444444445, SPEED, N},
    {"m/h", 0.0002777777777777778, SPEED, P}, {"m/hr", 0.0002777777777777778, SPEED, P},
    {"m/s", 1, SPEED, P}, {"m/sec", 1, SPEED, P}, {"mph", 0.44704, SPEED, N},
};
static_assert(std::size(UNITS) == 113);

struct PrefixRow {
  std::string_view name;
  double factor;
};

constexpr PrefixRow PREFIXES[] = {
    {"ki", 1024.0}, {"Mi", 1048576.0}, {"Gi", 1073741824.0}, {"Ti", 1099511627776.0},
    {"Pi", 1125899906842624.0}, {"Ei", 1152921504606846976.0},
    {"Zi", 1180591620717411303424.0}, {"Yi", 1208925819614629174706176.0},
    {"y", 1e-24}, {"z", 1e-21}, {"a", 1e-18}, {"f", 1e-15}, {"p", 1e-12}, {"n", 1e-09},
    {"u", 1e-06}, {"m", 0.001}, {"c", 0.01}, {"d", 0.1}, {"e", 10}, {"h", 100}, {"k", 1000},
    {"M", 1e6}, {"G", 1e9}, {"T", 1e12}, {"P", 1e15}, {"E", 1e18}, {"Z", 1e21}, {"Y", 1e24},
    {"da", 10},
};
static_assert(std::size(PREFIXES) == 29);

struct Unit {
  double factor;
  UnitCategory category;
  double offset;
};

double unit_offset(std::string_view name) {
  if (name == "C" || name == "cel") return 273.15;
  if (name == "F" || name == "fah") return 459.67;
  if (name == "Reau") return 218.52;
  return 0;
}

const UnitRow* exact_unit(std::string_view t) {
  for (const UnitRow& u : UNITS)
    if (u.name == t) return &u;
  return nullptr;
}

std::optional<Unit> unit_named(std::string_view t) {
  if (t.empty()) return std::nullopt;
  if (const UnitRow* u = exact_unit(t)) return Unit{u->factor, u->category, unit_offset(u->name)};
  for (const PrefixRow& p : PREFIXES) {
    if (!t.starts_with(p.name)) continue;
    const UnitRow* u = exact_unit(t.substr(p.name.size()));
    if (!u || !u->prefixable) continue;
    if (p.name.ends_with('i') && u->category != INFORMATION) continue;
    return Unit{p.factor * u->factor, u->category, 0};
  }
  char last = t.back();
  if (last == '2' || last == '3') {
    std::string_view rest = t.substr(0, t.size() - 1);
    if (!rest.empty() && rest.back() == '^') rest.remove_suffix(1);
    auto base = unit_named(rest);
    if (!base || base->category != LENGTH) return std::nullopt;
    if (last == '2') return Unit{base->factor * base->factor, AREA, 0};
    return Unit{base->factor * base->factor * base->factor, VOLUME, 0};
  }
  return std::nullopt;
}

Value convert_of(std::span<const Value> xs) {
  auto x = xs[0].as_number();
  if (!x) return Value::error(x.error());
  if (xs[1].is_error()) return xs[1];
  Text from_text = xs[1].as_text();
  auto from = unit_named(from_text.view());
  if (xs[2].is_error()) return xs[2];
  Text to_text = xs[2].as_text();
  auto to = unit_named(to_text.view());
  if (!from || !to || from->category != to->category) return Value::error(CellError::NA);
  return functions::guarded((*x + from->offset) * from->factor / to->factor - to->offset);
}

Val convert(Ctx& ctx, Args args) { return ctx.lift(args, convert_of); }

const functions::Spec CONVERT_TABLE[] = {
    {"CONVERT", convert, 3, 3},
};

}  // namespace

std::span<const functions::Spec> convert_table() { return CONVERT_TABLE; }

}  // namespace cellaro::kern::functions_more
