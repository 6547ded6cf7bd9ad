#pragma once
// Joins several translated strings (line breaks from "#") into the Text on its object on its
// first frame; with breakLines each string after the first starts on a new line.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vk {

class GetSeveralTranslatedTexts : public Component {
    VK_COMPONENT(GetSeveralTranslatedTexts)
public:
    std::vector<std::string> sectionNames;
    bool breakLines = false;

    void Start() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
