# The two commands: `make play` runs the game in a window, `make test` runs
# every test. Both install what is missing first and build incrementally.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test build deps configure bench headless clean clang-deps sanitize fuzz fuzz-smoke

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

# --- For developers: sanitizers and fuzzing, each in its own build folder,
# built with clang 14. `make sanitize` runs every CTest entry under
# AddressSanitizer + UndefinedBehaviorSanitizer; `make fuzz` builds the
# libFuzzer targets of fuzz/; `make fuzz-smoke` runs each for FUZZ_SECONDS.
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 20
FUZZ_PARALLEL ?= 1
# FUZZ_KEEP_GOING=1: go on after a failure and collect every failing input.
export FUZZ_KEEP_GOING
CLANG_CXX ?= clang++-14
CCACHE := $(shell command -v ccache 2>/dev/null)
CLANG_CMAKE = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(CLANG_CXX) \
  $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE),)
# Halt on the first report of either sanitizer.
export ASAN_OPTIONS ?= detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS ?= halt_on_error=1:print_stacktrace=1
# Mesa unloads its driver when the window's GL display closes; what only the
# driver's own globals still pointed to then reads as leaked, from a module
# that is gone. Keeping the driver loaded for the whole test run lets
# LeakSanitizer see that memory as reachable, so no suppression is needed.
MESA_LIBS := /usr/lib/$(shell uname -m)-linux-gnu
SANITIZE_PRELOAD ?= $(wildcard $(MESA_LIBS)/dri/swrast_dri.so $(MESA_LIBS)/libEGL_mesa.so.0)

clang-deps: deps
	@./tools/install-deps.sh clang

$(SANITIZE_DIR)/build.ninja: | clang-deps
	cmake -S . -B $(SANITIZE_DIR) $(CLANG_CMAKE) -DTIDEHOLD_SANITIZE=ON

sanitize: clang-deps $(SANITIZE_DIR)/build.ninja
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && LD_PRELOAD="$$(echo $(SANITIZE_PRELOAD) | tr ' ' ':')" \
	  ctest --output-on-failure -j $(JOBS) $(if $(TEST),-R $(TEST),)

$(FUZZ_DIR)/build.ninja: | clang-deps
	cmake -S . -B $(FUZZ_DIR) $(CLANG_CMAKE) -DTIDEHOLD_FUZZ=ON

fuzz: clang-deps $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

fuzz-smoke: fuzz
	./fuzz/run-smoke.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_PARALLEL) $(FUZZ_TARGETS)
