# plattform: the GUI-free basics every program and library uses.
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
add_library(plattform STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/src/process.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/signals.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/files.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/dirs.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/log.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/memory.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/cores.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/lang.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/catalogue.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/failure_texts.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/format.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/base64.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/sha256.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/local_time.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/read_budget.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/watchdog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/job.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/chars.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/json.cpp)
target_include_directories(plattform PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(plattform PUBLIC fmt::fmt Threads::Threads nlohmann_json::nlohmann_json PRIVATE ICU::i18n ICU::uc OpenSSL::Crypto tarvolo_options)

tarvolo_tests(plattform_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/channel_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/process_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/signals_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/files_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/dirs_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/log_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/memory_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/small_vector_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/cores_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/lang_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/catalogue_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/format_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/base64_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/sha256_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/local_time_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/read_budget_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/chars_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/json_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/watchdog_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/job_test.cpp
  DEPS plattform testsupport ICU::i18n ICU::uc
  LABELS unit tsan)
