#include "GUI/CMenuScreens.h"

namespace GUI {

void CMenuScreens::SetFlag(unsigned flag, bool value)
{
    if (flag >= mFlags.size())
        mFlags.resize(flag + 1, true);
    mFlags[flag] = value;
}

bool CMenuScreens::GetFlag(unsigned flag) const
{
    return flag < mFlags.size() ? mFlags[flag] : true;
}

}  // namespace GUI
