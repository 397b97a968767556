#include "ContentTestTypes.h"

namespace testcontent {
ENGINE_REGISTER_TYPE(TestItemData)
ENGINE_REGISTER_TYPE(TestTurret)
}  // namespace testcontent
