// Base of the object templates: the cached resources, one class per object
// kind, that make game objects from their XML files. Reads what every kind
// shares and carries the per-instance parameters of map objects. Owned by the
// resource cache, which makes them by the root type of their files.
#pragma once

#include "ResourceManager/IResource.h"

#include <ostream>
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <vector>

class CXml;
class CPhysical;
class CDisplayable;
class CTemplateParam;

class CPhysicalTemplate : public System::Resource::IResource
{
public:
    CPhysicalTemplate();
    ~CPhysicalTemplate() override = default;
    CPhysicalTemplate(const CPhysicalTemplate&) = delete;
    CPhysicalTemplate& operator=(const CPhysicalTemplate&) = delete;

    // Opens the file named by "name" with the root "root" and reads it.
    bool Load(System::Resource::ResourceParams& params) override;
    void Drop() override;
    // Every animation the template names must be one the animations file defines.
    int CheckReferences() override;
    // The common elements; kinds read theirs after it.
    virtual bool Load(CXml& xml);
    // A new object of the kind, filled from the template; empty id: unnamed.
    virtual CPhysical* Create(const std::wstring& id) = 0;
    virtual void PrepareEditorPreviewer(CDisplayable*) {}
    // Core objects come back from the map file when a saved game is loaded.
    virtual bool CoreMapObject() const = 0;
    virtual void SetImageFilename(const std::string&) {}

    // Per-instance parameters of a map object: "perm-effect" here, the
    // kinds' own before it. A null record makes a new one.
    virtual CTemplateParam* ReadParam(CXml& xml, rapidxml::xml_node<char>* node, CTemplateParam* param);
    virtual void Parametrise(CPhysical* physical, CTemplateParam* param);
    virtual void SerializeParam(std::ostream& out, CTemplateParam* param, int indent);

    const std::string& GetFilename() const { return mFilename; }
    float GetScaleMin() const { return mScaleMin; }
    float GetScaleMax() const { return mScaleMax; }
    float GetRadiusMin() const { return mRadiusMin; }
    float GetRadiusMax() const { return mRadiusMax; }
    float GetShadowOffsetMin() const { return mShadowOffsetMin; }
    float GetShadowOffsetMax() const { return mShadowOffsetMax; }
    const float* GetColor() const { return mColor; }
    const std::wstring& GetGenre() const { return mGenre; }

    // Both ends of a range between min (f 0) and max (f 1).
    static float Lerp(float min, float max, float f) { return min * (1.0f - f) + max * f; }
    // The random factor of one made object: rand() x 2^-31, in [0, 1).
    static float DrawFactor();

protected:
    // The names of the animations the kind plays; none by default.
    virtual void ListAnimationNames(std::vector<std::string>&) const {}
    static bool HasRootType(CXml& xml, const char* type);
    // A range read again by a kind; the end that must not be 0 warns with the
    // file and field and takes the fallback.
    void RequireNonZero(float& min, float& max, const char* field, float fallback) const;
    // False, after a line naming the file, unless both ends of the field
    // (a scale, a radius, a size) are sizes the scene index is given.
    bool CheckExtents(const char* field, float first, float second) const;
    // <color r g b a/>, 1 each when absent, each held to 0..1: the sprite's
    // bytes would wrap a component outside it round to the other end.
    void ReadColor(CXml& xml);

    std::string mFilename;
    float mScaleMin;
    float mScaleMax;
    float mRadiusMin;
    float mRadiusMax;
    float mColor[4];
    float mShadowOffsetMin;
    float mShadowOffsetMax;
    std::wstring mGenre;
};
