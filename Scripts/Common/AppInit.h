#pragma once

// The game's start-up hook; the engine runs it once, before the first scene.
class AppInit {
public:
    AppInit() = default;

    // Tweening, the application code, the settings store (with the first-start
    // defaults, in memory only, when it does not load), the master volume,
    // the ad facade and the sentence table, in this order. An error ends it
    // at the step that failed.
    static void InitializeGame();
};
