# plattform_gui: windows, frame loop, input, painting and native services over SDL2,
# OpenGL 3.3 and Dear ImGui 1.86; plus the gallery demo and the GUI tests.
find_package(PkgConfig REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
pkg_check_modules(GUI_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GUI_IMGUI REQUIRED IMPORTED_TARGET imgui stb)
pkg_check_modules(GUI_GLU REQUIRED IMPORTED_TARGET glu)
pkg_check_modules(GUI_GTK REQUIRED IMPORTED_TARGET gtk+-3.0 libnotify)
pkg_check_modules(GUI_X11 REQUIRED IMPORTED_TARGET x11 x11-xcb xcb xkbcommon xext)
pkg_check_modules(GUI_XXHASH REQUIRED IMPORTED_TARGET libxxhash)

set(plattform_gui_sources
  src/gui/basics.cpp
  src/gui/context.cpp
  src/gui/damage.cpp
  src/gui/input.cpp
  src/gui/inspect.cpp
  src/gui/items.cpp
  src/gui/keyboard.cpp
  src/gui/sdl_input.cpp
  src/gui/loop.cpp
  src/gui/renderer.cpp
  src/gui/soft_raster.cpp
  src/gui/soft_present.cpp
  src/gui/texture.cpp
  src/gui/png.cpp
  src/gui/path.cpp
  src/gui/tessellate.cpp
  src/gui/painter.cpp
  src/gui/glyphs.cpp
  src/gui/shadow.cpp
  src/gui/save_questions.cpp
  src/gui/services.cpp
  src/gui/services_gtk.cpp
  src/gui/services_doubles.cpp
  src/gui/x11_remap.cpp
  src/gui/x11_errors.cpp
)
add_library(plattform_gui STATIC ${plattform_gui_sources})
# Every pixel of a window drawn without GL passes through the rasteriser: optimised in every
# configuration, the sanitizers' checks included, with its loops over samples vectorised (the
# resolve for the screen, runs of blended samples); outside the unity files (cmake/unity-alone.txt).
# No fused multiply-adds: a rectangle's triangles drawn together must round as when drawn apart,
# whatever the target's instructions.
set_source_files_properties(src/gui/soft_raster.cpp PROPERTIES COMPILE_OPTIONS "-O3;-ffp-contract=off")
target_include_directories(plattform_gui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                         PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src/gui)
# The basics library may be declared in a part included after this one.
target_link_libraries(plattform_gui
  PUBLIC $<TARGET_NAME_IF_EXISTS:plattform> PkgConfig::GUI_IMGUI
  PRIVATE PkgConfig::GUI_SDL2 OpenGL::GL PkgConfig::GUI_GLU PkgConfig::GUI_GTK PkgConfig::GUI_X11 PkgConfig::GUI_XXHASH Threads::Threads tarvolo_options)

# The gallery: every painting feature in two windows, shared by the demo, the tests and
# the benchmark.
add_library(plattform_gui_galerie STATIC src/gui/galerie/galerie.cpp)
target_include_directories(plattform_gui_galerie PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src/gui/galerie)
target_link_libraries(plattform_gui_galerie PUBLIC plattform_gui PRIVATE tarvolo_options)

add_executable(plattform_galerie src/gui/galerie/main.cpp)
target_link_libraries(plattform_galerie PRIVATE plattform_gui_galerie tarvolo_options)
set_target_properties(plattform_galerie PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
# No test starts the gallery itself: the test configuration builds it only when asked.
if(TARVOLO_SANITIZE)
  set_target_properties(plattform_galerie PROPERTIES EXCLUDE_FROM_ALL ON)
endif()

# Every test program that opens real windows links this: Mesa's leaks are not ours.
add_library(plattform_gui_test_support OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/gui_sanitizer_options.cpp)

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/gui)
  pkg_check_modules(GUI_CAIRO REQUIRED IMPORTED_TARGET cairo)
  file(GLOB plattform_gui_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/gui/*.cpp)
  tarvolo_tests(plattform_gui_tests
    SOURCES ${plattform_gui_test_sources}
    DEPS plattform_gui plattform_gui_galerie plattform_gui_test_support testsupport_gui PkgConfig::GUI_CAIRO PkgConfig::GUI_SDL2 PkgConfig::GUI_X11 OpenGL::GL Threads::Threads
    LABELS gui)
  target_include_directories(plattform_gui_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src/gui)
endif()

# Notifications against a notification server of the test's own on a private session bus: a
# program of its own, since a process keeps the first session bus it reached.
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/notify)
  tarvolo_tests(plattform_notify_tests
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/notify/notifier_test.cpp
    DEPS plattform_gui testsupport PkgConfig::GUI_GTK
    LABELS unit)
endif()
