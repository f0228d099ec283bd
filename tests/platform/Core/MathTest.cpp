#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/Core/Math.h"

using Platform::Quaternion;
using Platform::Vector3;

namespace {

std::string Show(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_LT((actual - expected).Magnitude(), tolerance) << what << ": " << Show(actual) << " vs " << Show(expected);
}

// Two rotations agree when they turn each axis to the same place; unlike the
// angle between them this stays exact for tiny differences.
void ExpectSameRotation(Quaternion actual, Quaternion expected, const std::string& what) {
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()})
        ExpectNear(actual * axis, expected * axis, 1e-5f, what + " turning " + Show(axis));
}

TEST(Quaternion, EulerTurnsAboutZThenXThenYWithYUp) {
    struct Case {
        Vector3 euler;
        Vector3 from;
        Vector3 to;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        // x before y: right stays on x, then y turns it to the back
        {{90, 90, 0}, Vector3::right(), Vector3::back()},
        // z before x: right becomes up, then x turns it forward
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
        // z before y: right becomes up, which y leaves alone
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
    };
    for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.from, c.to, 1e-6f, Show(c.euler));
}

TEST(Quaternion, EulerAnglesRebuildTheSameRotation) {
    struct Case {
        Vector3 euler;
        Vector3 angles; // what EulerAngles gives
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{300, 200, 100}, {300, 200, 100}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{0, 0, 359.99f}, {0, 0, 359.99f}},
        {{720, 405, -360}, {0, 45, 0}},
        {{120, 0, 0}, {60, 180, 180}},
        {{88, 20, 40}, {88, 20, 40}},
        // close to x = 90, y and z still come back one by one
        {{89.5f, 10, 30}, {89.5f, 10, 30}},
        {{89.9f, 10, 45}, {89.9f, 10, 45}},
        // at x = +-90 only y - z (or y + z) counts, and z is 0
        {{90, 10, 30}, {90, 340, 0}},
        {{-90, 10, 30}, {270, 40, 0}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Vector3 angles = q.EulerAngles();
        ExpectNear(angles, c.angles, 0.01f, Show(c.euler));
        ExpectSameRotation(Quaternion::Euler(angles), q, Show(c.euler));
        for (float a : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(a, 0.0f) << Show(c.euler);
            EXPECT_LT(a, 360.0f) << Show(c.euler);
            EXPECT_FALSE(std::signbit(a)) << Show(c.euler);
        }
    }
}

TEST(Quaternion, EulerAnglesRoundTripAcrossTheSphere) {
    for (float x = -180; x <= 180; x += 7.5f)
        for (float y = -180; y <= 180; y += 22.5f)
            for (float z = -180; z <= 180; z += 22.5f) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q, Show({x, y, z}));
            }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpward) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Vector3 angles;
        Vector3 upAfter; // where the rotation turns the up axis
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 90, 0}, {0, 1, 0}},
        {{0, 0, -5}, {0, 1, 0}, {0, 180, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 1, 0}, {0, 270, 0}, {0, 1, 0}},
        {{1, 0, 1}, {0, 2, 0}, {0, 45, 0}, {0, 1, 0}},
        {{0, -1, 1}, {0, 1, 0}, {45, 0, 0}, {0, 0.70710678f, 0.70710678f}},
        {{0, 0, 1}, {1, 0, 0}, {0, 0, 270}, {1, 0, 0}},
        // straight along up: the smallest turn from z, in either sense
        {{0, 1, 0}, {0, 1, 0}, {270, 0, 0}, {0, 0, -1}},
        {{0, -3, 0}, {0, 1, 0}, {90, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        const std::string what = "look " + Show(c.forward) + " up " + Show(c.up);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::forward(), c.forward.Normalized(), 1e-5f, what + " forward");
        ExpectNear(q * Vector3::up(), c.upAfter, 1e-5f, what + " up");
        ExpectNear(q.EulerAngles(), c.angles, 0.01f, what + " angles");
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

} // namespace
