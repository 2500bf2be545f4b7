# plattform_zip: ZIP archives over zlib's minizip (entries compressed with libdeflate, large ones in pieces on threads with zlib), read from memory with caps, written deterministically.
# The tests build archives the library cannot (encrypted entries) with libzip.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
find_package(fmt REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

add_library(plattform_zip STATIC ${CMAKE_CURRENT_SOURCE_DIR}/src/zip/archive.cpp)
target_include_directories(plattform_zip PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                         PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(plattform_zip PUBLIC fmt::fmt plattform
                      PRIVATE PkgConfig::MINIZIP PkgConfig::LIBDEFLATE ZLIB::ZLIB Threads::Threads tarvolo_options)

tarvolo_tests(plattform_zip_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/zip/archive_test.cpp
  DEPS plattform_zip testsupport PkgConfig::LIBZIP
  LABELS unit tsan)

# A small real package, so that mutations reach entries, not only the end record.
tarvolo_fuzz(fuzz_plattform_zip
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/zip/fuzz_zip.cpp
  DEPS plattform_zip
  SEEDS ${PROJECT_SOURCE_DIR}/tests/corpus/pptx/python-pptx/minimal.pptx
  SECONDS 20)
