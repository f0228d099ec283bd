#pragma once

#include <gtest/gtest.h>

#include "Platform/Core/Math.h"

// Vectors compared component by component within a small tolerance.
#define EXPECT_VEC3_NEAR(actual, expected)                      \
    do {                                                        \
        const Platform::Vector3 a_ = (actual), e_ = (expected); \
        EXPECT_NEAR(a_.x, e_.x, 1e-4f) << #actual;              \
        EXPECT_NEAR(a_.y, e_.y, 1e-4f) << #actual;              \
        EXPECT_NEAR(a_.z, e_.z, 1e-4f) << #actual;              \
    } while (false)
