/*
 * Feeds hand-built SDL events to SdlInput and checks the pointer or text key that comes back.
 * Mouse and Finger fill in an event without a window or a real device, and ToPointer returns an
 * empty optional for input that must be ignored. The finger test depends on the order of its
 * calls, because one SdlInput remembers which small id each touch holds. ToTextKey is static and
 * needs no such state.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/sdl/SdlInput.h"

namespace engine {
namespace {

// SDL_Event is a union, so the type decides whether the motion or the button member is filled. Any
// type other than SDL_MOUSEMOTION is written as a left-button event.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// SDL gives touch positions as fractions from 0 to 1, not as pixels, so x and y are floats here.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInput, MouseBecomesThePointerWithMouseIdInLogicalPixels) {
    SdlInput input;
    const struct {
        SDL_Event event;
        PointerPhase phase;
    } cases[] = {{Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), PointerPhase::Down},
                 {Mouse(SDL_MOUSEMOTION, 110, 230), PointerPhase::Move},
                 {Mouse(SDL_MOUSEBUTTONUP, 120, 240), PointerPhase::Up}};
    for (const auto& c : cases) {
        auto p = input.ToPointer(c.event);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->pointerId, PointerInput::MousePointerId);
        EXPECT_EQ(p->phase, c.phase);
    }
    EXPECT_EQ(input.ToPointer(Mouse(SDL_MOUSEMOTION, 110, 230))->position, (Vector2{110, 230}));

    // The mouse events SDL makes up for a touch would double every tap.
    EXPECT_FALSE(input.ToPointer(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)).has_value());
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    // Replaces the left button that the helper set, so this press is refused for its button alone.
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(input.ToPointer(right).has_value());
}

TEST(SdlInput, FingersGetSmallStableIdsAndScaleToTheSurface) {
    // The surface size turns fractions into pixels: 0.5 * 1080 = 540 and 0.25 * 1920 = 480.
    SdlInput input({1080, 1920});
    auto a = input.ToPointer(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    auto b = input.ToPointer(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pointerId, 0);
    EXPECT_EQ(b->pointerId, 1);
    EXPECT_EQ(a->position, (Vector2{540, 480}));

    // SDL's id 42 was the second finger down, so it must keep pointer id 1 while it moves.
    auto move = input.ToPointer(Finger(SDL_FINGERMOTION, 42, 0.2f, 0.1f));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->pointerId, 1);
    EXPECT_EQ(move->phase, PointerPhase::Move);

    auto up = input.ToPointer(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->phase, PointerPhase::Up);
    EXPECT_EQ(up->pointerId, 0);
    // The freed id is reused by the next finger; an unknown finger's motion is dropped.
    EXPECT_EQ(input.ToPointer(Finger(SDL_FINGERDOWN, 7, 0, 0))->pointerId, 0);
    EXPECT_FALSE(input.ToPointer(Finger(SDL_FINGERMOTION, 12345, 0, 0)).has_value());
}

TEST(SdlInput, EditingKeysMapToTextKeys) {
    const struct {
        SDL_Keycode key;
        std::optional<TextKey> expected;
    } cases[] = {{SDLK_BACKSPACE, TextKey::Backspace}, {SDLK_RETURN, TextKey::Enter}, {SDLK_KP_ENTER, TextKey::Enter},
                 {SDLK_LEFT, TextKey::Left},           {SDLK_ESCAPE, TextKey::Escape}, {SDLK_a, std::nullopt}};
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.key;
        EXPECT_EQ(SdlInput::ToTextKey(e), c.expected) << c.key;
    }
}

}  // namespace
}  // namespace engine
