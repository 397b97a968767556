#include "engine/core/ComponentCast.h"

#include <mutex>
#include <unordered_map>

namespace engine {

uint32_t ComponentCast::ClassNumber(const std::type_info& concreteType) {
    // Keyed by the type_info object itself, as the type registry is: classes
    // of anonymous namespaces in different files may share a name.
    static std::mutex mutex;
    static std::unordered_map<const std::type_info*, uint32_t> numbers;
    std::lock_guard lock(mutex);
    auto [it, isNew] =
        numbers.try_emplace(&concreteType, static_cast<uint32_t>(numbers.size() + 1));
    return it->second;
}

void ComponentCast::Remember(std::vector<int32_t>& offsets, uint32_t number, int32_t offset) {
    if (offsets.size() <= number) offsets.resize(number + 1, kUnknown);
    offsets[number] = offset;
}

}  // namespace engine
