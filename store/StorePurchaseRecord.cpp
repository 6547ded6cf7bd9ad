/*
 * Loads and saves the purchase list as one JSON file, with the Reflect functions naming its
 * fields. Read tells a missing file, which is a normal empty record, from an unreadable one, which
 * the caller must not save over.
 */
#include "store/StorePurchaseRecord.h"

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/JsonRecord.h"

namespace vk {

void StorePurchase::Reflect(Reflector& r) {
    r.Field("product", product);
    r.Field("productType", productType);
    r.Field("currency", currency);
    r.Field("price", price);
    r.Field("date", date);
}

void StorePurchaseRecord::Reflect(Reflector& r) {
    r.Field("purchases", purchases);
}

StorePurchaseRecord StorePurchaseRecord::Read(bool* readable) {
    StorePurchaseRecord record;
    if (readable) *readable = true;
    if (!DataFolder::Exists(kFileName)) return record;
    auto text = DataFolder::ReadText(kFileName);
    std::string error;
    // A failed parse may already have filled part of the list, so it is cleared below: callers get
    // the whole file or nothing.
    if (!text || !FromJson(*text, record, &error, kFileName)) {
        Log::Error(std::string("[STORE] ") + kFileName + " cannot be read; it is left as it is");
        if (readable) *readable = false;
        record.purchases.clear();
    }
    return record;
}

bool StorePurchaseRecord::Save() {
    if (DataFolder::WriteText(kFileName, ToJson(*this))) return true;
    Log::Error(std::string("[STORE] ") + kFileName + " could not be written");
    return false;
}

}  // namespace vk
