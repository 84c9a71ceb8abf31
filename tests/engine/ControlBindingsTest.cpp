/*
 * Checks the table that maps keys and pad buttons to game actions. Bind changes the table and
 * keeps a control from serving two bound actions by swapping, ActionsOf reads it together with the
 * fixed screen actions, and Problem reports what is wrong with it as text, empty when nothing is.
 * The tests start from the defaults, so their expected lists depend on those.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/ControlBindings.h"

namespace {

using engine::ControlBindings;
using engine::InputAction;
using engine::InputSource;
namespace Key = engine::Key;
namespace PadButton = engine::PadButton;

TEST(ControlBindingsTest, BindingAKeyAnotherActionHadSwapsTheirKeys) {
    const struct {
        InputAction action;
        int key;
        std::vector<int> rotate, drop;  // Rotate's and Drop's keys afterwards
    } cases[] = {
        // A free key replaces the action's first key; the old one is free afterwards.
        {InputAction::Rotate, Key::P + 1, {Key::P + 1, Key::W, Key::X}, {Key::Down, Key::S, Key::Space}},
        // Drop's S goes to Rotate, Rotate's Up to Drop in its place.
        {InputAction::Rotate, Key::S, {Key::S, Key::W, Key::X}, {Key::Down, Key::Up, Key::Space}},
        // A key the action has already moves to its front.
        {InputAction::Rotate, Key::X, {Key::X, Key::Up, Key::W}, {Key::Down, Key::S, Key::Space}},
    };
    for (const auto& c : cases) {
        // Starts from the defaults again so that no case builds on the swap before it.
        ControlBindings b = ControlBindings::Defaults();
        ASSERT_TRUE(b.Bind(c.action, InputSource::Keyboard, c.key));
        // The order inside a list is part of the result: the newly bound key comes first and the
        // others keep their places.
        EXPECT_EQ(b.keys[static_cast<int>(InputAction::Rotate)], c.rotate)
            << engine::ControlName(InputSource::Keyboard, c.key);
        EXPECT_EQ(b.keys[static_cast<int>(InputAction::Drop)], c.drop)
            << engine::ControlName(InputSource::Keyboard, c.key);
        EXPECT_EQ(b.Problem(), "");
    }
    // Pad buttons the same way; screen actions and unknown controls cannot be bound.
    ControlBindings b = ControlBindings::Defaults();
    // A is Rotate's button and Start is Pause's. With one button each, the swap exchanges the
    // whole lists, and Rotate is not left without a control.
    ASSERT_TRUE(b.Bind(InputAction::Pause, InputSource::Controller, PadButton::A));
    EXPECT_EQ(b.pad[static_cast<int>(InputAction::Pause)], std::vector<int>{PadButton::A});
    EXPECT_EQ(b.pad[static_cast<int>(InputAction::Rotate)], std::vector<int>{PadButton::Start});
    EXPECT_FALSE(b.Bind(InputAction::Confirm, InputSource::Keyboard, Key::Return));
    EXPECT_FALSE(b.Bind(InputAction::Rotate, InputSource::Keyboard, 999));
}

TEST(ControlBindingsTest, AKeyRaisesItsBoundActionAndItsFixedScreenAction) {
    ControlBindings b = ControlBindings::Defaults();
    using V = std::vector<InputAction>;
    // The bound action comes before the fixed screen action, and the comparison depends on that
    // order.
    EXPECT_EQ(b.ActionsOf(InputSource::Keyboard, Key::Up), (V{InputAction::Rotate, InputAction::Up}));
    EXPECT_EQ(b.ActionsOf(InputSource::Keyboard, Key::Space), (V{InputAction::Drop, InputAction::Confirm}));
    EXPECT_EQ(b.ActionsOf(InputSource::Keyboard, Key::Escape), (V{InputAction::Pause, InputAction::Back}));
    EXPECT_EQ(b.ActionsOf(InputSource::Keyboard, Key::Num2), (V{InputAction::Pick2}));
    EXPECT_EQ(b.ActionsOf(InputSource::Controller, PadButton::B), (V{InputAction::Drop, InputAction::Back}));
    // Rebinding pause away from Escape leaves Escape as the screens' back key.
    ASSERT_TRUE(b.Bind(InputAction::Pause, InputSource::Keyboard, Key::P + 1));
    EXPECT_EQ(b.ActionsOf(InputSource::Keyboard, Key::Escape), (V{InputAction::Back}));
}

TEST(ControlBindingsTest, NamesRoundTripAndBrokenListsAreNamed) {
    for (InputSource source : {InputSource::Keyboard, InputSource::Controller})
        for (int code = 0; code < 256; ++code) {
            const std::string name = engine::ControlName(source, code);
            // Codes without a name are skipped; a code that has one must be found again from it,
            // for the same kind of device.
            if (!name.empty()) {
                EXPECT_EQ(engine::ControlCode(source, name), code) << name;
            }
        }
    EXPECT_EQ(engine::ControlCode(InputSource::Keyboard, "Q"), Key::A + 16);
    EXPECT_FALSE(engine::ControlCode(InputSource::Keyboard, "PadA"));
    EXPECT_FALSE(engine::ControlCode(InputSource::Controller, ""));

    ControlBindings twice = ControlBindings::Defaults();
    // W is already one of Rotate's keys. The message names Drop, where the second use was added.
    twice.keys[static_cast<int>(InputAction::Drop)].push_back(Key::W);
    EXPECT_EQ(twice.Problem(), "Drop: W is bound to another action too");
    ControlBindings none = ControlBindings::Defaults();
    // Pause still has Escape on the keyboard, yet the empty pad list is a problem by itself.
    none.pad[static_cast<int>(InputAction::Pause)].clear();
    EXPECT_EQ(none.Problem(), "Pause has no control");
}

}  // namespace
