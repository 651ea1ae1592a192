# The two commands a newcomer needs: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# WERROR=ON makes every compiler warning an error (CI sets it).
WERROR ?= OFF
SHELL := bash
# Make's own "Entering directory" lines say nothing to a player or a tester.
MAKEFLAGS += --no-print-directory
# The build shows its warnings and errors, not a line for each step (VERBOSE=1
# shows every step).
QUIET := $(if $(VERBOSE),cat,{ grep -v -E '^\[ *[0-9]+%\] ' || true; })

.PHONY: play test deps configure build bench clean format fuzz soak web web-check web-test web-bench serve install uninstall deb

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUGSTAGE_WERROR=$(WERROR) $(CMAKE_EXTRA) >/dev/null

build: configure
	@echo "Building everything (the game, its tests and benchmarks)..."
	@set -o pipefail; cmake --build $(BUILD) -j $(JOBS) | $(QUIET)

# Only what the game needs: the window program and its content.
play: configure
	@test -x $(BUILD)/bugstage || echo "Building the game (the first time takes a few minutes)..."
	@set -o pipefail; cmake --build $(BUILD) -j $(JOBS) --target bugstage | $(QUIET)
	@$(BUILD)/bugstage

# The summary, whatever failed with its output, and why a test was skipped; a
# passing test is not listed.
test: build
	@cd $(BUILD) && set -o pipefail && ctest --output-on-failure -j $(JOBS) | \
		grep -v -E '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$$'; \
		status=$$?; $(CURDIR)/tools/skip-reasons.sh Testing/Temporary/LastTest.log; exit $$status

bench: build
	@$(BUILD)/bugstage-bench

# Every reader of outside input under the fuzzer, FUZZ_SECONDS each (clang, ASan, UBSan).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
		-DBUGSTAGE_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# A million ticks of random input over every stage and custom maps (tools/soak.py).
SOAK_TICKS ?= 1000000
SOAK_SEED ?= 1
soak: build
	@tools/soak.py --sim $(BUILD)/bugstage-sim --ticks $(SOAK_TICKS) --seed $(SOAK_SEED) --jobs $(JOBS)

# The browser build (docs/web.md): build/web/ holds the page, served by `make serve`.
web:
	@JOBS=$(JOBS) WERROR=$(WERROR) tools/web/build.sh

# The runner for node replays the golden runs and must give the desktop's hashes.
web-check: web build
	@tools/web/check-runner.sh build/web-obj $(BUILD)

# The page in Debian's Chromium, played by touch (tests/web/page.test.js).
web-test: web build
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	@node tests/web/page.test.js build/web $(BUILD)

# What the page costs in the browser (docs/performance.md).
web-bench: web web-test
	@node bench/web/page-bench.js build/web

WEB_PORT ?= 8024
serve: web
	@python3 tools/web/serve.py build/web $(WEB_PORT)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD)

# Installs the game, its runner, content, desktop entry, icons and metadata under
# PREFIX (DESTDIR for a staging root); `make uninstall` takes them away again.
PREFIX ?= /usr/local
install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target bugstage bugstage-sim icons
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	@sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt | xargs -d '\n' rm -f
	@rm -f "$(DESTDIR)$(PREFIX)"/share/bugstage/fonts/*.ttf
	@find "$(DESTDIR)$(PREFIX)/share/bugstage" "$(DESTDIR)$(PREFIX)/share/doc/bugstage" \
		-depth -type d -empty -delete 2>/dev/null || true
	@echo "removed what $(BUILD)/install_manifest.txt lists"

# A Debian package of the same (tools/make-deb.sh), into $(BUILD)/bugstage_*.deb.
deb: configure
	@JOBS=$(JOBS) tools/make-deb.sh $(BUILD)
