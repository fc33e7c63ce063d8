// The parameters of one object placed in a map: what its element in the map
// file gives it beyond its template. Made by the first ReadParam that needs
// one and owned by the map's object descriptor; each kind reads, applies and
// writes its own names. It owns the effect handles and conditions it holds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

class CCondition;
class CEffectHandle;

class CTemplateParam
{
public:
    // What one name holds: an effect handle, a condition or a whole number.
    typedef std::variant<std::unique_ptr<CEffectHandle>, std::unique_ptr<CCondition>, int64_t> Value;

    CTemplateParam();
    ~CTemplateParam();
    CTemplateParam(const CTemplateParam&) = delete;
    CTemplateParam& operator=(const CTemplateParam&) = delete;

    // Each replaces an earlier entry of that name and what it held.
    void SetEffect(const std::string& name, std::unique_ptr<CEffectHandle> effect);
    void SetCondition(const std::string& name, std::unique_ptr<CCondition> condition);
    void SetInteger(const std::string& name, int64_t value);
    // Null, or none, when the name is absent or holds another kind.
    CEffectHandle* GetEffect(const std::string& name) const;
    CCondition* GetCondition(const std::string& name) const;
    std::optional<int64_t> GetInteger(const std::string& name) const;
    bool Has(const std::string& name) const { return mPointers.count(name) != 0; }

    std::map<std::string, std::string> mStrings;

private:
    std::map<std::string, Value> mPointers;
};
