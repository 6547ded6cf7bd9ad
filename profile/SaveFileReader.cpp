#include "profile/SaveFileReader.h"

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/crypto/Des.h"
#include "profile/DES.h"
#include "profile/SaveQuarantine.h"
#include "profile/StorageSettings.h"

namespace vk::SaveFileReader {

bool Decode(const std::string& json, const Fill& fill, const std::string& source,
            std::vector<std::string>& faults) {
    OrderedJson j = OrderedJson::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        faults.push_back(source + ": not a JSON object");
        return false;
    }
    fill(j, faults);
    return true;
}

namespace {
SaveRead Unreadable(const std::string& fileName, const std::string& reason, SaveRead read) {
    read.outcome = SaveRead::Outcome::Unreadable;
    if (auto target = SaveQuarantine::MoveAside(fileName, reason))
        read.keptAs = *target;
    else
        read.blockReason = "it is unreadable and could not be moved aside";
    return read;
}
}  // namespace

SaveRead Read(const std::string& fileName, const std::string& key, FieldFaults policy, const Fill& fill) {
    SaveRead read;
    if (!DataFolder::Exists(fileName)) return read;
    if (key.empty()) {
        // Without its key the file is not damaged, only closed to us: keep it and write nothing.
        read.outcome = SaveRead::Outcome::Closed;
        read.blockReason = std::string("the storage settings (") + StorageSettings::kAssetPath +
                           ") give no usable key for it";
        Log::Error("[LOAD GAME] " + fileName + " was not read: " + read.blockReason);
        return read;
    }
    std::string reason;
    auto text = DataFolder::ReadText(fileName, &reason);
    if (!text) return Unreadable(fileName, "the file cannot be opened: " + reason, read);
    auto json = DES::DecryptFromBase64(*text, key, &reason);
    if (!json) {
        // Whole blocks that do not decrypt: as often a key in the settings that is not the one the
        // file was written with as a damaged file, so the message points at both.
        if (reason == Crypto::DesErrorText(Crypto::DesError::BadPadding))
            reason = std::string("it does not decrypt with its key from the storage settings (") +
                     StorageSettings::kAssetPath + "): the key there is wrong, or the file is damaged";
        return Unreadable(fileName, reason, read);
    }
    if (!Decode(*json, fill, fileName, read.faults)) return Unreadable(fileName, "not a JSON object", read);
    if (read.faults.empty()) {
        read.outcome = SaveRead::Outcome::Clean;
        return read;
    }
    for (const auto& fault : read.faults) Log::Error("[LOAD GAME] " + fault);
    const std::string count = std::to_string(read.faults.size()) +
                              (read.faults.size() == 1 ? " unreadable field" : " unreadable fields");
    if (policy == FieldFaults::RefuseFile) return Unreadable(fileName, count, read);

    read.outcome = SaveRead::Outcome::SomeFieldsDefaulted;
    if (auto target = SaveQuarantine::CopyAside(fileName, *text, count)) {
        read.keptAs = *target;
    } else {
        // The player's original values live only in that file: never write over it.
        read.blockReason = "it has " + count + " and no copy of it could be kept";
    }
    return read;
}

}  // namespace vk::SaveFileReader
