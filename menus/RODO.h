#pragma once
// The consent check before the adverts start: a player whose device region is in the European
// Union starts them only after agreeing to the data-processing terms; everyone else at once. The
// main menu asks each time it opens.
#include <array>

namespace vk {

struct RODO {
    static constexpr std::array<const char*, 27> europeanUnionRegionCodes = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "GR", "ES", "NL", "IE",
        "LT", "LU", "LV", "MT", "DE", "PL", "PT", "RO", "SK", "SI", "SE", "HU", "IT"};
    static constexpr const char* kInfoPanel = "RODO_Info";

    static bool IsInEuropeanUnion();
    // Opens the consent panel for a player in the Union who has not agreed (the adverts stay off),
    // or starts the adverts.
    static void TryOpenRODOPanel();
};

}  // namespace vk
