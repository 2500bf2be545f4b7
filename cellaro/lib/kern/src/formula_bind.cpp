// Calls of names that LET and LAMBDA bind: such a call takes the binding's spelling, so that
// it prints as the user wrote the name. A registered function of that name is still the one
// called (and printed in upper case), as evaluation looks functions up first.
#include "formula_internal.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/functions.h"
#include "cellaro/kern/text.h"

namespace cellaro::kern::formula::detail {

namespace {

using Scope = std::vector<Text>;

const Text* bound(const Scope& scope, std::string_view name) {
  for (auto it = scope.rbegin(); it != scope.rend(); ++it)
    if (text::ascii_iequal(it->view(), name)) return &*it;
  return nullptr;
}

void walk(Expr& e, Scope& scope) {
  if (auto* c = std::get_if<Expr::Call>(&e.v)) {
    const Text* b = bound(scope, c->name.view());
    if (b && !functions::get(c->name.view())) {
      c->name = *b;
      for (Expr& a : c->args) walk(a, scope);
      return;
    }
    const std::size_t outer = scope.size();
    const std::size_t n = c->args.size();
    if (c->name.view() == "LET") {
      // Each name is seen by the values after it and by the body, not by its own value.
      std::size_t i = 0;
      for (; i + 1 < n; i += 2) {
        walk(c->args[i + 1], scope);
        if (const auto* nm = c->args[i].as<Expr::Name>()) scope.push_back(nm->name);
      }
      if (i < n) walk(c->args[i], scope);
    } else if (c->name.view() == "LAMBDA") {
      for (std::size_t i = 0; i + 1 < n; ++i)
        if (const auto* nm = c->args[i].as<Expr::Name>()) scope.push_back(nm->name);
      if (n) walk(c->args[n - 1], scope);
    } else {
      for (Expr& a : c->args) walk(a, scope);
    }
    scope.resize(outer);
    return;
  }
  if (auto* b = std::get_if<Expr::Binary>(&e.v)) {
    walk(*b->left, scope);
    walk(*b->right, scope);
  } else if (auto* x = std::get_if<Expr::Neg>(&e.v)) {
    walk(*x->operand, scope);
  } else if (auto* p = std::get_if<Expr::Percent>(&e.v)) {
    walk(*p->operand, scope);
  } else if (auto* q = std::get_if<Expr::Paren>(&e.v)) {
    walk(*q->inner, scope);
  } else if (auto* a = std::get_if<Expr::ArrayLit>(&e.v)) {
    for (auto& row : a->rows)
      for (Expr& item : row) walk(item, scope);
  }
}

}  // namespace

void bind_calls(Expr& e) {
  Scope scope;
  walk(e, scope);
}

}  // namespace cellaro::kern::formula::detail
