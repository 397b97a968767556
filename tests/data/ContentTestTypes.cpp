/*
 * Registers the three engine-derived test types; TestDrop is not registered.
 */
#include "ContentTestTypes.h"

#include "engine/core/GameObject.h"

namespace testcontent {
ENGINE_REGISTER_TYPE(TestItemData)
ENGINE_REGISTER_TYPE(TestTurret)
ENGINE_REGISTER_TYPE(TestLimitsData)
}  // namespace testcontent
