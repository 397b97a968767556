#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, and
// the object's place in the hierarchy. The transform owns its children's
// objects; the world matrix is cached and recomputed when a local value of the
// transform or of one of its ancestors changed. References to a transform read
// as null once its object is destroyed.
class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    ~Transform() override;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return _owner; }

    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& r);
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const { return QuaternionToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& r);
    Vector3 EulerAngles() const { return QuaternionToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);
    // Scale of the object in the world, ignoring skew from rotated parents.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vectors::Forward; }
    Vector3 Right() const { return Rotation() * Vectors::Right; }
    Vector3 Up() const { return Rotation() * Vectors::Up; }
    void SetForward(const Vector3& direction) { SetRotation(LookRotation(direction)); }
    // Turns the object so that its forward points at the target.
    void LookAt(const Vector3& target, const Vector3& up = Vectors::Up);
    void Translate(const Vector3& delta, bool isWorldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool isWorldSpace = false);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    const Matrix4& LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;

    Transform* Parent() const { return _parent; }
    Transform* Root();
    // Moves the object under a new parent (null: to the root of its scene).
    // With worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(size_t index) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // Finds a descendant by a path of child names separated by '/'.
    Transform* Find(std::string_view path) const;

    // Bumped whenever the world pose of this transform may have changed;
    // services that mirror poses (colliders, renderers) compare it.
    uint64_t PoseVersion() const;

private:
    friend class GameObject;
    friend class Scene;
    friend class ObjectCloner;
    friend class Runtime;

    void MarkWorldDirty();
    void UpdateWorld() const;
    std::unique_ptr<GameObject> DetachChild(GameObject& child);

    GameObject& _owner;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation = IdentityRotation();
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;

    mutable Matrix4 _world{1.0f};
    mutable Quaternion _worldRotation = IdentityRotation();
    mutable bool _isWorldDirty = true;
    uint64_t _localVersion = 0;
};

}  // namespace engine
