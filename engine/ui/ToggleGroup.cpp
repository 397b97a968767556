/*
 * Lists the toggles of a group and, when one reports going on, switches the others off. Toggles
 * register and unregister themselves as they are enabled and disabled, so one outside the list is
 * neither switched off nor found by ActiveToggle.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/TypeInfo.h"
#include "engine/ui/Toggle.h"

namespace engine {

ENGINE_REGISTER_TYPE(ToggleGroup)

void ToggleGroup::Reflect(TypeBuilder& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void ToggleGroup::Register(Toggle& toggle) {
    // Refs that have gone empty are dropped first; the loop then keeps a toggle from being listed
    // twice.
    std::erase_if(_toggles, [](const Ref<Toggle>& r) { return !r; });
    for (const Ref<Toggle>& r : _toggles)
        if (r.Get() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&toggle](const Ref<Toggle>& r) { return !r || r.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Copy: switching a toggle off may change the list.
    const std::vector<Ref<Toggle>> toggles = _toggles;
    for (const Ref<Toggle>& r : toggles)
        if (Toggle* t = r.Get(); t && t != &toggle && t->IsOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& r : _toggles)
        if (Toggle* t = r.Get(); t && t->IsOn()) return t;
    return nullptr;
}

}  // namespace engine
