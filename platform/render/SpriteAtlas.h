#pragma once
// A named set of sprites found by a generic name: a world's atlas maps "enemy_head" to that
// world's own art, so code swaps looks by asking a different atlas for the same name.
#include <map>
#include <string>

namespace vk {

class Sprite;
class SpriteLibrary;

class SpriteAtlas {
public:
    SpriteAtlas(SpriteLibrary& library, std::string name) : library_(&library), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // The sprite this atlas holds under `spriteName`, or null when it holds none by that name.
    const Sprite* GetSprite(const std::string& spriteName) const;
    // The library name of the sprite behind `spriteName`, or "" when absent.
    std::string SpriteNameFor(const std::string& spriteName) const;
    bool Contains(const std::string& spriteName) const { return names_.count(spriteName) > 0; }
    size_t spriteCount() const { return names_.size(); }

    void Set(const std::string& spriteName, const std::string& librarySpriteName) {
        names_[spriteName] = librarySpriteName;
    }

private:
    SpriteLibrary* library_;
    std::string name_;
    std::map<std::string, std::string> names_;
};

}  // namespace vk
