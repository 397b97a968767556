#pragma once
#include <memory>

#include "engine/data/PreferencesStore.h"

namespace engine {

// The preferences store of the current runtime, as game code reaches it. A
// runtime without an installed store gets an in-memory one, so tests never
// touch the player's file.
class Preferences {
public:
    static PreferencesStore& Current();
    static void Install(std::unique_ptr<PreferencesStore> store);
};

}  // namespace engine
