/*
 * Runs switch_now directly when delay is 0 or less, otherwise later by its registered name; null
 * entries are skipped.
 */
#include "frontend/panel_switch.h"

#include "engine/object.h"

void PanelSwitch::switch_panels() {
    if (delay > 0) {
        call_later("switch_now", delay);
        return;
    }
    switch_now();
}

void PanelSwitch::switch_now() {
    for (const auto& panel : hide_panels)
        if (panel) panel->set_active(false);
    for (const auto& panel : show_panels)
        if (panel) panel->set_active(true);
}
