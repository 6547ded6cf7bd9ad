/*
 * Keeps the registered draw callbacks and a ring of frame times, and drives the one ImGui context
 * of the process. The context is created by the first Render that has something to draw, and its
 * renderer owns it until ShutdownBackend is called with that same renderer. Events are fed to
 * ImGui only between those two points and while the overlay is active.
 */
#include "platform/overlay/DebugOverlay.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cstdio>

#include "platform/render/Window.h"

namespace vk {

namespace {
// ImGui keeps one global context; the first windowed renderer that draws the overlay owns it.
SDL_Renderer* gOwner = nullptr;
// True once the current context has finished a frame; until then there is no draw data to show
// again.
bool gHasFrame = false;
}  // namespace

// Ids count up and are not reused, so a stale id cannot remove a later callback.
int DebugOverlay::Add(const std::string& name, DrawFn draw) {
    const int id = nextId_++;
    callbacks_.push_back({id, name, std::move(draw)});
    return id;
}

void DebugOverlay::Remove(int id) {
    std::erase_if(callbacks_, [id](const Entry& e) { return e.id == id; });
}

void DebugOverlay::RecordFrameTime(float seconds) {
    frameTimes_[static_cast<size_t>(frameNext_)] = seconds;
    frameNext_ = (frameNext_ + 1) % kFrameHistory;
    frameCount_ = std::min(frameCount_ + 1, kFrameHistory);
}

float DebugOverlay::averageFrameTime() const {
    if (frameCount_ == 0) return 0.0f;
    float sum = 0;
    // Until the ring is full the recorded times fill slots 0 to frameCount_ - 1, and afterwards
    // every slot is in use, so a plain loop fits both cases.
    for (int i = 0; i < frameCount_; ++i) sum += frameTimes_[static_cast<size_t>(i)];
    return sum / static_cast<float>(frameCount_);
}

float DebugOverlay::worstFrameTime() const {
    float worst = 0;
    for (int i = 0; i < frameCount_; ++i) worst = std::max(worst, frameTimes_[static_cast<size_t>(i)]);
    return worst;
}

void DebugOverlay::DrawFrameTimePanel() {
    // Oldest first, so the graph scrolls to the left.
    float ms[kFrameHistory];
    for (int i = 0; i < frameCount_; ++i) {
        // After 130 frames frameNext_ is 10 and frameCount_ 120, so i = 0 gives slot 10, the
        // oldest. Adding kFrameHistory keeps the left side of % from going negative.
        const int k = (frameNext_ - frameCount_ + i + kFrameHistory) % kFrameHistory;
        ms[i] = frameTimes_[static_cast<size_t>(k)] * 1000.0f;
    }
    const float avg = averageFrameTime();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("Frame time", nullptr, flags)) {
        ImGui::Text("%.0f fps  %.2f ms  (worst %.2f ms)", avg > 0 ? 1.0f / avg : 0.0f, avg * 1000.0f,
                    worstFrameTime() * 1000.0f);
        char label[32];
        std::snprintf(label, sizeof label, "%d frames", frameCount_);
        ImGui::PlotLines("##frametime", ms, frameCount_, 0, label, 0.0f, 40.0f, ImVec2(220, 48));
    }
    // ImGui requires End after every Begin, even when Begin returned false.
    ImGui::End();
}

bool DebugOverlay::wantsMouse() const {
    // gOwner is tested first because GetIO needs a live context.
    return gOwner && active() && ImGui::GetIO().WantCaptureMouse;
}
bool DebugOverlay::wantsKeyboard() const {
    return gOwner && active() && ImGui::GetIO().WantCaptureKeyboard;
}

bool DebugOverlay::HandleEvent(const SDL_Event& e) {
    if (!gOwner || !active()) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void DebugOverlay::Render(Window* window, SDL_Renderer* renderer, bool newFrame) {
    if (!active() || !window || !renderer) return;
    // Another renderer draws no overlay while the owner holds the context.
    if (gOwner && gOwner != renderer) return;
    if (!gOwner) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the game
        ImGui::StyleColorsDark();
        ImGui_ImplSDL2_InitForSDLRenderer(window->sdl());
        ImGui_ImplSDLRenderer_Init(renderer);
        gOwner = renderer;
        gHasFrame = false;
    }
    if (newFrame) {
        // Both back ends start their frame before ImGui::NewFrame, which uses the display size and
        // input they supply.
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        const auto snapshot = callbacks_;  // a callback may add or remove callbacks
        for (const Entry& e : snapshot) e.draw();
        if (frameTimeVisible_) DrawFrameTimePanel();
        ImGui::Render();
        gHasFrame = true;
        ++framesDrawn_;
    }
    if (gHasFrame) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::ShutdownBackend(SDL_Renderer* renderer) {
    if (!renderer || gOwner != renderer) return;
    // The back ends keep their state in the context, so they shut down before it is destroyed.
    // Clearing gOwner lets a later Render start afresh.
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    gOwner = nullptr;
    gHasFrame = false;
}

}  // namespace vk
