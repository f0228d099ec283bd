#pragma once

// The game's start-up hook; the engine runs it once, before the first scene.
class AppInit {
public:
    AppInit() = default;

    // Tweening, the application code, the settings store (with the first-start
    // defaults, in memory only, when it does not load), the master volume,
    // the ad facade and the sentence table, in this order. A stored text that
    // does not load, or holds a value of a kind read here, is copied aside and
    // reported once on standard error before the defaults replace it. An error
    // ends the hook at the step that failed.
    static void InitializeGame();

    // The first-start settings, in memory only; whatever was loaded before
    // goes too, so a damaged store starts over.
    static void PutFirstStartDefaults();
};
