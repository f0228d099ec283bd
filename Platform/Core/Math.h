/*
 * Small value types for the game's geometry and colours, with the scalar helpers they build on.
 * Angles enter and leave in degrees and become radians just around the trigonometric calls.
 * Quaternion leans on Vector3 for its axes and cross products: AngleAxis is the building block of
 * Euler, EulerAngles takes such a rotation apart again, and LookRotation goes through a matrix.
 * Degenerate input, such as a vector too short to have a direction, yields a zero vector or the
 * identity instead of a division by zero. The == operators compare exactly, without a tolerance.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

namespace Mathf {
// A NaN fails both comparisons and comes back as it is.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Signed shortest difference from a to b in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b) {
    // fmod keeps the sign of b - a and leaves a value between -360 and 360, so one correction is
    // enough. From 350 to 10 the difference is -340, which becomes 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
// The tolerance is a millionth of the larger magnitude, but at least 8e-6, so that values near
// zero can still match. Around 100 it is about 1e-4.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}
// nearbyint follows the current rounding mode, which is half to even by default: 2.5 gives 2 and
// 3.5 gives 4. The result must fit an int.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); } // half to even
// The floor comes before the cast because a cast alone cuts towards zero: -0.5 gives -1 here, not
// 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
} // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Below this length the direction would be mostly rounding noise, so the result is the
        // zero vector. Callers can test for that.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // The clamp keeps the result between a and b; a t of 1.5 gives b.
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is wanted. The way back is explicit
    // because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    explicit constexpr operator Vector2() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: up cross forward is right, and forward cross up is
    // left. LookRotation depends on this.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
};

struct Vector2Int {
    int x = 0, y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

// Rotation as a unit quaternion. Euler angles are in degrees and applied
// about z, then x, then y, with y up and z forward.
struct Quaternion {
    // The default w of 1 makes a new quaternion the identity rotation.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // A quaternion holds half the angle, hence the 0.5. The axis may have any usable length, as it
    // is normalized first. A turn of 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        float h = degrees * Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    static Quaternion Euler(float ex, float ey, float ez) {
        // The rightmost factor acts on a vector first, so this product turns about z, then x, then
        // y. Reordering the factors would break the match with EulerAngles.
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // Angles in [0, 360). The x angle comes from atan2 rather than asin, and y
    // is solved after z against the matrix with the z turn undone, so that
    // near x = +-90 (where y and z trade off) the angles still rebuild the
    // same rotation; at x = +-90 itself z is 0.
    Vector3 EulerAngles() const {
        // Entries of the rotation matrix, named by row and column. These formulas hold for a unit
        // quaternion. For the turn order of Euler, the middle row is cos x sin z, cos x cos z,
        // -sin x.
        const float m00 = 1.0f - 2.0f * (y * y + z * z), m01 = 2.0f * (x * y - w * z);
        const float m10 = 2.0f * (x * y + w * z), m11 = 1.0f - 2.0f * (x * x + z * z);
        const float m12 = 2.0f * (y * z - w * x);
        const float m20 = 2.0f * (x * z - w * y), m21 = 2.0f * (y * z + w * x);
        // The length of the first two entries of the middle row is the cosine of x without its
        // sign, so x comes out between -90 and 90 degrees.
        const float cosX = std::sqrt(m10 * m10 + m11 * m11);
        const float ax = std::atan2(-m12, cosX);
        // When the cosine vanishes, m10 and m11 are only noise and their atan2 would be arbitrary.
        // Fixing z at 0 leaves the whole remaining turn to y.
        const float az = cosX > 1e-6f ? std::atan2(m10, m11) : 0.0f;
        const float cz = std::cos(az), sz = std::sin(az);
        // Undoing the z turn leaves a first column of (cos y, 0, -sin y). The two arguments are
        // therefore sin y and cos y.
        const float ay = std::atan2(m21 * sz - m20 * cz, m00 * cz - m01 * sz);
        auto wrap = [](float deg) {
            // A result of -90 becomes 270. A tiny negative angle such as -0.00005 would land just
            // under 360, so it snaps to 0.
            float r = std::fmod(deg, 360.0f);
            if (r < 0) r += 360.0f;
            if (r >= 360.0f - 1e-4f) r = 0.0f;
            return r + 0.0f; // never -0
        };
        return {wrap(ax * Rad2Deg), wrap(ay * Rad2Deg), wrap(az * Rad2Deg)};
    }

    // Turns z onto forward with y as near to up as possible. The axes are built as right = up x
    // forward, then up again = forward x right, so the given up need not be perpendicular to
    // forward. A forward without a direction gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up()) {
        Vector3 f = forward.Normalized();
        if (f.SqrMagnitude() == 0.0f) return identity();
        Vector3 r = Vector3::Cross(up, f).Normalized();
        if (r.SqrMagnitude() == 0.0f) {
            // Forward parallel to up leaves the roll open: take the smallest
            // turn from z to the direction, as for any other direction.
            Vector3 axis = Vector3::Cross(Vector3::forward(), f);
            // Both vectors have unit length, so the cross product's length is the sine of the
            // angle between them and f.z is its cosine. Looking straight up gives sine 1 and
            // cosine 0, a turn of 90 degrees about -x.
            float s = axis.Magnitude();
            // With no sine the direction is z itself or its opposite. The opposite leaves the axis
            // undefined, so the half turn is made about y.
            if (s < 1e-6f) return f.z > 0 ? identity() : AngleAxis(180.0f, Vector3::up());
            return AngleAxis(std::atan2(s, f.z) * Rad2Deg, axis);
        }
        Vector3 u = Vector3::Cross(f, r);
        // Columns r, u, f form the rotation matrix.
        float m00 = r.x, m01 = u.x, m02 = f.x;
        float m10 = r.y, m11 = u.y, m12 = f.y;
        float m20 = r.z, m21 = u.z, m22 = f.z;
        Quaternion q;
        // The trace equals 4w² - 1, so a positive one means w is large enough to divide by.
        // Otherwise the largest diagonal entry picks x, y or z as the divisor, which keeps s away
        // from zero. For a half turn about y the diagonal is -1, 1, -1: the trace is -1, the m11
        // branch gives s = 4, and q is (0, 1, 0, 0).
        float trace = m00 + m11 + m22;
        if (trace > 0) {
            float s = std::sqrt(trace + 1.0f) * 2.0f;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.Normalized();
    }

    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    // The conjugate divided by the squared length, so it also inverts a quaternion that is not of
    // unit length.
    Quaternion Inverse() const {
        float n = x * x + y * y + z * z + w * w;
        return n > 0 ? Quaternion{-x / n, -y / n, -z / n, w / n} : identity();
    }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b) {
        // q and -q are the same rotation, so the sign of the dot product is dropped. The min keeps
        // rounding from pushing acos out of its domain. The dot product is the cosine of half the
        // angle, hence the doubling below; angles under about 0.16 degrees read as 0.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
    }
    // Moves along the arc at constant angular speed. t is not limited here, so values outside 0..1
    // carry on past the ends.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
        float d = Dot(a, b);
        // Negating b leaves its rotation unchanged but makes the path take the shorter way round.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // For nearly equal rotations sin(th) approaches zero and the weights below would divide by
        // it. A straight blend, normalized, is practically the same over so small an arc.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .Normalized();
        }
        float th = std::acos(d);
        float s = std::sin(th);
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
            .Normalized();
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

    // The Hamilton product: a * b applies b first and then a, so swapping the operands generally
    // changes the result.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v without building a matrix, using v + 2w(u x v) + 2u x (u x v) with u the vector
    // part. It expects a unit quaternion; another length would distort the result.
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        Vector3 u{q.x, q.y, q.z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    // Compares components, so q and -q differ here although they turn alike. Angle gives 0 for
    // that pair.
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color x, Color y, float t) {
        // Alpha is blended in the same way as the colour channels, without premultiplying.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    friend constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    static Color32 From(Color c) {
        // Clamping first keeps the value within a byte, so 1.2 becomes 255 instead of wrapping.
        // lround takes halves away from zero: 0.5 gives 127.5 and then 128.
        auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    // Dividing by 255 maps the full byte to exactly 1, and From turns the result back into the
    // same byte.
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border of two adjoining rectangles lies in just one. A zero or negative width or height
    // contains nothing.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    friend constexpr bool operator==(Rect a, Rect b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

// Integer box: position is the minimum corner, size the extent in cells.
struct BoundsInt {
    Vector3Int position;
    // The maximum is exclusive: position 2 with size 3 covers cells 2, 3 and 4, and xMax is 5. A
    // flat box needs a z size of 1, since with 0 Contains rejects every cell.
    Vector3Int size;
    constexpr BoundsInt() = default;
    constexpr BoundsInt(Vector3Int p, Vector3Int s) : position(p), size(s) {}
    int xMin() const { return position.x; }
    int yMin() const { return position.y; }
    int zMin() const { return position.z; }
    int xMax() const { return position.x + size.x; }
    int yMax() const { return position.y + size.y; }
    int zMax() const { return position.z + size.z; }
    bool Contains(Vector3Int p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax() && p.z >= zMin() && p.z < zMax();
    }
    friend constexpr bool operator==(BoundsInt a, BoundsInt b) { return a.position == b.position && a.size == b.size; }
};

} // namespace Platform
