#include "Logic/CNPC.h"

CNPC::CNPC(const std::wstring& uniqueId) : CActor(uniqueId)
{
}
