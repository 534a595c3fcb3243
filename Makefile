# The two commands a newcomer needs: `make play` and `make test`. Both install what is missing first.
# The builds are the presets of CMakePresets.json, each in its own folder:
#   build/          dev: g++, RelWithDebInfo; make play builds only the game here
#   build-ci/       ci: g++, RelWithDebInfo, warnings are errors; make test runs every test here
#   build-asan/     asan: clang++, Debug, ASan+UBSan and libFuzzer, warnings are errors; make test too
#   build-release/  release: g++, optimised; make test builds it, make package packs it
#   build-web/      web: Debian's emscripten, optimised; make web leaves the page in build-web/web/
#   build-web-test/ web-test: the same with the test hook; make test runs the browser tests on it
# `make package` makes the Debian package (build-release/quorvane_VERSION_ARCH.deb) with CPack.
JOBS ?= $(shell nproc)
DATA_DIR_ARG = $(if $(DATA_DIR),--data-dir $(DATA_DIR),)

.PHONY: play test deps build ci asan release web web-test web-play unit bench package format clean

# The build's own output goes to build/play-build.log; the terminal shows one line of progress.
play: deps build/CMakeCache.txt
	./scripts/quiet-build build/play-build.log "the game" cmake --build --preset play -j$(JOBS)
	./scripts/play $(DATA_DIR_ARG)

test: ci asan release web web-test
	ctest --preset ci -j$(JOBS)
	ctest --preset asan -j$(JOBS)
	NODE_PATH=/usr/share/nodejs ctest --preset web -j$(JOBS)
	NODE_PATH=/usr/share/nodejs ctest --preset web-test -j$(JOBS)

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

unit: build
	ctest --preset unit -j$(JOBS)

package: deps build-release/CMakeCache.txt
	cmake --build --preset release --target package -j$(JOBS)

bench: build
	for b in build/bin/bench_*; do $$b; done

format:
	find src tools tests bench fuzz server -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-ci build-asan build-release build-web build-web-test
