#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPopUp.h"

namespace game {

class ItemData;

// Announces a kind a merge made for the first time: the icon grows in, then
// the close area fades in and takes taps.
class NewItemUnlockedPopUp : public UIPopUp {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::CanvasGroup> closeButtonAreaCanvasGroup;

    static void Reflect(engine::TypeBuilder& t);

    static std::string TitleFor(const ItemData& data);
    void Initialize(ItemData* itemData);
};

}  // namespace game
