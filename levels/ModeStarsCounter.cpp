/*
 * Fills a text label once, at Start, with star totals taken from the saved progress and the level
 * catalogues. The text is not refreshed here when progress changes later.
 */
#include "levels/ModeStarsCounter.h"

#include "levels/GameModeDataManager.h"
#include "levels/GameProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(ModeStarsCounter);

void ModeStarsCounter::Reflect(Reflector& r) {
    r.Field("starsText", starsText);
    r.Field("gameModesToSearch", gameModesToSearch);
}

void ModeStarsCounter::Start() {
    // An assigned label wins; otherwise the text on this same object is used.
    Text* label = starsText.get();
    if (!label) label = gameObject().GetComponent<Text>();
    if (!label) {
        Log::Warning("ModeStarsCounter on " + gameObject().name + " has no label");
        return;
    }
    label->text = StarsLabel(gameModesToSearch);
}

std::string ModeStarsCounter::StarsLabel(const std::vector<GameMode>& modes) {
    int collected = 0, possible = 0;
    GameProgress* progress = GameProgress::instance();
    GameModeDataManager* catalogues = GameModeDataManager::instance();
    // A missing service or an unknown mode adds nothing to its side, and a mode listed twice
    // counts twice. Twelve stars over a ten-level catalogue read "12/30".
    for (GameMode mode : modes) {
        if (progress)
            if (const GameModeProgress* p = progress->GetProgress(mode)) collected += p->GetStarsInMode();
        if (catalogues)
            if (const GameModeData* data = catalogues->GetGameModeData(mode))
                possible += data->TotalStarsCountInMode();
    }
    return std::to_string(collected) + "/" + std::to_string(possible);
}

}  // namespace vk
