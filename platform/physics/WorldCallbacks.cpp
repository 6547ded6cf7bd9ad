/*
 * Tells Box2D whether two fixtures may touch, and passes its notice of a dying joint or fixture on
 * to the component recorded there.
 */
#include "platform/physics/WorldCallbacks.h"

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace vk {

bool LayerCollisionFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    // A fixture with no collider behind it has no layer to look up, so this filter lets it
    // through.
    if (!ca || !cb) return true;
    return world_.LayersCollide(ca->builtLayer(), cb->builtLayer());
}

void PhysicsDestructionListener::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->OnBox2DJointGone();
}

void PhysicsDestructionListener::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = ColliderOf(fixture)) c->OnBox2DFixtureGone(fixture);
}

}  // namespace vk
