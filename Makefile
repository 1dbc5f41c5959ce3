# Two entry points: `make run` builds everything and opens Toolden;
# `make test` runs every test. Both install what they need first.

BUILD := build
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
APT_PACKAGES := cmake g++ make libgtest-dev g++-mingw-w64-x86-64 wine wine64 \
                xvfb xdotool icoutils imagemagick python3 chromium poppler-utils \
                zbar-tools fonts-noto-color-emoji

.PHONY: deps build run test

deps:
	@missing=$$(for p in $(APT_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done; \
	  command -v node >/dev/null || echo nodejs; command -v npm >/dev/null || echo npm); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
	@npm ls --depth=0 >/dev/null 2>&1 || npm ci --no-audit --no-fund

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j2

run: build
	@echo "Setup.exe: $(CURDIR)/$(BUILD)/Setup.exe"
	@echo "Pages:     $(CURDIR)/payload/"
	@if [ -n "$$DISPLAY" ]; then \
	  profile=$$(mktemp -d); \
	  chromium --no-sandbox --no-first-run --user-data-dir=$$profile \
	    --app="file://$(CURDIR)/payload/toolden.html" >/dev/null 2>&1 & \
	  echo "Opened Toolden in Chromium app mode."; \
	else \
	  echo "No display: open file://$(CURDIR)/payload/toolden.html in Chromium."; \
	fi

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2
	SETUP_EXE="$(CURDIR)/$(BUILD)/Setup.exe" node --test --test-timeout=300000 tests/pages/ tests/setup-wine/
