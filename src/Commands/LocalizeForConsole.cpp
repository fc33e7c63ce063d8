/*
 * Turns a "$KEY" word into text by looking up the narrowed key; "$HI" asks for "HI".
 */
#include "Commands/LocalizeForConsole.h"

#include "GUI/Localization/CLocalizator.h"
#include "Utils/StringUtils.h"

std::wstring LocalizeForConsole(const std::wstring& word)
{
    if (word.empty() || word[0] != L'$')
        return word;
    return CLocalizator::GetSingleton()->GetText(StringUtils::ConvertToString(word.substr(1)).c_str());
}
