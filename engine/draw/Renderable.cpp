/*
 * Keeps the process-wide list of enabled renderables and builds the matrices that place them on
 * screen. Each object stores its own index in the list, or SIZE_MAX when unlisted, so joining and
 * leaving need no search. Leaving moves the last entry into the gap, so the list's order carries
 * no meaning.
 */
#include "engine/draw/Renderable.h"

#include "engine/core/World.h"

namespace engine {

Renderable::Renderable() : creationOrder_(nextCreationOrder_++) {}

Renderable::~Renderable() { Unlist(); }

void Renderable::OnEnable() {
    // A repeated enable must not list the object twice.
    if (listIndex_ != SIZE_MAX) return;
    listIndex_ = listed_.size();
    listed_.push_back(this);
}

void Renderable::OnDisable() { Unlist(); }

void Renderable::Unlist() {
    if (listIndex_ == SIZE_MAX) return;
    Renderable* last = listed_.back();
    listed_[listIndex_] = last;
    last->listIndex_ = listIndex_;
    listed_.pop_back();
    // Must come last: when this object is itself the last entry, the swap has just rewritten its
    // index.
    listIndex_ = SIZE_MAX;
}

bool Renderable::OpaqueRect(const RenderContext&, Rect&) { return false; }

void Renderable::Collect(const World& world, std::vector<Renderable*>& out) {
    for (Renderable* r : listed_)
        if (r->visible && &r->world() == &world && !r->IsBeingDestroyed()) out.push_back(r);
}

Transform2D Renderable::ObjectToScreen(const Transform& transform, const Transform2D& worldToScreen) {
    // The product applies right to left: scale, rotate, move, then the camera.
    Vec2 s = transform.lossyScale();
    return worldToScreen * Transform2D::Translation(transform.position()) *
           Transform2D::Rotation(transform.rotation()) * Transform2D::Scaling(s);
}

Transform2D Renderable::ObjectToScreen(const Transform& transform, const RenderContext& context) {
    return context.PictureAt(transform.position()) * Transform2D::Rotation(transform.rotation()) *
           Transform2D::Scaling(transform.lossyScale());
}

}  // namespace engine
