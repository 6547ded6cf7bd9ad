#pragma once
// Writes a component's fields in the template file form (the form TemplateReader reads), so a live
// object can be written out and read back, as cloning does. Vectors are [x, y], colours
// [r, g, b, a]; references become {"ref": id} with the id the caller gives the target (null when it
// has none), components add "component":"Type" (or "Type[n]").
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/data/JsonValues.h"

namespace vk {

class TemplateWriter final : public Reflector {
public:
    // The id an object is written as; empty when it cannot be named (the reference is written null).
    using IdOf = std::function<std::string(GameObject&)>;
    explicit TemplateWriter(IdOf idOf);
    const OrderedJson& result() const { return root_; }

    bool IsReading() const override { return false; }
    void Value(const char* name, bool& v) override { Slot(name) = v; }
    void Value(const char* name, int& v) override { Slot(name) = v; }
    void Value(const char* name, long long& v) override { Slot(name) = v; }
    void Value(const char* name, float& v) override;
    void Value(const char* name, double& v) override;
    void Value(const char* name, std::string& v) override { Slot(name) = v; }
    void Value(const char* name, Vector2& v) override;
    void Value(const char* name, Color& v) override;
    void Value(const char* name, Ref<GameObject>& v) override;
    void Value(const char* name, ComponentSlot& slot) override;
    void Value(const char* name, EventList& v) override;
    bool EnterRecord(const char* name) override;
    void LeaveRecord() override;
    bool EnterList(const char* name, size_t& count) override;
    void EnterElement(size_t index) override;
    void LeaveElement() override;
    void LeaveList() override;

private:
    OrderedJson& Slot(const char* name);
    OrderedJson ObjectRef(GameObject* o);

    IdOf idOf_;
    OrderedJson root_;
    std::vector<OrderedJson*> stack_;
};

}  // namespace vk
