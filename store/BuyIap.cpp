/*
 * Reacts to a buy button: BuyIapRequest plays the click sound, then passes the product id to the
 * IAPController found in the running scenes.
 */
#include "store/BuyIap.h"

#include "audio/AudioController.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "store/IAPController.h"

namespace vk {

VK_REGISTER_COMPONENT(BuyIap);

void BuyIap::Reflect(Reflector& r) {
    r.Method("BuyIapRequest", [](const EventArg& a) { BuyIapRequest(a.AsString()); });
}

void BuyIap::BuyIapRequest(const std::string& iapName) {
    if (!AudioController::IsQuitting())
        if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
    IAPController* controller = IAPController::Find();
    // The click has already sounded here, so a press without a controller leaves a log line but
    // opens no purchase.
    if (!controller) {
        Log::Info("No IAP Controller");
        return;
    }
    controller->BuyProduct(iapName);
}

}  // namespace vk
