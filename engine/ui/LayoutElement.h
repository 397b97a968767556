#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class TypeBuilder;

// What a child asks of the layout group that places it. Negative sizes and
// weights mean "not set".
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
    // Share of the extra space when the group controls the child's size.
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    static void Reflect(TypeBuilder& t);
};

}  // namespace engine
