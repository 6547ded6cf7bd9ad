#pragma once
// Event channels. A listener is identified by (target object, method): registering the same pair
// twice keeps one entry. Raising calls listeners from the newest to the oldest; a listener may
// unregister itself while it runs, and one registered during a raise is not called by that raise.
// An empty (null) callback may be registered and is dropped by the next raise.
//
//   GameActions::OnEnemyDie.Register(this, &GameController::OnEnemyDie);
//   GameActions::OnEnemyDie.Unregister(this, &GameController::OnEnemyDie);
//   channel.Register(this, "tag", [this] { ... });   // a lambda named by the caller
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace vk::Observable {

// Identity of a listener: the target's address and a key for the method.
struct ListenerKey {
    const void* target = nullptr;
    std::array<unsigned char, 16> method{};
    std::string name;
    bool operator==(const ListenerKey&) const = default;

    template <class M>
    static ListenerKey Of(const void* target, M method) {
        static_assert(sizeof(M) <= 16, "method pointer too large");
        ListenerKey k;
        k.target = target;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
    static ListenerKey Named(const void* target, std::string name) {
        ListenerKey k;
        k.target = target;
        k.name = std::move(name);
        return k;
    }
};

// A listener as a value, for the operator forms: `channel + Listen(this, &C::M)`.
template <class... Args>
struct Listener {
    ListenerKey key;
    std::function<void(Args...)> fn;
};

template <class C, class... Args>
Listener<Args...> Listen(C* target, void (C::*method)(Args...)) {
    Listener<Args...> l;
    l.key = ListenerKey::Of(target, method);
    if (target) l.fn = [target, method](Args... a) { (target->*method)(a...); };
    return l;
}

template <class... Args>
class Subject {
public:
    using Callback = std::function<void(Args...)>;

    // Register / unregister, yielding the same channel.
    Subject& operator+(Listener<Args...> l) {
        Add(std::move(l.key), std::move(l.fn));
        return *this;
    }
    Subject& operator-(const Listener<Args...>& l) {
        Remove(l.key);
        return *this;
    }

    template <class C>
    void Register(C* target, void (C::*method)(Args...)) {
        Add(ListenerKey::Of(target, method),
            target ? Callback([target, method](Args... a) { (target->*method)(a...); }) : Callback());
    }
    template <class C>
    void Unregister(C* target, void (C::*method)(Args...)) {
        Remove(ListenerKey::Of(target, method));
    }
    // A callback named by the caller; (target, name) is its identity.
    void Register(const void* target, const std::string& name, Callback fn) {
        Add(ListenerKey::Named(target, name), std::move(fn));
    }
    void Unregister(const void* target, const std::string& name) { Remove(ListenerKey::Named(target, name)); }

    void Rise(Args... args) {
        for (int i = static_cast<int>(observers_.size()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(observers_.size())) continue;  // shrunk by an earlier call
            if (!observers_[static_cast<size_t>(i)].fn) {
                observers_.erase(observers_.begin() + i);
                continue;
            }
            // Copy: the listener may unregister itself (and so free its entry) while it runs.
            Callback fn = observers_[static_cast<size_t>(i)].fn;
            fn(args...);
        }
    }

    void Clear() { observers_.clear(); }
    size_t Count() const { return observers_.size(); }

private:
    struct Entry {
        ListenerKey key;
        Callback fn;
    };
    void Add(ListenerKey key, Callback fn) {
        for (auto& e : observers_)
            if (e.key == key) return;
        observers_.push_back({std::move(key), std::move(fn)});
    }
    void Remove(const ListenerKey& key) {
        for (size_t i = 0; i < observers_.size(); ++i)
            if (observers_[i].key == key) {
                observers_.erase(observers_.begin() + static_cast<long>(i));
                return;
            }
    }
    std::vector<Entry> observers_;
};

}  // namespace vk::Observable

namespace vk {

// A plain multicast callback: every function added is called, in the order added; adding the
// same function twice calls it twice. Remove takes the id Add returned.
template <class... Args>
class Multicast {
public:
    int Add(std::function<void(Args...)> fn) {
        int id = nextId_++;
        fns_.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(int id) {
        for (size_t i = 0; i < fns_.size(); ++i)
            if (fns_[i].first == id) {
                fns_.erase(fns_.begin() + static_cast<long>(i));
                return;
            }
    }
    void Invoke(Args... args) {
        auto copy = fns_;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }
    bool Empty() const { return fns_.empty(); }
    void Clear() { fns_.clear(); }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> fns_;
    int nextId_ = 1;
};

// A single callback slot: assigning replaces whatever was there.
template <class... Args>
struct CallbackSlot {
    std::function<void(Args...)> fn;
    void Invoke(Args... args) {
        if (fn) fn(args...);
    }
};

}  // namespace vk
