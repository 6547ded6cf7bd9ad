#pragma once
// How a skin's picture sits on a skins-menu tile, by part type: its offset, scale and turn. A
// configuration asset ("Config/SkinButtonPreviewSettings"), at most one record per type.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "profile/SkinKeyValuePair.h"

namespace vk {

class Reflector;

struct SkinButtonSettings {
    SkinPartType type = SkinPartType::Body;
    Vector2 offset{0.0f, 0.0f};
    float scale = 1.0f;
    float rotation = 0.0f;  // degrees
    void Reflect(Reflector& r);
};

class SkinButtonPreviewSettings {
public:
    static constexpr const char* kAssetPath = "Config/SkinButtonPreviewSettings";

    std::vector<SkinButtonSettings> settings;

    // The asset at `path`, loaded once per path; empty (logged) when missing or unreadable.
    static const SkinButtonPreviewSettings& Get(const std::string& path = kAssetPath);
    static SkinButtonPreviewSettings Load(const std::string& path);
    const SkinButtonSettings* GetSettingsForType(SkinPartType type) const;

    void Reflect(Reflector& r);

private:
    void BuildMap();
    std::map<SkinPartType, SkinButtonSettings> byType_;
};

}  // namespace vk
