/*
 * Keeps the scene's colliders and bodies in step with a collision world and turns the world's
 * trigger contacts into calls on behaviours. The world knows a collider by a number from a
 * counter, which _entries maps back to the component; contacts in _pairs are keyed by two such
 * numbers. A fixed step carries transforms into the world, steps it, carries bodies back out and
 * then notifies. Handlers may add or remove colliders meanwhile, so notifications work on copies
 * and look entries up again once _erasures has moved. Queries first sync newly added colliders and
 * leave out destroyed ones.
 */
#include "engine/world/physics/PhysicsService.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/world/physics/CharacterController.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/physics/PhysicsLayersData.h"
#include "engine/world/physics/Rigidbody.h"

namespace engine {

namespace {

const char* EventName(TriggerEventType type) {
    switch (type) {
        case TriggerEventType::Enter:
            return "OnTriggerEnter";
        case TriggerEventType::Stay:
            return "OnTriggerStay";
        case TriggerEventType::Exit:
            return "OnTriggerExit";
    }
    return "OnTrigger";
}

// One notification into game code; no exception may leave the physics step.
void Tell(Behaviour& b, TriggerEventType type, Collider& other) {
    try {
        switch (type) {
            case TriggerEventType::Enter:
                b.OnTriggerEnter(other);
                break;
            case TriggerEventType::Stay:
                b.OnTriggerStay(other);
                break;
            case TriggerEventType::Exit:
                b.OnTriggerExit(other);
                break;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string(EventName(type)) + " of '" + b.Name() + "' threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(EventName(type)) + " of '" + b.Name() + "' threw");
    }
}

// Live behaviours on objects still active (an object being deactivated is
// inactive before its behaviours hear their disable call).
bool IsListening(const Behaviour& b) {
    return b.IsAlive() && b.IsActiveAndEnabled() && b.GetGameObject().IsActiveInHierarchy();
}

PhysicsSettings SettingsFrom(const PhysicsLayersData* data) {
    PhysicsSettings settings;
    // Without an asset the defaults of PhysicsSettings stand.
    if (data) settings.gravity = data->gravity;
    return settings;
}

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsService::PhysicsService() {
    const auto* data = Resources::Load<PhysicsLayersData>(PhysicsLayersData::kResourcePath);
    // Gravity goes in through the constructor, while names and ignored pairs are written
    // afterwards into the table the new world owns.
    _world = std::make_unique<PhysicsWorld>(SettingsFrom(data));
    if (data) {
        data->ApplyTo(_world->Layers());
        _isQueryingTriggers = data->isQueryingTriggers;
    } else {
        PhysicsLayersData::ApplyBuiltIn(_world->Layers());
    }
}

PhysicsService::~PhysicsService() {
    // Components that outlive the service must not call back into it.
    for (auto& [userData, entry] : _entries) {
        entry.collider->_service = nullptr;
        entry.collider->_id = {};
    }
    for (Ref<Rigidbody>& body : _bodies)
        if (body) body->_service = nullptr;
}

PhysicsService& PhysicsService::Of(Runtime& runtime) {
    if (auto* service = runtime.GetService<PhysicsService>()) return *service;
    return runtime.AddService<PhysicsService>();
}

PhysicsService& PhysicsService::Current() {
    return Of(Runtime::Current());
}

// ---------------------------------------------------------------- colliders

PhysicsService::Entry* PhysicsService::FindEntry(std::uint64_t userData) {
    auto it = _entries.find(userData);
    return it == _entries.end() ? nullptr : &it->second;
}

void PhysicsService::AddCollider(Collider& collider) {
    // A collider that already belongs to a service is left as it is, so a repeated call makes no
    // second entry.
    if (collider._service) return;
    ColliderDesc desc;
    const ColliderShape shape = collider.LocalShape();
    // The world gets the checked shape, while the shape as the collider reported it is what
    // _syncedShape records below.
    desc.shape = collider.CheckedShape(shape);
    desc.pose = collider.WorldPose();
    desc.isTrigger = collider.IsTriggerInWorld();
    desc.layer = collider.WorldLayer();
    // Numbers start at 1 and are not used again: 0 stays free to mean none, and a collider that is
    // removed and added back counts as a new one.
    desc.userData = ++_nextUserData;

    collider._service = this;
    collider._id = _world->AddCollider(desc);
    collider._userData = desc.userData;
    collider._syncedPoseVersion = collider.GetTransform().PoseVersion();
    collider._syncedShape = shape;
    collider._syncedIsTrigger = desc.isTrigger;
    collider._syncedLayer = desc.layer;
    collider._isWorldDisabled = false;
    _entries.emplace(desc.userData, Entry{&collider, Ref<Collider>(&collider), {}, {}, {}});
    _fresh.push_back(desc.userData);
}

void PhysicsService::SyncFresh() {
    for (std::uint64_t userData : _fresh) {
        // The list holds numbers, not pointers, so a collider removed since it was added is simply
        // not found here.
        Entry* entry = FindEntry(userData);
        if (entry && entry->alive) entry->collider->SyncToWorld(*_world);
    }
    _fresh.clear();
}

// Works in a fixed order: out of the world, contacts out of _pairs, exits to the handlers, and
// last the entry itself. The number is read first because the collider's own copy is reset before
// the handlers run.
void PhysicsService::RemoveCollider(Collider& collider) {
    if (collider._service != this) return;
    const std::uint64_t userData = collider._userData;
    _world->RemoveCollider(collider._id);
    // The collider may be enabled again from an exit handler: it then starts
    // afresh under a new id while this one is still being wound up.
    collider._service = nullptr;
    collider._id = {};
    collider._userData = 0;

    // The ended contacts are moved to a local list before anyone is told, since an exit handler
    // may add or remove colliders and so change _pairs in the middle of the walk.
    std::vector<std::pair<PairKey, PairState>> ended;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->first.low == userData || it->first.high == userData) {
            ended.emplace_back(it->first, it->second);
            it = _pairs.erase(it);
            ++_erasures;
        } else {
            ++it;
        }
    }
    for (const auto& [key, state] : ended) {
        // The flags belong to the low and high number, not to self and other. For userData 7 and
        // the pair {3, 7}, other is 3, isHighTold speaks for this collider and isLowTold for the
        // other.
        const std::uint64_t other = key.low == userData ? key.high : key.low;
        const bool isSelfTold = key.low == userData ? state.isLowTold : state.isHighTold;
        const bool isOtherTold = key.low == userData ? state.isHighTold : state.isLowTold;
        if (isSelfTold) NotifySide(TriggerEventType::Exit, key, userData, other);
        if (isOtherTold) NotifySide(TriggerEventType::Exit, key, other, userData);
    }
    // The entry has to last until here, because NotifySide finds both sides of an exit through
    // _entries.
    _entries.erase(userData);
    // Any notification loop further up the call stack sees the new count and looks its entries up
    // again instead of using a dangling pointer.
    ++_erasures;
}

void PhysicsService::ForgetCollider(Collider& collider) {
    if (collider._service != this) return;
    const std::uint64_t userData = collider._userData;
    _world->RemoveCollider(collider._id);
    std::erase_if(_pairs, [userData](const auto& pair) {
        return pair.first.low == userData || pair.first.high == userData;
    });
    _entries.erase(userData);
    // One step of the counter covers the erased pairs as well; it is only compared for change, not
    // read as an amount.
    ++_erasures;
    collider._service = nullptr;
    collider._id = {};
    collider._userData = 0;
}

// Tells two kinds of null apart. With wasDead set, the collider was destroyed and is now switched
// off, so another query can get past it; without it, the id has no entry and asking again would
// change nothing. The flag is only ever raised here, so callers set it to false first.
Collider* PhysicsService::LiveOrSwitchOff(ColliderId id, bool& wasDead) {
    Entry* entry = FindEntry(_world->GetUserData(id));
    if (!entry) return nullptr;
    if (entry->alive) return entry->collider;
    wasDead = true;
    _world->SetEnabled(id, false);
    entry->collider->_isWorldDisabled = true;
    return nullptr;
}

Collider* PhysicsService::FindCollider(ColliderId id) {
    if (!_world->IsValid(id)) return nullptr;
    bool wasDead = false;
    return LiveOrSwitchOff(id, wasDead);
}

void PhysicsService::SyncTransforms() {
    // The loop below covers every entry, fresh ones included.
    _fresh.clear();
    for (auto& [userData, entry] : _entries) {
        Collider& collider = *entry.collider;
        if (!entry.alive) {
            // Destroyed this frame; its disable call comes at the end of it.
            if (!collider._isWorldDisabled) {
                // The flag limits the switch-off to one call per collider, and it may already have
                // been set by a query through LiveOrSwitchOff.
                collider._isWorldDisabled = true;
                _world->SetEnabled(collider._id, false);
            }
            continue;
        }
        collider.SyncToWorld(*_world);
    }
}

// ---------------------------------------------------------------- queries

int PhysicsService::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                  QueryTriggers triggers, std::span<Collider*> results) {
    if (results.empty()) return 0;
    SyncFresh();
    // The scratch buffer only grows; the span below cuts it to the caller's size, so the world
    // cannot report more ids than results has room for.
    if (_idScratch.size() < results.size()) _idScratch.resize(results.size());
    const std::span<ColliderId> ids(_idScratch.data(), results.size());
    // A destroyed collider found on the first pass is switched off, so the
    // second pass fills the buffer with live ones only.
    int written = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int count = _world->OverlapSphere(center, radius, mask, ids, triggers);
        bool wasDead = false;
        // Each pass starts over. With room for 4 and 4 ids found, one of them destroyed, the first
        // pass writes 3; the second can give the free place to a collider that did not fit before.
        written = 0;
        for (int i = 0; i < count; ++i)
            if (Collider* c = LiveOrSwitchOff(ids[i], wasDead)) results[written++] = c;
        if (!wasDead) break;
    }
    return written;
}

std::vector<Collider*> PhysicsService::OverlapSphereAll(const Vector3& center, float radius,
                                                        LayerMask mask, QueryTriggers triggers) {
    SyncFresh();
    std::vector<Collider*> out;
    bool wasDead = false;
    // One pass is enough here: no buffer limit can have kept a live collider out, so destroyed
    // ones are just dropped.
    for (ColliderId id : _world->OverlapSphereAll(center, radius, mask, triggers))
        if (Collider* c = LiveOrSwitchOff(id, wasDead)) out.push_back(c);
    return out;
}

bool PhysicsService::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                             LayerMask mask, QueryTriggers triggers, RaycastHit& hit,
                             Collider*& collider) {
    // Set first, so that each return of false leaves the caller with null.
    collider = nullptr;
    SyncFresh();
    // Each destroyed collider met is switched off and the ray cast again.
    for (;;) {
        if (!_world->Raycast(origin, direction, maxDistance, mask, hit, triggers)) return false;
        bool wasDead = false;
        collider = LiveOrSwitchOff(hit.collider, wasDead);
        if (collider) return true;
        // An id without an entry is not switched off and would be hit by the next cast too, so the
        // loop has to end here.
        if (!wasDead) return false;
    }
}

bool PhysicsService::ShapeCast(const WorldShape& shape, const Vector3& direction, float maxDistance,
                               LayerMask mask, QueryTriggers triggers, RaycastHit& hit,
                               Collider*& collider) {
    collider = nullptr;
    SyncFresh();
    // Each destroyed collider met is switched off and the shape cast again.
    for (;;) {
        if (!_world->ShapeCast(shape, direction, maxDistance, mask, hit, triggers)) return false;
        bool wasDead = false;
        collider = LiveOrSwitchOff(hit.collider, wasDead);
        // hit was filled by the same round that found this collider, so the two belong together.
        if (collider) return true;
        if (!wasDead) return false;
    }
}

// ---------------------------------------------------------------- bodies

void PhysicsService::AddBody(Rigidbody& body) {
    // Only lists the body. The link to a collider is made by PrepareBodies in the next fixed step,
    // so it does not matter whether the body or the collider is added to the object first.
    body._service = this;
    if (std::find(_bodies.begin(), _bodies.end(), &body) == _bodies.end())
        _bodies.emplace_back(&body);
}

void PhysicsService::RemoveBody(Rigidbody& body) {
    if (Collider* c = LinkedCollider(body)) {
        if (_world->HasBody(c->_id)) _world->RemoveBody(c->_id);
        // The collider stays in the world on its own: discrete again.
        _world->SetDetectionMode(c->_id, CollisionDetectionMode::Discrete);
    }
    body._linkedUserData = 0;
    body._service = nullptr;
    // Sweeps out refs that have gone null along with this body.
    std::erase_if(_bodies, [&body](const Ref<Rigidbody>& r) { return !r || r.Get() == &body; });
}

Collider* PhysicsService::LinkedCollider(const Rigidbody& body) {
    // An outdated link also ends in null: the number of a removed collider is not given out again,
    // so it cannot lead to a different one. PrepareBodies takes null as the sign to link anew.
    if (body._linkedUserData == 0) return nullptr;
    Entry* entry = FindEntry(body._linkedUserData);
    return entry && entry->alive ? entry->collider : nullptr;
}

void PhysicsService::PushVelocity(Rigidbody& body) {
    // Without a linked collider nothing is lost, since LinkBody hands over _velocity when it links
    // and a free body is moved by it directly.
    if (Collider* c = LinkedCollider(body)) _world->SetVelocity(c->_id, body._velocity);
}

void PhysicsService::ApplyBodyMoves() {
    for (Ref<Rigidbody>& ref : _bodies) {
        Rigidbody* body = ref.Get();
        if (!body) continue;
        Transform& t = body->GetTransform();
        // Requested moves go through the transform, and SyncTransforms then carries them into the
        // world within the same step.
        if (body->_pendingPosition) t.SetPosition(*body->_pendingPosition);
        if (body->_pendingRotation) t.SetRotation(*body->_pendingRotation);
        // Each request is used once; left in place, it would pull the body back at every step.
        body->_pendingPosition.reset();
        body->_pendingRotation.reset();
    }
}

// Gives the body to the collider on its object: the first solid one, else
// the first trigger. The character controller moves itself and is never one.
bool PhysicsService::LinkBody(Rigidbody& body) {
    GameObject& object = body.GetGameObject();
    Collider* chosen = nullptr;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* c = ComponentCast::To<Collider>(object.GetComponentAt(i));
        if (!c || !c->IsAlive() || !c->IsRegistered() || ComponentCast::To<CharacterController>(c))
            continue;
        if (_world->HasBody(c->_id)) continue;  // another body took it
        if (!c->isTrigger) {
            chosen = c;
            break;
        }
        // A trigger is only remembered while the search goes on: for trigger, trigger, solid the
        // third is taken, for trigger, trigger the first.
        if (!chosen) chosen = c;
    }
    if (!chosen) return false;
    BodyDesc desc;
    desc.velocity = body._velocity;
    desc.useGravity = body.useGravity;
    desc.isKinematic = body.isKinematic;
    desc.mass = body.mass;
    _world->AddBody(chosen->_id, desc);
    body._linkedUserData = chosen->_userData;
    // Remembers the mass the world was given, so PrepareBodies can notice a later change to the
    // field.
    body._linkedMass = body.mass;
    return true;
}

void PhysicsService::PrepareBodies(float dt) {
    // Null refs must go first, because the loop below dereferences each ref without a check.
    std::erase_if(_bodies, [](const Ref<Rigidbody>& r) { return !r; });
    for (Ref<Rigidbody>& ref : _bodies) {
        Rigidbody& body = *ref.Get();
        Collider* linked = LinkedCollider(body);
        if (!linked && LinkBody(body)) linked = LinkedCollider(body);
        if (linked) {
            const ColliderId id = linked->_id;
            if (body.mass != body._linkedMass) {
                // The world takes the mass when the body is added.
                _world->RemoveBody(id);
                // The replacement body is handed the current velocity, so a change of mass does
                // not stop the motion.
                BodyDesc desc{body._velocity, body.useGravity, body.isKinematic, body.mass};
                _world->AddBody(id, desc);
                body._linkedMass = body.mass;
            }
            // Passed on at every step, so a change made straight to these fields takes effect
            // without any call to the service.
            _world->SetKinematic(id, body.isKinematic);
            _world->SetUseGravity(id, body.useGravity);
            _world->SetDetectionMode(id, body.collisionDetectionMode);
            continue;
        }
        // No collider: the body moves freely.
        body._linkedUserData = 0;
        if (body.isKinematic) continue;
        // Velocity is updated before it is used for the move. From rest with gravity -9.81 and dt
        // 0.02, y velocity becomes -0.1962 and the body drops by 0.003924 in this same step.
        if (body.useGravity) body._velocity += _world->Settings().gravity * dt;
        Transform& t = body.GetTransform();
        t.SetPosition(t.Position() + body._velocity * dt);
    }
}

void PhysicsService::WriteBackBodies() {
    for (Ref<Rigidbody>& ref : _bodies) {
        Rigidbody* body = ref.Get();
        if (!body) continue;
        Collider* linked = LinkedCollider(*body);
        if (!linked) continue;
        // Read back for kinematic bodies too; only their position is left to the transform.
        body->_velocity = _world->GetVelocity(linked->_id);
        if (body->isKinematic) continue;
        const Vector3 position = _world->GetPose(linked->_id).position;
        Transform& t = body->GetTransform();
        // A body that has not moved leaves its transform unwritten. Rotation is not read back.
        if (position != t.Position()) t.SetPosition(position);
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsService::FixedStep(float dt) {
    // The order matters: requested moves must reach the transforms before the sync, bodies must be
    // linked before the world steps, and handlers run last so they see the positions this step
    // produced.
    ApplyBodyMoves();
    SyncTransforms();
    PrepareBodies(dt);
    _world->Step(dt);
    WriteBackBodies();
    DispatchEvents();
}

void PhysicsService::DispatchEvents() {
    // Copied because handlers run during the walk and can reach the world, whose own list might
    // then change.
    _events.assign(_world->TriggerEvents().begin(), _world->TriggerEvents().end());
    for (const TriggerEvent& e : _events) HandleEvent(e.type, e.triggerUserData, e.otherUserData);
}

PhysicsService::PairKey PhysicsService::KeyOf(std::uint64_t a, std::uint64_t b) {
    // Sorting gives a contact one key whichever collider is named first: (7, 3) and (3, 7) both
    // become {3, 7}.
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

void PhysicsService::HandleEvent(TriggerEventType type, std::uint64_t triggerData,
                                 std::uint64_t otherData) {
    const PairKey key = KeyOf(triggerData, otherData);
    switch (type) {
        case TriggerEventType::Enter: {
            Entry* a = FindEntry(triggerData);
            Entry* b = FindEntry(otherData);
            if (!a || !b || !a->alive || !b->alive) return;
            // An enter for a pair already listed is dropped, so a contact reported from both sides
            // is announced once. A new pair starts with neither side told.
            if (!_pairs.try_emplace(key).second) return;
            break;
        }
        case TriggerEventType::Stay:
            // Stays are passed on only for contacts whose enter was accepted.
            if (!_pairs.contains(key)) return;
            break;
        case TriggerEventType::Exit: {
            // Contacts ended by a removal were wound up at the removal.
            auto it = _pairs.find(key);
            if (it == _pairs.end()) return;
            const PairState state = it->second;
            // Taken out before the exits are sent, so a handler that removes one of the colliders
            // does not find this contact again and send a second exit. The flags are copied first,
            // as erasing ends the iterator.
            _pairs.erase(it);
            ++_erasures;
            const bool isTriggerTold = key.low == triggerData ? state.isLowTold : state.isHighTold;
            const bool isOtherTold = key.low == otherData ? state.isLowTold : state.isHighTold;
            if (isTriggerTold) NotifySide(type, key, triggerData, otherData);
            if (isOtherTold) NotifySide(type, key, otherData, triggerData);
            return;
        }
    }
    // The trigger's side hears first. If its handlers end the contact, the second call finds the
    // pair gone: the other side hears no enter and, as its flag stays false, no exit either.
    NotifySide(type, key, triggerData, otherData);
    NotifySide(type, key, otherData, triggerData);
}

void PhysicsService::NotifySide(TriggerEventType type, const PairKey& key, std::uint64_t self,
                                std::uint64_t other) {
    const bool isExit = type == TriggerEventType::Exit;
    Entry* s = FindEntry(self);
    // Most sides of a lasting contact have no one who handles stays.
    if (type == TriggerEventType::Stay && (!s || !HasStayRecipients(*s))) return;
    // While the contact lasts both colliders must be alive; an exit may name
    // a collider destroyed this frame (still in memory while it is listed).
    // Entries and pairs are looked up again only after something was erased
    // (the handlers may remove colliders); entries do not move in memory.
    Entry* o = FindEntry(other);
    // Exits count as listed because both callers erase the pair before they notify.
    bool isPairListed = isExit || _pairs.contains(key);
    std::uint64_t seenErasures = _erasures;
    auto isStillValid = [&]() -> Entry* {
        if (seenErasures != _erasures) {
            seenErasures = _erasures;
            s = FindEntry(self);
            o = FindEntry(other);
            isPairListed = isExit || _pairs.contains(key);
        }
        if (!s || !o) return nullptr;
        // Enters and stays need both colliders alive and the pair still listed; an exit needs only
        // the two entries.
        if (!isExit && (!s->alive || !o->alive || !isPairListed)) return nullptr;
        return o;
    };
    if (!isStillValid()) return;
    if (type == TriggerEventType::Enter) {
        // Marked before any handler runs, because a handler may remove a collider on the spot, and
        // RemoveCollider reads these flags to decide who is owed an exit.
        PairState& state = _pairs[key];
        (key.low == self ? state.isLowTold : state.isHighTold) = true;
    }

    // A handler that disables a collider brings a nested call here, one level deeper with a list
    // of its own. The lists are held by pointer, so growing the vector does not move the one an
    // outer call is walking.
    if (static_cast<int>(_recipientLists.size()) <= _notifyDepth)
        _recipientLists.push_back(std::make_unique<Recipients>());
    // A copy: the calls may add or remove components and so regather the
    // cached list.
    Recipients& recipients = *_recipientLists[_notifyDepth];
    ListenersOf(*s, type, recipients);
    if (recipients.empty()) return;
    ++_notifyDepth;
    for (const Ref<Behaviour>& ref : recipients) {
        Behaviour* b = ref.Get();
        // Asked again just before each call, since an earlier handler in this loop may have
        // disabled or destroyed this behaviour.
        if (!b || !IsListening(*b)) continue;
        Entry* live = isStillValid();
        if (!live) break;
        Tell(*b, type, *live->collider);
    }
    // Also reached when a handler throws, because Tell catches it, so the depth returns to its
    // former value.
    --_notifyDepth;
    // ListenersOf only appends, so the list must be left empty for the next call at this depth.
    recipients.clear();
}

bool PhysicsService::HasStayRecipients(Entry& entry) {
    // Called for its side effect: it rebuilds stayRecipients as well when the chain has changed.
    RecipientsOf(entry);
    return !entry.stayRecipients.empty();
}

void PhysicsService::ListenersOf(Entry& entry, TriggerEventType type, Recipients& out) {
    const Recipients& all = RecipientsOf(entry);
    if (type != TriggerEventType::Stay) {
        for (const Ref<Behaviour>& ref : all) {
            const Behaviour* b = ref.Get();
            if (b && IsListening(*b)) out.push_back(ref);
        }
        return;
    }
    // Most recipients never handle stays; only the few that may are visited.
    std::vector<std::uint32_t>& places = entry.stayRecipients;
    size_t kept = 0;
    for (std::uint32_t place : places) {
        const Behaviour* b = all[place].Get();
        if (!b || !b->IsHandlingTriggerStay()) continue;
        // Kept places move forward over dropped ones. If places is 0, 2, 5 and the behaviour at 2
        // no longer handles stays, 5 moves to the second slot and the list is cut to 0, 5.
        places[kept++] = place;
        // A behaviour that is merely disabled keeps its place and is only left out of this round.
        if (IsListening(*b)) out.push_back(all[place]);
    }
    places.resize(kept);
}

const PhysicsService::Recipients& PhysicsService::RecipientsOf(Entry& entry) {
    // Cheap to compare: the chain is as deep as the object is, a few links.
    const Transform* t = &entry.collider->GetTransform();
    size_t depth = 0;
    bool isSame = true;
    for (; t; t = t->Parent(), ++depth) {
        const GameObject& object = t->GetGameObject();
        if (depth >= entry.recipientsChain.size() ||
            !(entry.recipientsChain[depth] == ChainLink{&object, object.ComponentsStamp()})) {
            isSame = false;
            break;
        }
    }
    // The depth check catches a chain that became shorter: with three links stored and two objects
    // now, both compare equal, yet 2 is not 3 and the list is gathered again.
    if (isSame && depth == entry.recipientsChain.size()) return entry.recipients;
    entry.recipientsChain.clear();
    // The chain runs to the root and not just to the nearest body, because a Rigidbody added to a
    // higher parent also changes who is told.
    for (t = &entry.collider->GetTransform(); t; t = t->Parent())
        entry.recipientsChain.push_back(
            {&t->GetGameObject(), t->GetGameObject().ComponentsStamp()});
    CollectRecipients(*entry.collider, entry.recipients);
    entry.stayRecipients.clear();
    // These are positions in recipients, so they are valid only for the list just gathered and
    // must be rebuilt with it.
    for (std::uint32_t place = 0; place < entry.recipients.size(); ++place) {
        const Behaviour* b = entry.recipients[place].Get();
        if (b && b->IsHandlingTriggerStay()) entry.stayRecipients.push_back(place);
    }
    return entry.recipients;
}

void PhysicsService::CollectRecipients(const Collider& collider, Recipients& out) {
    out.clear();
    auto add = [&out](const GameObject& object) {
        for (size_t i = 0; i < object.ComponentCount(); ++i)
            if (auto* b = ComponentCast::To<Behaviour>(object.GetComponentAt(i)))
                out.emplace_back(b);
    };
    const GameObject& object = collider.GetGameObject();
    add(object);
    // A collider on a child of a body also tells the body's object.
    if (object.GetComponent<Rigidbody>()) return;
    // Only the nearest parent with a Rigidbody is added. Behaviours on objects between it and the
    // collider, or above it, are not told.
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Rigidbody>()) {
            add(t->GetGameObject());
            return;
        }
    }
}

}  // namespace engine
