// The handler of the console's test chooser: a pick only prints its index on
// standard error. Released, and so deleted, by the chooser holding it.
#pragma once

#include "GUI/IOptionChooserHandler.h"

class CSimpleOptionHandler : public IOptionChooserHandler
{
public:
    void OptionSelected(unsigned long option) override;
};
