// The map command table: loading, switching, generating and saving maps, and
// the map editor's helpers. Its handlers come with the map subsystem.
#pragma once

#include "Commands/CCommands.h"

extern CCommands::SCommandPair MapCommands[];
