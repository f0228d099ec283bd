#pragma once

#include <string_view>
#include <vector>

#include "Platform/Render/Mesh.h"
#include "Platform/Sdl/Affine.h"

namespace Platform {
class Animator;
}

namespace Platform::Sdl {

// How the drawing poses a stickman's body (StickFigure) for its animator:
// standing, it sways; walking, its arms and legs swing against each other;
// jumping, it tucks its legs up and throws its arms up. Turns are in degrees;
// those about x swing a limb forward when negative (the figure faces +z),
// the torso's about z leans it aside.
class StickFigurePose {
public:
    enum class Motion { Idle, Walk, Jump };

    struct Angles {
        float torso = 0; // about z, at the hips: the whole upper body
        float leftArm = 0, rightArm = 0; // about x, at the shoulders
        float leftLeg = 0, rightLeg = 0; // about x, at the hips
    };

    // What a state's name asks for, in any case: a name with "jump" jumps,
    // one with "walk", "run" or "move" walks, any other stands.
    static Motion MotionOf(std::string_view state);
    // A motion `time` of the way through (0 to 1; a walk's or a sway's cycle
    // is one state length).
    static Angles At(Motion motion, float time);
    static Angles Blend(const Angles& from, const Angles& to, float t);
    // The animator's pose now, a cross-fade blended; at rest without one.
    static Angles Of(const Animator* animator);

    // Where each part of StickFigure::Parts() goes, in order: its primitive
    // mesh's space into the figure's own (feet at the origin at rest), posed.
    static void PlaceParts(const Angles& angles, std::vector<Affine>& placements);
    // The figure's body posed, as one mesh in its own space.
    static Mesh Posed(const Angles& angles);
};

} // namespace Platform::Sdl
