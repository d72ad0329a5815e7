/*
 * Tracks the latest constructed Application for getInstance; only that object's destructor sets
 * the pointer back to null.
 */
#include "engine/application.h"

namespace engine {

namespace {
Application* gInstance = nullptr;
}  // namespace

Application::Application() { gInstance = this; }

Application::~Application() {
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() { return gInstance; }

}  // namespace engine
