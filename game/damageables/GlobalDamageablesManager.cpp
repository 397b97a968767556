/*
 * Keeps one current manager per engine runtime in a runtime-local slot. Awake claims the slot and
 * destroys an earlier holder, Instance fills an empty slot by searching, and OnDestroy gives it
 * up.
 */
#include "game/damageables/GlobalDamageablesManager.h"

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace game {

ENGINE_REGISTER_TYPE(GlobalDamageablesManager)

namespace {
struct Slot {
    engine::Ref<GlobalDamageablesManager> instance;
};
}  // namespace

GlobalDamageablesManager* GlobalDamageablesManager::Instance() {
    Slot& slot = engine::Runtime::Current().Local<Slot>();
    if (!slot.instance)
        slot.instance = engine::Runtime::Current().FindObjectOfType<GlobalDamageablesManager>();
    return slot.instance.Get();
}

void GlobalDamageablesManager::Awake() {
    Slot& slot = engine::Runtime::Current().Local<Slot>();
    if (GlobalDamageablesManager* old = slot.instance.Get(); old && old != this)
        engine::Runtime::Current().Destroy(old);
    slot.instance = this;
}

void GlobalDamageablesManager::OnDestroy() {
    Slot& slot = engine::Runtime::Current().Local<Slot>();
    // A replaced manager may be destroyed after its successor took the slot; the check keeps it
    // from clearing the newer entry.
    if (slot.instance.Get() == this) slot.instance = nullptr;
}

}  // namespace game
