# Thin wrapper over the CMake presets.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps configure build build-asan run test bench clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset release >/dev/null

build: configure
	@cmake --build --preset release -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# Only the command: the tests and benchmarks wait for `make test` and `make bench`.
run: configure
	@cmake --build --preset release -j $(JOBS) --target isledrop
	@build/release/app/isledrop $(ARGS)

test: build build-asan
	@ctest --preset release -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench: build
	@for b in build/release/bench/bench_*; do $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build
