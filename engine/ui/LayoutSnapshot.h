#pragma once
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class GameObject;
class ICanvasElement;

// What a canvas tree looked like after its last layout: per object its
// active flag, children and components, per component a stamp of the values
// the layout reads (rects and their transforms' positions, enabled flags,
// layout groups and elements, slider values, toggles, canvas groups, texts).
// Comparing a fresh record with the last one tells whether the tree needs
// laying out again. Recording reuses its buffers, so a steady tree costs no
// allocation, and it reads kinds of components from the last record while
// the components are the same, so an unchanged tree needs no type tests.
class LayoutSnapshot {
public:
    // Records the tree under root; true when the record differs from the
    // previous one (always true the first time).
    bool Record(GameObject& root);
    // Forgets the record, so the next one reports a change.
    void Clear();
    bool IsEmpty() const { return !_hasPrevious; }

private:
    struct Entry {
        const void* key = nullptr;
        const std::type_info* type = nullptr;
        uint64_t stamp = 0;
        ICanvasElement* element = nullptr;
        uint32_t kind = 0;

        bool operator==(const Entry& o) const {
            return key == o.key && type == o.type && stamp == o.stamp && kind == o.kind;
        }
    };

    void RecordObject(GameObject& object, bool isRoot);
    Entry RecordComponent(Component& component);
    static uint32_t Classify(Component& component, ICanvasElement*& element);

    std::vector<Entry> _entries;
    std::vector<Entry> _previous;
    bool _hasPrevious = false;
    // Set while recording when an element cannot stamp its inputs.
    bool _isUnknown = false;
};

}  // namespace engine
