/*
 * Supplies what the object templates have in common: the shared XML fields, the random factor, and
 * the permanent effect of a placed object. Loading by resource name opens the file and calls the
 * virtual Load, so a kind's override runs and calls back to the base for the common fields. For
 * placed objects, ReadParam keeps the effect in two forms under two keys: a loaded handle that
 * Parametrise applies, and the printed element that SerializeParam writes.
 */
#include "Logic/Factory/CPhysicalTemplate.h"

#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Factory/CTemplateParam.h"
#include "Rendering/Animations/CAnimationManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/CRand.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <rapidxml/rapidxml_print.hpp>
#include <set>

namespace {

const char* const kPermEffect = "perm-effect";
// The element as it was read, so a saved map gets it back unchanged.
const char* const kPermEffectText = "perm-effect-xml";

// Prints without indenting, because SerializeParam adds its own tabs and line end around the text.
std::string PrintElement(rapidxml::xml_node<char>* node)
{
    std::string text;
    rapidxml::print(std::back_inserter(text), *node, rapidxml::print_no_indenting);
    return text;
}

}  // namespace

CPhysicalTemplate::CPhysicalTemplate()
    : mScaleMin(0.0f),
      mScaleMax(0.0f),
      mRadiusMin(0.0f),
      mRadiusMax(0.0f),
      mColor{1.0f, 1.0f, 1.0f, 1.0f},
      mShadowOffsetMin(0.05f),
      mShadowOffsetMax(0.05f)
{
}

bool CPhysicalTemplate::Load(System::Resource::ResourceParams& params)
{
    // Save games and the bestiary name a template by the name it was loaded under.
    mName = params["name"];
    // Set before the virtual Load runs, which would otherwise take the name from the XML object;
    // CLairTemplate compares its monsters with this name while loading.
    mFilename = mName;
    CXml xml(mName, "root");
    return xml.GetRootNode() && Load(xml);
}

void CPhysicalTemplate::Drop()
{
    // The object must have been made with new, and nothing may touch it after this call.
    delete this;
}

int CPhysicalTemplate::CheckReferences()
{
    std::vector<std::string> names;
    ListAnimationNames(names);
    const std::set<std::string>& known = CAnimationManager::NamesInAnimationsFile();
    int missing = 0;
    for (const std::string& name : names) {
        // An empty name means no animation is wanted and is not an error. A missing name listed
        // twice is counted twice.
        if (name.empty() || known.count(name))
            continue;
        fprintf(stderr, "ERROR: template %s names the animation `%s', which data/physicals/all.anims does not define\n",
                mFilename.c_str(), name.c_str());
        ++missing;
    }
    return missing;
}

bool CPhysicalTemplate::Load(CXml& xml)
{
    if (mFilename.empty())
        mFilename = xml.GetFileName();
    // <scale min max/>: sprite scale range, 0 when absent.
    mScaleMin = xml.GetFloatOrNonFinite("scale", "min", 0.0f);
    mScaleMax = xml.GetFloatOrNonFinite("scale", "max", 0.0f);
    // <radius min max/>: collision radius range in map units, 0 when absent.
    mRadiusMin = xml.GetFloatOrNonFinite("radius", "min", 0.0f);
    mRadiusMax = xml.GetFloatOrNonFinite("radius", "max", 0.0f);
    // Both ranges are already stored when this refuses them, and the shadow and genre stay unread,
    // so a template whose Load returned false is only partly filled.
    if (!CheckExtents("scale", mScaleMin, mScaleMax) || !CheckExtents("radius", mRadiusMin, mRadiusMax))
        return false;
    // <shadow-offset min max/>: how far the shadow falls, 0.05 when absent.
    mShadowOffsetMin = xml.GetFloat("shadow-offset", "min", 0.05f);
    mShadowOffsetMax = xml.GetFloat("shadow-offset", "max", 0.05f);
    // <genre>text</genre>: the genre of made objects, UTF-8; kept when absent.
    if (rapidxml::xml_node<char>* genre = xml.GetChild(nullptr, "genre"))
        mGenre = StringUtils::ReinterpretFromUTF8(xml.GetString(genre, ""));
    return true;
}

CTemplateParam* CPhysicalTemplate::ReadParam(CXml& xml, rapidxml::xml_node<char>* node, CTemplateParam* param)
{
    if (!param)
        param = new CTemplateParam();
    rapidxml::xml_node<char>* effect = xml.GetChild(node, kPermEffect);
    if (effect) {
        // The record takes ownership of the handle. If loading gives null, the text is still
        // stored, but Parametrise and SerializeParam both find no effect and do nothing.
        param->SetEffect(kPermEffect,
                         std::unique_ptr<CEffectHandle>(CEffectManager::GetSingleton()->LoadEffect(xml, effect)));
        param->mStrings[kPermEffectText] = PrintElement(effect);
    }
    return param;
}

void CPhysicalTemplate::Parametrise(CPhysical* physical, CTemplateParam* param)
{
    if (!param || !physical)
        return;
    // The handle is only borrowed here; it stays with the record after it has been applied.
    CEffectHandle* handle = param->GetEffect(kPermEffect);
    if (handle)
        handle->ApplyPermanent(physical, Memory::RefCntPtr<CEffectSource>(), Memory::RefCntPtr<CExecutionContext>());
}

void CPhysicalTemplate::SerializeParam(std::ostream& out, CTemplateParam* param, int indent)
{
    if (!param || !param->GetEffect(kPermEffect))
        return;
    std::map<std::string, std::string>::const_iterator text = param->mStrings.find(kPermEffectText);
    if (text == param->mStrings.end())
        return;
    out << std::string(indent > 0 ? indent : 0, '\t') << text->second << "\n";
}

float CPhysicalTemplate::DrawFactor()
{
    CRand::GetSingleton();
    // The factor is the random number times 2 to the power -31: a rand() of 1073741824 gives 0.5.
    return static_cast<float>(rand()) * (1.0f / 2147483648.0f);
}

bool CPhysicalTemplate::HasRootType(CXml& xml, const char* type)
{
    rapidxml::xml_node<char>* root = xml.GetRootNode();
    return root && xml.GetString(root, "type") == type;
}

void CPhysicalTemplate::ReadColor(CXml& xml)
{
    const char* const channels[4] = {"r", "g", "b", "a"};
    // Clamps each channel: 1.7 becomes 1 and -0.3 becomes 0. A NaN would become 0, as fmax returns
    // its other argument.
    for (int i = 0; i < 4; ++i)
        mColor[i] = std::fmin(std::fmax(xml.GetFloat("color", channels[i], 1.0f), 0.0f), 1.0f);
}

void CPhysicalTemplate::RequireNonZero(float& min, float& max, const char* field, float fallback) const
{
    // Only a range with both ends 0 is replaced; 0 to 0.3 stays as it is. The caller's variables
    // are changed in place.
    if (min != 0.0f || max != 0.0f)
        return;
    fprintf(stderr, "WARNING: template %s has no %s; using %g\n", mFilename.c_str(), field, fallback);
    min = fallback;
    max = fallback;
}

bool CPhysicalTemplate::CheckExtents(const char* field, float first, float second) const
{
    // Testing the two ends is enough for the sizes drawn later, because Lerp with a factor from 0
    // to 1 stays between them.
    if (CQuadTreeSceneManager::IsExtent(first) && CQuadTreeSceneManager::IsExtent(second))
        return true;
    fprintf(stderr, "ERROR: template %s: the %s (%g, %g) is refused; sizes run from %g to %g\n", mFilename.c_str(),
            field, static_cast<double>(first), static_cast<double>(second),
            static_cast<double>(-CQuadTreeSceneManager::MAX_EXTENT),
            static_cast<double>(CQuadTreeSceneManager::MAX_EXTENT));
    return false;
}
