# The two everyday commands: `make run` and `make test`.
JOBS      ?= $(shell nproc)
BUILD     ?= build
ASAN      ?= build-asan
FUZZBUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
CMAKE_GEN := -G Ninja

.PHONY: deps configure build run test sanitize bench bench-smoke fuzz clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tavrel
	@$(BUILD)/tavrel

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

sanitize: deps
	@cmake -S . -B $(ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTAVREL_WERROR=ON -DTAVREL_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	@cd $(ASAN) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  QT_QPA_PLATFORM=offscreen "$$b" || { echo "bench: $$b did not run to its end"; exit 1; }; done

# Every benchmark once and briefly, so one that no longer runs to its end is noticed; no figure counts.
bench-smoke: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  QT_QPA_PLATFORM=offscreen "$$b" --benchmark_min_time=0.01 >$$b.smoke.log 2>&1 \
	    || { tail -30 $$b.smoke.log; echo "bench: $$b did not run to its end"; exit 1; }; \
	  echo "bench: $$(basename $$b) ran"; done

# Every fuzz target runs for a bounded time, as many at once as there are jobs; a crash fails it.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZBUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTAVREL_FUZZ=ON >/dev/null
	@cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzzers
	@scripts/fuzz-all $(FUZZBUILD) $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZBUILD)
