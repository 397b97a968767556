#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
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
    // The tap area that closes it, usable once the icon has grown in.
    engine::Ref<engine::Button> closeButton;

    static void Reflect(engine::TypeBuilder& t);

    static std::string TitleFor(const ItemData& data);
    void Initialize(ItemData* itemData);

private:
    bool _isCloseBound = false;
};

}  // namespace game
