// The formula language: tokens, the expression tree and its parser, the printer in every
// notation, the German function names and the rewriting of references when cells move.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <tl/expected.hpp>

#include "plattform/result.h"

#include "cellaro/kern/addr.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/text.h"
#include "cellaro/kern/value.h"

namespace cellaro::kern {

// How a formula is written. `names`: the language of function names, TRUE/FALSE and error
// spellings, German or English (every other language writes the English ones). `local`: ";"
// between arguments, decimal comma, "." between array columns.
struct Notation {
  Lang names = Lang::En;
  bool local = false;
  friend constexpr bool operator==(const Notation&, const Notation&) = default;

  static constexpr Notation english() noexcept { return {Lang::En, false}; }
  // The notation of a language: De German names and local, En neither, Tr and Pl local.
  static constexpr Notation of(Lang l) noexcept {
    if (l == Lang::De) return {Lang::De, true};
    return {Lang::En, l != Lang::En};
  }
  // The notation of the engine language in force.
  static Notation of_lang() noexcept;
};

// One cell reference. No sheet means the formula's own sheet.
struct Ref {
  std::optional<Text> sheet;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  bool row_abs = false;
  bool col_abs = false;
  friend bool operator==(const Ref&, const Ref&) = default;
  Pos pos() const noexcept { return {row, col}; }
};

enum class BinOp : std::uint8_t { Add, Sub, Mul, Div, Pow, Concat, Eq, Ne, Lt, Le, Gt, Ge };

namespace formula {

std::string_view op_text(BinOp op) noexcept;
unsigned binding_power(BinOp op) noexcept;

// ---- Tokens ---------------------------------------------------------------------------

struct Tok {
  struct Number { double value = 0; friend bool operator==(const Number&, const Number&) = default; };
  struct Text { std::string text; friend bool operator==(const Text&, const Text&) = default; };
  struct Error { cellaro::kern::CellError error; friend bool operator==(const Error& a, const Error& b) { return a.error.kind == b.error.kind; } };
  struct Name { std::string text; friend bool operator==(const Name&, const Name&) = default; };
  struct QuotedSheet { std::string text; friend bool operator==(const QuotedSheet&, const QuotedSheet&) = default; };
  struct Op { std::string_view text; friend bool operator==(const Op&, const Op&) = default; };
#define KERN_EMPTY_TOK(N) struct N { friend bool operator==(N, N) { return true; } };
  KERN_EMPTY_TOK(LParen)
  KERN_EMPTY_TOK(RParen)
  KERN_EMPTY_TOK(Sep)
  KERN_EMPTY_TOK(Colon)
  KERN_EMPTY_TOK(Bang)
  KERN_EMPTY_TOK(LBrace)
  KERN_EMPTY_TOK(RBrace)
  KERN_EMPTY_TOK(RowSep)
#undef KERN_EMPTY_TOK

  using V = std::variant<Number, Text, Error, Name, QuotedSheet, Op, LParen, RParen, Sep, Colon,
                         Bang, LBrace, RBrace, RowSep>;
  V v;

  template <class T>
  bool is() const noexcept { return std::holds_alternative<T>(v); }
  friend bool operator==(const Tok&, const Tok&) = default;
};

// The tokens of a formula text without its "=", or the one failure message.
plattform::Result<std::vector<Tok>> tokens(std::string_view text, bool local);

}  // namespace formula

// ---- Expressions ----------------------------------------------------------------------

class Expr;

// An exclusively owned child node that copies deeply.
class Box {
 public:
  Box() noexcept = default;
  explicit Box(Expr e);
  Box(const Box& o);
  Box(Box&&) noexcept = default;
  Box& operator=(const Box& o);
  Box& operator=(Box&&) noexcept = default;
  ~Box() = default;

  const Expr& operator*() const noexcept { return *p_; }
  const Expr* operator->() const noexcept { return p_.get(); }
  Expr& operator*() noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  std::unique_ptr<Expr>& ptr() noexcept { return p_; }

 private:
  std::unique_ptr<Expr> p_;
};

class Expr {
 public:
  struct Number { double value = 0; };
  struct Text { cellaro::kern::Text text; };
  struct Bool { bool value = false; };
  struct Error { cellaro::kern::CellError error; };
  struct Ref { cellaro::kern::Ref ref; };
  struct Range { cellaro::kern::Ref from, to; };
  struct Name { cellaro::kern::Text name; };
  struct Call { cellaro::kern::Text name; std::vector<Expr> args; };
  // The name of a call of a value: args[0] (a LAMBDA, say) applied to the other arguments,
  // as in LAMBDA(a,b,a*b)(3,4). No function or defined name can be spelt so.
  static constexpr std::string_view INVOKE = "()";
  // The name of a call that makes args[0] a formula of one value, as the file format's
  // formulas without the dynamic-array mark are: ranges where one value stands give the
  // cell of the formula's row or column, and the result is one value. Printed as args[0]
  // alone; no function or defined name can be spelt so.
  static constexpr std::string_view ONE_VALUE = "@";
  struct Neg { Box operand; };
  struct Percent { Box operand; };
  struct Binary { BinOp op = BinOp::Add; Box left, right; };
  struct Paren { Box inner; };
  struct ArrayLit { std::vector<std::vector<Expr>> rows; };
  struct Missing {};

  using V = std::variant<Number, Text, Bool, Error, Ref, Range, Name, Call, Neg, Percent, Binary,
                         Paren, ArrayLit, Missing>;

  Expr() noexcept : v(Missing{}) {}
  template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Expr> &&
                                              std::is_constructible_v<V, T&&>>>
  Expr(T&& node) : v(std::forward<T>(node)) {}  // NOLINT: implicit from any node
  Expr(const Expr&) = default;
  Expr(Expr&&) noexcept = default;
  Expr& operator=(const Expr&) = default;
  Expr& operator=(Expr&&) noexcept = default;
  // Takes deep trees apart without recursion.
  ~Expr();

  // Shorthands for building trees.
  static Expr number(double x) { return Number{x}; }
  static Expr text(std::string_view s) { return Text{cellaro::kern::Text(s)}; }
  static Expr error(cellaro::kern::CellError e) { return Error{e}; }
  static Expr neg(Expr e) { return Neg{Box(std::move(e))}; }
  static Expr binary(BinOp op, Expr l, Expr r) { return Binary{op, Box(std::move(l)), Box(std::move(r))}; }

  template <class T>
  bool is() const noexcept { return std::holds_alternative<T>(v); }
  template <class T>
  const T* as() const noexcept { return std::get_if<T>(&v); }

  // Structural equality: numbers by value, strings by content.
  friend bool operator==(const Expr& a, const Expr& b);

  // Appends the text of the tree (no leading "=") in a notation.
  void write(std::string& out, Notation n) const;
  std::string str(Notation n = Notation::english()) const {
    std::string s;
    write(s, n);
    return s;
  }

  // ---- Reference rewriting: every operation returns a new tree. ----

  // Pre-order traversal: the visitor's replacement stands for the node and its children.
  using Visitor = std::function<std::optional<Expr>(const Expr&)>;
  Expr map(const Visitor& f) const;

  struct RefEntry {
    std::optional<cellaro::kern::Text> sheet;
    Pos first, second;
    friend bool operator==(const RefEntry&, const RefEntry&) = default;
  };
  // The references in text order; range corners as written.
  std::vector<RefEntry> refs() const;

  enum class Axis : std::uint8_t { Rows, Cols };

  // Copied dr rows and dc columns away.
  Expr moved(std::int64_t dr, std::int64_t dc) const;
  // Pasted transposed from the source cell to the destination cell.
  Expr turned(Pos source, Pos dest) const;
  // Sheet renamed (new name) or removed (none).
  Expr renamed(std::string_view old_name, std::optional<std::string_view> new_name) const;
  // n lines inserted (n > 0) before index `at`, or -n lines deleted from `at` (n < 0).
  Expr resized(std::string_view own_sheet, std::string_view changed_sheet, Axis axis,
               std::uint32_t at, std::int64_t n) const;
  // References without a sheet get this one.
  Expr qualified(std::string_view sheet) const;
  // The block of the source sheet was cut and pasted dr, dc away on the destination sheet.
  Expr relocated(std::string_view own_sheet, std::string_view source_sheet, const Area& block,
                 std::int64_t dr, std::int64_t dc, std::string_view dest_sheet) const;

  V v;
};

// A counted reference to an immutable tree, shared by any number of threads. One pointer
// wide, half a std::shared_ptr, so that a formula takes 16 bytes and a cell 24: a sheet
// of millions of cells holds every cell in its map.
class ExprRef {
 public:
  ExprRef() noexcept = default;
  ExprRef(std::nullptr_t) noexcept {}  // NOLINT: implicit like a null pointer
  static ExprRef make(Expr e);
  ExprRef(const ExprRef& o) noexcept : node_(o.node_) { retain(); }
  ExprRef(ExprRef&& o) noexcept : node_(o.node_) { o.node_ = nullptr; }
  ExprRef& operator=(const ExprRef& o) noexcept {
    o.retain();
    release();
    node_ = o.node_;
    return *this;
  }
  ExprRef& operator=(ExprRef&& o) noexcept {
    if (this != &o) {
      release();
      node_ = o.node_;
      o.node_ = nullptr;
    }
    return *this;
  }
  ~ExprRef() { release(); }

  const Expr* get() const noexcept { return node_ ? &node_->expr : nullptr; }
  const Expr& operator*() const noexcept { return node_->expr; }
  const Expr* operator->() const noexcept { return &node_->expr; }
  explicit operator bool() const noexcept { return node_ != nullptr; }
  // The same tree, not an equal one.
  friend bool operator==(const ExprRef& a, const ExprRef& b) noexcept { return a.node_ == b.node_; }
  friend bool operator==(const ExprRef& a, std::nullptr_t) noexcept { return a.node_ == nullptr; }

 private:
  struct Node {
    std::atomic<std::uint32_t> refs{1};
    Expr expr;
  };
  void retain() const noexcept {
    if (node_) node_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  void release() noexcept;

  Node* node_ = nullptr;
};

// A cell formula: its canonical text (English notation, no "=") and its shared tree.
struct Formula {
  Text text;
  ExprRef expr;

  // Text with or without a leading "=" (exactly one is removed).
  static plattform::Result<Formula> parse(std::string_view text, Notation n);
  static plattform::Result<Formula> parse(std::string_view text, bool local) {
    return parse(text, Notation{Lang::En, local});
  }
  static Formula from_expr(Expr e);
  // "=" and the formula in a notation; the stored text for English notation.
  std::string display(Notation n) const;

  friend bool operator==(const Formula& a, const Formula& b) { return a.text == b.text; }
};

// What a cell holds as typed: a constant or a formula.
using Input = std::variant<Value, Formula>;

namespace formula {

// Deepest nesting of parentheses, signs, calls and arrays the parser accepts, and the
// greatest height of a parsed tree (long operator chains); beyond either the formula
// "contains an error". Keeps every recursive walk over a tree far from the stack's end.
inline constexpr unsigned MAX_NESTING = 256;
inline constexpr unsigned MAX_HEIGHT = 4096;

// Parses a formula text without its "=".
plattform::Result<Expr> parse(std::string_view text, Notation n);
inline plattform::Result<Expr> parse(std::string_view text, bool local) {
  return parse(text, Notation{Lang::En, local});
}

// The whole-row range n:m (numbers as written, counted from 1), or the row message.
plattform::Result<Expr> rows(std::optional<Text> sheet, bool abs_from, bool abs_to,
                                     double n, double m);

// ---- Printing helpers ----

std::string number_text(double x, bool local);
void number_text(std::string& out, double x, bool local);
// A sheet name as it must stand in a reference: bare or in single quotes.
std::string quote_sheet(std::string_view name);
void sheet_prefix(std::string& out, const std::optional<Text>& sheet);
// "$", the column letters, "$", the row number; the sheet is not written.
void write_ref(std::string& out, const Ref& r);

// The one comparison of sheet names: equal length, ASCII letters without regard to case,
// every other byte exact.
bool same_sheet(std::string_view a, std::string_view b) noexcept;

// The file format's mark of an optional LAMBDA parameter ("_xlop.b" for [b]), kept as read
// so that it is written back so; the parameter binds the name without it.
inline constexpr std::string_view OPTIONAL_PARAM = "_xlop.";
inline bool optional_param(std::string_view name) noexcept {
  return name.size() > OPTIONAL_PARAM.size() && name.substr(0, OPTIONAL_PARAM.size()) == OPTIONAL_PARAM;
}

// ---- Function names ----

struct NameMaps {
  std::unordered_map<std::string_view, std::string_view> to_german;
  std::unordered_map<std::string_view, std::string_view> to_english;
};
// Built once, on first use by any thread; read-only afterwards.
const NameMaps& names();
// The German name of a stored function name, or the name unchanged.
std::string_view german_name(std::string_view name);
// The name a call stores for a typed function name: upper case, German made English,
// "_xlfn." dropped before a registered name.
std::string english_name(std::string_view typed);
// The same as a shared text; registered and translated names share one text each.
Text call_name(std::string_view typed);

}  // namespace formula
}  // namespace cellaro::kern
