/*
 * Checks a map that iterates in the order keys were first inserted, and how its ways of writing
 * and looking up differ on a duplicate or missing key. Set overwrites where Add raises, and Find
 * gives null where At raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Core/OrderedMap.h"

using Platform::OrderedMap;

namespace {

std::vector<std::pair<std::string, int>> Entries(const OrderedMap<std::string, int>& map) {
    return {map.begin(), map.end()};
}

TEST(OrderedMap, KeepsInsertionOrderAndReplacesInPlace) {
    OrderedMap<std::string, int> map;
    map.Set("b", 1);
    map.Add("a", 2);
    map.Set("c", 3);
    map.Set("b", 10); // keeps its place
    EXPECT_EQ(Entries(map), (std::vector<std::pair<std::string, int>>{{"b", 10}, {"a", 2}, {"c", 3}}));
    EXPECT_EQ(map.Count(), 3u);
    EXPECT_TRUE(map.Contains("a"));
    EXPECT_FALSE(map.Contains("A"));
    EXPECT_EQ(map.At("c"), 3);
    // Stops the test before the pointer is dereferenced on the next line.
    ASSERT_NE(map.Find("a"), nullptr);
    *map.Find("a") = 20;
    EXPECT_EQ(map.At("a"), 20);
    EXPECT_EQ(map.Find("zz"), nullptr);

    map.Clear();
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_FALSE(map.Contains("b"));
    map.Set("c", 4); // a cleared map starts its order afresh
    EXPECT_EQ(Entries(map), (std::vector<std::pair<std::string, int>>{{"c", 4}}));
}

TEST(OrderedMap, DuplicateAddAndMissingKeyRaise) {
    OrderedMap<std::string, int> map;
    map.Add("k", 1);
    EXPECT_THROW(map.Add("k", 2), Platform::DuplicateKeyError);
    // The refused Add must leave the first value and the count as they were.
    EXPECT_EQ(map.At("k"), 1);
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_THROW(map.At("missing"), Platform::KeyNotFoundError);
}

} // namespace
