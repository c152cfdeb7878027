# Two commands: `make run` builds and starts Verdanto; `make test` builds and
# runs every test. Both install the missing Debian packages first.
JOBS ?= $(shell nproc)
TEST_DIR ?= build/test
RUN_DIR ?= build/run
SANITIZE_FLAGS := -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-g1 -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1"

.PHONY: all deps build test run clean

all: build

deps:
	@bash scripts/install-deps.sh

$(RUN_DIR)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVDT_TESTS=OFF -DVDT_BENCHMARKS=OFF

build: deps
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVDT_TESTS=OFF -DVDT_BENCHMARKS=OFF
	cmake --build $(RUN_DIR) -j $(JOBS)

run: build
	@bash scripts/run.sh "$(RUN_DIR)/bundles/Verdanto.app/Contents/MacOS/Verdanto"

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DVDT_SANITIZE=ON $(SANITIZE_FLAGS)
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 600

clean:
	rm -rf build
