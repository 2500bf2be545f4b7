# The PDF writer embeds subsets of TrueType fonts for text the standard fonts cannot carry.
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(KERN_PDF_FONTS REQUIRED IMPORTED_TARGET harfbuzz harfbuzz-subset fontconfig)
target_link_libraries(kern PRIVATE PkgConfig::KERN_PDF_FONTS ZLIB::ZLIB)
