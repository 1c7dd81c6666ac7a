# The two set-up commands: `make run` builds and starts Hueloom, `make test` builds it with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, runs each fuzz target
# briefly, then builds the Debian packages from the release build and checks them. Both install
# the Debian packages listed in packages.txt first, when some are missing.

JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES := $(shell grep -v '^\#' packages.txt)

.PHONY: deps app run test bench screenshot install deb fuzz js-judges

deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; \
	fi

# The release build, with Debian's hardening flags (packaging/DebianFlags.cmake); `make deb`
# packs the same build and `make bench` measures it. Naming the flags makes a missing
# dpkg-buildflags an error instead of a build without them.
RELEASE_FLAGS := -DCMAKE_BUILD_TYPE=Release -DHUELOOM_DEBIAN_FLAGS=ON -DHUELOOM_BUILD_TESTS=OFF
RELEASE := $(RELEASE_FLAGS) -DHUELOOM_BUILD_BENCH=OFF

# The program alone, release build.
app: deps
	cmake -S . -B build $(RELEASE)
	cmake --build build --target hueloom -j$(JOBS)

run: app
	./build/app/hueloom

test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DHUELOOM_SANITIZE=address,undefined
	$(MAKE) js-judges JS_DIR=build-test/js
	cmake --build build-test -j$(JOBS)
	cd build-test && ctest --output-on-failure -j$(JOBS)
	$(MAKE) fuzz FUZZ_SECONDS=10
	$(MAKE) deb
	sh tests/package_test.sh build/deb-1 packaging/changelog

# The npm packages some tests judge the outputs with (tests/js/package.json), installed into
# JS_DIR from the locked versions; Node.js and npm come from Debian when the machine lacks them.
# The program never uses them.
JS_DIR ?= build-test/js
js-judges:
	@command -v npm >/dev/null || { $(SUDO) apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q nodejs npm; }
	mkdir -p $(JS_DIR)
	cp tests/js/package.json tests/js/package-lock.json $(JS_DIR)/
	cd $(JS_DIR) && npm ci --no-audit --no-fund

# Installs both programs with their desktop files under PREFIX (DESTDIR is honoured).
PREFIX ?= /usr/local
install: deps
	cmake -S . -B build-install $(RELEASE) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build build-install -j$(JOBS)
	DESTDIR=$(DESTDIR) cmake --install build-install

# The Debian packages hueloom_VERSION_ARCH.deb and hueloom-render_VERSION_ARCH.deb, in this
# folder, packed from the release build. They are packed twice, a second apart, into build/deb-1
# and build/deb-2: the two packings must give the same bytes, or the packages are not
# reproducible (cpack takes every time from the change log, packaging/CPackProjectConfig.cmake.in).
deb: deps
	cmake -S . -B build $(RELEASE)
	cmake --build build -j$(JOBS)
	rm -rf build/deb-1 build/deb-2
	cd build && cpack -G DEB -B deb-1 && sleep 1 && cpack -G DEB -B deb-2
	for package in build/deb-1/*.deb; do \
	  cmp "$$package" "build/deb-2/$${package##*/}" || \
	    { echo "$${package##*/} differs between two packings: not reproducible" >&2; exit 1; }; \
	done
	cp build/deb-1/*.deb .

# The speed figures: a release build of the benchmarks.
bench: deps
	cmake -S . -B build-bench $(RELEASE_FLAGS)
	cmake --build build-bench --target hueloom_bench hueloom-render hueloom clipboard_keeper -j$(JOBS)
	./build-bench/bench/hueloom_bench
	sh bench/render_tool.sh build-bench
	sh bench/quit_time.sh build-bench

# The README's pictures of the main window and of its "Gradient" page, taken under Xvfb.
screenshot: PACKAGES += x11-utils imagemagick xdotool
screenshot: app
	xvfb-run -a -s "-screen 0 1280x800x24" sh tools/screenshot.sh ./build/app/hueloom docs/screenshot.png
	xvfb-run -a -s "-screen 0 1280x800x24" sh tools/screenshot.sh ./build/app/hueloom docs/gradientpage.png gradient

# The fuzz targets of the preset reader, the colour text reader, the PCX reader, the CSS
# gradient and colour readers and the stop list reader, built with clang, libFuzzer and the sanitizers, each run for FUZZ_SECONDS from
# its kept seed corpus.
# New inputs go to build-fuzz/corpus; a crash, or an input that takes over 30 s, leaves its input
# in build-fuzz/. Only the fuzz targets and the plain C++ libraries they link are built, not the
# windows. `make test` runs each for 10 seconds: the other builds are gcc's, so this is where a
# source that clang rejects shows, as does a crash on a kept input under libFuzzer.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := presetxml:presets/fuzz_corpus/presetxml colortext:presets/fuzz_corpus/colortext \
                stylesheet:stylesheet/fuzz_corpus/stylesheet \
                pcx:button/pcx_corpus cssgradient:cssgradient/fuzz_corpus/cssgradient \
                csscolor:cssgradient/fuzz_corpus/csscolor stoplist:gradient/fuzz_corpus/stoplist
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DHUELOOM_FUZZ=ON -DHUELOOM_SANITIZE=address,undefined -DHUELOOM_BUILD_TESTS=OFF \
	  -DHUELOOM_BUILD_BENCH=OFF
	cmake --build build-fuzz -j$(JOBS) --target \
	  $(foreach t,$(FUZZ_TARGETS),fuzz_$(firstword $(subst :, ,$(t))))
	for t in $(FUZZ_TARGETS); do \
	  name=$${t%%:*}; seeds=$${t#*:}; \
	  mkdir -p build-fuzz/corpus/$$name && \
	  ./build-fuzz/fuzz/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -timeout=30 -rss_limit_mb=2048 \
	    -artifact_prefix=build-fuzz/ build-fuzz/corpus/$$name $$seeds || exit 1; \
	done
