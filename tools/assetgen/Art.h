// The drawing recipes: one table row per picture or per numbered family of
// frames ("explosion" covers "explosion_0.png" ... "explosion_14.png"), with
// its size, the function that draws it and the few parameters it reads.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "Text.h"

namespace assetgen {

struct Recipe;

// What a drawing function gets: the canvas of the recipe's size, the fonts of
// this thread, the recipe itself, and for numbered families the frame number
// and how many frames the family has.
struct Job {
    Canvas& canvas;
    const Fonts& fonts;
    const Recipe& recipe;
    int frame = 0;
    int count = 1;
    cairo_t* cr() const { return canvas.cr(); }
    double w() const { return canvas.width(); }
    double h() const { return canvas.height(); }
    double t() const { return count > 1 ? double(frame) / (count - 1) : 0.0; }  // 0..1 through the family
    double loop() const { return count > 0 ? double(frame) / count : 0.0; }  // 0..1, for looping animations
};

using DrawFn = void (*)(const Job& job);

struct Recipe {
    std::string name{};  // the picture's name, or the family of a numbered set
    int width = 0, height = 0;
    DrawFn draw = nullptr;
    Rgb color{};  // main colour
    // A second choice where `variant` already picks the shape: the player
    // plane's mode, the icon on a round emblem.
    int option = 0;
    std::string text{};
    std::string text2{};
    int variant = 0;
    // Interface pictures: the screen that uses them ("hud", "shop", ...). It
    // decides the loose copy's folder and which interface atlas holds it.
    std::string group{};
    bool numbered = false;
    bool pressed = false;  // buttons: the pressed look
};

// Every recipe, built once.
const std::vector<Recipe>& recipes();
// The recipe that draws `name`, and its frame number for a numbered family;
// null when there is none.
const Recipe* findRecipe(const std::string& name, int* frame);
// Draws `name` (frame of a family of `count` frames).
Canvas render(const Recipe& recipe, const Fonts& fonts, int frame, int count);

// Recipe tables of the art families.
void addWorldRecipes(std::vector<Recipe>& out);
void addActorRecipes(std::vector<Recipe>& out);
void addEffectRecipes(std::vector<Recipe>& out);
void addPickupRecipes(std::vector<Recipe>& out);
void addInterfaceRecipes(std::vector<Recipe>& out);

}  // namespace assetgen
