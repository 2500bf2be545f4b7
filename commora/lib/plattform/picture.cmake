# plattform_picture: the one picture decoder (PNG through libpng, JPEG through TurboJPEG, GIF
# through giflib, WebP through libwebp, TIFF through libtiff, BMP through a BMP-only stb_image),
# EMF and WMF through Debian's converters in child processes,
# every picture sized from its header and capped before any pixel is decoded.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PICTURE_LIBS REQUIRED IMPORTED_TARGET libpng libturbojpeg libwebp libtiff-4)
find_package(GIF REQUIRED)

add_library(plattform_picture STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/src/picture/decode.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/picture/png.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/picture/jpeg.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/picture/gif.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/picture/bmp.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/picture/webp.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/picture/tiff.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/picture/convert.cpp)
target_include_directories(plattform_picture PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                             PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(plattform_picture PUBLIC plattform PRIVATE PkgConfig::PICTURE_LIBS GIF::GIF tarvolo_options)

tarvolo_tests(plattform_picture_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/picture/decode_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/tests/picture/convert_test.cpp
  DEPS plattform_picture testsupport PkgConfig::PICTURE_LIBS GIF::GIF
  LABELS unit)

# Seeded with the test pictures: one of every format, and the two hostile JPEGs.
file(GLOB picture_seeds ${CMAKE_CURRENT_SOURCE_DIR}/tests/picture/data/*)
tarvolo_fuzz(fuzz_plattform_picture
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/picture/fuzz_picture.cpp
  DEPS plattform_picture
  SECONDS 30
  SEEDS ${picture_seeds})
