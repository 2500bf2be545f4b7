#include "app/window.h"
#include "plattform/memory.h"
#include "plattform/signals.h"
#include "plattform/version.h"

int main(int argc, char** argv) {
  if (plattform::answered_version(argc, argv, "Cellaro")) return 0;
  plattform::ignore_broken_pipes();
  plattform::start_with_huge_pages(argv);
  return app::run(argc, argv);
}
