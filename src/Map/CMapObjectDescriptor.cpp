#include "Map/CMapObjectDescriptor.h"

#include "Logic/CPhysical.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/Factory/CTemplateParam.h"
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
    // Read once, kept with the descriptor: what it holds lives as long as the map.
    if (!mParam && !mParams.empty()) {
        CXml xml("<params>" + mParams + "</params>");
        mParam.reset(mTemplate->ReadParam(xml, xml.GetRootNode(), nullptr));
    }
    mTemplate->Parametrise(physical, mParam.get());
    return physical;
}

bool CMapObjectDescriptor::CoreMapObject() const
{
    return mTemplate && mTemplate->CoreMapObject();
}

}  // namespace Map
