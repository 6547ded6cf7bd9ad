#include "ads/AdsController.h"
#include "core/Globals.h"

namespace vk {

// Consent given starts the adverts; withheld, they are configured without it.
void Globals::OnRodoAccepted() {
    AdsController::InitializeAds();
}

void Globals::OnRodoConsentWithhold() {
    AdsController::Reconfigure(false);
}

}  // namespace vk
