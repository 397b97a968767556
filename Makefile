# The two commands: `make play` runs the game in a window, `make test` runs
# every test. Both install what is missing first and build incrementally.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test build deps configure bench headless clean

deps:
	@./tools/install-deps.sh

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@./tools/play.sh $(BUILD_DIR)/app/tidehold $(ARGS)

headless: build
	$(BUILD_DIR)/app/tidehold --headless --frames 600 $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) $(if $(TEST),-R $(TEST),)

bench: build
	@./tools/run-benchmarks.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
