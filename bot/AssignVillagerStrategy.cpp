/*
 * Decides step by step how to bring a building to a wanted number of villagers through the
 * assignment screen. NextAction stores no progress: each call reads the building's target and
 * whether the screen is showing, and picks the matching tap, wait or Done. A tap that changed
 * nothing is therefore returned again on the next call.
 */
#include "bot/AssignVillagerStrategy.h"

#include <algorithm>

#include "bot/ButtonLocator.h"
#include "engine/core/GameObject.h"
#include "game/building/VillagerAssignBuilding.h"
#include "game/npc/VillagerAssignUI.h"
#include "game/npc/VillagerAssignUIElement.h"

namespace bot {

AssignVillagerStrategy::AssignVillagerStrategy(game::VillagerAssignBuilding& building, int wanted)
    : _building(&building), _wanted(std::max(1, wanted)) {}

float AssignVillagerStrategy::SliderFractionFor(int wanted, int capacity) {
    if (capacity <= 0) return 0;
    const int count = std::clamp(wanted, 0, capacity);
    // The middle of a step past the last one would lie beyond the track, as 5.5 / 5 = 1.1, so a
    // full count uses the end. For 2 of 5 the result is 2.5 / 5 = 0.5.
    if (count == capacity) return 1;
    return (static_cast<float>(count) + 0.5f) / static_cast<float>(capacity);
}

BotAction AssignVillagerStrategy::NextAction(const BotView&) {
    game::VillagerAssignBuilding* building = _building.Get();
    if (!building) return BotAction::Done("assigning villagers to a building that is gone");
    const std::string name = "'" + building->GetGameObject().Name() + "'";
    const game::VillagerAssignUI* ui = game::VillagerAssignUI::Find();
    const bool isOpen = ui && ui->IsShowing();
    const int capacity = building->MaxVillagerCount();
    // Capped at the capacity, so wanting 5 where only 3 fit is finished at 3.
    const int wanted = std::min(_wanted, capacity);
    // Without the capacity check, a building with no room would give wanted = 0 and count as done
    // at once.
    if (capacity > 0 && building->TargetAssignedVillagersCount() >= wanted) {
        if (isOpen)
            return BotAction::Tap(game::VillagerAssignUI::kCloseButtonName,
                                  "closing the villager screen after assigning " + name);
        return BotAction::Done("assigning villagers to " + name);
    }
    if (capacity <= 0)
        return BotAction::Stand("waiting for " + name + " to have room for a villager");
    if (!isOpen) {
        if (!ButtonLocator::FindElement(game::VillagerAssignUI::kOpenButtonName))
            return BotAction::Stand("waiting for the villager screen's button to show");
        return BotAction::Tap(game::VillagerAssignUI::kOpenButtonName,
                              "opening the villager screen");
    }
    return BotAction::TapSlider(game::VillagerAssignUIElement::SliderName(*building),
                                SliderFractionFor(wanted, capacity),
                                "setting " + std::to_string(wanted) + " villagers for " + name);
}

}  // namespace bot
