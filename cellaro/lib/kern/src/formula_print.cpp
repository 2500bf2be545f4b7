// The formula printer: a tree back to text in any notation, and the pieces of it that
// other modules share (numbers, sheet names, cell references).
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "formula_internal.h"
#include "cellaro/kern/formula.h"

namespace cellaro::kern::formula {

void number_text(std::string& out, double x, bool local) {
  std::size_t start = out.size();
  if (std::isnan(x)) {
    out += "#NUM!";
    return;
  }
  if (std::isinf(x)) {
    // Reads back as the same infinity.
    out += x < 0 ? "-1E+309" : "1E+309";
    return;
  }
  if (x == 0) {
    out += '0';
    return;
  }
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  (void)ec;
  std::string_view sci(buf, static_cast<std::size_t>(end - buf));
  // Shortest digits and decimal exponent: "-1.2345e+02" gives "12345" and 2.
  bool neg = sci.starts_with('-');
  if (neg) sci.remove_prefix(1);
  std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  int exp10 = std::atoi(std::string(sci.substr(e + 1)).c_str());
  if (neg) out += '-';
  double mag = std::fabs(x);
  if (mag >= 1e15 || mag < 1e-9) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'E';
    out += exp10 < 0 ? '-' : '+';
    out += std::to_string(std::abs(exp10));
  } else if (exp10 < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exp10 - 1), '0');
    out += digits;
  } else {
    auto whole = static_cast<std::size_t>(exp10) + 1;
    if (digits.size() <= whole) {
      out += digits;
      out.append(whole - digits.size(), '0');
    } else {
      out.append(digits, 0, whole);
      out += '.';
      out.append(digits, whole);
    }
  }
  if (local)
    for (std::size_t i = start; i < out.size(); ++i)
      if (out[i] == '.') out[i] = ',';
}

std::string number_text(double x, bool local) {
  std::string s;
  number_text(s, x, local);
  return s;
}

namespace {

bool bare_sheet(std::string_view name) {
  if (name.empty() || detail::is_digit(name[0]) || name[0] == '.') return false;
  for (std::size_t i = 0; i < name.size();) {
    std::size_t len = 1;
    char32_t c = detail::decode(name, i, len);
    if (c != '.' && c != '_' && !detail::is_alnum(c)) return false;
    i += len;
  }
  return !addr::parse_ref(name);
}

void quote_into(std::string& out, std::string_view name) {
  if (bare_sheet(name)) {
    out.append(name);
    return;
  }
  out += '\'';
  for (char c : name) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
}

void col_letters(std::string& out, std::uint32_t col) {
  char buf[8];
  int n = 0;
  std::uint64_t c = std::uint64_t{col} + 1;
  while (c > 0 && n < 8) {
    --c;
    buf[n++] = static_cast<char>('A' + c % 26);
    c /= 26;
  }
  while (n > 0) out += buf[--n];
}

void append_uint(std::string& out, std::uint64_t v) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  out.append(buf, end);
}

}  // namespace

std::string quote_sheet(std::string_view name) {
  std::string s;
  quote_into(s, name);
  return s;
}

void sheet_prefix(std::string& out, const std::optional<Text>& sheet) {
  if (!sheet) return;
  quote_into(out, sheet->view());
  out += '!';
}

void write_ref(std::string& out, const Ref& r) {
  if (r.col_abs) out += '$';
  col_letters(out, r.col);
  if (r.row_abs) out += '$';
  append_uint(out, std::uint64_t{r.row} + 1);
}

bool same_sheet(std::string_view a, std::string_view b) noexcept { return text::ascii_iequal(a, b); }

}  // namespace cellaro::kern::formula

namespace cellaro::kern {

void Expr::write(std::string& out, Notation n) const {
  using namespace formula;
  const char arg_sep = n.local ? ';' : ',';
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Number>) {
          number_text(out, x.value, n.local);
        } else if constexpr (std::is_same_v<T, Text>) {
          out += '"';
          for (char c : x.text.view()) {
            if (c == '"') out += '"';
            out += c;
          }
          out += '"';
        } else if constexpr (std::is_same_v<T, Bool>) {
          out += n.names == Lang::De ? (x.value ? "WAHR" : "FALSCH") : (x.value ? "TRUE" : "FALSE");
        } else if constexpr (std::is_same_v<T, Error>) {
          out += n.names == Lang::De ? x.error.german() : x.error.english();
        } else if constexpr (std::is_same_v<T, Ref>) {
          sheet_prefix(out, x.ref.sheet);
          write_ref(out, x.ref);
        } else if constexpr (std::is_same_v<T, Range>) {
          sheet_prefix(out, x.from.sheet);
          if (x.from.row == 0 && x.to.row == addr::LAST_ROW) {
            if (x.from.col_abs) out += '$';
            col_letters(out, x.from.col);
            out += ':';
            if (x.to.col_abs) out += '$';
            col_letters(out, x.to.col);
          } else if (x.from.col == 0 && x.to.col == addr::LAST_COL) {
            if (x.from.row_abs) out += '$';
            append_uint(out, std::uint64_t{x.from.row} + 1);
            out += ':';
            if (x.to.row_abs) out += '$';
            append_uint(out, std::uint64_t{x.to.row} + 1);
          } else {
            write_ref(out, x.from);
            out += ':';
            write_ref(out, x.to);
          }
        } else if constexpr (std::is_same_v<T, Name>) {
          out += x.name.view();
        } else if constexpr (std::is_same_v<T, Call>) {
          if (x.name.view() == Expr::ONE_VALUE && x.args.size() == 1) {
            x.args[0].write(out, n);
            return;
          }
          const bool invoke = x.name.view() == Expr::INVOKE && !x.args.empty();
          if (invoke) x.args[0].write(out, n);
          else out += n.names == Lang::De ? german_name(x.name.view()) : x.name.view();
          out += '(';
          for (std::size_t i = invoke ? 1 : 0; i < x.args.size(); ++i) {
            if (i > (invoke ? 1u : 0u)) out += arg_sep;
            x.args[i].write(out, n);
          }
          out += ')';
        } else if constexpr (std::is_same_v<T, Neg>) {
          out += '-';
          x.operand->write(out, n);
        } else if constexpr (std::is_same_v<T, Percent>) {
          x.operand->write(out, n);
          out += '%';
        } else if constexpr (std::is_same_v<T, Binary>) {
          x.left->write(out, n);
          out += op_text(x.op);
          x.right->write(out, n);
        } else if constexpr (std::is_same_v<T, Paren>) {
          out += '(';
          x.inner->write(out, n);
          out += ')';
        } else if constexpr (std::is_same_v<T, ArrayLit>) {
          out += '{';
          for (std::size_t r = 0; r < x.rows.size(); ++r) {
            if (r) out += ';';
            for (std::size_t c = 0; c < x.rows[r].size(); ++c) {
              if (c) out += n.local ? '.' : ',';
              x.rows[r][c].write(out, n);
            }
          }
          out += '}';
        }
      },
      v);
}

}  // namespace cellaro::kern
