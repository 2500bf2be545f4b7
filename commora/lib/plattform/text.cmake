# plattform_text: fonts, shaping, line breaking, galleys and measuring (no GL, no SDL), for
# layout engines and PDF writers as much as for the programs. plattform_text_gui adds the glyph
# atlas as textures, drawing into ImDrawList and interface fonts baked for ImGui.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TEXT_DEPS REQUIRED IMPORTED_TARGET freetype2 harfbuzz fontconfig icu-uc)

add_library(plattform_text STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/src/text/font.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/text/font_db.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/text/shape.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/text/layout.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/text/galley.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/text/cache.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/text/measure.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/text/utf.cpp)
target_include_directories(plattform_text PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                          PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src/text)
target_link_libraries(plattform_text PUBLIC plattform PRIVATE PkgConfig::TEXT_DEPS tarvolo_options)

tarvolo_tests(plattform_text_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/text/utf_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/text/font_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/text/font_db_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/text/layout_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/text/galley_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/text/measure_test.cpp
  DEPS plattform_text testsupport
  LABELS unit)

if(TARGET plattform_gui)
  add_library(plattform_text_gui STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/src/text_gui/atlas.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/text_gui/atlas_cache.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/text_gui/atlas_parts.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/text_gui/draw.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/text_gui/interface_fonts.cpp)
  target_include_directories(plattform_text_gui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(plattform_text_gui PUBLIC plattform_text plattform_gui
                                           PRIVATE PkgConfig::TEXT_DEPS Threads::Threads tarvolo_options)

  tarvolo_tests(plattform_text_gui_tests
    SOURCES
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/text/atlas_test.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/text/atlas_cache_test.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/text/kept_glyphs_test.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/text/render_test.cpp
    DEPS plattform_text_gui plattform_gui_test_support testsupport ${CMAKE_DL_LIBS}
    LABELS gui)
endif()
