/*
 * Prints the chosen index, cast to int, on standard error.
 */
#include "GUI/CSimpleOptionHandler.h"

#include <cstdio>

void CSimpleOptionHandler::OptionSelected(unsigned long option)
{
    fprintf(stderr, "OptionChosen: %d\n", static_cast<int>(option));
}
