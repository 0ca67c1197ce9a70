#include "game/menus/select_chips.h"

void SelectChips::resetStatics() { choice = 0; }
