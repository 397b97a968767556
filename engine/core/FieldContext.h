#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class Object;
class GameObject;

// State of reading configuration fields from one file: the JSON path for
// error lines, the objects known by local id, references waiting for their
// targets, and where assets and prefabs come from.
class ReadContext {
public:
    // Error lines logged per file; past them errors are only counted, and one
    // line at the end says how many were not shown.
    static constexpr int kMaxLoggedErrors = 100;

    explicit ReadContext(std::string file) : _file(std::move(file)) {}
    ~ReadContext();
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    const std::string& File() const { return _file; }
    // Logs "file: $.path: message" and counts the error.
    void Error(const std::string& message);
    int ErrorCount() const { return _errorCount; }
    std::string PathText() const;

    // Enters a member or an element of the JSON path while alive.
    class Scope {
    public:
        Scope(ReadContext& c, const std::string& member);
        Scope(ReadContext& c, size_t index);
        ~Scope() { _c._path.pop_back(); }
        Scope(const Scope&) = delete;
    private:
        ReadContext& _c;
    };

    void RegisterLocal(int64_t id, Object* object);
    Object* FindLocal(int64_t id) const;
    // Assigns a reference once every object of the file exists. assign returns
    // false when the target is not of the expected type.
    void DeferReference(int64_t id, std::function<bool(Object*)> assign, std::string expectedType);
    void ResolveReferences();

    // Installed by the content layer; null when nothing can be resolved.
    std::function<Object*(const std::string& path, std::type_index type, ReadContext&)> resolveAsset;
    std::function<GameObject*(const std::string& path, ReadContext&)> resolvePrefab;

private:
    void Report(const std::string& path, const std::string& message);

    struct Deferred {
        int64_t id;
        std::function<bool(Object*)> assign;
        std::string expectedType;
        std::string path;
    };
    std::string _file;
    std::vector<std::string> _path;
    int _errorCount = 0;
    std::unordered_map<int64_t, Object*> _locals;
    std::vector<Deferred> _deferred;
};

// Writing fields: how a reference to an object is written.
struct WriteContext {
    std::function<Value(const Object*)> writeReference;
};

// Copying fields from one object tree to its clone: references to objects of
// the original tree are turned into references to their copies.
struct CopyContext {
    std::unordered_map<const Object*, Object*> remap;
    Object* Map(Object* o) const {
        auto it = remap.find(o);
        return it == remap.end() ? o : it->second;
    }
};

}  // namespace engine
