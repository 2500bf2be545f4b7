# The README's two commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
# Seconds of every fuzz run; empty: each target's own (20 unless it says otherwise).
FUZZ_SECONDS ?=
# Test executables that also run under ThreadSanitizer (their tests carry the label "tsan").
TSAN_TARGETS ?= $(shell cat scripts/tsan-targets.txt 2>/dev/null)

.PHONY: run test setup build-release build-test test-tsan test-fuzz bench check-bench

setup:
	@scripts/setup

build-release: setup
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVOLO_BENCH=ON
	cmake --build build/release -j$(JOBS)

# `make run` starts Cellaro; `make run APP=penmoro` starts the word processor.
APP ?=
run: build-release
	scripts/run $(APP)

# The test build holds what the tests need and nothing else: no benchmarks.
# "ci-step:" lines let scripts/ci-time split a run into its steps.
build-test: setup
	@echo "ci-step: configure"
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVOLO_SANITIZE=ON -DTARVOLO_BENCH=OFF
	@echo "ci-step: build"
	cmake --build build/test -j$(JOBS)

test-tsan: setup
	@echo "ci-step: tsan"
	@if [ -n "$(TSAN_TARGETS)" ]; then \
	  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVOLO_TSAN=ON -DTARVOLO_BENCH=OFF && \
	  cmake --build build/tsan -j$(JOBS) --target $(TSAN_TARGETS) && \
	  cd build/tsan && TSAN_OPTIONS=halt_on_error=1 ctest -j$(JOBS) --output-on-failure -L tsan; \
	fi

test-fuzz: setup
	@echo "ci-step: fuzz"
	@if grep -rqs --include=CMakeLists.txt tarvolo_fuzz commora cellaro penmoro slidora postiva installer; then \
	  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVOLO_FUZZ=ON -DTARVOLO_BENCH=OFF -DTARVOLO_FUZZ_SECONDS=$(FUZZ_SECONDS) && \
	  cmake --build build/fuzz -j$(JOBS) --target fuzz_all && \
	  cd build/fuzz && ctest -j$(JOBS) --output-on-failure -L fuzz; \
	fi

# Every kind of check runs even when an earlier one fails; the exit status says whether any did.
test: build-test
	@echo "ci-step: tests"
	@status=0; \
	scripts/include-cycles || status=1; \
	scripts/command-ids || status=1; \
	(cd build/test && xvfb-run -a -s "-screen 0 1920x1200x24" \
	  ctest -j$(JOBS) --output-on-failure --no-tests=error -LE 'fuzz') || status=1; \
	$(MAKE) --no-print-directory test-tsan || status=1; \
	$(MAKE) --no-print-directory test-fuzz || status=1; \
	exit $$status

bench: build-release
	scripts/bench

# CI's second job: the benchmarks still compile (release build, benchmark targets only).
check-bench: setup
	@echo "ci-step: bench"
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVOLO_BENCH=ON
	cmake --build build/release -j$(JOBS) --target bench_all
