# The two commands a newcomer types: `make run` and `make test`. `make` alone builds the program.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
RELEASE := build/release
ASAN := build/asan
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60

.PHONY: all release run test references deps bench fuzz soak clean install uninstall

all: release

deps:
	@scripts/install-deps

release: deps
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=OFF -DORVANTA_BENCH=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

run: release
	$(RELEASE)/orvanta $(ARGS)

test: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON -DORVANTA_BENCH=OFF >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	@cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 300

# After a deliberate change to how a screen looks: every screen test rewrites its picture in
# tests/reference/ instead of comparing with it. Look at the pictures before committing them.
references: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON -DORVANTA_BENCH=OFF >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	@cd $(ASAN) && ORVANTA_UPDATE_REFERENCES=1 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 300
	@git status --short tests/reference

bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=OFF -DORVANTA_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@echo "benchmarks are in build/bench/bench/"

# Every registered instrument for one virtual hour of random use under the sanitizers (CI runs
# five minutes each as part of `make test`).
soak: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON -DORVANTA_BENCH=OFF >/dev/null
	@cmake --build $(ASAN) --target test_soak -j $(JOBS)
	@cd $(ASAN) && ORVANTA_SOAK_SECONDS=3600 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		ctest --output-on-failure -j $(JOBS) -R '^EveryInstrument/SoakTest' --timeout 3600

# Every reader of outside files under libFuzzer (clang), FUZZ_SECONDS each, from tests/fuzz/corpus.
fuzz: deps
	@cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DORVANTA_FUZZ=ON -DORVANTA_TESTS=OFF -DORVANTA_BENCH=OFF >/dev/null
	@cmake --build build/fuzz --target fuzz_all -j $(JOBS)
	@scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

# Installs under $(PREFIX) (default /usr/local); DESTDIR stages the tree elsewhere.
# The list of what was installed is kept in $(RELEASE)/install_manifest.txt for uninstall.
install: release
	@DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)" > $(RELEASE)/install.log
	@sed -n 's/^-- \(Installing\|Up-to-date\): //p' $(RELEASE)/install.log > $(RELEASE)/install_manifest.txt
	@echo "installed $$(wc -l < $(RELEASE)/install_manifest.txt) files under $(DESTDIR)$(PREFIX)"

# Removes exactly the files the last install wrote, then the bundle folder if it is left empty.
uninstall:
	@test -f $(RELEASE)/install_manifest.txt || { echo "uninstall: nothing was installed from $(RELEASE)"; exit 1; }
	@while IFS= read -r f; do [ -d "$$f" ] || rm -f -- "$$f"; done < $(RELEASE)/install_manifest.txt
	@find "$(DESTDIR)$(PREFIX)/share/orvanta" -depth -type d -empty -delete 2>/dev/null || true
	@rm -f $(RELEASE)/install_manifest.txt

clean:
	rm -rf build
