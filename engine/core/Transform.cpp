/*
 * Keeps an object's local pose, derives its world pose on demand and moves it about the hierarchy.
 * Local setters store a value and mark the subtree dirty; world readers go through UpdateWorld,
 * which brings the ancestors up to date first. World setters convert into the parent's space and
 * then use the local setters. A child's object is owned by its parent's list, and roots are handed
 * to and from the scene.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// One clock for every transform, so that a version seen once never repeats.
uint64_t NextPoseVersion() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Transform::~Transform() = default;

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& r) {
    _localRotation = glm::normalize(r);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // A dirty transform has only dirty descendants, so the walk can stop there.
    if (_isWorldDirty) return;
    _isWorldDirty = true;
    // Only the change from clean to dirty takes a new version, so ten setter calls with no world
    // read between them count once.
    _localVersion = NextPoseVersion();
    for (auto& child : _children) child->GetTransform().MarkWorldDirty();
}

void Transform::UpdateWorld() const {
    if (!_isWorldDirty) return;
    // Scale applies first, then rotation, then the move: unrotated, with scale 2 and position
    // (5,0,0), local point (1,0,0) lands at (7,0,0).
    const Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(Matrix4(1.0f), _localScale);
    if (_parent) {
        // Reading the parent's matrix cleans the parent first, so a clean transform has only clean
        // ancestors. MarkWorldDirty relies on that when it stops early.
        _world = _parent->LocalToWorldMatrix() * local;
        // Carried apart from the matrix, whose axes also hold scale.
        _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _isWorldDirty = false;
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _world;
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

uint64_t Transform::PoseVersion() const {
    // Reading the pose cleans the path to the root, so the next change below
    // an ancestor marks this transform again.
    UpdateWorld();
    return _localVersion;
}

Vector3 Transform::Position() const { return Vector3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& p) {
    // With a parent at (10,0,0), unrotated and unscaled, world (12,0,0) is stored as (2,0,0).
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& r) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* t = _parent; t; t = t->_parent) s *= t->_localScale;
    return s;
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 dir = target - Position();
    // This is the squared length: a target closer than about 1e-6 gives no usable direction, so
    // the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, up));
}

void Transform::Translate(const Vector3& delta, bool isWorldSpace) {
    SetPosition(Position() + (isWorldSpace ? delta : Rotation() * delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool isWorldSpace) {
    const Quaternion q = EulerToQuaternion(eulerDegrees);
    // Multiplying on the left turns about world axes, on the right about the object's own.
    if (isWorldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(_localRotation * q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    // Only the rotation is undone, so the vector's length is kept whatever the scale.
    return glm::inverse(Rotation()) * d;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::GetChild(size_t index) const {
    return index < _children.size() ? &_children[index]->GetTransform() : nullptr;
}

size_t Transform::SiblingIndex() const {
    if (_parent) {
        const auto& siblings = _parent->_children;
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == &_owner) return i;
        return 0;
    }
    return _owner.GetScene().RootIndex(_owner);
}

void Transform::SetSiblingIndex(size_t index) {
    if (!_parent) {
        _owner.GetScene().MoveRoot(_owner, index);
        return;
    }
    auto& siblings = _parent->_children;
    const size_t from = SiblingIndex();
    auto moving = std::move(siblings[from]);
    // The target index counts in the list without the moved object: in A, B, C, moving A to 1
    // gives B, A, C. Larger indices mean the end.
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + std::min(index, siblings.size()), std::move(moving));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

// Counts a transform as a child of itself, which lets SetParent refuse that case too.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : _children) {
        if (child->Name() != head) continue;
        if (slash == std::string_view::npos) return &child->GetTransform();
        // Siblings may share a name, so for 'a/b' a second 'a' is tried when the first has no 'b'.
        if (Transform* t = child->GetTransform().Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

// Hands ownership to the caller; the child's own parent pointer is left for SetParent to change.
std::unique_ptr<GameObject> Transform::DetachChild(GameObject& child) {
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->get() != &child) continue;
        std::unique_ptr<GameObject> owned = std::move(*it);
        _children.erase(it);
        return owned;
    }
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Read while the old parent is still linked; later these calls would give the pose under the
    // new one.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();

    std::unique_ptr<GameObject> owned =
        _parent ? _parent->DetachChild(_owner) : _owner.GetScene().DetachRoot(_owner);
    _parent = parent;
    if (parent) {
        _owner.SetScene(parent->GetGameObject().GetScene());
        parent->_children.push_back(std::move(owned));
    } else {
        _owner.GetScene().AdoptRoot(std::move(owned));
    }
    _isWorldDirty = false;  // force the walk below to mark the whole subtree
    MarkWorldDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
        // Divides by the size of the parent's scale and puts its sign back: world 6 under parent
        // -2 gives -3. The floor avoids dividing by a zero parent scale, whose sign of 0 then
        // makes the result 0.
        SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) * glm::sign(parentScale));
    }
    _owner.RefreshActiveInHierarchy();
}

}  // namespace engine
