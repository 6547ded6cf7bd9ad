#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/core/Random.h"

using namespace vk;

namespace {

std::vector<uint32_t> Draw(Random& r, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Next());
    return out;
}

std::vector<uint32_t> Draw(std::mt19937& g, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint32_t>(g()));
    return out;
}

}  // namespace

// The generator is made at the first draw; every way of seeding, drawing and copying must give
// the numbers a generator seeded at once gives (recorded runs depend on them).
TEST(Random, DrawsAreThoseOfTheSeedWhenAndHoweverItWasSet) {
    {
        Random r;
        std::mt19937 ref(12345u);
        EXPECT_EQ(Draw(r, 5), Draw(ref, 5)) << "the default seed";
    }
    {
        Random r(7);
        r.Seed(99);  // before any draw
        std::mt19937 ref(99);
        EXPECT_EQ(Draw(r, 5), Draw(ref, 5));
    }
    {
        Random r(7);
        std::mt19937 ref(7);
        EXPECT_EQ(Draw(r, 3), Draw(ref, 3));
        r.Seed(99);  // after draws: starts the seed's sequence again
        ref.seed(99);
        EXPECT_EQ(Draw(r, 3), Draw(ref, 3));
    }
    {
        Random r(5);
        Draw(r, 4);
        Random copy = r;  // mid-sequence: the copy goes on where the original is
        std::mt19937 ref(5);
        Draw(ref, 4);
        EXPECT_EQ(Draw(copy, 3), Draw(ref, 3));
        std::mt19937 again(5);
        Draw(again, 4);
        EXPECT_EQ(Draw(r, 3), Draw(again, 3)) << "the original is not moved on by its copy";
    }
    {
        Random undrawn(11);
        Random copy(1);
        copy = undrawn;  // nothing drawn yet: the copy takes the seed
        std::mt19937 ref(11);
        EXPECT_EQ(Draw(copy, 3), Draw(ref, 3));
    }
}
