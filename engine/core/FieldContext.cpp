/*
 * Tracks the JSON path and errors of one file being read, and links its id references at the end.
 * Scopes push and pop path parts as the codecs descend, while objects are registered and
 * references queued. ResolveReferences must run after the last object is registered, and while the
 * fields that the queued callbacks write to are still in place.
 */
#include "engine/core/FieldContext.h"

#include "engine/core/Log.h"

namespace engine {

ReadContext::~ReadContext() {
    if (_errorCount > kMaxLoggedErrors)
        Log::Error(_file + ": " + std::to_string(_errorCount - kMaxLoggedErrors) +
                   " more errors not shown");
}

void ReadContext::Error(const std::string& message) {
    Report(PathText(), message);
}

// A file full of faults would otherwise write a line for each.
void ReadContext::Report(const std::string& path, const std::string& message) {
    // Counted before the test, so 103 errors log 100 lines and the destructor reports 3 more.
    ++_errorCount;
    if (_errorCount <= kMaxLoggedErrors) Log::Error(_file + ": " + path + ": " + message);
}

std::string ReadContext::PathText() const {
    std::string text = "$";
    for (const std::string& p : _path) text += p;
    return text;
}

ReadContext::Scope::Scope(ReadContext& c, const std::string& member) : _c(c) {
    _c._path.push_back("." + member);
}

ReadContext::Scope::Scope(ReadContext& c, size_t index) : _c(c) {
    _c._path.push_back("[" + std::to_string(index) + "]");
}

void ReadContext::RegisterLocal(int64_t id, Object* object) {
    // On a duplicate id, emplace keeps the first object.
    if (!_locals.emplace(id, object).second) Error("id " + std::to_string(id) + " is used twice");
}

Object* ReadContext::FindLocal(int64_t id) const {
    auto it = _locals.find(id);
    return it == _locals.end() ? nullptr : it->second;
}

void ReadContext::DeferReference(int64_t id, std::function<bool(Object*)> assign, std::string expectedType) {
    // The path is saved as text now, because its scopes will have closed by the time the reference
    // is resolved.
    _deferred.push_back({id, std::move(assign), std::move(expectedType), PathText()});
}

void ReadContext::ResolveReferences() {
    for (Deferred& d : _deferred) {
        Object* target = FindLocal(d.id);
        if (!target)
            Report(d.path, "dangling reference to id " + std::to_string(d.id));
        else if (!d.assign(target))
            Report(d.path, "id " + std::to_string(d.id) + " is not a " + d.expectedType);
    }
    _deferred.clear();
}

}  // namespace engine
