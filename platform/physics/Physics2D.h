#pragma once
// Queries and settings of the current runtime's physics world.
//
// Queries see colliders where their transforms are now (pending shapes are built and moved
// transforms pushed first). Cast results are ordered nearest first; colliders with several shapes
// are reported once. A ray or circle that starts inside a collider reports it at distance 0 with the
// normal against the cast direction (turn it off with SetQueriesStartInColliders(false)).
// Directions need not be unit length; a zero direction hits nothing. The span forms fill at most
// the span's size, return how many they filled and allocate nothing in steady use.
#include <limits>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace vk {

class Collider2D;

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                LayerMask layerMask = LayerMask::kEverything,
                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::span<RaycastHit2D> results, float distance = kInfinity);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                LayerMask layerMask = LayerMask::kEverything,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);

    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = kInfinity, LayerMask layerMask = LayerMask::kEverything,
                                   QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = kInfinity,
                                                   LayerMask layerMask = LayerMask::kEverything,
                                                   QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Colliders overlapping the circle (touching counts), in the order the colliders were created.
    static Collider2D* OverlapCircle(Vector2 point, float radius,
                                     LayerMask layerMask = LayerMask::kEverything,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     LayerMask layerMask = LayerMask::kEverything,
                                                     QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::span<Collider2D*> results);
    static Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask = LayerMask::kEverything,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);

    // --- settings of the current world ---
    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool value);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Builds pending shapes and pushes moved transforms to their bodies now.
    static void SyncTransforms();
};

}  // namespace vk
