/*
 * Sets the two callbacks through which a read turns asset and prefab paths into loaded objects,
 * passing the reading context on to Resources and PrefabLibrary.
 */
#include "engine/data/ContentResolvers.h"

#include "engine/core/FieldContext.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"

namespace engine {

void ContentResolvers::Install(ReadContext& context) {
    context.resolveAsset = [](const std::string& path, std::type_index type, ReadContext& c) -> Object* {
        return Resources::LoadAsset(path, type, &c);
    };
    context.resolvePrefab = [](const std::string& path, ReadContext& c) -> GameObject* {
        return PrefabLibrary::Load(path, &c);
    };
}

}  // namespace engine
