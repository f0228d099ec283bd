/*
 * Poses a stick figure from an animator's state, using formulas for the movement. Of picks a
 * motion from the state's name, computes its swing angles at the current time, and blends with the
 * previous state's during a transition. PlaceParts turns such angles into one transform per body
 * part. Posed applies the transforms to the part shapes to build a single mesh.
 */
#include "Platform/Sdl/StickFigurePose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "Platform/Render/Animator.h"
#include "Platform/Render/StickFigure.h"

namespace Platform::Sdl {

namespace {

// Ignores case in the text only, so the word must be given in lower case.
bool Contains(std::string_view text, std::string_view word) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::string low(text.size(), ' ');
    std::transform(text.begin(), text.end(), low.begin(), lower);
    return low.find(word) != std::string::npos;
}

} // namespace

// Jump is tested first, so a state called RunJump jumps. A name with none of the words idles.
StickFigurePose::Motion StickFigurePose::MotionOf(std::string_view state) {
    if (Contains(state, "jump")) return Motion::Jump;
    if (Contains(state, "walk") || Contains(state, "run") || Contains(state, "move")) return Motion::Walk;
    return Motion::Idle;
}

// Idle and walk repeat with each whole unit of time: a walk at 0.25 or 1.25 has cycle 1, so the
// left leg is at 30 and the right at -30, the arms opposed. A jump happens once: at 0.5 the legs
// reach -75 and the arms -150, and from 1 on it is back at rest.
StickFigurePose::Angles StickFigurePose::At(Motion motion, float time) {
    const float cycle = std::sin(2.0f * Pi * time);
    Angles a;
    switch (motion) {
    case Motion::Idle:
        a.torso = 3.0f * cycle;
        a.leftArm = 4.0f * cycle;
        a.rightArm = -4.0f * cycle;
        break;
    case Motion::Walk:
        a.leftLeg = 30.0f * cycle;
        a.rightLeg = -30.0f * cycle;
        a.leftArm = -25.0f * cycle;
        a.rightArm = 25.0f * cycle;
        break;
    case Motion::Jump: {
        // Up and back down over the state.
        const float tuck = std::sin(Pi * Mathf::Clamp01(time));
        a.leftLeg = a.rightLeg = -75.0f * tuck;
        a.leftArm = a.rightArm = -150.0f * tuck;
        break;
    }
    }
    return a;
}

StickFigurePose::Angles StickFigurePose::Blend(const Angles& from, const Angles& to, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(from.torso, to.torso), mix(from.leftArm, to.leftArm), mix(from.rightArm, to.rightArm),
            mix(from.leftLeg, to.leftLeg), mix(from.rightLeg, to.rightLeg)};
}

StickFigurePose::Angles StickFigurePose::Of(const Animator* animator) {
    if (!animator || animator->CurrentState().empty()) return {};
    const Angles now = At(MotionOf(animator->CurrentState()), animator->NormalizedTime());
    if (!animator->IsInTransition()) return now;
    const Angles before = At(MotionOf(animator->PreviousState()), animator->PreviousNormalizedTime());
    return Blend(before, now, animator->TransitionProgress());
}

// Placements come out in the order of StickFigure::Parts(), which Posed relies on to pair them
// with shapes.
void StickFigurePose::PlaceParts(const Angles& angles, std::vector<Affine>& placements) {
    const std::vector<StickFigure::Part>& parts = StickFigure::Parts();
    // The upper body leans about the hips, where the body hangs from.
    Vector3 hips;
    for (const StickFigure::Part& p : parts)
        if (p.name == "Body") hips = p.joint;
    const Affine torso = Affine::Turn(Quaternion::AngleAxis(angles.torso, Vector3::forward()), hips);
    placements.clear();
    for (const StickFigure::Part& part : parts) {
        float swing = 0;
        if (part.name == "LeftArm") swing = angles.leftArm;
        if (part.name == "RightArm") swing = angles.rightArm;
        if (part.name == "LeftLeg") swing = angles.leftLeg;
        if (part.name == "RightLeg") swing = angles.rightLeg;
        const Affine rest{part.centre, Vector3::right() * part.scale.x, Vector3::up() * part.scale.y,
                          Vector3::forward() * part.scale.z};
        // Order matters: scale and set the part at rest, swing it about its joint, then lean it
        // with the torso. The legs skip the lean, so the torso's angle does not move them.
        Affine placed = Affine::Turn(Quaternion::AngleAxis(swing, Vector3::right()), part.joint).After(rest);
        if (part.name != "LeftLeg" && part.name != "RightLeg") placed = torso.After(placed);
        placements.push_back(placed);
    }
}

Mesh StickFigurePose::Posed(const Angles& angles) {
    std::vector<Affine> placements;
    PlaceParts(angles, placements);
    Mesh posed;
    for (std::size_t k = 0; k < placements.size(); ++k) {
        const Mesh& shape = Mesh::Primitive(StickFigure::Parts()[k].mesh);
        // Uneven scaling would tilt normals sent through the point transform, so they get their
        // own map.
        const Affine normals = placements[k].NormalMap();
        // Shape indices start at 0, so they are shifted by the vertices already added: after 24,
        // triangle 0, 1, 2 becomes 24, 25, 26.
        const auto first = static_cast<std::uint32_t>(posed.Vertices().size());
        for (std::size_t i = 0; i < shape.Vertices().size(); ++i)
            posed.AddVertex(placements[k].Point(shape.Vertices()[i]), normals.Direction(shape.Normals()[i]));
        const std::vector<std::uint32_t>& t = shape.Triangles();
        for (std::size_t i = 0; i + 2 < t.size(); i += 3)
            posed.AddTriangle(first + t[i], first + t[i + 1], first + t[i + 2]);
    }
    return posed;
}

} // namespace Platform::Sdl
