/*
 * Keeps the lists of drawables, animators, particle systems and screen layers, and turns them into
 * frames. Frame advances animators and then particles; Present sorts what is visible into a draw
 * list and hands it to the back end; EndFrame lets the caches and removed layers be tidied.
 * ReadPixels replays the last built list. Removal leaves a null entry or a flag instead of
 * shifting a list, because callbacks may remove things while a loop is running.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/Animator.h"
#include "platform/render/Drawable.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Painter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Window.h"

namespace vk {

// --- Drawable ---------------------------------------------------------------------------------------

void Drawable::OnEnable() {
    Renderer::Of(gameObject().runtime()).Register(this);
    OnDrawableEnabled();
}

void Drawable::OnDisable() {
    // The hook runs while the object is still registered, the reverse of the order in OnEnable.
    OnDrawableDisabled();
    // During teardown the renderer may already be gone; it is never re-added then.
    if (Renderer* r = gameObject().runtime().Get<Renderer>()) r->Unregister(this);
}

void Drawable::ReflectSorting(Reflector& r) {
    r.Field("sortingLayer", sortingLayer);
    r.Field("sortingOrder", sortingOrder);
}

void ExpandBounds(Rect& box, bool& any, Vector2 p) {
    if (!any) {
        // The first point replaces the box, so its earlier contents do not matter.
        box = {p.x, p.y, 0, 0};
        any = true;
        return;
    }
    // The far edges are taken before x and y move. A box at x 2 with width 3, expanded to 0, keeps
    // its edge at 5 and becomes 5 wide.
    const float x1 = std::max(box.x + box.width, p.x), y1 = std::max(box.y + box.height, p.y);
    box.x = std::min(box.x, p.x);
    box.y = std::min(box.y, p.y);
    box.width = x1 - box.x;
    box.height = y1 - box.y;
}

// --- Renderer --------------------------------------------------------------------------------------

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()),
      sprites_(backend_.get()),
      text_(backend_.get()) {
    if (Window* w = backend_->window())
        w->SetEventFilter([this](const SDL_Event& e) { return overlay_.HandleEvent(e); });
}

Renderer::~Renderer() {
    // Textures belong to the back end: release them while it still exists.
    sprites_.SetBackend(nullptr);
    text_.SetBackend(nullptr);
    backend_.reset();
}

Renderer& Renderer::Of(Runtime& runtime) {
    // Creates the renderer on first use, which is why teardown code calls Get instead.
    return runtime.GetOrAdd<Renderer>();
}

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    if (!backend) backend = std::make_unique<NullRenderBackend>();
    // The caches switch over while the old back end still exists, since their textures belong to
    // it. It is destroyed only by the assignment to backend_ below.
    sprites_.SetBackend(backend.get());
    text_.SetBackend(backend.get());
    // The recorded list was built for the old back end. Clearing haveFrame_ makes the next
    // ReadPixels build a new one.
    drawList_.Clear();
    haveFrame_ = false;
    backend_ = std::move(backend);
    if (Window* w = backend_->window())
        w->SetEventFilter([this](const SDL_Event& e) { return overlay_.HandleEvent(e); });
}

int Renderer::AddScreenLayer(int sortOrder, ScreenDrawFn draw) {
    auto layer = std::make_unique<ScreenLayer>();
    layer->id = nextLayerId_++;
    layer->sortOrder = sortOrder;
    layer->sequence = layerSequence_++;
    layer->draw = std::move(draw);
    // Layers are held by pointer, so their addresses stay valid if a draw callback adds another
    // and the vector grows. BuildFrame relies on this.
    screenLayers_.push_back(std::move(layer));
    return screenLayers_.back()->id;
}

void Renderer::SetScreenLayerOrder(int id, int sortOrder) {
    for (auto& l : screenLayers_)
        if (l->id == id) l->sortOrder = sortOrder;
}

void Renderer::RemoveScreenLayer(int id) {
    for (auto& l : screenLayers_)
        if (l->id == id) l->removed = true;  // erased after the frame: it may be drawing now
}

size_t Renderer::screenLayerCount() const {
    return static_cast<size_t>(
        std::count_if(screenLayers_.begin(), screenLayers_.end(), [](const auto& l) { return !l->removed; }));
}

void Renderer::Register(Drawable* d) {
    // A slot of zero or more means already registered, so a repeated call is harmless. Registering
    // again after removal takes a new sequence number and sorts later among ties.
    if (d->slot_ >= 0) return;
    d->slot_ = static_cast<int>(drawables_.size());
    d->sequence_ = drawableSequence_++;
    drawables_.push_back(d);
}

void Renderer::Unregister(Drawable* d) {
    if (d->slot_ < 0) return;
    // Leaving a hole keeps the other drawables' slots correct and avoids a search. BuildFrame
    // closes the holes.
    drawables_[static_cast<size_t>(d->slot_)] = nullptr;
    d->slot_ = -1;
}

void Renderer::Register(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}
void Renderer::Unregister(Animator* a) {
    // Nulled in place so the indices Frame is looping over do not shift.
    std::replace(animators_.begin(), animators_.end(), a, static_cast<Animator*>(nullptr));
}
void Renderer::Register(ParticleSystem* p) {
    if (std::find(particles_.begin(), particles_.end(), p) == particles_.end()) particles_.push_back(p);
}
void Renderer::Unregister(ParticleSystem* p) {
    // This can happen inside Simulate, when a system's stop action disables its own object.
    std::replace(particles_.begin(), particles_.end(), p, static_cast<ParticleSystem*>(nullptr));
}

void Renderer::Frame(float dt, float unscaledDt) {
    overlay_.RecordFrameTime(unscaledDt);
    // Entries added during the loop run next frame; removed ones read as null.
    const size_t na = animators_.size();
    // Indexes are used instead of iterators because an Advance that registers another animator may
    // reallocate the vector.
    for (size_t i = 0; i < na; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt, unscaledDt);
    const size_t np = particles_.size();
    for (size_t i = 0; i < np; ++i)
        if (ParticleSystem* p = particles_[i]) p->Simulate(dt, unscaledDt);
    // The holes are erased only once both loops are done.
    std::erase(animators_, nullptr);
    std::erase(particles_, nullptr);
}

void Renderer::ComputeViews() {
    int dw = 0, dh = 0;
    backend_->OutputSize(dw, dh);
    const int sw = Screen::width(), sh = Screen::height();
    screenView_ = Painter::ScreenView(dw, dh, sw, sh);
    Camera* cam = Camera::main();
    clearColor_ = cam ? cam->backgroundColor : Color::Black();
    if (!cam) {
        // Without a camera BuildFrame skips the world items, but screen layers are still drawn.
        worldView_ = {};
        return;
    }
    const Vector2 c = cam->transform().position();
    // The floors keep the scale divisions below from dividing by zero.
    const float halfH = std::max(cam->orthographicSize, 1e-4f);
    const float halfW = std::max(cam->halfWidth(), 1e-4f);
    Affine2 toScreen;
    // Scales world units to screen units and puts the camera's position at the centre. With a
    // width of 1280, halfW 8 and the camera at x 2, the scale is 80 and tx is 480, so world x 2
    // lands on 640.
    toScreen.a = sw / (2.0f * halfW);
    toScreen.d = sh / (2.0f * halfH);
    toScreen.tx = sw * 0.5f - c.x * toScreen.a;
    toScreen.ty = sh * 0.5f - c.y * toScreen.d;
    // Applied right to left: world to screen units first, then through the screen view.
    worldView_ = screenView_ * toScreen;
}

void Renderer::BuildFrame(bool pixels) {
    // Compact the registry (removals left holes).
    size_t w = 0;
    // Entries slide down in order, and each slot_ must follow because Unregister indexes by it. A,
    // hole, B becomes A at 0 and B at 1.
    for (size_t i = 0; i < drawables_.size(); ++i) {
        if (!drawables_[i]) continue;
        drawables_[i]->slot_ = static_cast<int>(w);
        drawables_[w++] = drawables_[i];
    }
    drawables_.resize(w);

    ComputeViews();
    Camera* cam = Camera::main();

    // Hierarchy order: depth first over the roots in creation order.
    std::unordered_map<const GameObject*, int> hierarchy;
    if (!drawables_.empty() && Runtime::HasCurrent()) {
        hierarchy.reserve(Runtime::Current().Objects().size());
        std::vector<const Transform*> stack;
        int next = 0;
        const auto& objects = Runtime::Current().Objects();
        // Pushed in reverse so the stack pops them in creation order; children are treated the
        // same way below. Roots A and B, where A has child C, are numbered A 0, C 1, B 2.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (!(*it)->transform().parent()) stack.push_back(&(*it)->transform());
        while (!stack.empty()) {
            const Transform* t = stack.back();
            stack.pop_back();
            hierarchy[&t->gameObject()] = next++;
            const auto& kids = t->children();
            for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back(*k);
        }
    }
    struct Item {
        int layer, order, hier;
        unsigned long long seq;
        Drawable* d;
    };
    std::vector<Item> items;
    items.reserve(drawables_.size());
    for (Drawable* d : drawables_) {
        auto h = hierarchy.find(&d->gameObject());
        // A drawable whose object was not reached by the walk ranks as 0.
        items.push_back({layers_.IndexOf(d->sortingLayer), d->sortingOrder,
                         h == hierarchy.end() ? 0 : h->second, d->sequence_, d});
    }
    // Sorting layer decides first, then order, then hierarchy position. The registration sequence
    // is unique, so the result is the same each time even though std::sort is not stable, for
    // example with two drawables on one object.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.hier != b.hier) return a.hier < b.hier;
        return a.seq < b.seq;
    });

    drawList_.Clear();
    Painter painter(drawList_, sprites_, text_, pixels);
    lastOrder_.clear();
    if (cam) {
        painter.SetView(worldView_);
        for (const Item& it : items) {
            it.d->Draw(painter);
            lastOrder_.push_back(it.d);
        }
    }
    stats_.worldItems = static_cast<int>(lastOrder_.size());

    // Must come before the raw pointers are collected, as erasing destroys the layers.
    std::erase_if(screenLayers_, [](const auto& l) { return l->removed; });
    std::vector<ScreenLayer*> order;
    for (auto& l : screenLayers_) order.push_back(l.get());
    std::stable_sort(order.begin(), order.end(), [](const ScreenLayer* a, const ScreenLayer* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->sequence < b->sequence;
    });
    painter.SetView(screenView_);
    stats_.screenLayers = 0;
    for (ScreenLayer* l : order) {
        // An earlier layer's callback may have removed this one during the pass. Its memory is
        // still there, because erasing waits.
        if (l->removed) continue;
        l->draw(painter);
        ++stats_.screenLayers;
        drawList_.SetClip(nullptr);  // a layer that forgot to pop its clip does not clip the next
    }
    stats_.commands = painter.commandCount();
    stats_.batches = static_cast<int>(drawList_.batches().size());
    stats_.triangles = static_cast<int>(drawList_.triangleCount());
}

void Renderer::Present() {
    const bool pixels = backend_->drawsPixels();
    // Runs even when no pixels are wanted, so the draw order and the statistics stay current in
    // headless runs.
    BuildFrame(pixels);
    backend_->Clear(clearColor_);
    backend_->Draw(drawList_);
    backend_->DrawOverlay(overlay_, true);
    backend_->Present();
    haveFrame_ = true;
    ++stats_.frames;
    // Read after the build, because drawing is what makes the caches rasterize.
    stats_.spriteRasterizations = sprites_.rasterizations();
    stats_.textRasterizations = text_.rasterizations();
}

void Renderer::EndFrame() {
    text_.EndFrame();
    sprites_.EndFrame();
    // Catches layers removed after BuildFrame did its own erasing.
    std::erase_if(screenLayers_, [](const auto& l) { return l->removed; });
}

// Textures of sprites the last scenes drew and the new one may not: dropped at a scene change,
// where making any again is hidden in the loading, rather than mid-level. Five seconds, as the
// text cache keeps its blocks, so what the scene before and the loading screen share stays.
void Renderer::SceneUnloaded() {
    constexpr long long kSpriteKeepFrames = 300;
    sprites_.DropUnused(kSpriteKeepFrames);
}

// Draws the recorded list again instead of relying on the buffer's contents after Present. If
// nothing has been built yet, it builds a frame first; later calls reuse that list until Present
// or SetBackend. The overlay is told this is not a new frame.
bool Renderer::ReadPixels(PixelImage& out) {
    if (!backend_->drawsPixels()) return false;
    if (!haveFrame_) {
        BuildFrame(true);
        haveFrame_ = true;
    }
    backend_->Clear(clearColor_);
    backend_->Draw(drawList_);
    backend_->DrawOverlay(overlay_, false);
    return backend_->ReadPixels(out);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    PixelImage img;
    if (!ReadPixels(img)) {
        Log::Error("Screenshot not written (no frame was drawn): " + path);
        return false;
    }
    // SavePng has already logged its own failure, so none is added here.
    if (!img.SavePng(path)) return false;
    Log::Info("Screenshot written: " + path);
    return true;
}

}  // namespace vk
