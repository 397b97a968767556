/*
 * Runs the option choice for one building at a time and holds the other askers in a queue.
 * Initialize either opens the screen or queues the building; Open fills the cards and picks one,
 * which passes through AnOptionSelected just as a tap does. Each pick is handed to the building at
 * once, so confirming merely closes the screen, tells the building and moves on to the queue. The
 * building being decided, the queue and the cards are held as references that are checked before
 * use, because their objects may vanish in the meantime.
 */
#include "game/building/BuildingOptionSelectUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/world/tween/Tweens.h"
#include "game/building/Building.h"
#include "game/building/BuildingOption.h"
#include "game/building/BuildingOptionUIElement.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"
#include "game/quests/QuestUI.h"
#include "game/quests/QuestsManager.h"
#include "game/ui/UIGamePlay.h"

namespace game {

ENGINE_REGISTER_TYPE(BuildingOptionSelectUI)

void BuildingOptionSelectUI::Reflect(engine::TypeBuilder& t) {
    t.Field("canvasGroup", &BuildingOptionSelectUI::canvasGroup)
        .Field("confirmButtonObject", &BuildingOptionSelectUI::confirmButtonObject);
}

BuildingOptionSelectUI* BuildingOptionSelectUI::Find() {
    // The screen linked from the play UI wins; the search through the scene is for when a link in
    // that chain is null.
    if (auto* ui = engine::Runtime::Current().FindObjectOfType<UIManager>(true))
        if (UIGamePlay* play = ui->gamePlay.Get())
            if (BuildingOptionSelectUI* select = play->BuildingOptionSelectUI.Get()) return select;
    return engine::Runtime::Current().FindObjectOfType<BuildingOptionSelectUI>(true);
}

void BuildingOptionSelectUI::Awake() {
    // The screen may be asked for before it was ever shown, so the binding
    // is made by whichever comes first.
    if (_isConfirmBound) return;
    engine::GameObject* confirm = confirmButtonObject.Get();
    engine::Button* button = confirm ? confirm->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // The flag is set once a button has been found, so a missing button is looked for again at the
    // next Open, while a found one is never bound twice.
    _isConfirmBound = true;
    engine::Ref<BuildingOptionSelectUI> self(this);
    SubscribeWhileAlive(button->onClick, [self] {
        if (BuildingOptionSelectUI* ui = self.Get()) ui->OnClickConfirm();
    });
}

bool BuildingOptionSelectUI::IsOpen() const {
    // This reads the object's own active flag, so hiding a parent does not count as closing the
    // screen.
    return GetGameObject().IsActiveSelf();
}

bool BuildingOptionSelectUI::IsAsked(const Building& building) const {
    // Covers the building on screen as well as those waiting, so asking twice does not queue a
    // building twice.
    if (_building.Get() == &building) return true;
    return std::any_of(_queued.begin(), _queued.end(),
                       [&](const auto& b) { return b.Get() == &building; });
}

void BuildingOptionSelectUI::Initialize(Building& building) {
    // If the building being decided has been destroyed, the reference is empty and the new one
    // opens straight away, even though the screen is still active.
    if (IsOpen() && _building) {
        // The screen decides one building at a time; the others wait their turn.
        if (!IsAsked(building)) _queued.emplace_back(&building);
        return;
    }
    Open(building);
}

void BuildingOptionSelectUI::Open(Building& building) {
    BuildingLevelGroup* group = building.LevelGroup();
    // Leaves before any state is touched, so a building without options does not disturb the
    // screen.
    if (!group || !group->HasOptions()) return;
    _building = &building;
    std::vector<BuildingOptionUIElement*> cards =
        GetGameObject().GetComponentsInChildren<BuildingOptionUIElement>(true);
    _uiElements.clear();
    for (BuildingOptionUIElement* card : cards) {
        // Cards are reused between buildings, so all are hidden first and those that get an option
        // are shown again by their Initialize.
        card->GetGameObject().SetActive(false);
        _uiElements.emplace_back(card);
    }
    if (engine::GameObject* confirm = confirmButtonObject.Get()) confirm->SetActive(false);

    std::vector<BuildingOptionUIElement*> shown;
    const auto& options = group->Options();
    for (size_t i = 0; i < options.size(); ++i) {
        BuildingOption* option = options[i].Get();
        if (!option) continue;
        // Cards and options are paired by position: a null option leaves its card hidden, so {A,
        // null, C} uses cards 0 and 2. With two cards, C at index 2 is logged and not offered.
        if (i >= cards.size()) {
            engine::Log::Error("BuildingOptionSelectUI '" + GetGameObject().Name() + "' has " +
                               std::to_string(cards.size()) + " cards for the " +
                               std::to_string(options.size()) + " options of \"" + group->ID() +
                               "\"; the others are not offered");
            break;
        }
        cards[i]->Initialize(*this, *option);
        shown.push_back(cards[i]);
    }

    GetGameObject().SetActive(true);
    Awake();  // binds the confirm button when the screen never woke before
    if (!shown.empty()) {
        // The cards must be filled by now, because AnOptionSelected takes the option from the
        // card. It also brings back the confirm button hidden above.
        AnOptionSelected(
            *shown[engine::Random::Current().Range(0, static_cast<int>(shown.size()))]);
    } else {
        // No card to show the options on: the level still gets a look.
        engine::Log::Error("BuildingOptionSelectUI '" + GetGameObject().Name() +
                           "' has no cards; \"" + group->ID() + "\" takes its first option");
        for (const auto& option : options)
            if (option) {
                building.ABuildingOptionSelected(*option);
                break;
            }
        if (engine::GameObject* confirm = confirmButtonObject.Get()) confirm->SetActive(true);
    }

    if (engine::CanvasGroup* fade = canvasGroup.Get()) {
        // An earlier fade is stopped before alpha is reset, or both would write to it.
        _fadeTween.Kill();
        fade->alpha = 0;
        _fadeTween = engine::Tweens::Value(
            0, 1, kFadeInSeconds, [fade](float a) { fade->alpha = a; }, fade);
    }
    StartSequence(HideDisplaysNextFrame());
}

engine::Sequence BuildingOptionSelectUI::HideDisplaysNextFrame() {
    // The quest panel is usually hidden by now through AnOptionSelected; the player's display goes
    // here, one frame after opening.
    co_await engine::NextFrame{};
    ShowPlayerAndQuests(false);
}

void BuildingOptionSelectUI::ShowPlayerAndQuests(bool isShown) {
    if (GameManager* gm = GameManager::Instance())
        if (Player* player = gm->Player.Get())
            isShown ? player->ShowDisplay() : player->HideDisplay();
    if (QuestsManager* quests = QuestsManager::Instance())
        if (QuestUI* ui = quests->UI()) isShown ? ui->Show() : ui->Hide();
}

void BuildingOptionSelectUI::AnOptionSelected(BuildingOptionUIElement& uiElement) {
    Building* building = _building.Get();
    BuildingOption* option = uiElement.Option();
    if (!building || !option) return;
    if (QuestsManager* quests = QuestsManager::Instance())
        if (QuestUI* ui = quests->UI()) ui->Hide();
    // Clearing all cards before marking the new one leaves a single card selected.
    for (const auto& card : _uiElements)
        if (card) card->SetIsSelected(false);
    uiElement.SetIsSelected(true);
    building->ABuildingOptionSelected(*option);
    if (engine::GameObject* confirm = confirmButtonObject.Get()) confirm->SetActive(true);
}

void BuildingOptionSelectUI::OnClickConfirm() {
    // A click arriving after the screen has closed must not confirm again.
    if (!IsOpen()) return;
    _fadeTween.Kill();
    GetGameObject().SetActive(false);
    if (Building* building = _building.Get()) building->BuildingOptionConfirmed();
    _building = nullptr;
    // The displays return before the next building is opened; the other way round, the quest panel
    // that Open has just hidden would reappear.
    ShowPlayerAndQuests(true);
    OpenNextQueued();
}

void BuildingOptionSelectUI::OpenNextQueued() {
    while (!_queued.empty()) {
        Building* next = _queued.front().Get();
        _queued.pop_front();
        if (!next) continue;
        BuildingLevelGroup* group = next->LevelGroup();
        // A building may have received its choice, or changed level, while it waited, so it is
        // asked again here. Passing this check also means it has options, so Open will not turn it
        // away.
        if (!group || !group->IsWaitingForOption()) continue;
        Open(*next);
        // One building is opened and the rest stay queued until the next confirm.
        return;
    }
}

std::vector<BuildingOptionUIElement*> BuildingOptionSelectUI::Cards() const {
    std::vector<BuildingOptionUIElement*> cards;
    // Open leaves cards without an option inactive, so the active ones are those on offer.
    for (const auto& card : _uiElements)
        if (card && card->GetGameObject().IsActiveSelf()) cards.push_back(card.Get());
    return cards;
}

}  // namespace game
