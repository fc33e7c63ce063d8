#include "Map/CMapObjectDescriptor.h"

#include "Logic/Boss/CBossManager.h"
#include "Logic/CActor.h"
#include "Logic/CActorController.h"
#include "Logic/CPhysical.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/MapObjects/CDoor.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/Factory/CTemplateParam.h"
#include "Map/CMap.h"
#include "Map/CMapManager.h"
#include "SceneManager/CSceneNode.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

namespace Map {

int CMapObjectDescriptor::msCounter = 0;

CMapObjectDescriptor::CMapObjectDescriptor() : mNumber(++msCounter) {}

CMapObjectDescriptor::~CMapObjectDescriptor() = default;

CPhysical* CMapObjectDescriptor::Create()
{
    if (!mTemplate)
        return nullptr;
    CPhysical* physical = mTemplate->Create(StringUtils::ConvertToWString(mName));
    if (!physical)
        return nullptr;
    physical->SetPosition(sf::Vector2f(mX, mY), true);
    physical->SetRotation(mRot);
    // The editor erases the descriptor through the number its object's node carries.
    if (CSceneNode* node = physical->GetSceneNode())
        node->SetMapObjectId(mNumber);
    // A controller that kept its own heading would turn the actor back at once.
    if (CActor* actor = dynamic_cast<CActor*>(physical))
        if (CActorController* controller = actor->GetController())
            controller->SetTrueRot(static_cast<float>(mRot));
    if (mTriggerRadius > 0.0f)
        CBossManager::GetSingleton()->Trace(physical->GetUniqueId(), mTriggerAI, mTriggerRadius, mTriggerPlaylist);
    // Read once, kept with the descriptor: what it holds lives as long as the map.
    if (!mParam && !mParams.empty()) {
        CXml xml("<params>" + mParams + "</params>");
        if (!mSourceFile.empty())
            xml.SetFileName(mSourceFile);
        mParam.reset(mTemplate->ReadParam(xml, xml.GetRootNode(), nullptr));
    }
    mTemplate->Parametrise(physical, mParam.get());
    // The condition outlives the door with the map: it is not polled while
    // the map is left, so a monster gone with the map counts as no kill.
    if (CDoor* door = dynamic_cast<CDoor*>(physical))
        if (CCondition* condition = door->GetCondition())
            if (const CMap* map = CMapManager::GetSingleton()->GetCurrentMap())
                condition->SetMap(map->GetFilename());
    return physical;
}

bool CMapObjectDescriptor::CoreMapObject() const
{
    return mTemplate && mTemplate->CoreMapObject();
}

}  // namespace Map
