/*
 * Flips isOn by click or by code and keeps the group, the graphic and the listeners in step. Both
 * setters and the click end in Set, which stores the state, has the group switch the others off,
 * updates the graphic and then notifies. OnEnable and OnDisable enter the toggle in the group's
 * list and take it out.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeInfo.h"
#include "engine/ui/LayoutStamp.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER_TYPE(Toggle)

void Toggle::Reflect(TypeBuilder& t) {
    Selectable::Reflect(t);
    t.Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool isNotifying) {
    if (on == isOn) return;
    // Stored before the group is told. The group switches the others off through SetIsOn(false),
    // which does not call back into the group, and their events are raised before this one's.
    isOn = on;
    if (on)
        if (ToggleGroup* g = group.Get()) g->NotifyToggleOn(*this);
    RebuildCanvasElement();
    if (isNotifying) onValueChanged.Raise(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    // The one toggle on in a group stays on unless the group allows none.
    if (isOn && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn);
}

void Toggle::RebuildCanvasElement() {
    Selectable::RebuildCanvasElement();
    if (Graphic* g = graphic.Get(); g && g->IsEnabled() != isOn) g->SetEnabled(isOn);
}

bool Toggle::AddLayoutInputs(LayoutStamp& stamp) const {
    Selectable::AddLayoutInputs(stamp);
    stamp.Add(isOn);
    const Graphic* g = graphic.Get();
    stamp.Add(g);
    stamp.Add(g && g->IsEnabled());
    return true;
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) g->Register(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group.Get()) g->Unregister(*this);
}

}  // namespace engine
