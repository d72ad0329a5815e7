/*
 * Turns the stored plane code into one that is sure to name a row of `Planes`. Both planeInUse
 * functions read it through storedCode, whose -1 can mean "none" because no plane has a negative
 * code.
 */
#include "Common/PlaneChoice.h"

#include <string>

#include "Common/StoredKeys.h"
#include "Persistence/DatabaseManager.h"
#include "engine/log.h"

namespace PlaneChoice {

namespace {

// The stored code when it is exactly a plane's code in decimal; -1 otherwise.
int storedCode(std::string* text) {
    const DatabaseValue value = DatabaseManager::getDbValueForKey(Key::PlaneInUse);
    *text = value.getString();
    const int code = value.intValue();
    // Writing the number back and comparing rejects text such as "067" or an empty value;
    // otherwise text read as 0 would pass for the red plane unlogged.
    return *text == std::to_string(code) && isPlane(code) ? code : -1;
}

}  // namespace

bool isPlane(int code) {
    for (const Plane& plane : Planes)
        if (plane.code == code) return true;
    return false;
}

bool isPlaneTexture(const std::string& texture) {
    for (const Plane& plane : Planes)
        if (texture == plane.texture) return true;
    return false;
}

const Plane& planeOf(int code) {
    for (const Plane& plane : Planes)
        if (plane.code == code) return plane;
    // The fallback relies on the red plane being the first row.
    return Planes[0];
}

int planeInUse() {
    std::string text;
    const int code = storedCode(&text);
    return code < 0 ? RedPlane : code;
}

int planeInUseLogged(const char* who) {
    std::string text;
    const int code = storedCode(&text);
    if (code >= 0) return code;
    engine::logLevel(engine::LogLevel::Error,
                     "%s: the stored plane \"%s\" is none of the three; the red plane flies", who,
                     text.c_str());
    return RedPlane;
}

}  // namespace PlaneChoice
