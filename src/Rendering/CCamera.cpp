#include "Rendering/CCamera.h"

#include <cstdio>

CCamera::CCamera()
{
    fprintf(stderr, "CCamera::CCamera()\n");
}
