// Where the panels' blocking requests run: the window's worker, which the window ends.
#pragma once

#include <functional>
#include <string>

namespace konto_ui {

using Task = std::function<void()>;
// Takes one task to run on another thread; false when nobody takes it.
using Runner = std::function<bool(Task)>;

// Runs `task` through `runner`; false, with the reason in `fehler`, when there is no runner
// or it took nothing.
bool run_task(const Runner& runner, Task task, std::string& fehler);

}  // namespace konto_ui
