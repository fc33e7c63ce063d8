/*
 * Gives the mode switch its storage, false until something sets it.
 */
#include "Utils/QuorlUtils.h"

bool QuorlUtils::isGameInZephrinMode = false;
