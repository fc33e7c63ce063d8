// A console word through the localiser: "$KEY" becomes the key's locale text,
// any other word stays as it is. The wide form of CLocalizator::Localize,
// which the localiser does not offer yet.
#pragma once

#include <string>

std::wstring LocalizeForConsole(const std::wstring& word);
