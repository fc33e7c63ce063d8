#include "Logic/CBestiary.h"

#include "Logic/CEnemy.h"
#include "Logic/Factory/CActorTemplate.h"

#include <cstdio>

bool CBestiary::EnableMonster(const CEnemy* monster)
{
    const CActorTemplate* tmpl = monster ? dynamic_cast<const CActorTemplate*>(monster->GetTemplate()) : nullptr;
    if (!tmpl) {
        fprintf(stderr, "Cannot enable monster in bestiary, its template is NULL\n");
        return false;
    }
    return mEntries.insert(tmpl->mName).second;
}
