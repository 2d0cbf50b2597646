# Thin wrapper over the CMake presets.
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = scene_loader input_script profile_store
# The profile store's target writes a database file per input: in memory it runs five times faster.
FUZZ_TMP ?= $(if $(wildcard /dev/shm),/dev/shm,/tmp)

.PHONY: deps configure build build-asan run test fuzz bench clean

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
	@$(MAKE) --no-print-directory fuzz FUZZ_REPEATABLE=1

# Every target runs over its corpus, its regression inputs and its seeds. A hang past 1 s, a crash
# or a leak fails the run and leaves the input in build/fuzz/artifacts/TARGET/; fix it and add it
# to fuzz/regressions/TARGET/.
# - `make fuzz` explores: FUZZ_SECONDS per target from a fresh random seed, growing the corpus
#   kept in build/fuzz/corpus/TARGET between runs.
# - `make test` repeats: a fixed count of inputs per target from seed 1 on an empty corpus, so the
#   same commit passes or fails the same way on every machine.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  case $$t in scene_loader) seeds=scenes runs=40000;; input_script) seeds=scenes runs=300000;; *) seeds= runs=150000;; esac; \
	  if [ -n "$(FUZZ_REPEATABLE)" ]; then \
	    corpus=build/fuzz/repeat/$$t bound="-seed=1 -runs=$$runs"; rm -rf $$corpus; \
	  else \
	    corpus=build/fuzz/corpus/$$t bound="-max_total_time=$(FUZZ_SECONDS)"; \
	  fi; \
	  mkdir -p $$corpus build/fuzz/artifacts/$$t && \
	  echo "fuzz: $$t ($$bound)" && \
	  TMPDIR=$(FUZZ_TMP) build/fuzz/fuzz/fuzz_$$t $$bound -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/artifacts/$$t/ $$corpus fuzz/regressions/$$t \
	    $$seeds 2>build/fuzz/artifacts/$$t/log.txt || { tail -60 build/fuzz/artifacts/$$t/log.txt; exit 1; }; \
	  grep -E "^stat::number_of_executed_units|^stat::average_exec_per_sec|^stat::new_units_added" build/fuzz/artifacts/$$t/log.txt; \
	done

bench: build
	@for b in build/release/bench/bench_*; do $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build
