// A game header that reaches up into the front end: the layer check must name it.
#include "engine/log.h"
#include "frontend/mainManu.h"
