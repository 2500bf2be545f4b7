#include "app/window.h"
#include "plattform/memory.h"

int main(int argc, char** argv) {
  plattform::start_with_huge_pages(argv);
  return app::run(argc, argv);
}
