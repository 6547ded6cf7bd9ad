/*
 * Flattens a component's Reflect calls into a list of items and later answers the same calls from
 * that list. Recorder appends one item for each value and for each entry to or exit from a record,
 * list or element; Player walks the items with a cursor and expects the same kinds and names in
 * the same order. Object and component pointers pass through the caller's index functions in both
 * directions, so the items hold no live references. Equality compares two lists item by item,
 * without any component.
 */
#include "platform/data/FieldRecording.h"

#include <cstring>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace vk {

namespace {
const char* NameOr(const char* name) {
    return name ? name : "";
}

// The float is compared by its bytes, like SameBits below. The argument's object is left out,
// since recorded entries have it reset and operator== compares its index instead.
bool SameArg(const EventArg& a, const EventArg& b) {
    return a.kind == b.kind && a.b == b.b && a.i == b.i && std::memcmp(&a.f, &b.f, sizeof a.f) == 0 &&
           a.s == b.s;
}

// Targets are not looked at here: in a recording they are empty, and their indices are compared
// through eventTargets.
bool SameEvents(const EventList& a, const EventList& b) {
    if (a.entries.size() != b.entries.size()) return false;
    for (size_t k = 0; k < a.entries.size(); ++k) {
        const EventEntry& x = a.entries[k];
        const EventEntry& y = b.entries[k];
        if (x.component != y.component || x.method != y.method || x.argMode != y.argMode ||
            !SameArg(x.fixedArg, y.fixedArg))
            return false;
    }
    return true;
}

// Comparing bytes makes a NaN equal to an identical NaN, while 0.0 and -0.0 count as different, so
// equal recordings play back the very same bits.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Reports IsReading() as false and takes values without changing them. A reference outside the
// tree clears ok but does not stop the walk, so the list is still filled to the end. The index
// functions are held by reference and must outlive the recorder.
class FieldRecording::Recorder final : public Reflector {
public:
    Recorder(std::vector<Item>& items, const ObjectIndex& objectIndex, const ComponentIndex& componentIndex)
        : items_(items), objectIndex_(objectIndex), componentIndex_(componentIndex) {}
    bool ok = true;

    bool IsReading() const override { return false; }
    void Value(const char* n, bool& v) override { Push(Kind::Bool, n).b = v; }
    void Value(const char* n, int& v) override { Push(Kind::Int, n).i = v; }
    void Value(const char* n, long long& v) override { Push(Kind::LongLong, n).ll = v; }
    void Value(const char* n, float& v) override { Push(Kind::Float, n).f = v; }
    void Value(const char* n, double& v) override { Push(Kind::Double, n).d = v; }
    void Value(const char* n, std::string& v) override { Push(Kind::String, n).s = v; }
    void Value(const char* n, Vector2& v) override { Push(Kind::Vec2, n).v = v; }
    void Value(const char* n, Color& v) override { Push(Kind::Colour, n).colour = v; }
    void Value(const char* n, Ref<GameObject>& v) override { Push(Kind::Object, n).i = IndexOf(v.get()); }
    void Value(const char* n, ComponentSlot& slot) override {
        Component* c = slot.get();
        int index = -1;
        // An empty slot and a component outside the tree both store -1; only the second clears ok,
        // which is how the caller tells them apart.
        if (c && (index = componentIndex_(c)) < 0) ok = false;
        Push(Kind::ComponentRef, n).i = index;
    }
    void Value(const char* n, EventList& v) override {
        Item& item = Push(Kind::Events, n);
        for (const EventEntry& e : v.entries) {
            // The entry is copied and its two object references emptied, so the recording keeps
            // none of the source's objects. Their indices go into two lists parallel to entries,
            // which Player reads by the same position.
            EventEntry copy = e;
            copy.target.reset();
            copy.fixedArg.object.reset();
            item.events.entries.push_back(std::move(copy));
            item.eventTargets.push_back(IndexOf(e.target.get()));
            item.eventArgObjects.push_back(IndexOf(e.fixedArg.object.get()));
        }
    }
    bool EnterRecord(const char* n) override {
        Push(Kind::Record, n);
        return true;
    }
    void LeaveRecord() override { Push(Kind::LeaveRecord, nullptr); }
    bool EnterList(const char* n, size_t& count) override {
        Push(Kind::List, n).count = count;
        return true;
    }
    // The element's position is kept in count, the field that holds the length for a List item.
    void EnterElement(size_t index) override { Push(Kind::Element, nullptr).count = index; }
    void LeaveElement() override { Push(Kind::LeaveElement, nullptr); }
    void LeaveList() override { Push(Kind::LeaveList, nullptr); }

private:
    // The returned reference points into the vector and holds only until the next Push, so callers
    // fill the item at once.
    Item& Push(Kind kind, const char* name) {
        Item& item = items_.emplace_back();
        item.kind = kind;
        item.name = NameOr(name);
        item.literal = name;
        return item;
    }
    // -1 for none; an object outside the tree cannot be copied.
    int IndexOf(const GameObject* o) {
        if (!o) return -1;
        const int index = objectIndex_(o);
        if (index < 0) ok = false;
        return index;
    }

    std::vector<Item>& items_;
    const ObjectIndex& objectIndex_;
    const ComponentIndex& componentIndex_;
};

// Hands out recorded values in order. Once ok_ is false, each later call takes nothing, so the
// remaining fields keep what they had and lists and records are not entered.
class FieldRecording::Player final : public Reflector {
public:
    Player(const std::vector<Item>& items, const ObjectAt& objectAt, const ComponentAt& componentAt)
        : items_(items), objectAt_(objectAt), componentAt_(componentAt) {}
    // The cursor must also have reached the end: a component that asks for fewer fields than were
    // recorded fails too.
    bool ok() const { return ok_ && next_ == items_.size(); }

    bool IsReading() const override { return true; }
    void Value(const char* n, bool& v) override {
        if (const Item* it = Take(Kind::Bool, n)) v = it->b;
    }
    void Value(const char* n, int& v) override {
        if (const Item* it = Take(Kind::Int, n)) v = it->i;
    }
    void Value(const char* n, long long& v) override {
        if (const Item* it = Take(Kind::LongLong, n)) v = it->ll;
    }
    void Value(const char* n, float& v) override {
        if (const Item* it = Take(Kind::Float, n)) v = it->f;
    }
    void Value(const char* n, double& v) override {
        if (const Item* it = Take(Kind::Double, n)) v = it->d;
    }
    void Value(const char* n, std::string& v) override {
        if (const Item* it = Take(Kind::String, n)) v = it->s;
    }
    void Value(const char* n, Vector2& v) override {
        if (const Item* it = Take(Kind::Vec2, n)) v = it->v;
    }
    void Value(const char* n, Color& v) override {
        if (const Item* it = Take(Kind::Colour, n)) v = it->colour;
    }
    void Value(const char* n, Ref<GameObject>& v) override {
        if (const Item* it = Take(Kind::Object, n)) v = ObjectRef(it->i);
    }
    void Value(const char* n, ComponentSlot& slot) override {
        const Item* it = Take(Kind::ComponentRef, n);
        // A refused assignment, such as a component the slot does not accept, fails the playback
        // as a mismatch does.
        if (it && !slot.assign(it->i < 0 ? nullptr : componentAt_(it->i))) ok_ = false;
    }
    void Value(const char* n, EventList& v) override {
        const Item* it = Take(Kind::Events, n);
        if (!it) return;
        // The copied entries arrive with empty references; the loop then points each one at the
        // objects of this copy.
        v.entries = it->events.entries;
        for (size_t k = 0; k < v.entries.size(); ++k) {
            v.entries[k].target = ObjectRef(it->eventTargets[k]);
            v.entries[k].fixedArg.object = ObjectRef(it->eventArgObjects[k]);
        }
    }
    bool EnterRecord(const char* n) override { return Take(Kind::Record, n) != nullptr; }
    void LeaveRecord() override { Take(Kind::LeaveRecord, nullptr); }
    bool EnterList(const char* n, size_t& count) override {
        const Item* it = Take(Kind::List, n);
        if (!it) return false;
        count = it->count;
        return true;
    }
    void EnterElement(size_t index) override {
        const Item* it = Take(Kind::Element, nullptr);
        if (it && it->count != index) ok_ = false;
    }
    void LeaveElement() override { Take(Kind::LeaveElement, nullptr); }
    void LeaveList() override { Take(Kind::LeaveList, nullptr); }

private:
    // The next item when it is what the component asks for; after one mismatch nothing more.
    const Item* Take(Kind kind, const char* name) {
        // Running out of items is a failure as well, which catches a component that asks for more
        // than was recorded.
        if (!ok_ || next_ >= items_.size()) {
            ok_ = false;
            return nullptr;
        }
        // The cursor moves on only after a full match. Equal text under different pointers still
        // passes, because strcmp decides when the pointers differ; a null name matches an empty
        // one.
        const Item& it = items_[next_];
        // Names are string literals: the same pointer is the same name, without comparing.
        if (it.kind != kind || (it.literal != name && std::strcmp(it.name.c_str(), NameOr(name)) != 0)) {
            ok_ = false;
            return nullptr;
        }
        ++next_;
        return &it;
    }
    // A negative index, or an objectAt_ that returns null, gives an empty reference without
    // failing the playback.
    Ref<GameObject> ObjectRef(int index) const {
        GameObject* o = index < 0 ? nullptr : objectAt_(index);
        return o ? o->ref() : Ref<GameObject>();
    }

    const std::vector<Item>& items_;
    const ObjectAt& objectAt_;
    const ComponentAt& componentAt_;
    size_t next_ = 0;
    bool ok_ = true;
};

bool FieldRecording::Record(Component& c, const ObjectIndex& objectIndex,
                            const ComponentIndex& componentIndex) {
    // Clearing first lets one recording be reused. After a false result the items remain but hold
    // -1 for the outside references, so they must not be played.
    items_.clear();
    Recorder recorder(items_, objectIndex, componentIndex);
    c.Reflect(recorder);
    return recorder.ok;
}

bool FieldRecording::operator==(const FieldRecording& other) const {
    if (items_.size() != other.items_.size()) return false;
    for (size_t k = 0; k < items_.size(); ++k) {
        const Item& a = items_[k];
        const Item& b = other.items_[k];
        // All value fields are compared whatever the kind, since those an item does not use keep
        // their defaults. The literal pointer is left out because equal names may have different
        // addresses.
        if (a.kind != b.kind || a.name != b.name || a.b != b.b || a.i != b.i || a.ll != b.ll ||
            !SameBits(a.f, b.f) || !SameBits(a.d, b.d) || a.s != b.s || !SameBits(a.v, b.v) ||
            !SameBits(a.colour, b.colour) || a.count != b.count || a.eventTargets != b.eventTargets ||
            a.eventArgObjects != b.eventArgObjects || !SameEvents(a.events, b.events))
            return false;
    }
    return true;
}

bool FieldRecording::Play(Component& c, const ObjectAt& objectAt, const ComponentAt& componentAt) const {
    // Player's cursor lives in this local object, so the recording stays unchanged and can be
    // played again for the next copy.
    Player player(items_, objectAt, componentAt);
    c.Reflect(player);
    return player.ok();
}

}  // namespace vk
