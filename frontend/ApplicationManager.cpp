/*
 * Hands the quit action on to the application and keeps no state.
 */
#include "frontend/ApplicationManager.h"

#include "engine/application.h"

void ApplicationManager::Quit() {
    engine::app().quit();
}
