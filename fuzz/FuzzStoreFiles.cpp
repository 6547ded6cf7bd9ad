// The local store's price list and its purchase record: read, then every price written in its
// region's form, as the shop does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "store/StoreCatalogue.h"
#include "store/StorePurchaseRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vk::Log::SetEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    vk::StoreCatalogue catalogue;
    std::string error;
    if (vk::FromJson(text, catalogue, &error, "Config/StoreCatalogue")) {
        for (const auto& region : catalogue.regions)
            for (const auto& price : region.prices) {
                region.Format(price.price);
                region.Number(price.price, false);
            }
        for (const auto& region : catalogue.regions)
            for (const auto& code : region.codes) catalogue.ForRegion(code);
    }
    vk::StorePurchaseRecord record;
    vk::FromJson(text, record, &error, "store_purchases.json");
    return 0;
}
