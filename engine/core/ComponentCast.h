#pragma once
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// Casts from a component to any class it may be (a derived component, a base,
// an interface reached through multiple inheritance) without dynamic_cast on
// the hot path. Every attached component carries a small number naming its
// concrete class, given when it is attached (so it is fully built). For a
// wanted type, the offset that the cast adds to the component's address is
// the same for every object of one concrete class, so it is learnt once by
// dynamic_cast and then read from a table indexed by that number.
//
// The tables are filled on the frame thread; components are looked up there
// only.
class ComponentCast {
public:
    // The number of a concrete class; never 0, which stands for "not yet
    // attached" and always takes the dynamic_cast path.
    static uint32_t ClassNumber(const std::type_info& concreteType);

    // C is Component or a class derived from it (a template parameter only
    // so that this header need not see Component's definition).
    template <class T, class C>
    static T* To(C* c) {
        static_assert(std::is_base_of_v<Component, C>);
        if constexpr (std::is_base_of_v<T, C>) {
            return c;
        } else {
            // Offsets are counted from the Component part of the object.
            char* base = reinterpret_cast<char*>(static_cast<Component*>(c));
            const uint32_t number = c->_classNumber;
            const std::vector<int32_t>& offsets = Offsets<T>();
            if (number < offsets.size()) {
                const int32_t offset = offsets[number];
                if (offset == kNoCast) return nullptr;
                if (offset != kUnknown) return static_cast<T*>(static_cast<void*>(base + offset));
            }
            return Learn<T>(c, base);
        }
    }

private:
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNoCast = INT32_MIN + 1;

    template <class T>
    static std::vector<int32_t>& Offsets() {
        static std::vector<int32_t> offsets;
        return offsets;
    }

    template <class T, class C>
    static T* Learn(C* c, char* base) {
        T* t = dynamic_cast<T*>(c);
        const uint32_t number = c->_classNumber;
        if (number == 0) return t;
        const int32_t offset =
            t ? static_cast<int32_t>(reinterpret_cast<char*>(static_cast<void*>(t)) - base)
              : kNoCast;
        Remember(Offsets<T>(), number, offset);
        return t;
    }
    static void Remember(std::vector<int32_t>& offsets, uint32_t number, int32_t offset);
};

}  // namespace engine
