#include "Input/CInputHandler.h"

#include "CGame.h"

#include <cstdio>

CInputHandler::CInputHandler()
{
    fprintf(stderr, "CInputHandler::CInputHandler()\n");
    CGame::GetSingleton()->AddFrameListener(this);
}

void CInputHandler::FrameStarted(float) {}

void CInputHandler::InitControlSets() {}
