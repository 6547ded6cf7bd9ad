#pragma once
// Weak handles. Game code never keeps raw pointers to objects or components that another owner may
// destroy; it keeps a Ref, which reads as empty once the target has really been destroyed (at the end
// of the frame in which Destroy was called).
#include <cstddef>
#include <memory>
#include <type_traits>

namespace vk {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
    Ref(const std::weak_ptr<T>& p) : ptr_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.weak()) {}

    // Makes a handle from a live object that is owned by the runtime (components, objects).
    static Ref From(T* p) {
        if (!p) return {};
        auto shared = p->weak_from_this().lock();
        if (!shared) return {};
        return Ref(std::static_pointer_cast<T>(shared));
    }

    // Null once the target is gone. The pointer stays valid until the end of the current frame.
    T* get() const { return ptr_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool expired() const { return ptr_.expired(); }
    void reset() { ptr_.reset(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(std::weak_ptr<U>(std::dynamic_pointer_cast<U>(ptr_.lock())));
    }

    const std::weak_ptr<T>& weak() const { return ptr_; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return !ptr_.owner_before(o.weak()) && !o.weak().owner_before(ptr_);
    }
    bool operator==(std::nullptr_t) const { return expired(); }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace vk
