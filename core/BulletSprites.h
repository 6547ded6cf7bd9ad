#pragma once
// The ammunition pictures of one shot kind: the HUD's icons and the level-information picture.
#include <string>

#include "core/BulletType.h"
#include "platform/core/Reflect.h"

namespace vk {

struct BulletSprites {
    BulletType bulletType = BulletType::RifleBullet;
    std::string normalBulletSprite;
    std::string goldBulletSprite;
    std::string levelInfoSprite;

    void Reflect(Reflector& r) {
        r.Field("bulletType", bulletType);
        r.Field("normalBulletSprite", normalBulletSprite);
        r.Field("goldBulletSprite", goldBulletSprite);
        r.Field("levelInfoSprite", levelInfoSprite);
    }
};

}  // namespace vk
