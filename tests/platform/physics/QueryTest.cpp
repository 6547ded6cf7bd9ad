/*
 * Checks rays, circle overlaps and circle casts against a fixed row of four colliders on the x
 * axis. SetUp lays out the row, each test sends queries through Physics2D, and NamesOf turns the
 * results into object names so that content and order are compared at once. No test steps the
 * world, so each query has to see the colliders as they were just made or changed. Expected
 * distances follow from the row: the shapes span x = 1.5 to 2.5, 3.5 to 4.5, 5.5 to 6.5 and 7.5 to
 * 8.5, all between y = -0.5 and 0.5.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace vk;
using namespace vk::physics_test;

namespace {

// Layer indices, not masks: a mask needs the bit, so 1 << 8 = 256 selects glass.
constexpr int kGlass = 8;
constexpr int kStone = 9;

// Along +x from the origin: a trigger, a glass box, a stone box, a glass ball.
struct Queries : PhysicsTest {
    void SetUp() override {
        world->SetGravity({0, 0});
        // Stays on layer 0, so mask bit 1 selects it. As the only trigger, it shows whether a
        // query counts triggers.
        BoxCollider2D* sensor = Wall("Sensor", {2, 0}, {1, 1});
        sensor->SetIsTrigger(true);
        Wall("GlassBox", {4, 0}, {1, 1}, 0, kGlass);
        Wall("StoneBox", {6, 0}, {1, 1}, 0, kStone);
        // The only one in the row with a Rigidbody2D; the boxes are bare colliders.
        Ball("GlassBall", {8, 0}, 0.5f, {}, kGlass);
    }
    // Keeps the order of the hits, so comparing with an expected list also tests sorting. Each hit
    // must have a collider.
    static std::vector<std::string> NamesOf(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit2D& h : hits) out.push_back(h.collider->gameObject().name);
        return out;
    }
    static std::vector<std::string> NamesOf(const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (Collider2D* c : found) out.push_back(c->gameObject().name);
        return out;
    }
};

using NameList = std::vector<std::string>;

}  // namespace

TEST_F(Queries, RaycastAllOrdersHitsByDistanceAndFilters) {
    struct Case {
        const char* label;
        Vector2 origin, direction;
        float distance;
        int mask;
        QueryTriggers triggers;
        NameList expected;
    };
    const int glass = 1 << kGlass;
    // The lengths are chosen around the near faces. A ray of 4.0 gets past the glass face at 3.5
    // but not to the stone at 5.5, and 1.4 ends just before the sensor at 1.5. With direction
    // 0.001 and distance 5.4 the sensor and glass box are still found, so the distance is in world
    // units and is not scaled by the direction's length. The mask (1 << 9) | 1 = 513 takes stone
    // plus the sensor's layer 0. From inside the stone box, that box comes first and those behind
    // the origin are left out.
    const Case cases[] = {
        {"everything",
         {0, 0},
         {1, 0},
         Physics2D::kInfinity,
         LayerMask::kEverything,
         QueryTriggers::Hit,
         {"Sensor", "GlassBox", "StoneBox", "GlassBall"}},
        {"from the far end",
         {20, 0},
         {-1, 0},
         Physics2D::kInfinity,
         LayerMask::kEverything,
         QueryTriggers::Hit,
         {"GlassBall", "StoneBox", "GlassBox", "Sensor"}},
        {"no triggers",
         {0, 0},
         {1, 0},
         Physics2D::kInfinity,
         LayerMask::kEverything,
         QueryTriggers::Ignore,
         {"GlassBox", "StoneBox", "GlassBall"}},
        {"glass only",
         {0, 0},
         {1, 0},
         Physics2D::kInfinity,
         glass,
         QueryTriggers::Hit,
         {"GlassBox", "GlassBall"}},
        {"stone and default",
         {0, 0},
         {1, 0},
         Physics2D::kInfinity,
         (1 << kStone) | 1,
         QueryTriggers::Hit,
         {"Sensor", "StoneBox"}},
        {"short ray",
         {0, 0},
         {1, 0},
         4.0f,
         LayerMask::kEverything,
         QueryTriggers::Hit,
         {"Sensor", "GlassBox"}},
        {"direction need not be unit",
         {0, 0},
         {0.001f, 0},
         5.4f,
         LayerMask::kEverything,
         QueryTriggers::Hit,
         {"Sensor", "GlassBox"}},
        {"ray stops short", {0, 0}, {1, 0}, 1.4f, LayerMask::kEverything, QueryTriggers::Hit, {}},
        {"misses above",
         {0, 2},
         {1, 0},
         Physics2D::kInfinity,
         LayerMask::kEverything,
         QueryTriggers::Hit,
         {}},
        {"nothing", {0, 0}, {1, 0}, Physics2D::kInfinity, LayerMask::kNothing, QueryTriggers::Hit, {}},
        {"zero direction",
         {0, 0},
         {0, 0},
         Physics2D::kInfinity,
         LayerMask::kEverything,
         QueryTriggers::Hit,
         {}},
        {"starts inside the stone box",
         {6, 0},
         {1, 0},
         Physics2D::kInfinity,
         LayerMask::kEverything,
         QueryTriggers::Hit,
         {"StoneBox", "GlassBall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<RaycastHit2D> hits =
            Physics2D::RaycastAll(c.origin, c.direction, c.distance, c.mask, c.triggers);
        EXPECT_EQ(NamesOf(hits), c.expected);
        // Equal distances are allowed. Starting at 1 makes the loop do nothing for zero or one
        // hit.
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
        // The single-hit form must agree with the list: the same first collider, or an empty hit
        // when the list is empty.
        RaycastHit2D first = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask, c.triggers);
        EXPECT_EQ(static_cast<bool>(first), !c.expected.empty());
        if (first) {
            EXPECT_EQ(first.collider->gameObject().name, c.expected.front());
        }
    }
}

TEST_F(Queries, RaycastHitsCarryPointNormalDistanceAndBody) {
    // Triggers are ignored because the sensor at x = 1.5 would otherwise be hit before the glass
    // box.
    RaycastHit2D hit =
        Physics2D::Raycast({0, 0.2f}, {1, 0}, 100.0f, LayerMask::kEverything, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "GlassBox");
    EXPECT_NEAR(hit.point.x, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    // The share of the ray's length that was used: 3.5 / 100 = 0.035.
    EXPECT_NEAR(hit.fraction, 0.035f, 1e-5f);
    EXPECT_EQ(hit.rigidbody, nullptr) << "a collider without a body is static";
    // With no body to refer to, the hit gives the collider's own transform.
    EXPECT_EQ(hit.transform, &hit.collider->transform());

    // Comes down onto the ball's top at y = 0 + 0.5, where the normal points straight up.
    RaycastHit2D ball = Physics2D::Raycast({8, 5}, {0, -1}, 100.0f);
    ASSERT_TRUE(ball);
    EXPECT_NE(ball.rigidbody, nullptr);
    EXPECT_NEAR(ball.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(ball.normal.y, 1.0f, 1e-4f);

    // A ray that starts inside reports that collider at distance 0 facing back along the ray,
    // unless switched off.
    RaycastHit2D inside =
        Physics2D::Raycast({4, 0}, {1, 0}, 100.0f, LayerMask::kEverything, QueryTriggers::Ignore);
    EXPECT_EQ(inside.collider->gameObject().name, "GlassBox");
    EXPECT_EQ(inside.distance, 0.0f);
    // Compared exactly: there is no surface point to measure from, so the normal is the ray's
    // direction reversed.
    EXPECT_EQ(inside.normal, Vector2(-1, 0));
    Physics2D::SetQueriesStartInColliders(false);
    // The same ray now passes over the box it starts in and reports the next one, the stone box.
    inside = Physics2D::Raycast({4, 0}, {1, 0}, 100.0f, LayerMask::kEverything, QueryTriggers::Ignore);
    EXPECT_EQ(inside.collider->gameObject().name, "StoneBox");
}

// The form the aim line uses: a filter built once and a fixed result array.
TEST_F(Queries, FilteredRaycastFillsAtMostTheGivenResults) {
    ContactFilter2D filter;
    filter.SetLayerMask(1 << kGlass);
    filter.SetUseTriggers(true);
    // The array's size is the limit: two slots, so at most two hits are reported.
    std::array<RaycastHit2D, 2> results{};
    // From x = -10 the glass faces are 13.5 and 17.5 away, both within the 30 allowed.
    EXPECT_EQ(Physics2D::Raycast({-10, 0}, {1, 0}, filter, results, 30.0f), 2);
    EXPECT_EQ(results[0].collider->gameObject().name, "GlassBox");
    EXPECT_EQ(results[1].collider->gameObject().name, "GlassBall");

    ContactFilter2D triggersOnly;
    triggersOnly.SetLayerMask(1);
    // Triggers were never set on this filter, yet the sensor, alone on layer 0, is found: the
    // world's switch is on at this point.
    EXPECT_EQ(Physics2D::Raycast({-10, 0}, {1, 0}, triggersOnly, results, 30.0f), 1);
    triggersOnly.SetUseTriggers(false);
    EXPECT_EQ(Physics2D::Raycast({-10, 0}, {1, 0}, triggersOnly, results, 30.0f), 0);

    // The world's switch decides when the filter leaves it open.
    ContactFilter2D global;
    Physics2D::SetQueriesHitTriggers(false);
    // Three solid colliders lie on the ray, but the count is capped at the two slots.
    EXPECT_EQ(Physics2D::Raycast({-10, 0}, {1, 0}, global, results, 30.0f), 2);
    EXPECT_EQ(results[0].collider->gameObject().name, "GlassBox");
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics2D::Raycast({-10, 0}, {1, 0}, global, results, 30.0f), 2);
    // The count is 2 with the switch on or off, so only the first entry shows the difference: the
    // sensor now comes ahead of the glass box.
    EXPECT_EQ(results[0].collider->gameObject().name, "Sensor");
}

TEST_F(Queries, QueriesSeeCollidersMadeOrMovedThisFrame) {
    // Spans x = 0.75 to 1.25, in front of the sensor, so a ray from the origin meets it first if
    // the query knows about it.
    BoxCollider2D* fresh = Wall("Fresh", {1, 0}, {0.5f, 0.5f});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, fresh) << "made this frame, before any step";
    fresh->transform().SetPosition({1, 5});
    // The ray still hits the sensor behind, so this compares colliders instead of expecting no
    // hit.
    EXPECT_NE(Physics2D::Raycast({0, 0}, {1, 0}).collider, fresh) << "moved away";
    EXPECT_EQ(Physics2D::Raycast({0, 5}, {1, 0}).collider, fresh);
    fresh->SetSize({0.5f, 3});
    RaycastHit2D grown = Physics2D::Raycast({1, 10}, {0, -1});
    EXPECT_EQ(grown.collider, fresh);
    // Centred at y = 5 with height 3, the top is at 5 + 1.5 = 6.5; the old size would give 5.25.
    EXPECT_NEAR(grown.point.y, 6.5f, 1e-4f) << "the new size counts at once";
    fresh->SetEnabled(false);
    EXPECT_NE(Physics2D::Raycast({0, 5}, {1, 0}).collider, fresh);
    fresh->SetEnabled(true);
    // Placed at y = 8, above everything else, so the ray along that height can only find this
    // ball.
    Rigidbody2D* ball = Ball("Hidden", {0, 8}, 0.5f);
    ball->SetSimulated(false);
    EXPECT_FALSE(Physics2D::Raycast({-5, 8}, {1, 0})) << "a body that is not simulated is not found";
    ball->SetSimulated(true);
    EXPECT_EQ(Physics2D::Raycast({-5, 8}, {1, 0}).rigidbody, ball);
}

TEST_F(Queries, CircleOverlapFindsTouchingCollidersWithFilters) {
    struct Case {
        const char* label;
        Vector2 center;
        float radius;
        int mask;
        QueryTriggers triggers;
        NameList expected;
    };
    // The near misses are worked out from the shapes. From (3.2, 0.8) the glass corner (3.5, 0.5)
    // is 0.42 away, inside the radius of 0.5, while the sensor's corner (2.5, 0.5) is 0.76 away.
    // From (4.9, 0.9) the corner (4.5, 0.5) is 0.57 away, just too far. For the ball the radii add
    // up: 1.41 + 0.5 = 1.91 exceeds the 1.9 between the centres. The tiny circle inside the stone
    // box touches no edge but still counts, as boxes are solid to this query.
    const Case cases[] = {
        {"covers the sensor and the glass box",
         {3, 0},
         1.0f,
         LayerMask::kEverything,
         QueryTriggers::Hit,
         {"Sensor", "GlassBox"}},
        {"no triggers", {3, 0}, 1.0f, LayerMask::kEverything, QueryTriggers::Ignore, {"GlassBox"}},
        {"just short of the box face", {2.95f, 0}, 0.5f, 1 << kGlass, QueryTriggers::Hit, {}},
        {"reaches the box's corner only",
         {3.2f, 0.8f},
         0.5f,
         LayerMask::kEverything,
         QueryTriggers::Hit,
         {"GlassBox"}},
        {"misses the corner", {4.9f, 0.9f}, 0.5f, LayerMask::kEverything, QueryTriggers::Hit, {}},
        {"wide, glass only", {6, 0}, 3.0f, 1 << kGlass, QueryTriggers::Hit, {"GlassBox", "GlassBall"}},
        {"between the balls", {7, 2}, 1.0f, LayerMask::kEverything, QueryTriggers::Hit, {}},
        {"ball edge", {8, 1.9f}, 1.41f, LayerMask::kEverything, QueryTriggers::Hit, {"GlassBall"}},
        {"inside a box", {6, 0}, 0.01f, LayerMask::kEverything, QueryTriggers::Hit, {"StoneBox"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll(c.center, c.radius, c.mask, c.triggers)), c.expected);
        // Gives null when nothing overlaps, which must match an empty list.
        Collider2D* first = Physics2D::OverlapCircle(c.center, c.radius, c.mask, c.triggers);
        EXPECT_EQ(first != nullptr, !c.expected.empty());
    }

    std::array<Collider2D*, 1> one{};
    ContactFilter2D all = ContactFilter2D::NoFilter();
    // Three colliders overlap this circle, but the single slot limits the count to 1. The stone
    // box is at its very centre, yet the glass box is returned, so the order is not by nearness.
    EXPECT_EQ(Physics2D::OverlapCircle({6, 0}, 3.0f, all, one), 1);
    EXPECT_EQ(one[0]->gameObject().name, "GlassBox") << "in the order the colliders were made";
}

TEST_F(Queries, CircleCastStopsWhereTheCircleFirstTouches) {
    RaycastHit2D hit =
        Physics2D::CircleCast({0, 0}, 0.25f, {1, 0}, 100.0f, LayerMask::kEverything, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "GlassBox");
    // The distance is how far the centre travels: it stops one radius before the face, 3.5 - 0.25
    // = 3.25, while the contact point lies on the face itself.
    EXPECT_NEAR(hit.distance, 3.25f, 0.02f);
    EXPECT_NEAR(hit.centroid.x, 3.25f, 0.02f);
    EXPECT_NEAR(hit.point.x, 3.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // A plain ray at y = 0.7 would miss the whole row. The circle's lower edge at 0.45 dips below
    // the box tops at 0.5, and the ball is touched because 0.7 is less than 0.5 + 0.25.
    std::vector<RaycastHit2D> all = Physics2D::CircleCastAll({0, 0.7f}, 0.25f, {1, 0}, 100.0f);
    EXPECT_EQ(NamesOf(all), (NameList{"Sensor", "GlassBox", "StoneBox", "GlassBall"}));
}
