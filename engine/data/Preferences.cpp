/*
 * Keeps one store per runtime in a runtime-local slot, which Current fills on first use.
 */
#include "engine/data/Preferences.h"

#include "engine/core/Runtime.h"
#include "engine/data/MemoryPreferencesStore.h"

namespace engine {
namespace {
struct InstalledStore {
    std::unique_ptr<PreferencesStore> store;
};
}  // namespace

PreferencesStore& Preferences::Current() {
    InstalledStore& slot = Runtime::Current().Local<InstalledStore>();
    if (!slot.store) slot.store = std::make_unique<MemoryPreferencesStore>();
    return *slot.store;
}

void Preferences::Install(std::unique_ptr<PreferencesStore> store) {
    // Destroys the store held before, so references obtained earlier from Current, including a
    // live SaveGroup's, become invalid.
    Runtime::Current().Local<InstalledStore>().store = std::move(store);
}

}  // namespace engine
