/*
 * Hands out the source path that the build passes in as a macro.
 */
#include "SourceDir.h"

const char* SourceDir()
{
    return QUILLMOOR_SOURCE_DIR;
}
