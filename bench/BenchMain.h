#pragma once

// The main of every benchmark program: the engine boots headless on the
// source tree's Assets folder with the game as its module, as the tests do.

#include <benchmark/benchmark.h>

#include <string>

#include "Platform/Headless/Headless.h"
#include "Scripts/Common/GameModule.h"

#define STICKMAN_BENCHMARK_MAIN()                                                    \
    int main(int argc, char** argv) {                                                \
        Platform::Headless::SetProcessDefaults(                                      \
            {std::string(STICKMAN_SOURCE_DIR) + "/Assets", {GameModule::Module()}}); \
        ::benchmark::Initialize(&argc, argv);                                        \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;          \
        ::benchmark::RunSpecifiedBenchmarks();                                       \
        ::benchmark::Shutdown();                                                     \
        return 0;                                                                    \
    }
