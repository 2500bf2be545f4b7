# plattform_xml: the XML pull tokenizer (strict and lenient profiles) for the document readers.
find_package(fmt REQUIRED)

add_library(plattform_xml STATIC ${CMAKE_CURRENT_SOURCE_DIR}/src/xml/reader.cpp)
target_include_directories(plattform_xml PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                         PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(plattform_xml PUBLIC fmt::fmt PRIVATE tarvolo_options)

tarvolo_tests(plattform_xml_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/xml/reader_test.cpp
  DEPS plattform_xml
  LABELS unit)

# Differential fuzzing against expat: same events for what expat accepts, never a crash.
find_package(EXPAT QUIET)
if(EXPAT_FOUND)
  tarvolo_fuzz(fuzz_plattform_xml
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/xml/fuzz_xml.cpp
    DEPS plattform_xml EXPAT::EXPAT
    SECONDS 30)
endif()
