#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"
#include "engine/world/physics/PhysicsWorld.h"

namespace engine {

class Behaviour;
class Collider;
class GameObject;
class Rigidbody;
class Runtime;

// The collision world of one runtime and its link to the scene: colliders
// and bodies of active objects are in the world, their poses follow their
// transforms, bodies carry their objects, and each fixed step's trigger
// contacts reach the behaviours as OnTriggerEnter, OnTriggerStay and
// OnTriggerExit.
//
// Who is told: the live behaviours on each collider's object, and on the
// object of the Rigidbody the collider moves with when that is a parent; each
// side gets the other side's collider. Stays go only to behaviours that
// override OnTriggerStay (one that does not hears one stay at most). Every enter a side was told of
// is followed by exactly one exit: at the step the shapes part, or at once when either collider is
// disabled, deactivated or destroyed (for a destroy, at the end of the frame, with the collider
// still readable but no longer alive). A destroyed collider stops counting in queries and contacts
// from the moment of the destroy call.
class PhysicsService final : public RuntimeService {
public:
    // Reads the layer table from the content when it has one.
    PhysicsService();
    ~PhysicsService() override;
    PhysicsService(const PhysicsService&) = delete;
    PhysicsService& operator=(const PhysicsService&) = delete;

    // The service of a runtime, added on first use.
    static PhysicsService& Of(Runtime& runtime);
    // The service of the current runtime.
    static PhysicsService& Current();

    PhysicsWorld& World() { return *_world; }
    CollisionLayers& Layers() { return _world->Layers(); }
    // Whether queries find triggers when the caller does not say.
    bool IsQueryingTriggers() const { return _isQueryingTriggers; }
    void SetQueryingTriggers(bool isQuerying) { _isQueryingTriggers = isQuerying; }

    // Pushes every collider's moved pose, shape, trigger flag and layer to the
    // world now. Each fixed step does it first; queries made between steps see
    // the state of the last step (colliders enabled since then: their state
    // at the query) unless this is called.
    void SyncTransforms();
    // The live collider behind a world id; null for unknown ids and destroyed
    // colliders.
    Collider* FindCollider(ColliderId id);
    size_t ColliderCount() const { return _entries.size(); }

    // Queries returning live colliders only (see PhysicsWorld for the rules).
    int OverlapSphere(const Vector3& center, float radius, LayerMask mask, QueryTriggers triggers,
                      std::span<Collider*> results);
    std::vector<Collider*> OverlapSphereAll(const Vector3& center, float radius, LayerMask mask,
                                            QueryTriggers triggers);
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                 QueryTriggers triggers, RaycastHit& hit, Collider*& collider);
    // A sphere or capsule moved along the direction (PhysicsWorld::ShapeCast).
    bool ShapeCast(const WorldShape& shape, const Vector3& direction, float maxDistance,
                   LayerMask mask, QueryTriggers triggers, RaycastHit& hit, Collider*& collider);

    void FixedStep(float dt) override;

private:
    friend class Collider;
    friend class Rigidbody;

    using Recipients = std::vector<Ref<Behaviour>>;
    // An object of the collider's chain to the root and the components stamp
    // it had when the recipients were gathered.
    struct ChainLink {
        const GameObject* object;
        std::uint64_t stamp;
        friend bool operator==(const ChainLink&, const ChainLink&) = default;
    };
    struct Entry {
        Collider* collider;   // valid while listed: removal precedes its disable's return
        Ref<Collider> alive;  // null from the destroy call on
        // Every behaviour that may hear this collider's contacts, whatever its
        // enabled state (that is checked at each call); gathered again only
        // when a component of the object or of one of its parents came or
        // went, or the object moved to another parent.
        Recipients recipients;
        std::vector<ChainLink> recipientsChain;
        // The places in recipients of those that may handle stays, in order. A
        // behaviour that stops handling them (or is destroyed) never does
        // again, so it is dropped for good.
        std::vector<std::uint32_t> stayRecipients;
    };
    struct PairKey {
        std::uint64_t low;
        std::uint64_t high;
        friend bool operator==(const PairKey&, const PairKey&) = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<std::uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high);
        }
    };
    // A contact the behaviours were told of, and which sides heard its enter.
    struct PairState {
        bool isLowTold = false;
        bool isHighTold = false;
    };

    // --- called by the components
    void AddCollider(Collider& collider);
    // Ends the collider's contacts (telling both sides) and takes it out.
    void RemoveCollider(Collider& collider);
    // Takes it out without telling anyone (a collider freed without disable).
    void ForgetCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void PushVelocity(Rigidbody& body);
    Collider* LinkedCollider(const Rigidbody& body);

    // --- stepping
    void ApplyBodyMoves();
    void PrepareBodies(float dt);
    bool LinkBody(Rigidbody& body);
    void WriteBackBodies();
    void DispatchEvents();

    // --- trigger notifications
    void HandleEvent(TriggerEventType type, std::uint64_t triggerData, std::uint64_t otherData);
    void NotifySide(TriggerEventType type, const PairKey& key, std::uint64_t self,
                    std::uint64_t other);
    // The entry's recipients, gathered again when its chain changed.
    const Recipients& RecipientsOf(Entry& entry);
    // Adds the listening ones of the entry's recipients that are to hear this
    // kind of notification to out, in order.
    void ListenersOf(Entry& entry, TriggerEventType type, Recipients& out);
    // Whether any of the entry's recipients may still handle stays.
    bool HasStayRecipients(Entry& entry);
    static void CollectRecipients(const Collider& collider, Recipients& out);
    static PairKey KeyOf(std::uint64_t a, std::uint64_t b);

    Entry* FindEntry(std::uint64_t userData);
    // Colliders added since the last sync take the fields set right after
    // AddComponent (size, isTrigger, ...) before any query or step.
    void SyncFresh();
    // The live collider for a world id; a destroyed one is switched off in
    // the world (so the caller may query again) and null is returned.
    Collider* LiveOrSwitchOff(ColliderId id, bool& wasDead);

    std::unique_ptr<PhysicsWorld> _world;
    bool _isQueryingTriggers = true;
    std::uint64_t _nextUserData = 0;
    std::unordered_map<std::uint64_t, Entry> _entries;
    std::unordered_map<PairKey, PairState, PairKeyHash> _pairs;
    // Counts erasures from _entries and _pairs: while it stands, entries and
    // pairs found before are still there.
    std::uint64_t _erasures = 0;
    std::vector<std::uint64_t> _fresh;
    std::vector<Ref<Rigidbody>> _bodies;
    std::vector<TriggerEvent> _events;
    std::vector<ColliderId> _idScratch;
    // One recipient list per nesting level of notifications.
    std::vector<std::unique_ptr<Recipients>> _recipientLists;
    int _notifyDepth = 0;
};

}  // namespace engine
