/*
 * Holds an oriented box against rays and against other boxes through two tables, each run by one
 * loop that puts the case name into any failure message. A box is a world matrix, a local centre
 * and a size, so placing, turning and scaling all reach the code under test through the matrix.
 * The ray table expects an optional distance, which makes a miss an answer of its own.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/Obb.h"

namespace {

glm::mat4 At(const glm::vec3& p) {
    return glm::translate(glm::mat4(1.0f), p);
}

TEST(Obb, RayDistanceTable) {
    struct Case {
        const char* name;
        eng::Obb box;
        eng::Ray ray;
        std::optional<float> distance;
    };
    // The turn about y points a vertical edge at the ray. That edge lies sqrt(2) from the centre,
    // so the hit comes at 5 - 1.414 = 3.586 instead of 4.
    const glm::mat4 turned = glm::rotate(At({0, 0, 5}), glm::radians(45.0f), glm::vec3(0, 1, 0));
    // Sizes are full edge lengths: size 2 at z = 5 puts the near face at 4. Scaling by 3 makes the
    // half extent 3, so the face comes to 2.
    const Case cases[] = {
        {"straight on", {At({0, 0, 5}), {0, 0, 0}, {2, 2, 2}}, {{0, 0, 0}, {0, 0, 1}}, 4.0f},
        {"offset centre", {At({0, 0, 5}), {0, 0, 1}, {2, 2, 2}}, {{0, 0, 0}, {0, 0, 1}}, 5.0f},
        {"scaled by its world matrix",
         {glm::scale(At({0, 0, 5}), glm::vec3(3)), {0, 0, 0}, {2, 2, 2}},
         {{0, 0, 0}, {0, 0, 1}},
         2.0f},
        {"rotated: corner towards the ray",
         {turned, {0, 0, 0}, {2, 2, 2}},
         {{0, 0, 0}, {0, 0, 1}},
         5.0f - std::sqrt(2.0f)},
        {"passes beside", {At({0, 0, 5}), {0, 0, 0}, {2, 2, 2}}, {{1.5f, 0, 0}, {0, 0, 1}}, std::nullopt},
        {"behind the origin", {At({0, 0, -5}), {0, 0, 0}, {2, 2, 2}}, {{0, 0, 0}, {0, 0, 1}}, std::nullopt},
        {"starting inside", {At({0, 0, 0}), {0, 0, 0}, {2, 2, 2}}, {{0, 0, 0}, {0, 0, 1}}, 0.0f},
        {"parallel to a face, outside",
         {At({0, 0, 5}), {0, 0, 0}, {2, 2, 2}},
         {{0, 2, 0}, {0, 0, 1}},
         std::nullopt},
        {"flattened to nothing",
         {glm::scale(At({0, 0, 5}), glm::vec3(1, 0, 1)), {0, 0, 0}, {2, 2, 2}},
         {{0, 0, 0}, {0, 0, 1}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<float> got = c.box.Intersect(c.ray);
        // Stops the test on a mismatch, so the expected distance is read below only when it
        // exists.
        ASSERT_EQ(got.has_value(), c.distance.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.distance, 1e-4f);
        }
    }
}

TEST(Obb, OverlapTable) {
    const eng::Obb unit{At({0, 0, 0}), {0, 0, 0}, {1, 1, 1}};
    struct Case {
        const char* name;
        eng::Obb other;
        bool overlaps;
    };
    // Touching counts as overlap: at x = 1 both faces lie at 0.5, while 1.1 leaves a gap of 0.1.
    const Case cases[] = {
        {"same place", unit, true},
        {"touching faces", {At({1, 0, 0}), {0, 0, 0}, {1, 1, 1}}, true},
        {"apart on x", {At({1.1f, 0, 0}), {0, 0, 0}, {1, 1, 1}}, false},
        {"apart diagonally", {At({0.9f, 0.9f, 0.9f}), {0, 0, 0}, {0.5f, 0.5f, 0.5f}}, false},
        // Axis-aligned bounds would overlap; the rotated box's corner stays clear (edge axis separates).
        {"rotated clear of a corner",
         {glm::rotate(glm::rotate(At({1.2f, 1.2f, 0}), glm::radians(45.0f), glm::vec3(0, 0, 1)),
                      glm::radians(30.0f), glm::vec3(1, 0, 0)),
          {0, 0, 0},
          {1, 1, 1}},
         false},
        {"rotated into it",
         {glm::rotate(At({0.9f, 0, 0}), glm::radians(45.0f), glm::vec3(0, 0, 1)), {0, 0, 0}, {1, 1, 1}},
         true},
        {"inside a big one", {At({0, 0, 0}), {0, 0, 0}, {10, 10, 10}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unit.Overlaps(c.other), c.overlaps);
        // The answer must not depend on which box is asked.
        EXPECT_EQ(c.other.Overlaps(unit), c.overlaps);
    }
}

}  // namespace
