#include "EntryPoint.h"

#include <clocale>

int main(int argc, char** argv)
{
    // Wide printf must handle non-ASCII letters; numbers keep the "C" format.
    setlocale(LC_CTYPE, "C.UTF-8");
    return QuillmoorMain(argc, argv);
}
