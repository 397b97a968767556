#pragma once
#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// A 64-bit digest of the values a layout reads. Two equal stamps mean the
// values were (with overwhelming likelihood) the same, so the layout they
// produced still holds. Floats are taken by their bits: a value written back
// unchanged keeps the stamp.
class LayoutStamp {
public:
    void Add(uint64_t word) {
        _hash = (_hash ^ word) * 0x9E3779B97F4A7C15ull;
        _hash ^= _hash >> 29;
    }
    void Add(bool value) { Add(static_cast<uint64_t>(value ? 1 : 2)); }
    void Add(int value) {
        Add(static_cast<uint64_t>(static_cast<uint32_t>(value)) | (uint64_t{1} << 40));
    }
    void Add(float value) {
        Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value)) | (uint64_t{1} << 41));
    }
    void Add(const void* pointer) {
        Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)));
    }
    void Add(const Vector2& v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const Vector4& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
        Add(v.w);
    }
    void Add(const Quaternion& q) { Add(Vector4{q.x, q.y, q.z, q.w}); }
    void Add(std::string_view text) {
        Add(static_cast<uint64_t>(text.size()));
        uint64_t word = 0;
        size_t filled = 0;
        for (char c : text) {
            word = (word << 8) | static_cast<unsigned char>(c);
            if (++filled == 8) {
                Add(word);
                word = 0;
                filled = 0;
            }
        }
        if (filled) Add(word);
    }

    uint64_t Value() const { return _hash; }

private:
    uint64_t _hash = 0xCBF29CE484222325ull;
};

}  // namespace engine
