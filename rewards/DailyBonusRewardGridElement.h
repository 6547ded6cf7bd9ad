#pragma once
// One day of the daily bonus calendar: a card by reward type (coins, gun, body) with the amount
// or the skin's preview. Collected days carry a check mark, today's card is lit, days to come
// are dimmed with their day number coloured by type.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "rewards/DailyBonusRewardData.h"

namespace vk {

class Image;
class Text;

class DailyBonusRewardGridElement : public Component {
    VK_COMPONENT(DailyBonusRewardGridElement)
public:
    std::string moneyRewardSprite, gunRewardSprite, skinRewardSprite;
    std::string moneyRewardSelectedSprite, gunRewardSelectedSprite, skinRewardSelectedSprite;
    Color whiteDayNumberColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color greenDayNumberColor{0.42f, 0.85f, 0.35f, 1.0f};
    Color blueDayNumberColor{0.35f, 0.68f, 1.0f, 1.0f};
    Color redDayNumberColor{1.0f, 0.42f, 0.4f, 1.0f};
    Ref<Image> rewardImage;
    Ref<GameObject> checkIconObject;
    Ref<Text> dayNumberText;
    Ref<Text> amountText;
    Ref<Image> skinImage;
    Ref<Image> gunImage;
    Ref<Image> fadeOutImage;
    DailyBonusRewardData rewardData;

    void Reflect(Reflector& r) override;

    void SetRewardCollected(const DailyBonusRewardData& reward, int day);
    void SetRewardHighlighted(const DailyBonusRewardData& reward, int day);
    void SetRewardFaded(const DailyBonusRewardData& reward, int day);
    void SetRewardSprite(const DailyBonusRewardData& reward, bool isHighlighted);
    void SetRewardDetails(const DailyBonusRewardData& reward);
    void SetDayText(int day);
    void SetDayTextColor(DailyBonusRewardType type);

    bool CheckShown() const;
    bool FadeShown() const;

private:
    void Show(const DailyBonusRewardData& reward, int day, bool highlighted, bool collected, bool faded);
};

}  // namespace vk
