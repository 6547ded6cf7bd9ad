#pragma once
// The world intro shown for three seconds before a world's first level is entered the first time.
// The back key does nothing while it shows; the scene change removes it.
#include <string>
#include <vector>

#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Image;
class Text;

class UI_WorldBegin : public Component, public IBackAction {
    VK_COMPONENT(UI_WorldBegin)
public:
    Ref<Text> worldIdText;
    Ref<Text> worldNameText;
    Ref<Image> worldImage;
    std::vector<std::string> worldImages;  // one per world, world 1 first

    int worldId = 0;

    void Awake() override;
    void Start() override;
    void InitializePanel(int world);
    void OnBackAction() override {}
    void Reflect(Reflector& r) override;
};

}  // namespace vk
