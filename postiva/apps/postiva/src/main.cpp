#include "app/window.h"
#include "plattform/signals.h"

int main(int argc, char** argv) {
  plattform::ignore_broken_pipes();
  return app::run(argc, argv);
}
