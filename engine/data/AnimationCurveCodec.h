/*
 * Reads and writes a curve field by way of Value. Reading gathers the keys in a separate list and
 * replaces the curve only at the end, reporting faults to the context under a path of nested
 * scopes; the curve's constructor then puts the keys in time order. Writing gives the object form
 * with all four members of each key, whichever form was read.
 */
#pragma once
// Content form of a designer-drawn curve, for reflected AnimationCurve fields:
//   {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, ...]}
// or the bare list of keys. Missing key members read as 0; a step tangent is
// written "Infinity" or "-Infinity".
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/data/AnimationCurve.h"

namespace engine {

namespace curvecodec {

// isTimeMember is passed as true for a key's value as well as its time: both must be plain
// numbers, and only tangents may be infinite text. That text is matched exactly, so "infinity" is
// a type error, and out then keeps what it held.
inline bool ReadKeyNumber(const Value& v, float& out, bool isTimeMember, ReadContext& c) {
    if (v.IsNumber()) return codec::ReadFloat(v, out, c, "a number");
    if (!isTimeMember && v.IsString() && (v.AsString() == "Infinity" || v.AsString() == "-Infinity")) {
        const float inf = std::numeric_limits<float>::infinity();
        out = v.AsString() == "Infinity" ? inf : -inf;
        return true;
    }
    codec::TypeError(c, isTimeMember ? "a number" : "a number, \"Infinity\" or \"-Infinity\"", v);
    return false;
}

// False (with an error in the context) when the key cannot be used.
inline bool ReadKey(const Value& v, Keyframe& key, ReadContext& c) {
    if (!v.IsObject()) {
        codec::TypeError(c, "a key {time, value, inTangent, outTangent}", v);
        return false;
    }
    // The read stands left of && below, so a bad time doesn't keep a bad value from being reported
    // too. Bad tangents and unknown members are reported but don't cost the key its place.
    bool isUsable = true;
    for (const Value::Member& m : v.AsObject()) {
        ReadContext::Scope scope(c, m.first);
        if (m.first == "time")
            isUsable = ReadKeyNumber(m.second, key.time, true, c) && isUsable;
        else if (m.first == "value")
            isUsable = ReadKeyNumber(m.second, key.value, true, c) && isUsable;
        else if (m.first == "inTangent")
            ReadKeyNumber(m.second, key.inTangent, false, c);
        else if (m.first == "outTangent")
            ReadKeyNumber(m.second, key.outTangent, false, c);
        else
            c.Error("unknown key member '" + m.first + "'");
    }
    return isUsable;
}

// JSON has no infinite number, so an infinite tangent goes out as text.
inline Value WriteKeyNumber(float f) {
    if (std::isinf(f)) return Value(f > 0 ? "Infinity" : "-Infinity");
    return Value(codec::ShortestDouble(f));
}

}  // namespace curvecodec

template <>
struct FieldCodec<AnimationCurve> : PlainCopy<AnimationCurve> {
    static std::string TypeName() { return "curve"; }

    // A curve that cannot be read at all keeps its current keys; single bad
    // keys are reported and left out.
    static void Read(AnimationCurve& m, const Value& v, ReadContext& c) {
        const Value* keys = &v;
        // Held by pointer because only the object form opens this scope, yet it must last through
        // the loop so that key errors carry "keys" in their path.
        std::unique_ptr<ReadContext::Scope> scope;
        if (v.IsObject()) {
            keys = v.Find("keys");
            for (const Value::Member& member : v.AsObject())
                if (member.first != "keys") c.Error("unknown curve member '" + member.first + "'");
            if (!keys) {
                c.Error("a curve needs \"keys\"");
                return;
            }
            scope = std::make_unique<ReadContext::Scope>(c, "keys");
        }
        if (!keys->IsArray()) {
            codec::TypeError(c, "a curve {\"keys\": [...]} or a list of keys", *keys);
            return;
        }
        std::vector<Keyframe> read;
        for (size_t i = 0; i < keys->Size(); ++i) {
            ReadContext::Scope keyScope(c, i);
            Keyframe key;
            if (curvecodec::ReadKey(keys->AsArray()[i], key, c)) read.push_back(key);
        }
        // An empty list, or one whose keys were all left out, gives an empty curve, which
        // evaluates to 0.
        m = AnimationCurve(std::move(read));
    }

    static Value Write(const AnimationCurve& m, const WriteContext&) {
        Value keys = Value::MakeArray();
        for (const Keyframe& k : m.Keys()) {
            Value key = Value::MakeObject();
            key.Add("time", curvecodec::WriteKeyNumber(k.time));
            key.Add("value", curvecodec::WriteKeyNumber(k.value));
            key.Add("inTangent", curvecodec::WriteKeyNumber(k.inTangent));
            key.Add("outTangent", curvecodec::WriteKeyNumber(k.outTangent));
            keys.Push(std::move(key));
        }
        Value out = Value::MakeObject();
        out.Add("keys", std::move(keys));
        return out;
    }
};

}  // namespace engine
