// Visiting a variant with one lambda per alternative.
#pragma once

namespace postiva::ui::app {

template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace postiva::ui::app
