# plattform_html: the HTML5 parser (gumbo) behind a budget, for every reader of HTML. Its
# header hands out the parser's own tree, so gumbo is a public dependency.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)

add_library(plattform_html STATIC ${CMAKE_CURRENT_SOURCE_DIR}/src/html/tree.cpp
                                  ${CMAKE_CURRENT_SOURCE_DIR}/src/html/limits.cpp)
target_include_directories(plattform_html PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                          PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(plattform_html PUBLIC plattform PkgConfig::GUMBO PRIVATE tarvolo_options)

tarvolo_tests(plattform_html_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/html/tree_test.cpp
  DEPS plattform_html testsupport
  LABELS unit)
