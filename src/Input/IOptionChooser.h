// What the input handler needs of a player's in-game option chooser: whether it
// is shown and the choice of an option. The game screens' chooser implements it;
// the player controller owns it.
#pragma once

class IOptionChooser
{
public:
    virtual ~IOptionChooser() {}
    virtual bool IsVisible() const = 0;
    // Passes an option below the option count to the chooser's handler and hides the chooser.
    virtual void OptionSelected(int option) = 0;
};
