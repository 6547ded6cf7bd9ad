#pragma once
// One component object per type T serves the whole program. Look-up finds it among loaded objects
// or creates it on a persistent object; once any object of type T has been destroyed the type is
// considered shut down and look-up yields null for the rest of the run.
//
// Derived classes put their teardown in OnSingletonDestroy (OnDestroy is taken by the base).
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace vk {

// Resets every singleton type's state; a new runtime (tests, the solver) starts from scratch.
struct SingletonRegistry {
    static void ResetAll();
    static void AddReset(std::function<void()> reset);
};

template <class T>
class Singleton : public Component {
public:
    static T* instance() {
        (void)registered_;  // instantiates the reset registration for every T that is looked up
        if (applicationIsQuitting) {
            Log::Warning(std::string("[Singleton] Instance '") + T::kTypeName +
                         "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(Lock());
        if (T* existing = instance_.get()) return existing;
        auto found = Runtime::Current().FindObjectsOfType<T>(true);
        T* first = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 "
                "singleton! Reopening the scene might fix it.");
            instance_ = Ref<T>::From(first);
            return first;
        }
        if (!first) {
            GameObject* obj = Runtime::Current().CreateObject(std::string("(singleton) ") + T::kTypeName);
            obj->MarkPersistent();
            first = obj->AddComponent<T>();
            instance_ = Ref<T>::From(first);
            Log::Info(std::string("[Singleton] An instance of ") + T::kTypeName +
                      " is needed in the scene, so '" + obj->name + " (GameObject)" +
                      "' was created with DontDestroyOnLoad.");
            return first;
        }
        instance_ = Ref<T>::From(first);
        Log::Info("[Singleton] Using instance already created: " + first->gameObject().name);
        return first;
    }

    // True once an object of type T was destroyed.
    static bool IsQuitting() { return applicationIsQuitting; }
    static void ResetState() {
        instance_.reset();
        applicationIsQuitting = false;
    }

    void OnDestroy() final {
        applicationIsQuitting = true;
        OnSingletonDestroy();
    }

protected:
    virtual void OnSingletonDestroy() {}

private:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex m;
        return m;
    }
    static inline thread_local Ref<T> instance_;
    static inline thread_local bool applicationIsQuitting = false;
    static inline const bool registered_ = [] {
        SingletonRegistry::AddReset([] { ResetState(); });
        return true;
    }();
};

}  // namespace vk
