#pragma once
// Plain records to JSON and back, through their Reflect(Reflector&) list.
//   ToJson writes fields in declaration order (the order Reflect lists them), compact.
//   FromJson reads by field name; absent fields keep their current value, fields of the wrong type
//   are reported and skipped. References and event lists are not part of plain records.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Reflect.h"
#include "platform/data/JsonValues.h"

namespace vk {

class JsonWriter final : public Reflector {
public:
    JsonWriter();
    const OrderedJson& result() const { return root_; }

    bool IsReading() const override { return false; }
    void Value(const char* name, bool& v) override { Put(name, v); }
    void Value(const char* name, int& v) override { Put(name, v); }
    void Value(const char* name, long long& v) override { Put(name, v); }
    void Value(const char* name, float& v) override;
    void Value(const char* name, double& v) override;
    void Value(const char* name, std::string& v) override { Put(name, v); }
    void Value(const char* name, Vector2& v) override;
    void Value(const char* name, Color& v) override;
    void Value(const char* name, Ref<GameObject>& v) override;
    void Value(const char* name, ComponentSlot& v) override;
    void Value(const char* name, EventList& v) override;
    bool EnterRecord(const char* name) override;
    void LeaveRecord() override;
    bool EnterList(const char* name, size_t& count) override;
    void EnterElement(size_t index) override;
    void LeaveElement() override;
    void LeaveList() override;

private:
    OrderedJson& Slot(const char* name);
    template <class T>
    void Put(const char* name, const T& v) {
        Slot(name) = v;
    }

    OrderedJson root_;
    std::vector<OrderedJson*> stack_;
};

class JsonReader final : public Reflector {
public:
    // `context` names the source in error messages (a file name).
    JsonReader(const OrderedJson& source, std::string context);
    // Problems found (wrong types); empty when the read was clean.
    const std::vector<std::string>& errors() const { return errors_; }

    bool IsReading() const override { return true; }
    void Value(const char* name, bool& v) override;
    void Value(const char* name, int& v) override;
    void Value(const char* name, long long& v) override;
    void Value(const char* name, float& v) override;
    void Value(const char* name, double& v) override;
    void Value(const char* name, std::string& v) override;
    void Value(const char* name, Vector2& v) override;
    void Value(const char* name, Color& v) override;
    void Value(const char*, Ref<GameObject>&) override {}
    void Value(const char*, ComponentSlot&) override {}
    void Value(const char*, EventList&) override {}
    bool EnterRecord(const char* name) override;
    void LeaveRecord() override;
    bool EnterList(const char* name, size_t& count) override;
    void EnterElement(size_t index) override;
    void LeaveElement() override;
    void LeaveList() override;

private:
    const OrderedJson* Find(const char* name);
    void Wrong(const char* name, const char* expected);
    template <class T>
    void Read(const char* name, T& v);

    std::vector<const OrderedJson*> stack_;
    std::vector<std::string> path_;
    std::string context_;
    std::vector<std::string> errors_;
};

template <class T>
OrderedJson ToJsonValue(T& record) {
    JsonWriter w;
    record.Reflect(w);
    return w.result();
}

// Compact JSON text of a record, fields in declaration order.
template <class T>
std::string ToJson(T& record) {
    return ToJsonValue(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Fills a record from JSON text. Returns false (and leaves `error` set) on unparsable text or when
// the top level is not an object; type mismatches inside are reported but do not fail the read.
template <class T>
bool FromJson(const std::string& text, T& record, std::string* error = nullptr,
              const std::string& context = "json") {
    OrderedJson j = OrderedJson::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = context + ": not a JSON object";
        return false;
    }
    JsonReader r(j, context);
    record.Reflect(r);
    if (error && !r.errors().empty()) *error = r.errors().front();
    return true;
}

// A game file's JSON object (comments allowed), or nothing: a missing file is logged by the resource
// loader, a file that is not an object here.
std::optional<OrderedJson> LoadJsonObject(const std::string& resourcePath);

// Fills a record from a game file. False when the file is missing or not an object (logged); fields
// of the wrong type are logged by the reader and skipped, as in FromJson.
template <class T>
bool ReadRecordFile(const std::string& resourcePath, T& record) {
    std::optional<OrderedJson> json = LoadJsonObject(resourcePath);
    if (!json) return false;
    JsonReader r(*json, resourcePath);
    record.Reflect(r);
    return true;
}

}  // namespace vk
