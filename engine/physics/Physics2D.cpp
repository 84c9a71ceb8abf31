#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <array>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float MinHalfExtent = 0.001f;  // a degenerate shape becomes a sliver this thick
constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
// Equal, counting two NaNs as equal so that a bad value is reported once, not every step.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool Same(Vec2 a, Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }
bool ValidLayerIndex(int layer) { return layer >= 0 && layer < LayerMask::LayerCount; }

}  // namespace

// Box2D's world with our bookkeeping: one record per registered collider, the queued contacts,
// the layer names and the collision masks. It is Box2D's contact listener and contact filter:
// Box2D's own filter bits are 16 wide, too few for 32 layers, so pairs are filtered here by the
// 32-bit masks instead, with the same category-and-mask rule.
struct Physics2D::Impl final : b2ContactListener, b2ContactFilter {
    struct BodyRecord {
        Collider2D* collider = nullptr;  // null while the slot is free
        Handle<Collider2D> handle;
        Rigidbody2D* rigidbody = nullptr;
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
        std::uint32_t serial = 0;
        int rawLayer = 0;  // GameObject::layer as last seen
        int layer = 0;     // the layer in use (0 when rawLayer is out of range)
        // What the body was last built from.
        Vec2 position{};
        float rotation = 0.0f;
        Vec2 scale{1.0f, 1.0f};
        Vec2 shapeSize{};
        float shapeRadius = 0.0f;
        Vec2 shapeOffset{};
        bool badTransform = false;  // reported, body left where it was
    };

    // A contact that began or ended; `toA`/`toB` say which sides hear of it, and each side only
    // hears while its collider keeps the registration (serial) it had when the event was queued.
    struct ContactEvent {
        Handle<Collider2D> a, b;
        std::uint32_t serialA = 0, serialB = 0;
        bool begin = false;
        bool toA = true, toB = true;
        bool dropped = false;
    };

    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<BodyRecord> records;
    std::vector<int> freeSlots;
    std::size_t liveBodies = 0;
    std::vector<Rigidbody2D*> rigidbodies;

    std::vector<ContactEvent> events;
    std::size_t deliverIndex = 0;  // next event to deliver while `delivering`
    bool delivering = false;
    int removingSlot = -1;  // body being destroyed, for EndContact
    std::uint32_t nextSerial = 1;

    std::array<std::string, LayerMask::LayerCount> layerNames{};
    std::array<std::uint32_t, LayerMask::LayerCount> masks{};

    Impl() {
        layerNames[0] = "Default";
        masks.fill(AllLayers);
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetAllowSleeping(false);      // a sleeping pair of sensors is never re-tested
        world.SetContinuousPhysics(false);  // sensors take no part in time of impact
    }

    BodyRecord& RecordOf(b2Fixture* fixture) {
        return records[static_cast<std::size_t>(fixture->GetUserData().pointer - 1)];
    }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        const BodyRecord& a = RecordOf(fixtureA);
        const BodyRecord& b = RecordOf(fixtureB);
        return (masks[a.layer] >> b.layer & 1u) != 0;
    }

    void BeginContact(b2Contact* contact) override {
        const BodyRecord& a = RecordOf(contact->GetFixtureA());
        const BodyRecord& b = RecordOf(contact->GetFixtureB());
        events.push_back({a.handle, b.handle, a.serial, b.serial, true, true, true, false});
    }

    void EndContact(b2Contact* contact) override {
        const int slotA = static_cast<int>(contact->GetFixtureA()->GetUserData().pointer - 1);
        const int slotB = static_cast<int>(contact->GetFixtureB()->GetUserData().pointer - 1);
        const BodyRecord& a = records[static_cast<std::size_t>(slotA)];
        const BodyRecord& b = records[static_cast<std::size_t>(slotB)];
        if (removingSlot != slotA && removingSlot != slotB) {
            events.push_back({a.handle, b.handle, a.serial, b.serial, false, true, true, false});
            return;
        }
        // A collider is going away: only the side that stays hears. If the contact's enter is
        // still queued, the staying side hears it first: enters and exits always pair up.
        const bool aGoes = removingSlot == slotA;
        events.push_back({a.handle, b.handle, a.serial, b.serial, false, !aGoes, aGoes, false});
    }

    // Validates the object's layer for a collider; out-of-range layers act as layer 0.
    static int UsableLayer(int raw, const Collider2D& collider) {
        if (ValidLayerIndex(raw)) return raw;
        Log::Error("the collider on '{}' has layer {}, outside 0..{}; it acts on layer 0",
                   collider.gameObject().name, raw, LayerMask::LayerCount - 1);
        return 0;
    }

    // One half of a box side or a radius: authored values must be positive, a zero scale
    // (an object scaled down to nothing) quietly makes a sliver.
    static float Extent(float authored, float scale, const Collider2D& collider, const char* what) {
        if (!std::isfinite(authored) || authored <= 0.0f) {
            Log::Error("the collider on '{}' has {} {}; it must be a positive number",
                       collider.gameObject().name, what, authored);
            return MinHalfExtent;
        }
        const float v = std::fabs(authored * scale);
        return std::isfinite(v) && v > MinHalfExtent ? v : MinHalfExtent;
    }

    // Writes the collider's shape, scaled by `scale`, into `poly` or `circle` and remembers the
    // values it was built from; returns the one that was written.
    static b2Shape* BuildShape(BodyRecord& rec, Vec2 scale, b2PolygonShape& poly, b2CircleShape& circle) {
        const Collider2D& c = *rec.collider;
        rec.shapeOffset = c.offset;
        Vec2 center{c.offset.x * scale.x, c.offset.y * scale.y};
        if (!Finite(center)) {
            Log::Error("the collider on '{}' has a non-finite offset; it is centred instead",
                       c.gameObject().name);
            center = {};
        }
        if (c.shape() == ColliderShape::Box) {
            const Vec2 size = static_cast<const BoxCollider2D&>(c).size;
            rec.shapeSize = size;
            const float hx = Extent(size.x, scale.x, c, "box width") * 0.5f;
            const float hy = Extent(size.y, scale.y, c, "box height") * 0.5f;
            poly.SetAsBox(std::max(hx, MinHalfExtent), std::max(hy, MinHalfExtent), ToB2(center), 0.0f);
            poly.m_radius = 0.0f;  // no skin: overlaps are the exact rectangle
            return &poly;
        }
        const float radius = static_cast<const CircleCollider2D&>(c).radius;
        rec.shapeRadius = radius;
        circle.m_radius = Extent(radius, std::max(std::fabs(scale.x), std::fabs(scale.y)), c, "radius");
        circle.m_p = ToB2(center);
        return &circle;
    }

    bool ShapeChanged(const BodyRecord& rec) const {
        const Collider2D& c = *rec.collider;
        if (!Same(c.offset, rec.shapeOffset)) return true;
        if (c.shape() == ColliderShape::Box)
            return !Same(static_cast<const BoxCollider2D&>(c).size, rec.shapeSize);
        return !Same(static_cast<const CircleCollider2D&>(c).radius, rec.shapeRadius);
    }

    // The shape is changed in place (a sensor has no mass to recompute), so contacts that go
    // on touching are not broken and made again; the caller re-places the body afterwards.
    void Reshape(BodyRecord& rec, Vec2 scale) {
        b2PolygonShape poly;
        b2CircleShape circle;
        b2Shape* built = BuildShape(rec, scale, poly, circle);
        b2Shape* own = rec.fixture->GetShape();
        if (built == &poly)
            *static_cast<b2PolygonShape*>(own) = poly;
        else
            *static_cast<b2CircleShape*>(own) = circle;
        rec.scale = scale;
    }

    // Has Box2D filter the body's pairs again. Re-placing the body where it is makes the next
    // step look for new pairs before it tests contacts, so a pair that may now collide is seen
    // by that step and not one later.
    static void Refilter(BodyRecord& rec) {
        rec.fixture->Refilter();
        rec.body->SetTransform(rec.body->GetPosition(), rec.body->GetAngle());
    }

    // Brings one body up to date with its object: layer, shape and placement.
    void Sync(BodyRecord& rec) {
        GameObject& object = rec.collider->gameObject();
        if (object.layer != rec.rawLayer) {
            rec.rawLayer = object.layer;
            rec.layer = UsableLayer(object.layer, *rec.collider);
            Refilter(rec);
        }
        const Transform& t = object.transform();
        const Vec2 p = t.position();
        const float r = t.rotation();
        const Vec2 s = t.lossyScale();
        if (!Finite(p) || !std::isfinite(r) || !Finite(s)) {
            if (!rec.badTransform)
                Log::Error(
                    "the collider on '{}' has a non-finite position, rotation or scale; its body stays put",
                    object.name);
            rec.badTransform = true;
            return;
        }
        rec.badTransform = false;
        bool reshaped = false;
        if (!(s == rec.scale) || ShapeChanged(rec)) {
            Reshape(rec, s);
            reshaped = true;
        }
        if (reshaped || !(p == rec.position) || r != rec.rotation) {
            rec.body->SetTransform(ToB2(p), r * Mathf::Deg2Rad);
            rec.position = p;
            rec.rotation = r;
        }
    }

    void SyncAll() {
        for (BodyRecord& rec : records)
            if (rec.collider) Sync(rec);
    }

    // Sends one side of an event to every active, enabled component of the receiver's object.
    void Send(Collider2D& receiver, std::uint32_t serial, Collider2D& other, bool begin) {
        if (receiver.physicsSerial_ != serial) return;
        GameObject& object = receiver.gameObject();
        const auto& components = object.components();
        const std::size_t count = components.size();  // components added by a hook wait
        for (std::size_t i = 0; i < count && i < components.size(); ++i) {
            if (receiver.physicsSerial_ != serial) return;  // a hook stopped the receiver
            Component* c = components[i].get();
            if (c->IsBeingDestroyed() || !c->isActiveAndEnabled()) continue;
            if (begin)
                c->OnTriggerEnter2D(other);
            else
                c->OnTriggerExit2D(other);
        }
    }

    void Deliver() {
        if (delivering) return;
        delivering = true;
        deliverIndex = 0;
        while (deliverIndex < events.size()) {
            const ContactEvent ev = events[deliverIndex++];  // a copy: hooks may queue more
            if (ev.dropped) continue;
            Collider2D* a = ev.a.Get();
            Collider2D* b = ev.b.Get();
            if (!a || !b) continue;
            if (ev.toA) Send(*a, ev.serialA, *b, ev.begin);
            if (ev.toB) Send(*b, ev.serialB, *a, ev.begin);
        }
        events.clear();
        deliverIndex = 0;
        delivering = false;
    }

    std::size_t FirstUndelivered() const { return delivering ? deliverIndex : 0; }

    // Collects the fixtures whose exact shape overlaps a circle, on the layers of a mask.
    class CircleQuery final : public b2QueryCallback {
    public:
        using Records = std::vector<BodyRecord>;

        CircleQuery(const Records& records, Vec2 center, float radius, std::uint32_t mask,
                    std::vector<Collider2D*>* out)
            : records_(records), mask_(mask), out_(out) {
            circle_.m_p = ToB2(center);
            circle_.m_radius = radius;
            identity_.SetIdentity();
        }

        bool ReportFixture(b2Fixture* fixture) override {
            const auto& rec = records_[static_cast<std::size_t>(fixture->GetUserData().pointer - 1)];
            if ((mask_ >> rec.layer & 1u) == 0) return true;
            if (!b2TestOverlap(&circle_, 0, fixture->GetShape(), 0, identity_,
                               fixture->GetBody()->GetTransform()))
                return true;
            if (!out_) {
                first = rec.collider;
                return false;  // one is enough
            }
            out_->push_back(rec.collider);
            return true;
        }

        Collider2D* first = nullptr;

    private:
        const Records& records_;
        std::uint32_t mask_;
        std::vector<Collider2D*>* out_;
        b2CircleShape circle_;
        b2Transform identity_;
    };
};

// ---- Physics2D -------------------------------------------------------------------------------

Physics2D::Physics2D(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}

Physics2D::~Physics2D() {
    // Colliders normally leave before the physics world does; forget any that did not.
    for (Impl::BodyRecord& rec : impl_->records)
        if (Collider2D* c = rec.handle.Get()) {
            c->physicsSlot_ = -1;
            c->physicsSerial_ = 0;
        }
    for (Rigidbody2D* rb : impl_->rigidbodies) {
        rb->physicsIndex_ = -1;
        rb->colliderCount_ = 0;
    }
}

void Physics2D::Step(float dt) {
    Impl& m = *impl_;
    const bool running = dt > 0.0f && std::isfinite(dt);

    // 1. moves asked for by code
    for (Rigidbody2D* rb : m.rigidbodies)
        if (rb->hasMove_) {
            rb->hasMove_ = false;
            rb->transform().SetPosition(rb->moveTarget_);
        }

    // 2. bodies follow their transforms and take their velocities
    for (Impl::BodyRecord& rec : m.records) {
        if (!rec.collider) continue;
        m.Sync(rec);
        if (Rigidbody2D* rb = rec.rigidbody) {
            if (!Finite(rb->velocity)) {
                Log::Error("the rigidbody on '{}' has a non-finite velocity; it is stopped",
                           rb->gameObject().name);
                rb->velocity = {};
            }
            rec.body->SetLinearVelocity(running ? ToB2(rb->velocity) : b2Vec2(0.0f, 0.0f));
        }
    }

    // 3. the step, 4. positions back to the transforms
    if (running) {
        m.world.Step(dt, 1, 1);
        for (Impl::BodyRecord& rec : m.records) {
            if (!rec.collider || !rec.rigidbody || rec.rigidbody->velocity == Vec2{}) continue;
            Transform& t = rec.collider->transform();
            t.SetPosition(FromB2(rec.body->GetPosition()));
            rec.position = t.position();  // what the next sync will compare with
        }
        for (Rigidbody2D* rb : m.rigidbodies)
            if (rb->colliderCount_ == 0 && Finite(rb->velocity) && !(rb->velocity == Vec2{}))
                rb->transform().Translate(rb->velocity * dt);
    }

    // 5. contacts
    m.Deliver();
}

void Physics2D::SyncTransforms() { impl_->SyncAll(); }

std::size_t Physics2D::bodyCount() const { return impl_->liveBodies; }

std::size_t Physics2D::ContactCount() const {
    return static_cast<std::size_t>(impl_->world.GetContactCount());
}

// ---- colliders -------------------------------------------------------------------------------

void Physics2D::Register(Collider2D& collider) {
    Impl& m = *impl_;
    if (collider.physicsSlot_ >= 0) return;
    if (m.world.IsLocked()) {
        Log::Error("a collider on '{}' was enabled inside the physics step; it is ignored",
                   collider.gameObject().name);
        return;
    }
    int slot;
    if (!m.freeSlots.empty()) {
        slot = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        slot = static_cast<int>(m.records.size());
        m.records.emplace_back();
    }
    Impl::BodyRecord& rec = m.records[static_cast<std::size_t>(slot)];
    rec = Impl::BodyRecord{};
    rec.collider = &collider;
    rec.handle.Reset(&collider);
    rec.serial = m.nextSerial++;
    if (m.nextSerial == 0) m.nextSerial = 1;

    GameObject& object = collider.gameObject();
    rec.rawLayer = object.layer;
    rec.layer = Impl::UsableLayer(object.layer, collider);
    const Transform& t = object.transform();
    Vec2 p = t.position();
    float r = t.rotation();
    Vec2 s = t.lossyScale();
    if (!Finite(p) || !std::isfinite(r) || !Finite(s)) {
        Log::Error(
            "the collider on '{}' has a non-finite position, rotation or scale; its body starts at the "
            "origin",
            object.name);
        rec.badTransform = true;
        p = {};
        r = 0.0f;
        s = {1.0f, 1.0f};
    }
    rec.position = p;
    rec.rotation = r;
    rec.scale = s;

    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position = ToB2(p);
    bodyDef.angle = r * Mathf::Deg2Rad;
    bodyDef.gravityScale = 0.0f;
    bodyDef.fixedRotation = true;
    bodyDef.allowSleep = false;
    bodyDef.userData.pointer = static_cast<std::uintptr_t>(slot) + 1;
    rec.body = m.world.CreateBody(&bodyDef);

    b2PolygonShape poly;
    b2CircleShape circle;
    b2FixtureDef fixtureDef;
    fixtureDef.shape = Impl::BuildShape(rec, s, poly, circle);
    fixtureDef.isSensor = true;
    fixtureDef.density = 0.0f;
    fixtureDef.userData.pointer = static_cast<std::uintptr_t>(slot) + 1;
    rec.fixture = rec.body->CreateFixture(&fixtureDef);

    collider.physicsSlot_ = slot;
    collider.physicsSerial_ = rec.serial;
    ++m.liveBodies;

    for (const auto& c : object.components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->physicsIndex_ >= 0) {
            rec.rigidbody = rb;
            ++rb->colliderCount_;
            break;
        }
}

void Physics2D::Unregister(Collider2D& collider) {
    Impl& m = *impl_;
    const int slot = collider.physicsSlot_;
    if (slot < 0) return;
    Impl::BodyRecord& rec = m.records[static_cast<std::size_t>(slot)];
    m.removingSlot = slot;
    m.world.DestroyBody(rec.body);  // reports the contacts it ends through EndContact
    m.removingSlot = -1;

    if (rec.rigidbody) --rec.rigidbody->colliderCount_;
    rec = Impl::BodyRecord{};
    m.freeSlots.push_back(slot);
    --m.liveBodies;
    collider.physicsSlot_ = -1;
    collider.physicsSerial_ = 0;
}

void Physics2D::DeliverExitsOf(Collider2D& collider) {
    Impl& m = *impl_;
    const Handle<Collider2D> self(&collider);
    for (std::size_t i = m.FirstUndelivered(); i < m.events.size(); ++i) {
        if (m.events[i].dropped || m.events[i].begin) continue;
        const bool isA = m.events[i].a == self;
        const bool isB = m.events[i].b == self;
        if (!isA && !isB) continue;
        const Impl::ContactEvent ev = m.events[i];  // a copy: hooks may queue more
        m.events[i].dropped = true;
        Collider2D* other = (isA ? ev.b : ev.a).Get();
        if (!other) continue;
        if (isA && ev.toB) m.Send(*other, ev.serialB, collider, false);
        if (isB && ev.toA) m.Send(*other, ev.serialA, collider, false);
    }
}

Rigidbody2D* Physics2D::RigidbodyOf(const Collider2D& collider) const {
    if (collider.physicsSlot_ < 0) return nullptr;
    return impl_->records[static_cast<std::size_t>(collider.physicsSlot_)].rigidbody;
}

// ---- rigidbodies -----------------------------------------------------------------------------

void Physics2D::AddRigidbody(Rigidbody2D& body) {
    Impl& m = *impl_;
    if (body.physicsIndex_ >= 0) return;
    body.physicsIndex_ = static_cast<int>(m.rigidbodies.size());
    m.rigidbodies.push_back(&body);
    for (const auto& c : body.gameObject().components()) {
        auto* collider = dynamic_cast<Collider2D*>(c.get());
        if (!collider || collider->physicsSlot_ < 0) continue;
        Impl::BodyRecord& rec = m.records[static_cast<std::size_t>(collider->physicsSlot_)];
        if (rec.rigidbody) continue;
        rec.rigidbody = &body;
        ++body.colliderCount_;
    }
}

void Physics2D::RemoveRigidbody(Rigidbody2D& body) {
    Impl& m = *impl_;
    const int index = body.physicsIndex_;
    if (index < 0) return;
    Rigidbody2D* last = m.rigidbodies.back();
    m.rigidbodies[static_cast<std::size_t>(index)] = last;
    last->physicsIndex_ = index;
    m.rigidbodies.pop_back();
    body.physicsIndex_ = -1;
    body.hasMove_ = false;
    if (body.colliderCount_ > 0) {
        for (Impl::BodyRecord& rec : m.records)
            if (rec.rigidbody == &body) {
                rec.rigidbody = nullptr;
                rec.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            }
    }
    body.colliderCount_ = 0;
}

// ---- layers ----------------------------------------------------------------------------------

bool Physics2D::DefineLayer(int index, std::string name) {
    if (!ValidLayerIndex(index)) {
        Log::Error("DefineLayer: layer index {} for \"{}\" is outside 0..{}", index, name,
                   LayerMask::LayerCount - 1);
        return false;
    }
    if (name.empty()) {
        Log::Error("DefineLayer: layer {} needs a name", index);
        return false;
    }
    if (const int existing = NameToLayer(name); existing >= 0 && existing != index) {
        Log::Error("DefineLayer: \"{}\" already names layer {}; it cannot also name layer {}", name, existing,
                   index);
        return false;
    }
    impl_->layerNames[static_cast<std::size_t>(index)] = std::move(name);
    return true;
}

int Physics2D::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < LayerMask::LayerCount; ++i)
        if (impl_->layerNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Physics2D::LayerToName(int layer) const {
    static const std::string none;
    return ValidLayerIndex(layer) ? impl_->layerNames[static_cast<std::size_t>(layer)] : none;
}

int Physics2D::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            Log::Error("GetMask: no layer is named \"{}\"", name);
        else
            mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayerIndex(layerA) || !ValidLayerIndex(layerB)) {
        Log::Error("IgnoreLayerCollision: layers {} and {} must both be in 0..{}", layerA, layerB,
                   LayerMask::LayerCount - 1);
        return;
    }
    Impl& m = *impl_;
    auto& maskA = m.masks[static_cast<std::size_t>(layerA)];
    auto& maskB = m.masks[static_cast<std::size_t>(layerB)];
    const std::uint32_t before = maskA;
    if (ignore) {
        maskA &= ~(1u << layerB);
        maskB &= ~(1u << layerA);
    } else {
        maskA |= 1u << layerB;
        maskB |= 1u << layerA;
    }
    if (maskA == before) return;
    // Existing pairs are checked again, and new ones looked for, at the next step.
    for (Impl::BodyRecord& rec : m.records)
        if (rec.collider) Impl::Refilter(rec);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!ValidLayerIndex(layerA) || !ValidLayerIndex(layerB)) {
        Log::Error("GetIgnoreLayerCollision: layers {} and {} must both be in 0..{}", layerA, layerB,
                   LayerMask::LayerCount - 1);
        return false;
    }
    return (impl_->masks[static_cast<std::size_t>(layerA)] >> layerB & 1u) == 0;
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) const {
    return ValidLayerIndex(layer) ? impl_->masks[static_cast<std::size_t>(layer)] : 0u;
}

// ---- queries ---------------------------------------------------------------------------------

namespace {

bool ValidCircle(Vec2 center, float radius, const char* query) {
    if (Finite(center) && std::isfinite(radius) && radius >= 0.0f) return true;
    Log::Error("{}: the circle at ({}, {}) with radius {} is not a valid circle", query, center.x, center.y,
               radius);
    return false;
}

b2AABB BoundsOf(Vec2 center, float radius) {
    b2AABB box;
    box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
    box.upperBound = b2Vec2(center.x + radius, center.y + radius);
    return box;
}

}  // namespace

int Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    if (!ValidCircle(center, radius, "OverlapCircleAll")) return 0;
    impl_->SyncAll();
    Impl::CircleQuery query(impl_->records, center, radius, static_cast<std::uint32_t>(layerMask), &out);
    impl_->world.QueryAABB(&query, BoundsOf(center, radius));
    return static_cast<int>(out.size());
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
    if (!ValidCircle(center, radius, "OverlapCircle")) return nullptr;
    impl_->SyncAll();
    Impl::CircleQuery query(impl_->records, center, radius, static_cast<std::uint32_t>(layerMask), nullptr);
    impl_->world.QueryAABB(&query, BoundsOf(center, radius));
    return query.first;
}

}  // namespace engine
