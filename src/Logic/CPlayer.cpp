#include "Logic/CPlayer.h"

CPlayer::CPlayer(const std::wstring& uniqueId) : CActor(uniqueId)
{
}
