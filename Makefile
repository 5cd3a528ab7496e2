# The two front-door commands: `make play` and `make test`. Both set up the machine first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The browser build, and where `make web` serves it.
WEB_BUILD ?= build-web
HOST ?= 127.0.0.1
PORT ?= 8080
# How long `make test-sanitize` runs each fuzz target.
FUZZ_SECONDS ?= 30

.PHONY: play test test-sanitize build setup bench format format-check clean web web-build

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play $(BUILD)/dodgeball $(ARGS)

test: build web-build
	@scripts/run-tests $(BUILD)
	@scripts/run-web-tests $(WEB_BUILD) $(BUILD)

# The browser game as a static folder, $(WEB_BUILD)/dist; `make web` also serves it.
web-build: setup
	@JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" scripts/build-web $(WEB_BUILD)

web: web-build
	@node scripts/serve-web.mjs $(WEB_BUILD)/dist $(HOST) $(PORT)

# The same suite once more under AddressSanitizer and UndefinedBehaviorSanitizer, then a balance study on
# several threads under ThreadSanitizer, then each fuzz target for FUZZ_SECONDS (clang's libFuzzer).
test-sanitize: setup
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDODGEBALL_SANITIZE=ON -DDODGEBALL_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@scripts/run-tests build-sanitize
	@cmake -S . -B build-thread-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDODGEBALL_THREAD_SANITIZE=ON \
	  -DDODGEBALL_BENCH=OFF -DDODGEBALL_DESKTOP=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-thread-sanitize -j $(JOBS) --target dodgeball
	@cd build-thread-sanitize && ctest --output-on-failure
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDODGEBALL_FUZZ=ON \
	  -DDODGEBALL_FUZZ_SECONDS=$(FUZZ_SECONDS) -DDODGEBALL_BENCH=OFF -DDODGEBALL_DESKTOP=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@cd build-fuzz && ctest --output-on-failure

bench: build web-build
	@scripts/run-bench $(BUILD)

# Every tracked C++ file, formatted in place / checked without changing anything (CI runs the check).
format: setup
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

format-check: setup
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf build build-sanitize build-thread-sanitize build-fuzz $(WEB_BUILD) node_modules
