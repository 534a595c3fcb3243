# The two commands a newcomer needs: `make play` and `make test`. Both install what is missing first.
# The builds are the presets of CMakePresets.json, each in its own folder:
#   build/          dev: g++, RelWithDebInfo; make play builds only the game here
#   build-ci/       ci: g++, RelWithDebInfo, warnings are errors; make test runs every test here
#   build-asan/     asan: clang++, Debug, ASan+UBSan and libFuzzer, warnings are errors; make test too
#   build-tsan/     tsan: clang++, RelWithDebInfo, ThreadSanitizer; make test builds and runs only the
#                   service's tests here
#   build-release/  release: g++, optimised; make test builds it, make package packs it
# `make package` makes the Debian package (build-release/quorvane_VERSION_ARCH.deb) with CPack.
JOBS ?= $(shell nproc)
DATA_DIR_ARG = $(if $(DATA_DIR),--data-dir $(DATA_DIR),)

.PHONY: play test deps build ci asan tsan release unit bench package format clean

play: deps build/CMakeCache.txt
	cmake --build --preset play -j$(JOBS)
	./scripts/play $(DATA_DIR_ARG)

test: ci asan tsan release
	ctest --preset ci -j$(JOBS)
	ctest --preset asan -j$(JOBS)
	ctest --preset tsan -j$(JOBS)

deps:
	./scripts/install-deps

build/CMakeCache.txt: | deps
	cmake --preset dev

build-%/CMakeCache.txt: | deps
	cmake --preset $*

# Everything of the dev build: the game, the tools, the tests and the benchmarks.
build: deps build/CMakeCache.txt
	cmake --build --preset dev -j$(JOBS)

ci asan release: %: deps build-%/CMakeCache.txt
	cmake --build --preset $* -j$(JOBS)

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
	rm -rf build build-ci build-asan build-tsan build-release
