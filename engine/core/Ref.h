#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to a scene object or component. It reads as null once the
// target is destroyed; nothing in the game holds a raw pointer across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    T* Get() const { return (_handle && _handle->target) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    void Reset(T* target = nullptr) {
        _ptr = target;
        if (!target) {
            _handle.reset();
            return;
        }
        // Interfaces reach their object through the Object base of the
        // concrete class.
        if constexpr (std::is_base_of_v<Object, T>) {
            _handle = static_cast<const Object*>(target)->Handle();
        } else {
            _handle = dynamic_cast<const Object*>(target)->Handle();
        }
    }

private:
    T* _ptr = nullptr;
    std::shared_ptr<ObjectHandle> _handle;
};

}  // namespace engine
