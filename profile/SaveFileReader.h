#pragma once
// The one way a save is read back: decrypt, parse, fill the record field by field, check the values
// are in range, and keep the original aside before anything can be written over it. Two policies:
//   KeepReadableFields  the readable fields load, each unreadable one keeps its default and gets its
//                       own error line; a copy of the file is kept under the quarantine name.
//   RefuseFile          any unreadable field makes the whole file unreadable: it is moved aside and
//                       the record starts from its defaults.
// A file that cannot be decrypted or is not a JSON object is moved aside under either policy.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/JsonRecord.h"

namespace vk {

enum class FieldFaults { KeepReadableFields, RefuseFile };

struct SaveRead {
    enum class Outcome { Missing, Clean, SomeFieldsDefaulted, Unreadable, Closed };
    Outcome outcome = Outcome::Missing;
    std::vector<std::string> faults;  // one line per unreadable or out-of-range field
    std::string keptAs;               // where the original was kept, "" when nowhere
    // Set when the file must not be written over for the rest of the run, saying why.
    std::string blockReason;

    bool Loaded() const { return outcome == Outcome::Clean || outcome == Outcome::SomeFieldsDefaulted; }
};

namespace SaveFileReader {

// Fills a fresh record from the parsed object, appending one line per field it could not take.
using Fill = std::function<void(const OrderedJson& json, std::vector<std::string>& faults)>;

// Decrypted text → record. False when the text is not a JSON object (the reason is in `faults`).
bool Decode(const std::string& json, const Fill& fill, const std::string& source,
            std::vector<std::string>& faults);

// Reads `fileName` from the data folder with `key`, applying `policy`; logs every fault and what was
// done with the file.
SaveRead Read(const std::string& fileName, const std::string& key, FieldFaults policy, const Fill& fill);

}  // namespace SaveFileReader

// Range checks run after the fields are read: each puts a bad value back to its default and adds a
// line to `faults`.
template <class T>
using RecordCheck = void (*)(const OrderedJson& json, T& record, const std::string& source,
                             std::vector<std::string>& faults);

template <class T>
SaveFileReader::Fill FillRecord(T& out, const std::string& source, RecordCheck<T> check = nullptr) {
    return [&out, source, check](const OrderedJson& json, std::vector<std::string>& faults) {
        T fresh{};
        JsonReader reader(json, source);
        fresh.Reflect(reader);
        faults.insert(faults.end(), reader.errors().begin(), reader.errors().end());
        if (check) check(json, fresh, source, faults);
        out = std::move(fresh);
    };
}

template <class T>
struct SaveReadOf : SaveRead {
    T record{};  // defaults unless the read Loaded()
};

template <class T>
SaveReadOf<T> ReadSaveFile(const std::string& fileName, const std::string& key, FieldFaults policy,
                           RecordCheck<T> check = nullptr) {
    SaveReadOf<T> result;
    T read{};
    static_cast<SaveRead&>(result) =
        SaveFileReader::Read(fileName, key, policy, FillRecord(read, fileName, check));
    if (result.Loaded()) result.record = std::move(read);
    return result;
}

}  // namespace vk
