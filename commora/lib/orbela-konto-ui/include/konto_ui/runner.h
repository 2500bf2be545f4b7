// Where the panels' blocking requests run. A program hands its window's worker; a panel
// without one starts a thread of its own for each request.
#pragma once

#include <functional>
#include <string>

namespace konto_ui {

using Task = std::function<void()>;
// Takes one task to run on another thread; false when nobody takes it.
using Runner = std::function<bool(Task)>;

// Runs `task` through `runner`, or on a detached thread named `name` when there is none;
// false, with the reason in `fehler`, when it could not start.
bool run_task(const Runner& runner, const char* name, Task task, std::string& fehler);

}  // namespace konto_ui
