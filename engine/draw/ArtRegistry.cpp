/*
 * Keeps one table of pictures by id and draws from it. Draw looks the id up and passes the entry
 * to DrawEntry, which picks between the active cache and a direct call; a miss is logged and gets
 * the placeholder. Lookups, policies and removal work on that same table, and changes to it raise
 * the generation, by which a holder of an entry pointer can tell that it must look the id up
 * again.
 */
#include "engine/draw/ArtRegistry.h"

#include <map>
#include <set>
#include <utility>

#include "engine/base/Log.h"
#include "engine/draw/ArtCache.h"
#include "engine/draw/DrawList.h"

namespace engine {

namespace {

// The transparent std::less<> lets a string_view be looked up without building a std::string for
// each draw.
struct Table {
    std::map<std::string, ArtEntry, std::less<>> art;
    std::set<std::string, std::less<>> reportedMissing;
    std::uint64_t generation = 1;
};

// Built on first use, so art may be registered during static initialisation in any order.
Table& table() {
    static Table t;
    return t;
}

}  // namespace

void ArtRegistry::Register(std::string id, ArtFunction draw) {
    if (id.empty()) {
        Log::Error("ArtRegistry: refused art with an empty id");
        return;
    }
    if (!draw) {
        Log::Error("ArtRegistry: refused art '{}' with no draw function", id);
        return;
    }
    // Forgets an earlier miss, so that the id is logged again if it is removed later and then
    // drawn.
    table().reportedMissing.erase(id);
    ++table().generation;
    auto& art = table().art;
    // Replacing swaps the function inside the existing entry, which is how the policy and the
    // opaque flag survive.
    if (auto it = art.find(id); it != art.end())
        it->second.draw = std::move(draw);
    else
        art.emplace(std::move(id), ArtEntry{std::move(draw), {}, false});
}

bool ArtRegistry::Has(std::string_view id) { return Find(id) != nullptr; }

const ArtFunction* ArtRegistry::Find(std::string_view id) {
    const ArtEntry* entry = FindEntry(id);
    return entry ? &entry->draw : nullptr;
}

const ArtEntry* ArtRegistry::FindEntry(std::string_view id) {
    auto& art = table().art;
    auto it = art.find(id);
    return it == art.end() ? nullptr : &it->second;
}

void ArtRegistry::SetCachePolicy(std::string_view id, ArtCachePolicy policy) {
    auto& art = table().art;
    auto it = art.find(id);
    if (it == art.end()) {
        Log::Warn("ArtRegistry: a cache policy for '{}', which is not registered", id);
        return;
    }
    it->second.cache = std::move(policy);
    ++table().generation;
}

void ArtRegistry::SetOpaque(std::string_view id, bool opaque) {
    auto& art = table().art;
    auto it = art.find(id);
    if (it == art.end()) {
        Log::Warn("ArtRegistry: '{}' said to be opaque, which is not registered", id);
        return;
    }
    it->second.opaque = opaque;
    ++table().generation;
}

void ArtRegistry::DrawEntry(const ArtEntry& entry, DrawList& list, const ArtContext& context) {
    if (ArtCache* cache = ArtCache::Active(); cache && entry.cache.kind != ArtCacheKind::None)
        cache->Draw(entry, list, context);
    else
        entry.draw(list, context);
}

bool ArtRegistry::Draw(std::string_view id, DrawList& list, const ArtContext& context) {
    if (const ArtEntry* entry = FindEntry(id)) {
        DrawEntry(*entry, list, context);
        return true;
    }
    auto& reported = table().reportedMissing;
    if (reported.find(id) == reported.end()) {
        Log::Warn("ArtRegistry: no art registered as '{}'", id);
        reported.emplace(id);
    }
    DrawPlaceholder(list, context);
    return false;
}

std::vector<std::string> ArtRegistry::Ids() {
    std::vector<std::string> ids;
    ids.reserve(table().art.size());
    for (auto& [id, f] : table().art) ids.push_back(id);
    return ids;
}

std::string ArtRegistry::IdOf(const ArtEntry* entry) {
    // A linear scan that compares addresses and never reads through `entry`.
    for (auto& [id, e] : table().art)
        if (&e == entry) return id;
    return {};
}

// Erasing from a std::map leaves the other entries where they are. The generation rises even when
// the id was not there, which costs holders one extra lookup.
void ArtRegistry::Unregister(std::string_view id) {
    auto& art = table().art;
    if (auto it = art.find(id); it != art.end()) art.erase(it);
    ++table().generation;
}

void ArtRegistry::Clear() {
    table().art.clear();
    table().reportedMissing.clear();
    ++table().generation;
}

std::uint64_t ArtRegistry::Generation() { return table().generation; }

void ArtRegistry::DrawPlaceholder(DrawList& list, const ArtContext& context) {
    Rect r = context.Bounds();
    list.AddRect(r, context.Tinted(Color{255, 0, 255, 255}));
    // Lines are 12% of the shorter side: 0.24 units on a picture of 2 x 3. The fill takes the
    // tint, the lines do not.
    float t = std::min(r.w, r.h) * 0.12f;
    list.AddRectOutline(r, t, Color{40, 0, 40, 255});
    list.AddLine({r.x, r.y}, {r.x + r.w, r.y + r.h}, t, Color{40, 0, 40, 255});
}

}  // namespace engine
