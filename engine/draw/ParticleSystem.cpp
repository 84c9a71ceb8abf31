/*
 * Runs a pool of short-lived particles from emission to drawing. Play resets the clock, and Update
 * passes the frame's time to Simulate, which first ages and moves the live particles, then emits
 * from bursts and rate. Both go through Emit, which holds the pool to its limit, and Spawn, which
 * draws the random values. Particles emitted inside Simulate are added after the move, so they
 * keep their spawn point and zero age until the next step. Draw changes no particle.
 */
#include "engine/draw/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"

namespace engine {

namespace {

std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::clamp(a + (b - a) * t, 0.0f, 255.0f) + 0.5f);
}

// The opacity kept by a particle emitted at `share` of the emit radius: all of it inside
// `edgeFadeFrom`, then less on a smooth curve, down to 1 - `edgeFade` at the rim.
float EdgeAlpha(const ParticleSystem::Tuning& tuning, float share) {
    const float fade = std::clamp(tuning.edgeFade, 0.0f, 1.0f);
    const float from = std::clamp(tuning.edgeFadeFrom, 0.0f, 1.0f);
    if (fade <= 0.0f || share <= from) return 1.0f;
    // The test on `from` avoids dividing by zero. With `from` 0.5 and fade 1, a share of 0.75
    // gives u 0.5 and an opacity of 0.5.
    const float u = from < 1.0f ? std::clamp((share - from) / (1.0f - from), 0.0f, 1.0f) : 1.0f;
    return 1.0f - fade * u * u * (3.0f - 2.0f * u);
}

}  // namespace

void ParticleSystem::Awake() {
    // A negative limit would become a huge unsigned size in the reserve below.
    if (tuning.maxParticles < 0) tuning.maxParticles = 0;
    particles_.reserve(static_cast<std::size_t>(tuning.maxParticles));
    // The creation order gives each system a different starting state, repeatable when objects are
    // made in the same order. This replaces any earlier seed, so SetSeed must come after waking.
    rng_ = 0x9E3779B97F4A7C15ull ^ (creationOrder() * 0xBF58476D1CE4E5B9ull);
}

void ParticleSystem::OnEnable() {
    Renderable::OnEnable();
    if (tuning.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Renderable::OnDisable();
    emitting_ = false;
    // Without this, a pooled effect would show leftovers of its last use when enabled again.
    particles_.clear();
}

// A zero state would stay zero under these steps, which is why SetSeed turns 0 into 1.
float ParticleSystem::Random01() {
    // xorshift64*: cheap, and apart from the gameplay random source.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    std::uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
    // Keeps the top 24 bits, as many as a float holds exactly, so the result can be 0 but stays
    // below 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Play() {
    // Bursts are walked with a single index, so they must be in time order. This reorders the
    // tuning's own list; bursts added later are sorted at the next Play.
    std::sort(tuning.bursts.begin(), tuning.bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    elapsed_ = 0.0f;
    rateCarry_ = 0.0f;
    nextBurst_ = 0;
    emitting_ = true;
    everPlayed_ = true;
    // Bursts at time 0 go out at once, so an effect shows on the frame it is played.
    while (nextBurst_ < tuning.bursts.size() && tuning.bursts[nextBurst_].time <= 0.0f)
        Emit(tuning.bursts[nextBurst_++].count);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // Covers a limit raised since waking with one reserve instead of repeated growth.
    if (tuning.maxParticles > 0 && particles_.capacity() < static_cast<std::size_t>(tuning.maxParticles))
        particles_.reserve(static_cast<std::size_t>(tuning.maxParticles));
    // Particles past the limit are dropped, not queued: with 195 alive of 200, a count of 10 adds
    // 5.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < tuning.maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Particle p;
    // Subtracting a half centres the cone on the direction: 90 with a spread of 40 gives 70 to 110
    // degrees.
    float angle = (tuning.direction + (Random01() - 0.5f) * tuning.spread) * Mathf::Deg2Rad;
    Vec2 dir{std::cos(angle), std::sin(angle)};
    float speed = RandomRange(tuning.speedMin, tuning.speedMax);
    Vec2 offset{};
    if (tuning.emitRadius > 0.0f) {
        float a = Random01() * 2.0f * Mathf::Pi;
        // The square root spreads points evenly over the disc, with a quarter of them inside half
        // the radius; a plain random share would crowd the centre.
        float share = std::sqrt(Random01());
        offset = {std::cos(a) * share * tuning.emitRadius, std::sin(a) * share * tuning.emitRadius};
        p.edgeAlpha = EdgeAlpha(tuning, share);
    }
    if (tuning.space == ParticleSpace::World) {
        // World particles take the object's place and rotation once, at birth, and do not follow
        // it later. Velocity is only rotated, so the object's scale does not change the speed.
        const Transform& t = transform();
        p.position = t.TransformPoint(offset);
        p.velocity = Rotate(dir, t.rotation()) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    // The floor keeps the lifetime above zero because Draw divides the age by it.
    p.lifetime = std::max(1e-3f, RandomRange(tuning.lifetimeMin, tuning.lifetimeMax));
    p.rotation = RandomRange(tuning.rotationMin, tuning.rotationMax);
    p.angularVelocity = RandomRange(tuning.angularVelocityMin, tuning.angularVelocityMax);
    p.sizeFactor = 1.0f + (Random01() * 2.0f - 1.0f) * std::clamp(tuning.sizeVariance, 0.0f, 1.0f);
    p.variant = static_cast<int>(Random01() * 1000.0f);
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(tuning.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    // A system that has not played yet stays active, and clearing the flag limits each play to one
    // deactivation.
    if (tuning.deactivateWhenFinished && everPlayed_ && !isPlaying()) {
        everPlayed_ = false;
        gameObject().SetActive(false);
    }
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative times.
    if (!(seconds > 0.0f)) return;
    // Age and move; dead particles are swapped out (order does not matter for drawing).
    Vec2 g = tuning.gravity;
    if (tuning.space == ParticleSpace::Local) {
        // Gravity is a world direction; in local space turn it into the object's frame.
        g = Rotate(tuning.gravity, -transform().rotation());
    }
    // The floor stops a long step from reversing the velocity: drag 4 over 0.5 seconds would give
    // a factor of -1.
    float dragFactor = tuning.drag > 0.0f ? std::max(0.0f, 1.0f - tuning.drag * seconds) : 1.0f;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The index stays put, so the particle moved in from the end is still aged in this
            // step.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + g * seconds) * dragFactor;
        p.position += p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
        ++i;
    }

    if (!emitting_) return;
    elapsed_ += seconds;
    float loopLength = std::max(1e-3f, tuning.duration);
    // Bursts whose time has come (each loop replays them).
    for (;;) {
        while (nextBurst_ < tuning.bursts.size() && tuning.bursts[nextBurst_].time <= elapsed_)
            Emit(tuning.bursts[nextBurst_++].count);
        if (tuning.looping && elapsed_ >= loopLength) {
            // Subtracting keeps the overshoot, so loops do not drift, and a long step replays each
            // loop it spans. With a duration of 1 and 2.5 elapsed, the bursts are walked three
            // times, the last time only up to 0.5.
            elapsed_ -= loopLength;
            nextBurst_ = 0;
            continue;
        }
        break;
    }
    if (tuning.rate > 0.0f) {
        // The fraction is carried over so that low rates still emit: rate 10 with steps of 0.25
        // seconds emits 2, then 3.
        rateCarry_ += tuning.rate * seconds;
        int n = static_cast<int>(rateCarry_);
        rateCarry_ -= n;
        Emit(n);
    }
    // Tested last, so what falls due in the final step still goes out.
    if (!tuning.looping && elapsed_ >= loopLength) emitting_ = false;
}

void ParticleSystem::DrawParticle(DrawList& list, const Particle& p, float t, Vec2 screenVelocity) {
    float size = Mathf::Lerp(tuning.startSize, tuning.endSize, t) * p.sizeFactor;
    if (size <= 0.0f) return;
    Color c{LerpByte(tuning.startColor.r, tuning.endColor.r, t),
            LerpByte(tuning.startColor.g, tuning.endColor.g, t),
            LerpByte(tuning.startColor.b, tuning.endColor.b, t),
            LerpByte(tuning.startColor.a, tuning.endColor.a, t)};
    if (p.edgeAlpha < 1.0f) c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * p.edgeAlpha + 0.5f);
    if (c.a == 0) return;
    float h = size * 0.5f;
    switch (tuning.shape) {
        case ParticleShape::Circle:
            list.AddCircle({0, 0}, h, c);
            break;
        case ParticleShape::Square:
            list.Rotate(p.rotation);
            list.AddRect({-h, -h, size, size}, c);
            break;
        case ParticleShape::Spark: {
            // A thin line along the velocity, longer the faster it flies.
            float speed = screenVelocity.Length();
            // A particle at rest has no direction, so its spark lies along x and no division by
            // zero happens.
            Vec2 dir = speed > 1e-5f ? screenVelocity / speed : Vec2{1, 0};
            float len = size + speed * tuning.sparkStretch;
            list.AddLine(dir * (-len * 0.5f), dir * (len * 0.5f), std::max(size * 0.25f, 0.02f), c);
            break;
        }
        case ParticleShape::Star: {
            list.Rotate(p.rotation);
            Vec2 pts[10];
            for (int i = 0; i < 10; ++i) {
                float a = (90.0f + 36.0f * i) * Mathf::Deg2Rad;
                float r = (i % 2 == 0) ? h : h * 0.45f;
                pts[i] = {std::cos(a) * r, std::sin(a) * r};
            }
            // Five triangles on a pentagon core (the outline is concave).
            Vec2 core[5] = {pts[1], pts[3], pts[5], pts[7], pts[9]};
            list.AddPolygon(core, c);
            // Each point of the star joins its two inner neighbours: for i 0 these are points 9, 0
            // and 1.
            for (int i = 0; i < 5; ++i)
                list.AddTriangle(pts[(2 * i + 9) % 10], pts[2 * i], pts[2 * i + 1], c);
            break;
        }
        case ParticleShape::Art: {
            list.Rotate(p.rotation);
            ArtContext ctx;
            ctx.size = {size, size};
            ctx.tint = c;
            // The art's clock is the particle's age, so each copy animates from its own birth.
            ctx.time = p.age;
            ctx.variant = p.variant;
            ctx.fill = t;
            ArtRegistry::Draw(tuning.artId, list, ctx);
            break;
        }
    }
}

void ParticleSystem::Draw(RenderContext& context) {
    if (particles_.empty()) return;
    DrawList& list = context.list;
    BlendMode previous = list.blendMode();
    list.SetBlendMode(tuning.blend);
    list.PushTransform();
    // Each particle is a small picture: placed through the camera, drawn in its own shape.
    const bool world = tuning.space == ParticleSpace::World;
    const Transform2D base = world ? context.worldToScreen : ObjectToScreen(transform(), context);
    const Transform2D picture = Transform2D::Scaling({context.pixelsPerUnit, -context.pixelsPerUnit});
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        // A world particle sends only its position through the camera and takes no rotation or
        // scale from the object; a local one inherits both through `base`.
        Transform2D m = world ? Transform2D::Translation(base.Apply(p.position)) * picture
                              : base * Transform2D::Translation(p.position);
        list.SetTransform(m);
        // The velocity needs no conversion, since the transform set above already maps simulation
        // directions, y up, onto the screen.
        DrawParticle(list, p, t, p.velocity);
    }
    list.PopTransform();
    // The list is shared with whatever is drawn next, so the blend mode is put back.
    list.SetBlendMode(previous);
}

}  // namespace engine
