// The formula parser: precedence climbing over the token list, with references, whole
// rows and columns, calls and array constants read in the operand step.
#include <algorithm>
#include <charconv>

#include "formula_internal.h"
#include "kern/formula.h"
#include "kern/lang.h"

namespace kern::formula {

std::string_view op_text(BinOp op) noexcept {
  static constexpr std::string_view T[] = {"+", "-", "*", "/", "^", "&",
                                           "=", "<>", "<", "<=", ">", ">="};
  return T[static_cast<unsigned>(op)];
}

unsigned binding_power(BinOp op) noexcept {
  static constexpr unsigned B[] = {31, 31, 41, 41, 51, 21, 11, 11, 11, 11, 11, 11};
  return B[static_cast<unsigned>(op)];
}

namespace {

enum class Fail : std::uint8_t {
  None, Empty, TooMany, Error, Incomplete, Paren, CallParen, Brace, RowLength, BadRef, BadRow
};

std::string message(Fail f, std::string_view call) {
  switch (f) {
    case Fail::Empty:
      return say("Die Formel ist leer.", "The formula is empty.", "Form\xC3\xBCl bo\xC5\x9F.",
                 "Formu\xC5\x82" "a jest pusta.");
    case Fail::TooMany:
      return say("Eine Klammer \xE2\x80\x9E)\xE2\x80\x9C zu viel.",
                 "One \xE2\x80\x9C)\xE2\x80\x9D too many.", "Bir \xE2\x80\x9C)\xE2\x80\x9D fazla.",
                 "O jeden nawias \xE2\x80\x9E)\xE2\x80\x9D za du\xC5\xBCo.");
    case Fail::Incomplete:
      return say("Die Formel ist unvollst\xC3\xA4ndig.", "The formula is incomplete.",
                 "Form\xC3\xBCl eksik.", "Formu\xC5\x82" "a jest niekompletna.");
    case Fail::Paren:
      return say("Eine Klammer \xE2\x80\x9E)\xE2\x80\x9C fehlt.",
                 "A \xE2\x80\x9C)\xE2\x80\x9D is missing.", "Bir \xE2\x80\x9C)\xE2\x80\x9D eksik.",
                 "Brakuje nawiasu \xE2\x80\x9E)\xE2\x80\x9D.");
    case Fail::CallParen: {
      std::string m = say("Eine Klammer \xE2\x80\x9E)\xE2\x80\x9C fehlt nach {}.",
                          "A \xE2\x80\x9C)\xE2\x80\x9D is missing after {}.",
                          "{} sonras\xC4\xB1nda bir \xE2\x80\x9C)\xE2\x80\x9D eksik.",
                          "Po {} brakuje nawiasu \xE2\x80\x9E)\xE2\x80\x9D.");
      m.replace(m.find("{}"), 2, call);
      return m;
    }
    case Fail::Brace:
      return say("Eine Klammer \xE2\x80\x9E}\xE2\x80\x9C fehlt.",
                 "A \xE2\x80\x9C}\xE2\x80\x9D is missing.", "Bir \xE2\x80\x9C}\xE2\x80\x9D eksik.",
                 "Brakuje nawiasu \xE2\x80\x9E}\xE2\x80\x9D.");
    case Fail::RowLength:
      return say("Alle Zeilen einer Matrix brauchen gleich viele Werte.",
                 "Every array row needs the same number of values.",
                 "Bir dizinin t\xC3\xBCm sat\xC4\xB1rlar\xC4\xB1nda ayn\xC4\xB1 say\xC4\xB1" "da "
                 "de\xC4\x9F" "er olmal\xC4\xB1" "d\xC4\xB1r.",
                 "Wszystkie wiersze tablicy musz\xC4\x85 mie\xC4\x87 tyle samo warto\xC5\x9B" "ci.");
    case Fail::BadRef:
      return say("Ung\xC3\xBCltiger Bezug.", "Invalid reference.", "Ge\xC3\xA7" "ersiz ba\xC5\x9Fvuru.",
                 "Nieprawid\xC5\x82owe odwo\xC5\x82" "anie.");
    case Fail::BadRow:
      return say("Ung\xC3\xBCltiger Zeilenbezug.", "Invalid row reference.",
                 "Ge\xC3\xA7" "ersiz sat\xC4\xB1r ba\xC5\x9Fvurusu.",
                 "Nieprawid\xC5\x82owe odwo\xC5\x82" "anie do wiersza.");
    case Fail::None:
    case Fail::Error:
      break;
  }
  return say("Die Formel enth\xC3\xA4lt einen Fehler.", "The formula contains an error.",
             "Form\xC3\xBCl" "de bir hata var.", "Formu\xC5\x82" "a zawiera b\xC5\x82\xC4\x85" "d.");
}

bool upper_equals(std::string_view s, std::string_view word) {
  if (text::is_ascii(s)) {
    if (s.size() != word.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != word[i]) return false;
    }
    return true;
  }
  return text::upper(s) == word;
}

std::optional<double> decimal(std::string_view s) {
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string_view strip_dollars(std::string_view s, bool& had) {
  had = s.starts_with('$');
  while (s.starts_with('$')) s.remove_prefix(1);
  return s;
}

bool whole_row(double x) { return x >= 1 && x <= addr::ROWS && x == static_cast<double>(static_cast<std::uint32_t>(x)); }

class Parser {
 public:
  explicit Parser(std::vector<Tok> t) : toks(std::move(t)) {}

  std::vector<Tok> toks;
  std::size_t pos = 0;
  Fail fail = Fail::None;
  std::string fail_call;

  bool run(Expr& out) {
    if (toks.empty()) return set(Fail::Empty);
    unsigned h = 0;
    if (!expr(0, out, h)) return false;
    if (pos < toks.size()) return set(toks[pos].is<Tok::RParen>() ? Fail::TooMany : Fail::Error);
    return true;
  }

 private:
  unsigned depth_ = 0;

  bool set(Fail f) {
    if (fail == Fail::None) fail = f;
    return false;
  }
  const Tok* peek(std::size_t k = 0) const { return pos + k < toks.size() ? &toks[pos + k] : nullptr; }
  template <class T>
  bool peek_is(std::size_t k = 0) const {
    const Tok* t = peek(k);
    return t && t->is<T>();
  }
  bool grow(unsigned& h, unsigned child) {
    h = std::max(h, child + 1);
    return h <= MAX_HEIGHT || set(Fail::Error);
  }

  struct Nest {
    unsigned& d;
    explicit Nest(unsigned& x) : d(++x) {}
    ~Nest() { --d; }
  };

  bool expr(unsigned min_bp, Expr& out, unsigned& h) {
    Nest nest(depth_);
    if (depth_ > MAX_NESTING) return set(Fail::Error);
    if (!prefix(out, h)) return false;
    for (;;) {
      const Tok* t = peek();
      if (!t) return true;
      auto* op = std::get_if<Tok::Op>(&t->v);
      if (!op) return true;
      if (op->text == "%") {
        ++pos;
        out = Expr::Percent{Box(std::move(out))};
        if (!grow(h, h)) return false;
        continue;
      }
      BinOp b = binop(op->text);
      unsigned bp = binding_power(b);
      if (bp <= min_bp) return true;
      ++pos;
      Expr right;
      unsigned hr = 0;
      if (!expr(bp, right, hr)) return false;
      out = Expr::binary(b, std::move(out), std::move(right));
      unsigned hl = h;
      h = 0;
      if (!grow(h, std::max(hl, hr))) return false;
    }
  }

  static BinOp binop(std::string_view t) {
    switch (t[0]) {
      case '+': return BinOp::Add;
      case '-': return BinOp::Sub;
      case '*': return BinOp::Mul;
      case '/': return BinOp::Div;
      case '^': return BinOp::Pow;
      case '&': return BinOp::Concat;
      case '=': return BinOp::Eq;
      case '<': return t == "<>" ? BinOp::Ne : t == "<=" ? BinOp::Le : BinOp::Lt;
      default: return t == ">=" ? BinOp::Ge : BinOp::Gt;
    }
  }

  bool prefix(Expr& out, unsigned& h) {
    h = 0;
    if (pos >= toks.size()) return set(Fail::Incomplete);
    Tok& t = toks[pos++];
    switch (t.v.index()) {
      case 0: {  // Number
        double n = std::get<Tok::Number>(t.v).value;
        if (peek_is<Tok::Colon>() && peek_is<Tok::Number>(1)) {
          double m = std::get<Tok::Number>(peek(1)->v).value;
          pos += 2;
          return row_range(std::nullopt, false, false, n, m, out);
        }
        out = Expr::Number{n};
        return true;
      }
      case 1:
        out = Expr::Text{kern::Text(std::get<Tok::Text>(t.v).text)};
        return true;
      case 2:
        out = Expr::Error{std::get<Tok::Error>(t.v).error};
        return true;
      case 3: {  // Name
        std::string& s = std::get<Tok::Name>(t.v).text;
        if (peek_is<Tok::LParen>()) {
          ++pos;
          return call(s, out, h);
        }
        if (peek_is<Tok::Bang>()) {
          ++pos;
          return sheet_part(kern::Text(s), out);
        }
        if (upper_equals(s, "TRUE") || upper_equals(s, "WAHR")) {
          out = Expr::Bool{true};
          return true;
        }
        if (upper_equals(s, "FALSE") || upper_equals(s, "FALSCH")) {
          out = Expr::Bool{false};
          return true;
        }
        return reference(std::nullopt, s, out);
      }
      case 4: {  // QuotedSheet
        if (!peek_is<Tok::Bang>()) return set(Fail::Incomplete);
        ++pos;
        return sheet_part(kern::Text(std::get<Tok::QuotedSheet>(t.v).text), out);
      }
      case 5: {  // Op
        std::string_view op = std::get<Tok::Op>(t.v).text;
        if (op == "+") return expr(55, out, h);
        if (op == "-") {
          Expr inner;
          unsigned hi = 0;
          if (!expr(55, inner, hi)) return false;
          out = Expr::neg(std::move(inner));
          return grow(h, hi);
        }
        return set(Fail::Error);
      }
      case 6: {  // LParen
        Expr inner;
        unsigned hi = 0;
        if (!expr(0, inner, hi)) return false;
        if (!peek_is<Tok::RParen>()) return set(Fail::Paren);
        ++pos;
        out = Expr::Paren{Box(std::move(inner))};
        return grow(h, hi);
      }
      case 11:  // LBrace
        return array(out, h);
      default:
        return set(Fail::Error);
    }
  }

  bool sheet_part(kern::Text sheet, Expr& out) {
    if (pos >= toks.size()) return set(Fail::Incomplete);
    Tok& t = toks[pos++];
    if (auto* name = std::get_if<Tok::Name>(&t.v)) return reference(std::move(sheet), name->text, out);
    if (auto* num = std::get_if<Tok::Number>(&t.v)) {
      if (peek_is<Tok::Colon>() && peek_is<Tok::Number>(1)) {
        double m = std::get<Tok::Number>(peek(1)->v).value;
        pos += 2;
        return row_range(std::move(sheet), false, false, num->value, m, out);
      }
    }
    return set(Fail::Incomplete);
  }

  bool row_range(std::optional<kern::Text> sheet, bool a, bool b, double n, double m, Expr& out) {
    auto r = rows_impl(std::move(sheet), a, b, n, m);
    if (!r) return set(Fail::BadRow);
    out = std::move(*r);
    return true;
  }

 public:
  static std::optional<Expr> rows_impl(std::optional<kern::Text> sheet, bool a, bool b, double n,
                                       double m) {
    if (!whole_row(n) || !whole_row(m)) return std::nullopt;
    Ref from{std::move(sheet), static_cast<std::uint32_t>(n) - 1, 0, a, true};
    Ref to{std::nullopt, static_cast<std::uint32_t>(m) - 1, addr::LAST_COL, b, true};
    return Expr::Range{std::move(from), std::move(to)};
  }

 private:
  bool reference(std::optional<kern::Text> sheet, std::string_view s, Expr& out) {
    // The second part of a range, when one follows.
    std::string num_text;
    std::optional<std::string_view> second;
    if (peek_is<Tok::Colon>()) {
      if (const Tok* t = peek(1)) {
        if (auto* n = std::get_if<Tok::Name>(&t->v)) {
          second = n->text;
        } else if (auto* x = std::get_if<Tok::Number>(&t->v)) {
          num_text = number_text(x->value, false);
          second = num_text;
        }
      }
    }
    if (auto r = addr::parse_ref(s)) {
      Ref from{std::move(sheet), r->row, r->col, r->row_abs, r->col_abs};
      if (second) {
        if (auto r2 = addr::parse_ref(*second)) {
          pos += 2;
          out = Expr::Range{std::move(from), Ref{std::nullopt, r2->row, r2->col, r2->row_abs, r2->col_abs}};
          return true;
        }
      }
      out = Expr::Ref{std::move(from)};
      return true;
    }
    if (second) {
      bool abs1 = false, abs2 = false;
      std::string_view a = strip_dollars(s, abs1), b = strip_dollars(*second, abs2);
      auto c1 = a.size() <= 3 ? addr::parse_col(a) : std::nullopt;
      auto c2 = c1 && b.size() <= 3 ? addr::parse_col(b) : std::nullopt;
      if (c1 && c2) {
        pos += 2;
        out = Expr::Range{Ref{std::move(sheet), 0, *c1, true, abs1},
                          Ref{std::nullopt, addr::LAST_ROW, *c2, true, abs2}};
        return true;
      }
      auto n = decimal(a), m = decimal(b);
      if (n && m) {
        pos += 2;
        return row_range(std::move(sheet), abs1, abs2, *n, *m, out);
      }
    }
    if (sheet) return set(Fail::BadRef);
    out = Expr::Name{kern::Text(s)};
    return true;
  }

  bool call(std::string_view written, Expr& out, unsigned& h) {
    Expr::Call c{call_name(written), {}};
    if (peek_is<Tok::RParen>()) {
      ++pos;
      out = std::move(c);
      return grow(h, 0);
    }
    for (;;) {
      if (peek_is<Tok::RParen>() || peek_is<Tok::Sep>()) {
        c.args.emplace_back(Expr::Missing{});
      } else {
        Expr a;
        unsigned ha = 0;
        if (!expr(0, a, ha)) return false;
        c.args.push_back(std::move(a));
        if (!grow(h, ha)) return false;
      }
      if (pos < toks.size()) {
        const Tok& t = toks[pos++];
        if (t.is<Tok::Sep>()) continue;
        if (t.is<Tok::RParen>()) break;
      }
      fail_call = c.name.str();
      return set(Fail::CallParen);
    }
    out = std::move(c);
    return grow(h, 0);
  }

  bool array(Expr& out, unsigned& h) {
    Expr::ArrayLit a;
    a.rows.emplace_back();
    for (;;) {
      Expr e;
      unsigned he = 0;
      if (!expr(0, e, he)) return false;
      if (!grow(h, he)) return false;
      a.rows.back().push_back(std::move(e));
      if (pos >= toks.size()) return set(Fail::Brace);
      const Tok& t = toks[pos++];
      if (t.is<Tok::Sep>()) continue;
      if (t.is<Tok::RowSep>()) {
        a.rows.emplace_back();
        continue;
      }
      if (t.is<Tok::RBrace>()) break;
      return set(Fail::Brace);
    }
    std::size_t n = a.rows.front().size();
    for (const auto& r : a.rows)
      if (r.size() != n) return set(Fail::RowLength);
    out = std::move(a);
    return true;
  }
};

}  // namespace

tl::expected<Expr, std::string> parse(std::string_view text, Notation n) {
  auto toks = tokens(text, n.local);
  if (!toks) return tl::unexpected(std::move(toks.error()));
  Parser p(std::move(*toks));
  Expr out;
  if (!p.run(out)) return tl::unexpected(message(p.fail, p.fail_call));
  return out;
}

tl::expected<Expr, std::string> rows(std::optional<Text> sheet, bool abs_from, bool abs_to,
                                     double n, double m) {
  auto r = Parser::rows_impl(std::move(sheet), abs_from, abs_to, n, m);
  if (!r) return tl::unexpected(message(Fail::BadRow, {}));
  return std::move(*r);
}

}  // namespace kern::formula
