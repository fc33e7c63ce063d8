/*
 * Stores named values of different types for one placed object and owns the effects and conditions
 * among them. All types share one set of names, so setting a name again replaces its value and
 * destroys an effect or condition held there.
 */
#include "Logic/Factory/CTemplateParam.h"

#include "Logic/Conditions/CCondition.h"
#include "Logic/Effects/CEffectHandle.h"

namespace {

template <typename T>
T* Held(const std::map<std::string, CTemplateParam::Value>& values, const std::string& name)
{
    // A missing name and a value of another type both give null. The pointer is borrowed and dies
    // with its entry.
    auto found = values.find(name);
    if (found == values.end())
        return nullptr;
    const std::unique_ptr<T>* held = std::get_if<std::unique_ptr<T>>(&found->second);
    return held ? held->get() : nullptr;
}

}  // namespace

CTemplateParam::CTemplateParam() = default;
CTemplateParam::~CTemplateParam() = default;

void CTemplateParam::SetEffect(const std::string& name, std::unique_ptr<CEffectHandle> effect)
{
    mPointers[name] = std::move(effect);
}

void CTemplateParam::SetCondition(const std::string& name, std::unique_ptr<CCondition> condition)
{
    mPointers[name] = std::move(condition);
}

void CTemplateParam::SetInteger(const std::string& name, int64_t value) { mPointers[name] = value; }

CEffectHandle* CTemplateParam::GetEffect(const std::string& name) const { return Held<CEffectHandle>(mPointers, name); }

CCondition* CTemplateParam::GetCondition(const std::string& name) const { return Held<CCondition>(mPointers, name); }

std::optional<int64_t> CTemplateParam::GetInteger(const std::string& name) const
{
    auto found = mPointers.find(name);
    if (found == mPointers.end())
        return std::nullopt;
    const int64_t* value = std::get_if<int64_t>(&found->second);
    // The optional keeps a stored 0 distinct from no integer at all.
    return value ? std::optional<int64_t>(*value) : std::nullopt;
}
