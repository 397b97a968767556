#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"

namespace game {

// Base of behaviours that exist once: the first instance to wake keeps
// Instance(), a later one warns and removes its own object. The instance lives
// in the runtime, so each run (and each test) starts without one.
template <class T>
class MonoSingleton : public engine::Behaviour {
public:
    // The live instance; when none is cached, the first active T of the loaded
    // scenes (possibly none). Never creates one.
    static T* Instance() {
        Slot& slot = engine::Runtime::Current().Local<Slot>();
        if (!slot.instance) slot.instance = engine::Runtime::Current().FindObjectOfType<T>();
        return slot.instance.Get();
    }

protected:
    // Called once, when the instance wakes.
    virtual void Init() {}

    void Awake() override {
        Slot& slot = engine::Runtime::Current().Local<Slot>();
        T* self = static_cast<T*>(this);
        if (!slot.instance) {
            slot.instance = self;
        } else if (slot.instance.Get() != self) {
            engine::Log::Warning("Another instance of " + engine::TypeRegistry::Of<T>().name +
                                 " is already exist! Destroying self...");
            engine::Runtime::Current().Destroy(&GetGameObject());
            return;
        }
        Init();
    }

    void OnApplicationQuit() override {
        Slot& slot = engine::Runtime::Current().Local<Slot>();
        if (slot.instance.Get() == static_cast<T*>(this)) slot.instance = nullptr;
    }

private:
    struct Slot {
        engine::Ref<T> instance;
    };
};

}  // namespace game
