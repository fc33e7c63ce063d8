/*
 * Ends a released object through its bound pool, otherwise with delete; either way its destructor
 * runs.
 */
#include "Utils/Memory/CRefPoolable.h"

#include "Utils/Memory/CPoolBase.h"

namespace Memory {

void CRefPoolable::Release()
{
    if (mPool)
        mPool->DeallocMe(this);
    else
        delete this;
}

}  // namespace Memory
