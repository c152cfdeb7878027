# Five commands: `make run` builds and starts Verdanto; `make test` builds and
# runs every test; `make smoke` builds what `make run` builds and starts each
# program for a few seconds without a display; `make bench` builds the
# benchmarks in the run configuration, and `make bench-check` starts each of
# them once and fails if one does not run to its end. They install the
# missing Debian packages first.
JOBS ?= $(shell nproc)
# CTest runs two more tests at once than there are cores: the walks and the
# instrument loops spend most of their time waiting for the program, and on
# two cores (four at once) a waiting test then leaves no core idle. It also
# shows on every run that no test needs a core to itself. TEST_JOBS sets it.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + 2 )))
TEST_DIR ?= build/test
RUN_DIR ?= build/run
# The one definition of each configuration: the run configuration's options
# stand on the `build` rule itself, which `run` and `smoke` share.
# The benchmarks measure the release build, so they are built there (on
# demand, by `make bench`) and not in the sanitized test build, where nothing
# runs them.
# Both builds are compiled with Clang: the sanitized test build in three
# fifths of GCC's time, the run build (with the libraries' shared
# precompiled headers, which only Clang takes) in three fifths as well, and
# the programs a user runs are then made by the compiler the tests ran. The
# test build compiles without optimisation (-O0), which
# halves what a sanitized batch costs to compile while the tests spend their
# time in the engine (compiled at -O2 in every configuration), Qt and the
# sanitizer's runtime. Both keep line tables only (-g1): a stack trace still
# names file and line, and full debug information made the run build half
# again as costly.
TEST_OPTIONS := -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVDT_SANITIZE=ON -DVDT_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-g1 -O0" -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O0"

.PHONY: all deps build test run smoke bench bench-check clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVDT_TESTS=OFF -DVDT_BENCHMARKS=ON -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
	cmake --build $(RUN_DIR) -j $(JOBS)

run: build
	@bash scripts/run.sh "$(RUN_DIR)/bundles/Verdanto.app/Contents/MacOS/Verdanto"

smoke: build
	@bash scripts/smoke.sh "$(RUN_DIR)/bundles"

bench: build
	cmake --build $(RUN_DIR) -j $(JOBS) --target benchmarks

bench-check: bench
	@bash scripts/bench-check.sh "$(RUN_DIR)/benchmarks.list"

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja $(TEST_OPTIONS)
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest -j $(TEST_JOBS) --output-on-failure --timeout 600

clean:
	rm -rf build
