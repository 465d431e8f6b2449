#!/usr/bin/python3
"""Installs the game into a fresh prefix and checks what a desktop finds there.

usage: check_install.py CMAKE BUILD_DIR [CONFIG]
"""

import configparser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

ICON_SIZES = (16, 32, 48)

# Everything the game installs, and nothing else: no tools, benchmarks,
# tests or libraries.
EXPECTED_FILES = {
    "bin/skyvolo",
    "share/applications/skyvolo.desktop",
    *(f"share/icons/hicolor/{n}x{n}/apps/skyvolo.png" for n in ICON_SIZES),
    "share/doc/skyvolo/fonts-dejavu-core.copyright",
}

# What the player reads in the desktop's menu of applications.
EXPECTED_ENTRY = {
    "Type": "Application",
    "Name": "Skyvolo!",
    "GenericName": "Arcade Game",
    "Comment": "Keep the ball in the air",
    "Terminal": "false",
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def png_size(path):
    """Width and height from the IHDR chunk that opens every PNG file."""
    with open(path, "rb") as file:
        header = file.read(24)
    if len(header) < 24 or header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", header[16:24])


def installed_files(prefix):
    return {
        str(path.relative_to(prefix))
        for path in prefix.rglob("*")
        if path.is_file() or path.is_symlink()
    }


def check_program(prefix):
    program = prefix / "bin/skyvolo"
    if not check(program.is_file(), "bin/skyvolo is missing"):
        return
    check(os.access(program, os.X_OK), "bin/skyvolo is not executable")
    with open(program, "rb") as file:
        check(file.read(4) == b"\x7fELF", "bin/skyvolo is not a program")


def check_icons(prefix):
    for size in ICON_SIZES:
        icon = prefix / f"share/icons/hicolor/{size}x{size}/apps/skyvolo.png"
        if icon.is_file():
            actual = png_size(icon)
            check(actual == (size, size), f"{icon.relative_to(prefix)} is {actual}, not {size}x{size}")


def check_licence(prefix):
    licence = prefix / "share/doc/skyvolo/fonts-dejavu-core.copyright"
    if licence.is_file():
        text = licence.read_text(encoding="utf-8", errors="replace")
        check("DejaVu" in text, "the font licence does not name DejaVu")
        check("Bitstream Vera" in text, "the font licence lacks the Bitstream Vera terms")


def check_desktop_entry(prefix):
    entry_file = prefix / "share/applications/skyvolo.desktop"
    if not entry_file.is_file():
        return

    validator = shutil.which("desktop-file-validate")
    if check(validator, "desktop-file-validate not found (Debian package desktop-file-utils)"):
        result = subprocess.run([validator, str(entry_file)], capture_output=True, text=True)
        check(result.returncode == 0 and not result.stdout and not result.stderr,
              f"desktop-file-validate (exit {result.returncode}):\n{result.stdout}{result.stderr}")

    parser = configparser.ConfigParser(interpolation=None, delimiters=("=",))
    parser.optionxform = str
    parser.read(entry_file, encoding="utf-8")
    if not check(parser.has_section("Desktop Entry"), "the desktop entry has no [Desktop Entry] group"):
        return
    entry = parser["Desktop Entry"]

    for key, value in EXPECTED_ENTRY.items():
        check(entry.get(key) == value, f"desktop entry {key}={entry.get(key)!r}, expected {value!r}")
    categories = entry.get("Categories", "").split(";")
    check("Game" in categories and "ArcadeGame" in categories,
          f"desktop entry Categories={entry.get('Categories')!r} lacks Game and ArcadeGame")
    check(entry.get("Keywords"), "desktop entry has no Keywords")

    # The menu starts the installed program and shows the installed icon.
    command = entry.get("Exec", "").split()
    check(command and (prefix / "bin" / command[0]).is_file(),
          f"desktop entry Exec={entry.get('Exec')!r} does not start the installed program")
    icon = entry.get("Icon", "")
    for size in ICON_SIZES:
        check((prefix / f"share/icons/hicolor/{size}x{size}/apps/{icon}.png").is_file(),
              f"desktop entry Icon={icon!r} has no {size}x{size} icon in the hicolor theme")


def main():
    cmake, build_dir = sys.argv[1], sys.argv[2]
    config = sys.argv[3] if len(sys.argv) > 3 else ""

    prefix = Path(tempfile.mkdtemp(prefix="skyvolo-install-"))
    try:
        command = [cmake, "--install", build_dir, "--prefix", str(prefix)]
        if config:
            command += ["--config", config]
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            print(f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}")
            return 1

        files = installed_files(prefix)
        for path in sorted(EXPECTED_FILES - files):
            failures.append(f"not installed: {path}")
        for path in sorted(files - EXPECTED_FILES):
            failures.append(f"installed but not part of the game: {path}")

        check_program(prefix)
        check_icons(prefix)
        check_licence(prefix)
        check_desktop_entry(prefix)
    finally:
        shutil.rmtree(prefix, ignore_errors=True)

    for failure in failures:
        print(f"FAIL: {failure}")
    if not failures:
        print(f"PASS: {len(EXPECTED_FILES)} files installed as a desktop game")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
