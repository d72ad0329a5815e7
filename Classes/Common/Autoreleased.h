// The last step of every create() of the game's screens, popups and layers:
// an object that its init accepted is handed out autoreleased, for a parent to
// retain; one that its init refused is released, and the factory returns null.
//
//     HUD* HUD::create() { return autoreleasedAfterInit(new HUD()); }
#pragma once

// `object` autoreleased when `made` (its init succeeded), else released and null.
template <class T>
T* autoreleasedIfMade(T* object, bool made) {
    if (!made) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// `object` after its own init(): autoreleased when it took, else released and null.
template <class T>
T* autoreleasedAfterInit(T* object) {
    const bool made = object->init();
    return autoreleasedIfMade(object, made);
}
