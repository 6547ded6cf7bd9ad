/*
 * Resizes an element to fit its content during layout, and tells the layout key whether that
 * content's size is covered by it. DriveSelf picks one source of size and applies it per axis;
 * KeyLayoutInputs mirrors that choice, so the two must change together.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(ContentSizeFitter);

namespace {
void ReflectFit(Reflector& r, const char* name, ContentSizeFitter::FitMode& m) {
    // Starts from the current mode, so the same string serves for writing and, when reading, is
    // replaced by the stored name. An unknown name keeps the old mode.
    std::string s = m == ContentSizeFitter::FitMode::PreferredSize ? "PreferredSize" : "Unconstrained";
    r.Field(name, s);
    if (!r.IsReading()) return;
    if (s == "PreferredSize")
        m = ContentSizeFitter::FitMode::PreferredSize;
    else if (s == "Unconstrained")
        m = ContentSizeFitter::FitMode::Unconstrained;
    else
        Log::Warning("Unknown fit mode: " + s);
}
}  // namespace

void ContentSizeFitter::DriveSelf(RectTransform& self) {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    GameObject& o = gameObject();
    Vector2 want;
    // The first match wins: a disabled group is passed over in favour of a Text, then an Image.
    // With none of them the size stays as it is.
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled())
        want = g->PreferredSize(self);
    else if (auto* t = o.GetComponent<Text>())
        want = t->PreferredSize();
    else if (auto* i = o.GetComponent<Image>())
        want = i->NativeSize();
    else
        return;
    // Each axis is set on its own, so a list can grow in height while its width still follows its
    // anchors.
    if (horizontalFit == FitMode::PreferredSize)
        self.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.x);
    if (verticalFit == FitMode::PreferredSize)
        self.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.y);
}

bool ContentSizeFitter::KeyLayoutInputs(std::size_t& key) {
    // Both modes go into the key before the early return, so switching an axis on or off changes
    // the key.
    MixLayoutKey(key, static_cast<float>(horizontalFit));
    MixLayoutKey(key, static_cast<float>(verticalFit));
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return true;
    // A group's preferred size comes from its children's values and its own fields, which the
    // group keys itself; a text's or an image's size is not told here.
    auto* g = gameObject().GetComponent<LayoutGroup>();
    // True means the key accounts for everything this fitter depends on. Without an enabled group
    // the size would come from a Text or Image, whose changes the key would miss, so the answer is
    // false.
    return g && g->enabled();
}

void ContentSizeFitter::Reflect(Reflector& r) {
    ReflectFit(r, "horizontalFit", horizontalFit);
    ReflectFit(r, "verticalFit", verticalFit);
}

}  // namespace vk
