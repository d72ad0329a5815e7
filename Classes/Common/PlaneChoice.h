// The plane the player flies, as stored under `tzzt2`: 0 the red plane, 67
// the green one, 33 the blue one. A stored value that names none of them
// (not a number, or a code no plane has) flies the red plane, so a run always
// has a plane and every screen that loads plane pictures agrees on which.
//
// This is also the one place that says which pictures each plane flies with:
// its atlas (frame list and texture) and the prefix of its frame names.
#pragma once

#include <string>

namespace PlaneChoice {

inline constexpr int RedPlane = 0;
inline constexpr int BluePlane = 33;
inline constexpr int GreenPlane = 67;

struct Plane {
    int code;
    const char* frameList;  // the atlas's frame list
    const char* texture;    // and its texture
    const char* prefix;     // before "pl_%d.png" and the other frame names
};
inline constexpr Plane Planes[] = {
    {RedPlane, "plane.plist", "plane.png", ""},
    {BluePlane, "bluePlane.plist", "bluePlane.png", "bl"},
    {GreenPlane, "greenPlane.plist", "greenPlane.png", "gr"},
};

// Whether `code` is one of the three planes.
bool isPlane(int code);
// Whether `texture` is the picture of one of the three planes.
bool isPlaneTexture(const std::string& texture);
// The plane of `code`; the red plane for a code that names none.
const Plane& planeOf(int code);
// The plane in use: the stored code when it names a plane, else the red one.
int planeInUse();
// The same, with one error line (begun by `who`) for a stored value that
// names no plane.
int planeInUseLogged(const char* who);

}  // namespace PlaneChoice
