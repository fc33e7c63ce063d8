#include "Logic/Factory/CActorTemplate.h"

#include "Rendering/Animations/CAnimSet.h"

CActorTemplate::~CActorTemplate()
{
    for (CAnimSet* set : mAnimSets)
        delete set;
}
