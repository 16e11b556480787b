# The two commands of the README, and what CI runs besides.
BUILD ?= build
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

PREFIX ?= /usr/local

.PHONY: run test deps build sanitize warnings fuzz bench clean install uninstall package docs

# Builds only rpt1 and starts it on a scratch copy of the demo vehicle in run/,
# which the next `make run` replaces.
run:
	@scripts/install-deps run
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target rpt1 -- --no-print-directory
	@rm -rf run && mkdir -p run
	@cp demo/VEHICLE.CTL demo/FORD.GAS demo/FORD.MNT demo/RPT.EXE run/
	@cd run && ../$(BUILD)/rpt1

# Builds everything and runs every test (unit tests and the tmux scripts).
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer. The
# leak check's list of the suppressions it used is not printed: the tests
# compare standard error whole.
sanitize: deps
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DRPT1_SANITIZE=ON -DRPT1_BENCH=OFF
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 ctest --output-on-failure -j $(JOBS)

# Everything built with gcc and with clang, warnings as errors.
warnings: deps
	cmake -S . -B build-gcc -DCMAKE_CXX_COMPILER=g++ -DRPT1_WERROR=ON $(QUIET)
	cmake --build build-gcc -j $(JOBS)
	cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DRPT1_WERROR=ON $(QUIET)
	cmake --build build-clang -j $(JOBS)

# The libFuzzer targets, each for a bounded time: the logs through the scans,
# reports and masks, the control record through the screens that show it, and
# the logs through the summary, the charts and the history drawn into memory.
# An input that takes longer than 10 seconds is a hang, and fails the run; the
# targets' own warnings are not shown (libFuzzer still reports a failure).
FUZZ_SECONDS ?= 60
fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRPT1_FUZZ=ON -DRPT1_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target log_fuzzer control_fuzzer glance_fuzzer
	for target in log control glance; do \
	  mkdir -p build-fuzz/corpus-$$target && \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp build-fuzz/fuzz/$${target}_fuzzer -max_total_time=$$(( $(FUZZ_SECONDS) / 3 )) -timeout=10 -close_fd_mask=2 -max_len=4096 -len_control=0 \
	    -print_final_stats=1 $(CURDIR)/build-fuzz/corpus-$$target $(CURDIR)/fuzz/corpus/$$target \
	    || exit 1; \
	done

# The README's pictures, made from the demo vehicle.
docs: build
	@mkdir -p docs/images
	$(BUILD)/rpt1 report gas -C demo --format pdf --paper letter -o docs/images/gas-report.pdf
	pdftoppm -png -r 70 -f 1 -l 1 -singlefile docs/images/gas-report.pdf docs/images/gas-report-page-1
	rm docs/images/gas-report.pdf
	for chart in $$($(BUILD)/rpt1 chart --help | sed -n 's/^ *kind \([a-z|]*\) REQUIRED$$/\1/p' | tr '|' ' '); do \
	  $(BUILD)/rpt1 chart $$chart -C demo --size 900x525 -o docs/images/chart-$$chart.png || exit 1; \
	done
	$(BUILD)/rpt1 summary -C demo > docs/images/summary.txt

# The benchmarks measure a Release build (build-bench/) beside its reference,
# built alike.
bench: deps
	@scripts/install-deps bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	cmake --build build-bench -j $(JOBS)
	bench/run-all build-bench

# Installs into PREFIX (default /usr/local), under DESTDIR when it is set.
install:
	@scripts/install-deps run
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target rpt1 manpage changelog -- --no-print-directory
	cmake --install $(BUILD) --prefix $(PREFIX)

# Removes exactly what the last `make install` put in place.
uninstall:
	cmake --build $(BUILD) --target uninstall

# The Debian package, rpt1_VERSION_ARCH.deb, in the top folder.
package:
	@scripts/install-deps run
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target rpt1 manpage changelog -- --no-print-directory
	cd $(BUILD) && cpack -G DEB -B $(CURDIR)/package-out >/dev/null
	mv package-out/rpt1_*.deb . && rm -rf package-out
	@ls rpt1_*.deb

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz build-gcc build-clang run rpt1_*.deb
