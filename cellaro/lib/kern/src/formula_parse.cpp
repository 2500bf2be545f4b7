// The formula parser: precedence climbing over the token list, with references, whole
// rows and columns, calls and array constants read in the operand step.
#include <algorithm>
#include <charconv>
#include <span>

#include "formula_internal.h"
#include "cellaro/kern/phrases.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"
#include "plattform/chars.h"

namespace cellaro::kern::formula {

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

plattform::Error message(Fail f, std::string_view call) {
  constexpr auto Invalid = plattform::ErrorKind::Invalid;
  switch (f) {
    case Fail::Empty:
      return failure(Invalid, "The formula is empty.");
    case Fail::TooMany:
      return failure(Invalid, "One \xE2\x80\x9C)\xE2\x80\x9D too many.");
    case Fail::Incomplete:
      return failure(Invalid, "The formula is incomplete.");
    case Fail::Paren:
      return failure(Invalid, "A \xE2\x80\x9C)\xE2\x80\x9D is missing.");
    case Fail::CallParen:
      return failure(Invalid, "A \xE2\x80\x9C)\xE2\x80\x9D is missing after {}.", {std::string(call)});
    case Fail::Brace:
      return failure(Invalid, "A \xE2\x80\x9C}\xE2\x80\x9D is missing.");
    case Fail::RowLength:
      return failure(Invalid, "Every array row needs the same number of values.");
    case Fail::BadRef:
      return failure(Invalid, "Invalid reference.");
    case Fail::BadRow:
      return failure(Invalid, "Invalid row reference.");
    case Fail::None:
    case Fail::Error:
      break;
  }
  return failure(Invalid, "The formula contains an error.");
}

// TRUE/WAHR or FALSE/FALSCH in any case (full Unicode case mapping, so that letters
// such as the dotless i count), or nothing.
std::optional<bool> bool_word(std::string_view s) {
  auto is = [](std::string_view u, bool& v) {
    if (u == "TRUE" || u == "WAHR") return v = true, true;
    if (u == "FALSE" || u == "FALSCH") return v = false, true;
    return false;
  };
  bool v = false;
  bool ascii = std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
  if (!ascii) return is(plattform::to_upper(s), v) ? std::optional<bool>(v) : std::nullopt;
  if (s.size() < 4 || s.size() > 6) return std::nullopt;
  if (char f = static_cast<char>(s[0] & ~0x20); f != 'T' && f != 'W' && f != 'F') return std::nullopt;
  char u[6];
  for (std::size_t i = 0; i < s.size(); ++i)
    u[i] = s[i] >= 'a' && s[i] <= 'z' ? static_cast<char>(s[i] - 'a' + 'A') : s[i];
  return is(std::string_view(u, s.size()), v) ? std::optional<bool>(v) : std::nullopt;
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

// The cell reference "$A$1" in any of its four forms: what addr::parse_ref reads, inline
// because nearly every name in a formula goes through it first. Filled in place: a
// returned optional costs more than the whole scan.
bool cell_ref(std::string_view t, Ref& r) noexcept {
  std::size_t i = 0, n = t.size();
  bool col_abs = i < n && t[i] == '$';
  if (col_abs) ++i;
  std::uint32_t col = 0;
  std::size_t letters = 0;
  for (; i < n; ++i, ++letters) {
    char u = static_cast<char>(t[i] & ~0x20);
    if (u < 'A' || u > 'Z') break;
    col = col * 26 + static_cast<std::uint32_t>(u - 'A' + 1);
  }
  if (letters == 0 || letters > 3 || col > addr::COLS) return false;
  bool row_abs = i < n && t[i] == '$';
  if (row_abs) ++i;
  // No leading zero and at most seven digits: every longer number is past the last row.
  if (i == n || n - i > 7 || t[i] == '0') return false;
  std::uint32_t row = 0;
  for (; i < n; ++i) {
    if (!detail::is_digit(t[i])) return false;
    row = row * 10 + static_cast<std::uint32_t>(t[i] - '0');
  }
  if (row > addr::ROWS) return false;
  r.row = row - 1;
  r.col = col - 1;
  r.row_abs = row_abs;
  r.col_abs = col_abs;
  return true;
}

bool whole_row(double x) { return x >= 1 && x <= addr::ROWS && x == static_cast<double>(static_cast<std::uint32_t>(x)); }

using detail::Kind;
using detail::Lex;

// The buffers one parse works in, kept per thread so that a warm parse allocates only
// the tree itself.
struct Scratch {
  std::vector<Lex> toks;
  std::string arena;
  std::vector<Expr> args;  // arguments of the calls being read, innermost last
  plattform::Error error;
  // Recently seen sheet names: references to the same sheet share one text.
  static constexpr std::size_t SHEETS = 8;
  Text sheets[SHEETS];
  std::size_t next_sheet = 0;
  bool busy = false;

  Text sheet(std::string_view name) {
    for (const auto& t : sheets)
      if (t.view() == name && !t.empty()) return t;
    Text t(name);
    sheets[next_sheet] = t;
    next_sheet = (next_sheet + 1) % SHEETS;
    return t;
  }

  // Keeps no large buffer alive after one huge formula.
  void trim() {
    args.clear();
    if (toks.size() > 2048) std::vector<Lex>().swap(toks);
    if (args.capacity() > 256) std::vector<Expr>().swap(args);
    if (arena.capacity() > 65536) std::string().swap(arena);
  }
};

class Parser {
 public:
  Parser(Scratch& s, std::size_t count) : toks(s.toks.data(), count), sc(s) {}

  std::span<const Lex> toks;
  Scratch& sc;
  std::size_t pos = 0;
  Fail fail = Fail::None;
  std::string fail_call;
  bool binds = false;  // a LET or LAMBDA was seen

  bool run(Expr& out) {
    if (toks.empty()) return set(Fail::Empty);
    unsigned h = 0;
    if (!expr(0, out, h)) return false;
    if (pos < toks.size()) return set(toks[pos].kind == Kind::RParen ? Fail::TooMany : Fail::Error);
    return true;
  }

 private:
  unsigned depth_ = 0;

  bool set(Fail f) {
    if (fail == Fail::None) fail = f;
    return false;
  }
  const Lex* peek(std::size_t k = 0) const { return pos + k < toks.size() ? &toks[pos + k] : nullptr; }
  bool peek_is(Kind kind, std::size_t k = 0) const {
    return pos + k < toks.size() && toks[pos + k].kind == kind;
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
      if (pos >= toks.size()) return true;
      const Lex& t = toks[pos];
      if (t.kind != Kind::Op) return true;
      if (t.op == detail::OP_PERCENT) {
        ++pos;
        out = Expr::Percent{Box(std::move(out))};
        if (!grow(h, h)) return false;
        continue;
      }
      auto b = static_cast<BinOp>(t.op);
      unsigned bp = binding_power(b);
      if (bp <= min_bp) return true;
      ++pos;
      Expr right;
      unsigned hr = 0;
      if (!expr(bp, right, hr)) return false;
      Expr::Binary node{b, {}, {}};
      node.left.ptr() = std::make_unique<Expr>(std::move(out));
      node.right.ptr() = std::make_unique<Expr>(std::move(right));
      out = std::move(node);  // a fresh value for the moved-from one
      unsigned hl = h;
      h = 0;
      if (!grow(h, std::max(hl, hr))) return false;
    }
  }

  bool prefix(Expr& out, unsigned& h) {
    h = 0;
    if (pos >= toks.size()) return set(Fail::Incomplete);
    const Lex& t = toks[pos++];
    switch (t.kind) {
      case Kind::Number: {
        double n = t.number;
        if (peek_is(Kind::Colon) && peek_is(Kind::Number, 1)) {
          double m = toks[pos + 1].number;
          pos += 2;
          return row_range(std::nullopt, false, false, n, m, out);
        }
        out.v.emplace<Expr::Number>(Expr::Number{n});
        return true;
      }
      case Kind::Text:
        out.v.emplace<Expr::Text>(Expr::Text{cellaro::kern::Text(t.text)});
        return true;
      case Kind::Error:
        out = Expr::Error{t.error};
        return true;
      case Kind::Name: {
        std::string_view s = t.text;
        if (peek_is(Kind::LParen)) {
          ++pos;
          if (!call(s, out, h)) return false;
          // A call's value called in turn: LAMBDA(a,b,a*b)(3,4).
          while (peek_is(Kind::LParen)) {
            ++pos;
            Expr callee = std::move(out);
            if (!call(Expr::INVOKE, out, h)) return false;
            auto& c = std::get<Expr::Call>(out.v);
            c.name = cellaro::kern::Text(Expr::INVOKE);
            c.args.insert(c.args.begin(), std::move(callee));
          }
          return true;
        }
        if (peek_is(Kind::Bang)) {
          ++pos;
          return sheet_part(sc.sheet(s), out);
        }
        if (auto b = bool_word(s)) {
          out = Expr::Bool{*b};
          return true;
        }
        return reference(std::nullopt, s, out);
      }
      case Kind::QuotedSheet: {
        if (!peek_is(Kind::Bang)) return set(Fail::Incomplete);
        ++pos;
        return sheet_part(sc.sheet(t.text), out);
      }
      case Kind::Op: {
        if (t.op == static_cast<std::uint8_t>(BinOp::Add)) return expr(55, out, h);
        if (t.op == static_cast<std::uint8_t>(BinOp::Sub)) {
          Expr inner;
          unsigned hi = 0;
          if (!expr(55, inner, hi)) return false;
          out = Expr::neg(std::move(inner));
          return grow(h, hi);
        }
        return set(Fail::Error);
      }
      case Kind::LParen: {
        Expr inner;
        unsigned hi = 0;
        if (!expr(0, inner, hi)) return false;
        if (!peek_is(Kind::RParen)) return set(Fail::Paren);
        ++pos;
        out = Expr::Paren{Box(std::move(inner))};
        return grow(h, hi);
      }
      case Kind::LBrace:
        return array(out, h);
      default:
        return set(Fail::Error);
    }
  }

  bool sheet_part(cellaro::kern::Text sheet, Expr& out) {
    if (pos >= toks.size()) return set(Fail::Incomplete);
    const Lex& t = toks[pos++];
    if (t.kind == Kind::Name) return reference(std::move(sheet), t.text, out);
    if (t.kind == Kind::Number) {
      if (peek_is(Kind::Colon) && peek_is(Kind::Number, 1)) {
        double m = toks[pos + 1].number;
        pos += 2;
        return row_range(std::move(sheet), false, false, t.number, m, out);
      }
    }
    return set(Fail::Incomplete);
  }

  bool row_range(std::optional<cellaro::kern::Text> sheet, bool a, bool b, double n, double m, Expr& out) {
    auto r = rows_impl(std::move(sheet), a, b, n, m);
    if (!r) return set(Fail::BadRow);
    out = std::move(*r);
    return true;
  }

 public:
  static std::optional<Expr> rows_impl(std::optional<cellaro::kern::Text> sheet, bool a, bool b, double n,
                                       double m) {
    if (!whole_row(n) || !whole_row(m)) return std::nullopt;
    Ref from{std::move(sheet), static_cast<std::uint32_t>(n) - 1, 0, a, true};
    Ref to{std::nullopt, static_cast<std::uint32_t>(m) - 1, addr::LAST_COL, b, true};
    return Expr::Range{std::move(from), std::move(to)};
  }

 private:
  bool reference(std::optional<cellaro::kern::Text> sheet, std::string_view s, Expr& out) {
    // The second part of a range, when one follows.
    std::string num_text;
    std::optional<std::string_view> second;
    if (peek_is(Kind::Colon)) {
      if (const Lex* t = peek(1)) {
        if (t->kind == Kind::Name) {
          second = t->text;
        } else if (t->kind == Kind::Number) {
          num_text = number_text(t->number, false);
          second = num_text;
        }
      }
    }
    Ref from;
    if (cell_ref(s, from)) {
      from.sheet = std::move(sheet);
      Ref to;
      if (second && cell_ref(*second, to)) {
        pos += 2;
        out.v.emplace<Expr::Range>(Expr::Range{std::move(from), std::move(to)});
        return true;
      }
      out.v.emplace<Expr::Ref>(Expr::Ref{std::move(from)});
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
    out.v.emplace<Expr::Name>(Expr::Name{cellaro::kern::Text(s)});
    return true;
  }

  bool call(std::string_view written, Expr& out, unsigned& h) {
    Expr::Call c{call_name(written), {}};
    if (c.name.view() == "LET" || c.name.view() == "LAMBDA") binds = true;
    if (peek_is(Kind::RParen)) {
      ++pos;
      out.v.emplace<Expr::Call>(std::move(c));
      return grow(h, 0);
    }
    // The arguments wait on the shared stack so that the call's own list is allocated
    // once, at its final size.
    auto& stack = sc.args;
    const std::size_t base = stack.size();
    for (;;) {
      if (peek_is(Kind::RParen) || peek_is(Kind::Sep)) {
        stack.emplace_back(Expr::Missing{});
      } else {
        Expr a;
        unsigned ha = 0;
        if (!expr(0, a, ha)) return false;
        stack.push_back(std::move(a));
        if (!grow(h, ha)) return false;
      }
      if (pos < toks.size()) {
        Kind k = toks[pos++].kind;
        if (k == Kind::Sep) continue;
        if (k == Kind::RParen) break;
      }
      fail_call = c.name.str();
      return set(Fail::CallParen);
    }
    c.args.reserve(stack.size() - base);
    for (std::size_t i = base; i < stack.size(); ++i) c.args.push_back(std::move(stack[i]));
    stack.resize(base);
    out.v.emplace<Expr::Call>(std::move(c));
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
      Kind k = toks[pos++].kind;
      if (k == Kind::Sep) continue;
      if (k == Kind::RowSep) {
        a.rows.emplace_back();
        continue;
      }
      if (k == Kind::RBrace) break;
      return set(Fail::Brace);
    }
    std::size_t n = a.rows.front().size();
    for (const auto& r : a.rows)
      if (r.size() != n) return set(Fail::RowLength);
    out = std::move(a);
    return true;
  }
};

// Marks the thread's scratch as in use; a parse started while it is (none today) works in
// buffers of its own.
class ScratchLease {
 public:
  ScratchLease() {
    thread_local Scratch shared;
    if (shared.busy) {
      own_ = std::make_unique<Scratch>();
      s_ = own_.get();
    } else {
      s_ = &shared;
    }
    s_->busy = true;
  }
  ~ScratchLease() {
    s_->trim();
    s_->busy = false;
  }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  Scratch& operator*() noexcept { return *s_; }

 private:
  std::unique_ptr<Scratch> own_;
  Scratch* s_ = nullptr;
};

}  // namespace

plattform::Result<Expr> parse(std::string_view text, Notation n) {
  ScratchLease lease;
  Scratch& sc = *lease;
  std::size_t count = 0;
  if (!detail::lex(text, n.local, sc.toks, count, sc.arena, sc.error))
    return tl::unexpected(std::move(sc.error));
  Parser p(sc, count);
  Expr out;
  if (!p.run(out)) return tl::unexpected(message(p.fail, p.fail_call));
  if (p.binds) detail::bind_calls(out);
  return out;
}

plattform::Result<Expr> rows(std::optional<Text> sheet, bool abs_from, bool abs_to,
                                     double n, double m) {
  auto r = Parser::rows_impl(std::move(sheet), abs_from, abs_to, n, m);
  if (!r) return tl::unexpected(message(Fail::BadRow, {}));
  return std::move(*r);
}

}  // namespace cellaro::kern::formula
