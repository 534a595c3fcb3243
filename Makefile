# The two commands a newcomer needs: `make play` and `make test`. Both install what is missing first.
# The builds are the presets of CMakePresets.json, each in its own folder:
#   build/          dev: g++, RelWithDebInfo; make play builds only the game here
#   build-ci/       ci: g++, RelWithDebInfo, warnings are errors; make test runs every test here
#   build-asan/     asan: clang++, Debug at -O1, ASan+UBSan and libFuzzer, warnings are errors; make test too
#   build-tsan/     tsan: clang++, RelWithDebInfo, ThreadSanitizer; make test builds and runs only the
#                   service's tests here
#   build-release/  release: g++, optimised, the installed programs only; make test builds it and runs its
#                   install and package tests, make package packs it
#   build-web/      web: Debian's emscripten, optimised; make web leaves the page in build-web/web/; make test
#                   builds it and runs its checks
#   build-web-test/ web-test: the same with the test hook; make test runs the browser tests on it
# make test ends with what it cost: "make test: N CPU-seconds (user U, system S), wall W s", and a line like it
# for each build and each test run before that.
# `make package` makes the Debian package (build-release/quorvane_VERSION_ARCH.deb) with CPack.
JOBS ?= $(shell nproc)
DATA_DIR_ARG = $(if $(DATA_DIR),--data-dir $(DATA_DIR),)

CPU_TIME = ./scripts/cpu-time

.PHONY: play test test-steps deps build ci asan tsan release web web-test web-play unit bench package format clean

# The build's own output goes to build/play-build.log; the terminal shows one line of progress.
play: deps build/CMakeCache.txt
	./scripts/quiet-build build/play-build.log "the game" cmake --build --preset play -j$(JOBS)
	./scripts/play $(DATA_DIR_ARG)

test:
	@$(CPU_TIME) "make test" $(MAKE) --no-print-directory test-steps

# The browser build's checks compare its number texts with the ci build's, so they run after it.
test-steps: export NODE_PATH = /usr/share/nodejs
test-steps: deps build-ci/CMakeCache.txt build-asan/CMakeCache.txt build-tsan/CMakeCache.txt build-release/CMakeCache.txt build-web/CMakeCache.txt build-web-test/CMakeCache.txt
	@$(CPU_TIME) "build ci" cmake --build --preset ci -j$(JOBS)
	@$(CPU_TIME) "build asan" cmake --build --preset asan -j$(JOBS)
	@$(CPU_TIME) "build tsan" cmake --build --preset tsan-server -j$(JOBS)
	@$(CPU_TIME) "build release" cmake --build --preset release -j$(JOBS)
	@$(CPU_TIME) "build web" cmake --build --preset web -j$(JOBS)
	@$(CPU_TIME) "build web-test" cmake --build --preset web-test -j$(JOBS)
	@$(CPU_TIME) "tests ci" ctest --preset ci -j$(JOBS)
	@$(CPU_TIME) "tests asan" ctest --preset asan -j$(JOBS)
	@$(CPU_TIME) "tests tsan" ctest --preset tsan -j$(JOBS)
	@$(CPU_TIME) "tests release" ctest --preset release -j$(JOBS)
	@$(CPU_TIME) "tests web" ctest --preset web -j$(JOBS)
	@$(CPU_TIME) "tests browser" ctest --preset web-test -j$(JOBS)

deps:
	./scripts/install-deps

build/CMakeCache.txt: | deps
	./scripts/quiet-build build/configure.log "the build's configuration" cmake --preset dev

build-%/CMakeCache.txt: | deps
	NODE_PATH=/usr/share/nodejs cmake --preset $*

# Everything of the dev build: the game, the tools, the tests and the benchmarks.
build: deps build/CMakeCache.txt
	cmake --build --preset dev -j$(JOBS)

ci asan release: %: deps build-%/CMakeCache.txt
	cmake --build --preset $* -j$(JOBS)

# Emscripten's optimiser finds its JavaScript parser (Debian's node-acorn) only through NODE_PATH.
web web-test: export NODE_PATH = /usr/share/nodejs
web web-test: %: deps build-%/CMakeCache.txt
	cmake --build --preset $* -j$(JOBS)

# The web game served by a local leaderboard service, with the same private settings as make play; it
# prints the address to open and serves until Ctrl-C.
web-play: web build/CMakeCache.txt
	./scripts/quiet-build build/play-build.log "the service" cmake --build --preset dev --target quorvane-leaderboard -j$(JOBS)
	./scripts/web-play $(DATA_DIR_ARG) $(if $(LISTEN),--listen $(LISTEN),)

# Only the service's tests and what they run: the rest of the game is not built under ThreadSanitizer.
tsan: deps build-tsan/CMakeCache.txt
	cmake --build --preset tsan-server -j$(JOBS)

unit: build
	ctest --preset unit -j$(JOBS)

package: deps build-release/CMakeCache.txt
	cmake --build --preset release --target package -j$(JOBS)

bench: build
	for b in build/bin/bench_*; do $$b; done

format:
	find src tools tests bench fuzz server -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-ci build-asan build-tsan build-release build-web build-web-test
