#pragma once
// The row of shots left. It keeps no rules: the level controller sets it up and spends shots; gold
// shots are always spent first, and at most eight icons show with a "+N" label for the rest.
#include <string>
#include <vector>

#include "core/BulletSprites.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class UI_Bullet;
class Transform;

class UI_BulletsList : public Component {
    VK_COMPONENT(UI_BulletsList)
public:
    static constexpr int maxBulletsIcons = 8;

    std::string bulletPrefab = "Prefabs/UI/UI_Bullet";  // one icon
    Ref<GameObject> bulletsCount;                       // the "+N" label
    Ref<GameObject> bulletsListTransform;               // icons go here, left to right
    float iconSpacing = 64.0f;                          // without a layout group on the parent
    int normalBullets = 0;
    int goldenBullets = 0;

    int BulletsLeft() const { return normalBullets + goldenBullets; }
    int GoldBulletsLeft() const { return goldenBullets; }
    const std::vector<Ref<UI_Bullet>>& Icons() const { return bulletsList_; }
    // The count label's text ("" when every shot has an icon).
    std::string CountText() const;

    void InitializeBulletSprites(int allBullets, int golden, const BulletSprites& sprites);
    void UseBullet();

    void Reflect(Reflector& r) override;

private:
    void SetBulletsCount();
    void RemoveLastIcon();
    void RemoveIcon(UI_Bullet* icon);
    void Relayout();
    Transform* IconParent();

    std::vector<Ref<UI_Bullet>> bulletsList_;
};

}  // namespace vk
