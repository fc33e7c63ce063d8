#include "Logic/CLair.h"

CLair::CLair(const std::wstring& uniqueId) : CActor(uniqueId)
{
}
