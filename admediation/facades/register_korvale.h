// Registers the ad library's scene components (the core, the facades, the debugger panel) with
// the type registry, so scenes can name them. Idempotent.
#pragma once

namespace Korvale {
void register_components();
}
