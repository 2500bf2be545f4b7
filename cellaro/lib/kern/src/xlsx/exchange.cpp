// Formula texts of the file format: the prefixes of later functions and of LET and LAMBDA
// parameters, added when writing and removed when reading.
#include "cellaro/kern/xlsx/exchange.h"
#include "cellaro/kern/functions.h"
#include "cellaro/kern/text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace cellaro::kern::xlsx {

namespace {

// Functions the format marks with "_xlfn.", in byte order for the binary search.
constexpr std::array<std::string_view, 160> kFuture = {
    "ACOT", "ACOTH", "AGGREGATE", "ARABIC", "ARRAYTOTEXT", "BASE", "BETA.DIST", "BETA.INV",
    "BINOM.DIST", "BINOM.DIST.RANGE", "BINOM.INV", "BITAND", "BITLSHIFT", "BITOR",
    "BITRSHIFT", "BITXOR", "BYCOL", "BYROW", "CEILING.MATH", "CEILING.PRECISE", "CHISQ.DIST",
    "CHISQ.DIST.RT", "CHISQ.INV", "CHISQ.INV.RT", "CHISQ.TEST", "CHOOSECOLS", "CHOOSEROWS",
    "COMBINA", "CONCAT", "CONFIDENCE.NORM", "CONFIDENCE.T", "COT", "COTH", "COVARIANCE.P",
    "COVARIANCE.S", "CSC", "CSCH", "DAYS", "DECIMAL", "DROP", "ENCODEURL", "ERF.PRECISE",
    "ERFC.PRECISE", "EXPAND", "EXPON.DIST", "F.DIST", "F.DIST.RT", "F.INV", "F.INV.RT",
    "F.TEST", "FILTERXML", "FLOOR.MATH", "FLOOR.PRECISE", "FORECAST.ETS",
    "FORECAST.ETS.CONFINT", "FORECAST.ETS.SEASONALITY", "FORECAST.ETS.STAT",
    "FORECAST.LINEAR", "FORMULATEXT", "GAMMA", "GAMMA.DIST", "GAMMA.INV", "GAMMALN.PRECISE",
    "GAUSS", "GROUPBY", "HSTACK", "HYPGEOM.DIST", "IFNA", "IFS", "IMAGE", "IMCOSH", "IMCOT",
    "IMCSC", "IMCSCH", "IMSEC", "IMSECH", "IMSINH", "IMTAN", "ISFORMULA", "ISOMITTED",
    "ISOWEEKNUM", "LAMBDA", "LET", "LOGNORM.DIST", "LOGNORM.INV", "MAKEARRAY", "MAP",
    "MAXIFS", "MINIFS", "MODE.MULT", "MODE.SNGL", "MUNIT", "NEGBINOM.DIST",
    "NETWORKDAYS.INTL", "NORM.DIST", "NORM.INV", "NORM.S.DIST", "NORM.S.INV", "NUMBERVALUE",
    "PDURATION", "PERCENTILE.EXC", "PERCENTILE.INC", "PERCENTOF", "PERCENTRANK.EXC",
    "PERCENTRANK.INC", "PERMUTATIONA", "PHI", "PIVOTBY", "POISSON.DIST", "QUARTILE.EXC",
    "QUARTILE.INC", "RANDARRAY", "RANK.AVG", "RANK.EQ", "REDUCE", "REGEXEXTRACT",
    "REGEXREPLACE", "REGEXTEST", "RRI", "SCAN", "SEC", "SECH", "SEQUENCE", "SHEET", "SHEETS",
    "SKEW.P", "SORTBY", "STDEV.P", "STDEV.S", "SWITCH", "T.DIST", "T.DIST.2T", "T.DIST.RT",
    "T.INV", "T.INV.2T", "T.TEST", "TAKE", "TEXTAFTER", "TEXTBEFORE", "TEXTJOIN", "TEXTSPLIT",
    "TOCOL", "TOROW", "TRIMRANGE", "UNICHAR", "UNICODE", "UNIQUE", "VALUETOTEXT", "VAR.P",
    "VAR.S", "VSTACK", "WEBSERVICE", "WEIBULL.DIST", "WORKDAY.INTL", "WRAPCOLS", "WRAPROWS",
    "XLOOKUP", "XMATCH", "XOR", "Z.TEST",
};

bool future(std::string_view name) {
  return std::binary_search(kFuture.begin(), kFuture.end(), name);
}

constexpr std::string_view kParam = "_xlpm.";

// Name nodes and calls (the parser keeps a call's prefix as written) lose "_xlpm.".
Expr without_param_prefix(const Expr& e) {
  return e.map([](const Expr& node) -> std::optional<Expr> {
    if (const auto* n = node.as<Expr::Name>(); n && n->name.view().starts_with(kParam))
      return Expr(Expr::Name{Text(n->name.view().substr(kParam.size()))});
    if (const auto* c = node.as<Expr::Call>(); c && c->name.view().starts_with(kParam)) {
      Expr::Call out{Text(c->name.view().substr(kParam.size())), {}};
      out.args.reserve(c->args.size());
      for (const Expr& a : c->args) out.args.push_back(without_param_prefix(a));
      return Expr(std::move(out));
    }
    return std::nullopt;
  });
}

// Names the enclosing LETs and LAMBDAs bind at a point of the tree.
using Scope = std::vector<Text>;

bool bound(const Scope& scope, std::string_view name) {
  for (const Text& t : scope)
    if (cellaro::kern::text::ascii_iequal(t.view(), name)) return true;
  return false;
}

Expr convert(const Expr& e, const std::vector<Text>& params, Scope& scope);

Expr::Call convert_call(const Expr::Call& c, const std::vector<Text>& params, Scope& scope) {
  std::string_view n = c.name.view();
  Expr::Call out;
  // A call of a bound name, unless a registered function of that name takes the call.
  if (bound(scope, n) && !functions::get(n)) {
    out.name = Text(std::string(kParam) + c.name.str());
    out.args.reserve(c.args.size());
    for (const Expr& a : c.args) out.args.push_back(convert(a, params, scope));
    return out;
  }
  if (n == "SORT" || n == "FILTER")
    out.name = Text("_xlfn._xlws." + std::string(n));
  else if (future(n))
    out.name = Text("_xlfn." + std::string(n));
  else
    out.name = c.name;
  const std::size_t outer = scope.size(), count = c.args.size();
  const bool let = n == "LET", lambda = n == "LAMBDA";
  out.args.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Expr& a = c.args[i];
    out.args.push_back(convert(a, params, scope));
    // A LET name is seen after its value; a LAMBDA's parameters by its body.
    if (i + 1 >= count) continue;
    const Expr* binder = lambda ? &a : let && i % 2 == 1 ? &c.args[i - 1] : nullptr;
    if (const auto* nm = binder ? binder->as<Expr::Name>() : nullptr) {
      if (formula::optional_param(nm->name.view())) scope.emplace_back(nm->name.view().substr(formula::OPTIONAL_PARAM.size()));
      else scope.push_back(nm->name);
    }
  }
  scope.resize(outer);
  return out;
}

Expr convert(const Expr& e, const std::vector<Text>& params, Scope& scope) {
  return e.map([&](const Expr& node) -> std::optional<Expr> {
    if (const auto* c = node.as<Expr::Call>()) return Expr(convert_call(*c, params, scope));
    if (const auto* n = node.as<Expr::Name>()) {
      for (const Text& p : params)
        if (cellaro::kern::text::ascii_iequal(p.view(), n->name.view()))
          return Expr(Expr::Name{Text(std::string(kParam) + n->name.str())});
      return std::nullopt;
    }
    if (const auto* err = node.as<Expr::Error>(); err && err->error == CellError::Circ)
      return Expr::number(0);
    return std::nullopt;
  });
}

}  // namespace

Formula from_excel(const Formula& f) {
  if (f.text.view().find(kParam) == std::string_view::npos || !f.expr) return f;
  return Formula::from_expr(without_param_prefix(*f.expr));
}

Expr one_value(Expr e) {
  // Walked with a stack of its own: reading threads have small stacks.
  std::vector<const Expr*> todo{&e};
  bool plain = true;
  while (plain && !todo.empty()) {
    const Expr* x = todo.back();
    todo.pop_back();
    if (const auto* b = x->as<Expr::Binary>()) {
      todo.push_back(&*b->left);
      todo.push_back(&*b->right);
    } else if (const auto* n = x->as<Expr::Neg>()) {
      todo.push_back(&*n->operand);
    } else if (const auto* p = x->as<Expr::Percent>()) {
      todo.push_back(&*p->operand);
    } else if (const auto* q = x->as<Expr::Paren>()) {
      todo.push_back(&*q->inner);
    } else {
      plain = !(x->is<Expr::Range>() || x->is<Expr::Name>() || x->is<Expr::Call>() || x->is<Expr::ArrayLit>());
    }
  }
  if (plain) return e;
  static const Text mark(Expr::ONE_VALUE);  // one text for every formula
  Expr::Call c{mark, {}};
  c.args.push_back(std::move(e));
  return Expr(std::move(c));
}

std::vector<Text> param_names(const Expr& e) {
  std::vector<Text> out;
  e.map([&](const Expr& node) -> std::optional<Expr> {
    const auto* c = node.as<Expr::Call>();
    if (!c || c->args.empty()) return std::nullopt;
    bool lambda = c->name.view() == "LAMBDA", let = c->name.view() == "LET";
    if (!lambda && !let) return std::nullopt;
    for (std::size_t i = 0; i + 1 < c->args.size(); i += let ? 2 : 1)
      if (const auto* n = c->args[i].as<Expr::Name>()) {
        // An optional parameter keeps its mark; the body's uses of it take "_xlpm.".
        if (formula::optional_param(n->name.view()))
          out.emplace_back(n->name.view().substr(formula::OPTIONAL_PARAM.size()));
        else
          out.push_back(n->name);
      }
    return std::nullopt;
  });
  return out;
}

Expr excel_expr(const Expr& e, const std::vector<Text>& params) {
  Scope scope;
  return convert(e, params, scope);
}

std::string excel(const Formula& f) {
  if (!f.expr) return f.text.str();
  return excel_expr(*f.expr, param_names(*f.expr)).str(Notation::english());
}

}  // namespace cellaro::kern::xlsx
