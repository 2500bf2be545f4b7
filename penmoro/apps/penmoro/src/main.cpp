#include "app/window.h"
#include "plattform/signals.h"
#include "plattform/version.h"

int main(int argc, char** argv) {
  if (plattform::answered_version(argc, argv, "Penmoro")) return 0;
  plattform::ignore_broken_pipes();
  return app::run(argc, argv);
}
