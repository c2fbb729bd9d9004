# Two commands matter on a fresh machine: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
CMAKE_GEN  := -G Ninja
FUZZ_SECONDS ?= 20

.PHONY: all deps build run test unit asan bench fuzz install settings clean format tidy

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Installs the default settings and the sample run into the data folder (never over existing files),
# then opens the viewer on the sample run.
settings: build
	$(BUILD)/src/runlogix-cli install-settings

run: settings
	$(BUILD)/src/app/viewer/runlogix "$$($(BUILD)/src/runlogix-cli install-sample)"

unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The domain and its tests again, under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DRUNLOGIX_SANITIZE=ON \
	  -DRUNLOGIX_BUILD_GUI=OFF -DRUNLOGIX_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

test: unit asan fuzz

bench: build
	$(BUILD)/bench/runlogix_bench

# Each fuzz target briefly, on its seed corpus; built with clang only.
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DRUNLOGIX_BUILD_FUZZERS=ON -DRUNLOGIX_BUILD_GUI=OFF -DRUNLOGIX_BUILD_TESTS=OFF -DRUNLOGIX_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_BUILD)/fuzz $(FUZZ_SECONDS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	$(PREFIX)/bin/runlogix-cli install-settings

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

tidy: build
	run-clang-tidy -p $(BUILD) -quiet 'src/(platform|core|config|channels|logfile|formats|export|collect)/'

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
