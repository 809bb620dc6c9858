/*
 * Drops one hold on a liveness token and deletes it at zero.
 */
#include "engine/ref.h"

namespace engine {

void LifeToken::release(LifeToken* t) {
    if (t && --t->holders == 0) delete t;
}

}  // namespace engine
