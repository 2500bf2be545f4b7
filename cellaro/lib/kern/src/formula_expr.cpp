// The formula tree: ownership of child nodes, deep copies, equality, and formulas.
#include <algorithm>

#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"

namespace cellaro::kern {

Box::Box(Expr e) : p_(std::make_unique<Expr>(std::move(e))) {}
Box::Box(const Box& o) : p_(o.p_ ? std::make_unique<Expr>(*o.p_) : nullptr) {}
Box& Box::operator=(const Box& o) {
  if (this != &o) p_ = o.p_ ? std::make_unique<Expr>(*o.p_) : nullptr;
  return *this;
}

namespace {

// Nodes waiting to be taken apart: boxed children by their pointers and the argument lists of
// calls and array rows as whole vectors, so that taking a node apart moves pointers, never
// nodes.
struct Pending {
  std::vector<std::unique_ptr<Expr>> boxes;
  std::vector<std::vector<Expr>> lists;
};

// Moves the children of e to the pending ones, leaving e without any.
void take_children(Expr& e, Pending& pending) {
  auto take = [&](Box& b) {
    if (auto& p = b.ptr()) pending.boxes.push_back(std::move(p));
  };
  auto take_list = [&](std::vector<Expr>& list) {
    if (!list.empty()) pending.lists.push_back(std::move(list));
    list.clear();
  };
  if (auto* c = std::get_if<Expr::Call>(&e.v)) {
    take_list(c->args);
  } else if (auto* b = std::get_if<Expr::Binary>(&e.v)) {
    take(b->left);
    take(b->right);
  } else if (auto* n = std::get_if<Expr::Neg>(&e.v)) {
    take(n->operand);
  } else if (auto* p = std::get_if<Expr::Percent>(&e.v)) {
    take(p->operand);
  } else if (auto* q = std::get_if<Expr::Paren>(&e.v)) {
    take(q->inner);
  } else if (auto* a = std::get_if<Expr::ArrayLit>(&e.v)) {
    for (auto& row : a->rows) take_list(row);
    a->rows.clear();
  }
}

bool has_children(const Expr& e) noexcept {
  return std::visit(
      [](const auto& n) {
        using T = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<T, Expr::Neg> || std::is_same_v<T, Expr::Percent>) {
          return static_cast<bool>(n.operand);
        } else if constexpr (std::is_same_v<T, Expr::Paren>) {
          return static_cast<bool>(n.inner);
        } else if constexpr (std::is_same_v<T, Expr::Binary>) {
          return static_cast<bool>(n.left) || static_cast<bool>(n.right);
        } else if constexpr (std::is_same_v<T, Expr::Call>) {
          return !n.args.empty();
        } else if constexpr (std::is_same_v<T, Expr::ArrayLit>) {
          return !n.rows.empty();
        } else {
          return false;
        }
      },
      e.v);
}

// Children that are leaves are destroyed in place; only nodes with children of their own
// go through the explicit stack, so shallow trees never allocate here.
bool deep(const Expr& e) noexcept {
  return std::visit(
      [](const auto& n) {
        using T = std::decay_t<decltype(n)>;
        auto inner = [](const Box& b) { return b && has_children(*b); };
        if constexpr (std::is_same_v<T, Expr::Neg> || std::is_same_v<T, Expr::Percent>) {
          return inner(n.operand);
        } else if constexpr (std::is_same_v<T, Expr::Paren>) {
          return inner(n.inner);
        } else if constexpr (std::is_same_v<T, Expr::Binary>) {
          return inner(n.left) || inner(n.right);
        } else if constexpr (std::is_same_v<T, Expr::Call>) {
          return std::any_of(n.args.begin(), n.args.end(), has_children);
        } else if constexpr (std::is_same_v<T, Expr::ArrayLit>) {
          for (const auto& row : n.rows)
            if (std::any_of(row.begin(), row.end(), has_children)) return true;
          return false;
        } else {
          return false;
        }
      },
      e.v);
}

template <class T, class... Ts>
constexpr std::size_t index_in(const std::variant<Ts...>*) {
  constexpr bool same[] = {std::is_same_v<T, Ts>...};
  std::size_t i = 0;
  while (!same[i]) ++i;
  return i;
}
// The variant's index of a kind of node, known while compiling.
template <class T>
constexpr std::size_t INDEX = index_in<T>(static_cast<const Expr::V*>(nullptr));

// Trees are taken apart by plain recursion up to this depth, and below it with an
// explicit stack, so that no tree can exhaust the call stack.
constexpr unsigned RECURSION = 64;
thread_local unsigned tl_depth = 0;

[[gnu::noinline]] void take_apart(Expr& root) {
  if (!deep(root)) return;
  Pending pending;
  take_children(root, pending);
  while (!pending.boxes.empty() || !pending.lists.empty()) {
    if (!pending.boxes.empty()) {
      std::unique_ptr<Expr> e = std::move(pending.boxes.back());
      pending.boxes.pop_back();
      take_children(*e, pending);
    } else {
      std::vector<Expr> list = std::move(pending.lists.back());
      pending.lists.pop_back();
      for (auto& e : list) take_children(e, pending);
    }
  }
}

// Destroys the children of a node now, one level deeper.
[[gnu::noinline]] void drop_children(Expr& e) {
  ++tl_depth;
  if (auto* c = std::get_if<Expr::Call>(&e.v)) {
    c->args.clear();
  } else if (auto* b = std::get_if<Expr::Binary>(&e.v)) {
    b->left.ptr().reset();
    b->right.ptr().reset();
  } else if (auto* n = std::get_if<Expr::Neg>(&e.v)) {
    n->operand.ptr().reset();
  } else if (auto* p = std::get_if<Expr::Percent>(&e.v)) {
    p->operand.ptr().reset();
  } else if (auto* q = std::get_if<Expr::Paren>(&e.v)) {
    q->inner.ptr().reset();
  } else if (auto* a = std::get_if<Expr::ArrayLit>(&e.v)) {
    a->rows.clear();
  }
  --tl_depth;
}

}  // namespace

Expr::~Expr() {
  // Leaves, by far the most common nodes, have nothing to take apart. One comparison of the
  // index per kind: destruction runs for every node of every tree.
  const std::size_t i = v.index();
  if (i != INDEX<Call> && i != INDEX<Binary> && i != INDEX<Neg> && i != INDEX<Percent> &&
      i != INDEX<Paren> && i != INDEX<ArrayLit>)
    return;
  if (tl_depth < RECURSION)
    drop_children(*this);
  else
    take_apart(*this);
}

bool operator==(const Expr& a, const Expr& b) {
  if (a.v.index() != b.v.index()) return false;
  return std::visit(
      [&](const auto& x) -> bool {
        using T = std::decay_t<decltype(x)>;
        const T& y = std::get<T>(b.v);
        if constexpr (std::is_same_v<T, Expr::Number>) return x.value == y.value;
        else if constexpr (std::is_same_v<T, Expr::Text>) return x.text == y.text;
        else if constexpr (std::is_same_v<T, Expr::Bool>) return x.value == y.value;
        else if constexpr (std::is_same_v<T, Expr::Error>) return x.error.kind == y.error.kind;
        else if constexpr (std::is_same_v<T, Expr::Ref>) return x.ref == y.ref;
        else if constexpr (std::is_same_v<T, Expr::Range>) return x.from == y.from && x.to == y.to;
        else if constexpr (std::is_same_v<T, Expr::Name>) return x.name == y.name;
        else if constexpr (std::is_same_v<T, Expr::Call>) return x.name == y.name && x.args == y.args;
        else if constexpr (std::is_same_v<T, Expr::Neg> || std::is_same_v<T, Expr::Percent>)
          return *x.operand == *y.operand;
        else if constexpr (std::is_same_v<T, Expr::Binary>)
          return x.op == y.op && *x.left == *y.left && *x.right == *y.right;
        else if constexpr (std::is_same_v<T, Expr::Paren>) return *x.inner == *y.inner;
        else if constexpr (std::is_same_v<T, Expr::ArrayLit>) return x.rows == y.rows;
        else return true;
      },
      a.v);
}

Notation Notation::of_lang() noexcept { return of(lang()); }

plattform::Result<Formula> Formula::parse(std::string_view text, Notation n) {
  if (text.starts_with('=')) text.remove_prefix(1);
  auto e = formula::parse(text, n);
  if (!e) return tl::unexpected(std::move(e.error()));
  return from_expr(std::move(*e));
}

ExprRef ExprRef::make(Expr e) {
  ExprRef r;
  r.node_ = new Node{std::atomic<std::uint32_t>{1}, std::move(e)};
  return r;
}

void ExprRef::release() noexcept {
  // The last owner sees every other owner's writes before it deletes the tree.
  if (node_ && node_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node_;
  node_ = nullptr;
}

Formula Formula::from_expr(Expr e) {
  std::string s;
  e.write(s, Notation::english());
  return Formula{Text(s), ExprRef::make(std::move(e))};
}

std::string Formula::display(Notation n) const {
  std::string s = "=";
  if (n.names == Lang::De || n.local) {
    if (expr) expr->write(s, n);
  } else {
    s.append(text.view());
  }
  return s;
}

}  // namespace cellaro::kern
