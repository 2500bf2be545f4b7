# The README's two commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
# Seconds of every fuzz run; empty: each target's own (20 unless it says otherwise).
FUZZ_SECONDS ?=
# Tests at once in the test step: one more than the cores, since a window test waits on its
# display for about a fifth of its time, which a third test fills (measured on two cores:
# Cellaro's and Postiva's window shards 124 s wall at -j2, 109 s at -j3, the same processor time).
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + 1 )))
# Test executables that also run under ThreadSanitizer (their tests carry the label "tsan").
TSAN_TARGETS ?= $(shell cat scripts/tsan-targets.txt 2>/dev/null)

.PHONY: run test setup dist dist-check run-dist-check build-release configure-test build-test test-tsan test-fuzz run-fuzz bench check-bench

setup:
	@scripts/setup

# Warnings stay errors in the test configuration, which CI builds; here, where `make run` builds
# with the system's GCC, a warning a newer compiler adds must not keep the suite from starting.
build-release: setup
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVOLO_BENCH=ON -DTARVOLO_WERROR=OFF
	cmake --build build/release -j$(JOBS)

# The suite archive for the installer: build/dist/tarvolo-<version>-linux-x86_64.tar.zst with
# the installer beside it.
dist: setup
	JOBS=$(JOBS) scripts/dist

# CI's check of the archive: packed from the test configuration's programs, which `make test`
# has built (a release build would be the suite compiled a second time), installed into a
# scratch home and started there with the libraries a standard desktop lacks hidden.
dist-check: build-test
	@$(MAKE) --no-print-directory run-dist-check
run-dist-check:
	@echo "ci-step: dist"
	TARVOLO_DIST_BUILD=$(CURDIR)/build/test JOBS=$(JOBS) scripts/dist
	scripts/dist-check

# `make run` starts Cellaro; `make run APP=penmoro` starts the word processor, `make run
# APP=slidora` the presentation program, `make run APP=postiva` the mail program on its
# sample mailbox.
APP ?=
run: build-release
	scripts/run $(APP)

# The test configuration: clang with address and undefined sanitizers, line tables only, and
# the libraries fuzz targets link instrumented for libFuzzer, so that the tests, the fuzz targets and the
# benchmarks' compile check share one build of every library. Benchmarks stay out of its
# default target (`check-bench` builds them). Each test executable runs as a few shards.
TEST_CONFIG = CC=clang CXX=clang++ cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTARVOLO_SANITIZE=ON -DTARVOLO_LINE_TABLES=ON -DTARVOLO_FAST_LINKER=ON -DTARVOLO_TEST_SHARDS=ON \
  -DTARVOLO_BENCH=ON -DTARVOLO_FUZZ_SECONDS=$(FUZZ_SECONDS)

# A test folder configured with another compiler is configured afresh.
configure-test:
	@grep -qs '^CMAKE_CXX_COMPILER:.*clang' build/test/CMakeCache.txt || rm -rf build/test/CMakeCache.txt build/test/CMakeFiles
	$(TEST_CONFIG)

# "ci-step:" lines let scripts/ci-time split a run into its steps.
build-test: setup
	@echo "ci-step: configure"
	@$(MAKE) --no-print-directory configure-test
	@echo "ci-step: build"
	cmake --build build/test -j$(JOBS)

test-tsan: setup
	@echo "ci-step: tsan"
	@if [ -n "$(TSAN_TARGETS)" ]; then \
	  grep -qs '^CMAKE_CXX_COMPILER:.*clang' build/tsan/CMakeCache.txt || rm -rf build/tsan/CMakeCache.txt build/tsan/CMakeFiles; \
	  CC=clang CXX=clang++ cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVOLO_TSAN=ON \
	    -DTARVOLO_LINE_TABLES=ON -DTARVOLO_FAST_LINKER=ON -DTARVOLO_BENCH=OFF && \
	  cmake --build build/tsan -j$(JOBS) --target $(TSAN_TARGETS) && \
	  cd build/tsan && TSAN_OPTIONS=halt_on_error=1 ctest -j$(JOBS) --output-on-failure -L tsan; \
	fi

# The fuzz targets were built with the tests; each runs for its seconds.
test-fuzz: build-test
	@$(MAKE) --no-print-directory run-fuzz
run-fuzz:
	@echo "ci-step: fuzz"
	cd build/test && ctest -j$(JOBS) --output-on-failure --no-tests=error -L fuzz

# Every kind of check runs even when an earlier one fails; the exit status says whether any did.
test: build-test
	@echo "ci-step: tests"
	@status=0; \
	scripts/include-cycles || status=1; \
	scripts/command-ids || status=1; \
	scripts/catalogue-keys || status=1; \
	scripts/error-types || status=1; \
	scripts/error-words || status=1; \
	scripts/include-prefixes || status=1; \
	scripts/outside-paths || status=1; \
	scripts/key-loops || status=1; \
	scripts/test-only-functions || status=1; \
	(cd build/test && xvfb-run -a -s "-screen 0 1920x1200x24" \
	  ctest -j$(TEST_JOBS) --output-on-failure --no-tests=error -LE 'fuzz') || status=1; \
	$(MAKE) --no-print-directory test-tsan || status=1; \
	$(MAKE) --no-print-directory run-fuzz || status=1; \
	$(MAKE) --no-print-directory run-dist-check || status=1; \
	exit $$status

bench: build-release
	scripts/bench

# CI's second job: the benchmarks still compile, against the test configuration's libraries.
check-bench: setup
	@echo "ci-step: bench"
	@$(MAKE) --no-print-directory configure-test
	cmake --build build/test -j$(JOBS) --target bench_all
