#pragma once
// A short notice along the top of the screen, under which play goes on (Prefabs/UI/GameNotice):
// shown for a few seconds of real time, then faded out. It tells the player of a save the disk
// refused (the save writer's failures are taken every frame) and of a level that could not be
// loaded. Created at start-up so that no save failure goes unseen.
//
//   GameNotice::Show(StringIds::Notice_LevelUnloadable);
#include <string>

#include "core/Singleton.h"
#include "platform/core/Ref.h"

namespace vk {

class CanvasGroup;
class Text;

class GameNotice : public Singleton<GameNotice> {
    VK_COMPONENT(GameNotice)
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/GameNotice";
    static constexpr float kShownSeconds = 4.0f;
    static constexpr float kFadeSeconds = 0.5f;  // the last part of the time shown

    // Shows the translated string `sectionName`, from the start again if a notice is up.
    static void Show(const std::string& sectionName);

    void Update() override;

    bool IsShown() const;
    const std::string& text() const { return text_; }

private:
    void Display(const std::string& text);
    void SetAlpha(float alpha);

    Ref<GameObject> view_;
    Ref<Text> label_;
    Ref<CanvasGroup> group_;
    std::string text_;
    float left_ = 0.0f;
};

}  // namespace vk
