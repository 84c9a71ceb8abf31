#pragma once
// Routes fingers to the user interface. One event system serves a world; it is made lazily:
// the first Canvas to wake up calls EventSystem::Ensure, which adds the component to a new root
// object named "EventSystem" (in the scene being built or the active one). If that scene goes
// away, the next canvas update makes a new one. The app may also add it itself; a second one
// in the same world stays idle and says so in the log.
//
// While enabled it listens to world().input() finger events (dispatched in stage 3 of the
// frame) and answers Input::isOverGui, so the board can ignore touches that start on the UI.
// For each finger that goes down it finds the topmost raycast target under it (canvases from
// the highest sortingOrder down, elements in reverse drawing order; inactive objects, disabled
// elements, subtrees of groups that do not block raycasts or whose alpha is 0, and points
// outside a clipping viewport are skipped). The nearest Button or Toggle at or above that
// element is pressed; it clicks when the same finger comes up over it again. A finger that
// moves more than `dragThreshold` canvas units over a ScrollView drags the view instead and
// clicks nothing. A modal panel is hit everywhere, which blocks whatever lies below it.
//
// Finger positions are in the window's drawable pixels, like Screen::width/height.
// Automation and tests reach elements by name: Find("name") or Find("Ancestor/name"), and
// Click(object) presses and releases it as a tap at its centre would (refused, with a reason,
// when a player could not tap it there).
//
// Keys and pads move a focus among the controls instead (the world's input actions Up, Down,
// Left, Right, Confirm, Back and Pause). The controls on offer are the usable, navigable
// selectables a tap at their centre would reach - so a modal panel or a tour's mask that
// covers the rest traps the focus as it traps taps - plus those a scroll view has scrolled out
// of sight while the view itself can be reached (focusing one scrolls it in). Canvases with
// `focusOnlyInPanels` offer theirs only inside a modal panel. A direction moves the focus to
// the nearest control that way (none: it stays); Confirm presses the focused control as a tap
// at its centre would (a covered or disabled one stays dead); Back, and Pause while a modal
// panel shows, press the topmost modal's `backControl` (once per frame, however many keys
// said so). The first key after a finger (or with nothing focused) only shows where the focus
// is: the topmost modal's `firstFocus`, else the control nearest the top left; when the focused
// control went away (a tab that took the press) a direction moves on from where it was. The ring around
// the focused control is drawn after every canvas while keys are in use; a finger hides it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class DrawList;
class ModalPanel;
class ScrollView;
class Selectable;
class UIElement;
struct Finger;
enum class InputAction;

// The topmost raycast target under a point, with the canvas it is on.
struct UiHit {
    UIElement* element = nullptr;
    Canvas* canvas = nullptr;
    Vec2 canvasPoint;
    explicit operator bool() const { return element != nullptr; }
};

class EventSystem : public Component {
public:
    float dragThreshold = 10.0f;  // canvas units a finger moves before it drags a scroll view

    // The enabled event system of a world, or null.
    static EventSystem* Of(const World& world);
    // The world's event system, made if there is none.
    static EventSystem* Ensure(World& world);

    UiHit Raycast(Vec2 screenPoint) const;
    // Whether a window point is over a UI element that takes fingers.
    bool IsOverGui(Vec2 screenPoint) const { return static_cast<bool>(Raycast(screenPoint)); }

    // The first active object under a canvas (topmost canvas first, then tree order) whose name
    // matches; "A/B" asks for a B under an A: a B whose parent is named A if there is one,
    // else a B anywhere below an A (and so on for longer paths). Null when none.
    GameObject* Find(std::string_view nameOrPath) const;
    // Taps the button or toggle at or above `target`: true when it clicked; otherwise false
    // with the reason in `error` (missing, inactive, not a button, not interactable, covered).
    bool Click(GameObject* target, std::string* error = nullptr);
    bool Click(std::string_view nameOrPath, std::string* error = nullptr);
    // The window point at the centre of an object's rectangle (to feed a real tap), if it is
    // under an active canvas.
    std::optional<Vec2> ScreenPointOf(const GameObject& target) const;

    // The nearest enabled button or toggle at or above an object, or null.
    static Selectable* SelectableAt(const GameObject& object);

    // The control keys would press now (null when none is or it can no longer be reached).
    Selectable* focused() const;
    // Whether the ring shows: a key or pad was used since the last finger.
    bool focusShown() const { return keysInUse_; }
    // Puts the focus on a control (null clears it); false when keys could not reach it now.
    bool SetFocus(Selectable* selectable);
    // Whether a modal panel shows, so Back and Pause belong to it rather than to the game.
    bool ModalShown() const { return TopModal() != nullptr; }
    // The controls keys can reach now, in drawing order.
    std::vector<Selectable*> FocusCandidates() const;
    // Draws the focus ring (window pixels); called after the canvases.
    void DrawFocus(DrawList& list) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Notes whether a modal panel shows, for the keys of the next frame (see ModalShownBefore).
    void LateUpdate() override;

public:
    // Whether a modal panel showed when this frame's input came: Pause belongs to the modal
    // then, not to the game (a panel the same key just opened must not be closed by it).
    bool ModalShownBefore() const { return modalBefore_; }

private:
    // What one finger is doing: pressing a selectable, dragging a scroll view, or neither.
    struct Press {
        int finger = 0;
        Handle<Selectable> selectable;
        Handle<UIElement> element;  // hit at finger down
        Handle<Canvas> canvas;
        Handle<ScrollView> scroll;  // set once dragging
        Vec2 startCanvas;
        Vec2 lastCanvas;
        bool dragging = false;
    };

    void OnAction(InputAction action);
    void MoveFocus(Vec2 direction);
    // Whether keys could reach `s` now; `offView` is set for one a scroll view hides.
    bool Reachable(const Selectable& s, bool* offView = nullptr) const;
    Selectable* DefaultFocus() const;
    ModalPanel* TopModal() const;
    void OnFingerDown(const Finger& finger);
    void OnFingerUpdate(const Finger& finger);
    void OnFingerUp(const Finger& finger);
    Press* FindPress(int finger);
    void ReleaseAll();
    // Whether the hit lies on `selectable`'s object or below it, with it as nearest selectable.
    static bool HitBelongsTo(const UiHit& hit, const Selectable* selectable);

    SubscriptionBag subscriptions_;
    std::vector<Press> presses_;
    bool serving_ = false;  // registered as the world's event system
    Handle<Selectable> focus_;
    bool keysInUse_ = false;
    long long backFrame_ = -1;  // the frame the last Back was carried out
    bool modalBefore_ = false;
    // Where the focused control was at the end of the last frame, and the modal it was under.
    std::optional<Rect> lastBox_;
    Handle<ModalPanel> lastModal_;
    bool lastInModal_ = false;
};

}  // namespace engine
