/*
 * Joins the art families' recipe tables into one list, finds a picture's recipe by name and draws
 * it on a new canvas. The list is built on first use and is const from then on, which lets
 * findRecipe index it by pointer. The frame number that findRecipe gives back is the one render
 * takes.
 */
#include "Art.h"

#include <map>

#include "Manifest.h"

namespace assetgen {

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = [] {
        std::vector<Recipe> out;
        addWorldRecipes(out);
        addActorRecipes(out);
        addEffectRecipes(out);
        addPickupRecipes(out);
        addInterfaceRecipes(out);
        return out;
    }();
    return all;
}

const Recipe* findRecipe(const std::string& name, int* frame) {
    static const auto index = [] {
        std::map<std::string, const Recipe*> exact, families;
        for (const Recipe& r : recipes()) (r.numbered ? families : exact)[r.name] = &r;
        return std::make_pair(exact, families);
    }();
    // An exact name wins over a numbered family. When neither matches, the result is null and
    // *frame is left as it was.
    if (auto it = index.first.find(name); it != index.first.end()) {
        if (frame) *frame = 0;
        return it->second;
    }
    std::string family;
    int number = 0;
    if (splitFrameNumber(name, family, number)) {
        if (auto it = index.second.find(family); it != index.second.end()) {
            if (frame) *frame = number;
            return it->second;
        }
    }
    return nullptr;
}

Canvas render(const Recipe& recipe, const Fonts& fonts, int frame, int count) {
    Canvas canvas(recipe.width, recipe.height);
    Job job{canvas, fonts, recipe, frame, count};
    cairo_save(canvas.cr());
    recipe.draw(job);
    cairo_restore(canvas.cr());
    cairo_surface_flush(canvas.surface());
    return canvas;
}

}  // namespace assetgen
