/*
 * Registers LayoutElement and publishes its fields by name through reflection; the values are read
 * elsewhere, by layout groups and the layout snapshot.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/TypeInfo.h"

namespace engine {

ENGINE_REGISTER_TYPE(LayoutElement)

void LayoutElement::Reflect(TypeBuilder& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace engine
