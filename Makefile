# The two set-up commands: `make run` builds and starts Hueloom, `make test` builds it with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test. Both install the Debian
# packages listed in packages.txt first, when some are missing.

JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES := $(shell grep -v '^\#' packages.txt)

.PHONY: deps app run test bench screenshot fuzz

deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; \
	fi

# The program alone, release build.
app: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DHUELOOM_BUILD_TESTS=OFF -DHUELOOM_BUILD_BENCH=OFF
	cmake --build build --target hueloom -j$(JOBS)

run: app
	./build/app/hueloom

test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DHUELOOM_SANITIZE=address,undefined
	cmake --build build-test -j$(JOBS)
	cd build-test && ctest --output-on-failure -j$(JOBS)

# The speed figures: a release build of the benchmarks.
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DHUELOOM_BUILD_TESTS=OFF
	cmake --build build-bench --target hueloom_bench -j$(JOBS)
	./build-bench/bench/hueloom_bench

# The README's picture of the main window, taken under Xvfb.
screenshot: PACKAGES += x11-utils imagemagick
screenshot: app
	xvfb-run -a -s "-screen 0 1280x800x24" sh tools/screenshot.sh ./build/app/hueloom docs/screenshot.png

# The fuzz targets of the preset reader and the colour text reader, built with clang, libFuzzer
# and the sanitizers, each run for FUZZ_SECONDS from the kept seed corpus (presets/fuzz_corpus).
# New inputs go to build-fuzz/corpus; a crash leaves its input in build-fuzz/.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := presetxml colortext
fuzz: PACKAGES += clang libclang-rt-14-dev
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DHUELOOM_FUZZ=ON -DHUELOOM_SANITIZE=address,undefined -DHUELOOM_BUILD_TESTS=OFF \
	  -DHUELOOM_BUILD_BENCH=OFF
	cmake --build build-fuzz --target $(addprefix fuzz_,$(FUZZ_TARGETS)) -j$(JOBS)
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t && \
	  ./build-fuzz/presets/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/ \
	    build-fuzz/corpus/$$t presets/fuzz_corpus/$$t || exit 1; \
	done
