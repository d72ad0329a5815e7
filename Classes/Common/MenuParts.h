// Pieces the game's screens build their menus and popups from: a label of a
// bitmap font, a button of two pictures, the slow pulse that marks the button to press, the fade
// from one screen to the next, and the pop (a grow past the size, then a settle) with which
// popups and badges come and go.
#pragma once

#include <functional>
#include <string>

#include "engine/geometry.h"
#include "engine/menu.h"

namespace engine {
class FiniteTimeAction;
class Label;
class Node;
class Scene;
class Sprite;
}  // namespace engine

namespace MenuParts {

// The game's bitmap fonts: the digits of scores, coins and prices; white text;
// the titles on clouds.
inline constexpr const char* NumbersFont = "numbers-export.fnt";
inline constexpr const char* WhiteFont = "white-export.fnt";
inline constexpr const char* CloudFont = "cloud-font-export.fnt";

// The half-transparent black that dims a screen under a popup or a pause.
inline constexpr engine::Color4B DimColor{0, 0, 0, 128};

// Each of the two stages of a pop, in seconds.
constexpr float PopStage = 0.15643f;

// `pattern` (a printf pattern with one %d) filled with `value`, as label text.
std::string numberText(const char* pattern, int value);

// A label of `font` showing `text`, scaled, anchored, placed at `at` and added
// to `parent` at depth `z`. Null (the engine logs the missing font) when it cannot be made.
engine::Label* addLabel(engine::Node* parent, const char* font, const std::string& text, float scale,
                        engine::Vec2 at, int z, engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f));

// Gives `label` the scale (scaleX, scaleY), or the same shrunk evenly so that
// it is no wider than `maxWidth` (in its parent's points): a label keeps to its
// box whatever number or text it shows. Call it again after each new text.
void fitToWidth(engine::Label* label, float maxWidth, float scaleX, float scaleY);
inline void fitToWidth(engine::Label* label, float maxWidth, float scale) {
    fitToWidth(label, maxWidth, scale, scale);
}

// One button of a screen's table of buttons: its two pictures (normal and
// pressed), its tag and its place.
struct ButtonRow {
    const char* normal;
    const char* pressed;
    int tag;
    engine::Vec2 at;
};

// Scales `node` down, keeping its proportions, until it is no wider than
// `width` (in its parent's points); a node that fits keeps its scale.
void shrinkToWidth(engine::Node* node, float width);

// A button of two picture files, tagged, placed at `at` and made taller as
// every picture is. Null (the engine logs the missing picture) when it cannot be made.
engine::MenuItemImage* imageButton(const char* normal, const char* pressed, int tag, engine::Vec2 at,
                                   engine::MenuItem::Callback callback);

// A button of two pictures that may each come as a loose file or as a frame of
// a loaded atlas, tagged, placed at `at` and made taller as every picture is.
// Null (the engine logs the missing picture) when it cannot be made.
engine::MenuItemSprite* pictureButton(const char* normal, const char* pressed, int tag, engine::Vec2 at,
                                      engine::MenuItem::Callback callback);

// A button of two frames of a loaded atlas, tagged, placed at `at` and made
// taller as every picture is. Null (the engine logs the missing frame) when it cannot be made.
engine::MenuItemSprite* frameButton(const char* normal, const char* pressed, int tag, engine::Vec2 at,
                                    engine::MenuItem::Callback callback);

// A picture that may come as a loose file or as a frame of a loaded atlas.
// Null (the engine logs the missing picture) when it is neither.
engine::Sprite* picture(const char* name);

// Grows the node by `grow` over `halfPeriod` seconds and back, for ever,
// from the scale it has now.
void pulse(engine::Node* node, float halfPeriod, float grow);

// Replaces the running scene with `scene`, fading through black in 0.2 s.
void fadeTo(engine::Scene* scene);

// Grows to 15 % past (scaleX, scaleY), then settles on it.
engine::FiniteTimeAction* popIn(float scaleX, float scaleY);
// Grows to 15 % past (scaleX, scaleY), then shrinks to nothing.
engine::FiniteTimeAction* popOut(float scaleX, float scaleY);

// A popup's entrance: `node` starts at three tenths of its size and pops in to its full size.
void popOpen(engine::Node* node);
// A popup's exit: `node` stops what it is doing and pops out to nothing; then `done` runs.
void popClose(engine::Node* node, std::function<void()> done);

}  // namespace MenuParts
