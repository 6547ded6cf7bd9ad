#pragma once
// The local store's confirmation sheet: which product, its price in the region's currency, and
// Buy / Cancel. After Buy it says the store is working, then that the purchase went through or
// failed, and goes. The back key cancels while no answer was given. In scripted runs it answers
// by itself ("approve" or "fail" press Buy, "decline" presses Cancel).
#include <optional>
#include <string>

#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class LocalStore;
class Image;
class Text;

class LocalStoreSheet : public Component, public IBackAction {
    VK_COMPONENT(LocalStoreSheet)
public:
    static constexpr double kAutoAnswerSeconds = 0.75;  // real seconds
    static constexpr double kDoneSeconds = 0.8;
    static constexpr double kFailedSeconds = 1.5;

    Ref<Image> icon;
    Ref<Text> titleText;
    Ref<Text> descriptionText;
    Ref<Text> priceText;
    Ref<Text> statusText;
    Ref<GameObject> buttons;

    void Begin(LocalStore& store, const std::string& productId, const std::string& price,
               const std::optional<std::string>& autoAnswer);
    void Buy();
    void Cancel();
    void ShowDone();
    void ShowFailed();
    void OnBackAction() override;
    bool Answered() const { return answered_; }
    const std::string& productId() const { return productId_; }

    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    Routine AutoAnswer(bool buy);
    Routine CloseAfter(double seconds);
    void StopBackKey();

    Ref<LocalStore> store_;
    std::string productId_;
    bool answered_ = false;
    bool registered_ = false;
};

}  // namespace vk
