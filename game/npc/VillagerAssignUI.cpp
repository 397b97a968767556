/*
 * Runs the villager assignment pop-up: it builds and reuses one row per building, and keeps the
 * sum of wanted villagers within the number of healthy ones. Opening goes through Initialize,
 * which fills the rows before showing them. A slider move arrives from its row through
 * OnASellingCountSliderChanged, which lowers other buildings' targets, stores them and then asks
 * GlobalNPCManager to house the villagers anew. The badge is separate from the pop-up's opening:
 * it is set once in Start and then after housing passes.
 */
#include "game/npc/VillagerAssignUI.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/building/HouseBuilding.h"
#include "game/building/VillagerAssignBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/managers/UIManager.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/npc/Villager.h"
#include "game/ui/UIGamePlay.h"
#include "game/npc/VillagerAssignUIElement.h"

namespace game {

ENGINE_REGISTER_TYPE(VillagerAssignUI)

void VillagerAssignUI::Reflect(engine::TypeBuilder& t) {
    UIPopUp::Reflect(t);
    t.Field("showVillagerAssignUIButton", &VillagerAssignUI::showVillagerAssignUIButton)
        .Field("totalVillagersCountText", &VillagerAssignUI::totalVillagersCountText)
        .Field("uiElementPrefab", &VillagerAssignUI::uiElementPrefab)
        .Field("uiElementsParent", &VillagerAssignUI::uiElementsParent)
        .Field("tutorialHandObject", &VillagerAssignUI::tutorialHandObject)
        .Field("buttonNotificationObject", &VillagerAssignUI::buttonNotificationObject)
        .Field("closeButton", &VillagerAssignUI::closeButton);
}

VillagerAssignUI* VillagerAssignUI::Find() {
    if (auto* ui = engine::Runtime::Current().FindObjectOfType<UIManager>(true))
        if (UIGamePlay* play = ui->gamePlay.Get())
            if (VillagerAssignUI* assign = play->VillagerAssignUI.Get()) return assign;
    return engine::Runtime::Current().FindObjectOfType<VillagerAssignUI>(true);
}

namespace {

// The null test comes first, so an empty reference in the manager's list simply counts as not
// healthy.
bool IsHealthy(const Villager* villager) {
    return villager && villager->IsAlive() && !villager->IsInjured() &&
           villager->CurrentHealth() > 0;
}

}  // namespace

int VillagerAssignUI::CountVillagersWithHealth() {
    GlobalNPCManager* npcs = GlobalNPCManager::Instance();
    if (!npcs) return 0;
    int count = 0;
    for (const engine::Ref<Villager>& villager : npcs->Villagers())
        if (IsHealthy(villager.Get())) ++count;
    return count;
}

// With targets 3, 2, 1, all lowerable, and 4 villagers, the excess is 2 and one turn gives 2, 1,
// 1. If the first is fixed, the same excess gives 3, 1, 0.
void VillagerAssignUI::LowerTargetsToFit(std::vector<TargetFit>& rows, int villagers) {
    auto sum = [&rows] {
        return std::accumulate(rows.begin(), rows.end(), 0,
                               [](int total, const TargetFit& row) { return total + row.target; });
    };
    // A negative villager count is treated as 0. When the targets already fit, the excess is 0 or
    // less and the loop never starts.
    int excess = sum() - std::max(villagers, 0);
    // One unit per building per turn, so the cut is spread and never doubled.
    bool isLowered = true;
    // A full turn that lowers nothing ends the loop. Without that flag it would spin forever when
    // the fixed targets alone exceed the villagers.
    while (excess > 0 && isLowered) {
        isLowered = false;
        for (TargetFit& row : rows) {
            if (excess <= 0) break;
            if (!row.isLowerable || row.target <= 0) continue;
            --row.target;
            --excess;
            isLowered = true;
        }
    }
}

void VillagerAssignUI::Awake() {
    UIPopUp::Awake();
    // The handlers hold a Ref and look it up on each click instead of capturing this, so a click
    // finds either the pop-up or null.
    engine::Ref<VillagerAssignUI> self(this);
    if (engine::Button* open = showVillagerAssignUIButton.Get())
        SubscribeWhileAlive(open->onClick, [self] {
            if (VillagerAssignUI* ui = self.Get()) ui->Initialize();
        });
    if (engine::Button* close = closeButton.Get())
        SubscribeWhileAlive(close->onClick, [self] {
            if (VillagerAssignUI* ui = self.Get()) ui->HidePopUp();
        });
    // The template row is a pattern only.
    if (VillagerAssignUIElement* templ = uiElementPrefab.Get())
        templ->GetGameObject().SetActive(false);
}

void VillagerAssignUI::Start() {
    // Sets the badge from the present state at once, without waiting for the next housing pass to
    // announce itself.
    OnHousingChecked();
    GlobalNPCManager* npcs = GlobalNPCManager::Instance();
    if (!npcs) return;
    engine::Ref<VillagerAssignUI> self(this);
    SubscribeWhileAlive(npcs->OnHousingChecked, [self] {
        if (VillagerAssignUI* ui = self.Get()) ui->OnHousingChecked();
    });
}

// Without a level, a tower or a manager the badge goes off. IsHealthy also guards the dereference
// that follows it, so the order of the two conditions matters.
void VillagerAssignUI::OnHousingChecked() {
    bool isSomeoneInTower = false;
    const LevelController* level = LevelController::Current();
    const CenterTowerBuilding* tower = level ? level->GetCenterTowerBuilding() : nullptr;
    if (GlobalNPCManager* npcs = GlobalNPCManager::Instance(); npcs && tower)
        for (const engine::Ref<Villager>& villager : npcs->Villagers())
            if (IsHealthy(villager.Get()) && villager->AssignedBuilding() == tower)
                isSomeoneInTower = true;
    if (engine::GameObject* badge = buttonNotificationObject.Get())
        badge->SetActive(isSomeoneInTower);
}

bool VillagerAssignUI::IsBadgeShown() const {
    const engine::GameObject* badge = buttonNotificationObject.Get();
    return badge && badge->IsActiveSelf();
}

// All rows are hidden first and only those of current buildings are shown again, so a row whose
// building no longer qualifies stays hidden. Each shown row is initialized on every opening, which
// picks up targets and capacities changed since the last one.
void VillagerAssignUI::Initialize() {
    if (engine::Button* open = showVillagerAssignUIButton.Get())
        open->GetGameObject().SetActive(false);
    RefreshTotal();
    for (const engine::Ref<VillagerAssignUIElement>& row : _uiElements)
        if (row) row->GetGameObject().SetActive(false);
    if (const LevelController* level = LevelController::Current()) {
        const CenterTowerBuilding* tower = level->GetCenterTowerBuilding();
        for (const engine::Ref<VillagerAssignBuilding>& ref : level->VillagerAssignBuildings()) {
            VillagerAssignBuilding* building = ref.Get();
            // A level below 1 means not built yet, so such a building gets no row.
            if (!building || building->Level() < 1 || building == tower) continue;
            if (VillagerAssignUIElement* row = RowFor(*building)) {
                row->GetGameObject().SetActive(true);
                row->Initialize(*this, *building);
            }
        }
    }
    if (engine::GameObject* hand = tutorialHandObject.Get()) hand->SetActive(false);
    // Shown last, once the total and the rows hold current values.
    ShowPopUp(0);
}

// Rows are kept between openings and matched by building, so reopening reuses a row instead of
// adding a second one for the same building.
VillagerAssignUIElement* VillagerAssignUI::RowFor(VillagerAssignBuilding& building) {
    for (const engine::Ref<VillagerAssignUIElement>& row : _uiElements)
        if (row && row->GetVillagerAssignBuilding() == &building) return row.Get();
    VillagerAssignUIElement* templ = uiElementPrefab.Get();
    engine::Transform* parent = uiElementsParent.Get();
    if (!templ || !parent) {
        engine::Log::Error("VillagerAssignUI '" + GetGameObject().Name() +
                           "' has no row template or row parent; building '" +
                           building.GetGameObject().Name() + "' gets no row");
        return nullptr;
    }
    engine::GameObject* made =
        engine::Runtime::Current().Instantiate(templ->GetGameObject(), parent);
    made->SetName("Row " + building.GetGameObject().Name());
    // Awake switched the template off, so the copy is switched on explicitly rather than left in
    // the state it was copied with.
    made->SetActive(true);
    auto* row = made->GetComponent<VillagerAssignUIElement>();
    _uiElements.push_back(row);
    return row;
}

std::vector<VillagerAssignUIElement*> VillagerAssignUI::ShownRows() const {
    std::vector<VillagerAssignUIElement*> rows;
    // Hidden rows still remember their building, so the active test is what keeps them out. The
    // building test drops rows whose reference has become empty.
    for (const engine::Ref<VillagerAssignUIElement>& row : _uiElements)
        if (row && row->GetGameObject().IsActiveSelf() && row->GetVillagerAssignBuilding())
            rows.push_back(row.Get());
    return rows;
}

void VillagerAssignUI::RefreshTotal() {
    if (engine::Text* total = totalVillagersCountText.Get())
        total->SetText(IntegerExtensions::LargeIntToString(CountVillagersWithHealth()));
}

// Brings back the open button that Initialize hid.
void VillagerAssignUI::HidePopUp() {
    UIPopUp::HidePopUp();
    if (engine::Button* open = showVillagerAssignUIButton.Get())
        open->GetGameObject().SetActive(true);
}

void VillagerAssignUI::ShowButton() {
    if (engine::Button* open = showVillagerAssignUIButton.Get())
        open->GetGameObject().SetActive(true);
}

void VillagerAssignUI::ShowTutorialHand() {
    if (engine::GameObject* hand = tutorialHandObject.Get()) hand->SetActive(true);
}

// The row has already stored its new target when it calls this, so the sum below includes the
// player's choice.
void VillagerAssignUI::OnASellingCountSliderChanged(VillagerAssignUIElement& changedUIElement) {
    const VillagerAssignBuilding* changed = changedUIElement.GetVillagerAssignBuilding();
    // Houses give up their villagers first, then the other buildings.
    std::vector<VillagerAssignUIElement*> rows = ShownRows();
    // Being first only matters within a turn, as the lowering takes one unit per building each
    // time round. With a house at 2 and a workplace at 3, an excess of 1 costs the house one; an
    // excess of 2 costs each of them one. The stable partition keeps the row order inside both
    // groups.
    std::stable_partition(rows.begin(), rows.end(), [](VillagerAssignUIElement* row) {
        return dynamic_cast<HouseBuilding*>(row->GetVillagerAssignBuilding()) != nullptr;
    });
    std::vector<TargetFit> fits;
    for (VillagerAssignUIElement* row : rows) {
        VillagerAssignBuilding* building = row->GetVillagerAssignBuilding();
        // The changed building is fixed so that the player's choice wins, and an empty building
        // keeps its target though it counts in the sum. With 5 healthy villagers, a changed target
        // of 4, an occupied house at 2 and an empty building at 1, the sum is 7 and the house
        // drops to 0.
        fits.push_back({building->TargetAssignedVillagersCount(),
                        building != changed && !building->Villagers().empty()});
    }
    LowerTargetsToFit(fits, CountVillagersWithHealth());
    for (size_t i = 0; i < rows.size(); ++i) {
        VillagerAssignBuilding* building = rows[i]->GetVillagerAssignBuilding();
        // Only lowered targets are written back. Refresh moves the slider without notifying, so
        // these updates don't come back here as further slider changes.
        if (fits[i].target == building->TargetAssignedVillagersCount()) continue;
        building->SetSavedTargetAssignedVillagersCount(fits[i].target);
        rows[i]->Refresh();
    }
    // Runs after all targets are stored, so the villagers are housed by the new numbers, not the
    // old ones.
    if (GlobalNPCManager* npcs = GlobalNPCManager::Instance()) npcs->CheckHousingForVillagers(true);
    changedUIElement.Refresh();
    RefreshTotal();
}

}  // namespace game
