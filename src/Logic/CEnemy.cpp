#include "Logic/CEnemy.h"

CEnemy::CEnemy(const std::wstring& uniqueId) : CActor(uniqueId)
{
}
