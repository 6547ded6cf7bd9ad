/*
 * Draws a polyline through the painter and reports its box, both taking points as world positions
 * or through the object's matrix by the same flag.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Painter.h"

namespace vk {

VK_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Draw(Painter& p) {
    if (points.size() < 2) return;
    p.DrawPolyline(points, startWidth, endWidth, startColor, endColor, loop,
                   useWorldSpace ? Affine2{} : transform().World());
}

bool LineRenderer::GetBounds(Rect& out) {
    const Affine2 m = useWorldSpace ? Affine2{} : transform().World();
    bool any = false;
    for (Vector2 q : points) ExpandBounds(out, any, m.Apply(q));
    if (!any) return false;
    // The points give only the centre line's box, so it grows by half the wider end: widths 0.1
    // and 0.3 add 0.15 on each side.
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    out = {out.x - pad, out.y - pad, out.width + 2 * pad, out.height + 2 * pad};
    return true;
}

void LineRenderer::Reflect(Reflector& r) {
    r.Field("points", points);
    r.Field("startWidth", startWidth);
    r.Field("endWidth", endWidth);
    r.Field("startColor", startColor);
    r.Field("endColor", endColor);
    r.Field("loop", loop);
    r.Field("useWorldSpace", useWorldSpace);
    ReflectSorting(r);
}

}  // namespace vk
