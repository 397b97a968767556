#pragma once
#include "game/ui/UIPopUp.h"

namespace game {

// The screen at the end of a level, telling success or failure.
class UILevelEnd : public UIPopUp {
public:
    static void Reflect(engine::TypeBuilder& t) { UIPopUp::Reflect(t); }
    void Show(bool isSuccess) { _isSuccess = isSuccess; }
    bool IsSuccess() const { return _isSuccess; }

private:
    bool _isSuccess = false;
};

}  // namespace game
