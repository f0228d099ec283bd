#!/usr/bin/env bash
# Rebuilds the synthesiser and rewrites every clip in Assets/Resources/Sounds/.
# Run from anywhere:  tools/make_sounds.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -o "$out/make_sounds" tools/make_sounds.cpp
mkdir -p Assets/Resources/Sounds
"$out/make_sounds" Assets/Resources/Sounds
