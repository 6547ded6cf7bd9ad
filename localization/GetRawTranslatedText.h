#pragma once
// Puts a translated string into the Text on its object when the object is created, exactly as the
// table holds it (markers included), for texts that handle their own.
#include <string>

#include "platform/core/Component.h"

namespace vk {

class GetRawTranslatedText : public Component {
    VK_COMPONENT(GetRawTranslatedText)
public:
    std::string sectionName;

    void Awake() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
