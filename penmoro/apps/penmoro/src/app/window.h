// The program's start-up and one Penmoro window as the window host sees it.
#pragma once

namespace app {

// The whole program: the command-table dump, or the windows' event loop; the exit status.
int run(int argc, char** argv);

}  // namespace app
