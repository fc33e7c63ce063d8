// The view singleton. For now it only exists; following and zoom come with the camera.
#pragma once

#include "Utils/CSingleton.h"

class CCamera : public CSingleton<CCamera>
{
public:
    CCamera();
    void UpdateSettings() {}
    void Update(float) {}
};
