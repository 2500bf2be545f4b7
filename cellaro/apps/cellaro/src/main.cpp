#include "app/window.h"
#include "plattform/memory.h"
#include "plattform/signals.h"

int main(int argc, char** argv) {
  plattform::ignore_broken_pipes();
  plattform::start_with_huge_pages(argv);
  return app::run(argc, argv);
}
