#pragma once
#include <memory>

namespace engine {

class Object;

// Shared by an object and every reference to it; cleared when the object is
// destroyed, so references read as null from that moment on.
struct ObjectHandle {
    Object* target = nullptr;
};

// Base of scene objects and components: identity and the handle that weak
// references hold.
class Object {
public:
    Object() : _handle(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _handle->target = nullptr; }

    // False from the moment Destroy is called on it.
    bool IsAlive() const { return _handle->target != nullptr; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }

protected:
    friend class Runtime;
    // Marks the object as gone for everyone who refers to it.
    void Invalidate() { _handle->target = nullptr; }

private:
    std::shared_ptr<ObjectHandle> _handle;
};

}  // namespace engine
