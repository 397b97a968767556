/*
 * Reduces a preferences store and an optional hero to one 64-bit number. Of feeds a single running
 * hash with each key, the type of its value and the value, then with the hero part; ToHex turns
 * the result into text. Every byte depends on those before it, so changing the order, the widths
 * or the markers changes all digests.
 */
#include "app/StateHash.h"

#include <cmath>
#include <cstring>
#include <variant>

#include "engine/core/Math.h"
#include "engine/data/PreferencesStore.h"

namespace app {
namespace {

class Fnv1a64 {
public:
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            _hash ^= bytes[i];
            _hash *= 0x100000001b3ull;
        }
    }
    // Little-endian whatever the machine, so the digest reads the same everywhere.
    void Integer(uint64_t value) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
        Bytes(bytes, sizeof bytes);
    }
    // The length goes first, so "ab" then "c" differs from "a" then "bc".
    void Text(const std::string& text) {
        Integer(text.size());
        Bytes(text.data(), text.size());
    }
    uint64_t Value() const { return _hash; }

private:
    uint64_t _hash = 0xcbf29ce484222325ull;
};

int64_t Rounded(float value, float unitsPerOne) {
    return static_cast<int64_t>(std::llround(static_cast<double>(value) * unitsPerOne));
}

}  // namespace

uint64_t StateHash::Of(const engine::PreferencesStore& store,
                       const std::optional<HeroState>& hero) {
    Fnv1a64 hash;
    for (const std::string& key : store.Keys()) {
        const std::optional<engine::PreferenceValue> value = store.Get(key);
        // Skipped before the key is hashed, so a key without a value leaves no trace.
        if (!value) continue;
        hash.Text(key);
        // The type is part of the digest: an int 0 and a float 0.0 have the same zero bits but
        // must differ.
        hash.Integer(value->index());
        if (const auto* i = std::get_if<int32_t>(&*value)) {
            hash.Integer(static_cast<uint64_t>(static_cast<int64_t>(*i)));
        } else if (const auto* f = std::get_if<float>(&*value)) {
            // Saved floats are hashed by their exact bits, unlike the hero's, so even 0.0 and -0.0
            // differ.
            uint32_t bits = 0;
            std::memcpy(&bits, f, sizeof bits);
            hash.Integer(bits);
        } else {
            hash.Text(std::get<std::string>(*value));
        }
    }
    // The marker tells a missing hero from one standing at the origin with no health.
    hash.Text(hero ? "hero" : "no hero");
    if (hero) {
        for (float axis : {hero->position.x, hero->position.y, hero->position.z})
            hash.Integer(static_cast<uint64_t>(Rounded(axis, 1000.0f)));
        hash.Integer(static_cast<uint64_t>(Rounded(hero->health, 1000.0f)));
    }
    return hash.Value();
}

std::string StateHash::ToHex(uint64_t hash) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, lowest four bits first, so small values keep their leading zeros: 0x1f
    // ends in "001f".
    for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<size_t>(i)] = kDigits[hash & 0xf];
    return text;
}

}  // namespace app
