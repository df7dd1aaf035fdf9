# The two commands of the README: `make run` and `make test`.
# Both install what is missing, configure and build.

RELEASE := build/release
SANITIZE := build/sanitize
FUZZDIR := build/fuzz
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: run test deps release sanitize fuzz bench clean

deps:
	@scripts/install-deps

$(RELEASE)/build.ninja: | deps
	@cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null

$(SANITIZE)/build.ninja: | deps
	@cmake -S . -B $(SANITIZE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DZEVRA_SANITIZE=ON >/dev/null

release: deps $(RELEASE)/build.ninja
	@cmake --build $(RELEASE) -j $(JOBS)

sanitize: deps $(SANITIZE)/build.ninja
	@cmake --build $(SANITIZE) -j $(JOBS)

run: release
	$(RELEASE)/bin/zevrawq $(ARGS)

# The Release build's tests, then the same tests built with the address and
# undefined-behaviour sanitizers, then a bounded fuzzing round.
test: release sanitize
	cd $(RELEASE) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(SANITIZE) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=20

FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZDIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEVRA_FUZZ=ON >/dev/null
	@cmake --build $(FUZZDIR) -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz $(FUZZDIR)

bench: release
	@scripts/install-bench-deps
	bench/run $(RELEASE)/bin
	bench/limits $(RELEASE)/bin

clean:
	rm -rf build
